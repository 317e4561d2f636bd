// IsLetter looks at the first character alone, and at the ASCII letters alone.
#include <gtest/gtest.h>

#include <string>

#include "escaped.h"
#include "letters.h"

namespace lafrance {
namespace {

struct LetterCase {
    std::string text;
    bool letter;
};

void PrintTo(const LetterCase& c, std::ostream* os) { *os << testing::escaped(c.text); }

class IsLetterOf : public ::testing::TestWithParam<LetterCase> {};

TEST_P(IsLetterOf, TheFirstCharacter) { EXPECT_EQ(IsLetter(GetParam().text), GetParam().letter); }

INSTANTIATE_TEST_SUITE_P(Cases, IsLetterOf,
                         ::testing::Values(LetterCase{"A", true}, LetterCase{"Z", true}, LetterCase{"a", true},
                                           LetterCase{"z", true}, LetterCase{"Finist\xE8re", true},
                                           // A number, even with a letter after it; a blank first.
                                           LetterCase{"2A", false}, LetterCase{" Ain", false}, LetterCase{"", false},
                                           // Either side of A-Z and of a-z.
                                           LetterCase{"@", false}, LetterCase{"[", false}, LetterCase{"`", false},
                                           LetterCase{"{", false},
                                           // É and é, and a NUL before a letter.
                                           LetterCase{"\xC9vry", false}, LetterCase{"\xE9", false},
                                           LetterCase{std::string("\0A", 2), false}));

}  // namespace
}  // namespace lafrance
