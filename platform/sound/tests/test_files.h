// Helpers of the tests and the benchmark: a temporary folder, environment
// variables set for one test, and 16-bit PCM WAV files of plain tones.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <numbers>
#include <optional>
#include <stdlib.h>
#include <string>
#include <vector>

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

// The 44-byte header of a PCM file with `dataBytes` bytes of samples.
inline std::string wavHeader(std::uint32_t rate, std::uint16_t channels, std::uint32_t dataBytes) {
    std::string h = "RIFF";
    putLittleEndian(h, 36 + dataBytes, 4);
    h += "WAVEfmt ";
    putLittleEndian(h, 16, 4);
    putLittleEndian(h, 1, 2);  // PCM
    putLittleEndian(h, channels, 2);
    putLittleEndian(h, rate, 4);
    putLittleEndian(h, rate * channels * 2, 4);
    putLittleEndian(h, channels * 2, 2);
    putLittleEndian(h, 16, 2);
    h += "data";
    putLittleEndian(h, dataBytes, 4);
    return h;
}

// The tones one after the other, written piece by piece (files of many minutes
// stay out of memory).
inline void writeWav(const std::filesystem::path& file, std::initializer_list<Segment> segments,
                     std::uint32_t rate = 44100, std::uint16_t channels = 1, double amplitude = 0.3) {
    std::uint64_t frames = 0;
    for (const Segment& s : segments) frames += static_cast<std::uint64_t>(s.seconds * rate);
    std::ofstream out(file, std::ios::binary);
    out << wavHeader(rate, channels, static_cast<std::uint32_t>(frames * channels * 2));
    std::string block;
    for (const Segment& s : segments) {
        const auto count = static_cast<std::uint64_t>(s.seconds * rate);
        for (std::uint64_t i = 0; i < count; ++i) {
            const double v = s.hz == 0 ? 0 : amplitude * 32767 * std::sin(2 * std::numbers::pi * s.hz * i / rate);
            const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v)));
            for (int c = 0; c < channels; ++c) putLittleEndian(block, sample, 2);
            if (block.size() >= 1 << 16) {
                out << block;
                block.clear();
            }
        }
    }
    out << block;
}

}  // namespace lafrance::platform::testing
