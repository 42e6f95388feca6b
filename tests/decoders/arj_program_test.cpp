// The program extracts ARJ archives of every method unattended, byte for byte
// as the archiver does, with their time stamps.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/wait.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/decoders/arj_test_support.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_tree.h"

namespace {

class ArjProgram : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        world_.emplace(test_support::ScratchTree::Start::kOutsideDrives);
        base_ = world_->Root().string();
    }
    void TearDown() override { world_.reset(); }

    // Runs the program with an empty c: and, as d:, the fixtures or the
    // directory given.  The exit status: 0 when no error box was shown.
    int Run(const std::string& arguments, const std::string& d = FIXTURES_DIR "/arj") {
        // Each test gets a fresh scratch tree, which TearDown discards, so outputs of one method's
        // run never show up in another's checks.
        return test_support::RunBrindlemoorCommand({base_, base_, "c=" + base_ + "/c;d=" + d, {}}, arguments).status;
    }
    std::string Text(const std::string& path) {
        const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
        return std::string(bytes.begin(), bytes.end());
    }
    std::optional<test_support::ScratchTree> world_;
    std::string base_;
};

TEST_P(ArjProgram, ExtractsEveryMemberAsTheArchiverDoes) {
    const std::string archive = std::string(FIXTURES_DIR) + "/arj/m" + std::to_string(GetParam()) + ".arj";
    // Extracts the archive for this method from d: into the root of c:; on failure the program's
    // stderr capture is printed to explain why.
    ASSERT_EQ(Run("-g -e -o -m0 -pc:\\\\ d:\\\\m" + std::to_string(GetParam()) + ".arj"), 0)
        << Text(base_ + "/stderr.txt");
    // Without an arj binary on the path, only size, CRC and time stamp are checked; with one, a
    // reference extraction into ref also lets every byte be compared.
    const bool compare = HaveArj();
    if (compare) {
        ASSERT_EQ(Shell({"mkdir ", base_, "/ref && cd ", base_, "/ref && arj e -y ", archive, " >/dev/null"}), 0);
    }
    for (const ArjEntry& e : ListArj(archive)) {
        SCOPED_TRACE(e.name);
        const std::string out = base_ + "/c/" + e.name;
        const std::vector<std::uint8_t> bytes = ReadWholeFile(out);
        EXPECT_EQ(bytes.size(), e.uncompressedSize);
        EXPECT_EQ(Crc32Of(bytes), e.crc32);
        if (compare) {
            EXPECT_TRUE(bytes == ReadWholeFile(base_ + "/ref/" + e.name));
        }
        // The fixtures' members were archived with 2 January 2024, 03:04:06.
        struct stat st {};
        ASSERT_EQ(::stat(out.c_str(), &st), 0);
        std::tm t{};
        // The time stamp is read in local time; tm_year counts from 1900 and tm_mon from 0, so 124
        // and 0 mean 2024 and January.
        localtime_r(&st.st_mtime, &t);
        EXPECT_EQ(t.tm_year, 124);
        EXPECT_EQ(t.tm_mon, 0);
        EXPECT_EQ(t.tm_mday, 2);
        EXPECT_EQ(t.tm_hour, 3);
        EXPECT_EQ(t.tm_min, 4);
        EXPECT_EQ(t.tm_sec, 6);
    }
}

// The listing with a CRC check decodes every member and writes nothing else;
// a damaged member is marked and reported.
TEST_P(ArjProgram, CheckOnlyListingMarksEveryMember) {
    const std::string name = "m" + std::to_string(GetParam()) + ".arj";
    std::vector<std::uint8_t> bytes = ReadWholeFile(std::string(FIXTURES_DIR) + "/arj/" + name);
    const std::vector<ArjEntry> entries = ListArj(std::string(FIXTURES_DIR) + "/arj/" + name);
    // Flips one bit in the middle of the first member's data, so only that member's CRC should
    // fail; the damaged copy is written under the scratch d directory.
    bytes[entries[0].dataOffset + entries[0].compressedSize / 2] ^= 0x40;  // text.txt
    {
        std::ofstream f(base_ + "/d/bad.arj", std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The intact archive must list with exit 0; the damaged one exits 1 and reports the bad CRC
    // for text.txt on stderr.
    EXPECT_EQ(Run("-i -e -lc:\\\\good.txt d:\\\\" + name), 0) << Text(base_ + "/stderr.txt");
    EXPECT_EQ(Run("-i -e -lc:\\\\bad.txt d:\\\\bad.arj", base_ + "/d"), 1);
    EXPECT_NE(Text(base_ + "/stderr.txt").find("[BAD CRC] Wrong CRC value for file:  text.txt."), std::string::npos);

    // Each listing line is a member name followed by OK, or by CRC for the damaged member, ended
    // with CRLF.
    std::string good, bad;
    for (const ArjEntry& e : entries) {
        good += e.name + " OK\r\n";
        bad += e.name + (e.name == "text.txt" ? " CRC\r\n" : " OK\r\n");
    }
    EXPECT_EQ(Text(base_ + "/c/good.txt"), good);
    EXPECT_EQ(Text(base_ + "/c/bad.txt"), bad);
    std::vector<std::string> created;
    // Only the two listing files may appear in c, which shows the CRC check decoded members
    // without writing them.
    for (const auto& f : std::filesystem::directory_iterator(base_ + "/c")) created.push_back(f.path().filename());
    std::sort(created.begin(), created.end());
    EXPECT_EQ(created, (std::vector<std::string>{"bad.txt", "good.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Methods, ArjProgram, testing::Values(1, 2, 3, 4));

}  // namespace
