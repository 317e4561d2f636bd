// The lookups and the region sort on the built catalogue. No message sink is
// set, so a failed lookup costs only the lookup.
#include <benchmark/benchmark.h>

#include <string>

#include "catalogue.h"
#include "cp1252.h"

namespace lafrance {
namespace {

// The search box hands over its 50-character text.
std::string searchText(std::string_view utf8) {
    std::string s = cp1252::fromUtf8(utf8);
    s.resize(50, ' ');
    return s;
}

void built() {
    if (QueueRecords(DEPTS) == 0) INITQUEUE();
}

void GetNameFound(benchmark::State& state) {
    built();
    const std::string text = searchText("29");
    for (auto _ : state) benchmark::DoNotOptimize(GETNAME(text));
}
BENCHMARK(GetNameFound);

void GetNameFoundCorse(benchmark::State& state) {
    built();
    const std::string text = searchText("2a");
    for (auto _ : state) benchmark::DoNotOptimize(GETNAME(text));
}
BENCHMARK(GetNameFoundCorse);

void GetNameNotFound(benchmark::State& state) {
    built();
    const std::string text = searchText("99");
    for (auto _ : state) benchmark::DoNotOptimize(GETNAME(text));
}
BENCHMARK(GetNameNotFound);

void GetNumber(benchmark::State& state, const char* name) {
    built();
    const std::string text = searchText(name);
    for (auto _ : state) benchmark::DoNotOptimize(GETNUMBER(text));
}
BENCHMARK_CAPTURE(GetNumber, FirstRow, "ain");
BENCHMARK_CAPTURE(GetNumber, LastRow, "polynésie française");
BENCHMARK_CAPTURE(GetNumber, NotFound, "Finistère du Nord");

void UpperStr(benchmark::State& state) {
    const std::string text = searchText("Provence-Alpes-Côte d'Azur");
    for (auto _ : state) benchmark::DoNotOptimize(UPPERSTR(text));
}
BENCHMARK(UpperStr);

// What the per-region labels do: sort by REGIONS, and back by ORDER.
void SortByRegionThenOrder(benchmark::State& state) {
    built();
    for (auto _ : state) {
        QueueSort(DEPTS, {DEPTQT::kRegions});
        QueueSort(DEPTS, {DEPTQT::kOrder});
    }
}
BENCHMARK(SortByRegionThenOrder);

}  // namespace
}  // namespace lafrance

BENCHMARK_MAIN();
