// The start-up work hands over the pictures the window would have decoded
// itself, each once; a picture stretched ahead is the one stretched on the spot.
#include <QWidget>
#include <gtest/gtest.h>

#include "pictures.h"
#include "startup.h"
#include "widgets.h"

#ifdef LAFRANCE_HAVE_ASSETS

namespace lafrance::gui {
namespace {

constexpr std::string_view kDepts = "Carte-de-france2.JPG", kRegions = "Regions2.JPG";

constexpr ControlDesc kControls[] = {
    {.number = 1, .kind = ControlKind::Image, .picture = kDepts, .w = 100, .h = 80},
    {.number = 2, .kind = ControlKind::Image, .picture = kRegions, .w = 100, .h = 80},
    {.number = 3, .kind = ControlKind::Image, .picture = kDepts, .x = 100, .w = 50, .h = 40},
    {.number = 4, .kind = ControlKind::Image, .picture = "Absent.JPG", .y = 80, .w = 20, .h = 20},
};
constexpr WindowDesc kDesc{.title = "T", .w = 200, .h = 120, .font = {.face = "DejaVu Sans", .points = 8},
                           .controls = kControls};

TEST(StartupWork, HandsEachJpegOverOnceAsDecodedOnTheSpot) {
    const QImage depts = decodeBuiltInJpeg(kDepts), regions = decodeBuiltInJpeg(kRegions);
    ASSERT_FALSE(depts.isNull());
    ASSERT_FALSE(regions.isNull());
    const StartupWork work(kDesc);
    for (const auto& [name, spot] : {std::pair{kDepts, depts}, std::pair{kRegions, regions}}) {
        const std::optional<QImage> prepared = takePreparedPicture(name);
        ASSERT_TRUE(prepared) << name;
        EXPECT_EQ(*prepared, spot) << name;
        EXPECT_FALSE(takePreparedPicture(name)) << name << " handed over twice";
        // Named twice, it is decoded again for its second use.
        EXPECT_EQ(loadPicture(name), spot) << name;
    }
    EXPECT_TRUE(loadPicture("Absent.JPG").isNull());
}

TEST(StartupWork, EndsUnusedAndLeavesNothingBehind) {
    { const StartupWork work(kDesc); }
    EXPECT_FALSE(takePreparedPicture(kRegions));
    EXPECT_EQ(loadPicture(kRegions), decodeBuiltInJpeg(kRegions));
}

// Two stretched copies of a map, one scaled ahead, the other on the spot, each
// resized to `shown` after `placed` and then shown.
std::pair<QImage, QImage> stretchedBothWays(QSize placed, QSize shown) {
    const QPixmap map = QPixmap::fromImage(loadPicture(kDepts));
    QWidget parentAhead, parentSpot;
    Picture ahead(&parentAhead, map, Picture::Fit::Stretch), spot(&parentSpot, map, Picture::Fit::Stretch);
    ahead.resize(placed);
    ahead.scaleAhead();
    ahead.resize(shown);
    spot.resize(shown);
    parentAhead.show();
    parentSpot.show();
    return {ahead.grab().toImage(), spot.grab().toImage()};
}

TEST(Picture, StretchedAheadIsStretchedAsOnTheSpot) {
    const auto [ahead, spot] = stretchedBothWays({303, 296}, {303, 296});
    EXPECT_EQ(ahead.size(), QSize(303, 296));
    EXPECT_EQ(ahead, spot);
}

TEST(Picture, ResizedAgainBeforeShowingItIsStretchedToTheNewSize) {
    const auto [ahead, spot] = stretchedBothWays({303, 296}, {150, 100});
    EXPECT_EQ(ahead.size(), QSize(150, 100));
    EXPECT_EQ(ahead, spot);
}

}  // namespace
}  // namespace lafrance::gui

#endif  // LAFRANCE_HAVE_ASSETS
