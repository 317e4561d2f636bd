// The search box and the search button: by number, by name, and the boxes of a
// search that finds nothing.
#include <gtest/gtest.h>

#include "cp_literal.h"
#include "layout.h"
#include "program.h"

namespace lafrance::test {
namespace {
namespace c = control;

// The leading blanks and the line break belong to the texts, which are compared whole.
const QString kNotANumber = QStringLiteral("  Ce numéro de département n'existe pas !");
const QString kMisspelt = QStringLiteral("  Attention, Nom du Département \n  mal orthographié !");
const QString kInputError = QStringLiteral("Erreur de saisie ...");
const QString kEmptySearch = QStringLiteral("Veuillez saisir le nom ou le numéro du département");

// A search by number puts the name in the result; a search by name, in the next test, puts the
// number there.
TEST(Search, NumberThenEnterShowsTheDepartementOnce) {
    Program p;
    p.run({
        [&] { p.click(c::SON_AUTO); },  // automatic sound on: each search plays once
        [&] { p.search("29"); },
        [&] {
            EXPECT_EQ(p.shown(c::RESULTAT), QStringLiteral("Finistère"));
            EXPECT_EQ(p.shown(c::DEPTS_PREFECTURE), QStringLiteral("Quimper"));
            EXPECT_EQ(p.shown(c::DEPTS_REGIONS), QStringLiteral("Bretagne"));
            // Row 30, not 29: 2A and 2B stand at rows 20 and 21 in place of a single 20, so the
            // numbers from 21 to 95 stand one row further down.
            EXPECT_EQ(p.highlightedRow(), 30);
            EXPECT_EQ(p.focusedControl(), c::VORQUELIMAND);
            // ASSERT, not EXPECT, as the next line would read past the end of an empty list. It
            // leaves this step only; later steps still run.
            ASSERT_EQ(p.sounds.size(), 1u);
            EXPECT_EQ(p.sounds[0].path, "C:\\WINDOWS\\MEDIA\\29.WAV");
            EXPECT_TRUE(p.boxes.empty());
        },
    });
}

// Typed in lower case and found all the same. The result and the marker on the map both carry the
// number.
TEST(Search, NameGivesTheNumber) {
    Program p;
    p.run({
        [&] { p.search(QStringLiteral("finistère")); },
        [&] {
            EXPECT_EQ(p.shown(c::RESULTAT), QStringLiteral("29"));
            EXPECT_EQ(p.shown(c::DEPTS_PREFECTURE), QStringLiteral("Quimper"));
            EXPECT_EQ(p.shown(c::DEPTS_REGIONS), QStringLiteral("Bretagne"));
            EXPECT_EQ(p.shown(c::SCR_DEPTNUM), QStringLiteral("29"));
            EXPECT_EQ(p.highlightedRow(), 30);
            EXPECT_TRUE(p.boxes.empty());
        },
    });
}

struct Failure {
    const char* typed;
    // Must hold at least one text: the test reads the first one for the caption.
    std::vector<QString> boxes;  // texts, in order
};
// googletest finds this by argument-dependent lookup and names the case by its typed text instead
// of dumping the struct's bytes.
void PrintTo(const Failure& f, std::ostream* os) { *os << "'" << f.typed << "'"; }

class FailedSearch : public ::testing::TestWithParam<Failure> {};

// A successful search comes first, otherwise the blank result and markers would prove nothing.
TEST_P(FailedSearch, ShowsItsBoxesAndClearsTheResult) {
    const Failure& f = GetParam();
    Program p;
    p.run({
        [&] { p.search("29"); },  // something on display first
        [&] { p.search(QString::fromUtf8(f.typed)); },
        [&] {
            // Stops the step on a wrong count, before the loop indexes both lists.
            ASSERT_EQ(p.boxes.size(), f.boxes.size());
            for (std::size_t i = 0; i < f.boxes.size(); ++i) {
                EXPECT_EQ(p.boxes[i].text, f.boxes[i]) << i;
                EXPECT_TRUE(p.boxes[i].modal);
                EXPECT_TRUE(p.boxes[i].ownedByWindow);
            }
            // The first box's caption only; that of a second box is checked in
            // BoxesCarryTheirCaptionAndIcon.
            EXPECT_EQ(p.boxes[0].caption, f.boxes[0] == kEmptySearch ? QStringLiteral("Message") : kInputError);
            EXPECT_EQ(p.shown(c::RESULTAT), QString());
            for (int m : {c::SCR_DEPTNUM, c::SCR_REGION1, c::SCR_REGION2, c::SCR_REGION3})
                EXPECT_EQ(p.shown(m), QString()) << m;
            // The box gave the focus back to where Enter had moved it.
            EXPECT_EQ(p.focusedControl(), c::CHERCHE);
        },
    });
}

// The first character picks the lookup. "Finistre" starts with a plain letter, is sought by name
// and gives the misspelling box; "99" is sought by number and gives the other. An empty or
// all-blank text is sought by number as well, and then gets a second box asking for input. The
// case with the bytes c3 89 is UTF-8 for a capital E acute.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSearch,
    ::testing::Values(Failure{"99", {kNotANumber}}, Failure{" 29", {kNotANumber}},  // a leading blank: by number
                      Failure{"\xc3\x89vreux", {kNotANumber}},  // an accented first letter: by number
                      Failure{"Finistre", {kMisspelt}}, Failure{"", {kNotANumber, kEmptySearch}},
                      Failure{"   ", {kNotANumber, kEmptySearch}}));

TEST(Search, BoxesCarryTheirCaptionAndIcon) {
    Program p;
    p.run({
        [&] { p.search("Nulle part"); },
        [&] {
            // The box emptied by hand and the button clicked: the box's text
            // goes to the search as the focus leaves it.
            p.click(c::ZONEENTREE);
            p.key(Qt::Key_A, Qt::ControlModifier);
            p.key(Qt::Key_Backspace);
            p.click(c::CHERCHE);
        },
        [&] {
            // One box from the unknown name, then two from the emptied search box: the failed
            // number and the request for input.
            ASSERT_EQ(p.boxes.size(), 3u);
            EXPECT_EQ(p.boxes[0].text, kMisspelt);
            EXPECT_EQ(p.boxes[0].caption, kInputError);
            EXPECT_EQ(p.boxes[0].icon, QMessageBox::Warning);
            EXPECT_EQ(p.boxes[1].text, kNotANumber);
            EXPECT_EQ(p.boxes[1].icon, QMessageBox::Warning);
            EXPECT_EQ(p.boxes[2].text, kEmptySearch);
            EXPECT_EQ(p.boxes[2].caption, QStringLiteral("Message"));
            EXPECT_EQ(p.boxes[2].icon, QMessageBox::Information);
        },
    });
}

// After a failed lookup the buffer is no row of the table: it has the sought number 99 beside the
// préfecture and region of 29.
TEST(Search, AFailedLookupByNumberKeepsTheRowWithTheSoughtKey) {
    Program p;
    p.run({
        [&] { p.search("29"); },
        [&] { p.search("99"); },
        [&] {
            // The préfecture and region show what the failed lookup left in the buffer.
            EXPECT_EQ(p.shown(c::DEPTS_PREFECTURE), QStringLiteral("Quimper"));
            EXPECT_EQ(p.shown(c::DEPTS_REGIONS), QStringLiteral("Bretagne"));
            EXPECT_EQ(DEPTS.buffer.NUMERO, std::string_view("99"));
        },
    });
}

// The search button is reached with Shift+Tab from its neighbour, because clicking it would start
// the search that this test must not see.
TEST(Search, EnterOnTheSearchButtonMovesOnWithoutSearching) {
    Program p;
    p.run({
        [&] { p.click(c::SOUNDBUTTON); },
        [&] { p.key(Qt::Key_Tab, Qt::ShiftModifier); },
        [&] {
            ASSERT_EQ(p.focusedControl(), c::CHERCHE);
            // The click on the sound button in the first step played something; dropped here, so
            // that a sound found later can only come from Enter.
            p.sounds.clear();
            p.key(Qt::Key_Return);
        },
        [&] {
            EXPECT_EQ(p.focusedControl(), c::SOUNDBUTTON);
            EXPECT_TRUE(p.boxes.empty());   // no search
            EXPECT_TRUE(p.sounds.empty());  // and no press of the button it reached
        },
    });
}

TEST(Search, TheBoxHoldsWhatCp1252CanWithinFiftyCharacters) {
    Program p;
    p.run({
        [&] {
            p.click(c::ZONEENTREE);
            p.type(QStringLiteral("2\U0001F600\u4E2D"));
        },
        [&] {
            // Three characters: the digit, then one question mark for each character that cp1252
            // lacks. The emoji gives one and not two, because type() sends its surrogate pair in a
            // single event.
            EXPECT_EQ(p.shown(c::ZONEENTREE), QStringLiteral("2??"));
            p.key(Qt::Key_Return);
        },
        [&] {
            EXPECT_EQ(p.procedure().ZONEENTREE, std::string_view("2??"));
            ASSERT_EQ(p.boxes.size(), 1u);
            EXPECT_EQ(p.boxes[0].text, kNotANumber);
            p.click(c::ZONEENTREE);
            // Sixty keys overfill the box whatever it still holds, so the length must stop at 50.
            p.type(QString(60, QLatin1Char('x')));
        },
        [&] { EXPECT_EQ(p.shown(c::ZONEENTREE).size(), 50); },
    });
}

}  // namespace
}  // namespace lafrance::test
