// The program run unattended as a process: listings, selections, archives
// inside programs, the -p question, kelp.ini and the exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/archive_builder.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_tree.h"

using test_support::ScratchTree;
using test_support::ProcessOutcome;
using test_support::RunBrindlemoor;

namespace fs = std::filesystem;

namespace {

class EndToEnd : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"SHRUNK.ZIP", "bla.arj", "bla.unix.arj", "streamed.zip"})
            drives_.Write(drives_.C(name), ScratchTree::Read(std::string(FIXTURES_DIR) + "/" + name));
    }
    ProcessOutcome Run(const std::vector<std::string>& arguments, const std::string& input = "") {
        return RunBrindlemoor(drives_.Root(), arguments, input);
    }
    std::string Listing(const char* name = "out.txt") const { return ScratchTree::Read(drives_.C(name)); }

    ScratchTree drives_;
};

}  // namespace

TEST_F(EndToEnd, ListsZipAndArjArchives) {
    struct Case {
        std::vector<std::string> arguments;
        std::string listing;
    } cases[] = {
        {{"-lout.txt", "-z", "-e", "SHRUNK.ZIP"}, "test1.xml 76\r\ntest2.xml 81\r\n"},
        {{"-lout.txt", "-z", "-e", "bla.arj"}, "test1.xml 30\r\ntest2.xml 31\r\n"},
        {{"-lout.txt", "-z", "-e", "bla.unix.arj"}, "test1.xml 30\r\ntest2.xml 31\r\n"},
        {{"shrunk.zip", "-LOUT.TXT", "-e", "-z", "-n,"}, "test1.xml,76\r\ntest2.xml,81\r\n"},
        {{"-lout.txt", "-e", "SHRUNK.ZIP"}, "test1.xml\r\ntest2.xml\r\n"},
        // Written to a stream: sizes only in the data descriptors and the
        // central directory.
        {{"-lout.txt", "-z", "-e", "streamed.zip"}, "a\\streamed.txt 54\r\nb.txt 1\r\n"},
        {{"-lout.txt", "-e", "-s*.xml", "SHRUNK.ZIP"}, "test1.xml\r\ntest2.xml\r\n"},
        {{"-lout.txt", "-e", "-stest2.*", "-z", "SHRUNK.ZIP"}, "test2.xml 81\r\n"},
        {{"-lout.txt", "-e", "-s*", "SHRUNK.ZIP"}, "test1.xml\r\ntest2.xml\r\n"},  // -s* is a short switch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        fs::remove(drives_.C("out.txt"));
        const ProcessOutcome run = Run(c.arguments);
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(Listing(), c.listing);
    }
}

// The file ends inside the second member's name: the walk ends with the
// first member, and no member is made of the part of the name that is there.
TEST_F(EndToEnd, ZipWalkEndsAtANameCutShort) {
    std::string zip = test_archives::BuildZip({{"a.txt", "abc"}, {"longname.txt", "x"}});
    zip.resize(zip.find("PK\x03\x04", 4) + 30 + 4);
    drives_.Write(drives_.C("cut.zip"), zip);
    const ProcessOutcome run = Run({"-lout.txt", "-e", "cut.zip"});
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(Listing(), "a.txt\r\n");
}

TEST_F(EndToEnd, SelectionByListFileReportsUnmatchedNames) {
    drives_.Write(drives_.C("list.txt"), "test2.xml\r\nMissing.TXT\r\n*.doc\r\n");
    ProcessOutcome run = Run({"-lout.txt", "-e", "-s@list.txt", "SHRUNK.ZIP"});
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Listing(), "test2.xml\r\n");

    run = Run({"-lout.txt", "-e", "-k", "-s@list.txt", "SHRUNK.ZIP"});
    EXPECT_EQ(run.errors, "[missing.txt] Filespec not found.\n[*.doc] Filespec not found.\n");
    EXPECT_EQ(run.status, 1);  // "Filespec not found." is an error box
    EXPECT_EQ(Listing(), "test2.xml\r\n");

    run = Run({"-lout.txt", "-e", "-k", "-s*.txt", "SHRUNK.ZIP"});
    EXPECT_EQ(run.errors, "[*.txt] Filespec not found.\n");
    EXPECT_EQ(Listing(), "");

    // A missing list is asked for (Retry, Cancel) before it is reported.
    const std::string asked =
        "[File Not Found] Cannot find c:\\nolist.txt.\nPut it in place and choose Retry, or choose Cancel.\n";
    run = Run({"-lout.txt", "-e", "-s@nolist.txt", "SHRUNK.ZIP"});
    EXPECT_EQ(run.errors, asked + "[ERROR] Can't find file:  nolist.txt\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Listing(), "");
    run = Run({"-lout.txt", "-e", "-s@nolist.txt", "SHRUNK.ZIP"}, "r\n");
    EXPECT_EQ(run.errors, asked + asked + "[ERROR] Can't find file:  nolist.txt\n");
}

TEST_F(EndToEnd, OpensAnArchiveAppendedToAProgramOnlyUnderAProgramName) {
    const std::string program = ScratchTree::Read("/bin/true");
    ASSERT_GT(program.size(), 1000u);
    const std::string zip = ScratchTree::Read(drives_.C("SHRUNK.ZIP"));
    drives_.Write(drives_.C("a.exe"), program + zip);
    drives_.Write(drives_.C("a.zip"), program + zip);

    ProcessOutcome run = Run({"-lout.txt", "-z", "-e", "a.exe"});
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(Listing(), "test1.xml 76\r\ntest2.xml 81\r\n");

    fs::remove(drives_.C("out.txt"));
    run = Run({"-lout.txt", "-z", "-e", "a.zip"});
    EXPECT_EQ(run.errors.rfind("[ERROR] a.zip is not an archive.\n", 0), 0u) << run.errors;
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(drives_.C("out.txt")));  // no archive, no listing
}

TEST_F(EndToEnd, FailuresReachTheUserAndTheExitStatus) {
    drives_.Write(drives_.C("empty.zip"), test_archives::BuildZip({}));
    struct Case {
        std::vector<std::string> arguments;
        std::string firstBox;
    } cases[] = {
        {{"-lout.txt", "-e", "nothere.zip"}, "[ERROR] Can't open Archive:  c:\\nothere.zip.\n"},
        {{"-lout.txt", "-e", "empty.zip"}, "[ERROR] Archive contains no files!\n"},
        {{"-lq:\\out.txt", "-e", "SHRUNK.ZIP"}, "[ERROR] Cannot create file: q:\\out.txt.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstBox);
        const ProcessOutcome run = Run(c.arguments);
        EXPECT_EQ(run.errors.substr(0, c.firstBox.size()), c.firstBox);
        EXPECT_EQ(run.status, 1);
    }
}

// With -c the Configure dialog comes first: it shows the factor the switch
// gave, and each letter it prints presses the control it stands beside.
TEST_F(EndToEnd, ConfigureFirstShowsTheSwitchesAndTakesTheLettersItPrints) {
    struct Case {
        const char* factor;
        const char* shown;
    } cases[] = {
        {"-m/", "edit 104: 65535\n"},  // one character: its value less '0', in 16 bits
        {"-m1234", "edit 104: 999\n"},  // digits: at most 999
    };
    for (const Case& c : cases) {
        const ProcessOutcome run = Run({"-c", "-g", "-e", c.factor, "SHRUNK.ZIP"});
        EXPECT_NE(run.errors.find(c.shown), std::string::npos) << run.errors;
    }

    drives_.Write(drives_.C("TEST1.XML"), "old");  // as the archive spells it
    const ProcessOutcome run = Run({"-c", "-g", "-e", "SHRUNK.ZIP"}, "o\nok\n");
    EXPECT_NE(run.errors.find("[ ] [o] Overwrite Existing Files"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("buttons: OK  Save Opts.  [c] Cancel\n"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("[x] [o] Overwrite Existing Files"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("File Exists"), std::string::npos) << run.errors;
    EXPECT_EQ(ScratchTree::Read(drives_.C("TEST1.XML")).size(), 76u);
    EXPECT_EQ(run.status, 0);
}

TEST_F(EndToEnd, MissingPathIsCreatedOnlyWhenTheUserAgrees) {
    ProcessOutcome run = Run({"-pc:\\new\\dir", "-lout.txt", "-e", "SHRUNK.ZIP"}, "n\n");
    EXPECT_EQ(run.errors, "[Path not found.] Path does not exist:\nc:\\new\\dir\\\nCreate directory?\n");
    EXPECT_FALSE(fs::exists(drives_.C("new")));
    EXPECT_EQ(run.status, 0);

    run = Run({"-pc:\\new\\dir", "-lout.txt", "-e", "SHRUNK.ZIP"}, "y\n");
    EXPECT_TRUE(fs::is_directory(drives_.C("new/dir")));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Listing(), "test1.xml\r\ntest2.xml\r\n");  // the bare name still opens from c:\ .
}

TEST_F(EndToEnd, WorkDirectoryIsEmptiedAtExitWhenConfigured) {
    drives_.Write(drives_.WindowsDir() / "kelp.ini", "[Brindlemoor]\nWorkPath=c:\\temp\\\nCleanWorkDirectory=2\n");
    drives_.Write(drives_.C("temp/kelpwork/a.txt"), "x");
    const ProcessOutcome run = Run({"-lout.txt", "-e", "SHRUNK.ZIP"});
    EXPECT_EQ(run.errors, "");
    EXPECT_FALSE(fs::exists(drives_.C("temp/kelpwork")));
    EXPECT_TRUE(fs::exists(drives_.C("out.txt")));
}

TEST_F(EndToEnd, WorkDirectoryIsEmptiedOnStartUpWhenConfigured) {
    drives_.Write(drives_.WindowsDir() / "kelp.ini", "[Brindlemoor]\nWorkPath=c:\\temp\\\nCleanWorkDirectory=1\n");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) drives_.Write(drives_.C("temp/kelpwork") / name, "x");
    // No unattended action: the program starts, finds no input and ends.
    const ProcessOutcome run = Run({"SHRUNK.ZIP"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.errors.find("Removing work directory."), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(drives_.C("temp/kelpwork")));
}

TEST_F(EndToEnd, ListingWithCrcCheckMarksDamagedMembers) {
    std::string zip = test_archives::BuildZip({{"sub/a.txt", "seventeen bytes!!"}, {"b.txt", "fine"}});
    const std::size_t extra = static_cast<unsigned char>(zip[28]) | static_cast<unsigned char>(zip[29]) << 8;
    zip[30 + 9 + extra] ^= 0x20;  // the first data byte of sub/a.txt
    drives_.Write(drives_.C("damaged.zip"), zip);
    const ProcessOutcome run = Run({"-ldamaged.txt", "-i", "-z", "-n,", "-e", "damaged.zip"});
    EXPECT_EQ(ScratchTree::Read(drives_.C("damaged.txt")), "sub\\a.txt,CRC,17\r\nb.txt,OK,4\r\n");
    EXPECT_NE(run.errors.find("[BAD CRC]"), std::string::npos) << run.errors;
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(drives_.C("b.txt")));  // a check writes no files
}

// A file manager starts the program with host paths (`brindlemoor %f`):
// they name the archive, the listing and the list file through the drives
// that hold them, whatever their case.
TEST_F(EndToEnd, HostPathsNameArchivesAndFilesThroughTheirDrives) {
    const fs::path d = drives_.Root() / "d";
    drives_.Write(d / "Down Loads" / "Bla.ARJ", ScratchTree::Read(std::string(FIXTURES_DIR) + "/bla.arj"));
    fs::rename(d / "Down Loads", d / "downloads");
    drives_.Write(drives_.C("names.lst"), "test2.xml\r\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string listing;
    } cases[] = {
        {{"-z", "-e", "-l" + drives_.C("out.txt").string(), (d / "downloads" / "Bla.ARJ").string()},
         "test1.xml 30\r\ntest2.xml 31\r\n"},
        {{"-e", "-lout.txt", "-s@" + drives_.C("names.lst").string(), "../d/downloads/bla.arj"}, "test2.xml\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        fs::remove(drives_.C("out.txt"));
        const ProcessOutcome run = Run(c.arguments);
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(Listing(), c.listing);
    }
    // Outside every drive the name stays as given, and opening it fails.
    const ProcessOutcome outside = Run({"-g", "-e", "/nowhere/a.zip"});
    EXPECT_EQ(outside.status, 1);
    EXPECT_NE(outside.errors.find("/nowhere/a.zip"), std::string::npos) << outside.errors;
}
