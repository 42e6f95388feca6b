// The extraction engine without its dialogs: a recording user stands in for
// them and shows what the engine asks and reports, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/extract.h"
#include "tests/extract/engine_world.h"
#include "tests/support/recording_user.h"

namespace {

class EngineUserRun : public EngineWorld {};

// One run meets each question once: a new file, an existing one renamed
// through the File Exists prompt, a damaged member, and a member too large
// for the drive whose Disk Full question ends the run before the last one.
TEST_F(EngineUserRun, QuestionsAndReportsArriveInTheRunsOrder) {
    MapDrives("c=" + Host("c") + ",free=4096;d=" + Host("d"));
    Write("c/out/b.txt", "old");
    Add("a.txt", "aaaa");
    Add("b.txt", "bbbb");
    Add("c.txt", "cccc").crc32 ^= 1;
    Add("d.txt", Noise(8000));
    Add("e.txt", "eeee");
    ArchiveRecord* archive = Build();

    RecordingUser user;
    user.fileExists = {FileExistsAnswer::kRename};
    user.renames = {"b2.txt"};
    user.continueAfterDiskFull = false;
    ExtractSelected(nullptr, archive);

    const std::vector<std::string> expected = {
        "open progress",
        "status 0 Extracting a.txt", "status 100", "overall 0",
        "status 0 Extracting b.txt", "exists b.txt", "new name b2.txt", "status 100", "overall 0",
        "status 0 Extracting c.txt", "status 100", "overall 0", "bad crc c.txt",
        "status 0 Extracting d.txt", "disk full d.txt",
        "close progress",
    };
    EXPECT_EQ(user.events, expected);
    EXPECT_EQ(Read("c/out/a.txt"), "aaaa");
    EXPECT_EQ(Read("c/out/b.txt"), "old");
    EXPECT_EQ(Read("c/out/b2.txt"), "bbbb");
    EXPECT_FALSE(Exists("c/out/d.txt"));
    EXPECT_FALSE(Exists("c/out/e.txt"));
}

}  // namespace
