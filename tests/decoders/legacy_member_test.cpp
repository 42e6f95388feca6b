// The Unshrink and Explode member drivers through the decoding dispatch:
// output files, time stamps, the CRC verdict, check-only mode, and the
// cooperative yield with its Abort.
#include <gtest/gtest.h>

#include "catalogue/archive.h"
#include "extract/dispatch.h"
#include "platform/dos.h"
#include "platform/window.h"
#include "state/output_sink.h"
#include "tests/decoders/legacy_harness.h"
#include "tests/extract/engine_world.h"
#include "tests/support/test_driver.h"
#include "tests/tools/bit_writer.h"
#include "tests/tools/implode_encoder.h"
#include "tests/tools/shrink_encoder.h"
#include "tests/tools/zip_writer.h"

namespace {

// Adds a cleared test driver and a shared DecodeBuffer to EngineWorld. Members are added with
// names_ kept alongside them, so names_[i] labels Member(i) only while members are added in the
// same order as Build lists them.
class LegacyMember : public EngineWorld {
protected:
    void SetUp() override {
        EngineWorld::SetUp();
        test_driver::Reset();
        static std::vector<unsigned char> block(kDecodeBufferSize);
        DecodeBuffer = block.data();
    }
    void TearDown() override {
        test_driver::Reset();
        EngineWorld::TearDown();
    }

    // Adds a member made by the test encoders (or taken from a fixture).
    void AddMember(const legacy::ZipMemberData& z, bool damage = false) {
        std::string data(z.compressed.begin(), z.compressed.end());
        // Flipping one bit in the middle of the compressed data leaves the header CRC matching the
        // intact data, so decoding must report a mismatch.
        if (damage) data[data.size() / 2] ^= 0x10;
        names_.push_back(z.name);
        MemberHeader& m = Add(z.name, data, z.method);
        m.flags = z.flags;
        m.crc32 = z.crc32;
        m.uncompressedSize = z.uncompressedSize;
    }
    void AddFixtures() {
        for (const char* file : {"SHRUNK.ZIP", "imploding-4Kdict-2trees.zip", "imploding-8Kdict-3trees.zip"}) {
            const legacy::Bytes zip = legacy::ReadFileBytes(std::string(FIXTURES_DIR "/") + file);
            for (const auto& e : legacy::ReadZipEntries(zip)) {
                legacy::ZipMemberData z;
                z.name = e.name;
                // Fixture names are lower-cased before they become member names.
                for (char& ch : z.name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                z.method = e.method;
                z.flags = e.flags;
                z.crc32 = e.crc32;
                z.uncompressedSize = e.uncompressedSize;
                // The member's compressed bytes are the compressedSize bytes that start at its
                // dataOffset.
                z.compressed.assign(zip.begin() + e.dataOffset, zip.begin() + e.dataOffset + e.compressedSize);
                AddMember(z);
            }
        }
    }
    // Every member is decoded between a single OpenForDispatch and CloseForDispatch pair.
    void DecodeAll() {
        archive_ = Build();
        OpenForDispatch();
        for (int i = 0; i < archive_->memberCount; ++i) DecodeMember(nullptr, &Member(i));
        CloseForDispatch();
    }
    ArchiveRecord* archive_ = nullptr;
    std::vector<std::string> names_;
};

TEST_F(LegacyMember, MembersExtractWithTimeStampAndGoodCrc) {
    AddFixtures();
    legacy::ImplodeOptions four;
    four.largeDictionary = false;
    AddMember(legacy::ImplodedMember("big8k.txt", legacy::SampleText(150000), {}));
    AddMember(legacy::ImplodedMember("big4k.bin", legacy::SampleBinary(100000), four));
    AddMember(legacy::ShrunkMember("big.txt", legacy::SampleText(150000, 3), {}));
    DecodeAll();
    // The count of 7 is the fixture members plus the three added here.
    ASSERT_EQ(archive_->memberCount, 7);
    // Because total starts at 1, OverallDone is expected to be one more than the sum of the member
    // sizes.
    std::uint64_t total = 1;
    for (int i = 0; i < archive_->memberCount; ++i) {
        SCOPED_TRACE(names_[i]);
        EXPECT_EQ(Member(i).crcError, 0);
        const std::string out = Read("c/out/" + names_[i]);
        EXPECT_EQ(out.size(), Member(i).uncompressedSize);
        // Starting at 0xFFFFFFFF and inverting the result gives the standard CRC-32 to compare
        // with the header.
        EXPECT_EQ(Crc32Update(0xFFFFFFFFu, out.data(), out.size()) ^ 0xFFFFFFFFu, Member(i).crc32);
        WORD date = 0, time = 0;
        HostTime("c/out/" + names_[i], &date, &time);
        EXPECT_EQ(date, Member(i).modDate);
        EXPECT_EQ(time, Member(i).modTime);
        total += Member(i).uncompressedSize;
    }
    EXPECT_EQ(OverallDone, total);
    EXPECT_TRUE(test_driver::Boxes().empty());
}

// A real archive read by the catalogue: the members' headers (method, the
// imploding flags, sizes) reach the decoders as the archive states them.
TEST_F(LegacyMember, MembersOfAnOpenedArchiveExtract) {
    legacy::ImplodeOptions twoTrees4k;
    twoTrees4k.largeDictionary = false;
    twoTrees4k.literalTree = false;
    const legacy::Bytes text = legacy::SampleText(70000, 11), binary = legacy::SampleBinary(50000, 12);
    const legacy::Bytes zip = legacy::BuildZip({legacy::ShrunkMember("DOCS/TEXT.TXT", text, {}),
                                                legacy::ImplodedMember("BIN.DAT", binary, {}),
                                                legacy::ImplodedMember("TEXT2.TXT", text, twoTrees4k)});
    Write("d/legacy.zip", std::string(zip.begin(), zip.end()));
    // This lets the DOCS directory be created for DOCS/TEXT.TXT.
    g_settings.CreateDirs = 1;
    ArchiveRecord record;
    ResetArchiveRecord(&record);
    ASSERT_NE(OpenArchive("d:\\legacy.zip", "c:\\", &record), nullptr);
    ASSERT_EQ(record.memberCount, 3);
    // A single handle on the archive is shared by every member and set on each one before it is
    // decoded.
    const HFILE handle = _lopen(record.path, READ);
    ASSERT_NE(handle, HFILE_ERROR);
    for (int i = 0; i < record.memberCount; ++i) {
        record.members[i].fileHandle = handle;
        DecodeMember(nullptr, &record.members[i]);
        EXPECT_EQ(record.members[i].crcError, 0) << record.members[i].name;
    }
    _lclose(handle);
    CloseArchive(&record);
    EXPECT_EQ(Read("c/out/DOCS/TEXT.TXT"), std::string(text.begin(), text.end()));
    EXPECT_EQ(Read("c/out/BIN.DAT"), std::string(binary.begin(), binary.end()));
    EXPECT_EQ(Read("c/out/TEXT2.TXT"), std::string(text.begin(), text.end()));
    EXPECT_TRUE(test_driver::Boxes().empty());
}

TEST_F(LegacyMember, DamagedDataFailsTheCrcAndKeepsTheFile) {
    AddMember(legacy::ImplodedMember("a.txt", legacy::SampleText(40000), {}), true);
    AddMember(legacy::ShrunkMember("b.txt", legacy::SampleText(40000), {}), true);
    DecodeAll();
    for (int i = 0; i < archive_->memberCount; ++i) {
        SCOPED_TRACE(names_[i]);
        EXPECT_EQ(Member(i).crcError, 1);
        EXPECT_TRUE(Exists("c/out/" + names_[i]));
    }
    // There is one box for each damaged member, and only the first box's text is checked.
    ASSERT_EQ(test_driver::Boxes().size(), 2u);
    EXPECT_EQ(test_driver::Boxes()[0].caption, "BAD CRC");
    EXPECT_EQ(test_driver::Boxes()[0].text, "Wrong CRC value for file:  a.txt.\nArchive may be corrupted!");
}

TEST_F(LegacyMember, CheckOnlyDecodesAndWritesNothing) {
    AddFixtures();
    AddMember(legacy::ImplodedMember("bad.txt", legacy::SampleText(40000), {}), true);
    AddMember(legacy::ShrunkMember("bad2.txt", legacy::SampleText(40000), {}), true);
    CheckOnly = 1;
    DecodeAll();
    const int n = archive_->memberCount;
    // The two damaged members are added last, so only those fail. The empty output tree shows that
    // check-only mode wrote nothing.
    for (int i = 0; i < n; ++i) EXPECT_EQ(Member(i).crcError, i < n - 2 ? 0 : 1) << names_[i];
    EXPECT_TRUE(Tree("c/out").empty());
}

// Stands in for the progress window: its Abort button's command, delivered
// during a yield, sets AbortRequested.  Notes how much of the output file
// had been written by then (-1 when the member's name already showed a file).
long g_sizeAtAbort = -1;
// Returns TRUE for WM_INITDIALOG and for the Abort command, and FALSE otherwise.
BOOL AbortingProgress(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && wParam == IDABORT) {
        g_sizeAtAbort = PendingOutputSize("c:\\out\\big.txt");
        AbortRequested = 1;
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

// The first yield comes after 30,000 symbols, well past the first writes of
// the combining buffer: the partial file exists and is then deleted.
TEST_F(LegacyMember, AbortDuringAYieldDeletesThePartialFileWithoutACrcMessage) {
    AddMember(legacy::ImplodedMember("big.txt", legacy::SampleText(400000), {}));
    // A second member is added, but only Member(0) is decoded.
    AddMember(legacy::ImplodedMember("next.txt", legacy::SampleText(1000), {}));
    archive_ = Build();
    HWND progress = CreateDialog(ProgramInstance, "#3003", nullptr, AbortingProgress);
    ASSERT_NE(progress, nullptr);
    // The Abort command only waits in the queue, so it arrives when the decoder yields and takes
    // messages.
    PostMessage(progress, WM_COMMAND, IDABORT, 0);
    g_settings.MultitaskingFactor = 30000;
    YieldCounter = 0;
    g_sizeAtAbort = -1;

    OpenForDispatch();
    DecodeMember(nullptr, &Member(0));
    CloseForDispatch();

    EXPECT_NE(AbortRequested, 0);
    // A size strictly between 0 and the full 400000 bytes shows that a partial file existed when
    // the abort came.
    EXPECT_GT(g_sizeAtAbort, 0);
    EXPECT_LT(g_sizeAtAbort, 400000);
    EXPECT_FALSE(Exists("c/out/big.txt"));
    // An abort is not a CRC failure, so crcError stays 0 and no message box appears.
    EXPECT_EQ(Member(0).crcError, 0);
    EXPECT_TRUE(test_driver::Boxes().empty());
    DestroyWindow(progress);
}

// Counts the bytes produced when the Abort command arrives.
DWORD g_producedAtAbort = 0;
BOOL CountingProgress(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && wParam == IDABORT) {
        g_producedAtAbort = Sink.flushed + Sink.pending;
        AbortRequested = 1;
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

// Runs the Explode yield test once for each multitasking factor.
class LegacyYield : public LegacyMember, public testing::WithParamInterface<int> {};

// A stream of literals only (two trees, 6-bit codes), one byte a symbol: the
// yield comes at the top of symbol number `factor`, so that many bytes less
// one have been produced when the Abort command is taken.
TEST_P(LegacyYield, ExplodeYieldsEveryFactorSymbols) {
    const int factor = GetParam();
    legacy::BitWriter w;
    for (int tree = 0; tree < 2; ++tree) {
        // 3 says that 4 bytes follow. Each byte 0xF5 holds a count less one (15, meaning 16) in
        // its high nibble and a length less one (5, meaning 6) in its low nibble.
        w.Put(3, 8);
        for (int k = 0; k < 4; ++k) w.Put(5 | 15 << 4, 8);  // 64 values of length 6
    }
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        const char ch = static_cast<char>('a' + i % 26);
        text.push_back(ch);
        // Without a literal tree, a 1 bit marks a literal that follows as 8 plain bits.
        w.Put(1, 1);
        w.Put(static_cast<unsigned char>(ch), 8);
    }
    legacy::ZipMemberData z;
    z.name = "letters.txt";
    // Flags stay 0, which means a 4 KB dictionary and two trees, matching the hand-made stream.
    z.method = 6;
    z.compressed = w.Take();
    z.uncompressedSize = static_cast<std::uint32_t>(text.size());
    z.crc32 = legacy::ZipCrc32(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    AddMember(z);
    archive_ = Build();
    HWND progress = CreateDialog(ProgramInstance, "#3003", nullptr, CountingProgress);
    ASSERT_NE(progress, nullptr);
    PostMessage(progress, WM_COMMAND, IDABORT, 0);
    g_settings.MultitaskingFactor = static_cast<std::uint16_t>(factor);
    YieldCounter = 0;
    // The sentinel makes an abort that never arrives show up as a mismatch.
    g_producedAtAbort = 0xFFFFFFFFu;

    OpenForDispatch();
    DecodeMember(nullptr, &Member(0));
    CloseForDispatch();

    // For example, factor 1000 leaves 999 bytes produced and factor 1 leaves none.
    EXPECT_EQ(g_producedAtAbort, static_cast<DWORD>(factor - 1));
    EXPECT_FALSE(Exists("c/out/letters.txt"));
    DestroyWindow(progress);
}

INSTANTIATE_TEST_SUITE_P(Factors, LegacyYield, testing::Values(1, 2, 1000));

// Factor 0 never takes a message during Explode; Unshrink never yields at
// all, whatever the factor.
TEST_F(LegacyMember, NoYieldWithFactorZeroNorDuringUnshrink) {
    AddMember(legacy::ImplodedMember("a.txt", legacy::SampleText(60000), {}));
    AddMember(legacy::ShrunkMember("b.txt", legacy::SampleText(60000), {}));
    archive_ = Build();
    HWND progress = CreateDialog(ProgramInstance, "#3003", nullptr, AbortingProgress);
    ASSERT_NE(progress, nullptr);
    PostMessage(progress, WM_COMMAND, IDABORT, 0);

    OpenForDispatch();
    // The factor is 0 for the Explode member and 1 for the Unshrink member, so neither run should
    // take the queued Abort.
    g_settings.MultitaskingFactor = 0;
    DecodeMember(nullptr, &Member(0));
    g_settings.MultitaskingFactor = 1;
    DecodeMember(nullptr, &Member(1));
    CloseForDispatch();

    // AbortRequested is still 0, and the Abort command is still waiting in the queue.
    EXPECT_EQ(AbortRequested, 0);
    EXPECT_EQ(Member(0).crcError, 0);
    EXPECT_EQ(Member(1).crcError, 0);
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));  // still waiting
    DestroyWindow(progress);
}

}  // namespace
