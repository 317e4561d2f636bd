// Our own reader of the RIFF WAVE files users record. SDL_mixer's chunk
// parsers crash on files that are merely unusual (sample loops, text tags,
// odd channel counts and rates), so the mixer never sees a file from outside:
// this reader checks it whole and the mixer is handed a canonical stream, a
// header made here followed by the file's sample bytes and nothing else.
// Plain C++ and POSIX: tested and fuzzed without SDL.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace lafrance::platform {

// The RIFF container's names, each four bytes.
inline constexpr std::string_view kRiffId = "RIFF", kWaveId = "WAVE", kFormatId = "fmt ", kDataId = "data";
inline constexpr std::size_t kChunkHeaderBytes = 8;  // name, then little-endian length
inline constexpr std::size_t kRiffHeaderBytes = kChunkHeaderBytes + kWaveId.size();

// Format tags of the fmt chunk.
inline constexpr std::uint16_t kFormatPcm = 1, kFormatFloat = 3, kFormatExtensible = 0xFFFE;
// The fields every fmt chunk has; WAVE_FORMAT_EXTENSIBLE adds a size (2 bytes),
// the valid bits (2), the channel mask (4) and the sub-format GUID (16).
inline constexpr std::size_t kBasicFormatBytes = 16;
inline constexpr std::size_t kExtensibleFormatBytes = 40;
inline constexpr std::uint16_t kExtensionBytes = kExtensibleFormatBytes - kBasicFormatBytes - 2;
// A sub-format GUID is its format tag in the first two bytes, then these.
inline constexpr std::array<unsigned char, 14> kSubFormatGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                                     0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// What the mixer plays correctly (tried with SDL2 2.26 and SDL2_mixer 2.6):
// SDL refuses 9 to 255 channels, and the mixer keeps the count in 8 bits, so
// 256 or 512 become 0 and divide by zero; 64-bit floats play as silence;
// rates of a few MHz come out silent, and higher ones overflow SDL's resampler.
inline constexpr std::uint16_t kMaxChannels = 8;
inline constexpr std::uint32_t kMinRate = 1000, kMaxRate = 384000;
inline constexpr std::uint16_t kFloatBits = 32;
inline constexpr std::array<std::uint16_t, 4> kPcmBits = {8, 16, 24, 32};

// Chunks walked before the format and the samples must have been found: a
// recorder writes a handful; a file of thousands of empty ones is no recording.
inline constexpr int kMaxChunks = 64;

// The canonical header: RIFF, a 16-byte fmt, then the data chunk's header.
inline constexpr std::size_t kCanonicalHeaderBytes =
    kRiffHeaderBytes + kChunkHeaderBytes + kBasicFormatBytes + kChunkHeaderBytes;
using CanonicalHeader = std::array<unsigned char, kCanonicalHeaderBytes>;

// A playable file: its format as the mixer is to be told it, and where its
// samples lie in the file.
struct WavLayout {
    std::uint16_t formatTag = kFormatPcm;  // kFormatPcm or kFormatFloat, never extensible
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint64_t dataOffset = 0;  // of the first sample byte
    std::uint32_t dataBytes = 0;   // whole frames, all within the file, never 0

    std::uint16_t blockAlign() const { return static_cast<std::uint16_t>(channels * (bitsPerSample / 8)); }
    friend bool operator==(const WavLayout&, const WavLayout&) = default;
};

// Bytes read by offset: the open file, or a file in memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Up to into.size() bytes from `offset` on; fewer at the end or on an error.
    virtual std::size_t readAt(std::uint64_t offset, std::span<unsigned char> into) const = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    std::size_t readAt(std::uint64_t offset, std::span<unsigned char> into) const override;

private:
    std::span<const unsigned char> bytes_;
};

// A regular file opened once, so that what was checked is what is played: a
// file swapped for another, or for a FIFO, after opening is not seen. Opening
// never blocks (a FIFO without a writer is refused, not waited for).
class FileSource final : public ByteSource {
public:
    // Empty when the file cannot be opened or is not a regular file.
    static std::optional<FileSource> open(const std::filesystem::path& file);
    FileSource(FileSource&& other) noexcept;
    FileSource& operator=(FileSource&&) = delete;
    ~FileSource() override;

    std::uint64_t size() const override { return size_; }
    std::size_t readAt(std::uint64_t offset, std::span<unsigned char> into) const override;

private:
    FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_;
    std::uint64_t size_;  // when opened: a file growing since is read no further
};

// The layout of a file the mixer can play, or empty. The samples are cut to the
// whole frames the file holds, whatever its sizes declare.
std::optional<WavLayout> readWavLayout(const ByteSource& file);

CanonicalHeader canonicalHeader(const WavLayout& layout);

// The canonical file, read and sought like a file: the header from memory,
// then the layout's sample bytes read from the source as they are asked for.
class CanonicalStream {
public:
    enum class Whence { Start, Current, End };

    // `source` must outlive the stream.
    CanonicalStream(const ByteSource& source, const WavLayout& layout);

    std::uint64_t size() const { return kCanonicalHeaderBytes + dataBytes_; }
    std::uint64_t position() const { return position_; }
    // The new position, or empty (and the position kept) when it would fall
    // before the start. Past the end is allowed; reads there give nothing.
    std::optional<std::uint64_t> seek(std::int64_t offset, Whence whence);
    // Bytes read into `into` from the position on; fewer at the end, or when
    // the file has shrunk since it was opened.
    std::size_t read(std::span<unsigned char> into);

private:
    const ByteSource& source_;
    CanonicalHeader header_;
    std::uint64_t dataOffset_;
    std::uint64_t dataBytes_;
    std::uint64_t position_ = 0;
};

}  // namespace lafrance::platform
