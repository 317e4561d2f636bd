// libFuzzer target: any bytes as a WAV file through the reader, and for each
// file it accepts, the canonical stream read back in pieces of sizes the input
// itself picks. A broken promise aborts with what broke; the sanitizers catch
// the rest.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "wav_reader.h"

namespace {

using namespace lafrance::platform;

void require(bool kept, const char* promise) {
    if (kept) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

std::uint32_t field(const CanonicalHeader& h, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | h[at + static_cast<std::size_t>(i)];
    return v;
}

bool playable(const WavLayout& l) {
    const bool bits = l.formatTag == kFormatFloat
                          ? l.bitsPerSample == kFloatBits
                          : l.formatTag == kFormatPcm &&
                                std::find(kPcmBits.begin(), kPcmBits.end(), l.bitsPerSample) != kPcmBits.end();
    return bits && l.channels >= 1 && l.channels <= kMaxChannels && l.rate >= kMinRate && l.rate <= kMaxRate;
}

void checkHeader(const WavLayout& layout, const CanonicalHeader& h) {
    // Offsets of the canonical file's fields, as any WAV reader finds them.
    require(std::memcmp(h.data(), kRiffId.data(), 4) == 0 && std::memcmp(h.data() + 8, kWaveId.data(), 4) == 0 &&
                std::memcmp(h.data() + 12, kFormatId.data(), 4) == 0 &&
                std::memcmp(h.data() + 36, kDataId.data(), 4) == 0,
            "the header's names in place");
    require(field(h, 4, 4) == kCanonicalHeaderBytes - kChunkHeaderBytes + layout.dataBytes,
            "the RIFF size counts what follows it");
    require(field(h, 16, 4) == kBasicFormatBytes, "a 16-byte fmt");
    require(field(h, 20, 2) == layout.formatTag && field(h, 22, 2) == layout.channels &&
                field(h, 24, 4) == layout.rate && field(h, 34, 2) == layout.bitsPerSample,
            "the header tells the layout's format");
    require(field(h, 32, 2) == layout.blockAlign() && field(h, 28, 4) == layout.rate * layout.blockAlign(),
            "block align and bytes per second agree with the format");
    require(field(h, 40, 4) == layout.dataBytes, "the data size is that of the samples kept");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MemorySource file({data, size});
    const auto layout = readWavLayout(file);
    if (!layout) return 0;
    require(playable(*layout), "only what the mixer plays is accepted");
    require(layout->dataBytes > 0 && layout->dataBytes % layout->blockAlign() == 0, "whole frames, at least one");
    require(layout->dataOffset >= kRiffHeaderBytes + kChunkHeaderBytes && layout->dataOffset <= size &&
                layout->dataBytes <= size - layout->dataOffset,
            "the samples lie within the file");
    const CanonicalHeader header = canonicalHeader(*layout);
    checkHeader(*layout, header);

    std::string expected(header.begin(), header.end());
    expected.append(reinterpret_cast<const char*>(data) + layout->dataOffset, layout->dataBytes);

    // Read in pieces whose sizes come from the input, with a step back now and
    // then; never after a short read, which would read the same end for ever.
    CanonicalStream stream(file, *layout);
    require(stream.size() == expected.size(), "the stream's size is the header's and the samples'");
    std::string got;
    std::vector<unsigned char> buffer(256);
    bool full = false;
    for (std::size_t i = 0;; ++i) {
        const unsigned char pick = data[i % size];
        if (pick % 16 == 0 && full) {
            const std::size_t back = std::min<std::size_t>(pick, got.size());
            require(
                stream.seek(-static_cast<std::int64_t>(back), CanonicalStream::Whence::Current) == got.size() - back,
                "a step back lands where asked");
            got.resize(got.size() - back);
        }
        const std::size_t want = 1 + pick % buffer.size();
        const std::size_t n = stream.read(std::span(buffer).first(want));
        if (n == 0) break;
        full = n == want;
        got.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
        require(got.size() <= expected.size(), "no more than the header and the samples");
    }
    require(got == expected, "the stream is the header and exactly the samples");

    // The canonical file reads back as the same layout.
    const MemorySource canonical({reinterpret_cast<const unsigned char*>(expected.data()), expected.size()});
    WavLayout again = *layout;
    again.dataOffset = kCanonicalHeaderBytes;
    require(readWavLayout(canonical) == again, "the canonical file reads back as the same layout");
    return 0;
}
