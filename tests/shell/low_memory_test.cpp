// The program run with a small global heap (BRINDLEMOOR_HEAP): each place
// that cannot get its memory tells the user and ends what it was doing, and
// nothing half-done is left behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/archive_builder.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_tree.h"

using test_support::ProcessOutcome;
using test_support::ScratchTree;

namespace fs = std::filesystem;

namespace {

class LowMemory : public testing::Test {
protected:
    void SetUp() override {
        drives_.Write(drives_.C("SHRUNK.ZIP"), ScratchTree::Read(std::string(FIXTURES_DIR) + "/SHRUNK.ZIP"));
        drives_.Write(drives_.C("m1.arj"), ScratchTree::Read(std::string(FIXTURES_DIR) + "/arj/m1.arj"));
    }
    void TearDown() override { unsetenv("BRINDLEMOOR_HEAP"); }

    // The program inherits the heap size from this process's environment.
    ProcessOutcome Run(unsigned long heap, const std::vector<std::string>& arguments, const std::string& input = "") {
        setenv("BRINDLEMOOR_HEAP", std::to_string(heap).c_str(), 1);
        return test_support::RunBrindlemoor(drives_.Root(), arguments, input);
    }

    // The smallest heap in which the program starts and opens the archive:
    // with it the heap is full once the member table stands.
    unsigned long SmallestHeapThatOpens(const std::string& archive) {
        unsigned long fails = 0, opens = 1ul << 20;
        EXPECT_EQ(Run(opens, {archive}).status, 0);
        while (opens - fails > 1) {
            const unsigned long middle = fails + (opens - fails) / 2;
            (Run(middle, {archive}).status == 0 ? opens : fails) = middle;
        }
        return opens;
    }

    ScratchTree drives_;
};

}  // namespace

TEST_F(LowMemory, StartUpWithoutTheDecodeBufferEndsAtOnce) {
    const ProcessOutcome run = Run(1000, {"-g", "-e", "SHRUNK.ZIP"});
    EXPECT_EQ(run.errors, "[ERROR] Can't Allocate Global Memory!\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(drives_.C("TEST1.XML")));
}

TEST_F(LowMemory, ListingWithoutItsLineBlockLeavesAnEmptyFile) {
    const ProcessOutcome run = Run(100000, {"-lout.txt", "-e", "SHRUNK.ZIP"});
    EXPECT_EQ(run.errors, "[ERROR] Memory Allocation Error in ListMembers.\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ScratchTree::Read(drives_.C("out.txt")), "");
}

// A failed allocation for a member ends the run after that member: no
// file for it, none for the members after it.
TEST_F(LowMemory, ExtractionEndsAtTheFirstMemberThatGetsNoBuffers) {
    const std::string stored = test_archives::BuildZip({{"one.txt", "first"}, {"two.txt", "second"}});
    drives_.Write(drives_.C("stored.zip"), stored);
    struct Case {
        std::string archive;
        unsigned long heap;
        std::string box;
        std::vector<std::string> notWritten;
    } cases[] = {
        // The stored copy takes what is left, down to one byte: only an
        // exhausted heap stops it.
        {"stored.zip", SmallestHeapThatOpens("stored.zip"), "[ERROR] Can't Allocate Memory!\n",
         {"one.txt", "two.txt"}},
        // An ARJ decoder needs its whole 26,624-byte dictionary.
        {"m1.arj", SmallestHeapThatOpens("m1.arj") + 26623, "[ERROR] Cannot allocate enough memory!\n",
         {"text.txt", "exact.txt", "random.bin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        const ProcessOutcome run = Run(c.heap, {"-g", "-e", c.archive});
        EXPECT_NE(run.errors.find(c.box), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find(c.box), run.errors.rfind(c.box)) << run.errors;  // one box: the run ended
        EXPECT_EQ(run.status, 1);
        for (const std::string& name : c.notWritten) EXPECT_FALSE(fs::exists(drives_.C(name))) << name;
    }
    // One byte more for the ARJ dictionary and the same run extracts.
    const ProcessOutcome run = Run(SmallestHeapThatOpens("m1.arj") + 26624 + 512, {"-g", "-e", "m1.arj"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::exists(drives_.C("random.bin")));
}

// Move It with no room for its copy buffer copies and deletes nothing, and
// the Trying Out dialog stays open.
TEST_F(LowMemory, MoveItWithoutACopyBufferLeavesTheTriedOutFiles) {
    drives_.Write(drives_.WindowsDir() / "kelp.ini", "[Brindlemoor]\nTryOutPath=c:\\tryout\\\n");
    fs::create_directories(drives_.C("tryout"));
    // Empty members: their extraction needs no copy block.
    drives_.Write(drives_.C("empty.zip"), test_archives::BuildZip({{"a.txt", ""}, {"b.txt", ""}}));
    const ProcessOutcome run =
        Run(SmallestHeapThatOpens("empty.zip"), {"-t", "-e", "empty.zip"}, "m\ntype d:\\keep\nok\n");
    EXPECT_NE(run.errors.find("[ERROR] Can't Allocate Memory!\n"), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::exists(drives_.C("tryout/a.txt")));
    EXPECT_TRUE(fs::exists(drives_.C("tryout/b.txt")));
    EXPECT_FALSE(fs::exists(drives_.Root() / "d" / "keep" / "a.txt"));
    EXPECT_EQ(run.status, 1);
}
