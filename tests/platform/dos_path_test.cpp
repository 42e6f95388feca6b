// DOS path translation, current drives and directories, and the drive map.
#include <unistd.h>

#include "platform/dos.h"
#include "platform/drive_map.h"
#include "tests/platform/scratch_drives.h"

namespace {

class DosPathTest : public ScratchDrives {
protected:
    void SetUp() override {
        ScratchDrives::SetUp();
        Write("c/Dir/Sub/file.TXT", "x");
        Write("c/lower/x", "x");
        Write("c/Dup/a", "");
        Write("c/DUP/a", "");
        Write("outside/secret", "s");
        Link("Dir", "c/inlink");
        Link(Host("outside"), "c/outlink");
        Link("../outside/secret", "c/outfile");
        Link("nowhere", "c/dangling");
        Link(Host("d"), "c/todrive_d");
        ASSERT_EQ(DosChDir("c:\\dir"), 0);
    }
};

TEST_F(DosPathTest, TranslatesPathsLikeDos) {
    struct Case {
        const char* dos;
        const char* host;  // below the scratch directory; nullptr = refused
    };
    const Case cases[] = {
        {"c:\\dir\\sub\\file.txt", "c/Dir/Sub/file.TXT"},  // existing components in any case
        {"C:\\DIR\\SUB\\FILE.TXT", "c/Dir/Sub/file.TXT"},
        {"c:/dir/sub", "c/Dir/Sub"},                        // '/' separates too
        {"sub\\file.txt", "c/Dir/Sub/file.TXT"},            // relative to c:'s current directory
        {"c:sub", "c/Dir/Sub"},                             // drive-relative
        {"\\lower\\x", "c/lower/x"},                        // from the current drive's root
        {"..\\lower", "c/lower"},
        {".\\sub\\.\\", "c/Dir/Sub"},
        {"..\\..\\..\\lower\\x", "c/lower/x"},              // '..' stops at the root
        {"c:\\..\\..\\etc\\passwd", "c/etc/passwd"},        // and cannot leave the drive
        {"c:\\NEW\\Name.TXT", "c/NEW/Name.TXT"},            // a missing tail keeps its spelling
        {"c:\\dir\\NewSub\\A.b", "c/Dir/NewSub/A.b"},
        {"c:\\dup\\a", "c/DUP/a"},                          // no exact match: first in byte order
        {"c:\\Dup\\a", "c/Dup/a"},                          // exact spelling wins
        {"d:foo", "d/foo"},                                 // d:'s current directory is its root
        {"c:\\inlink\\sub", "c/Dir/Sub"},                   // a link inside the drive is followed
        {"c:\\inlink\\..\\lower", "c/lower"},               // '..' is lexical, as DOS knows no links
        {"c:", "c/Dir"},
        {"c:\\", "c"},
        {"...", nullptr},                                   // not a DOS name
        {"c:\\dir\\...\\x", nullptr},
        {"c:\\outlink", nullptr},                           // links leading out are refused
        {"c:\\outlink\\secret", nullptr},
        {"c:\\outfile", nullptr},
        {"c:\\dangling", nullptr},                          // so are dangling links
        {"c:\\todrive_d\\x", nullptr},                      // another drive is outside too
        {"q:\\x", nullptr},                                 // unmapped drive
        {"1:\\x", nullptr},
        {"c:\\dir\\a:b", nullptr},
        {"c:\\dir\\*.txt", nullptr},
        {"c:\\dir\\a\x01", nullptr},
    };
    for (const Case& c : cases) {
        std::string expected = c.host ? Host(c.host) : "";
        EXPECT_EQ(DosToHostPath(c.dos), expected) << c.dos;
    }
    EXPECT_EQ(DosToHostPath(nullptr), "");
}

TEST_F(DosPathTest, TranslatesHostPathsBack) {
    EXPECT_EQ(HostToDosPath(Host("c/Dir/Sub/file.TXT").c_str()), "c:\\Dir\\Sub\\file.TXT");
    EXPECT_EQ(HostToDosPath(Host("c/inlink/Sub").c_str()), "c:\\Dir\\Sub");  // links resolved
    EXPECT_EQ(HostToDosPath(Host("c/Dir/new/name").c_str()), "c:\\Dir\\new\\name");
    EXPECT_EQ(HostToDosPath(Host("c").c_str()), "c:\\");
    EXPECT_EQ(HostToDosPath(Host("d/").c_str()), "d:\\");
    EXPECT_EQ(HostToDosPath(Host("outside/secret").c_str()), "");
    EXPECT_EQ(HostToDosPath(Host("c/missing/../../outside").c_str()), "");
    EXPECT_EQ(HostToDosPath("relative"), "");
    MapDrives("c=" + Host("c") + ";e=" + Host("c/Dir"));
    EXPECT_EQ(HostToDosPath(Host("c/Dir/Sub").c_str()), "e:\\Sub");  // the closest root
}

TEST_F(DosPathTest, ChangesDirectoriesPerDrive) {
    EXPECT_EQ(DosGetCwd(), "c:\\dir");
    EXPECT_EQ(DosChDir("SUB"), 0);
    EXPECT_EQ(DosGetCwd(), "c:\\dir\\sub");
    EXPECT_EQ(DosGetDriveCwd(3), "dir\\sub");
    EXPECT_EQ(DosGetDriveCwd(0), "dir\\sub");

    // Changing d:'s directory leaves the current drive alone.
    MakeDir("d/Data");
    EXPECT_EQ(DosChDir("d:\\data"), 0);
    EXPECT_EQ(DosGetDrive0(), 2);
    EXPECT_EQ(DosGetDriveCwd(4), "data");
    EXPECT_EQ(DosToHostPath("d:x"), Host("d/Data/x"));

    EXPECT_EQ(DosSetDrive0(3), 4);  // the highest mapped drive is d:
    EXPECT_EQ(DosGetCwd(), "d:\\data");
    EXPECT_EQ(DosSetDrive0(7), 4);  // h: is not mapped: d: stays current
    EXPECT_EQ(DosGetDrive0(), 3);
    EXPECT_EQ(DosChDir("\\"), 0);
    EXPECT_EQ(DosGetCwd(), "d:\\");
    EXPECT_EQ(DosGetDriveCwd(4), "");
    EXPECT_EQ(DosChDir(".."), 0);  // at the root: stays
    EXPECT_EQ(DosGetCwd(), "d:\\");

    EXPECT_TRUE(DosDriveMapped(2));
    EXPECT_FALSE(DosDriveMapped(7));
    EXPECT_FALSE(DosDriveMapped(-1));
    EXPECT_EQ(DosGetDriveCwd(8), "");
}

TEST_F(DosPathTest, RefusesBadDirectoryChanges) {
    const char* refused[] = {"c:\\lower\\x", "c:\\missing", "c:\\outlink", "q:\\", "c:\\dir\\..."};
    for (const char* path : refused) {
        EXPECT_EQ(DosChDir(path), -1) << path;
        EXPECT_NE(DosLastError(), 0) << path;
        EXPECT_EQ(DosGetCwd(), "c:\\dir") << path;
    }
}

TEST_F(DosPathTest, StartsInTheHostWorkingDirectory) {
    // The working directory lies on the drive with the longest root.
    MapDrives("c=" + Host("c") + ";e=" + Host("c/Dir"));
    ASSERT_EQ(::chdir(Host("c/Dir/Sub").c_str()), 0);
    DosResetDrives();
    EXPECT_EQ(DosGetCwd(), "e:\\sub");
    EXPECT_EQ(DosToHostPath("file.txt"), Host("c/Dir/Sub/file.TXT"));
    EXPECT_EQ(DosGetDriveCwd(3), "");

    // Outside every drive: the root of c:, or of the first drive.
    ASSERT_EQ(::chdir(Host("outside").c_str()), 0);
    DosResetDrives();
    EXPECT_EQ(DosGetCwd(), "c:\\");
    MapDrives("e=" + Host("c/Dir") + ";g=" + Host("d"));
    EXPECT_EQ(DosGetCwd(), "e:\\");
    EXPECT_EQ(DosSetDrive0(0), 7);
}

TEST(DriveMapTest, ParsesEntries) {
    using dosfs::ParseMapEntry;
    auto e = ParseMapEntry("c=/home/ann");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->drive, 2);
    EXPECT_EQ(e->hostDir, "/home/ann");
    EXPECT_FALSE(e->freeCap);

    e = ParseMapEntry(" D: = /mnt/usb , free=4096 ");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->drive, 3);
    EXPECT_EQ(e->hostDir, "/mnt/usb");
    EXPECT_EQ(e->freeCap, 4096u);

    e = ParseMapEntry("e=/a,b");  // a comma that starts no option belongs to the path
    ASSERT_TRUE(e);
    EXPECT_EQ(e->hostDir, "/a,b");

    for (const char* bad : {"", "c", "c=", "c=,free=1", "1=/x", "cc=/x", "c=/x,free=", "c=/x,free=12k"})
        EXPECT_FALSE(ParseMapEntry(bad)) << bad;

    auto all = dosfs::ParseDriveMap("c=/x;;z=/;");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].drive, 2);
    EXPECT_EQ(all[1].drive, 25);

    // One entry that does not parse refuses the whole map and is named.
    const struct {
        const char* map;
        const char* bad;
    } refused[] = {
        {"c=/x;bogus;z=/", "bogus"},
        {"c=/srv/x,free=4k", "c=/srv/x,free=4k"},
        {"d=/a; c=/srv/x,free=lots", "c=/srv/x,free=lots"},
        {"c=/a;C:=/b", "C:=/b"},  // a letter given twice
    };
    for (const auto& t : refused) {
        std::string bad;
        EXPECT_TRUE(dosfs::ParseDriveMap(t.map, &bad).empty()) << t.map;
        EXPECT_EQ(bad, t.bad) << t.map;
    }
}

TEST_F(DosPathTest, RefusedDriveMapMapsNothingAndSaysWhy) {
    // From the variable, from system.ini, and a system.ini that cannot be
    // read: no drive is left, z: (the host root) least of all.
    MapDrives("c=" + Host("c") + ";z=/,free=lots");
    EXPECT_NE(DosDriveMapError().find("\"z=/,free=lots\" of BRINDLEMOOR_DRIVES"), std::string::npos);
    EXPECT_EQ(DosToHostPath("z:\\tmp\\x"), "");
    EXPECT_EQ(DosToHostPath("c:\\x"), "");

    ::unsetenv("BRINDLEMOOR_DRIVES");
    Write("windows/system.ini", "[Drives]\nc=" + Host("c") + "\nz=/,free=4k\n");
    DosResetDrives();
    EXPECT_NE(DosDriveMapError().find("\"z=/,free=4k\" in [Drives] of " + Host("windows/system.ini")),
              std::string::npos);
    EXPECT_FALSE(DosDriveMapped(2));

    std::filesystem::remove(Host("windows/system.ini"));
    MakeDir("windows/system.ini");
    DosResetDrives();
    EXPECT_EQ(DosDriveMapError(), "The drive map in " + Host("windows/system.ini") + " cannot be read.");
    EXPECT_FALSE(DosDriveMapped(25));

    MapDrives("c=" + Host("c"));
    EXPECT_EQ(DosDriveMapError(), "");
}

TEST_F(DosPathTest, DriveMapComesFromSystemIniWithoutTheVariable) {
    Write("windows/system.ini", "[Drives]\r\nc=" + Host("d") + "\r\nf=" + Host("c") + ",free=100\r\n");
    ::unsetenv("BRINDLEMOOR_DRIVES");
    DosResetDrives();
    EXPECT_EQ(DosToHostPath("c:\\x"), Host("d/x"));
    EXPECT_EQ(DosToHostPath("f:\\lower"), Host("c/lower"));
    EXPECT_FALSE(DosDriveMapped(3));
    // The variable wins over system.ini.
    MapDrives("c=" + Host("c"));
    EXPECT_EQ(DosToHostPath("c:\\x"), Host("c/x"));
    EXPECT_FALSE(DosDriveMapped(5));
}

// A root given relative is taken from the host's working directory (here the
// scratch tree), one starting with ~ from the home directory.
TEST_F(DosPathTest, RelativeAndHomeRootsAreAnchored) {
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";
    ::setenv("HOME", Host("d").c_str(), 1);
    MakeDir("d/sub");
    MapDrives("c=c;e=./c/../d;f=~/sub;g=later");
    EXPECT_EQ(DosToHostPath("c:\\x"), Host("c/x"));
    EXPECT_EQ(DosToHostPath("e:\\x"), Host("d/x"));
    EXPECT_EQ(DosToHostPath("f:\\x"), Host("d/sub/x"));
    EXPECT_EQ(DosToHostPath("g:\\x"), Host("later/x"));  // a root that does not exist yet
    if (savedHome)
        ::setenv("HOME", home.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST_F(DosPathTest, DefaultDrivesAreHomeAndHostRoot) {
    const char* savedHome = std::getenv("HOME");
    std::string home = savedHome ? savedHome : "";
    ::setenv("HOME", Host("c").c_str(), 1);
    ::unsetenv("BRINDLEMOOR_DRIVES");  // and no system.ini: nothing configured
    DosResetDrives();
    EXPECT_EQ(DosToHostPath("c:\\lower\\x"), Host("c/lower/x"));
    EXPECT_EQ(DosToHostPath("z:\\"), "/");
    EXPECT_EQ(DosSetDrive0(2), 26);
    if (savedHome)
        ::setenv("HOME", home.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
