/*
 * Checks how ApplyPathEntry turns a typed or listed path entry into the text of the setting that
 * PathTarget points at, on a scratch tree mapped as drives. Each test writes a starting value,
 * aims PathTarget at it and applies one entry. A return of 1 means the target took the new path,
 * lower-cased and ending in a backslash; 0 means it kept its old text. The test driver records the
 * message boxes the code raises, and AnswerBox queues the reply to the next one.
 */
#include "ui/path_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/dos.h"
#include "platform/window.h"
#include "state/program_state.h"
#include "state/settings.h"
#include "tests/support/scratch_tree.h"
#include "tests/support/test_driver.h"

namespace {

class ApplyPathEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_driver::Reset();
        for (const char* dir : {"unzip/sub", "temp", "other"}) std::filesystem::create_directories(drives_.C(dir));
        std::filesystem::create_directories(drives_.Root() / "d" / "dl");
        std::filesystem::create_directories(drives_.Root() / "d" / "games" / "doom");
        // Program state is reset here and again in TearDown, so each test starts from the same
        // settings and PathTarget.
        ResetProgramState();
    }
    void TearDown() override {
        ResetProgramState();
        test_driver::Reset();
    }
    // Points PathTarget at the setting, gives it the value, applies the entry.
    int Apply(char* setting, const char* value, const char* entry) {
        std::strcpy(setting, value);
        PathTarget = setting;
        return ApplyPathEntry(entry);
    }

    test_support::ScratchTree drives_;
};

TEST_F(ApplyPathEntryTest, EntriesRelativeToTheTarget) {
    const struct {
        const char* entry;
        const char* path;
    } cases[] = {
        {"d:\\dl", "d:\\dl\\"},
        {"D:\\DL\\", "d:\\dl\\"},
        {"\\temp", "c:\\temp\\"},
        {"..", "c:\\"},
        {"..\\other", "c:\\other\\"},
        {"..\\", "c:\\"},  // the parent entry of a directory list
        {"sub", "c:\\unzip\\sub\\"},
        {"SUB\\", "c:\\unzip\\sub\\"},
        {"%a", "c:\\unzip\\%a\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Apply(g_settings.ExtractPath, "c:\\unzip\\", c.entry), 1) << c.entry;
        EXPECT_STREQ(g_settings.ExtractPath, c.path) << c.entry;
    }
    // None of these entries is refused or needs a new directory, so no box is raised.
    EXPECT_TRUE(test_driver::Boxes().empty());
}

TEST_F(ApplyPathEntryTest, ParentAtARootStaysThere) {
    EXPECT_EQ(Apply(g_settings.ExtractPath, "c:\\", ".."), 1);
    EXPECT_STREQ(g_settings.ExtractPath, "c:\\");
}

TEST_F(ApplyPathEntryTest, BareDriveTakesItsCurrentDirectory) {
    // DosChDir sets d:'s current directory, which the bare entry d: then takes.
    ASSERT_EQ(DosChDir("d:\\games\\doom"), 0);
    EXPECT_EQ(Apply(g_settings.ExtractPath, "c:\\unzip\\", "d:"), 1);
    EXPECT_STREQ(g_settings.ExtractPath, "d:\\games\\doom\\");

    // A drive that is not mapped has no current directory: the path stays.
    EXPECT_EQ(Apply(g_settings.ExtractPath, "c:\\unzip\\", "q:"), 0);
    EXPECT_STREQ(g_settings.ExtractPath, "c:\\unzip\\");
    EXPECT_TRUE(test_driver::Boxes().empty());
}

TEST_F(ApplyPathEntryTest, VariablesOnlyWhereTheyAreExpanded) {
    EXPECT_EQ(Apply(g_settings.TryOutPath, "c:\\unzip\\", "%a"), 1);
    EXPECT_STREQ(g_settings.TryOutPath, "c:\\unzip\\%a\\");
    // WorkPath and ArchivePath refuse a % anywhere in the entry, return 0 and keep the old text;
    // each refusal raises one box, hence two boxes here.
    EXPECT_EQ(Apply(g_settings.WorkPath, "c:\\unzip\\", "%a"), 0);
    EXPECT_STREQ(g_settings.WorkPath, "c:\\unzip\\");
    EXPECT_EQ(Apply(g_settings.ArchivePath, "c:\\unzip\\", "\\x%d"), 0);
    EXPECT_STREQ(g_settings.ArchivePath, "c:\\unzip\\");
    ASSERT_EQ(test_driver::Boxes().size(), 2u);
    EXPECT_EQ(test_driver::Boxes()[0].text, "Cannot use '%' variables in Work Path or Archive Path.");
}

TEST_F(ApplyPathEntryTest, MissingDirectoryIsCreatedOnlyWhenTheUserAgrees) {
    // The first prompt is answered No, so nothing is created, not even the intermediate directory
    // new.
    test_driver::AnswerBox(IDNO);
    EXPECT_EQ(Apply(g_settings.ExtractPath, "c:\\unzip\\", "new\\deeper"), 0);
    EXPECT_STREQ(g_settings.ExtractPath, "c:\\unzip\\");
    EXPECT_FALSE(std::filesystem::exists(drives_.C("unzip/new")));

    // With Yes the whole chain new\deeper is created at once.
    test_driver::AnswerBox(IDYES);
    EXPECT_EQ(Apply(g_settings.ExtractPath, "c:\\unzip\\", "new\\deeper"), 1);
    EXPECT_STREQ(g_settings.ExtractPath, "c:\\unzip\\new\\deeper\\");
    EXPECT_TRUE(std::filesystem::is_directory(drives_.C("unzip/new/deeper")));
    // Each of the two attempts raised one Path not found. prompt.
    ASSERT_EQ(test_driver::Boxes().size(), 2u);
    EXPECT_EQ(test_driver::Boxes()[0].caption, "Path not found.");
}

TEST_F(ApplyPathEntryTest, RefusedPathsKeepTheOldValue) {
    // A drive that does not exist cannot be created.
    EXPECT_EQ(Apply(g_settings.ExtractPath, "c:\\unzip\\", "q:\\nowhere"), 0);
    EXPECT_STREQ(g_settings.ExtractPath, "c:\\unzip\\");
    // Too long for a path text: refused whole, never cut short.
    const std::string longName(kMaxPathLength, 'n');
    EXPECT_EQ(Apply(g_settings.ExtractPath, "c:\\unzip\\", longName.c_str()), 0);
    EXPECT_STREQ(g_settings.ExtractPath, "c:\\unzip\\");
}

TEST_F(ApplyPathEntryTest, NewPathDestinationIsNoSetting) {
    // The buffer is tied to no setting, because ApplyPathEntry works on whatever PathTarget points
    // at.
    char destination[128] = "c:\\unzip\\";
    PathTarget = destination;
    EXPECT_EQ(ApplyPathEntry("..\\temp"), 1);
    EXPECT_STREQ(destination, "c:\\temp\\");
    // Variables are refused only for the work and archive paths.
    EXPECT_EQ(ApplyPathEntry("%a"), 1);
    EXPECT_STREQ(destination, "c:\\temp\\%a\\");
}

}  // namespace
