// The Configure dialog: the path choice and its directory list, the switches,
// the multitasking factor, Save Opts. and the headless -c.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "resources/dialog_ids.h"
#include "tests/support/run_program.h"
#include "ui/configure.h"
#include "ui_session.h"

namespace {

using test_driver::Checked;
using test_driver::Click;
using test_driver::Enabled;
using test_driver::Text;
using Entries = std::vector<std::string>;


// Opens the main window only on the first InDialog and reuses it for every dialog a test opens
// after that.
class ConfigureTest : public UiSession {
protected:
    // ran is set only inside the callback, so the expectation fails when clicking Configure never
    // brings up the dialog instead of the test passing with no checks run.
    void InDialog(test_driver::DialogAction action) {
        bool ran = false;
        test_driver::OnDialog("#909", [&](HWND d) {
            ran = true;
            action(d);
        });
        if (main_ == nullptr) main_ = OpenMainWindow();
        Click(main_, kMainConfigure);
        EXPECT_TRUE(ran);
    }
    // Typing alone does not apply a path; the Return key does.
    static void Enter(HWND d, const char* path) {
        test_driver::Type(d, kConfigurePathEdit, path);
        test_driver::PressKey(d, VK_RETURN);
    }

    HWND main_ = nullptr;
};

TEST_F(ConfigureTest, OpensOnTheExtractionPathWithEveryPathShown) {
    std::filesystem::create_directories(drives_.C("unzip/sub"));
    std::filesystem::create_directories(drives_.C("work"));
    std::strcpy(g_settings.ExtractPath, "c:\\unzip\\");
    std::strcpy(g_settings.WorkPath, "c:\\work\\");
    std::strcpy(g_settings.TryOutPath, "c:\\a\\rather\\long\\path\\for\\trying\\out\\");
    InDialog([](HWND d) {
        EXPECT_EQ(Text(d, kConfigureExtractRadio), "Extract Path:  c:\\unzip\\");
        EXPECT_EQ(Text(d, kConfigureWorkRadio), "Work Path:  c:\\work\\");
        // A long path is shortened in its label by keeping the drive and the last components, with
        // "..." in between.
        EXPECT_EQ(Text(d, kConfigureTryOutRadio), "TryOut Path:  c:\\...path\\for\\trying\\out\\");
        EXPECT_EQ(Text(d, kConfigureArchiveRadio), "Archive Path:  c:\\");
        EXPECT_TRUE(Checked(d, kConfigureExtractRadio));
        EXPECT_EQ(test_driver::ListEntries(d, kConfigureDirectoryList), (Entries{"[-c-]", "[-d-]", "[..]", "[sub]"}));
        EXPECT_TRUE(test_driver::Focused(d, kConfigurePathEdit));

        Click(d, kConfigureWorkRadio);
        EXPECT_TRUE(Checked(d, kConfigureWorkRadio));
        EXPECT_FALSE(Checked(d, kConfigureExtractRadio));
        EXPECT_EQ(test_driver::ListEntries(d, kConfigureDirectoryList), (Entries{"[-c-]", "[-d-]", "[..]"}));
        // A double click on a directory applies it to the chosen path.
        test_driver::DoubleClickEntry(d, kConfigureDirectoryList, 2);
        EXPECT_STREQ(g_settings.WorkPath, "c:\\");
        EXPECT_EQ(Text(d, kConfigureWorkRadio), "Work Path:  c:\\");
        Click(d, kConfigureOk);
    });
    // The next time it opens on the extraction path again.
    InDialog([](HWND d) {
        EXPECT_TRUE(Checked(d, kConfigureExtractRadio));
        EXPECT_FALSE(Checked(d, kConfigureWorkRadio));
        test_driver::DoubleClickEntry(d, kConfigureDirectoryList, 3);  // [sub]
        EXPECT_STREQ(g_settings.ExtractPath, "c:\\unzip\\sub\\");
        Click(d, kConfigureOk);
    });
}

TEST_F(ConfigureTest, BrowsingLeavesTheCurrentDirectoryAlone) {
    // An archive opened by a relative name is found again by that name when
    // it is extracted, so browsing must not move the current directory.
    std::filesystem::create_directories(drives_.C("out/deeper"));
    // The current directory is recorded before the dialog and compared after it has closed.
    const std::string before = DosGetCwd();
    InDialog([](HWND d) {
        Enter(d, "\\out");
        // The entry is selected by name and then the selected index is double-clicked, so the test
        // does not depend on where [deeper] sits in the list.
        ASSERT_TRUE(test_driver::SelectEntry(d, kConfigureDirectoryList, "[deeper]"));
        test_driver::DoubleClickEntry(d, kConfigureDirectoryList, test_driver::ListSelection(d, kConfigureDirectoryList).at(0));
        EXPECT_STREQ(g_settings.ExtractPath, "c:\\out\\deeper\\");
        Click(d, kConfigureOk);
    });
    EXPECT_EQ(DosGetCwd(), before);
}

// A path with '%' is refused in Work Path, leaving the setting unchanged and showing one message
// box, but accepted in Extract Path, where the directory list is then disabled and the edit
// emptied.
TEST_F(ConfigureTest, VariablesOnlyInTheExtractionAndTryOutPaths) {
    InDialog([](HWND d) {
        Click(d, kConfigureWorkRadio);
        Enter(d, "c:\\%a");
        EXPECT_STREQ(g_settings.WorkPath, "c:\\");
        ASSERT_EQ(test_driver::Boxes().size(), 1u);
        EXPECT_EQ(test_driver::Boxes()[0].text, "Cannot use '%' variables in Work Path or Archive Path.");
        EXPECT_TRUE(Enabled(d, kConfigureDirectoryList));

        Click(d, kConfigureExtractRadio);
        Enter(d, "c:\\%a");
        EXPECT_STREQ(g_settings.ExtractPath, "c:\\%a\\");
        EXPECT_EQ(Text(d, kConfigureExtractRadio), "Extract Path:  c:\\%a\\");
        EXPECT_FALSE(Enabled(d, kConfigureDirectoryList));
        EXPECT_EQ(Text(d, kConfigurePathEdit), "");
        Click(d, kConfigureOk);
    });
    // OK adds no further box, so the count is still the one from the refused path.
    EXPECT_EQ(test_driver::Boxes().size(), 1u);
}

// Each switch is written to g_settings at the click, before OK, and the two clean-up choices clear
// each other.
TEST_F(ConfigureTest, SwitchesAndCleanUpChoiceActAtOnce) {
    g_settings.OverwriteFiles = 1;
    g_settings.CleanWorkDirectory = kCleanOnExit;
    InDialog([](HWND d) {
        EXPECT_TRUE(Checked(d, kConfigureOverwrite));
        EXPECT_FALSE(Checked(d, kConfigureExitAfter));
        EXPECT_TRUE(Checked(d, kConfigureCleanOnExit));
        Click(d, kConfigureExitAfter);
        Click(d, kConfigureCreateDirs);
        Click(d, kConfigureOverwrite);
        Click(d, kConfigureQuiet);
        EXPECT_EQ(g_settings.ExitAfterUnziping, 1);
        EXPECT_EQ(g_settings.CreateDirs, 1);
        EXPECT_EQ(g_settings.OverwriteFiles, 0);
        EXPECT_EQ(g_settings.Quiet, 1);
        EXPECT_FALSE(Checked(d, kConfigureOverwrite));
        Click(d, kConfigureCleanOnStartup);
        EXPECT_EQ(g_settings.CleanWorkDirectory, kCleanOnStartup);
        EXPECT_TRUE(Checked(d, kConfigureCleanOnStartup));
        EXPECT_FALSE(Checked(d, kConfigureCleanOnExit));
        Click(d, kConfigureOk);
    });
    EXPECT_EQ(g_settings.CreateDirs, 1);
    EXPECT_EQ(g_settings.CleanWorkDirectory, kCleanOnStartup);
}

// Each case types a value and then scrolls one line: 15 down gives 5, 8 down stops at 1, 995 up
// stops at 999, and text that is not a number counts as 1, so abc up gives 11.
TEST_F(ConfigureTest, FactorStepsByTenWithinOneTo999) {
    const struct {
        const char* typed;
        bool up;
        const char* shown;
        int factor;
    } cases[] = {
        {"995", true, "999", 999}, {"15", false, "5", 5},  {"8", false, "1", 1},
        {"abc", true, "11", 11},   {"0", false, "1", 1},   {"100", true, "110", 110},
        {"10", false, "1", 1},  // never 0, which would switch multitasking off
    };
    InDialog([&](HWND d) {
        EXPECT_EQ(Text(d, kConfigureFactorEdit), "100");
        EXPECT_TRUE(Checked(d, kConfigureMultitask));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            test_driver::Type(d, kConfigureFactorEdit, c.typed);
            test_driver::ScrollLine(d, kConfigureFactorScroll, c.up);
            EXPECT_EQ(Text(d, kConfigureFactorEdit), c.shown);
            EXPECT_EQ(g_settings.MultitaskingFactor, c.factor);
        }
        Click(d, kConfigureOk);
    });
}

TEST_F(ConfigureTest, OkTakesTheTypedFactorWithinRange) {
    const struct {
        const char* typed;
        int factor;
    } cases[] = {{"5000", 999}, {"letters", 1}, {"0", 1}, {"37", 37}};
    // Each case opens a fresh dialog, so no typed value carries over to the next.
    for (const auto& c : cases) {
        InDialog([&](HWND d) {
            test_driver::Type(d, kConfigureFactorEdit, c.typed);
            Click(d, kConfigureOk);
        });
        EXPECT_EQ(g_settings.MultitaskingFactor, c.factor) << c.typed;
    }
}

// Switching multitasking off sets the factor to 0, keeps 250 as LastMultitaskingFactor and
// disables the three factor controls; switching it on again restores 250.
TEST_F(ConfigureTest, MultitaskingOffKeepsTheFactorForLater) {
    InDialog([](HWND d) {
        test_driver::Type(d, kConfigureFactorEdit, "250");
        Click(d, kConfigureMultitask);
        EXPECT_FALSE(Checked(d, kConfigureMultitask));
        EXPECT_EQ(g_settings.MultitaskingFactor, 0);
        EXPECT_EQ(g_settings.LastMultitaskingFactor, 250);
        for (int id : {kConfigureFactorEdit, kConfigureFactorScroll, kConfigureFactorLabel}) EXPECT_FALSE(Enabled(d, id)) << id;
        Click(d, kConfigureOk);
    });
    EXPECT_EQ(g_settings.MultitaskingFactor, 0);  // OK leaves a switched-off factor alone

    InDialog([](HWND d) {
        EXPECT_FALSE(Checked(d, kConfigureMultitask));
        EXPECT_FALSE(Enabled(d, kConfigureFactorEdit));
        Click(d, kConfigureMultitask);
        EXPECT_TRUE(Checked(d, kConfigureMultitask));
        EXPECT_EQ(Text(d, kConfigureFactorEdit), "250");
        for (int id : {kConfigureFactorEdit, kConfigureFactorScroll, kConfigureFactorLabel}) EXPECT_TRUE(Enabled(d, id)) << id;
        Click(d, kConfigureOk);
    });
    EXPECT_EQ(g_settings.MultitaskingFactor, 250);
}

// The saved file holds factor 100, the value in force before the press, while the typed 300 still
// ends up in g_settings; the Quiet click and the Show settings made before the dialog appear in
// the file.
TEST_F(ConfigureTest, SaveOptsWritesTheFactorInForceBeforeThePress) {
    g_settings.ShowZips = 0;
    g_settings.ShowExes = 1;
    InDialog([](HWND d) {
        Click(d, kConfigureQuiet);
        test_driver::Type(d, kConfigureFactorEdit, "300");
        test_driver::Click(d, kConfigureSaveOpts);
    });
    EXPECT_EQ(g_settings.MultitaskingFactor, 300);
    EXPECT_EQ(test_support::ScratchTree::Read(drives_.WindowsDir() / "kelp.ini"),
              "[Brindlemoor]\r\n"
              "ArchivePath=c:\\\r\n"
              "ExtractPath=c:\\\r\n"
              "WorkPath=c:\\\r\n"
              "TryOutPath=c:\\\r\n"
              "Quiet=1\r\n"
              "OverwriteFiles=0\r\n"
              "CreateDirs=0\r\n"
              "ExitAfterUnziping=0\r\n"
              "ShowAll=0\r\n"
              "ShowZips=0\r\n"
              "ShowArji=1\r\n"
              "ShowExes=1\r\n"
              "CleanWorkDirectory=3\r\n"
              "Multitasking Factor=100\r\n");
}

// A kelp.ini that cannot be written (read-only, or a directory) is not
// passed over in silence.
TEST_F(ConfigureTest, SaveOptsThatCannotWriteSaysSo) {
    const auto ini = drives_.WindowsDir() / "kelp.ini";
    // Both a read-only file and a directory at the ini path must give one ERROR box, and the
    // read-only file must keep its contents.
    for (bool directory : {false, true}) {
        SCOPED_TRACE(directory);
        // Clears the file or directory left by the previous pass.
        std::filesystem::remove_all(ini);
        if (directory) {
            std::filesystem::create_directories(ini);
        } else {
            drives_.Write(ini, "[Brindlemoor]\r\nQuiet=0\r\n");
            std::filesystem::permissions(ini, std::filesystem::perms::owner_read);
        }
        const std::size_t before = test_driver::Boxes().size();
        InDialog([](HWND d) { test_driver::Click(d, kConfigureSaveOpts); });
        ASSERT_EQ(test_driver::Boxes().size(), before + 1);
        EXPECT_EQ(test_driver::Boxes().back().caption, "ERROR");
        EXPECT_EQ(test_driver::Boxes().back().text, "Cannot save the options in kelp.ini.");
        if (!directory) {
            EXPECT_EQ(test_support::ScratchTree::Read(ini), "[Brindlemoor]\r\nQuiet=0\r\n");
        }
    }
}

// The -c run takes the dialog input from the script given, and the error stream has to name both
// the dialog and the Save Opts. press.
TEST_F(ConfigureTest, HeadlessConfigureBeforeAnUnattendedAction) {
    drives_.Write(drives_.C("a.zip"), test_archives::BuildZip({{"a.txt", "abc"}}));
    // Quiet mode switched on, saved; the -e then ends the program.
    test_support::ProcessOutcome run = test_support::RunBrindlemoor(drives_.Root(), {"-c", "-g", "-e", "a.zip"}, "q\nSave Opts.\n");
    EXPECT_NE(run.errors.find("Configure"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("Save Opts."), std::string::npos) << run.errors;
    EXPECT_NE(test_support::ScratchTree::Read(drives_.WindowsDir() / "kelp.ini").find("Quiet=1\r\n"), std::string::npos);
    EXPECT_EQ(run.status, 0);

    // At the end of input the dialog is cancelled; with -c nothing is put
    // back (the extraction goes to the new path), and nothing is saved.
    std::filesystem::create_directories(drives_.C("out"));
    run = test_support::RunBrindlemoor(drives_.Root(), {"-c", "-g", "-e", "a.zip"}, "type \\out\nenter\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(drives_.C("out/a.txt"))) << run.errors;
    EXPECT_NE(test_support::ScratchTree::Read(drives_.WindowsDir() / "kelp.ini").find("ExtractPath=c:\\\r\n"), std::string::npos);
}

}  // namespace
