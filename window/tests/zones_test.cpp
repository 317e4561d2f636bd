// The map zones under a real pointer: coming in shows a département or a
// region, going out clears the display, a click on a département plays it.
#include <gtest/gtest.h>

#include "catalogue.h"
#include "layout.h"
#include "program.h"

namespace lafrance::test {
namespace {
namespace c = control;

// These are control numbers, not département numbers: Finistère, 29, is zone 61.
constexpr int kZone29 = 61, kZone01 = 34, kZone75 = 107, kZone78 = 110, kZone2A = 125, kZone2B = 126;
constexpr int kBretagne = 131, kCorse = 134, kIleDeFrance = 136, kLimousin = 138, kPaysDeLaLoire = 144;

// What the window shows of the current département.
struct Display {
    QString result, prefecture, region, marker;
    // In window units, so expected places can be written as plain numbers whatever the font.
    QPoint markerAt;
    QString line1, line2, line3;
    int row;
    // Compares member by member, so a field added later takes part without further work; PrintTo
    // and display() have to be extended by hand.
    bool operator==(const Display&) const = default;
};
void PrintTo(const Display& d, std::ostream* os) {
    *os << "{" << d.result.toStdString() << " | " << d.prefecture.toStdString() << " | " << d.region.toStdString()
        << " | marker '" << d.marker.toStdString() << "' at " << d.markerAt.x() << "," << d.markerAt.y() << " | '"
        << d.line1.toStdString() << "' '" << d.line2.toStdString() << "' '" << d.line3.toStdString() << "' | row "
        << d.row << "}";
}

// The values fill the struct by position and must stay in the order of its fields.
Display display(Program& p) {
    return {p.shown(c::RESULTAT),    p.shown(c::DEPTS_PREFECTURE), p.shown(c::DEPTS_REGIONS),
            p.shown(c::SCR_DEPTNUM), p.unitsPos(c::SCR_DEPTNUM),   p.shown(c::SCR_REGION1),
            p.shown(c::SCR_REGION2), p.shown(c::SCR_REGION3),      p.highlightedRow()};
}

std::vector<std::string> paths(const Program& p) {
    std::vector<std::string> out;
    for (const Played& s : p.sounds) out.push_back(s.path);
    return out;
}

// The number labels shown, from 501 on, as long as they exist.
std::vector<QString> labels(Program& p) {
    // Stops at the first number that does not exist, so a label left behind after a gap is not
    // seen here. A test that cares must ask for the numbers one by one.
    std::vector<QString> out;
    for (int n = c::kFirstRunTimeLabel; p.window().exists(n); ++n) out.push_back(p.shown(n));
    return out;
}

// Nothing on display: what a pointer-out leaves.
void expectCleared(Program& p) {
    // The controls and the fields behind them are checked separately, as one could be cleared
    // without the other. The highlighted row is left out: the list keeps it, and callers compare
    // it themselves.
    for (int shown : {c::ZONEENTREE, c::RESULTAT, c::DEPTS_PREFECTURE, c::DEPTS_REGIONS, c::SCR_DEPTNUM, c::SCR_REGION1,
                      c::SCR_REGION2, c::SCR_REGION3})
        EXPECT_EQ(p.shown(shown), QString()) << "control " << shown;
    EXPECT_TRUE(p.procedure().ZONEENTREE.blank());
    EXPECT_TRUE(p.procedure().RESULTAT.blank());
    // Back to zero and not to 500: no label exists, so there is no last one to remember.
    EXPECT_EQ(p.procedure().DYNCTRL, 0);
    EXPECT_TRUE(labels(p).empty());
    EXPECT_TRUE(DEPTS.buffer.NUMERO.blank());
    EXPECT_TRUE(DEPTS.buffer.WAVEFILE.empty());
}

// --- Département zones ----------------------------------------------------------

struct Pointed {
    // A control number of the map, while typed is what a user would enter for the same
    // département.
    int zone;
    const char* typed;  // the search that shows the same
    const char* name;
    const char* wave;
    int row;
};
void PrintTo(const Pointed& z, std::ostream* os) { *os << "zone " << z.zone << " as '" << z.typed << "'"; }

class DeptZone : public ::testing::TestWithParam<Pointed> {};

// What a fresh window shows and plays, automatic sound on, after `show`.
struct Outcome {
    Display display;
    std::vector<std::string> sounds;
    int dynctrl;
    std::vector<QString> labels;
    std::size_t boxes;
};
// Opens a window of its own for each call, so nothing from the searched run can leak into the
// pointed one. The Program is gone before the next call makes another, as the single recorder
// requires.
Outcome after(const std::function<void(Program&)>& show) {
    // Zeroed, so the comparisons read defined values even if the last step is never reached.
    Outcome o{};
    Program p;
    p.run({
        [&] { p.click(c::SON_AUTO); },
        [&] { show(p); },
        [&] {
            // Copied out while the window is still open; after run() there is nothing left to
            // read.
            o = {display(p), paths(p), p.procedure().DYNCTRL, labels(p), p.boxes.size()};
        },
    });
    return o;
}

// Pointing and searching must end in the same display and the same single sound. The name, row and
// path are also compared with fixed values, since two equal but wrong outcomes would otherwise
// pass.
TEST_P(DeptZone, ShowsWhatASearchForItsNumberShows) {
    const Pointed& z = GetParam();
    const Outcome searched = after([&](Program& p) { p.search(z.typed); });
    const Outcome pointed = after([&](Program& p) { p.pointAt(z.zone); });
    // Display leaves out the search box on purpose: a search leaves its text there, and pointing
    // types nothing.
    EXPECT_EQ(pointed.display, searched.display);
    EXPECT_EQ(pointed.display.result, QString::fromUtf8(z.name));
    EXPECT_EQ(pointed.display.row, z.row);
    EXPECT_EQ(pointed.sounds, std::vector<std::string>{z.wave});
    EXPECT_EQ(searched.sounds, pointed.sounds);
    EXPECT_EQ(pointed.dynctrl, 0);
    EXPECT_TRUE(pointed.labels.empty());
    EXPECT_EQ(pointed.boxes, 0u);
}

// 29 and 01 are ordinary numbers; 2A and 2B have a letter and take rows 20 and 21, which is why 29
// is at row 30.
INSTANTIATE_TEST_SUITE_P(Cases, DeptZone,
                         ::testing::Values(Pointed{kZone29, "29", "Finistère", "C:\\WINDOWS\\MEDIA\\29.WAV", 30},
                                           Pointed{kZone01, "01", "Ain", "C:\\WINDOWS\\MEDIA\\01.WAV", 1},
                                           Pointed{kZone2A, "2a", "Corse-du-Sud", "C:\\WINDOWS\\MEDIA\\2A.WAV", 20},
                                           Pointed{kZone2B, "2b", "Haute-Corse", "C:\\WINDOWS\\MEDIA\\2B.WAV", 21}));

// The parameterised cases run under the name Cases/DeptZone, so this plain TEST can share the
// suite name without mixing fixtures. It pins the whole display to literal values, marker place
// included.
TEST(DeptZone, Finistere) {
    Program p;
    p.run({
        [&] { p.pointAt(kZone29); },
        [&] {
            EXPECT_EQ(display(p),
                      (Display{"Finistère", "Quimper", "Bretagne", "29", {12, 52}, "Bretagne", "", "", 30}));
            EXPECT_TRUE(p.sounds.empty());  // automatic sound is off
        },
    });
}

TEST(DeptZone, EveryOneShowsItsOwnDepartement) {
    Program p;
    std::vector<std::function<void()>> steps;
    std::vector<const ZoneRow*> depts;
    for (const ZoneRow& z : zones())
        if (z.control <= c::kLastDeptZone) depts.push_back(&z);
    // Guards the loop below: with an empty list nothing would be checked, and back() would have no
    // element to return.
    ASSERT_EQ(depts.size(), 93u);
    // Reads what the pointer's last move left, so it has to run in a step after that move.
    const auto check = [&](const ZoneRow& z) {
        const QString number = q(clip(z.value.view()));
        // The buffer is compared with the zone's value as stored, the marker with the clipped one.
        EXPECT_EQ(DEPTS.buffer.NUMERO, z.value.view()) << z.control;
        EXPECT_EQ(p.shown(c::SCR_DEPTNUM), number) << z.control;
        EXPECT_EQ(p.shown(c::RESULTAT), q(DEPTS.buffer.NOM.clipped())) << z.control;
        // The result was compared with the buffer's own name, which would also hold if both were
        // blank.
        EXPECT_FALSE(DEPTS.buffer.NOM.blank()) << z.control;
        EXPECT_EQ(p.highlightedRow(), QueuePointer(DEPTS)) << z.control;
    };
    // Straight from each zone to the next: out of one, into the other.
    for (std::size_t i = 0; i < depts.size(); ++i)
        steps.push_back([&, i] {
            // i is captured by value because the steps run after the loop has ended. Each step
            // checks the zone before and then moves on, so 93 zones take 94 steps, the last of
            // which only checks.
            if (i > 0) check(*depts[i - 1]);
            p.pointAt(depts[i]->control);
        });
    steps.push_back([&] {
        check(*depts.back());
        EXPECT_TRUE(p.boxes.empty());
    });
    p.run(steps);
}

// --- Region zones ---------------------------------------------------------------

struct RegionPointed {
    int zone;
    const char* result;
    // In the order in which the labels are numbered, which need not be numeric order.
    std::vector<const char*> labels;  // 501 on
    const char* line1;
    const char* wave;  // the buffer's row, with automatic sound on
    int row;
};
void PrintTo(const RegionPointed& r, std::ostream* os) { *os << "zone " << r.zone; }

class RegionZone : public ::testing::TestWithParam<RegionPointed> {};

// A region is shown by walking its départements. The last one met stays behind in the buffer, and
// its row and its sound are what the list and the player end up with.
TEST_P(RegionZone, NamesTheRegionAndLabelsItsDepartements) {
    const RegionPointed& r = GetParam();
    Program p;
    p.run({
        [&] { p.click(c::SON_AUTO); },
        [&] { p.pointAt(r.zone); },
        [&] {
            const QString result = QString::fromUtf8(r.result);
            EXPECT_EQ(p.shown(c::RESULTAT), result);
            EXPECT_EQ(p.shown(c::DEPTS_REGIONS), result);
            EXPECT_EQ(p.shown(c::DEPTS_PREFECTURE), QString());
            EXPECT_EQ(p.shown(c::SCR_DEPTNUM), QString());
            EXPECT_EQ(p.shown(c::SCR_REGION1), QString::fromUtf8(r.line1));
            std::vector<QString> expected;
            for (const char* l : r.labels) expected.push_back(QString::fromUtf8(l));
            EXPECT_EQ(labels(p), expected);
            // The number of the last label: two labels for Corse give 502, eight for Ile-de-France
            // give 508.
            EXPECT_EQ(p.procedure().DYNCTRL, 500 + static_cast<int>(r.labels.size()));
            EXPECT_EQ(p.highlightedRow(), r.row);
            // A single sound, however many départements the walk went through.
            EXPECT_EQ(paths(p), std::vector<std::string>{r.wave});
            // Only the buffer lost its préfecture; the table is whole and in order.
            EXPECT_TRUE(DEPTS.buffer.PREFECTURE.blank());
            // Proves that the blanked préfecture was not written back to the row the buffer came
            // from.
            EXPECT_FALSE(DEPTS.rowAt(r.row).PREFECTURE.blank());
            // Positions count from 1, and ORDER must equal the position; a walk that left the
            // table sorted another way would fail at the first row out of place.
            for (std::int32_t i = 1; i <= DEPTS.count(); ++i) ASSERT_EQ(DEPTS.rowAt(i).ORDER, i);
            EXPECT_TRUE(p.boxes.empty());
        },
    });
}

// The last label decides the sound and the row: 2B at row 21, 95 at row 96, 87 at row 88, 35 at
// row 36. The bytes c2 ad are a soft hyphen in UTF-8. The literal is cut after them because a hex
// escape takes in the hex digits that follow, and the d and e of "de" would join it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionZone,
    ::testing::Values(
        RegionPointed{kCorse, "Corse", {"2 A", "2 B"}, "Corse", "C:\\WINDOWS\\MEDIA\\2B.WAV", 21},
        RegionPointed{kIleDeFrance,
                      "Ile\xc2\xad"
                      "de-France",
                      {"75", "77", "78", "91", "92", "93", "94", "95"},
                      "Ile\xc2\xad"
                      "de",
                      "C:\\WINDOWS\\MEDIA\\95.WAV",
                      96},
        // Its text has no trailing blank; the table's rows have one.
        RegionPointed{kLimousin, "Limousin", {"23", "19", "87"}, "Limousin", "C:\\WINDOWS\\MEDIA\\87.WAV", 88},
        RegionPointed{kBretagne, "Bretagne", {"56", "22", "29", "35"}, "Bretagne", "C:\\WINDOWS\\MEDIA\\35.WAV", 36}));

// --- From zone to zone ----------------------------------------------------------

TEST(ZoneToZone, AcrossTheSharedStripTheSecondIsShown) {
    Program p;
    p.run({
        [&] { p.pointAt(kZone75); },
        [&] {
            EXPECT_EQ(p.shown(c::SCR_DEPTNUM), QStringLiteral("75"));
            p.moveToUnits(108, 48);  // in both 75 and 78
        },
        [&] {
            // Whichever counts there, the display is whole for it.
            const QString marker = p.shown(c::SCR_DEPTNUM);
            // The two zones overlap here, so either may win. What must not happen is a mix, such
            // as the marker of one with the name of the other.
            EXPECT_TRUE(marker == "75" || marker == "78") << marker.toStdString();
            EXPECT_EQ(p.shown(c::RESULTAT), marker == "75" ? QStringLiteral("Paris") : QStringLiteral("Yvelines"));
            p.pointAt(kZone78);
        },
        [&] {
            EXPECT_EQ(
                display(p),
                (Display{
                    "Yvelines", "Versailles", "Ile\u00ADde-France", "78", {96, 44}, "Ile\u00ADde", "France", "", 79}));
        },
    });
}

TEST(ZoneToZone, ANewRegionsLabelsStartAgainAt501) {
    Program p;
    p.run({
        [&] { p.pointAt(kIleDeFrance); },
        [&] {
            EXPECT_EQ(labels(p).size(), 8u);
            p.pointAt(kCorse);  // eight labels, then two
        },
        [&] {
            EXPECT_EQ(labels(p), (std::vector<QString>{"2 A", "2 B"}));
            // Asked for by number: labels() stops at the first gap and would miss a label of the
            // former region still standing further on.
            for (int n = 503; n <= 508; ++n) EXPECT_FALSE(p.window().exists(n)) << n;
            EXPECT_EQ(p.procedure().DYNCTRL, 502);
            EXPECT_EQ(p.shown(c::RESULTAT), QStringLiteral("Corse"));
            p.pointAt(kBretagne);
        },
        [&] {
            p.pointAt(kPaysDeLaLoire);  // the neighbour, straight across the border
        },
        [&] {
            // In the order the region's walk meets them.
            EXPECT_EQ(labels(p), (std::vector<QString>{"53", "72", "85", "44", "49"}));
            // Five labels again counted from 501; numbering on from the former region's labels
            // would end higher.
            EXPECT_EQ(p.procedure().DYNCTRL, 505);
            EXPECT_EQ(p.shown(c::RESULTAT), QStringLiteral("Pays de la Loire"));
            p.pointAt(kZone29);  // from a region to a département
        },
        [&] {
            EXPECT_TRUE(labels(p).empty());
            // Going to a département removes the region's labels and resets the count.
            EXPECT_EQ(p.procedure().DYNCTRL, 0);
            EXPECT_EQ(p.shown(c::SCR_DEPTNUM), QStringLiteral("29"));
            EXPECT_EQ(p.shown(c::DEPTS_PREFECTURE), QStringLiteral("Quimper"));
        },
    });
}

// Sound is the detector here: with automatic sound on, a refresh caused by a move inside the zone
// would add a second path, even if the display looked the same.
TEST(ZoneToZone, MovingAboutInsideOneZoneChangesNothing) {
    Program p;
    p.run({
        [&] { p.click(c::SON_AUTO); },
        [&] { p.pointAt(kZone29); },
        [&] { p.moveToUnits(13, 49); },
        [&] { p.moveToUnits(21, 63); },
        [&] {
            EXPECT_EQ(paths(p), std::vector<std::string>{"C:\\WINDOWS\\MEDIA\\29.WAV"});
            EXPECT_EQ(p.shown(c::RESULTAT), QStringLiteral("Finistère"));
        },
    });
}

// --- Leaving --------------------------------------------------------------------

enum class Exit { MapWithoutZone, OtherControl, Desktop };
struct Leaving {
    // Used as the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    int zone;
    Exit exit;
    int row;  // the list keeps it
};
void PrintTo(const Leaving& l, std::ostream* os) { *os << l.name; }

class LeavingAZone : public ::testing::TestWithParam<Leaving> {};

// The typed text tells the two halves apart: it survives the pointer's coming in and is wiped by
// its going out.
TEST_P(LeavingAZone, ClearsTheDisplayAndTheTextTypedInTheSearchBox) {
    const Leaving& l = GetParam();
    Program p;
    p.run({
        [&] {
            p.click(c::ZONEENTREE);
            p.type("ardennes");  // typed, not searched
        },
        [&] { p.pointAt(l.zone); },
        [&] {
            EXPECT_EQ(p.shown(c::ZONEENTREE), QStringLiteral("ardennes"));  // coming in leaves it
            // Something must be on display first, or finding it cleared would mean nothing.
            EXPECT_NE(p.shown(c::RESULTAT), QString());
            switch (l.exit) {
                case Exit::MapWithoutZone: p.moveToUnits(10, 10); break;
                case Exit::OtherControl: p.moveOver(c::SOUNDBUTTON); break;
                case Exit::Desktop: p.leaveWindow(); break;
            }
        },
        [&] {
            expectCleared(p);
            EXPECT_EQ(p.highlightedRow(), l.row);
            // The typed text was dropped, not searched: "ardennes" raised no box on its way out.
            EXPECT_TRUE(p.boxes.empty());
        },
    });
}

// Three ways out, for a département and for a region. The row left highlighted is 30 for 29, and
// for Ile-de-France 96, that of 95, the last département of its walk.
INSTANTIATE_TEST_SUITE_P(Cases, LeavingAZone,
                         ::testing::Values(Leaving{"Dept_ToTheMap", kZone29, Exit::MapWithoutZone, 30},
                                           Leaving{"Dept_ToAButton", kZone29, Exit::OtherControl, 30},
                                           Leaving{"Dept_ToTheDesktop", kZone29, Exit::Desktop, 30},
                                           Leaving{"Region_ToTheMap", kIleDeFrance, Exit::MapWithoutZone, 96},
                                           Leaving{"Region_ToAButton", kIleDeFrance, Exit::OtherControl, 96},
                                           Leaving{"Region_ToTheDesktop", kIleDeFrance, Exit::Desktop, 96}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Clicks ---------------------------------------------------------------------

class ZoneClick : public ::testing::TestWithParam<Qt::MouseButton> {};

// Pointing alone is silent while automatic sound is off, so the single path comes from the click,
// whichever button made it.
TEST_P(ZoneClick, PlaysTheDepartementWithAutomaticSoundOff) {
    Program p;
    p.run({
        [&] { p.pointAt(kZone29); },
        [&] {
            EXPECT_TRUE(p.sounds.empty());
            p.click(kZone29, GetParam());
        },
        [&] {
            EXPECT_EQ(paths(p), std::vector<std::string>{"C:\\WINDOWS\\MEDIA\\29.WAV"});
            EXPECT_EQ(p.shown(c::RESULTAT), QStringLiteral("Finistère"));
            EXPECT_EQ(p.procedure().SON_AUTO, 0);
        },
    });
}

INSTANTIATE_TEST_SUITE_P(Buttons, ZoneClick, ::testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton));

// Coming in is silent here, so both paths belong to the presses: the second press counts as a
// click of its own.
TEST(ZoneClick, EachPressOfADoubleClickPlaysAgain) {
    Program p;
    p.run({
        [&] { p.pointAt(kZone2B); },
        [&] { p.doubleClick(kZone2B); },
        [&] {
            EXPECT_EQ(paths(p), (std::vector<std::string>{"C:\\WINDOWS\\MEDIA\\2B.WAV", "C:\\WINDOWS\\MEDIA\\2B.WAV"}));
        },
    });
}

// The first path comes from the pointer entering the zone, the second from the click.
TEST(ZoneClick, WithAutomaticSoundTheClickStartsItAgain) {
    Program p;
    p.run({
        [&] { p.click(c::SON_AUTO); },
        [&] { p.pointAt(kZone01); },
        [&] { p.click(kZone01); },
        [&] {
            EXPECT_EQ(paths(p), (std::vector<std::string>{"C:\\WINDOWS\\MEDIA\\01.WAV", "C:\\WINDOWS\\MEDIA\\01.WAV"}));
        },
    });
}

TEST(ZoneClick, OnARegionDoesNothing) {
    Program p;
    // Declared outside the steps, because one step fills it and the next compares it.
    std::vector<QString> before;
    p.run({
        [&] { p.click(c::SON_AUTO); },
        [&] { p.pointAt(kBretagne); },
        [&] {
            before = labels(p);
            // Entering the region played a sound of its own; cleared, so that any sound found
            // later must come from the clicks.
            p.sounds.clear();
            p.click(kBretagne);
            p.click(kBretagne, Qt::RightButton);
        },
        [&] {
            EXPECT_TRUE(p.sounds.empty());
            EXPECT_EQ(labels(p), before);
            EXPECT_EQ(p.shown(c::RESULTAT), QStringLiteral("Bretagne"));
            EXPECT_TRUE(p.boxes.empty());
        },
    });
}

// --- The mail link reports the pointer too ------------------------------------

TEST(MailLinkPointer, AfterASearchRedrawsAndReplaysThenLeavingClears) {
    Program p;
    p.run({
        [&] { p.click(c::SON_AUTO); },
        [&] { p.search("29"); },
        [&] {
            // The search's own sound, counted before the pointer moves so that the second path
            // below can be put down to the link.
            ASSERT_EQ(p.sounds.size(), 1u);
            p.moveOver(c::REGIONMAIL);
        },
        [&] {
            EXPECT_EQ(paths(p), (std::vector<std::string>{"C:\\WINDOWS\\MEDIA\\29.WAV", "C:\\WINDOWS\\MEDIA\\29.WAV"}));
            EXPECT_EQ(p.shown(c::SCR_DEPTNUM), QStringLiteral("29"));
            EXPECT_EQ(p.shown(c::RESULTAT), QStringLiteral("Finistère"));
            // The search box still has the searched text while the pointer is on the link; leaving
            // the link is what clears it.
            EXPECT_EQ(p.shown(c::ZONEENTREE), QStringLiteral("29"));
            p.moveOver(c::PROMPT1);  // off the link, no zone there
        },
        [&] {
            expectCleared(p);
            EXPECT_EQ(p.highlightedRow(), 30);
        },
    });
}

// Going onto the link with no département current changes nothing, but leaving it clears as a zone
// does, text not yet searched included.
TEST(MailLinkPointer, TextTypedAndNotSearchedGoesWhenThePointerLeavesIt) {
    Program p;
    p.run({
        [&] {
            p.click(c::ZONEENTREE);
            p.type("ardennes");
        },
        [&] { p.moveOver(c::REGIONMAIL); },  // nothing current: the box keeps the focus and the text
        [&] {
            EXPECT_EQ(p.focusedControl(), c::ZONEENTREE);
            EXPECT_EQ(p.shown(c::ZONEENTREE), QStringLiteral("ardennes"));
            p.moveOver(c::PROMPT1);
        },
        [&] {
            expectCleared(p);
            // The text went without being looked up, so no box was raised.
            EXPECT_TRUE(p.boxes.empty());
        },
    });
}

// After a choice in the list the link blanks the marker and region lines, where after a search it
// draws them again.
TEST(MailLinkPointer, AfterAListChoiceBlanksTheMarkers) {
    Program p;
    p.run({
        [&] { p.clickRow(30); },
        [&] {
            EXPECT_EQ(p.shown(c::SCR_DEPTNUM), QStringLiteral("29"));
            p.moveOver(c::REGIONMAIL);
        },
        [&] {
            for (int m : {c::SCR_DEPTNUM, c::SCR_REGION1, c::SCR_REGION2, c::SCR_REGION3})
                EXPECT_EQ(p.shown(m), QString()) << m;
            EXPECT_EQ(p.shown(c::DEPTS_PREFECTURE), QStringLiteral("Quimper"));  // the buffer stays
            EXPECT_TRUE(p.sounds.empty());
        },
    });
}

}  // namespace
}  // namespace lafrance::test
