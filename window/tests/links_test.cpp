// The three links, the recorder button, the help box and the about box, with
// stand-in programs on PATH in place of xdg-open and the recorders.
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "fake_programs.h"
#include "layout.h"
#include "program.h"
#include "queue.h"
#include "shell.h"

namespace lafrance::test {
namespace {
namespace c = control;
using platform::testing::FakePrograms;
using platform::testing::Started;

const QString kOpener = QStringLiteral("xdg-open");

// The address is held as a function, called when the test body runs, so the table below is built
// without computing one.
struct Link {
    const char* name;
    int control;
    std::string_view (*address)();
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const Link& l, std::ostream* os) { *os << l.name; }

class Links : public ::testing::TestWithParam<Link> {};

// Two clicks on one link must give two equal starts, and the globals must describe the last one.
TEST_P(Links, HandTheirAddressToTheShellAndKeepItsArguments) {
    const Link& l = GetParam();
    const std::string address(l.address());
    FakePrograms fakes;
    fakes.add(kOpener);
    Program p;
    // Filled inside the steps but checked after the run, because an ASSERT inside a lambda leaves
    // that lambda and not the test.
    std::optional<Started> first, second;
    p.run({
        [&] { p.click(l.control); },
        [&] {
            first = fakes.waitForStart(kOpener);
            // The first start is dropped before the second click, so that the second wait answers
            // for the second click and not for the record already there.
            fakes.forget(kOpener);
            // A second click opens it again.
            RETURNCODE = "";
            // RETURNCODE was blanked just before, so the value checked at the end must have been
            // written by this second opening.
            p.click(l.control);
        },
        [&] {
            second = fakes.waitForStart(kOpener);
            EXPECT_TRUE(p.boxes.empty());
        },
    });
    for (const auto& s : {first, second}) {
        ASSERT_TRUE(s.has_value());
        // A vector of one element means the address arrived whole. The mail link is the telling
        // case, as it contains a blank and angle brackets that a command line could split or
        // interpret.
        EXPECT_EQ(s->args, std::vector<std::string>{address});
        // canonicalPath resolves symbolic links, so a current folder reached through one is
        // expected under its real path.
        EXPECT_EQ(s->folder, QDir::current().canonicalPath().toStdString());
    }
    EXPECT_EQ(OPERATION, "open");
    EXPECT_EQ(ASSOCFILE, address);
    EXPECT_TRUE(PARAM.empty());
    EXPECT_EQ(FOLDER, platform::PATH());
    // Equality with PATH() would also hold if both were empty; this rules that out.
    EXPECT_FALSE(FOLDER.empty());
    // DISPLAYCMD starts at 0, so 1 can come from nothing but an opened link.
    EXPECT_EQ(DISPLAYCMD, 1);
    EXPECT_EQ(RETURNCODE, std::to_string(platform::kShellHandedOn));
}

// The last argument turns the name field into the test's suffix, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, Links,
                         ::testing::Values(Link{"Mail", c::REGIONMAIL, &authorMailLink},
                                           Link{"Valquin", c::REGIONWEB, &valquinSiteAddress},
                                           Link{"Regions", c::REGIONWEB2, &regionsPageAddress}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Links, TheAddressesHaveTheirForms) {
    EXPECT_EQ(authorMailLink(), "mailto:auteur<auteur@lafrance.example> ?Subject=France");
    EXPECT_TRUE(regionsPageAddress().ends_with("/axl/europe/france_regions.htm"));
    EXPECT_TRUE(valquinSiteAddress().starts_with("http://"));
    EXPECT_TRUE(valquinSiteAddress().ends_with(".example/"));
    // ASSOCFILE is a NulTerminatedText<256>: 255 characters and the terminator. A longer address
    // could not be kept whole.
    for (std::string_view a : {authorMailLink(), regionsPageAddress(), valquinSiteAddress()}) EXPECT_LE(a.size(), 255u);
}

TEST(Links, WithNothingToOpenThemTheResultIsKeptAndNothingShows) {
    FakePrograms fakes;  // no xdg-open
    Program p;
    // The search puts something on display first; on an empty window the closing checks could not
    // tell whether the failed link had disturbed anything.
    p.run({
        [&] { p.search("29"); },
        [&] { p.click(c::REGIONWEB); },
        [&] {
            // The result is kept as decimal text, hence the conversion of the numeric constant.
            EXPECT_EQ(RETURNCODE, std::to_string(platform::kShellNoAssociation));
            EXPECT_EQ(ASSOCFILE, valquinSiteAddress());
            EXPECT_TRUE(p.boxes.empty());
            // The window goes on as it was.
            EXPECT_EQ(p.shown(c::RESULTAT), QStringLiteral("Finistère"));
            EXPECT_EQ(p.shown(c::SCR_DEPTNUM), QStringLiteral("29"));
        },
    });
}

// --- The recorder ---------------------------------------------------------------

TEST(Recorder, TheButtonStartsTheSoundRecorder) {
    FakePrograms fakes;
    fakes.add("gnome-sound-recorder");
    Program p;
    std::optional<Started> s;
    p.run({
        [&] { p.click(c::ENREGISTREMENT); },
        [&] {
            s = fakes.waitForStart("gnome-sound-recorder");
            EXPECT_TRUE(p.boxes.empty());
        },
    });
    ASSERT_TRUE(s.has_value());
    // The recorder is started bare: no file name or option goes with it.
    EXPECT_TRUE(s->args.empty());
}

TEST(Recorder, OneThatCannotStartShowsNothing) {
    FakePrograms fakes;  // no recorder at all
    Program p;
    p.run({
        [&] {
            // Cleared right before the click, so an error left by earlier work cannot satisfy the
            // check in the next step.
            setErrorCode(0);
            p.click(c::ENREGISTREMENT);
        },
        [&] {
            EXPECT_EQ(ERRORCODE(), platform::kErrProgramNotFound);
            EXPECT_TRUE(p.boxes.empty());
        },
    });
}

// --- Help and about -------------------------------------------------------------

QString blanks(int n) { return QString(n, ' '); }

// The one box a click on `control` shows, line by line.
void expectBox(int control, const QStringList& lines, const QString& caption, QMessageBox::Icon icon) {
    Program p;
    p.run({[&] { p.click(control); }});
    // Fatal, as the next line takes the first element. It ends this helper and not the calling
    // test, which does nothing after the call.
    ASSERT_EQ(p.boxes.size(), 1u);
    const Box& b = p.boxes[0];
    // split keeps empty parts, so blank lines count, and the comparison is exact down to trailing
    // blanks.
    EXPECT_EQ(b.text.split('\n'), lines);
    EXPECT_EQ(b.linesShown, lines.size()) << "a line of the text shows broken in two";
    EXPECT_EQ(b.caption, caption);
    EXPECT_EQ(b.icon, icon);
    EXPECT_TRUE(b.modal);
    EXPECT_TRUE(b.ownedByWindow);
}

TEST(Help, ShowsWhereToRecordTheComments) {
    // The runs of blanks belong to the expected text; trimming one breaks both the length checks
    // and the comparison in expectBox.
    const QStringList lines = {
        QStringLiteral("Il vous est possible de faire des commentaires sur les départements"),
        QStringLiteral("pour indiquer, par exemple, leurs populations, leurs sous-préfectures,"),
        QStringLiteral("leurs activités économiques ou touristiques.") + blanks(4),
        QString(),
        QStringLiteral("Enregistrez les fichiers wav sous C:\\windows\\Media, de cette manière :") + blanks(1),
        QString(),
        blanks(9) + "01.wav" + blanks(2) + QStringLiteral("pour le département 01") + blanks(32),
        blanks(9) + "02.wav" + blanks(2) + QStringLiteral("pour le département 02") + blanks(32),
        blanks(9) + "2A.wav" + blanks(2) + "pour la Corse du Sud" + blanks(34),
        blanks(9) + "2B.wav" + blanks(2) + "pour la Haute Corse" + blanks(35),
        blanks(9) + "971.wav pour la Guadeloupe etc ...",
    };
    // 593 characters with the ten line breaks; the four file lines 71 each.
    EXPECT_EQ(lines.join('\n').size(), 593);
    // Indexes 6 to 9 are the lines for 01, 02, 2A and 2B. For 01: 9 blanks, 6 for the file name, 2
    // blanks, 22 of text and 32 blanks make 71; for 2A the text is 20 long, so 34 blanks follow.
    for (int i = 6; i <= 9; ++i) EXPECT_EQ(lines[i].size(), 71) << i + 1;
    expectBox(c::AIDE, lines, QStringLiteral(" à propos de l'enregistrement ..."), QMessageBox::Information);
}

TEST(About, ThanksThoseWhoHelped) {
    // The first line is three blanks, not an empty line, and some lines end in blanks; all of them
    // are compared.
    const QStringList lines = {
        blanks(3),
        QStringLiteral("Ce logiciel a été réalisé grâce à Lusquin, mon fils (10 ans)"),
        QStringLiteral("qui m'avait demandé de faire un petit programme pour "),
        QStringLiteral("mémoriser plus facilement les départements Français."),
        QString(),
        QStringLiteral("Il a été développé en code source à partir de quorvel pour windows."),
        QStringLiteral("A ce propos, je tenais à remercier particulièrement Ambrosel Valquin qui  "),
        QStringLiteral("m'a beaucoup aidé pour améliorer cette application. "),
        QStringLiteral("Un grand merci aussi à Perrond Dusanvre qui m'a permis d'utiliser"),
        QStringLiteral("ses cartes."),
    };
    expectBox(c::ABOUT, lines, QStringLiteral("à propos"), QMessageBox::Question);
}

// Both boxes are opened in one session, over a search result that must survive them.
TEST(HelpAndAbout, ChangeNothingOnDisplay) {
    Program p;
    p.run({
        [&] { p.search("29"); },
        [&] { p.click(c::AIDE); },
        [&] { p.click(c::ABOUT); },
        [&] {
            EXPECT_EQ(p.boxes.size(), 2u);
            EXPECT_EQ(p.shown(c::RESULTAT), QStringLiteral("Finistère"));
            EXPECT_EQ(p.shown(c::DEPTS_PREFECTURE), QStringLiteral("Quimper"));
            EXPECT_EQ(p.shown(c::SCR_DEPTNUM), QStringLiteral("29"));
            // Number 29 stands in row 30 because Corsica fills two rows, 20 for 2 A and 21 for 2
            // B, which pushes the later mainland numbers down by one.
            EXPECT_EQ(p.highlightedRow(), 30);
        },
    });
}

}  // namespace
}  // namespace lafrance::test
