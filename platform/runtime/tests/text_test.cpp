// The two text types, their comparison and the cp1252 conversions.
#include <gtest/gtest.h>

#include <string>

#include "cp1252.h"
#include "cp_literal.h"
#include "escaped.h"
#include "text.h"

namespace lafrance {
namespace {

// One row drives both ways into a FixedText, the constructor and assignment. The fields are
// std::string because one row holds a NUL in the middle, which a plain C string would end at.
struct AssignCase {
    std::string value;
    std::string stored;  // the 5 characters a FixedText<5> holds
};

// gtest finds this overload by argument-dependent lookup, so it must stay in the namespace of its
// type.
void PrintTo(const AssignCase& c, std::ostream* os) { *os << testing::escaped(c.value); }

class FixedTextAssign : public ::testing::TestWithParam<AssignCase> {};

TEST_P(FixedTextAssign, PadsWithSpacesAndCutsLongerValues) {
    const FixedText<5> t(GetParam().value);
    // The view is compared byte for byte, length included, so the padding counts. Comparing
    // through FixedText's own == would hide a missing pad.
    EXPECT_EQ(t.view(), GetParam().stored);
    // Starting from a full buffer shows that assign writes all N places: "ab" must give "ab   "
    // and not "abxxx".
    FixedText<5> assigned("xxxxx");
    assigned = GetParam().value;
    EXPECT_EQ(assigned.view(), GetParam().stored);
}

// assign copies min(length, 5) bytes and pads the rest, so 8 characters lose their last 3 and an
// empty value gives 5 spaces. Tabs and NULs are copied as ordinary bytes. The NUL row passes its
// lengths because a std::string built from the bare literal would stop after "a".
INSTANTIATE_TEST_SUITE_P(Values, FixedTextAssign,
                         ::testing::Values(AssignCase{"", "     "}, AssignCase{"ab", "ab   "},
                                           AssignCase{"abcde", "abcde"}, AssignCase{"abcdefgh", "abcde"},
                                           AssignCase{"  a", "  a  "}, AssignCase{"a\tb", "a\tb  "},
                                           AssignCase{std::string("a\0b", 3), std::string("a\0b  ", 5)}));

TEST(FixedText, DefaultHoldsSpaces) {
    EXPECT_EQ(FixedText<3>().view(), "   ");
    EXPECT_TRUE(FixedText<3>().blank());
}

TEST(FixedText, ClearGivesSpaces) {
    FixedText<4> t("abcd");
    // The buffer is full beforehand, so a clear that missed a place would leave a letter in the
    // view.
    t.clear();
    EXPECT_EQ(t.view(), "    ");
}

struct CompareCase {
    std::string a;
    std::string b;
    // The expected sign of compareText(a, b). Zero also means that equalText must be true.
    int sign;  // -1, 0, 1
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << testing::escaped(c.a); }

class TextComparison : public ::testing::TestWithParam<CompareCase> {};

// A strong_ordering compares with the literal 0 but not with an int variable, so it is turned into
// a number the table can hold.
static int signOf(std::strong_ordering o) { return o < 0 ? -1 : o > 0 ? 1 : 0; }

TEST_P(TextComparison, ByteOrderShorterPaddedWithSpaces) {
    const auto& c = GetParam();
    EXPECT_EQ(signOf(compareText(c.a, c.b)), c.sign);
    // Swapping the arguments must flip the sign. This covers the padding on both sides, as the
    // shorter text is now the other argument.
    EXPECT_EQ(signOf(compareText(c.b, c.a)), -c.sign);
    EXPECT_EQ(equalText(c.a, c.b), c.sign == 0);
}

// "ab" against "ab\t" differs at index 2, where the pad 0x20 meets 0x09, hence 1. "z" is 0x7A and
// sorts before 0xE9, which as a signed char would be negative and come first. "Ile\xAD" is a
// literal of its own because the hex escape would otherwise swallow the "de" after it.
INSTANTIATE_TEST_SUITE_P(Cases, TextComparison,
                         ::testing::Values(CompareCase{"Corse", "Corse ", 0}, CompareCase{"", "   ", 0},
                                           CompareCase{"a", "A", 1},      // no case folding
                                           CompareCase{"e", "\xE9", -1},  // nor accent folding: e before é
                                           CompareCase{"z", "\xE9", -1},  // bytes compare unsigned
                                           CompareCase{"Ile\xAD"
                                                       "de",
                                                       "Ile-de", 1},
                                           CompareCase{"ab", "ab\t",
                                                       1},  // a tab is no space: the pad (0x20) sorts after it
                                           CompareCase{" a", "a", -1},    // leading spaces count
                                           CompareCase{"2 A", "2A", -1},  // ' ' (0x20) before 'A'
                                           CompareCase{std::string("a\0", 2), "a", -1}));

TEST(FixedText, EqualityAcrossWidthsIgnoresTrailingSpaces) {
    // The widths differ, so compareText takes its padding path: 27 places of the wider text are
    // checked against the pad.
    EXPECT_TRUE(FixedText<3>("01") == FixedText<30>("01"));
    EXPECT_TRUE(FixedText<3>("01") == std::string_view("01"));
    EXPECT_FALSE(FixedText<3>("01") == std::string_view(" 01"));
    // The compiler derives < from operator<=>. The first byte decides here, so the greater width
    // of the left side has no weight.
    EXPECT_TRUE(FixedText<5>("ab") < FixedText<3>("b"));
}

struct ClipCase {
    std::string in;
    std::string clipped;
    std::string stripped;  // leading spaces removed
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << testing::escaped(c.in); }

class Clip : public ::testing::TestWithParam<ClipCase> {};

// isBlank has no column of its own: a text is blank exactly when its clipped form is empty.
TEST_P(Clip, OnlySpacesCount) {
    EXPECT_EQ(clip(GetParam().in), GetParam().clipped);
    EXPECT_EQ(stripLeading(GetParam().in), GetParam().stripped);
    EXPECT_EQ(isBlank(GetParam().in), GetParam().clipped.empty());
}

// For " a b " clip drops the last of 5 characters and stripLeading the first, while the inner
// space stays. In "a \0" the NUL is the last character and no space, so the space before it is
// kept too.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clip,
    ::testing::Values(ClipCase{"", "", ""}, ClipCase{"   ", "", ""}, ClipCase{" a b ", " a b", "a b "},
                      ClipCase{"a\t", "a\t", "a\t"}, ClipCase{"\ta ", "\ta", "\ta "},
                      ClipCase{std::string("a \0", 3), std::string("a \0", 3), std::string("a \0", 3)}));

TEST(NulTerminatedText, KeepsAtMostCapacityLessOne) {
    // With N = 4, assign copies min(6, 3) = 3 bytes and leaves the last place for the NUL.
    NulTerminatedText<4> t("abcdef");
    EXPECT_EQ(t.view(), "abc");
    EXPECT_EQ(t.data()[3], '\0');
    // The shorter value must also overwrite the "c" at index 2, which assign does by filling the
    // rest of the buffer with NULs.
    t = "ab";
    EXPECT_EQ(t.view(), "ab");
    EXPECT_EQ(t.data()[2], '\0');
    EXPECT_EQ(t.data()[3], '\0');  // nothing of the longer value is left behind
}

TEST(NulTerminatedText, EmptyAndCleared) {
    NulTerminatedText<8> t;
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.view(), "");
    t = "C:\\X";
    EXPECT_FALSE(t.empty());
    t.clear();
    EXPECT_TRUE(t.empty());
}

TEST(NulTerminatedText, ViewEndsAtTheFirstNul) {
    // The explicit length 5 carries the NUL into the buffer. assign copies all 5 bytes, so "cd" is
    // still stored, but view stops at index 2.
    NulTerminatedText<8> t(std::string_view("ab\0cd", 5));
    EXPECT_EQ(t.view(), "ab");
}

TEST(Cp1252, LiteralsAreConvertedAtCompileTime) {
    // constexpr forces the conversion to happen while compiling. The character takes two bytes in
    // UTF-8 source and must come out as one.
    constexpr auto e = cp1252::lit("é");
    static_assert(e.length == 1);
    EXPECT_EQ(e.view(), "\xE9");
    constexpr auto ile = cp1252::lit("Ile\u00ADde-France");
    EXPECT_EQ(ile.view(),
              "Ile\xAD"
              "de-France");
    constexpr auto euro = cp1252::lit("€œŸ");
    EXPECT_EQ(euro.view(), "\x80\x9C\x9F");
}

TEST(Cp1252, CpLiteralsHaveOneStaticCopy) {
    constexpr std::string_view label = cp<"Département :">();
    // No split is needed after \xE9 here, since "p" is not a hex digit and ends the escape.
    static_assert(label == std::string_view("D\xE9partement :"));
    // Every use of one literal reads the same bytes, so views of it outlive any call.
    EXPECT_EQ(cp<"Département :">().data(), label.data());
    EXPECT_EQ(cp<"€">(), "\x80");
}

TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(cp1252::fromUtf8(cp1252::toUtf8(one)), one) << "byte " << b;
    }
}

struct Utf8Case {
    std::string utf8;
    std::string cp;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << testing::escaped(c.utf8); }

class Cp1252Conversion : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Cp1252Conversion, FromUtf8) { EXPECT_EQ(cp1252::fromUtf8(GetParam().utf8), GetParam().cp); }

// A cut sequence gives one "?" for all its bytes, as E2 82 shows, and a good character after a bad
// byte survives: "\x80x" becomes "?x". A valid character of four bytes without a cp1252 byte also
// gives a single "?".
INSTANTIATE_TEST_SUITE_P(Cases, Cp1252Conversion,
                         ::testing::Values(Utf8Case{"Finistère", "Finist\xE8re"}, Utf8Case{"€", "\x80"},
                                           Utf8Case{"\u0100", "?"},  // no cp1252 byte
                                           Utf8Case{"\xFF", "?"},    // not UTF-8
                                           Utf8Case{"a\xC3", "a?"},  // cut short at the end
                                           Utf8Case{"\xE2\x82", "?"},
                                           Utf8Case{"\x80x", "?x"},           // a lone continuation byte
                                           Utf8Case{"\xF0\x9F\x98\x80", "?"}  // outside the BMP
                                           ));

TEST(Cp1252, ToUtf8OfTheAccentedLetters) {
    EXPECT_EQ(cp1252::toUtf8("Polyn\xE9sie-Fran\xE7"
                             "aise"),
              "Polynésie-Française");
    // 0x80 maps to the euro sign, while 0x81 becomes the control character of the same number,
    // which lets that byte survive the round trip.
    EXPECT_EQ(cp1252::toUtf8("\x80\x81"), "€\u0081");
}

}  // namespace
}  // namespace lafrance
