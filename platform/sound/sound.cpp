#include "sound.h"

#include <dlfcn.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "chime.h"
#include "mixer_library.h"
#include "output_format.h"
#include "wav_reader.h"

namespace lafrance::platform {
namespace fs = std::filesystem;

namespace {

constexpr int kChimeChannel = 0;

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

// A file checked by our reader, as the mixer reads it: the canonical stream
// over the descriptor opened once. The mixer frees it through close, with the
// function of SDL that it came from.
struct CheckedFile {
    CheckedFile(FileSource f, const WavLayout& layout, decltype(&::SDL_FreeRW) freeRW)
        : file(std::move(f)), stream(file, layout), freeRW(freeRW) {}
    FileSource file;
    CanonicalStream stream;
    decltype(&::SDL_FreeRW) freeRW;
};

CheckedFile& checkedFile(SDL_RWops* ops) { return *static_cast<CheckedFile*>(ops->hidden.unknown.data1); }

Sint64 streamSize(SDL_RWops* ops) { return static_cast<Sint64>(checkedFile(ops).stream.size()); }

Sint64 streamSeek(SDL_RWops* ops, Sint64 offset, int whence) {
    using W = CanonicalStream::Whence;
    std::optional<std::uint64_t> position;
    CanonicalStream& stream = checkedFile(ops).stream;
    switch (whence) {
        case RW_SEEK_SET: position = stream.seek(offset, W::Start); break;
        case RW_SEEK_CUR: position = stream.seek(offset, W::Current); break;
        case RW_SEEK_END: position = stream.seek(offset, W::End); break;
        default: break;
    }
    return position ? static_cast<Sint64>(*position) : -1;
}

// Whole objects only, as SDL's own streams read them.
size_t streamRead(SDL_RWops* ops, void* into, size_t size, size_t count) {
    if (size == 0) return 0;
    CanonicalStream& stream = checkedFile(ops).stream;
    const std::uint64_t left = stream.size() - std::min(stream.position(), stream.size());
    const std::uint64_t objects = std::min<std::uint64_t>(count, left / size);
    const std::size_t got = stream.read({static_cast<unsigned char*>(into), static_cast<std::size_t>(objects * size)});
    if (got % size != 0) stream.seek(-static_cast<std::int64_t>(got % size), CanonicalStream::Whence::Current);
    return got / size;
}

size_t streamWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }

int streamClose(SDL_RWops* ops) {
    CheckedFile* const checked = &checkedFile(ops);
    const auto freeRW = checked->freeRW;
    delete checked;
    freeRW(ops);
    return 0;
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
        if (!file) return false;
        SDL_RWops* source = openChecked(*file);
        if (source == nullptr) return false;
        music_ = sdl_->Mix_LoadMUSType_RW(source, MUS_WAV, SDL_TRUE);  // closes it on failure too
        if (music_ != nullptr && sdl_->Mix_PlayMusic(music_, 0) == 0) return true;
        sdl_->Mix_FreeMusic(music_);
        music_ = nullptr;
        return false;
    }

    // The file as the mixer is to read it, or null when our reader refuses it:
    // the mixer's own parsers never see a file from outside.
    SDL_RWops* openChecked(const fs::path& path) {
        auto file = FileSource::open(path);
        if (!file) return nullptr;
        const auto layout = readWavLayout(*file);
        if (!layout) return nullptr;
        auto* checked = new (std::nothrow) CheckedFile(std::move(*file), *layout, sdl_->SDL_FreeRW);
        if (checked == nullptr) return nullptr;
        SDL_RWops* ops = sdl_->SDL_AllocRW();
        if (ops == nullptr) {
            delete checked;
            return nullptr;
        }
        ops->size = streamSize;
        ops->seek = streamSeek;
        ops->read = streamRead;
        ops->write = streamWrite;
        ops->close = streamClose;
        ops->type = SDL_RWOPS_UNKNOWN;
        ops->hidden.unknown.data1 = checked;
        return ops;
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

int sndPlaySoundA(const char* soundName, unsigned flags) { return player().submit(soundName, flags); }

void shutdownSound() { player().stop(); }

}  // namespace lafrance::platform
