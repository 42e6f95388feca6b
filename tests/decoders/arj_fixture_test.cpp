// ARJ members made by the arj archiver decode byte-identical.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "tests/decoders/arj_test_support.h"

namespace {

const std::string kDir = FIXTURES_DIR "/arj/";

// The parameter is the ARJ method under test (1 to 4) and picks the fixture m<N>.arj.
class ArjFixtureTest : public testing::TestWithParam<int> {};

TEST_P(ArjFixtureTest, EveryCompressedMemberMatchesItsCrcAndTheArchiver) {
    const std::string archive = kDir + "m" + std::to_string(GetParam()) + ".arj";
    const std::vector<ArjEntry> entries = ListArj(archive);
    ASSERT_EQ(entries.size(), 6u);

    // The comparison with the archiver's own output runs only when arj is installed. The length
    // and CRC checks run either way.
    const bool compare = HaveArj();
    std::string stem = "x";
    stem += std::to_string(GetParam());
    const std::string dir = TempPath(stem);
    if (compare) {
        ASSERT_EQ(Shell({"rm -rf ", dir, " && mkdir -p ", dir, " && arj e -y ", archive, " ", dir,
                         "/ >/dev/null 2>&1"}),
                  0);
    }
    int decoded = 0;
    for (const ArjEntry& e : entries) {
        SCOPED_TRACE(e.name);
        // Only a stored member is skipped. Every other member must use the fixture's method, so
        // reaching 5 decoded members means exactly one of the six entries is stored.
        if (e.method == 0) continue;  // stored
        ASSERT_EQ(e.method, static_cast<unsigned>(GetParam()));
        const ArjDecoded d =
            DecodeArjFile(archive, e.dataOffset, e.compressedSize, e.uncompressedSize, e.method);
        // The member is checked three ways: its length, the CRC the decoder computed, and a CRC
        // taken afresh over the bytes.
        EXPECT_EQ(d.bytes.size(), e.uncompressedSize);
        EXPECT_EQ(d.crc, e.crc32);
        EXPECT_EQ(Crc32Of(d.bytes), e.crc32);
        if (compare) {
            EXPECT_TRUE(d.bytes == ReadWholeFile(dir + "/" + e.name));
        }

        // Check-only: the same CRC, nothing written.
        const ArjDecoded c = DecodeArjFile(archive, e.dataOffset, e.compressedSize, e.uncompressedSize,
                                           e.method, /*checkOnly=*/true);
        EXPECT_EQ(c.crc, e.crc32);
        ++decoded;
    }
    EXPECT_EQ(decoded, 5);
    if (compare) Shell({"rm -rf ", dir});
}

INSTANTIATE_TEST_SUITE_P(Methods, ArjFixtureTest, testing::Values(1, 2, 3, 4));

// A multi-megabyte member: many blocks, many rounds of the ring.  Made at
// test time because the archiver is needed; skipped without it.
TEST(ArjLargeMemberTest, MultiMegabyteMembersOfMethodsOneAndFour) {
    if (!HaveArj()) GTEST_SKIP() << "arj is not installed";
    // The fixed seed makes the three-megabyte input the same on every run.
    std::mt19937 rng(12345);
    std::vector<std::uint8_t> data;
    const char* words[] = {"alpha ", "beta ", "gamma ", "delta\n", "epsilon ", "zeta ", "eta, ", "theta. "};
    while (data.size() < 3'000'000) {
        // One round in four adds 200 bytes, of which about six in seven are below 64 and the rest
        // take any byte value. The other rounds add 40 words from the list. The loop stops once
        // the data passes 3,000,000 bytes.
        if (rng() % 4 == 0) {
            for (int i = 0; i < 200; ++i) data.push_back(static_cast<std::uint8_t>(rng() % 7 ? rng() % 64 : rng()));
        } else {
            for (int i = 0; i < 40; ++i)
                for (const char* p = words[rng() % 8]; *p; ++p) data.push_back(static_cast<std::uint8_t>(*p));
        }
    }
    const std::string dir = TempPath("big");
    Shell({"rm -rf ", dir, " && mkdir -p ", dir});
    {
        std::ofstream f(dir + "/big.bin", std::ios::binary);
        f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    for (int method : {1, 4}) {
        SCOPED_TRACE(method);
        const std::string archive = dir + "/big" + std::to_string(method) + ".arj";
        ASSERT_EQ(Shell({"cd ", dir, " && arj a -m", std::to_string(method), " -e -y ", archive,
                         " big.bin >/dev/null 2>&1"}),
                  0);
        const std::vector<ArjEntry> entries = ListArj(archive);
        ASSERT_EQ(entries.size(), 1u);
        const ArjEntry& e = entries[0];
        ASSERT_EQ(e.method, static_cast<unsigned>(method));
        const ArjDecoded d = DecodeArjFile(archive, e.dataOffset, e.compressedSize, e.uncompressedSize, e.method);
        EXPECT_EQ(d.crc, e.crc32);
        // Every decoded byte must match the input file the archiver compressed, not only the CRC.
        EXPECT_TRUE(d.bytes == data);
    }
    Shell({"rm -rf ", dir});
}

}  // namespace
