// The number marker and the region label after a search, and the number
// labels of a region.
#include <QLabel>
#include <gtest/gtest.h>

#include "layout.h"
#include "program.h"

namespace lafrance::test {
namespace {
namespace c = control;

// Checks what is drawn over the maps: the marker and region lines that follow a search, and the
// number labels that SHOWREGDEPTS creates and HIDEREGDEPTS removes. Positions are compared in
// window units, not pixels. The label routines work on the open window and on the shared DEPTS
// table, so they are called from inside a step. Their link is a control number: 500 plus the count
// of labels, which makes 500 itself mean none.
struct Marked {
    const char* typed;
    const char* number;
    QPoint numberAt;
    const char* lines[3];
    QPoint regionAt;  // of the first line; the others 8 and 16 units below
};
void PrintTo(const Marked& m, std::ostream* os) { *os << "'" << m.typed << "'"; }

class Markers : public ::testing::TestWithParam<Marked> {};

// Searches for the typed text, then compares the number, its place and the three region lines with
// the case.
TEST_P(Markers, ShowTheNumberAndTheRegionCutAtItsHyphens) {
    const Marked& m = GetParam();
    Program p;
    p.run({
        [&] { p.search(QString::fromUtf8(m.typed)); },
        [&] {
            EXPECT_EQ(p.shown(c::SCR_DEPTNUM), QString::fromUtf8(m.number));
            EXPECT_EQ(p.unitsPos(c::SCR_DEPTNUM), m.numberAt);
            const int lines[] = {c::SCR_REGION1, c::SCR_REGION2, c::SCR_REGION3};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(p.shown(lines[i]), QString::fromUtf8(m.lines[i])) << "line " << i + 1;
                // Empty lines are placed too. For 29 the first line is at (232, 60), so the others
                // must be at (232, 68) and (232, 76).
                EXPECT_EQ(p.unitsPos(lines[i]), m.regionAt + QPoint(0, 8 * i)) << "line " << i + 1;
            }
            EXPECT_TRUE(p.boxes.empty());
        },
    });
}

// A search takes a number or a name, in either case of letters: 2a finds 2 A and nord finds 59.
// The region is cut at its first two hyphens, so the third line keeps any later one: Nord, Pas,
// de-Calais.
INSTANTIATE_TEST_SUITE_P(
    Cases, Markers,
    ::testing::Values(Marked{"29", "29", {12, 52}, {"Bretagne", "", ""}, {232, 60}},
                      Marked{"2a", "2 A", {184, 160}, {"Corse", "", ""}, {396, 156}},
                      Marked{"nord", "59", {124, 16}, {"Nord", "Pas", "de-Calais"}, {304, 12}},
                      Marked{"13", "13", {152, 144}, {"Provence", "Alpes", "C\xc3\xb4te d'Azur"}, {360, 128}},
                      // The soft hyphen does not cut.
                      Marked{"75",
                             "75",
                             {107, 46},
                             {"Ile\xc2\xad"
                              "de",
                              "France", ""},
                             {304, 48}},
                      // No place on the map: the number at the window's corner.
                      Marked{"92",
                             "92",
                             {0, 0},
                             {"Ile\xc2\xad"
                              "de",
                              "France", ""},
                             {304, 48}}));

// Two searches in a row show the difference between the markers: for 971 the number moves to the
// corner, while the region lines are emptied and keep the place Bretagne gave them.
TEST(Markers, ARowWithoutARegionPlaceBlanksTheLabelWhereItStands) {
    Program p;
    p.run({
        [&] { p.search("29"); },
        [&] { p.search("971"); },
        [&] {
            EXPECT_EQ(p.shown(c::SCR_DEPTNUM), QStringLiteral("971"));
            EXPECT_EQ(p.unitsPos(c::SCR_DEPTNUM), QPoint(0, 0));
            for (int m : {c::SCR_REGION1, c::SCR_REGION2, c::SCR_REGION3}) EXPECT_EQ(p.shown(m), QString());
            EXPECT_EQ(p.unitsPos(c::SCR_REGION1), QPoint(232, 60));
            // The rows for 01 to 95 number 96, with Corsica counted twice, so 971 comes in row 97.
            EXPECT_EQ(p.highlightedRow(), 97);
        },
    });
}

// Unlike a row without a place, a search that finds nothing leaves even the number marker where it
// stood.
TEST(Markers, AFailedSearchBlanksThemAndMovesNothing) {
    Program p;
    // Turns on the automatic comment, so that a sound played by the failed search would show up in
    // the count.
    p.run({
        [&] { p.click(c::SON_AUTO); },
        [&] { p.search("29"); },
        [&] { p.search("99"); },
        [&] {
            for (int m : {c::SCR_DEPTNUM, c::SCR_REGION1, c::SCR_REGION2, c::SCR_REGION3})
                EXPECT_EQ(p.shown(m), QString());
            EXPECT_EQ(p.unitsPos(c::SCR_DEPTNUM), QPoint(12, 52));
            EXPECT_EQ(p.highlightedRow(), 30);  // the list keeps its row
            EXPECT_EQ(p.sounds.size(), 1u);     // only the first search played
        },
    });
}

TEST(Markers, LetThePointerThroughToTheZoneBeneath) {
    Program p;
    p.run({
        [&] { p.search("29"); },
        [&] {
            QWidget* marker = p.window().widget(c::SCR_DEPTNUM);
            QWidget* client = marker->parentWidget();
            // geometry is expressed in the parent's coordinates, so its centre can be passed to
            // the parent's childAt unchanged.
            const QPoint centre = marker->geometry().center();
            // childAt skips widgets that are transparent for mouse events; a marker without that
            // attribute would be returned here itself.
            EXPECT_EQ(client->childAt(centre), p.window().widget(61));  // ?REGION29
            // And it is drawn above the map.
            EXPECT_GT(client->children().indexOf(marker), client->children().indexOf(p.window().widget(c::IMAGE1)));
            // A filled background would hide the map around the digits.
            EXPECT_FALSE(marker->autoFillBackground());
        },
    });
}

// labels and at run in parallel: at[i] is the place of labels[i], so both need the same length.
// listRow is the row of lastNumero once the table is back in sequence.
struct RegionWalk {
    const char* region;
    std::vector<const char*> labels;  // in creation order, from 501
    std::vector<QPoint> at;
    const char* lastNumero;
    int listRow;
};
void PrintTo(const RegionWalk& r, std::ostream* os) { *os << r.region; }

class RegionLabels : public ::testing::TestWithParam<RegionWalk> {};

// Follows the labels through their whole life: created, compared one by one, then removed, with
// the table checked in between.
TEST_P(RegionLabels, OneLabelPerDepartementThenBackInOrder) {
    const RegionWalk& r = GetParam();
    Program p;
    p.run({[&] {
        // The routine is given cp1252 text, in which the soft hyphen is one byte; in the UTF-8 of
        // the case it is two.
        const std::int32_t last = SHOWREGDEPTS(cp1252::fromUtf8(r.region), DEPTS);
        // Four labels for Bretagne give 504. Fatal, because the loops below rely on this number.
        ASSERT_EQ(last, 500 + static_cast<std::int32_t>(r.labels.size()));
        for (std::size_t i = 0; i < r.labels.size(); ++i) {
            const int n = 501 + static_cast<int>(i);
            // Fatal, since the checks that follow use the widget itself.
            ASSERT_TRUE(p.window().exists(n)) << n;
            QWidget* w = p.window().widget(n);
            EXPECT_EQ(p.shown(n), QString::fromUtf8(r.labels[i])) << n;
            EXPECT_EQ(p.unitsPos(n), r.at[i]) << n;
            EXPECT_TRUE(w->isVisible()) << n;
            EXPECT_EQ(w->font().weight(), QFont::Bold) << n;
            EXPECT_FALSE(w->autoFillBackground()) << n;
            EXPECT_TRUE(w->testAttribute(Qt::WA_TransparentForMouseEvents)) << n;
        }
        // The control after the last must not exist, or a label too many would go unnoticed.
        EXPECT_FALSE(p.window().exists(last + 1));
        EXPECT_EQ(DEPTS.buffer.NUMERO, std::string_view(r.lastNumero));
        EXPECT_EQ(QueuePointer(DEPTS), r.listRow);
        // Each row's ORDER must equal its position, which shows that walking the region left the
        // table in its usual sequence.
        for (std::int32_t i = 1; i <= DEPTS.count(); ++i) ASSERT_EQ(DEPTS.rowAt(i).ORDER, i);
        HIDEREGDEPTS(last);
        for (int n = 501; n <= last; ++n) EXPECT_FALSE(p.window().exists(n)) << n;
    }});
}

// Labels need not come in number order: Bretagne starts with 56. Corse is passed with a trailing
// blank and still matches. The literal for Ile is split after the soft hyphen because d and e are
// hexadecimal digits and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionLabels,
    ::testing::Values(
        RegionWalk{"Bretagne", {"56", "22", "29", "35"}, {{32, 60}, {32, 48}, {12, 52}, {48, 56}}, "35", 36},
        RegionWalk{"Corse ", {"2 A", "2 B"}, {{184, 160}, {188, 147}}, "2 B", 21},
        RegionWalk{"Limousin", {"23", "19", "87"}, {{100, 96}, {100, 108}, {88, 100}}, "87", 88},
        RegionWalk{"Ile\xc2\xad"
                   "de-France",
                   {"75", "77", "78", "91", "92", "93", "94", "95"},
                   {{107, 46}, {116, 48}, {96, 44}, {104, 52}, {0, 0}, {0, 0}, {0, 0}, {104, 40}},
                   "95",
                   96}));

TEST(RegionLabels, WhileShownTheNumberMarkerStaysEmpty) {
    Program p;
    // The result, 504 here, is stored in DYNCTRL, the procedure's own record of the last label;
    // SHOWREGDEPTS does not set it by itself.
    p.run({
        [&] { p.procedure().DYNCTRL = SHOWREGDEPTS("Bretagne", DEPTS); },
        [&] { p.search("13"); },
        [&] {
            // The number marker alone is held back: the region lines and the list still follow the
            // search.
            EXPECT_EQ(p.shown(c::SCR_DEPTNUM), QString());
            EXPECT_EQ(p.shown(c::SCR_REGION1), QStringLiteral("Provence"));
            EXPECT_EQ(p.highlightedRow(), 13);
            EXPECT_TRUE(p.window().exists(504));
        },
    });
}

TEST(RegionLabels, HidingWithNoneShownRemovesNothing) {
    Program p;
    p.run({[&] {
        // The range to remove runs from 501 to 500 and is empty; the loop then confirms that the
        // window's fixed controls are still there.
        HIDEREGDEPTS(500);
        for (int n = 1; n <= control::kLastRegionZone; ++n) ASSERT_TRUE(p.window().exists(n)) << n;
    }});
}

TEST(RegionLabels, ARegionThatMatchesNothingCreatesNoLabelAndKeepsTheBuffer) {
    Program p;
    p.run({[&] {
        // A copy, not a reference, as the buffer is the very thing that could change during the
        // call.
        const DEPTQT before = DEPTS.buffer;
        EXPECT_EQ(SHOWREGDEPTS("Atlantide", DEPTS), 500);
        EXPECT_FALSE(p.window().exists(501));
        EXPECT_EQ(DEPTS.buffer.NUMERO, before.NUMERO);
        EXPECT_TRUE(p.boxes.empty());
    }});
}

}  // namespace
}  // namespace lafrance::test
