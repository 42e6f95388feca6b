// StartTryOut: every member extracted with its directories and without
// questions into the expanded TryOut directory, the user's selection and
// settings put back afterwards, no dialog after an aborted extraction; and
// -t run as a process, its dialogs answered from standard input.
#include <gtest/gtest.h>

#include "tests/support/run_program.h"
#include "tests/workflows/workflow_world.h"
#include "ui/tryout_dialog.h"
#include "workflows/tryout.h"

namespace {

class TryOut : public WorkflowWorld {};

TEST_F(TryOut, ExtractsEverythingThenRestoresSelectionAndSettings) {
    OpenZip({{"readme.txt", "read me"}, {"sub\\a.txt", "in sub"}, {"b.txt", "bee"}});
    Write("c/tryout/backup/b.txt", "an older b that is replaced without a question");
    CurrentArchive.members[0].selected = 0;
    CurrentArchive.members[2].selected = 0;
    std::strcpy(g_settings.ExtractPath, "c:\\out\\%a\\");
    test_driver::OnDialog("#6006", [](HWND d) {
        EXPECT_EQ(test_driver::ListEntries(d, kTryingOutList), (std::vector<std::string>{"b.txt", "readme.txt"}));
        test_driver::Click(d, IDCANCEL);
    });
    StartTryOut(nullptr, &CurrentArchive);
    EXPECT_EQ(test_driver::PendingActions(), 0u);
    EXPECT_TRUE(test_driver::Boxes().empty());
    EXPECT_EQ(Read("c/tryout/backup/readme.txt"), "read me");
    EXPECT_EQ(Read("c/tryout/backup/sub/a.txt"), "in sub");
    EXPECT_EQ(Read("c/tryout/backup/b.txt"), "bee");
    EXPECT_FALSE(Exists("c/out"));

    EXPECT_EQ(CurrentArchive.members[0].selected, 0);
    EXPECT_EQ(CurrentArchive.members[1].selected, 1);
    EXPECT_EQ(CurrentArchive.members[2].selected, 0);
    EXPECT_EQ(g_settings.CreateDirs, 0);
    EXPECT_EQ(g_settings.OverwriteFiles, 0);
    EXPECT_STREQ(g_settings.ExtractPath, "c:\\out\\%a\\");
}

TEST_F(TryOut, NoDialogAfterAnAbortedExtraction) {
    OpenZip({{"a.txt", "a"}});
    // A file where the TryOut directory should be: nothing can be created.
    Write("c/tryout/backup", "in the way");
    StartTryOut(nullptr, &CurrentArchive);
    EXPECT_EQ(test_driver::Output().find("Trying Out"), std::string::npos);
    EXPECT_EQ(Read("c/tryout/backup"), "in the way");
    EXPECT_EQ(g_settings.CreateDirs, 0);
    EXPECT_EQ(g_settings.OverwriteFiles, 0);
}

TEST_F(TryOut, MissingArchiveFileNoDialog) {
    OpenZip({{"a.txt", "a"}});
    std::filesystem::remove(Host("d/arc/backup.zip"));
    StartTryOut(nullptr, &CurrentArchive);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"[ERROR] Cannot find Archive:  d:\\arc\\backup.zip."});
    EXPECT_EQ(test_driver::Output().find("Trying Out"), std::string::npos);
}

class TryOutEndToEnd : public WorkflowWorld {
protected:
    void SetUp() override {
        WorkflowWorld::SetUp();
        Write("d/arc/backup.zip", test_archives::BuildZip({{"readme.txt", "read me"},
                                                           {"docs\\guide.txt", "the guide"},
                                                           {"..\\..\\escape.txt", "stays inside"}}));
        Write("windows/kelp.ini", "[Brindlemoor]\r\nTryOutPath=c:\\tryout\\%a\\\r\n");
    }
    auto Run(const std::vector<std::string>& arguments, const std::string& input) {
        return test_support::RunBrindlemoor(Host(""), arguments, input);
    }
};

TEST_F(TryOutEndToEnd, TryOutListsRunsAndKillsTheFiles) {
    Write("windows/win.ini", "[Extensions]\r\ntxt=" + MakeRecorder() + " ^.txt\r\n");
    Write("c/escape.txt", "the user's own");
    // Run, then the end of input: Cancel, the files stay.
    auto run = Run({"-t", "-e", "d:\\arc\\backup.zip"}, "select readme.txt\nu\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("Trying Out"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("backup.zip"), std::string::npos) << run.errors;
    EXPECT_EQ(WaitForMarker(), "1\n" + Host("c/tryout/backup/readme.txt") + "\nread me");
    EXPECT_EQ(Read("c/tryout/backup/docs/guide.txt"), "the guide");

    run = Run({"-t", "-e", "d:\\arc\\backup.zip"}, "k\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(Exists("c/tryout/backup"));
    EXPECT_EQ(Read("c/escape.txt"), "the user's own");
}

TEST_F(TryOutEndToEnd, TryOutMovesTheFilesOrLeavesThemAtTheEndOfInput) {
    auto run = Run({"-t", "-e", "d:\\arc\\backup.zip"}, "m\ntype d:\\keep\nok\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("New Path"), std::string::npos) << run.errors;
    EXPECT_EQ(Read("d/keep/readme.txt"), "read me");
    EXPECT_EQ(Read("d/keep/docs/guide.txt"), "the guide");
    EXPECT_EQ(Read("d/keep/escape.txt"), "stays inside");
    EXPECT_FALSE(Exists("c/tryout/backup"));

    run = Run({"-t", "-e", "d:\\arc\\backup.zip"}, "");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Read("c/tryout/backup/docs/guide.txt"), "the guide");
    EXPECT_EQ(Read("c/tryout/backup/escape.txt"), "stays inside");
}

// With no settings the TryOut directory is c:\, where the user's own files
// live.  A file that was there before is replaced only after a Yes that names
// it, and Kill It leaves it; at the end of input the WARNING question that
// would delete the user's other files answers No.
TEST_F(TryOutEndToEnd, DefaultTryOutDirectoryKeepsTheUsersFiles) {
    Write("windows/kelp.ini", "[Brindlemoor]\r\n");
    Write("c/readme.txt", "mine");
    Write("c/notes.txt", "my notes");
    auto run = Run({"-t", "-e", "d:\\arc\\backup.zip"}, "n\nk\n");
    EXPECT_NE(run.errors.find("Member file readme.txt already exists."), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("[WARNING] TryOut directory:  c:\\\ncontains files other than"), std::string::npos)
        << run.errors;
    EXPECT_EQ(Read("c/readme.txt"), "mine");
    EXPECT_EQ(Read("c/notes.txt"), "my notes");
    EXPECT_FALSE(Exists("c/docs"));
    EXPECT_FALSE(Exists("c/escape.txt"));

    // Yes replaces the file; Kill It then deletes what the try-out wrote.
    run = Run({"-t", "-e", "d:\\arc\\backup.zip"}, "y\nk\n");
    EXPECT_FALSE(Exists("c/readme.txt")) << run.errors;
    EXPECT_EQ(Read("c/notes.txt"), "my notes");
}

}  // namespace
