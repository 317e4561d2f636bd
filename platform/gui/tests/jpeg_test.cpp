/*
 * Checks decodeJpeg on pictures compressed in memory, so that no picture files are needed.
 * makeJpeg paints two flat halves of known colours, and the tests compare decoded pixels with
 * them, leaving a margin because JPEG loses detail. The last two tests spoil the bytes: data cut
 * short must still give an image of full size, while data that is no JPEG, empty or wrecked in its
 * header must give a null one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>
extern "C" {
#include <jpeglib.h>
}

#include "jpeg.h"

namespace lafrance::gui {
namespace {

// A JPEG made here with the library's compressor: a red left half, a blue right half.
std::vector<unsigned char> makeJpeg(int w, int h, bool grey) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // Set before the compressor is created, because creation already reports its errors through
    // it.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    // Given a null buffer, the library allocates one and grows it as needed. It belongs to the
    // caller, hence the free below.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = grey ? 1 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. They also set a
    // quality, so ours comes after.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    // One row without padding: 458 pixels of 3 components take 1374 bytes.
    std::vector<unsigned char> row(static_cast<std::size_t>(w * c.input_components));
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (c.next_scanline < c.image_height) {
        for (int x = 0; x < w; ++x) {
            if (grey) {
                row[static_cast<std::size_t>(x)] = x < w / 2 ? 40 : 220;
            } else {
                unsigned char* px = &row[static_cast<std::size_t>(x * 3)];
                px[0] = x < w / 2 ? 255 : 0;
                px[1] = 0;
                px[2] = x < w / 2 ? 0 : 255;
            }
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // The pointer and size are final only once compression is finished, so the copy waits until
    // here.
    std::vector<unsigned char> bytes(out, out + size);
    std::free(out);
    return bytes;
}

TEST(Jpeg, DecodesSizeAndColours) {
    const auto bytes = makeJpeg(458, 451, false);
    const QImage img = decodeJpeg(bytes.data(), bytes.size());
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(458, 451));
    // The halves meet at column 229. Both samples lie far from it, where the edge does not blur
    // the colours.
    const QColor left = img.pixelColor(50, 200), right = img.pixelColor(400, 200);
    EXPECT_GT(left.red(), 230);
    EXPECT_LT(left.blue(), 30);
    EXPECT_GT(right.blue(), 230);
    EXPECT_LT(right.red(), 30);
}

TEST(Jpeg, GreyComesOutAsRgb) {
    const auto bytes = makeJpeg(64, 32, true);
    const QImage img = decodeJpeg(bytes.data(), bytes.size());
    ASSERT_FALSE(img.isNull());
    const QColor dark = img.pixelColor(5, 5);
    EXPECT_NEAR(dark.red(), 40, 8);
    EXPECT_EQ(dark.red(), dark.green());
}

TEST(Jpeg, ATruncatedFileDecodesAsFarAsItGoes) {
    auto bytes = makeJpeg(200, 200, false);
    bytes.resize(bytes.size() / 2);
    const QImage img = decodeJpeg(bytes.data(), bytes.size());
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(200, 200));
    EXPECT_GT(img.pixelColor(10, 5).red(), 200);  // the top rows are there
}

TEST(Jpeg, NotAJpegGivesANullImage) {
    const unsigned char junk[] = "GIF89a this is not a JPEG at all";
    EXPECT_TRUE(decodeJpeg(junk, sizeof junk).isNull());
    EXPECT_TRUE(decodeJpeg(nullptr, 0).isNull());
    auto bytes = makeJpeg(16, 16, false);
    // A header whose markers are wrecked after the start.
    for (std::size_t i = 2; i < 40 && i < bytes.size(); ++i) bytes[i] = 0x00;
    // The first two bytes, the start marker, are kept, so the failure has to come from what
    // follows.
    EXPECT_TRUE(decodeJpeg(bytes.data(), bytes.size()).isNull());
}

}  // namespace
}  // namespace lafrance::gui
