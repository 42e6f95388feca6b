// The program run unattended (-g -e -o) over shrunk and imploded archives:
// files and time stamps as the archive gives them, and a damaged member
// reported with "BAD CRC" and the error exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/decoders/legacy_harness.h"
#include "tests/support/run_program.h"
#include "tests/tools/implode_encoder.h"
#include "tests/tools/shrink_encoder.h"
#include "tests/tools/zip_writer.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh root_ with c, d and windows directories, and root_ is removed afterwards.
class LegacyProgram : public testing::Test {
protected:
    void SetUp() override {
        root_ = legacy::MakeTempDir();
        for (const char* d : {"c", "d", "windows"}) fs::create_directories(fs::path(root_) / d);
    }
    void TearDown() override { fs::remove_all(root_); }

    void WriteArchive(const std::string& name, const std::vector<legacy::ZipMemberData>& members) {
        legacy::WriteFileBytes(root_ + "/d/" + name, legacy::BuildZip(members));
    }
    test_support::ProcessOutcome Extract(const std::string& archive) {
        // The archive is named on drive d:, which the test writes under root_/d. The output is
        // read back from root_/c/out.
        return test_support::RunBrindlemoor(root_, {"-g", "-e", "-o", "-m0", "-pc:\\out\\", "d:\\" + archive});
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(root_ + "/" + relative, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string root_;
};

TEST_F(LegacyProgram, ExtractsShrunkAndImplodedMembersWithTheirTimeStamps) {
    const legacy::Bytes text = legacy::SampleText(120000, 21), binary = legacy::SampleBinary(90000, 22);
    legacy::ImplodeOptions small;
    small.largeDictionary = false;
    small.literalTree = false;
    auto shrunk = legacy::ShrunkMember("TEXT.TXT", text, {});
    // The DOS date packs year − 1980 into bits 9–15, the month into bits 5–8 and the day into bits
    // 0–4, so (13 << 9) | (7 << 5) | 14 = 6894.
    shrunk.dosDate = static_cast<std::uint16_t>(((1993 - 1980) << 9) | (7 << 5) | 14);  // 14 July 1993
    // The DOS time packs hours << 11, minutes << 5 and seconds / 2, so 18432 + 960 + 10 = 19402.
    shrunk.dosTime = static_cast<std::uint16_t>((9 << 11) | (30 << 5) | (20 / 2));      // 09:30:20
    WriteArchive("old.zip", {shrunk, legacy::ImplodedMember("BIN.DAT", binary, {}),
                             legacy::ImplodedMember("SMALL.TXT", text, small)});
    const auto run = Extract("old.zip");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Read("c/out/TEXT.TXT"), std::string(text.begin(), text.end()));
    EXPECT_EQ(Read("c/out/BIN.DAT"), std::string(binary.begin(), binary.end()));
    EXPECT_EQ(Read("c/out/SMALL.TXT"), std::string(text.begin(), text.end()));
    struct stat st {};
    ASSERT_EQ(::stat((root_ + "/c/out/TEXT.TXT").c_str(), &st), 0);
    std::tm t{};
    // The stamp is compared in local time. 20 seconds is even, so it survives the 2-second DOS
    // resolution exactly.
    localtime_r(&st.st_mtime, &t);
    EXPECT_EQ(t.tm_year + 1900, 1993);
    EXPECT_EQ(t.tm_mon + 1, 7);
    EXPECT_EQ(t.tm_mday, 14);
    EXPECT_EQ(t.tm_hour, 9);
    EXPECT_EQ(t.tm_min, 30);
    EXPECT_EQ(t.tm_sec, 20);
}

TEST_F(LegacyProgram, DamagedMemberIsReportedAndTheRunGoesOn) {
    const legacy::Bytes text = legacy::SampleText(60000, 23);
    auto bad = legacy::ImplodedMember("BAD.TXT", text, {});
    // One flipped bit in the middle of the imploded data leaves its header CRC wrong for what
    // decodes.
    bad.compressed[bad.compressed.size() / 2] ^= 0x40;
    WriteArchive("hurt.zip", {bad, legacy::ShrunkMember("GOOD.TXT", text, {})});
    const auto run = Extract("hurt.zip");
    // The damaged member makes the exit status 1, yet GOOD.TXT is still extracted and the damaged
    // file is kept.
    EXPECT_EQ(run.status, 1);
    // The message gives the name in lower case, while the file on disk keeps BAD.TXT.
    EXPECT_NE(run.errors.find("[BAD CRC] Wrong CRC value for file:  bad.txt.\nArchive may be corrupted!"),
              std::string::npos)
        << run.errors;
    EXPECT_TRUE(fs::exists(root_ + "/c/out/BAD.TXT"));
    EXPECT_EQ(Read("c/out/GOOD.TXT"), std::string(text.begin(), text.end()));
}

}  // namespace
