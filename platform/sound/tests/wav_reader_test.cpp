// The WAV reader on files made here: what it accepts, the header it makes for
// the mixer, the samples it streams after it, and the file it reads them from.
#include "wav_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "test_files.h"

namespace fs = std::filesystem;
using namespace lafrance::platform;
using namespace lafrance::platform::testing;
using namespace std::string_literals;

namespace {

// The span points into the string and copies nothing, so the string must outlive whatever reads
// through it. Callers here pass a named string or a member, not a temporary.
std::span<const unsigned char> bytesOf(std::string_view s) {
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

std::string fmt(const Format& f) { return chunk(kFormatId, formatBody(f)); }

// Given as a string so that a test can append sample bytes to it and compare the whole with what
// the stream gave.
std::string headerOf(const WavLayout& layout) {
    const CanonicalHeader h = canonicalHeader(layout);
    return std::string(h.begin(), h.end());
}

// Bytes that are not all alike, so that a shifted or cut stream shows.
std::string pattern(std::size_t n) {
    std::string s;
    // The cast keeps the low byte: 1, 8, 15 and so on. As 7 is odd, the values repeat after 256
    // bytes and not sooner, so a shift by less than that changes what is compared.
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(i * 7 + 1);
    return s;
}

// The chunk takes 24 bytes, 8 of header and 16 of body, and its frames are 4 bytes, which is why
// sample counts in the tables are cut to multiples of 4. It must be defined above the tables that
// copy it, since these constants are initialised in the order they stand.
const std::string kCd = fmt({.channels = 2});  // 16-bit stereo at 44.1 kHz

// What the reader must make of a file: its format as the mixer is to see it,
// and the sample bytes kept.
struct Accepted {
    // The defaults are those of kCd, so a mono case has to say so. dataBytes has no useful
    // default: the reader refuses a file without a whole frame, so an accepted case must set it.
    std::uint16_t tag = kFormatPcm;
    std::uint16_t channels = 2;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::uint32_t dataBytes = 0;
};

// One file and what the reader must make of it. The parts are kept apart instead of as finished
// bytes because the test works out the expected data offset from the length of what stands before
// the data chunk.
struct ReaderCase {
    const char* what;
    std::string before;                     // chunks ahead of the data chunk
    std::optional<std::string> samples;     // the data chunk's body; none: no data chunk
    std::optional<std::uint32_t> declared;  // the data chunk's length, else its body's
    std::string after = {};                 // chunks behind it
    // The size written after the RIFF name. The reader checks the names around it but takes its
    // bounds from the file's own size, so 0 or 2 GB here must not change the result.
    std::optional<std::uint32_t> riffSize = {};
    std::optional<std::size_t> cutTo = {};  // the file's size, when cut short
    std::optional<Accepted> accepted = {};  // none: refused

    std::string file() const {
        std::string chunks = before;
        // A declared length alters the chunk's header and not the bytes that follow. With 40 bytes
        // declared as 30, the reader keeps 28, the whole 4-byte frames in 30.
        if (samples) chunks += chunk(kDataId, *samples, declared);
        chunks += after;
        std::string f = riffWave(chunks, riffSize);
        // Comes last, so that it cuts the finished file and leaves the declared sizes as they
        // were. The case that leaves 203 bytes of samples must keep 200, since 203 % 4 is 3.
        if (cutTo) f.resize(*cutTo);
        return f;
    }
    // GoogleTest finds this through the argument's type and prints the case's name in place of its
    // raw contents.
    friend void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.what; }
};

// An empty chunk still uses up one step of the reader's walk. With kMaxChunks - 2 of them, fmt and
// data are the last two chunks reached; with one more, the walk ends before the data chunk and the
// file is refused.
std::string junkChunks(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += chunk("junk", "");
    return s;
}

// clang-format off
const ReaderCase kReaderCases[] = {
    // Accepted, in each format the mixer plays.
    {"16-bit stereo", kCd, pattern(400), {}, {}, {}, {}, Accepted{.dataBytes = 400}},
    {"8-bit mono of an odd length, padded, before another chunk", fmt({.bits = 8}), pattern(7), {},
     chunk("LIST", "INFOINAM\x04\0\0\0abc\0"s), {}, {}, Accepted{.channels = 1, .bits = 8, .dataBytes = 7}},
    {"24-bit", fmt({.channels = 2, .bits = 24}), pattern(60), {}, {}, {}, {}, Accepted{.bits = 24, .dataBytes = 60}},
    {"32-bit", fmt({.bits = 32}), pattern(40), {}, {}, {}, {}, Accepted{.channels = 1, .bits = 32, .dataBytes = 40}},
    {"32-bit float", fmt({.tag = kFormatFloat, .bits = 32}), pattern(40), {}, {}, {}, {},
     Accepted{.tag = kFormatFloat, .channels = 1, .bits = 32, .dataBytes = 40}},
    {"extensible, 24 valid bits of 32",
     chunk(kFormatId, extensibleFormatBody({.channels = 2, .bits = 32}, kFormatPcm, 24)),
     pattern(80), {}, {}, {}, {}, Accepted{.bits = 32, .dataBytes = 80}},
    {"extensible float", chunk(kFormatId, extensibleFormatBody({.channels = 6, .bits = 32}, kFormatFloat, 32)),
     pattern(240), {}, {}, {}, {}, Accepted{.tag = kFormatFloat, .channels = 6, .bits = 32, .dataBytes = 240}},
    {"8 channels", fmt({.channels = 8}), pattern(160), {}, {}, {}, {}, Accepted{.channels = 8, .dataBytes = 160}},
    {"the lowest rate", fmt({.rate = kMinRate}), pattern(20), {}, {}, {}, {},
     Accepted{.channels = 1, .rate = kMinRate, .dataBytes = 20}},
    {"the highest rate", fmt({.rate = kMaxRate}), pattern(20), {}, {}, {}, {},
     Accepted{.channels = 1, .rate = kMaxRate, .dataBytes = 20}},
    {"a fmt of 18 bytes", chunk(kFormatId, formatBody({.channels = 2}) + std::string(2, '\0')), pattern(40), {}, {}, {},
     {}, Accepted{.dataBytes = 40}},
    {"smpl, LIST and cue chunks around", kCd + samplerChunk(0x10000000, 0) + chunk("LIST", "INFOICMT\x05\0\0\0hello"s),
     pattern(40), {}, chunk("cue ", std::string(4, '\0')), {}, {}, Accepted{.dataBytes = 40}},
    {"data before fmt", "", pattern(40), {}, kCd, {}, {}, Accepted{.dataBytes = 40}},
    {"a second fmt, not heeded", kCd + fmt({.channels = 1000}), pattern(40), {}, {}, {}, {}, Accepted{.dataBytes = 40}},
    {"RIFF size 0", kCd, pattern(40), {}, {}, 0u, {}, Accepted{.dataBytes = 40}},
    {"as many chunks as are walked", junkChunks(kMaxChunks - 2) + kCd, pattern(40), {}, {}, {}, {},
     Accepted{.dataBytes = 40}},
    // Cut to the whole frames present.
    {"data cut short, in the middle of a frame",
     kCd, pattern(400), 4000, {}, {}, kRiffHeaderBytes + kCd.size() + kChunkHeaderBytes + 203,
     Accepted{.dataBytes = 200}},
    {"RIFF and data sizes of 2 GB", kCd, pattern(400), 0x80000000u, {}, 0x80000000u, {}, Accepted{.dataBytes = 400}},
    {"a data size of 4 GB", kCd, pattern(400), 0xFFFFFFFFu, {}, {}, {}, Accepted{.dataBytes = 400}},
    {"data shorter than declared, then another chunk", kCd, pattern(40), 30, chunk("LIST", "INFO"), {}, {},
     Accepted{.dataBytes = 28}},
    // Refused.
    {"no data chunk", kCd, {}, {}, chunk("LIST", "INFO")},
    {"no fmt chunk", "", pattern(40), {}},
    {"a data chunk of no samples", kCd, "", {}},
    {"a data chunk of less than a frame", kCd, pattern(3), {}},
    {"fmt after data cut short", "", pattern(40), 4000, kCd},
    {"a fmt of 14 bytes", chunk(kFormatId, formatBody({.channels = 2}).substr(0, 14)), pattern(40), {}},
    {"a fmt longer than the file", chunkHeader(kFormatId, 1000) + formatBody({.channels = 2}), {}, {}},
    {"0 channels", fmt({.channels = 0, .blockAlign = 2}), pattern(40), {}},
    {"9 channels", fmt({.channels = 9}), pattern(180), {}},
    {"255 channels", fmt({.channels = 255}), pattern(510), {}},
    {"256 channels", fmt({.channels = 256}), pattern(512), {}},
    {"512 channels", fmt({.channels = 512}), pattern(1024), {}},
    {"0 Hz", fmt({.rate = 0}), pattern(40), {}},
    {"below the lowest rate", fmt({.rate = kMinRate - 1}), pattern(40), {}},
    {"above the highest rate", fmt({.rate = kMaxRate + 1}), pattern(40), {}},
    {"962,523,270 Hz", fmt({.rate = 962523270}), pattern(40), {}},
    {"0 bits", fmt({.bits = 0, .blockAlign = 2}), pattern(40), {}},
    {"12 bits", fmt({.bits = 12, .blockAlign = 2}), pattern(40), {}},
    {"64-bit float", fmt({.tag = kFormatFloat, .bits = 64}), pattern(80), {}},
    {"16-bit float", fmt({.tag = kFormatFloat, .bits = 16}), pattern(40), {}},
    {"block align 0", fmt({.blockAlign = 0}), pattern(40), {}},
    {"block align larger than a frame", fmt({.blockAlign = 4}), pattern(40), {}},
    {"IMA ADPCM", fmt({.tag = 0x11, .bits = 4, .blockAlign = 256}), pattern(512), {}},
    {"extensible with an unknown sub-format", chunk(kFormatId, extensibleFormatBody({.channels = 2}, 0x11, 16)),
     pattern(40), {}},
    {"extensible with a GUID of another family",
     [] {
         std::string body = extensibleFormatBody({.channels = 2}, kFormatPcm, 16);
         // The GUID's first two bytes still hold the PCM tag, and the rest of the format is good,
         // so the refusal has to come from comparing the GUID's tail.
         body.back() = 0x72;
         return chunk(kFormatId, body);
     }(),
     pattern(40), {}},
    {"extensible of 16 bytes", fmt({.tag = kFormatExtensible, .channels = 2}), pattern(40), {}},
    {"extensible with a short extension",
     [] {
         std::string body = extensibleFormatBody({.channels = 2}, kFormatPcm, 16);
         // Byte 16 is the low byte of the extension's declared length. The body keeps its full
         // size, so this tests the declared length and not the check on the bytes present.
         body[16] = static_cast<char>(kExtensionBytes - 1);
         return chunk(kFormatId, body);
     }(),
     pattern(40), {}},
    {"extensible with more valid bits than the container",
     chunk(kFormatId, extensibleFormatBody({.channels = 2}, kFormatPcm, 24)),
     pattern(40), {}},
    {"extensible float of 24 bits",
     chunk(kFormatId, extensibleFormatBody({.channels = 2, .bits = 24}, kFormatFloat, 24)),
     pattern(60), {}},
    {"a chunk header cut short", kCd + "LIS", {}, {}},
    {"more chunks than are walked", junkChunks(kMaxChunks - 1) + kCd, pattern(40), {}},
};
// clang-format on

class ReaderTable : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTable, AcceptsWhatTheMixerPlaysAndCutsTheData) {
    const ReaderCase& c = GetParam();
    const std::string file = c.file();
    const auto layout = readWavLayout(MemorySource(bytesOf(file)));
    // A refused case stops here, since there is no layout to compare.
    if (!c.accepted) {
        EXPECT_FALSE(layout.has_value());
        return;
    }
    ASSERT_TRUE(layout.has_value());
    const Accepted& a = *c.accepted;
    // The fields are given by position, in the order WavLayout declares them. The offset is that
    // of the first sample: for kCd alone before the data it is 12 + 24 + 8 = 44, and for data
    // before fmt it is 12 + 8 = 20.
    const WavLayout expected{
        a.tag, a.channels, a.rate, a.bits, kRiffHeaderBytes + c.before.size() + kChunkHeaderBytes, a.dataBytes};
    EXPECT_EQ(*layout, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, ReaderTable, ::testing::ValuesIn(kReaderCases), caseName<ReaderCase>);

TEST(WavReader, RefusesWhatIsNoRiffWave) {
    const std::string ok = riffWave(kCd + chunk(kDataId, pattern(40)));
    // Starts from a file that would be accepted and spoils one thing at a time: nothing at all,
    // the first name alone, one byte less than the 12-byte header, a wrong first name, a wrong
    // form name, and zeros of the full length.
    for (const std::string& bytes : {std::string(), std::string("RIFF"), ok.substr(0, 11), "RIFX" + ok.substr(4),
                                     ok.substr(0, 8) + "AVI " + ok.substr(12), std::string(ok.size(), '\0')}) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(readWavLayout(MemorySource(bytesOf(bytes))).has_value());
    }
}

// The expected bytes are written out by hand, so the header is not checked against its own
// arithmetic. For the 16-bit case the RIFF size is 36 + 40 = 76, or 4C, and the bytes per second
// are 22050 * 4 = 88200, or 15888 in hex, lowest byte first. The case with the most data brings
// the RIFF size to exactly FFFFFFFF.
struct HeaderCase {
    const char* what;
    WavLayout layout;
    std::string bytes;
    friend void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.what; }
};

// clang-format off
const HeaderCase kHeaders[] = {
    {"16-bit stereo", {kFormatPcm, 2, 22050, 16, 100, 40},
     "RIFF\x4C\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x22\x56\0\0\x88\x58\x01\0\x04\0\x10\0data\x28\0\0\0"s},
    {"float of 8 channels", {kFormatFloat, 8, 384000, 32, 68, 3200},
     "RIFF\xA4\x0C\0\0WAVEfmt \x10\0\0\0\x03\0\x08\0\0\xDC\x05\0\0\x80\xBB\0\x20\0\x20\0data\x80\x0C\0\0"s},
    {"24-bit mono", {kFormatPcm, 1, 8000, 24, 44, 3},
     "RIFF\x27\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1F\0\0\xC0\x5D\0\0\x03\0\x18\0data\x03\0\0\0"s},
    {"the most data", {kFormatPcm, 1, 44100, 8, 44, 0xFFFFFFFFu - 36},
     "RIFF\xFF\xFF\xFF\xFFWAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xAC\0\0\x44\xAC\0\0\x01\0\x08\0data\xDB\xFF\xFF\xFF"s},
};
// clang-format on

class CanonicalHeaderBytes : public ::testing::TestWithParam<HeaderCase> {};

// The layout's dataOffset leaves no trace in these bytes: it tells where the samples lie in the
// source, while in the canonical stream they follow the header directly.
TEST_P(CanonicalHeaderBytes, AreThoseOfAPlainPcmOrFloatFile) {
    EXPECT_EQ(headerOf(GetParam().layout), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CanonicalHeaderBytes, ::testing::ValuesIn(kHeaders), caseName<HeaderCase>);

// Everything the stream gives, read `step` bytes at a time.
std::string readAll(CanonicalStream& stream, std::size_t step) {
    std::string out;
    std::vector<unsigned char> buffer(step);
    // Goes on from the stream's present position, not from its start, and ends at the first read
    // that gives nothing; a short read does not end it. The step must be at least 1, as an empty
    // buffer also reads 0 bytes.
    while (std::size_t n = stream.read(buffer))
        out.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
    return out;
}

// The members depend on one another in the order they are declared: the file is built from the
// samples, the source views the file, the layout is read from the source and the header is made
// from the layout. Reordering them would use a member before it is initialised.
class StreamTest : public ::testing::Test {
protected:
    // Samples cut short in the middle of a frame, after a chunk the mixer must not see.
    const std::string samples_ = pattern(203);
    // The data chunk declares 1000 bytes but the file ends after 203, so the layout keeps 200. Its
    // samples start at 12 + 24 + 24 + 8 = 68, which differs from the canonical 44, so a stream
    // that mixed up the two offsets would show.
    const std::string file_ =
        riffWave(kCd + chunk("LIST", "INFOISFT\x04\0\0\0abc\0"s) + chunkHeader(kDataId, 1000) + samples_);
    const MemorySource source_{bytesOf(file_)};
    const WavLayout layout_ = readWavLayout(source_).value();
    const std::string header_ = headerOf(layout_);
};

TEST_F(StreamTest, GivesTheHeaderThenExactlyTheWholeFramesInPiecesOfAnySize) {
    // Steps of 43, 44 and 45 end a read just before, at and just past the end of the 44-byte
    // header. The last makes one read take bytes from both the header and the source; 4096 takes
    // the whole 244 bytes at once.
    for (std::size_t step : {1, 3, 43, 44, 45, 100, 4096}) {
        SCOPED_TRACE(step);
        CanonicalStream stream(source_, layout_);
        EXPECT_EQ(stream.size(), kCanonicalHeaderBytes + 200);
        EXPECT_EQ(readAll(stream, step), header_ + samples_.substr(0, 200));
        EXPECT_EQ(stream.position(), stream.size());
    }
}

TEST_F(StreamTest, ReadsBackAsTheSameLayout) {
    CanonicalStream stream(source_, layout_);
    const std::string canonical = readAll(stream, 4096);
    WavLayout expected = layout_;
    // Nothing but the offset may differ: the LIST chunk is gone and the samples now follow the
    // 44-byte header.
    expected.dataOffset = kCanonicalHeaderBytes;
    EXPECT_EQ(readWavLayout(MemorySource(bytesOf(canonical))), expected);
}

// One stream is used throughout, so each step starts from the position the one before it left, and
// the order of the calls matters.
TEST_F(StreamTest, SeeksLikeAFile) {
    using W = CanonicalStream::Whence;
    CanonicalStream stream(source_, layout_);
    const std::string whole = header_ + samples_.substr(0, 200);
    std::vector<unsigned char> buffer(10);
    // Across the end of the header.
    EXPECT_EQ(stream.seek(40, W::Start), 40u);
    ASSERT_EQ(stream.read(buffer), 10u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), whole.substr(40, 10));
    EXPECT_EQ(stream.seek(-20, W::Current), 30u);
    ASSERT_EQ(stream.read(buffer), 10u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), whole.substr(30, 10));
    EXPECT_EQ(stream.seek(-4, W::End), whole.size() - 4);
    EXPECT_EQ(stream.read(buffer), 4u);
    // Before the start: refused, the position kept.
    EXPECT_FALSE(stream.seek(-1, W::Start).has_value());
    // One byte before the start: -245 from an end of 244. A seek of -244 would still be allowed
    // and land on 0.
    EXPECT_FALSE(stream.seek(-static_cast<std::int64_t>(whole.size()) - 1, W::End).has_value());
    // The smallest value has no positive counterpart in 64 bits, so seek adds 1 before negating
    // it.
    EXPECT_FALSE(stream.seek(std::numeric_limits<std::int64_t>::min(), W::Current).has_value());
    EXPECT_EQ(stream.position(), whole.size());
    // Past the end: allowed, and nothing there.
    EXPECT_EQ(stream.seek(1000, W::End), whole.size() + 1000);
    EXPECT_EQ(stream.read(buffer), 0u);
    // From position 1244 the sum would pass the largest signed 64-bit value, so it is refused. The
    // next seek, 1244 back to 0, also shows that the refusal left the position alone.
    EXPECT_FALSE(stream.seek(std::numeric_limits<std::int64_t>::max(), W::Current).has_value());
    EXPECT_EQ(stream.seek(-static_cast<std::int64_t>(whole.size()) - 1000, W::Current), 0u);
    EXPECT_EQ(readAll(stream, 7), whole);
}

class FileSourceTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. With an empty path, at() would give
    // bare names, and the tests would write into the working directory.
    void SetUp() override { ASSERT_FALSE(temp_.path().empty()); }
    fs::path at(const char* name) const { return temp_.path() / name; }
    TempDir temp_;
};

TEST_F(FileSourceTest, ReadsARegularFileByOffset) {
    const std::string bytes = pattern(300);
    writeBytes(at("a.wav"), bytes);
    const auto file = FileSource::open(at("a.wav"));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->size(), bytes.size());
    std::vector<unsigned char> buffer(100);
    // Only 50 of the 300 bytes lie past offset 250, so a buffer of 100 is filled in part and the
    // count tells how far.
    ASSERT_EQ(file->readAt(250, buffer), 50u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 50), bytes.substr(250));
    EXPECT_EQ(file->readAt(300, buffer), 0u);
    // An offset at or past the size ends readAt before any system call, so this value is not
    // turned into a negative file offset.
    EXPECT_EQ(file->readAt(UINT64_MAX, buffer), 0u);
}

TEST_F(FileSourceTest, RefusesWhatIsNoRegularFile) {
    // A FIFO without a writer: opening it for reading would wait for ever.
    ASSERT_EQ(mkfifo(at("fifo.wav").c_str(), 0600), 0);
    fs::create_directory(at("folder.wav"));
    // The FIFO and the folder can be opened for reading and are turned down by the check of the
    // file's type, which closes the descriptor again; the missing file fails at the open itself.
    for (const char* name : {"fifo.wav", "folder.wav", "missing.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FileSource::open(at(name)).has_value());
    }
    // A character device opens without trouble too, and is refused because it is not a regular
    // file.
    EXPECT_FALSE(FileSource::open("/dev/null").has_value());
}

TEST_F(FileSourceTest, KeepsTheFileOpenedWhenThePathIsSwappedForAFifo) {
    const std::string bytes = riffWave(kCd + chunk(kDataId, pattern(40)));
    writeBytes(at("a.wav"), bytes);
    const auto file = FileSource::open(at("a.wav"));
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);
    // The rename replaces the name, while the open descriptor keeps the old file alive. Reading
    // the layout and the samples both go through that descriptor and not the path, so neither
    // meets the FIFO.
    fs::rename(at("fifo"), at("a.wav"));
    const auto layout = readWavLayout(*file);
    ASSERT_TRUE(layout.has_value());
    CanonicalStream stream(*file, *layout);
    const std::string canonical = readAll(stream, 16);
    EXPECT_EQ(canonical.substr(kCanonicalHeaderBytes), pattern(40));
}

TEST_F(FileSourceTest, AFileShrunkSinceOpeningEndsTheStreamEarly) {
    const std::string bytes = riffWave(kCd + chunk(kDataId, pattern(400)));
    writeBytes(at("a.wav"), bytes);
    const auto file = FileSource::open(at("a.wav"));
    ASSERT_TRUE(file.has_value());
    const auto layout = readWavLayout(*file);
    ASSERT_TRUE(layout.has_value());
    // The size was taken when the file was opened, so the source still reports 444 bytes though
    // 344 are left. The read at the new end gets nothing, and the source returns what it has so
    // far.
    fs::resize_file(at("a.wav"), bytes.size() - 100);
    CanonicalStream stream(*file, *layout);
    // The header still declares 400 bytes of samples while 300 arrive: it is made from the layout,
    // before any sample is read.
    EXPECT_EQ(readAll(stream, 64), headerOf(*layout) + pattern(300));
}

}  // namespace
