// The File Exists prompt and the Disk Full question, answered on standard
// input in whole headless runs of the program.
#include <gtest/gtest.h>

#include "tests/extract/program_run.h"

namespace {

class Overwrite : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        // Three stored members; a.txt and b.txt already exist in c:\out\.
        Write("src/a.txt", "new a");
        Write("src/b.txt", "new b");
        Write("src/c.txt", "new c");
        ASSERT_TRUE(Shell("cd src && zip -q -0 ../d/m.zip a.txt b.txt c.txt"));
        Write("c/out/a.txt", "old a");
        Write("c/out/b.txt", "old b");
    }
    Result Extract(const std::string& answers, const std::string& switches = "") {
        return Run("-g -e " + switches + " '-pc:\\out\\' 'd:\\m.zip'", answers);
    }
};

TEST_F(Overwrite, EachAnswerOfTheFileExistsPrompt) {
    struct Case {
        const char* answers;
        const char* a;  // contents afterwards
        const char* b;
        const char* c;  // "" = not there
    };
    const Case cases[] = {
        {"y\ny\n", "new a", "new b", "new c"},
        {"n\ny\n", "old a", "new b", "new c"},
        {"a\n", "old a", "old b", ""},          // Abort: nothing after it is touched
        {"o\n", "new a", "new b", "new c"},     // Overwrite All: asked once
        {"", "old a", "old b", "new c"},        // end of input: No
        {"r x\nn\nn\n", "old a", "old b", "new c"},  // a one-letter name keeps the prompt
        {"r b.txt\nn\nn\n", "old a", "old b", "new c"},  // renamed onto an existing file: asked again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        Write("c/out/a.txt", "old a");
        Write("c/out/b.txt", "old b");
        std::filesystem::remove(Host("c/out/c.txt"));
        const Result r = Extract(c.answers);
        EXPECT_EQ(Read("c/out/a.txt"), c.a) << r.err;
        EXPECT_EQ(Read("c/out/b.txt"), c.b) << r.err;
        EXPECT_EQ(Exists("c/out/c.txt") ? Read("c/out/c.txt") : "", c.c) << r.err;
        EXPECT_FALSE(Exists("c/out/x"));
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

// A host file whose name differs from the member's only in case is the
// member's file: the prompt asks about it, and overwriting it keeps the
// host's spelling.
TEST_F(Overwrite, AFileDifferingOnlyInCaseIsAskedAboutAndKeepsItsName) {
    Write("src/readme.txt", "new readme");
    ASSERT_TRUE(Shell("cd src && zip -q -0 ../d/r.zip readme.txt"));
    Write("c/out/README.TXT", "old readme");
    for (const char* answer : {"n\n", "y\n"}) {
        SCOPED_TRACE(answer);
        const Result r = Run("-g -e '-pc:\\out\\' 'd:\\r.zip'", answer);
        EXPECT_NE(r.err.find("Member file readme.txt already exists."), std::string::npos) << r.err;
        EXPECT_EQ(Read("c/out/README.TXT"), answer[0] == 'y' ? "new readme" : "old readme");
        EXPECT_EQ(Files("c/out"), (std::vector<std::string>{"README.TXT", "a.txt", "b.txt"}));
    }
}

TEST_F(Overwrite, OverwriteAllAsksOnlyOnce) {
    const Result r = Extract("o\n");
    std::size_t prompts = 0;
    for (std::size_t at = 0; (at = r.err.find("already exists", at)) != std::string::npos; ++at) ++prompts;
    EXPECT_EQ(prompts, 1u) << r.err;
}

TEST_F(Overwrite, RenameWithCreateDirsMakesTheDirectory) {
    const Result r = Extract("r new\\a.txt\nn\n", "-d");
    EXPECT_EQ(Read("c/out/new/a.txt"), "new a") << r.err;
    EXPECT_EQ(Read("c/out/a.txt"), "old a");
    EXPECT_EQ(Read("c/out/b.txt"), "old b");
    EXPECT_EQ(Read("c/out/c.txt"), "new c");
}

TEST_F(Overwrite, RenameCannotLeaveTheTargetDirectory) {
    const Result r = Extract("r ..\\..\\d\\evil.txt\nn\n", "-d");
    EXPECT_FALSE(Exists("d/evil.txt"));
    EXPECT_FALSE(Exists("evil.txt"));
    EXPECT_EQ(Read("c/out/d/evil.txt"), "new a") << r.err;
}

// Drive c: has room for the small members only; the big one in the middle
// does not fit.  Yes goes on with the next member, No ends the run.
TEST_F(Overwrite, DiskFullQuestion) {
    Write("src/1small.txt", std::string(300, 's'));
    Write("src/2big.bin", std::string(5000, 'b'));
    Write("src/3small.txt", std::string(300, 't'));
    ASSERT_TRUE(Shell("cd src && zip -q -0 ../d/full.zip 1small.txt 2big.bin 3small.txt"));
    SetDrives("c=" + Host("c") + ",free=2048;d=" + Host("d"));
    struct Case {
        const char* answer;
        bool lastExtracted;
    };
    for (const Case& c : {Case{"y\n", true}, Case{"n\n", false}, Case{"", false}}) {
        SCOPED_TRACE(c.answer);
        std::filesystem::remove_all(Host("c/full"));
        std::filesystem::create_directories(Host("c/full"));
        const Result r = Run("-g -e '-pc:\\full\\' 'd:\\full.zip'", c.answer);
        EXPECT_NE(r.err.find("Insufficient space to unzip 2big.bin."), std::string::npos) << r.err;
        EXPECT_EQ(Read("c/full/1small.txt").size(), 300u);
        EXPECT_FALSE(Exists("c/full/2big.bin"));
        EXPECT_EQ(Exists("c/full/3small.txt"), c.lastExtracted);
        // A member left out for want of room fails the run either way.
        EXPECT_EQ(r.status, 1) << r.err;
    }
}

// The free= cap is what the drive has left: it shrinks by what the run
// writes, so the second of two members that each fit alone is refused.
TEST_F(Overwrite, FreeCapShrinksAsTheRunWrites) {
    Write("src/1.bin", std::string(1500, '1'));
    Write("src/2.bin", std::string(1500, '2'));
    ASSERT_TRUE(Shell("cd src && zip -q -0 -X ../d/two.zip 1.bin 2.bin"));
    SetDrives("c=" + Host("c") + ",free=2048;d=" + Host("d"));
    const Result r = Run("-g -e '-pc:\\two\\' 'd:\\two.zip'", "y\n");
    EXPECT_EQ(Read("c/two/1.bin").size(), 1500u) << r.err;
    EXPECT_FALSE(Exists("c/two/2.bin"));
    EXPECT_NE(r.err.find("Insufficient space to unzip 2.bin."), std::string::npos) << r.err;
}

}  // namespace
