// The lookups by number and by name, the folding, and what they leave in the
// buffer, including for inputs no user would type.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "catalogue_fixture.h"
#include "lookup_probes.h"

namespace lafrance::testing {
namespace {

// What both lookups return on a miss. The results are compared through view(), which keeps the
// padding, so the expected text is the full 30 spaces and not an empty string.
const std::string kBlank30(30, ' ');

// GETNAME: the input, the key it writes into NUMERO, and the name found (empty: not found).
struct NameCase {
    // UTF-8 here; the test passes it through cp() first, so "é" reaches GETNAME as the single byte
    // E9.
    std::string input;
    // Compared unconverted with the unclipped NUMERO, so it is already in the table's own bytes
    // and carries its padding: "29 ", not "29".
    std::string key;
    std::string name;  // UTF-8
};

// GoogleTest finds PrintTo through the argument's namespace, so it must stay beside the struct.
// Without it a failing case would be listed as a dump of the struct's bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << escaped(cp(c.input)); }

// CatalogueTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class GetName : public CatalogueTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(GetName, WritesTheKeyAndFindsTheRowOrSaysSo) {
    const NameCase& c = GetParam();
    // Starts from a known filled row, Finistère at position 30, so that on a miss there are real
    // field values to find unchanged.
    QueueGetByPosition(DEPTS, 30);
    const DEPTQT before = DEPTS.buffer;
    const FixedText<30> result = GETNAME(cp(c.input));
    // Holds on both paths: on a miss it is the key just written, on a hit the same key as read
    // back with the row.
    EXPECT_EQ(DEPTS.buffer.NUMERO.view(), c.key);
    if (!c.name.empty()) {
        // Wrapping the expected name in FixedText<30> pads it as the result is padded.
        EXPECT_EQ(result.view(), FixedText<30>(cp(c.name)).view());
        EXPECT_TRUE(sink.shown.empty());
        const std::int32_t pos = QueuePointer(DEPTS);
        // Fatal, because the lines below use pos to fetch a row and 0 stands for no row.
        ASSERT_GE(pos, 1);
        // Position and ORDER agree only while the table stands in its built sequence; a sort left
        // over from elsewhere would break this.
        EXPECT_EQ(DEPTS.buffer.ORDER, pos);
        expectSameRecord(DEPTS.buffer, row(pos));
    } else {
        EXPECT_EQ(result.view(), kBlank30);
        EXPECT_EQ(checkOneMessage(sink, numeroNotFoundText()), "");
        // Unlike GETNUMBER, which stays on the last row it read, a failed GETNAME ends on no row.
        EXPECT_EQ(QueuePointer(DEPTS), 0);
        DEPTQT expected = before;  // all but NUMERO as before the call
        expected.NUMERO = c.key;
        expectSameRecord(DEPTS.buffer, expected);
    }
}

// The value picks the form and the text may supply it. "9.9" is numeric with value 9, below ten,
// so it becomes "09 ". "2.9e1" has value 29, so the typed text is cut to "2.9", which no row has.
// "-29" is below ten too, and its two-digit form drops the sign, hence "29 " and a hit. "+5"
// passes as numeric but has value 0, hence "00 ".
INSTANTIATE_TEST_SUITE_P(
    Numbers, GetName,
    ::testing::Values(NameCase{"29", "29 ", "Finistère"}, NameCase{"29" + std::string(48, ' '), "29 ", "Finistère"},
                      // Below ten, the two-digit form.
                      NameCase{"9", "09 ", "Ariège"}, NameCase{"09", "09 ", "Ariège"}, NameCase{"009", "09 ", "Ariège"},
                      NameCase{" 9", "09 ", "Ariège"}, NameCase{"9.9", "09 ", "Ariège"},
                      NameCase{"-9", "09 ", "Ariège"}, NameCase{"9e0", "09 ", "Ariège"}, NameCase{"2", "02 ", "Aisne"},
                      NameCase{"-5", "05 ", "Hautes-Alpes"}, NameCase{"5.", "05 ", "Hautes-Alpes"},
                      NameCase{"1.5", "01 ", "Ain"},
                      // From ten on, the text as typed, cut to three characters.
                      NameCase{" 29", " 29", ""}, NameCase{"029", "029", ""}, NameCase{"-29", "29 ", "Finistère"},
                      NameCase{"971", "971", "Guadeloupe"}, NameCase{"9710", "971", "Guadeloupe"},
                      NameCase{"0971", "097", ""}, NameCase{"29.5", "29.", ""}, NameCase{"1e1", "1e1", ""},
                      NameCase{"2.9e1", "2.9", ""}, NameCase{"\t29", "\t29", ""}, NameCase{"99999999999", "999", ""},
                      // Values no two digits can hold, and zero.
                      NameCase{"-100", "## ", ""}, NameCase{"-99999999999", "## ", ""}, NameCase{"0", "00 ", ""},
                      NameCase{"-0", "00 ", ""}, NameCase{"+5", "00 ", ""}, NameCase{".5", "00 ", ""},
                      // Not numeric: first and last character, upper case, a space between.
                      NameCase{"2a", "2 A", "Corse-du-Sud"}, NameCase{"2A", "2 A", "Corse-du-Sud"},
                      NameCase{"2 a", "2 A", "Corse-du-Sud"}, NameCase{"2 A", "2 A", "Corse-du-Sud"},
                      NameCase{" 2a ", "2 A", "Corse-du-Sud"}, NameCase{"2-a", "2 A", "Corse-du-Sud"},
                      NameCase{"20a", "2 A", "Corse-du-Sud"}, NameCase{"2b", "2 B", "Haute-Corse"},
                      NameCase{"2 Ab", "2 B", "Haute-Corse"}, NameCase{"a", "A A", ""}, NameCase{"2e", "2 E", ""},
                      NameCase{"1,5", "1 5", ""}, NameCase{"- 5", "- 5", ""}, NameCase{"29\t", "2 \t", ""},
                      NameCase{"é", "\xE9 \xE9", ""}, NameCase{std::string("2\0", 2), std::string("2 \0", 3), ""},
                      // Only the first 39 characters are tested for a number.
                      NameCase{std::string(38, ' ') + "5x", "05 ", "Hautes-Alpes"},
                      // Nothing to look for.
                      NameCase{"", "   ", ""}, NameCase{"   ", "   ", ""}));

// GETNUMBER: the input and the number found (empty: not found).
struct NumberCase {
    std::string input;  // UTF-8
    // Without padding, as clipped() gives it; the inner space of "2 A" belongs to the number.
    std::string numero;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << escaped(cp(c.input)); }

class GetNumber : public CatalogueTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(GetNumber, FindsTheFoldedNameOrEndsOnTheLastRow) {
    const NumberCase& c = GetParam();
    // Starts away from the last row, so that ending on position 105 after a miss shows that the
    // lookup moved there.
    QueueGetByPosition(DEPTS, 30);
    const FixedText<30> result = GETNUMBER(cp(c.input));
    if (!c.numero.empty()) {
        // The result is 30 wide while NUMERO holds three characters, so the expected number is
        // padded before comparing.
        EXPECT_EQ(result.view(), FixedText<30>(c.numero).view());
        EXPECT_TRUE(sink.shown.empty());
        const std::int32_t pos = QueuePointer(DEPTS);
        ASSERT_GE(pos, 1);
        EXPECT_EQ(DEPTS.buffer.NUMERO.clipped(), c.numero);
        expectSameRecord(DEPTS.buffer, row(pos));
    } else {
        EXPECT_EQ(result.view(), kBlank30);
        EXPECT_EQ(checkOneMessage(sink, nameNotFoundText()), "");
        EXPECT_EQ(QueuePointer(DEPTS), 105);
        // The number and the prefecture are spelled out to pin which row is last; comparing with
        // row(105) alone would accept whatever row stood there.
        EXPECT_EQ(DEPTS.buffer.NUMERO.view(), "987");
        EXPECT_EQ(DEPTS.buffer.PREFECTURE.clipped(), "Papeete");
        expectSameRecord(DEPTS.buffer, row(105));
    }
}

// Both sides are folded before comparing. "Finistére" and the stored name both give "FINISTERE",
// but the capital È has no entry in the folding and stays, so "FINISTÈRE" misses. The ç is not
// folded either, so neither "Francaise" nor "FRANÇAISE" matches. "Ain-" folds to "AIN" plus a
// space that is trimmed, and is found; "-Ain" keeps its leading space and is not.
INSTANTIATE_TEST_SUITE_P(
    Names, GetNumber,
    ::testing::Values(NumberCase{"Finistère", "29"}, NumberCase{"finistere", "29"}, NumberCase{"FINISTERE", "29"},
                      NumberCase{"Finistére", "29"}, NumberCase{"finistëre", "29"}, NumberCase{"FINISTÈRE", ""},
                      NumberCase{"Val de Marne", "94"}, NumberCase{"val-de-marne", "94"},
                      NumberCase{"VAL DE-MARNE", "94"}, NumberCase{"Val  de Marne", ""}, NumberCase{"Valde Marne", ""},
                      NumberCase{"cote d'or", "21"}, NumberCase{"cote dor", ""},
                      NumberCase{"Polynésie Française", "987"}, NumberCase{"polynésie-française", "987"},
                      NumberCase{"Polynesie Francaise", ""}, NumberCase{"POLYNÉSIE-FRANÇAISE", ""},
                      NumberCase{"Ain", "01"}, NumberCase{"AIN", "01"}, NumberCase{"Ain-", "01"},
                      NumberCase{"Ain ", "01"}, NumberCase{"Ain" + std::string(47, ' '), "01"}, NumberCase{"Ainx", ""},
                      NumberCase{" Ain", ""}, NumberCase{"-Ain", ""}, NumberCase{"Ain\t", ""},
                      NumberCase{"corse du sud", "2 A"}, NumberCase{"Paris", "75"}, NumberCase{"ille et vilaine", "35"},
                      NumberCase{"Saint-Pierre-et-Miquelon", "975"}, NumberCase{"", ""}, NumberCase{"   ", ""}));

TEST_F(CatalogueTest, GetNameFindsEveryNumberAsStoredAndClipped) {
    for (std::int32_t n = 1; n <= 105; ++n) {
        const std::string stored = row(n).NUMERO.str();
        // The padded and the clipped form must lead to the same row: "01 " and "01" both normalise
        // to "01 ".
        for (const std::string& typed : {stored, std::string(row(n).NUMERO.clipped())}) {
            EXPECT_EQ(GETNAME(typed).view(), row(n).NOM.view()) << escaped(typed);
            // Checks the row itself, not only its name: a number held by two rows would stop at
            // one of them and fail here for the other.
            EXPECT_EQ(QueuePointer(DEPTS), n);
        }
    }
    // The sink is not cleared in the loop, so one check at the end covers all 210 lookups.
    EXPECT_TRUE(sink.shown.empty());
}

TEST_F(CatalogueTest, GetNumberFindsEveryNameAsStoredAndFolded) {
    for (std::int32_t n = 1; n <= 105; ++n) {
        const std::string stored = row(n).NOM.str();
        // The second form is folded again inside GETNUMBER, so this also needs folding a folded
        // text to change nothing.
        for (const std::string& typed : {stored, UPPERSTR(stored)}) {
            EXPECT_EQ(GETNUMBER(typed).clipped(), row(n).NUMERO.clipped()) << escaped(typed);
            // The first match wins, so reaching position n for each row also shows that no two
            // names fold alike.
            EXPECT_EQ(QueuePointer(DEPTS), n);
        }
    }
    EXPECT_TRUE(sink.shown.empty());
}

TEST_F(CatalogueTest, GetNumberWalksTheCurrentSequence) {
    // The minus sign sorts downwards, which puts Ain, ORDER 1, at position 105.
    QueueSort(DEPTS, {-DEPTQT::kOrder});
    EXPECT_EQ(GETNUMBER("Ain").clipped(), "01");
    // The position counts places in the current sequence and is not the row's ORDER, which is
    // still 1.
    EXPECT_EQ(QueuePointer(DEPTS), 105);
    EXPECT_TRUE(GETNUMBER("nowhere").blank());
    EXPECT_EQ(DEPTS.buffer.NUMERO.view(), "01 ");  // the last row of this sequence
}

// Without rows, both lookups find nothing, say so, and leave the buffer but
// for the key GETNAME writes.
TEST_F(CatalogueTest, LookupsOnAnEmptyTableSaySo) {
    // Fills the buffer while there are still rows; QueueFree then removes the rows but leaves the
    // buffer as it was.
    QueueGetByPosition(DEPTS, 30);
    QueueFree(DEPTS);
    // The buffer still holds the very name sought, yet that must not count as a hit. With no last
    // row to end on, it also stays on Finistère instead of moving as after an ordinary miss.
    EXPECT_TRUE(GETNUMBER("Finistere").blank());
    EXPECT_EQ(checkOneMessage(sink, nameNotFoundText()), "");
    EXPECT_EQ(DEPTS.buffer.NOM.clipped(), cp("Finistère"));
    // checkOneMessage wants exactly one message, so the one from GETNUMBER has to go before
    // GETNAME is checked.
    sink.shown.clear();
    EXPECT_TRUE(GETNAME("2a").blank());
    EXPECT_EQ(checkOneMessage(sink, numeroNotFoundText()), "");
    EXPECT_EQ(DEPTS.buffer.NUMERO.view(), "2 A");
    EXPECT_EQ(DEPTS.buffer.NOM.clipped(), cp("Finistère"));
}

TEST_F(CatalogueTest, WithoutASinkAFailedLookupStillReturnsBlank) {
    // Both inputs below miss, since only a miss has a message to show and so depends on the sink.
    setMessageSink(nullptr);
    EXPECT_TRUE(GETNAME("99").blank());
    EXPECT_TRUE(GETNUMBER("nowhere").blank());
}

// UPPERSTR: the input and its folded form, both UTF-8.
struct FoldCase {
    std::string input;
    std::string folded;
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << escaped(cp(c.input)); }

// Folding works on the text alone, so this fixture needs no catalogue, unlike the two lookup
// fixtures above.
class UpperStr : public ::testing::TestWithParam<FoldCase> {};

TEST_P(UpperStr, Folds) { EXPECT_EQ(UPPERSTR(cp(GetParam().input)), cp(GetParam().folded)); }

// Characters are folded one for one and trailing spaces are cut afterwards: "a - -" becomes "A"
// and four spaces, then "A", while " -a" keeps both leading spaces. The soft hyphen is not the
// hyphen and stays. "@[`{" are the neighbours of the letter ranges, where an off-by-one range
// would show. The text with a NUL is given its length, or it would end at the NUL.
INSTANTIATE_TEST_SUITE_P(Texts, UpperStr,
                         ::testing::Values(FoldCase{"Côte-d'Or", "COTE D'OR"}, FoldCase{"Puy-de-Dôme", "PUY DE DOME"},
                                           FoldCase{"Polynésie-Française", "POLYNESIE FRANçAISE"},
                                           FoldCase{"-ain-", " AIN"}, FoldCase{"ÉCOLE", "ÉCOLE"}, FoldCase{"", ""},
                                           FoldCase{"   ", ""}, FoldCase{"àâäéèêëîïôöùûü", "AAAEEEEIIOOUUU"},
                                           FoldCase{"ÀÂÄÉÈÊËÎÏÔÖÙÛÜ", "ÀÂÄÉÈÊËÎÏÔÖÙÛÜ"},
                                           FoldCase{"áíóúìòãõñÿœŒæçÇ", "áíóúìòãõñÿœŒæçÇ"},
                                           FoldCase{"Ile\u00ADde-France", "ILE\u00ADDE FRANCE"}, FoldCase{"a - -", "A"},
                                           FoldCase{" -a", "  A"}, FoldCase{"a\t", "A\t"},
                                           FoldCase{"@[`{azAZ09", "@[`{AZAZ09"},
                                           FoldCase{std::string("a\0b", 3), std::string("A\0B", 3)}));

TEST(UpperStrEveryByte, FoldsAsItsTableSays) {
    // An int counter, because an 8-bit one would wrap after 255 and the loop would never end.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(probeUpperStr(one), "") << "byte " << b;
        // Between two letters the byte cannot be trimmed. Alone, a hyphen folds to a space and
        // vanishes, which would not show what it was folded to.
        EXPECT_EQ(probeUpperStr("x" + one + "x"), "") << "byte " << b;
    }
    // Literal results, so that the check does not rest on the probe's own copy of the table alone.
    EXPECT_EQ(UPPERSTR("\xE9"), "E");
    EXPECT_EQ(UPPERSTR("-"), "");
}

TEST(UpperStrLimit, KeepsAtMostTheWorkingTextsLength) {
    EXPECT_EQ(UPPERSTR(std::string(70000, 'a')), std::string(kUpperStrLimit, 'A'));
    // Trailing spaces past the limit cost nothing: the text in front of them is kept whole.
    EXPECT_EQ(UPPERSTR(std::string(kUpperStrLimit, 'b') + "   "), std::string(kUpperStrLimit, 'B'));
    // The cut comes before the trim. The hyphen is the last character that fits and the d is lost;
    // the hyphen then becomes a trailing space and goes too, leaving one character less than the
    // limit.
    EXPECT_EQ(UPPERSTR(std::string(kUpperStrLimit - 1, 'c') + "-d"), std::string(kUpperStrLimit - 1, 'C'));
}

// The pieces of the number normalisation.
struct NumericCase {
    std::string text;
    bool numeric;
};

class IsNumeric : public ::testing::TestWithParam<NumericCase> {};

void PrintTo(const NumericCase& c, std::ostream* os) { *os << escaped(c.text); }

TEST_P(IsNumeric, AsItsGrammarSays) { EXPECT_EQ(number_text::isNumeric(GetParam().text), GetParam().numeric); }

// Accepted are leading white space, one sign, digits with at most one point, and an exponent with
// a sign of its own; number and exponent each need a digit. Only 39 characters are looked at:
// after 39 ones the x is the fortieth and goes unseen, after 38 it is the thirty-ninth and makes
// the text not numeric.
INSTANTIATE_TEST_SUITE_P(
    Texts, IsNumeric,
    ::testing::Values(NumericCase{"29", true}, NumericCase{" 29", true}, NumericCase{"029", true},
                      NumericCase{"-5", true}, NumericCase{"+5", true}, NumericCase{"1.5", true},
                      NumericCase{".5", true}, NumericCase{"5.", true}, NumericCase{"1e1", true},
                      NumericCase{"1E+5", true}, NumericCase{"1e-5", true}, NumericCase{" \t\n\v\f\r5", true},
                      NumericCase{std::string(39, '1') + "x", true}, NumericCase{"2a", false},
                      NumericCase{"2 A", false}, NumericCase{"2e", false}, NumericCase{"1,5", false},
                      NumericCase{"- 5", false}, NumericCase{"", false}, NumericCase{".", false},
                      NumericCase{"+", false}, NumericCase{"-", false}, NumericCase{"1..5", false},
                      NumericCase{"1.5.", false}, NumericCase{"1e+", false}, NumericCase{"e1", false},
                      NumericCase{"5 5", false}, NumericCase{"+-5", false}, NumericCase{"1e1.5", false},
                      NumericCase{std::string(38, '1') + "x", false}, NumericCase{std::string("5\0", 2), false}));

struct ValueCase {
    std::string text;
    std::int32_t value;
};

class NumberValue : public ::testing::TestWithParam<ValueCase> {};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << escaped(c.text); }

// value() does not require isNumeric: it reads the number at the start and ignores the rest, so
// "12ab" gives 12 and "1,5" gives 1.
TEST_P(NumberValue, IsTheIntegerPartTowardZero) { EXPECT_EQ(number_text::value(GetParam().text), GetParam().value); }

// The exponent is applied before the fraction is dropped: "2.9e1" is 29 and "25e-1" is 2.5, so 2.
// Results beyond 32 bits stop at INT32_MAX or INT32_MIN instead of wrapping. A zero stays zero
// however large its exponent, so the exponent's size alone must not decide that a value is too
// big.
INSTANTIATE_TEST_SUITE_P(Texts, NumberValue,
                         ::testing::Values(ValueCase{"29", 29}, ValueCase{" 29", 29}, ValueCase{"029", 29},
                                           ValueCase{"-5", -5}, ValueCase{"+5", 0}, ValueCase{"1.5", 1},
                                           ValueCase{"9.9", 9}, ValueCase{"-1.5", -1}, ValueCase{"2.9e1", 29},
                                           ValueCase{"0.5", 0}, ValueCase{"1e1", 10}, ValueCase{"29 ", 29},
                                           ValueCase{"1,5", 1}, ValueCase{"12ab", 12}, ValueCase{"-0", 0},
                                           ValueCase{"1e-1", 0}, ValueCase{"25e-1", 2}, ValueCase{"0.0029e4", 29},
                                           ValueCase{".5e1", 5}, ValueCase{"\t-7", -7}, ValueCase{"- 5", 0},
                                           ValueCase{"", 0}, ValueCase{"2147483647", INT32_MAX},
                                           ValueCase{"-2147483648", INT32_MIN}, ValueCase{"2147483648", INT32_MAX},
                                           ValueCase{"99999999999", INT32_MAX}, ValueCase{"-99999999999", INT32_MIN},
                                           ValueCase{"1e9999999", INT32_MAX}, ValueCase{"0e9999999", 0},
                                           ValueCase{"0.0e99999999999", 0}, ValueCase{"5e-99999999999", 0}));

struct TwoDigitsCase {
    std::int32_t value;
    std::string form;
};

class TwoDigits : public ::testing::TestWithParam<TwoDigitsCase> {};

void PrintTo(const TwoDigitsCase& c, std::ostream* os) { *os << c.value; }

TEST_P(TwoDigits, FillsWithZerosAndDropsTheSign) {
    EXPECT_EQ(number_text::twoDigits(GetParam().value), GetParam().form);
}

// Two digits hold 0 to 99 once the sign is dropped; from 100 on, either way, the form is "##".
// INT32_MIN is included because its positive counterpart does not fit in 32 bits, so a plain
// negation would overflow.
INSTANTIATE_TEST_SUITE_P(Values, TwoDigits,
                         ::testing::Values(TwoDigitsCase{0, "00"}, TwoDigitsCase{9, "09"}, TwoDigitsCase{-1, "01"},
                                           TwoDigitsCase{-9, "09"}, TwoDigitsCase{10, "10"}, TwoDigitsCase{-10, "10"},
                                           TwoDigitsCase{99, "99"}, TwoDigitsCase{-99, "99"}, TwoDigitsCase{100, "##"},
                                           TwoDigitsCase{-100, "##"}, TwoDigitsCase{INT32_MIN, "##"},
                                           TwoDigitsCase{INT32_MAX, "##"}));

// Any bytes may come from the search box: every one- and two-byte text, and
// random texts of up to 50 bytes, give what the lookups promise.
using AnyInput = CatalogueTest;

// 256 one-byte and 65,536 two-byte texts. The calls run on from one another, each starting with
// the buffer the last one left; the probe clears the sink and copies the buffer itself, so nothing
// is reset here.
TEST_F(AnyInput, GetNameOnEveryOneAndTwoByteText) {
    for (int a = 0; a < 256; ++a) {
        const std::string one(1, static_cast<char>(a));
        ASSERT_EQ(probeGetName(one, sink), "") << "byte " << a;
        for (int b = 0; b < 256; ++b) {
            const std::string two = one + static_cast<char>(b);
            ASSERT_EQ(probeGetName(two, sink), "") << "bytes " << a << " " << b;
        }
    }
}

TEST_F(AnyInput, GetNumberOnEveryOneByteTextAndNamesWithOneByteChanged) {
    for (int a = 0; a < 256; ++a) ASSERT_EQ(probeGetNumber(std::string(1, static_cast<char>(a)), sink), "") << a;
    // A fixed seed gives the same changed names on each run, so a failure can be repeated.
    std::mt19937 random(29);
    for (std::int32_t n = 1; n <= 105; ++n) {
        std::string name(row(n).NOM.clipped());
        // The name is a copy, so the table is not touched. The new byte may fold like the old one,
        // as é for è, and the name still match; the probe therefore works out for itself whether a
        // row should be found.
        name[random() % name.size()] = static_cast<char>(random() % 256);
        ASSERT_EQ(probeGetNumber(name, sink), "") << escaped(name);
    }
}

TEST_F(AnyInput, RandomTextsOfUpToFiftyBytes) {
    std::mt19937 random(1252);
    // Bytes drawn mostly from those that mean something to the lookups.
    const std::string meaningful = cp("0123456789+-.eE, \t2AaBbéèàçÉ-") + "\xAD";
    for (int i = 0; i < 3000; ++i) {
        // Lengths 0 to 50, the width of the search box, with the empty text included.
        std::string text(random() % 51, ' ');
        // One character in four is drawn from all 256 values and the others from the meaningful
        // set; evenly drawn bytes would seldom form a number.
        for (char& c : text)
            c = random() % 4 == 0 ? static_cast<char>(random() % 256) : meaningful[random() % meaningful.size()];
        ASSERT_EQ(probeGetName(text, sink), "") << escaped(text);
        // Runs on what GETNAME left, which after a miss is a buffer whose NUMERO belongs to no
        // row.
        ASSERT_EQ(probeGetNumber(text, sink), "") << escaped(text);
        ASSERT_EQ(probeUpperStr(text), "") << escaped(text);
    }
}

}  // namespace
}  // namespace lafrance::testing
