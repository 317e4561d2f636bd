// Plays through SDL's disk audio driver, which writes the mixed samples to a
// file, and reads that file back to tell which sound was heard.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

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
using lafrance::platform::testing::caseName;
using lafrance::platform::testing::Segment;
using lafrance::platform::testing::writeWav;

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
    void TearDown() override {
        shutdownSound();
    }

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

// Ways a file can fail to be a playable WAV; each must give the chime.
struct BadFile {
    const char* what;
    std::function<void(const fs::path&)> make;
    friend void PrintTo(const BadFile& b, std::ostream* os) { *os << b.what; }
};

void cutTo(const fs::path& file, std::uintmax_t size) {
    writeWav(file, {{kToneA, 2.0}});
    fs::resize_file(file, size);
}

const BadFile kBadFiles[] = {
    {"samples cut short", [](const fs::path& f) { cutTo(f, 44 + 44100); }},
    {"header cut short", [](const fs::path& f) { cutTo(f, 30); }},
    {"empty", [](const fs::path& f) { std::ofstream{f}; }},
    {"not a WAV", [](const fs::path& f) { std::ofstream(f) << "OggS this is no RIFF file, whatever its name says"; }},
    {"format of no channels",
     [](const fs::path& f) {
         std::string bytes = lafrance::platform::testing::wavHeader(44100, 0, 8) + std::string(8, '\x40');
         std::ofstream(f, std::ios::binary) << bytes;
     }},
    {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
    {"a FIFO, which would block its reader", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
};

class UnplayableFile : public PlaybackTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnplayableFile, PlaysTheChimeInstead) {
    GetParam().make(media_ / "29.wav");
    EXPECT_NE(sndPlaySoundA("C:\\WINDOWS\\MEDIA\\29.WAV", SND_ASYNC), 0);
    ASSERT_TRUE(waitFor([](const DiskOutput& o) { return o.chime(); }));
    EXPECT_EQ(out_.count(Heard::A), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnplayableFile, ::testing::ValuesIn(kBadFiles), caseName<BadFile>);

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
