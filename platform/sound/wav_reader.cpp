#include "wav_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace lafrance::platform {

namespace {

std::uint32_t littleEndian(std::span<const unsigned char> b) {
    std::uint32_t v = 0;
    for (std::size_t i = b.size(); i-- > 0;) v = (v << 8) | b[i];
    return v;
}

void putLittleEndian(unsigned char*& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) *out++ = static_cast<unsigned char>(value >> (8 * i));
}

void putId(unsigned char*& out, std::string_view id) { out = std::copy(id.begin(), id.end(), out); }

bool isId(std::span<const unsigned char> b, std::string_view id) {
    return b.size() >= id.size() && std::memcmp(b.data(), id.data(), id.size()) == 0;
}

// Whole frames of at most `bytes`, and few enough that the canonical RIFF
// size, which counts the header after its own field, stays 32 bits.
std::uint32_t wholeFrames(std::uint64_t bytes, std::uint16_t blockAlign) {
    constexpr std::uint64_t kMaxData =
        std::numeric_limits<std::uint32_t>::max() - (kCanonicalHeaderBytes - kChunkHeaderBytes);
    const std::uint64_t capped = std::min(bytes, kMaxData);
    return static_cast<std::uint32_t>(capped - capped % blockAlign);
}

// The format of a fmt chunk's body, checked against what the mixer plays;
// dataOffset and dataBytes left for the data chunk.
std::optional<WavLayout> parseFormat(std::span<const unsigned char> fmt) {
    if (fmt.size() < kBasicFormatBytes) return std::nullopt;
    WavLayout layout;
    std::uint16_t tag = static_cast<std::uint16_t>(littleEndian(fmt.subspan(0, 2)));
    layout.channels = static_cast<std::uint16_t>(littleEndian(fmt.subspan(2, 2)));
    layout.rate = littleEndian(fmt.subspan(4, 4));
    // Bytes per second (4 bytes at 8) is often wrong and is made afresh.
    const std::uint32_t blockAlign = littleEndian(fmt.subspan(12, 2));
    layout.bitsPerSample = static_cast<std::uint16_t>(littleEndian(fmt.subspan(14, 2)));
    if (tag == kFormatExtensible) {
        if (fmt.size() < kExtensibleFormatBytes || littleEndian(fmt.subspan(16, 2)) < kExtensionBytes)
            return std::nullopt;
        // Valid bits (at 18) fewer than the container's are the container's
        // with low bits of zero, as the mixer plays them; more are damage.
        if (littleEndian(fmt.subspan(18, 2)) > layout.bitsPerSample) return std::nullopt;
        const auto guid = fmt.subspan(24, 16);
        if (!std::equal(kSubFormatGuidTail.begin(), kSubFormatGuidTail.end(), guid.begin() + 2)) return std::nullopt;
        tag = static_cast<std::uint16_t>(littleEndian(guid.subspan(0, 2)));
    }
    const bool known = tag == kFormatFloat ? layout.bitsPerSample == kFloatBits
                                           : tag == kFormatPcm && std::find(kPcmBits.begin(), kPcmBits.end(),
                                                                            layout.bitsPerSample) != kPcmBits.end();
    if (!known || layout.channels == 0 || layout.channels > kMaxChannels || layout.rate < kMinRate ||
        layout.rate > kMaxRate || blockAlign != layout.blockAlign())
        return std::nullopt;
    layout.formatTag = tag;
    return layout;
}

}  // namespace

std::size_t MemorySource::readAt(std::uint64_t offset, std::span<unsigned char> into) const {
    if (offset >= bytes_.size()) return 0;
    const std::size_t n = std::min<std::uint64_t>(into.size(), bytes_.size() - offset);
    std::memcpy(into.data(), bytes_.data() + offset, n);
    return n;
}

std::optional<FileSource> FileSource::open(const std::filesystem::path& file) {
    // Non-blocking: opening a FIFO for reading would otherwise wait for a
    // writer, and hold up the player and the program's end with it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return std::nullopt;
    }
    return FileSource(fd, static_cast<std::uint64_t>(st.st_size));
}

FileSource::FileSource(FileSource&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }

FileSource::~FileSource() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t FileSource::readAt(std::uint64_t offset, std::span<unsigned char> into) const {
    std::size_t done = 0;
    while (done < into.size() && offset + done < size_) {
        const std::size_t want = std::min<std::uint64_t>(into.size() - done, size_ - (offset + done));
        const ssize_t n = ::pread(fd_, into.data() + done, want, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // an error, or the file has shrunk
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::optional<WavLayout> readWavLayout(const ByteSource& file) {
    const std::uint64_t size = file.size();
    std::array<unsigned char, kRiffHeaderBytes> riff{};
    // The RIFF size is not trusted: recorders that stream leave it 0 or
    // 4 GB; the file's own size bounds the walk.
    if (file.readAt(0, riff) != riff.size() || !isId(riff, kRiffId) ||
        !isId(std::span(riff).subspan(kChunkHeaderBytes), kWaveId))
        return std::nullopt;
    std::optional<WavLayout> format;
    std::optional<std::uint64_t> dataOffset;
    std::uint64_t dataLength = 0;  // as declared
    std::uint64_t offset = kRiffHeaderBytes;
    for (int chunk = 0; chunk < kMaxChunks && !(format && dataOffset); ++chunk) {
        std::array<unsigned char, kChunkHeaderBytes> head{};
        if (offset > size || size - offset < kChunkHeaderBytes || file.readAt(offset, head) != head.size())
            return std::nullopt;
        const std::uint64_t length = littleEndian(std::span(head).subspan(4));
        offset += kChunkHeaderBytes;
        if (isId(head, kFormatId) && !format) {
            if (length > size - offset) return std::nullopt;
            std::array<unsigned char, kExtensibleFormatBytes> body{};
            const std::size_t read = std::min<std::uint64_t>(length, body.size());
            if (file.readAt(offset, std::span(body).first(read)) != read) return std::nullopt;
            format = parseFormat(std::span(body).first(read));
            if (!format) return std::nullopt;
        } else if (isId(head, kDataId) && !dataOffset) {
            // May run past the end of the file: it is cut below.
            dataOffset = offset;
            dataLength = length;
        }
        offset += length + (length & 1u);  // chunks are padded to an even length
    }
    if (!format || !dataOffset) return std::nullopt;
    format->dataOffset = *dataOffset;
    format->dataBytes = wholeFrames(std::min(dataLength, size - *dataOffset), format->blockAlign());
    // The mixer takes an empty data chunk for the end of the file.
    if (format->dataBytes == 0) return std::nullopt;
    return format;
}

CanonicalHeader canonicalHeader(const WavLayout& layout) {
    CanonicalHeader header{};
    unsigned char* out = header.data();
    putId(out, kRiffId);
    putLittleEndian(out, static_cast<std::uint32_t>(kCanonicalHeaderBytes - kChunkHeaderBytes + layout.dataBytes), 4);
    putId(out, kWaveId);
    putId(out, kFormatId);
    putLittleEndian(out, kBasicFormatBytes, 4);
    putLittleEndian(out, layout.formatTag, 2);
    putLittleEndian(out, layout.channels, 2);
    putLittleEndian(out, layout.rate, 4);
    putLittleEndian(out, layout.rate * layout.blockAlign(), 4);
    putLittleEndian(out, layout.blockAlign(), 2);
    putLittleEndian(out, layout.bitsPerSample, 2);
    putId(out, kDataId);
    putLittleEndian(out, layout.dataBytes, 4);
    return header;
}

CanonicalStream::CanonicalStream(const ByteSource& source, const WavLayout& layout)
    : source_(source), header_(canonicalHeader(layout)), dataOffset_(layout.dataOffset), dataBytes_(layout.dataBytes) {}

std::optional<std::uint64_t> CanonicalStream::seek(std::int64_t offset, Whence whence) {
    const std::uint64_t base = whence == Whence::Start ? 0 : whence == Whence::Current ? position_ : size();
    // base is at most 2^32 plus what earlier seeks added, so neither sum overflows
    // once offset is bounded by what is left to either side of it.
    if (offset < 0 ? static_cast<std::uint64_t>(-(offset + 1)) >= base
                   : static_cast<std::uint64_t>(offset) > std::numeric_limits<std::int64_t>::max() - base)
        return std::nullopt;
    position_ =
        offset < 0 ? base - static_cast<std::uint64_t>(-(offset + 1)) - 1 : base + static_cast<std::uint64_t>(offset);
    return position_;
}

std::size_t CanonicalStream::read(std::span<unsigned char> into) {
    std::size_t done = 0;
    if (position_ < kCanonicalHeaderBytes) {
        const std::size_t n = std::min<std::uint64_t>(into.size(), kCanonicalHeaderBytes - position_);
        std::memcpy(into.data(), header_.data() + position_, n);
        position_ += n;
        done = n;
    }
    if (done < into.size() && position_ >= kCanonicalHeaderBytes && position_ < size()) {
        const std::size_t n = std::min<std::uint64_t>(into.size() - done, size() - position_);
        const std::size_t got =
            source_.readAt(dataOffset_ + (position_ - kCanonicalHeaderBytes), into.subspan(done, n));
        position_ += got;
        done += got;
    }
    return done;
}

}  // namespace lafrance::platform
