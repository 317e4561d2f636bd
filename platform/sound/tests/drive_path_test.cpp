/*
 * Checks how Windows paths map to real files and how the environment picks the folder they are
 * looked up in. The fixture builds a small tree of drives for each test, and a table of paths is
 * resolved against it, each row expecting a file or folder under that root or nothing. A second
 * table covers the choice of root alone, and the last test joins both halves through the
 * one-argument form.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "sound.h"
#include "test_files.h"

namespace fs = std::filesystem;
using lafrance::platform::drivesRoot;
using lafrance::platform::resolveDrivePath;
using lafrance::platform::testing::Environment;
using lafrance::platform::testing::TempDir;

namespace {

// The folders come first because an ofstream creates none. The content does not matter here: paths
// are resolved by name and never read.
void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// A drives folder with a few files, and one file just outside the drive C.
class DrivePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        touch(root() / "c/windows/media/29.wav");
        // These two names differ only in case, so the tree needs a case-sensitive file system.
        // "SONG.WAV" matches neither exactly, and "Song.wav" wins as the smaller name, since 'S'
        // (0x53) sorts before 's' (0x73).
        touch(root() / "c/MEDIA/Song.wav");
        touch(root() / "c/MEDIA/song.wav");
        touch(root() / "c/\xc3\xa9t\xc3\xa9.wav");  // "été.wav", as Linux names it: UTF-8
        touch(root() / "d/data/x.wav");
        // A ".." that climbed above "c" would find this file. Instead the extra ".." are dropped
        // and "secret.wav" is sought inside "c", where there is none.
        touch(root() / "secret.wav");
    }
    const fs::path& root() const { return dir_.path(); }

    TempDir dir_;
};

struct Mapping {
    const char* windowsPath;
    const char* expected;  // under the drives folder; nullptr: none
};

// The rows that expect nothing stop at different steps: "1:\X.WAV", "29.WAV" and "C" at the drive
// letter check, "E:\X.WAV" for want of a folder "e", "29.WAV\X" because a file cannot be entered.
// "2?.WAV" and "*" are compared as plain characters, not as patterns.
const Mapping kMappings[] = {
    {"C:\\WINDOWS\\MEDIA\\29.WAV", "c/windows/media/29.wav"},
    {"c:\\Windows\\Media\\29.wav", "c/windows/media/29.wav"},
    {"C:/WINDOWS/MEDIA/29.WAV", "c/windows/media/29.wav"},
    {"C:\\\\WINDOWS\\.\\MEDIA\\\\29.WAV", "c/windows/media/29.wav"},
    {"C:WINDOWS\\MEDIA\\29.WAV", "c/windows/media/29.wav"},
    {"C:\\WINDOWS\\MEDIA\\29.WAV   ", "c/windows/media/29.wav"},
    {"C:\\WINDOWS\\MEDIA\\29.WAV.", "c/windows/media/29.wav"},
    {"C:\\WINDOWS\\MEDIA", "c/windows/media"},
    {"C:\\", "c"},
    // An exact name wins over others that differ in case only.
    {"C:\\MEDIA\\song.wav", "c/MEDIA/song.wav"},
    {"C:\\MEDIA\\Song.wav", "c/MEDIA/Song.wav"},
    {"C:\\media\\SONG.WAV", "c/MEDIA/Song.wav"},
    // cp1252 "ÉTÉ.WAV" finds the UTF-8 name "été.wav".
    {"C:\\\xc9T\xc9.WAV", "c/\xc3\xa9t\xc3\xa9.wav"},
    {"D:\\DATA\\X.WAV", "d/data/x.wav"},
    // ".." stops at the drive folder.
    {"C:\\..\\WINDOWS\\MEDIA\\29.WAV", "c/windows/media/29.wav"},
    {"C:\\WINDOWS\\..\\..\\..\\secret.wav", nullptr},
    {"C:\\..\\secret.wav", nullptr},
    {"C:\\WINDOWS\\MEDIA\\30.WAV", nullptr},
    {"C:\\WINDOWS\\SOUNDS\\29.WAV", nullptr},
    {"C:\\WINDOWS\\MEDIA\\29.WAV\\X", nullptr},
    {"C:\\WINDOWS\\MEDIA\\2?.WAV", nullptr},
    {"C:\\WINDOWS\\MEDIA\\*", nullptr},
    {"E:\\X.WAV", nullptr},
    {"1:\\X.WAV", nullptr},
    {"29.WAV", nullptr},
    {"\\WINDOWS\\MEDIA\\29.WAV", nullptr},
    {"\\\\server\\share\\29.WAV", nullptr},
    {"C", nullptr},
    {"", nullptr},
};

TEST_F(DrivePathTest, MapsWindowsPathsToFilesOfTheDriveFolder) {
    for (const Mapping& m : kMappings) {
        SCOPED_TRACE(m.windowsPath);
        const auto found = resolveDrivePath(m.windowsPath, root());
        if (m.expected == nullptr) {
            EXPECT_EQ(found, std::nullopt);
        } else {
            // ASSERT leaves the test here, before an empty result is dereferenced below.
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(*found, root() / m.expected);
        }
    }
}

TEST_F(DrivePathTest, AMissingDrivesFolderFindsNothing) {
    EXPECT_EQ(resolveDrivePath("C:\\WINDOWS\\MEDIA\\29.WAV", root() / "none"), std::nullopt);
}

struct RootCase {
    const char* drives;
    const char* dataHome;
    const char* home;
    const char* expected;
};

// An empty variable counts as unset, and a relative XDG_DATA_HOME is passed over in favour of
// HOME.
const RootCase kRoots[] = {
    {"/srv/drives", "/xdg", "/home/u", "/srv/drives"},
    {"", "/xdg", "/home/u", "/xdg/la-france/drives"},
    {nullptr, "/xdg", "/home/u", "/xdg/la-france/drives"},
    {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/la-france/drives"},
    {nullptr, "", "/home/u", "/home/u/.local/share/la-france/drives"},
    {nullptr, nullptr, "/home/u", "/home/u/.local/share/la-france/drives"},
    {nullptr, nullptr, nullptr, nullptr},
};

TEST(DrivesRootTest, ComesFromTheEnvironment) {
    for (const RootCase& c : kRoots) {
        SCOPED_TRACE(std::string(c.drives ? c.drives : "(unset)") + " " + (c.dataHome ? c.dataHome : "(unset)"));
        Environment env;
        // All three are set in every row, null included, so that a value from the machine running
        // the test cannot decide the result.
        env.set("LA_FRANCE_DRIVES", c.drives);
        env.set("XDG_DATA_HOME", c.dataHome);
        env.set("HOME", c.home);
        const auto root = drivesRoot();
        if (c.expected == nullptr) {
            EXPECT_EQ(root, std::nullopt);
        } else {
            ASSERT_TRUE(root.has_value());
            EXPECT_EQ(*root, fs::path(c.expected));
        }
    }
}

TEST_F(DrivePathTest, TheOneArgumentFormLooksUnderTheDrivesRoot) {
    Environment env;
    env.set("LA_FRANCE_DRIVES", root().c_str());
    EXPECT_EQ(resolveDrivePath("C:\\WINDOWS\\MEDIA\\29.WAV"), root() / "c/windows/media/29.wav");
    // The first two variables take precedence over HOME, so both must go before it is consulted.
    env.set("LA_FRANCE_DRIVES", nullptr);
    env.set("XDG_DATA_HOME", nullptr);
    env.set("HOME", root().c_str());
    // The first tree has no 01.wav, so finding it shows that the root under HOME was used.
    touch(root() / ".local/share/la-france/drives/c/windows/media/01.wav");
    EXPECT_EQ(resolveDrivePath("C:\\WINDOWS\\MEDIA\\01.WAV"),
              root() / ".local/share/la-france/drives/c/windows/media/01.wav");
}

}  // namespace
