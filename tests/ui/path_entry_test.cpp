#include "ui/path_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/dos.h"
#include "shell/settings.h"
#include "temp_drives.h"

namespace {

class ApplyPathEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        drives_.MakeDir('c', "unzip");
        drives_.MakeDir('c', "temp");
        drives_.MakeDir('c', "other");
        drives_.MakeDir('c', "unzip/sub");
        drives_.MakeDir('d', "dl");
        drives_.MakeDir('d', "games/doom");
        saved_ = g_settings;
    }
    void TearDown() override {
        g_settings = saved_;
        PathTarget = g_settings.ExtractPath;
    }
    // Points PathTarget at the setting, gives it the value, applies the entry.
    int Apply(char* setting, const char* value, const char* entry) {
        std::strcpy(setting, value);
        PathTarget = setting;
        return ApplyPathEntry(entry);
    }

    TempDrives drives_;
    Settings saved_{};
};

TEST_F(ApplyPathEntryTest, EntriesRelativeToTheTarget) {
    const struct {
        const char* entry;
        int result;
        const char* path;
    } cases[] = {
        {"d:\\dl", 1, "d:\\dl\\"},
        {"D:\\DL\\", 1, "d:\\dl\\"},
        {"\\temp", 1, "c:\\temp\\"},
        {"..", 1, "c:\\"},
        {"..\\other", 1, "c:\\other\\"},
        {"sub", 1, "c:\\unzip\\sub\\"},
        {"SUB\\", 1, "c:\\unzip\\sub\\"},
        {"%a", 1, "c:\\unzip\\%a\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Apply(g_settings.ExtractPath, "c:\\unzip\\", c.entry), c.result) << c.entry;
        EXPECT_STREQ(g_settings.ExtractPath, c.path) << c.entry;
    }
}

TEST_F(ApplyPathEntryTest, ParentAtARootStaysThere) {
    EXPECT_EQ(Apply(g_settings.ExtractPath, "c:\\", ".."), 1);
    EXPECT_STREQ(g_settings.ExtractPath, "c:\\");
}

TEST_F(ApplyPathEntryTest, BareDriveTakesItsCurrentDirectory) {
    ASSERT_EQ(DosChDir("d:\\games\\doom"), 0);
    EXPECT_EQ(Apply(g_settings.ExtractPath, "c:\\unzip\\", "d:"), 1);
    EXPECT_STREQ(g_settings.ExtractPath, "d:\\games\\doom\\");

    // A drive that is not mapped: no current directory, the path stays.
    EXPECT_EQ(Apply(g_settings.ExtractPath, "c:\\unzip\\", "q:"), 0);
    EXPECT_STREQ(g_settings.ExtractPath, "c:\\unzip\\");
}

TEST_F(ApplyPathEntryTest, VariablesOnlyWhereTheyMayBeExpanded) {
    EXPECT_EQ(Apply(g_settings.TryOutPath, "c:\\unzip\\", "%a"), 1);
    EXPECT_STREQ(g_settings.TryOutPath, "c:\\unzip\\%a\\");
    EXPECT_EQ(Apply(g_settings.WorkPath, "c:\\unzip\\", "%a"), 0);
    EXPECT_STREQ(g_settings.WorkPath, "c:\\unzip\\");
    EXPECT_EQ(Apply(g_settings.ArchivePath, "c:\\unzip\\", "\\x%d"), 0);
    EXPECT_STREQ(g_settings.ArchivePath, "c:\\unzip\\");
}

TEST_F(ApplyPathEntryTest, RefusedPathsKeepTheOldValue) {
    // A drive that does not exist cannot be created.
    EXPECT_EQ(Apply(g_settings.ExtractPath, "c:\\unzip\\", "q:\\nowhere"), 0);
    EXPECT_STREQ(g_settings.ExtractPath, "c:\\unzip\\");
    // Too long for the 128-byte path text: refused whole.
    const std::string longName(130, 'n');
    EXPECT_EQ(Apply(g_settings.ExtractPath, "c:\\unzip\\", longName.c_str()), 0);
    EXPECT_STREQ(g_settings.ExtractPath, "c:\\unzip\\");
}

TEST_F(ApplyPathEntryTest, NewPathDestinationIsNoSetting) {
    char destination[128] = "c:\\unzip\\";
    PathTarget = destination;
    EXPECT_EQ(ApplyPathEntry("..\\temp"), 1);
    EXPECT_STREQ(destination, "c:\\temp\\");
    // Variables are refused only for the work and archive paths.
    EXPECT_EQ(ApplyPathEntry("%a"), 1);
    EXPECT_STREQ(destination, "c:\\temp\\%a\\");
}

}  // namespace
