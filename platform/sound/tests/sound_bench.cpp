// How long sndPlaySoundA keeps its caller, for a ten-minute file and for a
// missing one, and the player's work before the stream starts. Uses the audio device of SDL_AUDIODRIVER when set, else
// SDL's disk driver writing to /dev/null at the pace of a real device.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "sound.h"
#include "test_files.h"
#include "wav_reader.h"

namespace fs = std::filesystem;
using namespace lafrance::platform;

namespace {

void playLongFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sndPlaySoundA("C:\\WINDOWS\\MEDIA\\LONG.WAV", SND_ASYNC));
}
BENCHMARK(playLongFile);

void playMissingFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sndPlaySoundA("C:\\WINDOWS\\MEDIA\\99.WAV", SND_ASYNC));
}
BENCHMARK(playMissingFile);

// The player thread's share of the work before the stream starts: finding the file.
void resolveLongFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(resolveDrivePath("C:\\WINDOWS\\MEDIA\\LONG.WAV"));
}
BENCHMARK(resolveLongFile);

// Then opening and checking it, before the mixer is handed the stream.
void checkLongFile(benchmark::State& state) {
    const auto path = resolveDrivePath("C:\\WINDOWS\\MEDIA\\LONG.WAV");
    for (auto _ : state) {
        const auto file = FileSource::open(path.value());
        benchmark::DoNotOptimize(readWavLayout(file.value()));
    }
}
BENCHMARK(checkLongFile);

}  // namespace

int main(int argc, char** argv) {
    const lafrance::platform::testing::TempDir temp;
    const fs::path& dir = temp.path();
    const fs::path media = dir / "c/windows/media";
    fs::create_directories(media);
    // Ten minutes of 44.1 kHz stereo, about 106 MB, among a folder of comments.
    lafrance::platform::testing::writeWav(media / "long.wav", {{440, 600}}, 44100, 2);
    for (int i = 1; i <= 95; ++i)
        lafrance::platform::testing::writeWav(media / (std::to_string(i) + ".wav"), {{440, 0.01}});
    setenv("LA_FRANCE_DRIVES", dir.c_str(), 1);
    if (getenv("SDL_AUDIODRIVER") == nullptr) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shutdownSound();
}
