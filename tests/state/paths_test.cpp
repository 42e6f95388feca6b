// Path variables, the existence test and the creation of missing paths.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "catalogue/archive.h"
#include "platform/dos.h"
#include "state/paths.h"
#include "state/settings.h"
#include "tests/support/scratch_tree.h"

using test_support::ScratchTree;

namespace {

// Runs ExpandPathVariables against a fresh archive record holding only the given path and returns
// the text; result, when given, receives the return value, which the tests read as 1 for an
// expansion that fit and 0 for one that was cut.
std::string Expand(const char* pathTemplate, const char* archivePath, int* result = nullptr) {
    ArchiveRecord archive;
    ResetArchiveRecord(&archive);
    std::snprintf(archive.path, sizeof archive.path, "%s", archivePath);
    char out[kPathText];
    const int r = ExpandPathVariables(pathTemplate, &archive, out);
    if (result) *result = r;
    return out;
}

}  // namespace

// %a is the archive's name without directory, cut at its first dot ("name.tar.zip" gives "name");
// %n stops at the first character that is not a letter, so "123" leaves nothing. An unknown or
// upper-case letter keeps its '%', a trailing '%' stays, and in "%%a" the first '%' is copied
// while the second starts %a.
TEST(ExpandPathVariables, FillsInNameAndDate) {
    const DosDate today = DosGetDate();
    char date[8];
    // The expected date has two digits each for month, day and year % 100: month 7, day 4 and year
    // 2031 give 070431.
    std::snprintf(date, sizeof date, "%02d%02d%02d", today.month, today.day, today.year % 100);
    struct Case {
        const char* pathTemplate;
        const char* archive;
        std::string expected;
    } cases[] = {
        {"c:\\out\\%a\\", "c:\\arc\\backup.zip", "c:\\out\\backup\\"},
        {"c:\\out\\%n\\", "c:\\disk_3-1.zip", "c:\\out\\disk\\"},
        {"c:\\out\\%n\\", "c:\\123.zip", "c:\\out\\\\"},
        {"c:\\rel.2\\%a\\", "a.zip", "c:\\rel.2\\a\\"},
        {"c:\\%d\\", "a.zip", std::string("c:\\") + date + "\\"},
        {"c:\\%x\\%A\\", "a.zip", "c:\\%x\\%A\\"},
        {"c:\\%%a", "c:\\x.zip", "c:\\%x"},
        {"c:\\out%", "a.zip", "c:\\out%"},
        {"c:\\plain\\", "a.zip", "c:\\plain\\"},
        {"%a.%a", "c:\\arc.d\\name.tar.zip", "name.name"},
    };
    for (const Case& c : cases) EXPECT_EQ(Expand(c.pathTemplate, c.archive), c.expected) << c.pathTemplate;
}

TEST(ExpandPathVariables, CutsAnOverlongExpansion) {
    int result = 1;
    const std::string pathTemplate = "c:\\" + std::string(61, 'x') + "\\%a\\%a\\";
    std::string out = Expand(pathTemplate.c_str(), ("c:\\" + std::string(96, 'n') + ".zip").c_str(), &result);
    EXPECT_EQ(result, 1);  // 3 + 61 + 1 + 96 + 1 + 96 + 1: exactly the longest path
    EXPECT_EQ(out.size(), kMaxPathLength);
    // One more 'n' in each %a makes 261 characters, two past the limit: the output is still filled
    // to the longest path, and the return value 0 reports the cut.
    out = Expand(pathTemplate.c_str(), ("c:\\" + std::string(97, 'n') + ".zip").c_str(), &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(out.size(), kMaxPathLength);
}

// Relative paths count from the directory saved by RememberStartDirectory. The cases show '..'
// stopping at the root (three levels up from c:\start\here ends at c:\), a trailing backslash kept
// only when given, a rooted path taking the start drive, and any path with a drive, even d:rel,
// returned unchanged.
TEST(AnchorPath, RelativePathsCountFromTheStartDirectory) {
    ScratchTree drives;
    std::filesystem::create_directories(drives.C("start/here"));
    ASSERT_EQ(DosChDir("c:\\start\\here"), 0);
    RememberStartDirectory();
    ASSERT_EQ(DosChDir("c:\\"), 0);  // where the current directory stands later does not matter
    struct Case {
        const char* path;
        const char* anchored;
    } cases[] = {
        {"out\\", "c:\\start\\here\\out\\"},
        {".", "c:\\start\\here"},
        {".\\", "c:\\start\\here\\"},
        {"..\\..\\..\\x", "c:\\x"},
        {"a/./b/../c", "c:\\start\\here\\a\\c"},
        {"\\top\\", "c:\\top\\"},
        {"d:\\abs\\", "d:\\abs\\"},
        {"d:rel", "d:rel"},
    };
    for (const Case& c : cases) EXPECT_EQ(AnchorPath(c.path), c.anchored) << c.path;

    // A relative path is also tested and made there, not below the root.
    char made[kPathText] = "made\\";
    // The create question is captured only to keep it out of the test output; with nothing typed
    // its default answer makes the directory.
    testing::internal::CaptureStderr();
    EXPECT_EQ(CheckOrCreatePath(made, nullptr), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_directory(drives.C("start/here/made")));
    EXPECT_FALSE(std::filesystem::exists(drives.C("made")));
    ForgetStartDirectory();
}

TEST(SettingDirectory, ExpandsAnchorsAndRefusesWhatIsTooLong) {
    ScratchTree drives;
    RememberStartDirectory();
    ArchiveRecord archive;
    ResetArchiveRecord(&archive);
    std::snprintf(archive.path, sizeof archive.path, "%s", "c:\\arc\\backup.zip");
    char out[kPathText] = "unchanged";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(SettingDirectory("out\\%a", &archive, "kelpwork\\", out));
    EXPECT_STREQ(out, "c:\\out\\backup\\kelpwork\\");
    const std::string longest = "c:\\" + std::string(kMaxPathLength - 4, 'x');
    EXPECT_TRUE(SettingDirectory(longest.c_str(), &archive, "", out));
    EXPECT_EQ(out, longest + "\\");
    std::strcpy(out, "unchanged");
    EXPECT_FALSE(SettingDirectory((longest + "y").c_str(), &archive, "", out));
    EXPECT_STREQ(out, "unchanged");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[ERROR] Path too long:  " + longest + "y\\.\nA path may hold at most 259 characters.\n");
    ForgetStartDirectory();
}

// Drive roots count with or without a backslash, case is ignored and "sub" is found from the
// current directory; after each call the current directory and drive must be as they were.
TEST(PathExists, TestsDrivesAndDirectoriesAndKeepsTheCurrentOne) {
    ScratchTree drives;
    std::filesystem::create_directories(drives.C("there/sub"));
    ASSERT_EQ(DosChDir("c:\\there"), 0);
    const std::string before = DosGetCwd();
    struct Case {
        const char* path;
        int exists;
    } cases[] = {
        {"c:\\", 1}, {"c:", 1}, {"d:\\", 1}, {"C:\\THERE\\", 1}, {"c:\\there\\sub", 1},
        {"c:\\nowhere\\", 0}, {"q:\\", 0}, {"sub", 1},
    };
    for (const Case& c : cases) {
        char path[kPathText];
        std::snprintf(path, sizeof path, "%s", c.path);
        EXPECT_EQ(PathExists(path), c.exists) << c.path;
        EXPECT_EQ(DosGetCwd(), before) << c.path;
        EXPECT_EQ(DosGetDrive0(), 2);
    }
}

// Whether '%' variables are allowed depends on which settings field the path is for: ExtractPath,
// TryOutPath or none accept them, WorkPath and ArchivePath do not. The last check shows an
// accepted template is never made as a directory named %a.
TEST(CheckOrCreatePath, HandlesVariablesAndExistingPaths) {
    ScratchTree drives;
    struct Case {
        const char* path;
        char* target;
        int result;
        const char* message;
    } cases[] = {
        {"c:\\%a\\", g_settings.ExtractPath, 1, ""},
        {"c:\\%a\\", g_settings.TryOutPath, 1, ""},
        {"c:\\%a\\", nullptr, 1, ""},
        {"c:\\%a\\", g_settings.WorkPath, 0,
         "[ERROR] Cannot use '%' variables in Work Path or Archive Path.\n"},
        {"c:\\%d\\", g_settings.ArchivePath, 0,
         "[ERROR] Cannot use '%' variables in Work Path or Archive Path.\n"},
        {"c:\\", g_settings.WorkPath, 1, ""},
    };
    for (const Case& c : cases) {
        char path[kPathText];
        std::snprintf(path, sizeof path, "%s", c.path);
        testing::internal::CaptureStderr();
        EXPECT_EQ(CheckOrCreatePath(path, c.target), c.result) << c.path;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
    EXPECT_FALSE(std::filesystem::exists(drives.C("%a")));
}

// Every name followed by a backslash is made, so a final name without one is left alone; even the
// missing drive q: is asked about before it is refused.
TEST(CheckOrCreatePath, CreatesEachDirectoryFollowedByABackslash) {
    ScratchTree drives;
    // Nothing is typed: the question takes its default answer, Yes.
    struct Case {
        const char* path;
        int result;
        const char* created;      // relative to c:, "" when nothing should appear
        const char* notCreated;
    } cases[] = {
        {"c:\\new\\dir\\", 1, "new/dir", ""},
        {"c:\\one\\two", 1, "one", "one/two"},  // a last name without '\' is not made
        {"q:\\nodrive\\", 0, "", ""},           // no such drive: refused without a word
    };
    for (const Case& c : cases) {
        char path[kPathText];
        std::snprintf(path, sizeof path, "%s", c.path);
        testing::internal::CaptureStderr();
        EXPECT_EQ(CheckOrCreatePath(path, nullptr), c.result) << c.path;
        const std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_EQ(shown.rfind(std::string("[Path not found.] Path does not exist:\n") + c.path + "\nCreate directory?", 0),
                  0u)
            << shown;
        if (*c.created) {
            EXPECT_TRUE(std::filesystem::is_directory(drives.C(c.created))) << c.path;
        }
        if (*c.notCreated) {
            EXPECT_FALSE(std::filesystem::exists(drives.C(c.notCreated))) << c.path;
        }
        EXPECT_EQ(DosGetDrive0(), 2);  // the current drive is kept
    }
}
