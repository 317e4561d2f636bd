// The list of the départements: what it shows, a choice in it, its locator.
#include <QHeaderView>
#include <QTreeView>
#include <gtest/gtest.h>

#include "layout.h"
#include "list_format.h"
#include "program.h"

namespace lafrance::test {
namespace {
namespace c = control;

// Drives the list of the main window with clicks, keys and typed letters, then compares the list
// with the fields and markers that follow a choice and with the DEPTS buffer. Rows are counted
// from 1 in these tests, while the Qt model counts from 0; cell does the conversion. The
// static_cast requires the control to be a QTreeView. Widgets exist while the window is open, so
// they are fetched inside the steps of a run.
QTreeView* list(Program& p) { return static_cast<QTreeView*>(p.window().widget(c::VORQUELIMAND)); }

// Row 1 here is model row 0; columns are counted from 0 on both sides.
QString cell(Program& p, int row, int column) { return list(p)->model()->index(row - 1, column).data().toString(); }

// Works on the window's description alone, without opening it, so a bad format string is reported
// under the control's name.
TEST(List, EveryListOfTheWindowHasAFormatTheRuntimeReads) {
    int lists = 0;
    for (const gui::ControlDesc& d : mainWindow().controls) {
        if (d.kind != gui::ControlKind::List) continue;
        ++lists;
        const gui::ListFormat f = gui::parseListFormat(d.format);
        EXPECT_EQ(f.error, "") << d.useName;
        EXPECT_FALSE(f.columns.empty()) << d.useName;
    }
    EXPECT_GT(lists, 0);  // the loop above looked at something
}

TEST(List, OpensWithTheTableInOrderAndNothingCurrent) {
    Program p;
    p.run({[&] {
        QTreeView* l = list(p);
        // Fatal, so the cells up to row 105 are not read from a shorter table; it ends the step,
        // which is the whole test here.
        ASSERT_EQ(l->model()->rowCount(), 105);
        EXPECT_EQ(cell(p, 1, 0), QStringLiteral("01"));
        EXPECT_EQ(cell(p, 1, 1), QStringLiteral("Ain"));
        EXPECT_EQ(cell(p, 20, 0), QStringLiteral("2 A"));
        EXPECT_EQ(cell(p, 30, 1), QStringLiteral("Finistère"));
        EXPECT_EQ(cell(p, 105, 0), QStringLiteral("987"));
        EXPECT_EQ(l->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N°"));
        EXPECT_EQ(l->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Départements ( Dom-Tom)"));
        // With rows counted from 1, 0 is free to mean that no row is highlighted.
        EXPECT_EQ(p.highlightedRow(), 0);
        EXPECT_EQ(p.shown(c::DEPTS_PREFECTURE), QString());
        EXPECT_EQ(p.shown(c::DEPTS_REGIONS), QString());
        EXPECT_EQ(p.shown(c::RESULTAT), QString());
        EXPECT_EQ(p.shown(c::ZONEENTREE), QString());
    }});
}

// The choice must overrule text still waiting in the search field: ardennes is typed but row 20
// decides what is shown.
TEST(List, ChoosingARowShowsItAndEmptiesTheSearch) {
    Program p;
    p.run({
        [&] { p.click(c::SON_AUTO); },
        [&] {
            p.click(c::ZONEENTREE);
            p.type("ardennes");  // typed, not searched
            p.clickRow(20);
        },
        [&] {
            EXPECT_EQ(DEPTS.buffer.NUMERO, std::string_view("2 A"));
            EXPECT_EQ(p.shown(c::DEPTS_PREFECTURE), QStringLiteral("Ajaccio"));
            EXPECT_EQ(p.shown(c::DEPTS_REGIONS), QStringLiteral("Corse"));
            EXPECT_EQ(p.shown(c::SCR_DEPTNUM), QStringLiteral("2 A"));
            EXPECT_EQ(p.unitsPos(c::SCR_DEPTNUM), QPoint(184, 160));
            EXPECT_EQ(p.shown(c::SCR_REGION1), QStringLiteral("Corse"));
            EXPECT_EQ(p.shown(c::ZONEENTREE), QString());
            EXPECT_EQ(p.shown(c::RESULTAT), QString());
            EXPECT_EQ(p.highlightedRow(), 20);
            // One choice, one refresh: its own highlight raised no second choice.
            ASSERT_EQ(p.sounds.size(), 1u);
            // The file name is made from the number without its blank: 2 A gives 2A.WAV.
            EXPECT_EQ(p.sounds[0].path, "C:\\WINDOWS\\MEDIA\\2A.WAV");
        },
    });
}

TEST(List, TheHighlightedRowClickedAgainChangesNothing) {
    Program p;
    p.run({
        [&] { p.search("29"); },
        [&] {
            // The premise of the test: if row 30 were not highlighted already, the click would be
            // a real choice.
            ASSERT_EQ(p.highlightedRow(), 30);
            p.clickRow(30);
        },
        // A choice would have blanked the result.
        [&] { EXPECT_EQ(p.shown(c::RESULTAT), QStringLiteral("Finistère")); },
    });
}

TEST(List, KeysMoveTheChoice) {
    Program p;
    p.run({
        [&] { p.clickRow(30); },
        [&] { p.key(Qt::Key_Down); },
        [&] {
            // Row 31 holds number 30, the shift of one coming from Corsica's two rows.
            EXPECT_EQ(p.highlightedRow(), 31);
            EXPECT_EQ(p.shown(c::DEPTS_PREFECTURE), QStringLiteral("Nîmes"));
            EXPECT_EQ(p.shown(c::SCR_DEPTNUM), QStringLiteral("30"));
        },
    });
}

// The starting row matters because the search begins below it, so one key can lead to different
// rows.
struct Locate {
    int from;  // the row chosen first
    QString typed;
    int expected;  // the row chosen afterwards
};
void PrintTo(const Locate& l, std::ostream* os) { *os << "row " << l.from << " '" << l.typed.toStdString() << "'"; }

class Locator : public ::testing::TestWithParam<Locate> {};

// The first step sets the starting row and the second types the key; the row reached is then read
// in three places that must agree: the highlight, the control's choice and the table's buffer.
TEST_P(Locator, SelectsTheNextRowWhoseNameBeginsWithTheKey) {
    const Locate& l = GetParam();
    Program p;
    p.run({
        [&] { p.clickRow(l.from); },
        [&] { p.type(l.typed); },
        [&] {
            EXPECT_EQ(p.highlightedRow(), l.expected);
            EXPECT_EQ(p.window().getChoice(c::VORQUELIMAND), l.expected);
            // The choice handler loaded the row.
            EXPECT_EQ(DEPTS.buffer.NOM, DEPTS.rowAt(l.expected).NOM);
        },
    });
}

// The two cases that expect rows 1 and 2 type the same letter: from 105 the search wraps round to
// row 1, while from row 1 it starts at row 2 and finds the next name in A.
INSTANTIATE_TEST_SUITE_P(Cases, Locator,
                         ::testing::Values(Locate{48, "m", 50},  // Lot-et-Garonne: Lozère is passed, Maine-et-Loire
                                           Locate{48, "M", 50},  // the case of the letter does not count
                                           Locate{105, "a", 1},  // from the last row round to Ain
                                           Locate{30, " ", 30},  // a blank selects nothing new
                                           Locate{1, "a", 2}));  // Ain itself is passed: Aisne

TEST(List, ItsFormatGivesTheColumns) {
    Program p;
    p.run({[&] {
        QTreeView* l = list(p);
        const gui::WindowUnits& u = p.window().units();
        // The width in the format, 58, is in window units and has to be converted before it is
        // compared with Qt's pixels.
        EXPECT_EQ(l->header()->sectionSize(0), u.toPixelsX(58));
        EXPECT_EQ(l->header()->sectionResizeMode(0), QHeaderView::Interactive);  // M
        EXPECT_EQ(l->header()->sectionResizeMode(1), QHeaderView::Fixed);
        // An alignment value can carry vertical flags as well; the mask leaves the horizontal part
        // to compare.
        const auto align = [&](int col) {
            return l->model()->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                   Qt::AlignHorizontal_Mask;
        };
        EXPECT_EQ(align(0), Qt::AlignHCenter);
        EXPECT_EQ(align(1), Qt::AlignHCenter);  // the header's own C
        // Values are aligned apart from their header: column 1 has a centred heading over names
        // set to the left.
        const auto valueAlign = [&](int col) {
            return l->model()->index(0, col).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                   Qt::AlignHorizontal_Mask;
        };
        EXPECT_EQ(valueAlign(0), Qt::AlignHCenter);
        EXPECT_EQ(valueAlign(1), Qt::AlignLeft);
        EXPECT_EQ(l->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }});
}

TEST(List, TheNumberColumnCanBeDraggedWider) {
    Program p;
    p.run({[&] {
        QHeaderView* h = list(p)->header();
        const int before = h->sectionSize(0);
        // The last pixel of column 0, halfway down the header, where Qt lets a resizable section
        // be gripped. A column 100 pixels wide starting at 0 is taken at x = 99.
        const QPoint edge(h->sectionViewportPosition(0) + before - 1, h->height() / 2);
        QWindow* w = p.window().topLevel()->windowHandle();
        // The mouse events go to the top-level QWindow, so a point in the header must be mapped
        // into that window's coordinates.
        const auto at = [&](QPoint pt) { return h->viewport()->mapTo(p.window().topLevel(), pt); };
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at(edge));
        QTest::mouseMove(w, at(edge + QPoint(20, 0)));
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at(edge + QPoint(20, 0)));
        // The border follows the pointer pixel for pixel, so the drag of 20 adds exactly 20.
        EXPECT_EQ(h->sectionSize(0), before + 20);
    }});
}

}  // namespace
}  // namespace lafrance::test
