// Whole runs over archives made by other archivers that hold members this
// program cannot or must not decode (encrypted, foreign methods, parts of a
// volume set), or records it must read to find every member (ZIP64, junk
// between members).  For each: what the CRC-checking listing says, what is
// written, the one box that names the refused members, the exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "tests/extract/program_run.h"
#include "tests/support/archive_builder.h"

namespace {

class PeerArchivesRun : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        ASSERT_TRUE(Shell(std::string("cp '") + FIXTURES_DIR + "/peers/'*.zip '" + FIXTURES_DIR +
                          "/peers/'*.arj '" + FIXTURES_DIR + "/peers/'*.a0? d/"));
    }
};

const char* const kA = "hello world\n";  // a.txt of every fixture

TEST_F(PeerArchivesRun, RefusedMembersAreNamedOnceAndNeverWritten) {
    const std::string sound = "a.txt OK 12\r\nb.txt OK 733\r\nc.txt OK 6\r\n";
    struct Case {
        const char* archive;
        std::string listing;  // with -i -z
        std::vector<std::string> written;
        std::string refused;  // the box's lines after its first, empty for none
    } cases[] = {
        {"bzip2.zip", "a.txt OK 12\r\nb.txt UNCHECKED 733\r\n", {"a.txt"},
         "b.txt: compression method bzip2 (12) is not supported"},
        {"lzma.zip", "a.txt OK 12\r\nb.txt UNCHECKED 733\r\n", {"a.txt"},
         "b.txt: compression method LZMA (14) is not supported"},
        {"deflate64.zip", "a.txt OK 12\r\nb.txt UNCHECKED 733\r\n", {"a.txt"},
         "b.txt: compression method Deflate64 (9) is not supported"},
        {"aes.zip", "a.txt UNCHECKED 12\r\nb.txt UNCHECKED 733\r\n", {}, "a.txt: encrypted\nb.txt: encrypted"},
        {"zipcrypto.zip", "a.txt UNCHECKED 12\r\nb.txt UNCHECKED 733\r\n", {},
         "a.txt: encrypted\nb.txt: encrypted"},
        {"garbled.arj", "a.txt UNCHECKED 12\r\nb.txt UNCHECKED 733\r\n", {},
         "a.txt: encrypted\nb.txt: encrypted"},
        {"volume.arj", "big.bin UNCHECKED 9275\r\n", {}, "big.bin: continued in the next volume"},
        {"volume.a01", "big.bin UNCHECKED 9275\r\n", {}, "big.bin: continued from another volume"},
        {"volume.a02", "big.bin UNCHECKED 1450\r\na.txt OK 12\r\n", {"a.txt"},
         "big.bin: continued from another volume"},
        {"zip64.zip", sound, {"a.txt", "b.txt", "c.txt"}, ""},
        {"zip64-local.zip", sound, {"a.txt", "b.txt", "c.txt"}, ""},
        {"junk.zip", sound, {"a.txt", "b.txt", "c.txt"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        const std::string archive = std::string("'d:\\") + c.archive + "'";
        const int status = c.refused.empty() ? 0 : 1;

        const Result check = Run(archive + " '-lc:\\list.txt' -i -z -e");
        EXPECT_EQ(Read("c/list.txt"), c.listing);
        EXPECT_EQ(check.status, status) << check.err;
        if (!c.refused.empty()) {
            EXPECT_NE(check.err.find("[ERROR] Could not check:\n" + c.refused + "\n"), std::string::npos)
                << check.err;
        }

        const Result run = Run("-g -e -o -d '-pc:\\out\\' " + archive);
        EXPECT_EQ(run.status, status) << run.err;
        EXPECT_EQ(run.err.find("BAD CRC"), std::string::npos) << run.err;
        if (c.refused.empty()) {
            EXPECT_EQ(run.err.find("[ERROR]"), std::string::npos) << run.err;
        } else {
            // One box, every refused member in it.
            const std::string box = "[ERROR] Could not extract:\n" + c.refused + "\n";
            EXPECT_NE(run.err.find(box), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find("[ERROR]"), run.err.rfind("[ERROR]")) << run.err;
        }
        EXPECT_EQ(Exists("c/out") ? Files("c/out") : std::vector<std::string>{}, c.written);
        if (Exists("c/out/a.txt")) {
            EXPECT_EQ(Read("c/out/a.txt"), kA);
        }
        ASSERT_TRUE(Shell("rm -rf c/out c/list.txt"));
    }
}

// Streamed members whose local headers hold date and time 0 get the times
// of the central directory, here 15 June 2021 10:20:30 local time.
TEST_F(PeerArchivesRun, ZeroLocalTimesComeFromTheDirectory) {
    const Result r = Run("-g -e -o '-pc:\\out\\' 'd:\\zerotime.zip'");
    EXPECT_EQ(r.status, 0) << r.err;
    std::tm when{};
    when.tm_year = 121, when.tm_mon = 5, when.tm_mday = 15;
    when.tm_hour = 10, when.tm_min = 20, when.tm_sec = 30, when.tm_isdst = -1;
    for (const char* name : {"c/out/a.txt", "c/out/b.txt"}) {
        struct stat st {};
        ASSERT_EQ(::stat(Host(name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mtime, std::mktime(&when)) << name;
    }
    EXPECT_EQ(Read("c/out/a.txt"), kA);
}

// A stored streamed member whose size no directory tells is not written as
// an empty file; the listing does not vouch for it.
TEST_F(PeerArchivesRun, MemberWithoutLocatableDataIsRefused) {
    std::string zip = test_archives::BuildZip({{"lost.txt", "data", true}});
    zip.resize(zip.find("PK\x01\x02"));
    Write("d/cut.zip", zip);
    const Result check = Run("'d:\\cut.zip' '-lc:\\list.txt' -i -e");
    EXPECT_EQ(Read("c/list.txt"), "lost.txt UNCHECKED\r\n");
    EXPECT_EQ(check.status, 1);
    const Result run = Run("-g -e -o '-pc:\\out\\' 'd:\\cut.zip'");
    EXPECT_NE(run.err.find("[ERROR] Could not extract:\nlost.txt: its data cannot be found in the archive\n"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(Exists("c/out/lost.txt"));
    EXPECT_EQ(run.status, 1);
}

// A listing file that cannot be written completely (the file size limit
// stands in for a full disk) is reported, and the run fails.
TEST_F(PeerArchivesRun, ListingWriteFailureIsReported) {
    std::vector<test_archives::ZipMember> members;
    for (int i = 0; i < 100; ++i) members.push_back({"member" + std::to_string(i) + ".txt", "x"});
    Write("d/many.zip", test_archives::BuildZip(members));
    Write("run.sh", std::string("trap '' XFSZ\nulimit -f 1\nBRINDLEMOOR_HEADLESS=1 BRINDLEMOOR_WINDIR=windows "
                                "BRINDLEMOOR_DRIVES=\"c=$PWD/c;d=$PWD/d\" '") +
                        BRINDLEMOOR_BINARY + "' 'd:\\many.zip' '-lc:\\list.txt' -e </dev/null 2>err.txt\n");
    EXPECT_FALSE(Shell("sh run.sh"));  // exit status 1
    EXPECT_EQ(Read("err.txt"), "[ERROR] Cannot write file:  c:\\list.txt.\nDone: no complete listing written.\n");
}

}  // namespace
