// The comments: the sound button, automatic sound and its check box.
#include <QCheckBox>
#include <gtest/gtest.h>

#include "layout.h"
#include "program.h"

namespace lafrance::test {
namespace {
namespace c = control;

// Drops the flags, so that a test can compare the whole sequence of plays, order and count, in one
// line.
std::vector<std::string> paths(const Program& p) {
    std::vector<std::string> out;
    for (const Played& s : p.sounds) out.push_back(s.path);
    return out;
}

// The cast is unchecked: the control must stay a QCheckBox.
QCheckBox* box(Program& p) { return static_cast<QCheckBox*>(p.window().widget(c::SON_AUTO)); }

// The button plays from the buffer, not from what is displayed. Automatic sound is off, so the two
// searches are silent, and the four paths are the four clicks: one before the searches, two after
// 29, one after the failed 99.
TEST(Sound, TheButtonPlaysWhatTheBufferHolds) {
    Program p;
    p.run({
        [&] { p.click(c::SOUNDBUTTON); },  // before any lookup: the last row the build left
        [&] { p.search("29"); },
        [&] {
            p.click(c::SOUNDBUTTON);
            p.click(c::SOUNDBUTTON);
        },
        [&] { p.search("99"); },  // fails: the buffer keeps Finistère's path
        [&] { p.click(c::SOUNDBUTTON); },
        [&] {
            EXPECT_EQ(paths(p), (std::vector<std::string>{"C:\\WINDOWS\\MEDIA\\987.WAV", "C:\\WINDOWS\\MEDIA\\29.WAV",
                                                          "C:\\WINDOWS\\MEDIA\\29.WAV", "C:\\WINDOWS\\MEDIA\\29.WAV"}));
            for (const Played& s : p.sounds) EXPECT_EQ(s.flags, 1u);  // SND_ASYNC alone
            // The result is blank, yet the last click still played 29.
            EXPECT_EQ(p.shown(c::RESULTAT), QString());
        },
    });
}

// Of five refreshes two are heard. 29 and 13 come while the box is unchecked, and 0 finds nothing;
// 2B by search and 01 by a click in the list remain.
TEST(Sound, AutomaticSoundPlaysAtEachRefreshThatShowsAName) {
    Program p;
    p.run({
        [&] { p.search("29"); },  // off: silent
        [&] { p.click(c::SON_AUTO); },
        [&] {
            EXPECT_EQ(p.procedure().SON_AUTO, 1);
            EXPECT_TRUE(p.sounds.empty());  // checking plays nothing by itself
            p.search("2b");
        },
        [&] { p.clickRow(1); },
        [&] { p.search("0"); },  // not found: a blank result plays nothing
        [&] { p.click(c::SON_AUTO); },
        [&] { p.search("13"); },  // off again
        [&] {
            EXPECT_EQ(paths(p), (std::vector<std::string>{"C:\\WINDOWS\\MEDIA\\2B.WAV", "C:\\WINDOWS\\MEDIA\\01.WAV"}));
        },
    });
}

TEST(Sound, TheCheckBoxNamesItsState) {
    Program p;
    p.run({
        [&] {
            EXPECT_FALSE(box(p)->isChecked());
            // The text as the program holds it has a lone carriage return at first, and carriage
            // return plus line feed once rewritten; the check box shows both as one line break.
            // That difference lets a test tell the opening text from a rewritten one.
            EXPECT_EQ(p.window().text(c::SON_AUTO), "Pas de\rson");
            EXPECT_EQ(p.shown(c::SON_AUTO), QStringLiteral("Pas de\nson"));
            p.click(c::SON_AUTO);
        },
        [&] {
            EXPECT_TRUE(box(p)->isChecked());
            EXPECT_EQ(p.procedure().SON_AUTO, 1);
            EXPECT_EQ(p.window().text(c::SON_AUTO), "Son\r\nautomatique");
            EXPECT_EQ(p.shown(c::SON_AUTO), QStringLiteral("Son\nautomatique"));
            p.click(c::SON_AUTO);
        },
        [&] {
            EXPECT_FALSE(box(p)->isChecked());
            EXPECT_EQ(p.procedure().SON_AUTO, 0);
            EXPECT_EQ(p.window().text(c::SON_AUTO), "Pas de\r\nson");
        },
    });
}

// The box is reached by Tab and not toggled. The value stays off, but the text now has the
// carriage return and line feed of a rewritten one, so taking the focus was enough.
TEST(Sound, TheFocusAloneRewritesTheTextForTheValue) {
    Program p;
    p.run({
        [&] {
            p.click(c::SOUNDBUTTON);
            p.sounds.clear();
            p.key(Qt::Key_Tab);  // to the check box
        },
        [&] {
            ASSERT_EQ(p.focusedControl(), c::SON_AUTO);
            EXPECT_FALSE(box(p)->isChecked());
            EXPECT_EQ(p.window().text(c::SON_AUTO), "Pas de\r\nson");
        },
    });
}

struct Path {
    const char* stored;
    bool plays;
};
void PrintTo(const Path& p, std::ostream* os) { *os << "'" << p.stored << "'"; }

class PlaySound : public ::testing::TestWithParam<Path> {};

// Needs no window and no run(): the constructor has already put the recorder in place, and
// PLAYSOUND is called directly.
TEST_P(PlaySound, HandsOverTheBufferAsStoredUnlessBlank) {
    Program p;  // the recorder in the player's place
    NulTerminatedText<256> wave(GetParam().stored);
    PLAYSOUND(wave);
    if (GetParam().plays) {
        ASSERT_EQ(p.sounds.size(), 1u);
        EXPECT_EQ(p.sounds[0].path, GetParam().stored);
        EXPECT_EQ(p.sounds[0].flags, 1u);
    } else {
        EXPECT_TRUE(p.sounds.empty());
    }
    // The call must leave the caller's text as it was, whether it played or not.
    EXPECT_EQ(wave.view(), std::string_view(GetParam().stored));
}

// Nothing is trimmed on the way: blanks at either end reach the player, and only a text with
// nothing but blanks, or no characters, is held back.
INSTANTIATE_TEST_SUITE_P(Cases, PlaySound,
                         ::testing::Values(Path{"", false}, Path{"   ", false},
                                           Path{"C:\\WINDOWS\\MEDIA\\29.WAV", true},
                                           Path{"C:\\WINDOWS\\MEDIA\\29.WAV  ", true},  // its blanks go along
                                           Path{" x", true}));

}  // namespace
}  // namespace lafrance::test
