// libFuzzer target: any bytes through GETNAME, GETNUMBER and UPPERSTR, each
// call checked against what it must leave (lookup_probes.h). A broken
// promise aborts with the input and what broke; the sanitizers catch the rest.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue.h"
#include "lookup_probes.h"

namespace {

using namespace lafrance;
using namespace lafrance::testing;

RecordingSink& builtCatalogue() {
    static RecordingSink sink;
    static const bool built = [] {
        if (INITQUEUE() != 1) return false;
        setMessageSink(&sink);
        return true;
    }();
    if (!built) std::abort();
    return sink;
}

void require(const char* what, const std::string& broken, std::string_view input) {
    if (broken.empty()) return;
    std::fprintf(stderr, "%s broke its promise on %s: %s\n", what, escaped(input).c_str(), broken.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RecordingSink& sink = builtCatalogue();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    require("UPPERSTR", probeUpperStr(input), input);
    require("GETNAME", probeGetName(input, sink), input);
    require("GETNUMBER", probeGetNumber(input, sink), input);
    // Once more, from the buffer the lookup by name left.
    require("GETNAME", probeGetName(input, sink), input);
    return 0;
}
