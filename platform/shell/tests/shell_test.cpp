// The shell call, the program start and the current directory, with stand-in
// programs on PATH in place of xdg-open and the recorders.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "cp1252.h"
#include "fake_programs.h"
#include "queue.h"
#include "shell.h"

namespace lafrance::platform {
namespace {

using testing::FakePrograms;
using testing::Started;

const QString kOpener = QStringLiteral("xdg-open");

std::string canonical(const QString& folder) { return QFileInfo(folder).canonicalFilePath().toStdString(); }

// The process's current directory, put back after the test.
class CurrentDirectory {
public:
    // The current directory belongs to the whole process, so a test that changes it would move the
    // start folder of the tests after it.
    CurrentDirectory() : saved_(QDir::currentPath()) {}
    ~CurrentDirectory() { QDir::setCurrent(saved_); }

private:
    QString saved_;
};

// --- ShellExecuteA --------------------------------------------------------------

class OpensAddress : public ::testing::TestWithParam<const char*> {};

TEST_P(OpensAddress, AsTheOpenersOneArgumentInTheWorkingFolder) {
    FakePrograms fakes;
    fakes.add(kOpener);
    QTemporaryDir work;
    // A working folder whose name needs cp1252: a blank and an accent.
    ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("dossier é")));
    const QString folder = work.filePath(QStringLiteral("dossier é"));
    // Qt names the folder in Unicode, while ShellExecuteA takes cp1252. Passing the UTF-8 bytes
    // would name a different folder and give kShellPathNotFound.
    const std::string folderText = cp1252::fromUtf8(folder.toStdString());

    const int result = ShellExecuteA(nullptr, "open", GetParam(), "", folderText.c_str(), SW_SHOWNORMAL);

    EXPECT_GT(result, 32);
    // The opener is started detached, so ShellExecuteA can return before the script has written
    // its record. The test has to wait for it.
    const std::optional<Started> s = fakes.waitForStart(kOpener);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->folder, canonical(folder));
    // One element means that blanks and quotes in the address did not split it.
    EXPECT_EQ(s->args, std::vector<std::string>{GetParam()});
    // Nothing in the address was run.
    EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// The addresses hold blanks, angle brackets and an upper-case scheme, which is matched without
// regard to case. The last one holds touch commands in several shell forms: a shell reading it
// would create files in the working folder, which the test expects to stay empty.
INSTANTIATE_TEST_SUITE_P(Cases, OpensAddress,
                         ::testing::Values("http://dusanvre.example/axl/europe/france_regions.htm",
                                           "http://valquin.example/",
                                           "mailto:auteur<auteur@lafrance.example> ?Subject=France",
                                           "HTTPS://Example.org/a b",
                                           "http://x.example/?q=$(touch a);`touch b`;'\"|touch c &"));

// A cp1252 text and the UTF-8 a started program reads for it.
struct Cp1252Word {
    // Becomes part of the test's name, so it may hold just letters, digits and underscores.
    const char* name;
    const char* cp;
    const char* utf8;
};
void PrintTo(const Cp1252Word& w, std::ostream* os) { *os << w.name; }

class OpensCp1252Address : public ::testing::TestWithParam<Cp1252Word> {};

TEST_P(OpensCp1252Address, AsTheCharactersItsBytesStandFor) {
    FakePrograms fakes;
    fakes.add(kOpener);
    ASSERT_GT(ShellExecuteA(nullptr, "open", GetParam().cp, "", nullptr, SW_SHOWNORMAL), 32);
    const std::optional<Started> s = fakes.waitForStart(kOpener);
    ASSERT_TRUE(s.has_value());
    // The record holds the raw bytes of the argument, so this checks the conversion from cp1252 to
    // the UTF-8 of the started process.
    EXPECT_EQ(s->args, std::vector<std::string>{GetParam().utf8});
}

// The words take bytes from both upper parts of the code page: \xE9 becomes two UTF-8 bytes and
// \x80 becomes three. The soft hyphen must pass through, though it is often invisible when
// displayed.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpensCp1252Address,
    ::testing::Values(Cp1252Word{"EAcute", "http://x.example/Finist\xE8re?d=\xE9t\xE9",
                                 "http://x.example/Finistère?d=été"},
                      Cp1252Word{"Euro", "mailto:x@y.example?subject=10\x80", "mailto:x@y.example?subject=10€"},
                      Cp1252Word{"HighRow", "http://x.example/\x8C\x9F\x85", "http://x.example/ŒŸ…"},
                      Cp1252Word{"SoftHyphen", "http://x.example/Ile\xAD-de", "http://x.example/Ile\u00AD-de"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShellExecute, NoVerbOpensAndNoFolderMeansTheCurrentOne) {
    FakePrograms fakes;
    fakes.add(kOpener);
    // Null pointers count as empty texts: an empty verb passes the verb check, and an empty folder
    // is replaced by the current directory.
    EXPECT_GT(ShellExecuteA(nullptr, nullptr, "mailto:x@y.example", nullptr, nullptr, 0), 32);
    const std::optional<Started> s = fakes.waitForStart(kOpener);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->folder, canonical(QDir::currentPath()));
    EXPECT_EQ(s->args, std::vector<std::string>{"mailto:x@y.example"});
}

struct Refused {
    const char* name;
    const char* verb;
    const char* file;
    // Null stands for the current directory, so a row without a folder cannot fail on that check.
    const char* folder;
    int result;
};

class ShellRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(ShellRefuses, WithItsErrorNumberAndStartsNothing) {
    const Refused& r = GetParam();
    FakePrograms fakes;
    fakes.add(kOpener);
    // The opener is present and runnable, so the number returned comes from the checks on the
    // arguments and not from a missing program.
    EXPECT_EQ(ShellExecuteA(nullptr, r.verb, r.file, "", r.folder, SW_SHOWNORMAL), r.result);
    // A call that goes through afterwards is the only one the opener saw.
    ASSERT_GT(ShellExecuteA(nullptr, "open", "http://after.example/", "", nullptr, SW_SHOWNORMAL), 32);
    const std::optional<Started> s = fakes.waitForStart(kOpener);
    ASSERT_TRUE(s.has_value());
    // The record keeps one start, the last one moved into place, so its argument is checked and
    // not just its presence.
    EXPECT_EQ(s->args, std::vector<std::string>{"http://after.example/"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellRefuses,
    ::testing::Values(Refused{"LocalFile", "open", "/etc/passwd", nullptr, kShellAccessDenied},
                      Refused{"FileScheme", "open", "file:///etc/passwd", nullptr, kShellAccessDenied},
                      Refused{"OtherScheme", "open", "ftp://x.example/", nullptr, kShellAccessDenied},
                      Refused{"ScriptScheme", "open", "javascript:alert(1)", nullptr, kShellAccessDenied},
                      Refused{"HttpWithoutSlashes", "open", "http:x.example", nullptr, kShellAccessDenied},
                      Refused{"AnOption", "open", "--help", nullptr, kShellAccessDenied},
                      Refused{"ALineBreak", "open", "http://x.example/\nfile:///etc/passwd", nullptr,
                              kShellAccessDenied},
                      Refused{"NoAddress", "open", "", nullptr, kShellFileNotFound},
                      Refused{"NullAddress", "open", nullptr, nullptr, kShellFileNotFound},
                      Refused{"AnotherVerb", "print", "http://x.example/", nullptr, kShellNoAssociation},
                      Refused{"NoSuchFolder", "open", "http://x.example/", "/no/such/folder", kShellPathNotFound}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShellExecute, WithoutAnOpenerGivesAnErrorNumber) {
    FakePrograms fakes;  // PATH holds nothing
    EXPECT_EQ(ShellExecuteA(nullptr, "open", "http://x.example/", "", nullptr, SW_SHOWNORMAL), kShellNoAssociation);
    // The file now exists under the right name but without execute permission, so the PATH search
    // passes over it and the result stays the same.
    fakes.add(kOpener, /*executable=*/false);
    EXPECT_EQ(ShellExecuteA(nullptr, "open", "http://x.example/", "", nullptr, SW_SHOWNORMAL), kShellNoAssociation);
    EXPECT_FALSE(fakes.started(kOpener));  // it could not have run
}

// --- RunProgram -----------------------------------------------------------------

class SoundRecorder : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundRecorder, IsTheFirstRecorderFoundOnPath) {
    FakePrograms fakes;
    // The first entry of kSoundRecorders is absent from PATH, so the search has to go on to the
    // second.
    fakes.add("audacity");
    // A value that RunProgram does not set itself, so the 0 below must have been written by the
    // call.
    setErrorCode(99);
    RunProgram(GetParam(), 0);
    EXPECT_EQ(ERRORCODE(), 0);
    const std::optional<Started> s = fakes.waitForStart("audacity");
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->args, std::vector<std::string>{});
    // RunProgram gives no working folder, so the recorder inherits the one of this process.
    EXPECT_EQ(s->folder, canonical(QDir::currentPath()));
}

// The command line is split before the name is compared, so outer blanks and quotes are gone by
// then, and the comparison ignores case.
INSTANTIATE_TEST_SUITE_P(Names, SoundRecorder,
                         ::testing::Values("sndrec32.exe", "SNDREC32.EXE", "sndrec32", "SndRec32.Exe",
                                           "  sndrec32.exe  ", "\"sndrec32.exe\""));

TEST(RunProgram, PrefersTheRecorderListedFirstAndPassesItsArguments) {
    FakePrograms fakes;
    fakes.add("audacity");
    // Added last but expected to win: the order of kSoundRecorders decides, not the order in which
    // the programs appeared.
    fakes.add("gnome-sound-recorder");
    // The Windows name is replaced, but the words after it are passed on. No backslash stands
    // directly before a double quote, so the path keeps them all.
    RunProgram("sndrec32.exe /play \"C:\\WINDOWS\\MEDIA\\29.WAV\"", 0);
    EXPECT_EQ(ERRORCODE(), 0);
    const std::optional<Started> s = fakes.waitForStart("gnome-sound-recorder");
    ASSERT_TRUE(s.has_value());
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(s->args, (std::vector<std::string>{"/play", "C:\\WINDOWS\\MEDIA\\29.WAV"}));
}

TEST(RunProgram, AnyOtherProgramWithItsWordsAsArguments) {
    FakePrograms fakes;
    fakes.add("enregistreur");
    // The single backslash before a quote gives a literal quote, so c\"d arrives as c"d. "$(touch
    // x)" is merely two words cut at the blank, and * stays a star because no shell expands it.
    RunProgram(R"(enregistreur "deux mots" c\"d $(touch x) *)", 0);
    EXPECT_EQ(ERRORCODE(), 0);
    const std::optional<Started> s = fakes.waitForStart("enregistreur");
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->args, (std::vector<std::string>{"deux mots", "c\"d", "$(touch", "x)", "*"}));
    // Named by its path too.
    fakes.forget("enregistreur");
    // A name with a slash is checked as a file in its own right, without a search on PATH.
    const std::string byPath = (fakes.folder() + "/enregistreur").toStdString();
    RunProgram(byPath + " un", 0);
    // The earlier record was removed first, otherwise this wait would end at once with the old
    // arguments.
    const std::optional<Started> again = fakes.waitForStart("enregistreur");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->args, std::vector<std::string>{"un"});
}

TEST(RunProgram, ItsNameAndArgumentsInCp1252ReachItAsTheirCharacters) {
    FakePrograms fakes;
    const QString name = QStringLiteral("enregistreur-é");
    fakes.add(name);
    // The program's name is converted before the search too, or the file with the accent would not
    // be found. Splitting works on the cp1252 bytes, and the conversion follows word by word.
    RunProgram("enregistreur-\xE9 \"C:\\\xC9t\xE9\\29.WAV\" 10\x80 \x9C", 0);
    EXPECT_EQ(ERRORCODE(), 0);
    const std::optional<Started> s = fakes.waitForStart(name);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->args, (std::vector<std::string>{"C:\\Été\\29.WAV", "10€", "œ"}));
}

TEST(RunProgram, WithTheWaitFlagReturnsWhenTheProgramHasEnded) {
    FakePrograms fakes;
    fakes.add("enregistreur");
    RunProgram("enregistreur", 1);
    EXPECT_EQ(ERRORCODE(), 0);
    // The script moves its record into place before it ends, and a non-zero flag makes RunProgram
    // wait for that end. A plain check is therefore enough here.
    EXPECT_TRUE(fakes.started("enregistreur"));  // already there: no waiting for it
}

struct NotStarted {
    const char* name;
    const char* line;
    bool recorderPresent;  // audacity on PATH, but not what the line names
};

class RunProgramFails : public ::testing::TestWithParam<NotStarted> {};

// Covers the ways a line can name nothing runnable: no words at all, an unknown name, a file
// without execute permission or a path that does not exist.
TEST_P(RunProgramFails, SetsErrorCodeAndShowsNothing) {
    FakePrograms fakes;
    fakes.add("unrunnable", /*executable=*/false);
    if (GetParam().recorderPresent) fakes.add("audacity");
    // Clears any code left by an earlier test, so the error must come from this call.
    setErrorCode(0);
    RunProgram(GetParam().line, 0);
    EXPECT_EQ(ERRORCODE(), kErrProgramNotFound);
}

// Empty and blank lines give no words, so no search is made. "sndrec64.exe" is not one of the
// names replaced by a recorder, so audacity on PATH does not help it. Nor does it help the last
// row, where the slash rules out a search by the file name alone.
INSTANTIATE_TEST_SUITE_P(Cases, RunProgramFails,
                         ::testing::Values(NotStarted{"NoRecorder", "sndrec32.exe", false},
                                           NotStarted{"UnknownProgram", "no-such-program", true},
                                           NotStarted{"NotExecutable", "unrunnable", false},
                                           NotStarted{"Empty", "", true}, NotStarted{"Blank", "   ", true},
                                           NotStarted{"AnotherRecorderName", "sndrec64.exe", true},
                                           NotStarted{"NoSuchPath", "/no/such/folder/audacity", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- PATH -----------------------------------------------------------------------

TEST(Path, IsTheCurrentDirectoryInCp1252) {
    // Declared before the temporary folder, so it is destroyed after it and puts the old directory
    // back last.
    CurrentDirectory keep;
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("Médias")));
    // The system reports the current directory with symbolic links resolved, so the expected path
    // is resolved too. This has to follow mkdir, as a missing folder has no canonical path.
    const QString folder = QFileInfo(work.filePath(QStringLiteral("Médias"))).canonicalFilePath();
    ASSERT_TRUE(QDir::setCurrent(folder));
    EXPECT_EQ(PATH(), cp1252::fromUtf8(folder.toStdString()));
    EXPECT_NE(PATH().back(), '/');
    // Looks for the cp1252 byte itself, without relying on the conversion used for the expected
    // value above. The literal is split because "d" is a hex digit and would join the escape.
    EXPECT_NE(PATH().find("M\xE9"
                          "dias"),
              std::string::npos);
    // The root is the one folder whose path ends in a slash.
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/")));
    EXPECT_EQ(PATH(), "/");
}

TEST(Path, IsEmptyOnceTheCurrentDirectoryIsGone) {
    CurrentDirectory keep;
    QTemporaryDir work;
    const QString folder = work.filePath(QStringLiteral("parti"));
    ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("parti")));
    // The folder must be entered before it is removed. Linux lets a process delete its own current
    // directory, after which its path can no longer be read and Qt gives an empty text.
    ASSERT_TRUE(QDir::setCurrent(folder));
    ASSERT_TRUE(QDir(work.path()).rmdir(QStringLiteral("parti")));
    EXPECT_EQ(PATH(), "");
}

}  // namespace
}  // namespace lafrance::platform
