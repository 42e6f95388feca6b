#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "decoders/unshrink.h"
#include "state/decode_io.h"
#include "state/settings.h"
#include "tests/decoders/legacy_harness.h"
#include "tests/tools/bit_writer.h"
#include "tests/tools/shrink_encoder.h"
#include "tests/tools/zip_writer.h"

using namespace legacy;

namespace {

StreamResult Unshrink(const Bytes& compressed, std::uint32_t size, std::uint32_t outputSize = 0,
                      std::uint32_t inputCapacity = 65534) {
    StreamSetup setup;
    setup.uncompressedSize = size;
    setup.outputSize = outputSize;
    setup.inputCapacity = inputCapacity;
    return RunLegacyStream(LegacyMethod::Unshrink, compressed, setup);
}

// Codes written at the widths given, as a hand-made shrunk stream.
struct Code {
    unsigned value, width;
};
Bytes Codes(std::initializer_list<Code> codes) {
    BitWriter w;
    for (auto c : codes) w.Put(c.value, c.width);
    return w.Take();
}

TEST(Unshrink, FixtureMembersDecodeWithTheirCrc) {
    const Bytes zip = ReadFileBytes(FIXTURES_DIR "/SHRUNK.ZIP");
    const auto entries = ReadZipEntries(zip);
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        ASSERT_EQ(e.method, 1);
        const Bytes data(zip.begin() + e.dataOffset, zip.begin() + e.dataOffset + e.compressedSize);
        const auto r = Unshrink(data, e.uncompressedSize);
        EXPECT_EQ(r.written.size(), e.uncompressedSize);
        EXPECT_EQ(r.crc, e.crc32);
        EXPECT_EQ(ZipCrc32(r.written.data(), r.written.size()), e.crc32);
    }
}

// Streams of the test encoder: width commands, partial clears with the table
// full, codes sent before the decoder defines them, and a table left full.
// Small input and output buffers make every refill and flush boundary fall
// inside codes and strings.
TEST(Unshrink, EncoderStreamsRoundTrip) {
    struct Case {
        const char* name;
        Bytes data;
        ShrinkOptions options;
    };
    ShrinkOptions noClear;
    noClear.partialClears = false;
    const Case cases[] = {
        {"text with clears", SampleText(400000), {}},
        {"binary with clears", SampleBinary(300000), {}},
        {"text, table left full", SampleText(200000, 7), noClear},
        {"one byte", Bytes{'x'}, {}},
        {"run of one byte", Bytes(70000, 'a'), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes packed = Shrink(c.data.data(), c.data.size(), c.options);
        const auto size = static_cast<std::uint32_t>(c.data.size());
        for (auto [outputSize, inputCapacity] : {std::pair{0u, 65534u}, {1000u, 7u}, {4097u, 512u}}) {
            const auto r = Unshrink(packed, size, outputSize, inputCapacity);
            ASSERT_EQ(r.written.size(), c.data.size()) << outputSize << "/" << inputCapacity;
            EXPECT_TRUE(r.written == c.data);
            EXPECT_EQ(r.crc, ZipCrc32(c.data.data(), c.data.size()));
        }
    }
    // The inputs above did exercise what they are meant to.
    const Bytes text = SampleText(400000);
    Shrink(text.data(), text.size());
    EXPECT_EQ(LastShrinkStats().widthCommands, 4u);
    EXPECT_GT(LastShrinkStats().partialClears, 1u);
    EXPECT_GT(LastShrinkStats().undefinedCodes, 0u);
    const Bytes full = SampleText(200000, 7);
    Shrink(full.data(), full.size(), noClear);
    EXPECT_GT(LastShrinkStats().codesWithTableFull, 1000u);
}

// The peers referee the encoder: a stream both of them accept is a real
// shrunk stream, not one that merely agrees with this decoder.
TEST(Unshrink, EncoderStreamsPassPeerArchivers) {
    const bool unzip = HaveTool("unzip"), sevenZip = HaveTool("7zz");
    if (!unzip && !sevenZip) GTEST_SKIP() << "no peer archiver installed";
    ShrinkOptions noClear;
    noClear.partialClears = false;
    const std::string dir = MakeTempDir();
    const std::string withClears = dir + "/clears.zip", tableFull = dir + "/full.zip";
    WriteFileBytes(withClears, BuildZip({ShrunkMember("text.txt", SampleText(400000), {}),
                                         ShrunkMember("binary.dat", SampleBinary(300000), {}),
                                         ShrunkMember("run.dat", Bytes(70000, 'a'), {})}));
    WriteFileBytes(tableFull, BuildZip({ShrunkMember("full.txt", SampleText(200000, 7), noClear)}));
    if (unzip) {
        EXPECT_EQ(std::system(("unzip -tqq " + withClears).c_str()), 0);
    }
    if (sevenZip) {
        EXPECT_EQ(std::system(("7zz t " + withClears + " >/dev/null").c_str()), 0);
        // A table left full without a clear is refused by unzip, which wants a
        // free code for every code read; 7-Zip reads it as this decoder does.
        EXPECT_EQ(std::system(("7zz t " + tableFull + " >/dev/null").c_str()), 0);
    }
    std::system(("rm -rf " + dir).c_str());
}

TEST(Unshrink, HandMadeStreams) {
    struct Case {
        const char* name;
        Bytes compressed;
        const char* expected;
    };
    const Case cases[] = {
        {"no data", {}, ""},
        // One byte cannot hold a 9-bit code: the filler bits are no code.
        {"data ends before the first code", Bytes{0x61}, ""},
        {"plain bytes", Codes({{'a', 9}, {'b', 9}, {'c', 9}}), "abc"},
        {"a string code", Codes({{'a', 9}, {'b', 9}, {257, 9}}), "abab"},
        // 257 is not defined yet when it arrives: the previous string plus its
        // own first byte.
        {"code equal to the next free code", Codes({{'a', 9}, {257, 9}, {258, 9}}), "aaaaaa"},
        {"width command applies to the next code",
         Codes({{'a', 9}, {256, 9}, {1, 9}, {'b', 10}, {257, 10}}), "abab"},
        {"several commands in a row",
         Codes({{'a', 9}, {256, 9}, {1, 9}, {256, 10}, {1, 10}, {'b', 11}, {257, 11}}), "abab"},
        {"unknown commands change nothing",
         Codes({{'a', 9}, {256, 9}, {0, 9}, {256, 9}, {3, 9}, {'b', 9}, {257, 9}}), "abab"},
        // No string defined yet: the clear leaves 257 as the next free code.
        {"partial clear with no strings", Codes({{'a', 9}, {256, 9}, {2, 9}, {'b', 9}, {257, 9}}), "abab"},
        // 257 = ab is a leaf and is freed; it is then defined again as bc.
        {"partial clear frees a leaf",
         Codes({{'a', 9}, {'b', 9}, {256, 9}, {2, 9}, {'c', 9}, {257, 9}}), "abcbc"},
        // The clear frees 259-261 while 260 is the previous code; 259 is then
        // defined on the free 260 (as "baz" + x), 260 again as "xy", and 259
        // reads as "xy" + x.
        {"string defined on a freed code",
         Codes({{'a', 9}, {'b', 9}, {257, 9}, {258, 9}, {'z', 9}, {260, 9}, {256, 9}, {2, 9},
                {'x', 9}, {'y', 9}, {259, 9}}),
         "ababbazbazxyxyx"},
        // The clear frees 259, the previous code, which is then defined on
        // itself: reading it is damage and ends the output.
        {"string defined on itself",
         Codes({{'a', 9}, {'b', 9}, {257, 9}, {258, 9}, {259, 9}, {256, 9}, {2, 9}, {'x', 9},
                {259, 9}}),
         "ababbaabbx"},
        // Code 300 is neither defined nor the next free code; it is read as
        // the previous string plus its first byte, like the next free code.
        {"undefined code above the next free one", Codes({{'a', 9}, {'b', 9}, {300, 9}}), "abbb"},
        // A width command past 13 bits is damage: the output ends there.
        {"width above 13 bits",
         Codes({{'x', 9}, {256, 9}, {1, 9}, {256, 10}, {1, 10}, {256, 11}, {1, 11}, {256, 12},
                {1, 12}, {256, 13}, {1, 13}, {'y', 13}}),
         "x"},
        // 258 is defined on the undefined code 300, whose chain reaches a free
        // entry: the output ends before it.
        {"chain through a free code", Codes({{'a', 9}, {300, 9}, {'c', 9}, {258, 9}}), "aaac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = Unshrink(c.compressed, 100);
        EXPECT_EQ(std::string(r.written.begin(), r.written.end()), c.expected);
    }
}

TEST(Unshrink, PartialClearKeepsPrefixesOfCodesInUse) {
    static std::vector<unsigned char> block(kDecodeBufferSize);
    DecodeBuffer = block.data();
    ShrinkTable t = ShrinkTableInDecodeBuffer();
    for (int c = 256; c < kShrinkCodes; ++c) t.prefix[c] = -1;
    t.prefix[257] = 'a';  // ab
    t.prefix[258] = 257;  // abc, prefix of 260
    t.prefix[259] = 'b';  // leaf
    t.prefix[260] = 258;  // leaf
    t.prefix[262] = 259;  // above the next free code: not looked at
    t.nextFree = 261;
    PartialClear(t);
    EXPECT_EQ(t.prefix[257], 'a');
    EXPECT_EQ(t.prefix[258], 257);  // kept although 260, which uses it, is freed
    EXPECT_EQ(t.prefix[259], -1);
    EXPECT_EQ(t.prefix[260], -1);
    EXPECT_EQ(t.prefix[262], 259);
    EXPECT_EQ(t.nextFree, 259);
}

// Damaged data never reads or writes out of bounds, never loops, and never
// produces more than its codes can stand for.
TEST(Unshrink, RandomDataStaysBounded) {
    std::mt19937 rng(42);
    const Bytes text = SampleText(30000, 3);
    Bytes good = Shrink(text.data(), text.size());
    for (int round = 0; round < 200; ++round) {
        Bytes data;
        if (round % 2) {
            data.resize(1 + rng() % 3000);
            for (auto& b : data) b = static_cast<std::uint8_t>(rng());
        } else {
            data = good;
            for (int k = 0; k < 8; ++k) data[rng() % data.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
        }
        const auto r = Unshrink(data, 5000, round % 3 ? 0 : 777);
        // Each code of at least 9 bits yields at most one 8192-byte string.
        EXPECT_LE(r.written.size(), (data.size() * 8 / 9 + 1) * 8192);
    }
}

}  // namespace
