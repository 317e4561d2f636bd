// The start-up work hands over the pictures the window would have read itself,
// each once, so that a window opened with it looks as one opened without; a
// picture stretched ahead is the one stretched on the spot.
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "gui.h"
#include "pictures.h"
#include "startup.h"
#include "widgets.h"

#ifdef LAFRANCE_HAVE_ASSETS

namespace lafrance::gui {
namespace {

constexpr std::string_view kDepts = "Carte-de-france2.JPG", kRegions = "Regions2.JPG";

// clang-format off
constexpr ControlDesc kControls[] = {
    {.number = 1, .kind = ControlKind::Image, .picture = kDepts, .w = 100, .h = 80},
    {.number = 2, .kind = ControlKind::Image, .picture = kRegions, .x = 100, .w = 100, .h = 80},
    {.number = 3, .kind = ControlKind::Image, .picture = kDepts, .y = 80, .w = 50, .h = 40},
    {.number = 4, .kind = ControlKind::Image, .picture = "Ie.ico", .x = 50, .y = 80, .w = 13, .h = 13,
     .attrs = kCentered},
    {.number = 5, .kind = ControlKind::Image, .picture = "Absent.JPG", .x = 70, .y = 80, .w = 20, .h = 20},
    {.number = 6, .kind = ControlKind::Button, .text = "Go", .x = 100, .y = 80, .w = 40, .h = 20,
     .icon = "flech10[1].gif"},
    {.number = 7, .kind = ControlKind::Region, .x = 150, .y = 80, .w = 20, .h = 20, .cursor = "Main.cur"},
};
// clang-format on
constexpr WindowDesc kDesc{.title = "T",
                           .w = 200,
                           .h = 120,
                           .font = {.face = "DejaVu Sans", .points = 8},
                           .icon = "CTRFRAN.ICO",
                           .wallpaper = "WIZBCK01.GIF",
                           .controls = kControls};

// The work of both stages, as the program starts it.
struct BothStages {
    PictureCache pictures;
    StartupWork before{kDesc, StartupWork::Stage::BeforeApplication, pictures};
    StartupWork with{kDesc, StartupWork::Stage::WithApplication, pictures};
};

TEST(StartupWork, HandsEachPictureOverOnceAsReadOnTheSpot) {
    const std::string_view names[] = {kDepts,           kRegions,   "Ie.ico",      "Absent.JPG",
                                      "flech10[1].gif", "Main.cur", "CTRFRAN.ICO", "WIZBCK01.GIF"};
    std::vector<std::vector<QImage>> spot;
    for (std::string_view name : names) spot.push_back(readImages(name));
    ASSERT_EQ(spot[0].size(), 1u);
    ASSERT_EQ(spot[6].size(), 2u);  // both sizes of the window's icon
    ASSERT_TRUE(spot[3].empty());

    BothStages work;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const std::optional<std::vector<QImage>> prepared = work.pictures.take(names[i]);
        ASSERT_TRUE(prepared) << names[i];
        EXPECT_EQ(*prepared, spot[i]) << names[i];
        EXPECT_FALSE(work.pictures.take(names[i])) << names[i] << " handed over twice";
    }
    // Named twice, a picture is read again for its second use.
    EXPECT_EQ(loadPicture(kDepts, &work.pictures), spot[0][0]);
    EXPECT_FALSE(work.pictures.take("Help.ico"));  // not named by the window
}

TEST(StartupWork, EndsUnusedAndLeavesNothingBehind) {
    PictureCache pictures;
    {
        const StartupWork before{kDesc, StartupWork::Stage::BeforeApplication, pictures};
        const StartupWork with{kDesc, StartupWork::Stage::WithApplication, pictures};
    }
    EXPECT_FALSE(pictures.take(kRegions));
    EXPECT_EQ(loadPicture(kRegions, &pictures), readImages(kRegions).at(0));
}

struct Looks {
    QImage client;
    QList<QSize> iconSizes;
    QImage cursor;
    QPoint hotSpot;
};

Looks openAndLook(PictureCache* pictures) {
    Window w(kDesc, {});
    w.open(pictures);
    QApplication::processEvents();
    Looks looks{w.widget(1)->parentWidget()->grab().toImage(), w.topLevel()->windowIcon().availableSizes(),
                w.widget(7)->cursor().pixmap().toImage(), w.widget(7)->cursor().hotSpot()};
    w.close();
    return looks;
}

TEST(StartupWork, AWindowOpenedWithItLooksAsOneOpenedWithout) {
    const Looks without = openAndLook(nullptr);
    ASSERT_EQ(without.iconSizes.size(), 2);
    ASSERT_FALSE(without.cursor.isNull());
    Looks with;
    {
        BothStages work;
        with = openAndLook(&work.pictures);
    }
    EXPECT_EQ(with.client, without.client);
    EXPECT_EQ(with.iconSizes, without.iconSizes);
    EXPECT_EQ(with.cursor, without.cursor);
    EXPECT_EQ(with.hotSpot, without.hotSpot);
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

// A map that keeps only its stretched copy, scaled ahead, reads itself again
// for another size, and looks there as one that kept its original.
TEST(Picture, DroppingTheOriginalChangesNothingSeen) {
    const QPixmap map = QPixmap::fromImage(loadPicture(kDepts));
    int rereads = 0;
    QWidget parentLean, parentFull;
    Picture lean(&parentLean, map, Picture::Fit::Stretch, [&] {
        ++rereads;
        return QPixmap::fromImage(loadPicture(kDepts));
    });
    Picture full(&parentFull, map, Picture::Fit::Stretch);
    lean.resize(303, 296);
    lean.scaleAhead();
    EXPECT_FALSE(lean.holdsOriginal());  // the thread scaling it has it
    struct Step {
        QSize size;
        int rereads;  // so far
    };
    // Stretched, stretched to another size, at the picture's own size, stretched again.
    for (const Step& step : {Step{{303, 296}, 0}, Step{{150, 100}, 1}, Step{map.size(), 2}, Step{{200, 120}, 2}}) {
        lean.resize(step.size);
        full.resize(step.size);
        parentLean.show();
        parentFull.show();
        const QImage seen = lean.grab().toImage();
        EXPECT_EQ(seen.size(), step.size);
        EXPECT_EQ(seen, full.grab().toImage()) << step.size.width() << "x" << step.size.height();
        EXPECT_EQ(lean.pictureSize(), map.size());
        EXPECT_EQ(rereads, step.rereads);
        // Only at its own size is the copy shown the original.
        EXPECT_EQ(lean.holdsOriginal(), step.size == map.size());
        EXPECT_TRUE(full.holdsOriginal());
    }
}

}  // namespace
}  // namespace lafrance::gui

#endif  // LAFRANCE_HAVE_ASSETS
