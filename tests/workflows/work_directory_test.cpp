// Emptying the work directory, directly and at exit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "catalogue/archive.h"
#include "platform/dos.h"
#include "state/settings.h"
#include "tests/support/scratch_tree.h"
#include "workflows/exit.h"
#include "workflows/work_directory.h"

using test_support::ScratchTree;

namespace fs = std::filesystem;

namespace {

class WorkDirectoryTest : public testing::Test {
protected:
    void SetUp() override {
        g_settings = Settings{};
        std::snprintf(g_settings.WorkPath, sizeof g_settings.WorkPath, "c:\\temp\\");
        for (const char* name : {"a.txt", "B.DOC", "c"}) drives_.Write(drives_.C("temp/kelpwork") / name, "x");
    }
    fs::path Work() const { return drives_.C("temp/kelpwork"); }
    ScratchTree drives_;
};

}  // namespace

TEST_F(WorkDirectoryTest, DeletesPlainFilesAndRemovesTheDirectory) {
    EXPECT_EQ(WorkDirectory(), "c:\\temp\\kelpwork\\");
    EmptyWorkDirectory();
    EXPECT_FALSE(fs::exists(Work()));
    EXPECT_TRUE(fs::exists(drives_.C("temp")));
}

TEST_F(WorkDirectoryTest, LeavesSubdirectoriesAndTheDirectoryHoldingThem) {
    drives_.Write(Work() / "sub" / "inner.txt", "x");
    EmptyWorkDirectory();
    EXPECT_TRUE(fs::exists(Work() / "sub" / "inner.txt"));
    EXPECT_FALSE(fs::exists(Work() / "a.txt"));
    EXPECT_FALSE(fs::exists(Work() / "c"));
}

TEST_F(WorkDirectoryTest, ExitEmptiesItOnlyWhenConfiguredForExit) {
    for (std::int16_t clean : {kCleanOnStartup, kCleanNever, static_cast<std::int16_t>(113)}) {
        g_settings.CleanWorkDirectory = clean;
        ExitProgram();
        EXPECT_TRUE(fs::exists(Work() / "a.txt")) << clean;
    }
    g_settings.CleanWorkDirectory = kCleanOnExit;
    ExitProgram();
    EXPECT_FALSE(fs::exists(Work()));
    ExitProgram();  // a second end releases nothing twice
}

// Another running copy that shares the work directory (it ran a member from
// there) holds a lock on it: the emptying leaves its files alone.  Once that
// copy has ended, the directory is emptied as usual.
TEST_F(WorkDirectoryTest, LeftAloneWhileAnotherCopyUsesIt) {
    const int other = ::open(Work().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_SH), 0);
    EmptyWorkDirectory();
    EXPECT_TRUE(fs::exists(Work() / "a.txt"));
    ::close(other);
    EmptyWorkDirectory();
    EXPECT_FALSE(fs::exists(Work()));
}
