// The ASCII helpers: the 26 letters of each case and the ten digits, and every
// other byte of the code page left as it is.
#include <gtest/gtest.h>

#include <string>

#include "ascii.h"
#include "escaped.h"

namespace lafrance::ascii {
namespace {

// One byte with the answers expected for it. A byte that is no letter has itself as both upper and
// lower.
struct CharCase {
    char c;
    char upper;  // toUpper(c)
    char lower;  // toLower(c)
    bool isUpper, isLower, isDigit;
};

// GoogleTest calls this to show the parameter of a failing case. Inside lafrance, testing:: names
// lafrance::testing, which is why GoogleTest's own names are written with a leading ::.
void PrintTo(const CharCase& c, std::ostream* os) { *os << testing::escaped(std::string(1, c.c)); }

class AsciiChar : public ::testing::TestWithParam<CharCase> {};

TEST_P(AsciiChar, ClassAndCase) {
    const CharCase& c = GetParam();
    EXPECT_EQ(toUpper(c.c), c.upper);
    EXPECT_EQ(toLower(c.c), c.lower);
    EXPECT_EQ(isUpper(c.c), c.isUpper);
    EXPECT_EQ(isLower(c.c), c.isLower);
    // isLetter has no column of its own: it must agree with the two case tests taken together.
    EXPECT_EQ(isLetter(c.c), c.isUpper || c.isLower);
    EXPECT_EQ(isDigit(c.c), c.isDigit);
}

// The name generator goes through unsigned char because test names must be unique and may not
// contain a minus sign: '\xE9' gives Byte233 even where char is signed.
INSTANTIATE_TEST_SUITE_P(
    Bytes, AsciiChar,
    ::testing::Values(CharCase{'a', 'A', 'a', false, true, false}, CharCase{'z', 'Z', 'z', false, true, false},
                      CharCase{'A', 'A', 'a', true, false, false}, CharCase{'Z', 'Z', 'z', true, false, false},
                      CharCase{'m', 'M', 'm', false, true, false},
                      // Either side of the letters, 0x20 apart like the two cases.
                      CharCase{'@', '@', '@', false, false, false}, CharCase{'[', '[', '[', false, false, false},
                      CharCase{'`', '`', '`', false, false, false}, CharCase{'{', '{', '{', false, false, false},
                      CharCase{'0', '0', '0', false, false, true}, CharCase{'9', '9', '9', false, false, true},
                      CharCase{'/', '/', '/', false, false, false}, CharCase{':', ':', ':', false, false, false},
                      CharCase{' ', ' ', ' ', false, false, false}, CharCase{'\0', '\0', '\0', false, false, false},
                      CharCase{'\xE9', '\xE9', '\xE9', false, false, false},   // é keeps its case
                      CharCase{'\xC9', '\xC9', '\xC9', false, false, false},   // É
                      CharCase{'\x9A', '\x9A', '\x9A', false, false, false},   // š
                      CharCase{'\x80', '\x80', '\x80', false, false, false},   // €
                      CharCase{'\xFF', '\xFF', '\xFF', false, false, false}),  // ÿ
    [](const auto& info) { return "Byte" + std::to_string(static_cast<unsigned char>(info.param.c)); });

TEST(Ascii, NoByteOfTheUpperHalfIsALetterOrChanges) {
    // The counter is an int because a char could not pass 0xFF and the loop would not end.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char c = static_cast<char>(b);
        EXPECT_FALSE(isLetter(c)) << b;
        EXPECT_FALSE(isDigit(c)) << b;
        EXPECT_EQ(toUpper(c), c) << b;
        EXPECT_EQ(toLower(c), c) << b;
    }
}

// Walks all 26 lower-case letters, where the table above samples three of them.
TEST(Ascii, EachLetterGoesToTheOtherCaseAndBack) {
    for (char c = 'a'; c <= 'z'; ++c) {
        EXPECT_TRUE(isUpper(toUpper(c))) << c;
        EXPECT_EQ(toLower(toUpper(c)), c) << c;
        // Both cases must have the same place in the alphabet: for 'c', 'C' - 'A' and 'c' - 'a'
        // are both 2. A wrong but reversible mapping would pass the two checks before this one.
        EXPECT_EQ(toUpper(c) - 'A', c - 'a') << c;
    }
}

// One pair of texts with the answers of the three comparisons. The order matters for starts and
// ends, where other is the part looked for in s.
struct NoCaseCase {
    std::string s;
    std::string other;
    bool equal;   // equalNoCase(s, other)
    bool starts;  // startsWithNoCase(s, other)
    bool ends;    // endsWithNoCase(s, other)
};

void PrintTo(const NoCaseCase& c, std::ostream* os) {
    *os << testing::escaped(c.s) << " / " << testing::escaped(c.other);
}

class NoCase : public ::testing::TestWithParam<NoCaseCase> {};

TEST_P(NoCase, Comparisons) {
    const NoCaseCase& c = GetParam();
    EXPECT_EQ(equalNoCase(c.s, c.other), c.equal);
    // Equality must not depend on the order of its arguments, so it is asked both ways; the prefix
    // and suffix tests have no such symmetry.
    EXPECT_EQ(equalNoCase(c.other, c.s), c.equal);
    EXPECT_EQ(startsWithNoCase(c.s, c.other), c.starts);
    EXPECT_EQ(endsWithNoCase(c.s, c.other), c.ends);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoCase,
                         ::testing::Values(NoCaseCase{"HTTP://x.example", "http://X.EXAMPLE", true, true, true},
                                           NoCaseCase{"https://x", "http", false, true, false},
                                           NoCaseCase{"SndRec32.Exe", ".exe", false, false, true},
                                           NoCaseCase{"abc", "abc", true, true, true},
                                           NoCaseCase{"", "", true, true, true}, NoCaseCase{"a", "", false, true, true},
                                           NoCaseCase{"ab", "abc", false, false, false},  // longer than the text
                                           NoCaseCase{"abc", "b", false, false, false},
                                           NoCaseCase{"@[", "`{", false, false, false},  // 0x20 apart, yet no letters
                                           // è is not È
                                           NoCaseCase{"Finist\xE8re", "FINIST\xC8RE", false, false, false},
                                           NoCaseCase{"Finist\xE8re", "fINIST\xE8RE", true, true, true}));

// Checked while compiling: the build stops if one of the three can no longer be evaluated in a
// constant expression.
static_assert(equalNoCase("Ab", "aB") && startsWithNoCase("Mailto:x", "MAILTO:") && endsWithNoCase("x.WAV", ".wav"),
              "usable in constant expressions");

}  // namespace
}  // namespace lafrance::ascii
