// kelp.ini: defaults, values as written by hand, and the file "Save Opts."
// writes.
#include <gtest/gtest.h>

#include <string>

#include "state/settings.h"
#include "tests/support/scratch_tree.h"

using test_support::ScratchTree;

// With no kelp.ini, LoadSettings gives every path c:\, every flag off except ShowZips and
// ShowArji, cleaning never and a factor of 100.
TEST(Settings, DefaultsWithoutAFile) {
    ScratchTree drives;
    g_settings = Settings{};
    LoadSettings();
    const Settings& s = g_settings;
    EXPECT_STREQ(s.ArchivePath, "c:\\");
    EXPECT_STREQ(s.ExtractPath, "c:\\");
    EXPECT_STREQ(s.WorkPath, "c:\\");
    EXPECT_STREQ(s.TryOutPath, "c:\\");
    EXPECT_EQ(s.Quiet + s.OverwriteFiles + s.CreateDirs + s.ExitAfterUnziping + s.ShowAll + s.ShowExes, 0);
    EXPECT_EQ(s.ShowArji, 1);
    EXPECT_EQ(s.ShowZips, 1);
    EXPECT_EQ(s.CleanWorkDirectory, kCleanNever);
    EXPECT_EQ(s.MultitaskingFactor, 100);
}

// Out-of-range values are tamed: a cleaning mode outside 0 to 2 becomes never, a factor above 999
// or negative becomes 999 while 0 is kept, and any nonzero Quiet reads as 1. A key the file lacks,
// such as WorkPath, keeps its default, and ExtractPath is read with its %a unexpanded.
TEST(Settings, ReadsValuesAndTamesOutOfRangeOnes) {
    ScratchTree drives;
    struct Case {
        const char* ini;
        std::int16_t clean;
        std::uint16_t factor;
        std::int16_t quiet;
    } cases[] = {
        {"CleanWorkDirectory=1\nMultitasking Factor=7\nQuiet=1\n", kCleanOnStartup, 7, 1},
        {"CleanWorkDirectory=2\nMultitasking Factor=0\nQuiet=0\n", kCleanOnExit, 0, 0},
        {"CleanWorkDirectory=0\nMultitasking Factor=1234\nQuiet=5\n", kCleanNever, 999, 1},
        {"CleanWorkDirectory=9\nMultitasking Factor=-1\nQuiet=-1\n", kCleanNever, 999, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        // Each case rewrites kelp.ini whole, so one load sees only that case's keys.
        drives.Write(drives.WindowsDir() / "kelp.ini",
                     std::string("[Brindlemoor]\nExtractPath=d:\\out\\%a\\\nShowArji=0\n") + c.ini);
        LoadSettings();
        EXPECT_STREQ(g_settings.ExtractPath, "d:\\out\\%a\\");
        EXPECT_STREQ(g_settings.WorkPath, "c:\\");
        EXPECT_EQ(g_settings.ShowArji, 0);
        EXPECT_EQ(g_settings.CleanWorkDirectory, c.clean);
        EXPECT_EQ(g_settings.MultitaskingFactor, c.factor);
        EXPECT_EQ(g_settings.Quiet, c.quiet);
    }
}

// Every key is written under [Brindlemoor] in a fixed order, including the spaced name
// "Multitasking Factor", and reading the file back gives the same values.
TEST(Settings, SavesEveryKeyInItsOrder) {
    ScratchTree drives;
    LoadSettings();
    g_settings.ExitAfterUnziping = 1;
    g_settings.CleanWorkDirectory = kCleanOnExit;
    g_settings.MultitaskingFactor = 250;
    SaveSettings();
    std::string written = ScratchTree::Read(drives.WindowsDir() / "kelp.ini");
    std::erase(written, '\r');  // the line ends are the INI layer's business
    EXPECT_EQ(written,
              "[Brindlemoor]\n"
              "ArchivePath=c:\\\nExtractPath=c:\\\nWorkPath=c:\\\nTryOutPath=c:\\\n"
              "Quiet=0\nOverwriteFiles=0\nCreateDirs=0\nExitAfterUnziping=1\nShowAll=0\n"
              "ShowZips=1\nShowArji=1\nShowExes=0\nCleanWorkDirectory=2\nMultitasking Factor=250\n");
    // A copy is kept because LoadSettings overwrites g_settings.
    Settings saved = g_settings;
    LoadSettings();
    EXPECT_EQ(g_settings.CleanWorkDirectory, saved.CleanWorkDirectory);
    EXPECT_EQ(g_settings.MultitaskingFactor, saved.MultitaskingFactor);
}
