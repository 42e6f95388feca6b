// The driver of Deflated members inside the engine: output files, time
// stamps, CRC verdicts, check-only mode, and the status line.
#include <gtest/gtest.h>

#include <cstring>

#include "decoders/inflate.h"
#include "extract/dispatch.h"
#include "extract/member_status.h"
#include "extract/method_drivers.h"
#include "tests/decoders/inflate_lz77.h"
#include "tests/extract/engine_world.h"

using namespace inflate_test;

namespace {

// Adds deflated members to an EngineWorld archive, decodes them all in one dispatch session and
// checks the files under c/out and each member's verdict.
class InflateMemberTest : public EngineWorld {
protected:
    void SetUp() override {
        EngineWorld::SetUp();
        // Static, so one block serves every test; DecodeBuffer points at it during the test and
        // gets its previous value back in TearDown, before EngineWorld::TearDown runs.
        static Bytes decodeBlock(kDecodeBufferSize);
        savedDecodeBuffer_ = DecodeBuffer;
        DecodeBuffer = decodeBlock.data();
    }
    void TearDown() override {
        DecodeBuffer = savedDecodeBuffer_;
        EngineWorld::TearDown();
    }

    // A deflated member whose header describes `original`.
    MemberHeader& AddDeflated(const std::string& name, const Bytes& compressed, const Bytes& original) {
        MemberHeader& m = Add(name, std::string(compressed.begin(), compressed.end()), 8);
        m.uncompressedSize = static_cast<DWORD>(original.size());
        // The standard CRC-32 of original (start at all ones, invert at the end), so a member
        // passes only when its decoded bytes equal original.
        m.crc32 = Crc32Update(0xFFFFFFFFu, original.data(), original.size()) ^ 0xFFFFFFFFu;
        return m;
    }

    // Members are decoded in archive order, between OpenForDispatch and CloseForDispatch.
    void DecodeAll(ArchiveRecord* archive) {
        OpenForDispatch();
        for (int i = 0; i < archive->memberCount; ++i) DecodeMember(nullptr, &Member(i));
        CloseForDispatch();
    }

    static std::string Str(const Bytes& b) { return std::string(b.begin(), b.end()); }

    unsigned char* savedDecodeBuffer_ = nullptr;
};

TEST_F(InflateMemberTest, MembersAreInflatedWithTimeStampsAndCrcVerdicts) {
    const RandomStream big = MakeRandomStream(11, 150000);
    const RandomStream small = MakeRandomStream(12, 1000);
    Bytes damaged = big.compressed;
    // Flips one bit mid-stream while the header still describes big.expected, so the CRC must
    // catch it.
    damaged[damaged.size() / 2] ^= 0x10;
    AddDeflated("big.bin", big.compressed, big.expected);
    AddDeflated("small.bin", small.compressed, small.expected);
    AddDeflated("damaged.bin", damaged, big.expected);
    ArchiveRecord* archive = Build();
    DecodeAll(archive);

    EXPECT_TRUE(Read("c/out/big.bin") == Str(big.expected));
    EXPECT_TRUE(Read("c/out/small.bin") == Str(small.expected));
    EXPECT_EQ(Member(0).crcError, 0);
    EXPECT_EQ(Member(1).crcError, 0);
    EXPECT_EQ(Member(2).crcError, 1);
    EXPECT_TRUE(Exists("c/out/damaged.bin"));  // kept, as written before the damage showed
    WORD date = 0, time = 0;
    HostTime("c/out/big.bin", &date, &time);
    EXPECT_EQ(date, Member(0).modDate);
    EXPECT_EQ(time, Member(0).modTime);
    // Counts big's size twice (big.bin, and damaged.bin whose header claims it), small's once,
    // plus one.
    EXPECT_EQ(OverallDone, 1 + 2 * big.expected.size() + small.expected.size());
}

TEST_F(InflateMemberTest, CheckOnlyWritesNothing) {
    const RandomStream s = MakeRandomStream(13, 50000);
    AddDeflated("good.bin", s.compressed, s.expected);
    // Same data with a wrong header CRC, so only the verdict can differ.
    AddDeflated("bad.bin", s.compressed, s.expected).crc32 ^= 1;
    ArchiveRecord* archive = Build();
    CheckOnly = 1;
    DecodeAll(archive);
    EXPECT_EQ(Member(0).crcError, 0);
    EXPECT_EQ(Member(1).crcError, 1);
    // Check-only mode must leave c/out with no files or directories at all.
    EXPECT_TRUE(Tree("c/out").empty());
}

// A header claiming fewer bytes than the data holds, or none at all: the
// member still decodes completely (buffers are not sized below a floor)
// and its CRC decides.
TEST_F(InflateMemberTest, LyingSizesDoNotBreakDecoding) {
    const RandomStream s = MakeRandomStream(14, 70000);
    AddDeflated("zero.bin", s.compressed, s.expected).uncompressedSize = 0;
    AddDeflated("short.bin", s.compressed, s.expected).uncompressedSize = 10;
    // Data running past the end of the archive.
    AddDeflated("cut.bin", s.compressed, s.expected).compressedSize += 1000;
    ArchiveRecord* archive = Build();
    DecodeAll(archive);
    for (const char* name : {"c/out/zero.bin", "c/out/short.bin", "c/out/cut.bin"})
        EXPECT_TRUE(Read(name) == Str(s.expected)) << name;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Member(i).crcError, 0) << i;
}

TEST(InflateStatusLine, LongNamesKeepTheirEnd) {
    char text[128];
    ComposeMemberStatus(text, "Inflating ", "docs\\readme.txt");
    EXPECT_STREQ(text, "Inflating docs\\readme.txt");

    const std::string longName = std::string(200, 'd') + "\\file.txt";
    ComposeMemberStatus(text, "Inflating ", longName.c_str());
    // The text keeps within 127 characters of the 128-byte buffer: a name too long loses its
    // start, marked by "..." right after the prefix, so the trailing "\file.txt" survives.
    EXPECT_EQ(std::strlen(text), 127u);
    EXPECT_EQ(std::string(text).substr(0, 13), "Inflating ...");
    EXPECT_EQ(std::string(text).substr(127 - 9), "\\file.txt");

    // The 10-character prefix plus 117 makes exactly 127, kept whole with no "...".
    const std::string exact(117, 'x');  // fills the line exactly
    ComposeMemberStatus(text, "Inflating ", exact.c_str());
    EXPECT_EQ(std::string(text), "Inflating " + exact);
}

}  // namespace
