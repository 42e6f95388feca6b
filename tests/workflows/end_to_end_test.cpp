// The program run as a process, headless, answering its dialogs from
// standard input: -r opening a member with a real host program, end of
// input as Cancel.
#include <gtest/gtest.h>

#include "tests/support/run_program.h"
#include "tests/workflows/workflow_world.h"

namespace {

// Adds, on top of the workflow world, an archive on d:\arc and a kelp.ini; each test then starts
// the program as a separate process against this tree and reads its standard error and exit
// status.
class WorkflowsEndToEnd : public WorkflowWorld {
protected:
    void SetUp() override {
        WorkflowWorld::SetUp();
        // The third member's stored name climbs two directories above wherever it is extracted.
        Write("d/arc/backup.zip", test_archives::BuildZip({{"readme.txt", "read me"},
                                                           {"docs\\guide.txt", "the guide"},
                                                           {"..\\..\\escape.txt", "stays inside"}}));
        // The Run test below expects the extracted member under c:\work\kelpwork, which is the
        // WorkPath set here with kelpwork appended.
        Write("windows/kelp.ini",
              "[Brindlemoor]\r\nWorkPath=c:\\work\\\r\nTryOutPath=c:\\tryout\\%a\\\r\nExtractPath=c:\\out\\\r\n");
    }
    auto Run(const std::vector<std::string>& arguments, const std::string& input) {
        return test_support::RunBrindlemoor(Host(""), arguments, input);
    }
};

TEST_F(WorkflowsEndToEnd, RunOpensTheChosenMemberWithItsAssociatedProgram) {
    Write("windows/win.ini", "[Extensions]\r\ntxt=" + MakeRecorder() + " ^.txt\r\n");
    // The first input line selects the member in the Run File dialog and the second answers the
    // next prompt; the dialog's title and the member's name both appear on standard error.
    const auto run = Run({"-r", "-e", "d:\\arc\\backup.zip"}, "select docs\\guide.txt\nu\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("Run File"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("docs\\guide.txt"), std::string::npos) << run.errors;
    // The recorder writes its argument count, its one argument (the host path of the extracted
    // file) and that file's content.
    EXPECT_EQ(WaitForMarker(), "1\n" + Host("c/work/kelpwork/guide.txt") + "\nthe guide");
}

TEST_F(WorkflowsEndToEnd, EndOfInputCancelsTheRunFileDialog) {
    // With no input at all, the dialog is cancelled, so nothing is extracted and the kelpwork
    // directory is never created.
    const auto run = Run({"-r", "-e", "d:\\arc\\backup.zip"}, "");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("Run File"), std::string::npos);
    EXPECT_FALSE(Exists("c/work/kelpwork"));
}

}  // namespace
