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

void Lookup(benchmark::State& state, FixedText<30> (*lookup)(std::string_view), const char* typed) {
    built();
    const std::string text = searchText(typed);
    for (auto _ : state) benchmark::DoNotOptimize(lookup(text));
}
BENCHMARK_CAPTURE(Lookup, GETNAME_Found, GETNAME, "29");
BENCHMARK_CAPTURE(Lookup, GETNAME_FoundCorse, GETNAME, "2a");
BENCHMARK_CAPTURE(Lookup, GETNAME_NotFound, GETNAME, "99");
// A short text whose number needs ten million zeros written out in full.
BENCHMARK_CAPTURE(Lookup, GETNAME_ZeroWithLongExponent, GETNAME, "0e9999999");
BENCHMARK_CAPTURE(Lookup, GETNUMBER_FirstRow, GETNUMBER, "ain");
BENCHMARK_CAPTURE(Lookup, GETNUMBER_LastRow, GETNUMBER, "polynésie française");
BENCHMARK_CAPTURE(Lookup, GETNUMBER_NotFound, GETNUMBER, "Finistère du Nord");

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
