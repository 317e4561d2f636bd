/*
 * Checks the conversion from window units to pixels, first with given letter sizes and results
 * worked by hand, then with sizes measured from a font at two heights.
 */
#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "units.h"

namespace lafrance::gui {
namespace {

TEST(WindowUnits, AverageWidthSixAndHeightThirteen) {
    constexpr WindowUnits u{6, 13};
    // The client area and a map frame.
    EXPECT_EQ(u.toPixelsX(426), 639);
    // 326 × 13 / 8 is 529.75, so this one rounds up; 169 below gives 274.625 and rounds up too.
    EXPECT_EQ(u.toPixelsY(326), 530);
    EXPECT_EQ(u.toPixelsX(202), 303);
    EXPECT_EQ(u.toPixelsY(169), 275);
}

TEST(WindowUnits, RoundToTheNearestPixel) {
    constexpr WindowUnits u{7, 13};
    EXPECT_EQ(u.toPixelsX(1), 2);  // 1.75
    EXPECT_EQ(u.toPixelsX(2), 4);  // 3.5 rounds up
    EXPECT_EQ(u.toPixelsY(1), 2);  // 1.625
    EXPECT_EQ(u.toPixelsY(3), 5);  // 4.875
    EXPECT_EQ(u.toPixelsY(0), 0);
    // -2 × 14 / 8 is -3.5, which goes away from zero to -4, mirroring the 4 above.
    EXPECT_EQ(u.toPixelsX(-2), -4);  // symmetric around 0
}

TEST(WindowUnits, ComeFromTheFontsLettersAndHeight) {
    QFont small(QStringLiteral("DejaVu Sans"));
    // Pixel sizes keep the measure independent of the screen's resolution.
    small.setPixelSize(10);
    QFont large = small;
    large.setPixelSize(20);
    const WindowUnits a = WindowUnits::of(small), b = WindowUnits::of(large);
    const QFontMetrics fm(small);
    const int w = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(a.a, (w / 26 + 1) / 2);
    EXPECT_EQ(a.h, fm.height());
    // A larger font (a higher resolution) makes everything larger.
    EXPECT_GT(b.a, a.a);
    EXPECT_GT(b.h, a.h);
    EXPECT_GT(b.toPixelsX(426), a.toPixelsX(426));
}

}  // namespace
}  // namespace lafrance::gui
