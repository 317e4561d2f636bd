// Helpers of the tests and the benchmark: a temporary folder, environment
// variables set for one test, WAV files of plain tones, and RIFF files of
// any shape, sound or not.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <numbers>
#include <optional>
#include <stdlib.h>
#include <string>
#include <string_view>
#include <vector>

#include "wav_reader.h"

namespace lafrance::platform::testing {

// A new folder under the system's temporary one, removed with all it holds.
class TempDir {
public:
    TempDir() {
        std::string name = (std::filesystem::temp_directory_path() / "lafrance-sound-XXXXXX").string();
        if (mkdtemp(name.data()) != nullptr) path_ = name;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Sets or unsets environment variables for one test and puts them back after.
class Environment {
public:
    void set(const char* name, const char* value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

struct Segment {
    double hz;  // 0 for silence
    double seconds;
};

inline void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// What a fmt chunk says, right or wrong.
struct Format {
    std::uint16_t tag = kFormatPcm;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::optional<std::uint16_t> blockAlign = {};  // else channels × bytes per sample

    std::uint16_t frameBytes() const { return blockAlign.value_or(static_cast<std::uint16_t>(channels * (bits / 8))); }
};

// The fields every fmt chunk has.
inline std::string formatBody(const Format& f) {
    std::string b;
    putLittleEndian(b, f.tag, 2);
    putLittleEndian(b, f.channels, 2);
    putLittleEndian(b, f.rate, 4);
    putLittleEndian(b, f.rate * f.frameBytes(), 4);
    putLittleEndian(b, f.frameBytes(), 2);
    putLittleEndian(b, f.bits, 2);
    return b;
}

// A WAVE_FORMAT_EXTENSIBLE fmt body whose sub-format is `subFormat`'s GUID.
inline std::string extensibleFormatBody(Format f, std::uint16_t subFormat, std::uint16_t validBits) {
    f.tag = kFormatExtensible;
    std::string b = formatBody(f);
    putLittleEndian(b, kExtensionBytes, 2);
    putLittleEndian(b, validBits, 2);
    putLittleEndian(b, (1u << f.channels) - 1, 4);  // the first speakers
    putLittleEndian(b, subFormat, 2);
    b.append(kSubFormatGuidTail.begin(), kSubFormatGuidTail.end());
    return b;
}

inline std::string chunkHeader(std::string_view id, std::uint32_t length) {
    std::string c(id);
    putLittleEndian(c, length, 4);
    return c;
}

// A chunk of `body`, padded to an even length; its declared length the body's
// unless given.
inline std::string chunk(std::string_view id, std::string_view body, std::optional<std::uint32_t> declared = {}) {
    std::string c = chunkHeader(id, declared.value_or(static_cast<std::uint32_t>(body.size())));
    c += body;
    if (body.size() % 2 != 0) c += '\0';
    return c;
}

// A RIFF WAVE file of these chunks; its RIFF size that of what follows it
// unless given.
inline std::string riffWave(std::string_view chunks, std::optional<std::uint32_t> declared = {}) {
    std::string f(kRiffId);
    putLittleEndian(f, declared.value_or(static_cast<std::uint32_t>(kWaveId.size() + chunks.size())), 4);
    f += kWaveId;
    f += chunks;
    return f;
}

// A sampler chunk declaring `declared` sample loops and holding `held` of
// them, each a forward loop over the first 100 frames.
inline std::string samplerChunk(std::uint32_t declared, int held) {
    std::string body(28, '\0');  // maker, product, period, MIDI note and pitch, SMPTE format and offset
    putLittleEndian(body, declared, 4);
    putLittleEndian(body, 0, 4);  // no sampler data
    for (int i = 0; i < held; ++i) {
        for (std::uint32_t field : {std::uint32_t(i), 0u, 0u, 100u, 0u, 0u}) putLittleEndian(body, field, 4);
    }
    return chunk("smpl", body);
}

// The 44-byte header of a 16-bit PCM file with `dataBytes` bytes of samples.
inline std::string wavHeader(std::uint32_t rate, std::uint16_t channels, std::uint32_t dataBytes) {
    const std::string fmt = chunk(kFormatId, formatBody({.channels = channels, .rate = rate}));
    return riffWave(fmt + chunkHeader(kDataId, dataBytes),
                    static_cast<std::uint32_t>(kWaveId.size() + fmt.size() + kChunkHeaderBytes + dataBytes));
}

// The tones one after the other at `rate`, as values from -1 to 1.
class ToneWave {
public:
    ToneWave(std::initializer_list<Segment> segments, std::uint32_t rate) : segments_(segments), rate_(rate) {}
    std::uint64_t frames() const {
        std::uint64_t n = 0;
        for (const Segment& s : segments_) n += count(s);
        return n;
    }
    // Calls put(value) for each frame in order.
    template <class Put>
    void forEach(double amplitude, Put put) const {
        for (const Segment& s : segments_)
            for (std::uint64_t i = 0, n = count(s); i < n; ++i)
                put(s.hz == 0 ? 0 : amplitude * std::sin(2 * std::numbers::pi * s.hz * static_cast<double>(i) / rate_));
    }

private:
    std::uint64_t count(const Segment& s) const { return static_cast<std::uint64_t>(s.seconds * rate_); }
    std::vector<Segment> segments_;
    std::uint32_t rate_;
};

// One sample of `value` (-1 to 1) in the format: unsigned 8-bit, signed 16 to
// 32 bits, or 32-bit float.
inline void putSample(std::string& out, double value, const Format& f) {
    if (f.tag == kFormatFloat) {
        const float v = static_cast<float>(value);
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        putLittleEndian(out, bits, 4);
    } else if (f.bits == 8) {
        putLittleEndian(out, static_cast<std::uint32_t>(std::lround(value * 127) + 128), 1);
    } else {
        const auto scale = static_cast<double>((std::uint64_t{1} << (f.bits - 1)) - 1);
        putLittleEndian(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::llround(value * scale))),
                        f.bits / 8);
    }
}

// The tones in the format, the same on every channel.
inline std::string toneSamples(const Format& f, std::initializer_list<Segment> segments, double amplitude = 0.3) {
    std::string out;
    ToneWave(segments, f.rate).forEach(amplitude, [&](double v) {
        for (int c = 0; c < f.channels; ++c) putSample(out, v, f);
    });
    return out;
}

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The tones one after the other in 16-bit PCM, written piece by piece (files
// of many minutes stay out of memory).
inline void writeWav(const std::filesystem::path& file, std::initializer_list<Segment> segments,
                     std::uint32_t rate = 44100, std::uint16_t channels = 1, double amplitude = 0.3) {
    const Format format{.channels = channels, .rate = rate};
    const ToneWave wave(segments, rate);
    std::ofstream out(file, std::ios::binary);
    out << wavHeader(rate, channels, static_cast<std::uint32_t>(wave.frames() * format.frameBytes()));
    std::string block;
    wave.forEach(amplitude, [&](double v) {
        for (int c = 0; c < channels; ++c) putSample(block, v, format);
        if (block.size() >= 1 << 16) {
            out << block;
            block.clear();
        }
    });
    out << block;
}

}  // namespace lafrance::platform::testing
