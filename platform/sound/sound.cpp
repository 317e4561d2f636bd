#include "sound.h"

#include <dlfcn.h>

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "chime.h"
#include "mixer_library.h"
#include "output_format.h"

namespace lafrance::platform {
namespace fs = std::filesystem;

namespace {

constexpr int kChimeChannel = 0;
constexpr int kMaxChunks = 64;  // of a WAV file, before its samples and format are found

void discardSdlLog(void*, int, SDL_LogPriority, const char*) {}
void discardAlsaError(const char*, int, const char*, int, const char*, ...) {}

// SDL and ALSA write their complaints to stderr (ALSA when the machine has no
// sound card); the user is not to see any of them.
void silenceLibraries(const MixerLibrary& sdl) {
    sdl.SDL_LogSetOutputFunction(discardSdlLog, nullptr);
    using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    // Kept loaded for good, so that the one copy SDL uses (loaded by the
    // mixer's libraries or later by SDL's own driver) keeps our handler.
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;
    if (auto set = reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(discardAlsaError);
}

std::uint32_t littleEndian(const unsigned char* b, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[i];
    return v;
}

// Whether SDL_mixer may be given the file: a regular file (a FIFO or a device
// would block its reader) holding a RIFF WAVE whose format chunk and samples
// lie within it. The rest of the format is SDL_mixer's to judge, except what it
// gets wrong: it plays the first part of a file cut short as if it were whole,
// and divides by a channel count of 0.
bool mayPlay(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return false;
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    bool format = false;
    bool samples = false;
    std::uintmax_t offset = 12;
    for (int chunk = 0; chunk < kMaxChunks && !(format && samples); ++chunk) {
        if (offset + 8 > size || !in.seekg(static_cast<std::streamoff>(offset)) ||
            !in.read(reinterpret_cast<char*>(head), 8))
            return false;
        const std::uint32_t length = littleEndian(head + 4, 4);
        offset += 8;
        if (offset + length > size) return false;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            // Encoding (2 bytes), then the channel count.
            if (length < 16 || !in.read(reinterpret_cast<char*>(head), 4) || littleEndian(head + 2, 2) == 0)
                return false;
            format = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            samples = true;
        }
        offset += length + (length & 1u);  // chunks are padded to an even length
    }
    return format && samples;
}

struct Request {
    std::string name;
    unsigned flags = 0;
    std::optional<fs::path> root;
};

// One worker thread owns the mixer: the caller only hands over the name, so it
// never waits for the libraries, the device, the disk or the decoder. Requests
// not yet taken are replaced by newer ones, which would replace their sound
// anyway.
class Player {
public:
    ~Player() { stop(); }

    int submit(const char* name, unsigned flags) {
        if (name == nullptr || *name == '\0') return 0;
        try {
            Request request{name, flags, drivesRoot()};
            std::lock_guard lock(mutex_);
            if (unusable_ || stopping_) return 0;
            if (!worker_.joinable()) worker_ = std::thread(&Player::run, this);
            pending_ = std::move(request);
        } catch (const std::exception&) {
            return 0;  // out of memory or threads: stay silent
        }
        wake_.notify_one();
        return 1;
    }

    void stop() {
        std::thread worker;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            worker = std::move(worker_);
        }
        wake_.notify_one();
        if (worker.joinable()) worker.join();
        std::lock_guard lock(mutex_);
        stopping_ = false;
        unusable_ = false;
        pending_.reset();
    }

private:
    void run() {
        for (;;) {
            Request request;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
                if (stopping_) break;
                request = std::move(*pending_);
                pending_.reset();
            }
            if (!open_ && !openDevice()) {
                // No libraries or no device: every later call is a no-op,
                // without retrying.
                std::lock_guard lock(mutex_);
                unusable_ = true;
                pending_.reset();
                continue;
            }
            play(request);
        }
        closeDevice();
    }

    bool openDevice() {
        sdl_ = openMixerLibrary();
        if (!sdl_) return false;
        silenceLibraries(*sdl_);
        // Opening audio brings up SDL's events, whose Ctrl+C handler must not
        // take the signal away from the program.
        sdl_->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            sdl_->Mix_OpenAudio(kOutputRate, AUDIO_S16SYS, kOutputChannels, kOutputBufferFrames) != 0) {
            sdl_->SDL_Quit();
            sdl_.reset();
            return false;
        }
        open_ = true;
        int rate = 0;
        int channels = 0;
        Uint16 format = 0;
        // The mixer may change the rate and channel count, never the format.
        if (sdl_->Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS) {
            chimeSamples_ = synthesizeChime(rate, channels);
            if (!chimeSamples_.empty())
                chime_ = sdl_->Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chimeSamples_.data()),
                                                 static_cast<Uint32>(chimeSamples_.size() * sizeof(std::int16_t)));
        }
        return true;
    }

    void closeDevice() {
        if (!open_) return;
        stopSound();
        sdl_->Mix_FreeChunk(chime_);  // our samples stay ours: a quick-loaded chunk does not own them
        chime_ = nullptr;
        chimeSamples_.clear();
        sdl_->Mix_CloseAudio();
        // All of SDL, not only its audio: the program has no other use for it,
        // and only this frees what SDL keeps for our thread.
        sdl_->SDL_Quit();
        sdl_.reset();  // the next opening looks for the libraries afresh
        open_ = false;
    }

    void stopSound() {
        sdl_->Mix_HaltChannel(-1);
        if (music_ != nullptr) {
            sdl_->Mix_HaltMusic();
            sdl_->Mix_FreeMusic(music_);
            music_ = nullptr;
        }
    }

    void play(const Request& request) {
        stopSound();
        if (startFile(request)) return;
        if ((request.flags & SND_NODEFAULT) == 0 && chime_ != nullptr)
            sdl_->Mix_PlayChannelTimed(kChimeChannel, chime_, 0, -1);  // -1: to its end
    }

    // Streams the file: the mixer reads it piece by piece as it plays.
    bool startFile(const Request& request) {
        if (!request.root) return false;
        const auto file = resolveDrivePath(request.name, *request.root);
        if (!file || !mayPlay(*file)) return false;
        SDL_RWops* source = sdl_->SDL_RWFromFile(file->c_str(), "rb");
        if (source == nullptr) return false;
        music_ = sdl_->Mix_LoadMUSType_RW(source, MUS_WAV, SDL_TRUE);
        if (music_ != nullptr && sdl_->Mix_PlayMusic(music_, 0) == 0) return true;
        sdl_->Mix_FreeMusic(music_);
        music_ = nullptr;
        return false;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> pending_;
    bool stopping_ = false;
    bool unusable_ = false;
    std::thread worker_;

    // The worker's alone.
    std::optional<MixerLibrary> sdl_;  // while the device is being opened or open
    bool open_ = false;
    Mix_Music* music_ = nullptr;
    Mix_Chunk* chime_ = nullptr;
    std::vector<std::int16_t> chimeSamples_;
};

Player& player() {
    static Player instance;
    return instance;
}

}  // namespace

int sndPlaySoundA(const char* soundName, unsigned flags) {
    return player().submit(soundName, flags);
}

void shutdownSound() {
    player().stop();
}

}  // namespace lafrance::platform
