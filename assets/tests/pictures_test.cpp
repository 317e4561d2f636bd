// Every built-in picture loads through Qt from its resource path, with the
// size, frames and colour depth the window expects of it.

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Picture {
    const char* path;
    std::vector<QSize> sizes;  // one per image the file holds, in order
    int icoDepth;              // bits per pixel stored in an icon, 0 for others
};

const Picture kPictures[] = {
    {":/assets/CARTE-DE-FRANCE2_JPG", {{458, 451}}, 0},
    {":/assets/REGIONS2_JPG", {{417, 381}}, 0},
    {":/assets/WIZBCK01_GIF", {{67, 54}}, 0},
    {":/assets/FLECH10[1]_GIF", std::vector<QSize>(10, QSize(34, 33)), 0},
    {":/assets/CTRFRAN_ICO", {{32, 32}, {16, 16}}, 4},
    {":/assets/WIZEXTF_ICO", {{32, 32}}, 4},
    {":/assets/HELP_ICO", {{32, 32}}, 32},
    {":/assets/ENREG_ICO", {{32, 32}}, 4},
    {":/assets/ABOUT_ICO", {{32, 32}}, 8},
    {":/assets/IE_ICO", {{32, 32}}, 8},
    {":/assets/MAIL_ICO", {{32, 32}}, 8},
    {":/assets/MAIN_CUR", {{32, 32}}, 1},
};

class Pictures : public ::testing::TestWithParam<Picture> {};

TEST_P(Pictures, LoadWithTheirSizes) {
    const Picture& p = GetParam();
    QImageReader reader(QString::fromLatin1(p.path));
    ASSERT_EQ(reader.imageCount(), static_cast<int>(p.sizes.size())) << p.path;
    for (std::size_t i = 0; i < p.sizes.size(); ++i) {
        // Qt's icon reader stays on an image until told to move on.
        if (i > 0 && p.icoDepth != 0) {
            ASSERT_TRUE(reader.jumpToNextImage()) << p.path;
        }
        const QSize& size = p.sizes[i];
        const QImage img = reader.read();
        ASSERT_FALSE(img.isNull()) << p.path << ": " << reader.errorString().toStdString();
        EXPECT_EQ(img.size(), size) << p.path;
        if (p.icoDepth != 0) {
            EXPECT_EQ(img.text(QStringLiteral("_q_icoOrigDepth")).toInt(), p.icoDepth) << p.path;
            // An icon shows its shape on whatever lies beneath.
            EXPECT_TRUE(img.hasAlphaChannel()) << p.path;
            EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << p.path << " corner";
        }
    }
}

std::string pictureName(const ::testing::TestParamInfo<Picture>& info) {
    std::string name;
    for (const char* c = info.param.path + std::strlen(":/assets/"); *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, Pictures, ::testing::ValuesIn(kPictures), pictureName);

TEST(MapPictures, AreJpegsAt96Dpi) {
    for (const char* path : {":/assets/CARTE-DE-FRANCE2_JPG", ":/assets/REGIONS2_JPG"}) {
        QImageReader reader(QString::fromLatin1(path));
        EXPECT_EQ(reader.format(), "jpeg") << path;
        const QImage img = reader.read();
        ASSERT_FALSE(img.isNull()) << path;
        EXPECT_NEAR(img.dotsPerMeterX() * 0.0254, 96.0, 0.1) << path;
        EXPECT_NEAR(img.dotsPerMeterY() * 0.0254, 96.0, 0.1) << path;
    }
}

TEST(Arrow, PlaysTenFramesOf100MsForEver) {
    QImageReader reader(QStringLiteral(":/assets/FLECH10[1]_GIF"));
    EXPECT_EQ(reader.format(), "gif");
    EXPECT_EQ(reader.loopCount(), -1);  // Qt's word for looping without end
    QImage first;
    bool moves = false;
    for (int i = 0; i < 10; ++i) {
        const QImage frame = reader.read();
        ASSERT_FALSE(frame.isNull()) << "frame " << i;
        EXPECT_EQ(reader.nextImageDelay(), 100) << "frame " << i;
        if (i == 0) first = frame;
        else moves |= frame != first;
    }
    EXPECT_TRUE(moves);
}

TEST(Wallpaper, IsOneQuietFrame) {
    QImageReader reader(QStringLiteral(":/assets/WIZBCK01_GIF"));
    EXPECT_EQ(reader.format(), "gif");
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull());
    // Light enough for black, blue and green text: every pixel near white.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ASSERT_GE(qGray(img.pixel(x, y)), 220) << x << ',' << y;
}

// The cursor file names its hot spot (6, 1) in its directory entry, and the
// spot lies on the drawn hand.
TEST(HandCursor, HasItsHotSpotAtTheFingerTip) {
    QFile file(QStringLiteral(":/assets/MAIN_CUR"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 22);
    auto u16 = [&](int at) {
        return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
    };
    EXPECT_EQ(u16(2), 2);   // a cursor, not an icon
    EXPECT_EQ(u16(4), 1);   // one image
    EXPECT_EQ(u16(10), 6);  // hot spot x
    EXPECT_EQ(u16(12), 1);  // hot spot y

    const QImage img = QImageReader(QStringLiteral(":/assets/MAIN_CUR")).read();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(qAlpha(img.pixel(6, 1)), 255);
    // Black and white only, where it is not transparent.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) == 0) continue;
            EXPECT_TRUE(c == qRgb(0, 0, 0) || c == qRgb(255, 255, 255)) << x << ',' << y;
        }
}

}  // namespace
