/*
 * Checks the two halves of a list's formatting: parseListFormat, which splits a format string into
 * columns, and applyPicture, which cuts a field's text to a picture. A column starts with its
 * width and a justification letter, and its modifiers follow until the next width. A fault stops
 * the parser, which reports it and hands back the columns completed before.
 */
#include <gtest/gtest.h>

#include "cp1252.h"
#include "list_format.h"

namespace lafrance::gui {
namespace {

TEST(ListFormat, TheWindowsListFormat) {
    // The text is converted to code page 1252 for the parser, and the headers are converted back
    // before they are compared.
    const ListFormat f =
        parseListFormat(cp1252::lit("58C(2)|FM~N°~@s3@#2#55L(2)|~Départements ( Dom-Tom)~C@s30@?#3#").view());
    EXPECT_EQ(f.error, "");
    ASSERT_EQ(f.columns.size(), 2u);
    const ListColumn& n = f.columns[0];
    EXPECT_EQ(n.width, 58);
    EXPECT_EQ(n.justify, Justify::Center);
    EXPECT_EQ(n.offset, 2);
    EXPECT_TRUE(n.rightLine);
    EXPECT_TRUE(n.fixed);
    EXPECT_TRUE(n.resizable);
    EXPECT_EQ(cp1252::toUtf8(n.header), "N°");
    EXPECT_EQ(n.headerJustify, Justify::Center);  // the column's own
    EXPECT_EQ(n.picture, "@s3");
    EXPECT_FALSE(n.locator);
    EXPECT_EQ(n.field, 2);
    const ListColumn& d = f.columns[1];
    EXPECT_EQ(d.width, 55);
    EXPECT_EQ(d.justify, Justify::Left);
    EXPECT_EQ(d.offset, 2);
    EXPECT_TRUE(d.rightLine);
    EXPECT_FALSE(d.fixed);
    EXPECT_FALSE(d.resizable);
    EXPECT_EQ(cp1252::toUtf8(d.header), "Départements ( Dom-Tom)");
    // The C after the closing tilde applies to the header alone: the column itself stays left,
    // from 55L.
    EXPECT_EQ(d.headerJustify, Justify::Center);
    EXPECT_EQ(d.picture, "@s30");
    EXPECT_TRUE(d.locator);
    EXPECT_EQ(d.field, 3);
}

TEST(ListFormat, ModifiersInAnyOrderAndNoOffset) {
    // The field number comes first here and the line last. The digit 4 after the bar starts the
    // second column.
    const ListFormat f = parseListFormat("10R#7#?~X~L@S4@M|4D");
    EXPECT_EQ(f.error, "");
    ASSERT_EQ(f.columns.size(), 2u);
    EXPECT_EQ(f.columns[0].justify, Justify::Right);
    EXPECT_EQ(f.columns[0].offset, 0);
    EXPECT_EQ(f.columns[0].field, 7);
    EXPECT_TRUE(f.columns[0].locator);
    EXPECT_EQ(f.columns[0].header, "X");
    EXPECT_EQ(f.columns[0].headerJustify, Justify::Left);
    EXPECT_EQ(f.columns[0].picture, "@S4");
    EXPECT_TRUE(f.columns[0].resizable);
    EXPECT_TRUE(f.columns[0].rightLine);
    EXPECT_EQ(f.columns[1].width, 4);
    EXPECT_EQ(f.columns[1].justify, Justify::Decimal);
    // 4D gives no header, and its header justification still follows the column's.
    EXPECT_EQ(f.columns[1].headerJustify, Justify::Decimal);
}

struct Bad {
    const char* format;
    std::size_t columnsKept;
};
// Shows the format itself in the test output, in quotes.
void PrintTo(const Bad& b, std::ostream* os) { *os << "'" << b.format << "'"; }

class BadFormat : public ::testing::TestWithParam<Bad> {};

TEST_P(BadFormat, StopsWithAnErrorKeepingTheColumnsBefore) {
    const ListFormat f = parseListFormat(GetParam().format);
    EXPECT_NE(f.error, "");
    EXPECT_EQ(f.columns.size(), GetParam().columnsKept);
}

// The faults are in turn a missing width, a missing letter, an unknown letter, an unclosed offset,
// header and picture, and a field that is no number. In the last case 12L#2# is complete before
// the % spoils the second column, so one column is kept.
INSTANTIATE_TEST_SUITE_P(Cases, BadFormat,
                         ::testing::Values(Bad{"L", 0}, Bad{"12", 0}, Bad{"12X", 0}, Bad{"12L(3", 0},
                                           Bad{"12L~open", 0}, Bad{"12L@s3", 0}, Bad{"12L#x#", 0},
                                           Bad{"12L#2#5L%", 1}));

TEST(ListFormat, PicturesCutTheValue) {
    // The padding at the end is dropped, while a space inside the text, as in "2 A", stays and
    // counts towards the length.
    EXPECT_EQ(applyPicture("Finistère                     ", "@s30"), "Finistère");
    EXPECT_EQ(applyPicture("abcdef", "@s3"), "abc");
    EXPECT_EQ(applyPicture("abcdef", "@S3"), "abc");
    EXPECT_EQ(applyPicture("2 A", "@s3"), "2 A");
    EXPECT_EQ(applyPicture("abc  ", ""), "abc");
    EXPECT_EQ(applyPicture("abc", "@s0"), "");
}

}  // namespace
}  // namespace lafrance::gui
