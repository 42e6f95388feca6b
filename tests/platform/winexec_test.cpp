// Starting host programs: how a command line becomes a host argument vector
// (DOS paths translated, nothing an option or a second command), the error
// results, the runner for programs the host cannot run, and real starts of
// a small script that records its arguments.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/profile.h"
#include "platform/winexec.h"
#include "tests/workflows/workflow_world.h"

namespace {

TEST(SplitCommandLine, WordsBlanksAndQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"view c:\\a.txt", {"view", "c:\\a.txt"}},
        {"  view\t  c:\\a.txt  ", {"view", "c:\\a.txt"}},
        {"\"c:\\my progs\\view\" /p", {"c:\\my progs\\view", "/p"}},
        {"a \"\" b", {"a", "", "b"}},
        {"x;rm y", {"x;rm", "y"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

class WinExecTest : public WorkflowDrives {
protected:
    // An executable script on c: that writes its arguments, one a line, to
    // a marker file on c:, once the argument count.
    std::string MakeArgumentRecorder(const std::string& relative) {
        Write(relative,
              "#!/bin/sh\n"
              "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; pwd; } > \"" + Host("c/marker.tmp") + "\"\n"
              "mv \"" + Host("c/marker.tmp") + "\" \"" + Host("c/marker") + "\"\n");
        ::chmod(Host(relative).c_str(), 0755);
        return Host(relative);
    }

    void SetRunner(const char* value) {
        WritePrivateProfileString("Brindlemoor", "Runner", value, "system.ini");
    }
};

TEST_F(WinExecTest, DosPathsBecomeAbsoluteHostPathsOtherWordsStay) {
    Write("c/bin/view", "#!/bin/sh\n");
    ::chmod(Host("c/bin/view").c_str(), 0755);
    Write("c/work/-rf", "x");
    const ExecPlan plan = PlanExec({"c:\\bin\\view", "/p", "c:\\work\\-rf", "d:\\new\\a;rm x", "-x"});
    ASSERT_TRUE(plan.ok);
    const std::vector<std::string> expected = {Host("c/bin/view"), "/p", Host("c/work/-rf"), Host("d/new/a;rm x"), "-x"};
    EXPECT_EQ(plan.argv, expected);
    EXPECT_EQ(plan.directory, Host("c"));
}

TEST_F(WinExecTest, ErrorResults) {
    Write("c/data.txt", "x");
    Write("c/prog.exe", "MZ");
    struct Case {
        std::vector<std::string> words;
        UINT error;
    } cases[] = {
        {{}, kExecFileNotFound},
        {{"c:\\missing"}, kExecFileNotFound},
        {{"q:\\unmapped"}, kExecPathNotFound},
        {{"c:\\data.txt"}, kExecAccessDenied},        // not executable
        {{"c:\\"}, kExecAccessDenied},                // a directory
        {{"c:\\prog.exe"}, kExecBadFormat},           // no runner configured
        {{"true", "q:\\x"}, kExecPathNotFound},  // argument off the drives
        {{"/bin/true"}, kExecFileNotFound},     // a DOS path, on drive c:
    };
    for (const Case& c : cases) {
        const ExecPlan plan = PlanExec(c.words);
        EXPECT_FALSE(plan.ok) << (c.words.empty() ? "" : c.words[0]);
        EXPECT_EQ(plan.error, c.error) << (c.words.empty() ? "" : c.words[0]);
        EXPECT_EQ(WinExecWords(c.words, 1), c.error);
    }
    EXPECT_EQ(WinExec("no-such-program-anywhere c:\\data.txt", 1), kExecFileNotFound);
}

TEST_F(WinExecTest, ProgramsOfTheOldPlatformGoToTheRunner) {
    Write("c/apps/prog.exe", "MZ");
    Write("c/setup.bat", "echo");
    SetRunner("dosbox -exit");
    EXPECT_EQ(PlanExec({"c:\\apps\\prog.exe", "c:\\a.txt"}).argv,
              (std::vector<std::string>{"dosbox", "-exit", Host("c/apps/prog.exe"), Host("c/a.txt")}));
    // A bare name in the current directory, and one the runner finds itself.
    EXPECT_EQ(PlanExec({"SETUP.BAT"}).argv, (std::vector<std::string>{"dosbox", "-exit", Host("c/setup.bat")}));
    EXPECT_EQ(PlanExec({"notepad.exe", "c:\\a.txt"}).argv,
              (std::vector<std::string>{"dosbox", "-exit", "notepad.exe", Host("c/a.txt")}));
}

TEST_F(WinExecTest, StartsTheProgramWithEachFileOneArgumentAndLeavesNoChild) {
    MakeArgumentRecorder("c/bin/record");
    Write("c/work/odd name -rf;x.txt", "x");
    ASSERT_TRUE(DosChDir("c:\\work") == 0);
    EXPECT_GE(WinExecWords({"c:\\bin\\record", "c:\\work\\odd name -rf;x.txt"}, 1), 32u);
    EXPECT_EQ(WaitForMarker(), "1\n" + Host("c/work/odd name -rf;x.txt") + "\n" + Host("c/work") + "\n");
    // The intermediate child is reaped and the program is not our child.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(WinExecTest, CommandLineWordsAndARunnerThatIsAHostScript) {
    MakeArgumentRecorder("c/bin/runner");
    Write("c/game.com", "\xCD\x20");
    SetRunner(Host("c/bin/runner").c_str());
    EXPECT_GE(WinExec("c:\\game.com -x d:\\save", 1), 32u);
    EXPECT_EQ(WaitForMarker(), "3\n" + Host("c/game.com") + "\n-x\n" + Host("d/save") + "\n" + Host("c") + "\n");
}

}  // namespace
