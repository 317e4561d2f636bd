// Plays through SDL's disk audio driver, which writes the mixed samples to a
// file, and reads that file back to tell which sound was heard.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "case_name.h"
#include "chime.h"
#include "output_format.h"
#include "sound.h"
#include "test_files.h"

namespace fs = std::filesystem;
using namespace lafrance::platform;
using namespace lafrance::platform::testing;
using namespace std::string_literals;

namespace {

constexpr double kToneA = 300;
constexpr double kToneB = 1500;

enum class Heard { Silence, A, B, ChimeHigh, ChimeLow, Other };

constexpr int kBlock = 1024;  // frames per analysed block, about 23 ms
constexpr int kBlocksPerSecond = kOutputRate / kBlock;

struct Block {
    Heard heard;
    std::array<double, 4> share;  // of each tracked tone in the block's energy
};

// Reads the driver's output as it grows and sorts each block of it by the tone
// it holds.
class DiskOutput {
public:
    explicit DiskOutput(fs::path file) : file_(std::move(file)) {}

    void update() {
        std::ifstream in(file_, std::ios::binary);
        if (!in) return;
        in.seekg(static_cast<std::streamoff>(consumed_));
        constexpr std::size_t kBytes = kBlock * kOutputChannels * sizeof(std::int16_t);
        std::vector<std::int16_t> raw(kBlock * kOutputChannels);
        while (in.read(reinterpret_cast<char*>(raw.data()), kBytes)) {
            consumed_ += kBytes;
            blocks_.push_back(analyse(raw));
        }
    }

    const std::vector<Block>& blocks() const { return blocks_; }
    std::size_t size() const { return blocks_.size(); }
    Heard at(std::size_t i) const { return blocks_[i].heard; }

    // Start of the first run of at least `length` blocks of `what` from `from` on.
    std::optional<std::size_t> run(Heard what, std::size_t length, std::size_t from = 0) const {
        std::size_t count = 0;
        for (std::size_t i = from; i < blocks_.size(); ++i) {
            count = blocks_[i].heard == what ? count + 1 : 0;
            if (count == length) return i + 1 - length;
        }
        return std::nullopt;
    }

    std::size_t count(Heard what, std::size_t from = 0, std::size_t to = SIZE_MAX) const {
        const std::size_t end = std::min(to, blocks_.size());
        if (from >= end) return 0;
        const auto first = blocks_.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = blocks_.begin() + static_cast<std::ptrdiff_t>(end);
        return static_cast<std::size_t>(std::count_if(first, last, [what](const Block& b) { return b.heard == what; }));
    }

    // The two notes of the chime, high then low, from `from` on.
    bool chime(std::size_t from = 0) const {
        const auto high = run(Heard::ChimeHigh, 2, from);
        return high && run(Heard::ChimeLow, 2, *high);
    }

private:
    static constexpr std::array<double, 4> kTracked = {kToneA, kToneB, kChime[0].hz, kChime[1].hz};

    static Block analyse(const std::vector<std::int16_t>& raw) {
        std::vector<double> x(kBlock);
        double energy = 0;
        for (int i = 0; i < kBlock; ++i) {
            double v = 0;
            for (int c = 0; c < kOutputChannels; ++c) v += raw[i * kOutputChannels + c];
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (kBlock - 1));
            x[i] = hann * v / (kOutputChannels * 32768.0);
            energy += x[i] * x[i];
        }
        Block b{Heard::Other, {}};
        if (energy < 1e-5 * kBlock) {  // below about -55 dB
            b.heard = Heard::Silence;
            return b;
        }
        for (std::size_t k = 0; k < kTracked.size(); ++k) {
            // Goertzel; a pure tone at the frequency gives a share near 1.
            const double w = 2 * std::numbers::pi * kTracked[k] / kOutputRate;
            double s1 = 0, s2 = 0;
            for (double v : x) {
                const double s0 = v + 2 * std::cos(w) * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
            b.share[k] = 3 * power / (kBlock * energy);
            if (b.share[k] > 0.7) b.heard = static_cast<Heard>(k + 1);
        }
        return b;
    }

    fs::path file_;
    std::uintmax_t consumed_ = 0;
    std::vector<Block> blocks_;
};

constexpr auto kPatience = std::chrono::seconds(30);

class PlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp_.path().empty());
        dir_ = temp_.path();
        media_ = dir_ / "drives/c/windows/media";
        fs::create_directories(media_);
        setenv("LA_FRANCE_DRIVES", (dir_ / "drives").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
        // 2 ms per 23 ms buffer: about ten times faster than real time.
        setenv("SDL_DISKAUDIODELAY", "2", 1);
        out_ = DiskOutput(output());
    }
    void TearDown() override { shutdownSound(); }

    fs::path output() const { return dir_ / "out.raw"; }

    // Waits, within a generous bound, for the output to show what `done` wants.
    bool waitFor(const std::function<bool(const DiskOutput&)>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            out_.update();
            if (done(out_)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Plays `name` and waits until a run of `what` is heard; returns the block after it.
    std::size_t playAndHear(const char* name, Heard what) {
        EXPECT_NE(sndPlaySoundA(name, SND_ASYNC), 0);
        std::size_t after = 0;
        EXPECT_TRUE(waitFor([&](const DiskOutput& o) {
            const auto start = o.run(what, 5);
            if (start) after = *start + 5;
            return start.has_value();
        }));
        return after;
    }

    lafrance::platform::testing::TempDir temp_;
    fs::path dir_;
    fs::path media_;
    DiskOutput out_{{}};
};

struct PlayCase {
    const char* name;
    unsigned flags;
    friend void PrintTo(const PlayCase& c, std::ostream* os) { *os << '"' << c.name << "\" flags " << c.flags; }
};

class PlaysTheFile : public PlaybackTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlaysTheFile, ToItsEndAndNothingElse) {
    writeWav(media_ / "29.wav", {{kToneA, 1.0}});
    EXPECT_NE(sndPlaySoundA(GetParam().name, GetParam().flags), 0);
    // A second of tone (43 blocks, less the two it straddles), then silence.
    ASSERT_TRUE(waitFor([](const DiskOutput& o) {
        const auto a = o.run(Heard::A, kBlocksPerSecond - 2);
        return a && o.run(Heard::Silence, kBlocksPerSecond / 2, *a);
    }));
    EXPECT_LE(out_.count(Heard::A), static_cast<std::size_t>(kBlocksPerSecond));
    EXPECT_EQ(out_.count(Heard::ChimeHigh) + out_.count(Heard::ChimeLow), 0u);
}

INSTANTIATE_TEST_SUITE_P(Names, PlaysTheFile,
                         ::testing::Values(PlayCase{"C:\\WINDOWS\\MEDIA\\29.WAV", SND_ASYNC},
                                           PlayCase{"C:\\WINDOWS\\MEDIA\\29.WAV", SND_ASYNC | SND_NODEFAULT},
                                           PlayCase{"c:\\windows\\media\\29.wav", SND_ASYNC},
                                           PlayCase{"C:\\WINDOWS\\MEDIA\\29.WAV   ", SND_ASYNC}));

TEST_F(PlaybackTest, AMissingFilePlaysTheChime) {
    EXPECT_NE(sndPlaySoundA("C:\\WINDOWS\\MEDIA\\29.WAV", SND_ASYNC), 0);
    ASSERT_TRUE(waitFor([](const DiskOutput& o) {
        return o.chime() && o.run(Heard::Silence, kBlocksPerSecond / 2, *o.run(Heard::ChimeLow, 2));
    }));
    EXPECT_EQ(out_.count(Heard::A) + out_.count(Heard::B), 0u);
}

// Files as users' recorders make them, damaged ones and hostile ones among
// them: each must give either its own samples or the chime, and nothing may
// stop the program.
enum class Gives { Tone, Chime };

struct OutsideFile {
    const char* what;
    Gives gives;
    std::function<void(const fs::path&)> make;
    double seconds = 1;  // of tone heard, when it plays
    friend void PrintTo(const OutsideFile& f, std::ostream* os) { *os << f.what; }
};

std::function<void(const fs::path&)> bytes(std::string (*make)()) {
    return [make](const fs::path& f) { writeBytes(f, make()); };
}

std::string fmtChunk(const Format& f) { return chunk(kFormatId, formatBody(f)); }

std::string tone(const Format& f, double seconds = 1) { return toneSamples(f, {{kToneA, seconds}}); }

// A second of tone in the format, with `ahead` chunks between fmt and data,
// `behind` after it.
std::string toneFile(const Format& f, const std::string& ahead = "", const std::string& behind = "") {
    return riffWave(fmtChunk(f) + ahead + chunk(kDataId, tone(f)) + behind);
}

// A second of 16-bit tone at 44.1 kHz behind this fmt chunk.
std::string withFormat(const std::string& fmt) { return riffWave(fmt + chunk(kDataId, tone({}))); }

void cutTo(const fs::path& file, std::uintmax_t size) {
    writeWav(file, {{kToneA, 2.0}});
    fs::resize_file(file, size);
}

const OutsideFile kOutsideFiles[] = {
    // Their samples play, without the chunks the mixer must not see.
    {"16-bit with LIST, smpl and cue chunks", Gives::Tone, bytes([] {
         return toneFile({}, chunk("LIST", "INFOICMT\x0A\0\0\0a comment\0"s) + samplerChunk(0, 1) +
                                 chunk("cue ", std::string(28, '\x01')));
     })},
    {"a smpl of 36 bytes declaring 0x10000000 loops", Gives::Tone,
     bytes([] { return toneFile({}, samplerChunk(0x10000000, 0)); })},
    {"LIST INFO text without its NUL at the end of the file", Gives::Tone,
     bytes([] { return toneFile({}, "", chunk("LIST", "INFOINAM\x06\0\0\0hello!"s)); })},
    {"id3 and bext chunks", Gives::Tone, bytes([] {
         return toneFile({}, chunk("bext", std::string(602, 'b')), chunk("id3 ", "ID3\x04\0\0\x7F\x7F\x7F\x7F"s));
     })},
    {"data cut short", Gives::Tone,
     bytes([] { return riffWave(fmtChunk({}) + chunkHeader(kDataId, 4 * 44100) + tone({}, 0.5) + "\x01"); }), 0.5},
    {"RIFF and data sizes of 2 GB", Gives::Tone,
     bytes([] { return riffWave(fmtChunk({}) + chunkHeader(kDataId, 0x80000000u) + tone({}), 0x80000000u); })},
    {"data before fmt", Gives::Tone, bytes([] { return riffWave(chunk(kDataId, tone({})) + fmtChunk({})); })},
    {"8-bit mono of an odd length before another chunk", Gives::Tone, bytes([] {
         const Format f{.rate = 22051, .bits = 8};
         return riffWave(fmtChunk(f) + chunk(kDataId, tone(f)) + chunk("LIST", "INFO"));
     })},
    {"24-bit stereo", Gives::Tone, bytes([] { return toneFile({.channels = 2, .bits = 24}); })},
    {"32-bit", Gives::Tone, bytes([] { return toneFile({.bits = 32}); })},
    {"32-bit float", Gives::Tone, bytes([] { return toneFile({.tag = kFormatFloat, .bits = 32}); })},
    {"extensible, 24 bits", Gives::Tone, bytes([] {
         const Format f{.channels = 2, .bits = 24};
         return riffWave(chunk(kFormatId, extensibleFormatBody(f, kFormatPcm, 24)) + chunk(kDataId, tone(f)));
     })},
    {"extensible float of 6 channels", Gives::Tone, bytes([] {
         const Format f{.tag = kFormatFloat, .channels = 6, .bits = 32};
         return riffWave(chunk(kFormatId, extensibleFormatBody(f, kFormatFloat, 32)) + chunk(kDataId, tone(f)));
     })},
    {"8 channels", Gives::Tone, bytes([] { return toneFile({.channels = 8}); })},
    {"the lowest rate", Gives::Tone, bytes([] { return toneFile({.rate = kMinRate}); })},
    {"the highest rate", Gives::Tone, bytes([] { return toneFile({.rate = kMaxRate}); })},
    {"a fmt of 18 bytes", Gives::Tone,
     bytes([] { return withFormat(chunk(kFormatId, formatBody({}) + std::string(2, '\0'))); })},
    // The chime in their place.
    {"256 channels", Gives::Chime, bytes([] { return withFormat(fmtChunk({.channels = 256})); })},
    {"512 channels", Gives::Chime, bytes([] { return withFormat(fmtChunk({.channels = 512})); })},
    {"255 channels", Gives::Chime, bytes([] { return withFormat(fmtChunk({.channels = 255})); })},
    {"962,523,270 Hz", Gives::Chime, bytes([] { return withFormat(fmtChunk({.rate = 962523270})); })},
    {"0 Hz", Gives::Chime, bytes([] { return withFormat(fmtChunk({.rate = 0})); })},
    {"0 bits", Gives::Chime, bytes([] { return withFormat(fmtChunk({.bits = 0, .blockAlign = 2})); })},
    {"block align 0", Gives::Chime, bytes([] { return withFormat(fmtChunk({.blockAlign = 0})); })},
    {"a fmt of 14 bytes", Gives::Chime,
     bytes([] { return withFormat(chunk(kFormatId, formatBody({}).substr(0, 14))); })},
    {"IMA ADPCM", Gives::Chime,
     bytes([] { return withFormat(fmtChunk({.tag = 0x11, .bits = 4, .blockAlign = 256})); })},
    {"extensible with an unknown sub-format", Gives::Chime,
     bytes([] { return withFormat(chunk(kFormatId, extensibleFormatBody({}, 0x11, 16))); })},
    {"format of no channels", Gives::Chime,
     bytes([] { return withFormat(fmtChunk({.channels = 0, .blockAlign = 2})); })},
    {"header cut short", Gives::Chime, [](const fs::path& f) { cutTo(f, 30); }},
    {"empty", Gives::Chime, [](const fs::path& f) { std::ofstream{f}; }},
    {"not a WAV", Gives::Chime,
     [](const fs::path& f) { std::ofstream(f) << "OggS this is no RIFF file, whatever its name says"; }},
    {"a folder", Gives::Chime, [](const fs::path& f) { fs::create_directory(f); }},
    {"a FIFO, which would block its reader", Gives::Chime,
     [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
};

// Blocks of tone at the least: a quarter of a second. A file at another rate
// than the device's loses its last 512 frames in the mixer's resampler, half
// a second at the lowest rate.
constexpr std::size_t kToneHeard = kBlocksPerSecond / 4;

class FromOutside : public PlaybackTest, public ::testing::WithParamInterface<OutsideFile> {};

TEST_P(FromOutside, PlaysItsOwnSamplesOrTheChime) {
    GetParam().make(media_ / "29.wav");
    EXPECT_NE(sndPlaySoundA("C:\\WINDOWS\\MEDIA\\29.WAV", SND_ASYNC), 0);
    if (GetParam().gives == Gives::Chime) {
        ASSERT_TRUE(waitFor([](const DiskOutput& o) { return o.chime(); }));
        EXPECT_EQ(out_.count(Heard::A), 0u);
        return;
    }
    ASSERT_TRUE(waitFor([](const DiskOutput& o) {
        const auto a = o.run(Heard::A, kToneHeard);
        return a && o.run(Heard::Silence, kBlocksPerSecond / 2, *a);
    }));
    EXPECT_LE(out_.count(Heard::A), static_cast<std::size_t>(std::ceil(GetParam().seconds * kBlocksPerSecond)) + 1);
    EXPECT_EQ(out_.count(Heard::ChimeHigh) + out_.count(Heard::ChimeLow), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, FromOutside, ::testing::ValuesIn(kOutsideFiles), caseName<OutsideFile>);

// Opened without blocking: a FIFO with no writer must hold up neither the
// player, which goes on to the next sound, nor the program's end.
TEST_F(PlaybackTest, AFifoHoldsUpNeitherThePlayerNorItsEnd) {
    const fs::path fifo = media_ / "29.wav";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    writeWav(media_ / "01.wav", {{kToneA, 1}});
    EXPECT_NE(sndPlaySoundA("C:\\WINDOWS\\MEDIA\\29.WAV", SND_ASYNC), 0);
    const bool chime = waitFor([](const DiskOutput& o) { return o.chime(); });
    if (!chime) {
        // A player stuck opening it is set free by a writer, so that the test
        // fails rather than hangs.
        const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) close(writer);
    }
    ASSERT_TRUE(chime);
    playAndHear("C:\\WINDOWS\\MEDIA\\01.WAV", Heard::A);
}

TEST_F(PlaybackTest, NoDefaultWithAMissingFileStopsTheSoundAndStaysSilent) {
    writeWav(media_ / "01.wav", {{kToneA, 60}});
    const std::size_t from = playAndHear("C:\\WINDOWS\\MEDIA\\01.WAV", Heard::A);
    EXPECT_NE(sndPlaySoundA("C:\\WINDOWS\\MEDIA\\99.WAV", SND_ASYNC | SND_NODEFAULT), 0);
    std::size_t silence = 0;
    ASSERT_TRUE(waitFor([&](const DiskOutput& o) {
        const auto s = o.run(Heard::Silence, kBlocksPerSecond, from);
        if (s) silence = *s;
        return s.has_value();
    }));
    EXPECT_EQ(out_.count(Heard::A, silence), 0u);
    EXPECT_EQ(out_.count(Heard::ChimeHigh, from) + out_.count(Heard::ChimeLow, from), 0u);
}

TEST_F(PlaybackTest, ASecondCallReplacesTheSoundStillPlaying) {
    writeWav(media_ / "01.wav", {{kToneA, 60}});
    writeWav(media_ / "02.wav", {{kToneB, 1}});
    playAndHear("C:\\WINDOWS\\MEDIA\\01.WAV", Heard::A);
    EXPECT_NE(sndPlaySoundA("C:\\WINDOWS\\MEDIA\\02.WAV", SND_ASYNC), 0);
    std::size_t b = 0;
    ASSERT_TRUE(waitFor([&](const DiskOutput& o) {
        const auto run = o.run(Heard::B, kBlocksPerSecond - 2);
        if (run) b = *run;
        return run && o.run(Heard::Silence, kBlocksPerSecond / 2, *run);
    }));
    // From the second sound on, the first one is gone: neither mixed in nor back after.
    for (std::size_t i = b; i < out_.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(out_.blocks()[i].share[0], 0.1);
    }
}

TEST_F(PlaybackTest, TheSameFileAgainStartsItFromTheBeginning) {
    writeWav(media_ / "01.wav", {{kToneB, 0.4}, {kToneA, 60}});
    const std::size_t from = playAndHear("C:\\WINDOWS\\MEDIA\\01.WAV", Heard::A);
    EXPECT_NE(sndPlaySoundA("C:\\WINDOWS\\MEDIA\\01.WAV", SND_ASYNC), 0);
    ASSERT_TRUE(waitFor([&](const DiskOutput& o) {
        const auto again = o.run(Heard::B, 8, from);
        return again && o.run(Heard::A, 5, *again);
    }));
}

TEST_F(PlaybackTest, AnEmptyOrNullNameDoesNothing) {
    writeWav(media_ / "01.wav", {{kToneA, 60}});
    const std::size_t from = playAndHear("C:\\WINDOWS\\MEDIA\\01.WAV", Heard::A);
    EXPECT_EQ(sndPlaySoundA("", SND_ASYNC), 0);
    EXPECT_EQ(sndPlaySoundA(nullptr, SND_ASYNC), 0);
    // The sound plays on: another second of it, unbroken.
    ASSERT_TRUE(waitFor([&](const DiskOutput& o) { return o.size() >= from + kBlocksPerSecond; }));
    EXPECT_EQ(out_.count(Heard::A, from, from + kBlocksPerSecond), static_cast<std::size_t>(kBlocksPerSecond));
}

// Ways of being without sound: an audio device that cannot be opened, or SDL
// libraries that cannot be loaded.
struct NoSound {
    const char* what;
    std::vector<std::pair<const char*, const char*>> environment;
    const char* sdlLibrary = nullptr;  // files to load in place of the libraries
    const char* mixerLibrary = nullptr;
    friend void PrintTo(const NoSound& n, std::ostream* os) { *os << n.what; }
};

const NoSound kNoSound[] = {
    {"no such driver", {{"SDL_AUDIODRIVER", "no-such-driver"}}},
    {"disk to a folder that does not exist", {{"SDL_DISKAUDIOFILE", "/nonexistent-folder/out.raw"}}},
    {"no SDL library", {}, "/nonexistent-folder/libSDL2-2.0.so.0"},
    {"no mixer library", {}, nullptr, "/nonexistent-folder/libSDL2_mixer-2.0.so.0"},
    // Real libraries, but without the functions looked for.
    {"an SDL library without SDL", {}, "libc.so.6"},
    {"a mixer library without the mixer", {}, nullptr, "libSDL2-2.0.so.0"},
};

class WithoutSound : public PlaybackTest, public ::testing::WithParamInterface<NoSound> {};

TEST_P(WithoutSound, EveryCallIsAQuietNoOp) {
    {
        lafrance::platform::testing::Environment broken;
        for (const auto& [name, value] : GetParam().environment) broken.set(name, value);
        lafrance::platform::setLibraryNames(GetParam().sdlLibrary, GetParam().mixerLibrary);
        // The first call hands the name over; once the player has failed,
        // calls give 0 at once.
        ::testing::internal::CaptureStderr();
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        bool failed = false;
        while (!(failed = sndPlaySoundA("C:\\WINDOWS\\MEDIA\\29.WAV", SND_ASYNC) == 0) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        lafrance::platform::setLibraryNames(nullptr, nullptr);
        ASSERT_TRUE(failed);
    }
    // Sound that would now work is not tried again...
    EXPECT_EQ(sndPlaySoundA("C:\\WINDOWS\\MEDIA\\29.WAV", SND_ASYNC), 0);
    EXPECT_EQ(sndPlaySoundA("C:\\WINDOWS\\MEDIA\\29.WAV", SND_ASYNC | SND_NODEFAULT), 0);
    // ...until closing starts afresh.
    shutdownSound();
    out_ = DiskOutput(output());
    EXPECT_NE(sndPlaySoundA("C:\\WINDOWS\\MEDIA\\29.WAV", SND_ASYNC), 0);
    EXPECT_TRUE(waitFor([](const DiskOutput& o) { return o.chime(); }));
}

INSTANTIATE_TEST_SUITE_P(Causes, WithoutSound, ::testing::ValuesIn(kNoSound), caseName<NoSound>);

}  // namespace
