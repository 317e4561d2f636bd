// How a command line falls into words.
#include <gtest/gtest.h>

#include "shell.h"

namespace lafrance::platform {
namespace {

struct Split {
    const char* line;
    std::vector<std::string> words;
};
void PrintTo(const Split& s, std::ostream* os) { *os << "[" << s.line << "]"; }

class SplitCommandLine : public ::testing::TestWithParam<Split> {};

TEST_P(SplitCommandLine, AsWindowsSplitsIt) { EXPECT_EQ(splitCommandLine(GetParam().line), GetParam().words); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCommandLine,
    ::testing::Values(Split{"sndrec32.exe", {"sndrec32.exe"}}, Split{"", {}}, Split{" \t ", {}},
                      Split{"  a\tb  c ", {"a", "b", "c"}}, Split{R"(prog "two words" x)", {"prog", "two words", "x"}},
                      Split{R"(a"b c"d)", {"ab cd"}},                              // quotes within a word
                      Split{R"("" x)", {"", "x"}},                                 // an empty word
                      Split{R"(C:\dir\prog.exe x)", {R"(C:\dir\prog.exe)", "x"}},  // backslashes as they are
                      Split{R"(a\"b)", {R"(a"b)"}},                                // 1 backslash: a literal quote
                      Split{R"(a\\"b c")", {R"(a\b c)"}},                          // 2: one backslash, the quote groups
                      Split{R"(a\\\"b)", {R"(a\"b)"}},  // 3: one backslash and a literal quote
                      Split{R"("a""b")", {R"(a"b)"}},   // "" within quotes
                      Split{R"("unclosed word)", {"unclosed word"}},
                      Split{"$(rm -rf x);|&", {"$(rm", "-rf", "x);|&"}}));  // nothing else is special

}  // namespace
}  // namespace lafrance::platform
