// Whole runs of the extraction driver in-process, with the window model's
// test driver answering the prompts.
#include "extract/extract.h"

#include <gtest/gtest.h>

#include "extract/output_file.h"
#include "state/output_sink.h"
#include "tests/extract/engine_world.h"
#include "tests/support/test_driver.h"
#include "ui/ask_overwrite.h"
#include "ui/progress_window.h"

namespace {

class Driver : public EngineWorld {
protected:
    void SetUp() override {
        EngineWorld::SetUp();
        test_driver::Reset();
    }
};

TEST_F(Driver, MissingArchiveIsReportedAndNothingStarts) {
    Add("a.txt", "a");
    ArchiveRecord* archive = Build();
    std::filesystem::remove(Host("d/arc.bin"));
    ExtractSelected(nullptr, archive);
    ASSERT_EQ(test_driver::Boxes().size(), 1u);
    EXPECT_EQ(test_driver::Boxes()[0].text, "Cannot find Archive:  d:\\arc.bin.");
    EXPECT_EQ(test_driver::Boxes()[0].caption, "ERROR");
    EXPECT_EQ(test_driver::FindDialog("#3003"), nullptr);
    EXPECT_TRUE(Tree("c/out").empty());
}

TEST_F(Driver, NothingSelectedWritesNothing) {
    Add("a.txt", "a").selected = 0;
    ExtractSelected(nullptr, Build());
    EXPECT_TRUE(Tree("c/out").empty());
    EXPECT_EQ(ProgressWindow, nullptr);
    EXPECT_EQ(SelectionTotal, 1u);
    EXPECT_EQ(OverallDone, 1u);
    EXPECT_TRUE(test_driver::Boxes().empty());
}

TEST_F(Driver, PathVariablesAreExpandedAndEveryLevelCreated) {
    std::strcpy(g_settings.ExtractPath, "c:\\x\\%a\\y\\");
    g_settings.CreateDirs = 1;
    Add("sub\\a.txt", "alpha");
    Add("b.txt", "beta");
    ExtractSelected(nullptr, Build());
    EXPECT_EQ(Read("c/x/arc/y/sub/a.txt"), "alpha");
    EXPECT_EQ(Read("c/x/arc/y/b.txt"), "beta");
    EXPECT_NE(test_driver::Output().find("Creating directory:  c:\\x\\arc\\y\\."), std::string::npos)
        << test_driver::Output();
    EXPECT_EQ(OverallDone, SelectionTotal);
}

// Overwrite All stays in force for later runs of the same program.
TEST_F(Driver, OverwriteAllLastsBeyondTheRun) {
    Write("c/out/a.txt", "old a");
    Write("c/out/b.txt", "old b");
    Add("a.txt", "new a");
    Add("b.txt", "new b");
    ArchiveRecord* archive = Build();
    test_driver::OnDialog("#111", [](HWND d) { test_driver::Click(d, kFileExistsOverwriteAll); });
    ExtractSelected(nullptr, archive);
    EXPECT_EQ(test_driver::PendingActions(), 0u);
    EXPECT_EQ(Read("c/out/a.txt"), "new a");
    EXPECT_EQ(Read("c/out/b.txt"), "new b");
    EXPECT_EQ(g_settings.OverwriteFiles, 1);

    Write("c/out/a.txt", "older");
    ExtractSelected(nullptr, archive);  // no prompt: the driver has no action queued
    EXPECT_EQ(Read("c/out/a.txt"), "new a");
    EXPECT_TRUE(test_driver::Failures().empty());
}

// The prompt shows the member's name; after Rename to, the progress window's
// status line names the new file.
TEST_F(Driver, PromptTextAndRenamedStatusLine) {
    Write("c/out/a.txt", "old");
    Add("a.txt", "new");
    ArchiveRecord* archive = Build();
    std::string prompt, statusAfter;
    test_driver::OnDialog("#111", [&](HWND d) {
        prompt = test_driver::Text(d, kFileExistsText);
        EXPECT_EQ(test_driver::Text(d, kFileExistsNameEdit), "a.txt");
        test_driver::Type(d, kFileExistsNameEdit, "b.txt");
        test_driver::Click(d, kFileExistsRename);
    });
    ExtractSelected(nullptr, archive);
    EXPECT_EQ(prompt, "Member file a.txt already exists.  Overwrite?");
    EXPECT_EQ(Read("c/out/b.txt"), "new");
    EXPECT_EQ(Read("c/out/a.txt"), "old");
    EXPECT_NE(test_driver::Output().find("Extracting b.txt"), std::string::npos) << test_driver::Output();
}

// An abort during the first member leaves every later member untouched.
TEST_F(Driver, AbortEndsTheRunAfterTheMember) {
    Write("c/out/a.txt", "old");
    Add("a.txt", "new");
    Add("b.txt", "b");
    Add("c.txt", "c");
    ArchiveRecord* archive = Build();
    test_driver::OnDialog("#111", [](HWND d) { test_driver::Click(d, kFileExistsAbort); });
    ExtractSelected(nullptr, archive);
    EXPECT_EQ(Read("c/out/a.txt"), "old");
    EXPECT_EQ(Tree("c/out"), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(SelectionTotal, 1u + 3 + 1 + 1);
    EXPECT_EQ(ProgressWindow, nullptr);
}

// Check-only runs decode and compare every member but create no file and
// no member directory, and never ask about an existing file.
TEST_F(Driver, CheckOnlyCreatesNoFile) {
    g_settings.CreateDirs = 1;
    Write("c/out/a.txt", "old");
    Add("a.txt", "new");
    Add("sub\\b.txt", "b").crc32 ^= 4;
    CheckOnly = 1;
    ExtractSelected(nullptr, Build());
    CheckOnly = 0;
    EXPECT_EQ(Tree("c/out"), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(Read("c/out/a.txt"), "old");
    EXPECT_EQ(Member(0).crcError, 0);
    EXPECT_EQ(Member(1).crcError, 1);
    ASSERT_EQ(test_driver::Boxes().size(), 1u);
    EXPECT_EQ(test_driver::Boxes()[0].caption, "BAD CRC");
}

// With multitasking on, a press of Abort that the driver's yield before a
// member lets through ends the run there, before that member.
TEST_F(Driver, AbortPressedWhileTheDriverYields) {
    g_settings.MultitaskingFactor = 100;
    Add("a.txt", "a");
    Add("b.txt", "b");
    ArchiveRecord* archive = Build();
    // A helper window whose posted message, once the driver's first yield
    // dispatches it, presses the progress window's Abort button.
    HWND helper = CreateDialog(ProgramInstance, "#111", nullptr, [](HWND, UINT m, WPARAM, LPARAM) -> BOOL {
        if (m != WM_USER) return FALSE;
        test_driver::Click(test_driver::FindDialog("#3003"), kProgressAbort);
        return TRUE;
    });
    ASSERT_NE(helper, nullptr);
    PostMessage(helper, WM_USER, 0, 0);
    ExtractSelected(nullptr, archive);
    EXPECT_TRUE(Tree("c/out").empty());
    DestroyWindow(helper);
}

}  // namespace
