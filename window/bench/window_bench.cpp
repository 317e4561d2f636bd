// A pass of the window that handles a search and its refresh, and the time
// PLAYSOUND keeps the loop waiting for a long comment.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "catalogue.h"
#include "gui.h"
#include "layout.h"
#include "showqueue.h"
#include "sound.h"
#ifdef LAFRANCE_HAVE_ASSETS
#include "assets.h"
#endif

namespace lafrance {
namespace {

// One search per iteration, alternating two départements so that every
// marker, line and the list's row really change; its pass runs through the
// runtime's loop, the display of the bound controls included.
void BM_SearchPass(benchmark::State& state) {
    INITQUEUE();
    MainWindowProcedure procedure;
    procedure.setUp();
    gui::Window& w = procedure.WINDOW();
    const char* numbers[] = {"29", "13"};
    int i = 0;
    for (auto _ : state) {
        procedure.ZONEENTREE = numbers[i++ & 1];
        w.postEvent(gui::EVENT::Accepted, control::CHERCHE);
        if (!w.acceptLoopBegin()) break;
        w.acceptLoopNext(procedure.pass());
        benchmark::DoNotOptimize(procedure.RESULTAT);
    }
    procedure.finish();
    KILLQUEUE();
}
BENCHMARK(BM_SearchPass)->Unit(benchmark::kMicrosecond);

// A 10-minute WAV, CD quality, under the folder the player maps drive C to.
std::filesystem::path writeLongWave(const std::filesystem::path& drives) {
    const std::filesystem::path dir = drives / "c" / "WINDOWS" / "MEDIA";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "29.WAV";
    const std::uint32_t rate = 44100, channels = 2, bytesPerSample = 2, seconds = 600;
    const std::uint32_t dataSize = rate * channels * bytesPerSample * seconds;
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * bytesPerSample);
    u16(channels * bytesPerSample);
    u16(16);
    out.write("data", 4);
    u32(dataSize);
    std::vector<char> block(1 << 20);
    for (std::size_t i = 0; i < block.size(); i += 2) block[i] = static_cast<char>((i / 2) % 64);
    for (std::uint32_t left = dataSize; left > 0;) {
        const std::uint32_t n = left < block.size() ? left : static_cast<std::uint32_t>(block.size());
        out.write(block.data(), n);
        left -= n;
    }
    return file;
}

void BM_PlaySoundLongFile(benchmark::State& state) {
    const std::filesystem::path drives = std::filesystem::temp_directory_path() / "la-france-bench-drives";
    writeLongWave(drives);
    setenv("LA_FRANCE_DRIVES", drives.c_str(), 1);
    NulTerminatedText<256> wave("C:\\WINDOWS\\MEDIA\\29.WAV");
    for (auto _ : state) PLAYSOUND(wave);  // each call replaces the one still playing
    platform::shutdownSound();
    std::filesystem::remove_all(drives);
}
BENCHMARK(BM_PlaySoundLongFile)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace lafrance

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("SDL_AUDIODRIVER").isEmpty()) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
#ifdef LAFRANCE_HAVE_ASSETS
    lafrance::initAssets();
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
