// The ARJ member driver through the decoding dispatch: output files, time
// stamps, the CRC verdict, and check-only mode.
#include <gtest/gtest.h>

#include "extract/dispatch.h"
#include "extract/output_sink.h"
#include "platform/dos.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "tests/decoders/arj_test_support.h"
#include "tests/extract/engine_world.h"

namespace {

class ArjMember : public EngineWorld {
protected:
    void SetUp() override {
        EngineWorld::SetUp();
        test_driver::Reset();
        EnsureDecodeBuffer();
    }
    void TearDown() override {
        test_driver::Reset();
        EngineWorld::TearDown();
    }

    // Adds every compressed member of a fixture archive, as the catalogue
    // would describe it.
    // Damage flips a bit in the middle of the members' data (not in the
    // smallest ones, whose few symbols a flipped bit may leave intact).
    void AddFixture(int method, const char* prefix, bool damage = false) {
        const std::string path = std::string(FIXTURES_DIR) + "/arj/m" + std::to_string(method) + ".arj";
        const std::vector<std::uint8_t> file = ReadWholeFile(path);
        for (const ArjEntry& e : ListArj(path)) {
            if (e.method == 0 || (damage && e.compressedSize < 1000)) continue;
            std::string data(file.begin() + e.dataOffset, file.begin() + e.dataOffset + e.compressedSize);
            if (damage) data[data.size() / 2] ^= 0x10;
            names_.push_back(prefix + e.name);
            MemberHeader& m = Add(names_.back(), data, static_cast<WORD>(10 + e.method));
            m.crc32 = e.crc32;
            m.uncompressedSize = e.uncompressedSize;
            sizes_.push_back(e.uncompressedSize);
        }
    }
    void DecodeAll() {
        archive_ = Build();
        OpenForDispatch();
        for (int i = 0; i < archive_->memberCount; ++i) DecodeMember(nullptr, &Member(i));
        CloseForDispatch();
    }
    ArchiveRecord* archive_ = nullptr;
    std::vector<std::string> names_;
    std::vector<std::uint32_t> sizes_;
};

TEST_F(ArjMember, EveryMethodExtractsWithTimeStampAndGoodCrc) {
    AddFixture(1, "a");
    AddFixture(2, "b");
    AddFixture(3, "c");
    AddFixture(4, "d");
    DecodeAll();
    ASSERT_EQ(archive_->memberCount, 20);
    std::uint64_t total = 1;
    for (int i = 0; i < archive_->memberCount; ++i) {
        SCOPED_TRACE(names_[i]);
        EXPECT_EQ(Member(i).crcError, 0);
        const std::string out = Read("c/out/" + names_[i]);
        EXPECT_EQ(out.size(), sizes_[i]);
        EXPECT_EQ(Crc32Update(0xFFFFFFFFu, out.data(), out.size()) ^ 0xFFFFFFFFu, Member(i).crc32);
        WORD date = 0, time = 0;
        HostTime("c/out/" + names_[i], &date, &time);
        EXPECT_EQ(date, Member(i).modDate);
        EXPECT_EQ(time, Member(i).modTime);
        total += sizes_[i];
    }
    EXPECT_EQ(OverallDone, total);
}

TEST_F(ArjMember, DamagedDataFailsTheCrcAndKeepsTheFile) {
    AddFixture(1, "", /*damage=*/true);
    DecodeAll();
    ASSERT_EQ(archive_->memberCount, 4);
    for (int i = 0; i < archive_->memberCount; ++i) {
        SCOPED_TRACE(names_[i]);
        EXPECT_EQ(Member(i).crcError, 1);
        EXPECT_TRUE(Exists("c/out/" + names_[i]));
    }
}

TEST_F(ArjMember, CheckOnlyDecodesEveryMethodAndWritesNothing) {
    AddFixture(2, "b");
    AddFixture(4, "d", /*damage=*/true);
    CheckOnly = 1;
    DecodeAll();
    ASSERT_EQ(archive_->memberCount, 9);
    for (int i = 0; i < archive_->memberCount; ++i) EXPECT_EQ(Member(i).crcError, i < 5 ? 0 : 1) << names_[i];
    EXPECT_TRUE(Tree("c/out").empty());
}

// Stands in for the progress window: its Abort button's command, delivered
// during a yield, sets AbortRequested.  Notes how much of the output file
// had been written by then.
long g_sizeAtAbort = -1;
BOOL AbortingProgress(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && wParam == IDABORT) {
        g_sizeAtAbort = DosFileSize("c:\\out\\zeros.bin");
        AbortRequested = 1;
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

class ArjAbort : public ArjMember, public testing::WithParamInterface<int> {};

// zeros.bin decodes in about 200 steps, 256 bytes each: a yield after 150
// steps comes after the first flush of the full dictionary, so the output
// file already holds data when the abort arrives.
TEST_P(ArjAbort, AbortDuringAYieldDeletesThePartialFileWithoutACrcMessage) {
    const std::string path = std::string(FIXTURES_DIR) + "/arj/m" + std::to_string(GetParam()) + ".arj";
    const std::vector<std::uint8_t> file = ReadWholeFile(path);
    for (const ArjEntry& e : ListArj(path)) {
        if (e.name != "zeros.bin") continue;
        MemberHeader& m = Add(e.name, std::string(file.begin() + e.dataOffset,
                                                  file.begin() + e.dataOffset + e.compressedSize),
                              static_cast<WORD>(10 + e.method));
        m.crc32 = e.crc32;
        m.uncompressedSize = e.uncompressedSize;
    }
    archive_ = Build();
    ASSERT_EQ(archive_->memberCount, 1);
    HWND progress = CreateDialog(ProgramInstance, "#3003", nullptr, AbortingProgress);
    ASSERT_NE(progress, nullptr);
    PostMessage(progress, WM_COMMAND, IDABORT, 0);
    g_settings.MultitaskingFactor = 150;
    YieldCounter = 0;

    OpenForDispatch();
    DecodeMember(nullptr, &Member(0));
    CloseForDispatch();

    EXPECT_NE(AbortRequested, 0);
    EXPECT_EQ(g_sizeAtAbort, 26624);
    EXPECT_FALSE(Exists("c/out/zeros.bin"));
    EXPECT_EQ(Member(0).crcError, 0);
    EXPECT_TRUE(test_driver::Boxes().empty());
    DestroyWindow(progress);
}

INSTANTIATE_TEST_SUITE_P(Methods, ArjAbort, testing::Values(1, 4));

TEST_F(ArjMember, FactorZeroNeverLooksAtTheQueue) {
    AddFixture(3, "");
    archive_ = Build();
    HWND progress = CreateDialog(ProgramInstance, "#3003", nullptr, AbortingProgress);
    ASSERT_NE(progress, nullptr);
    PostMessage(progress, WM_COMMAND, IDABORT, 0);
    g_settings.MultitaskingFactor = 0;

    OpenForDispatch();
    for (int i = 0; i < archive_->memberCount; ++i) DecodeMember(nullptr, &Member(i));
    CloseForDispatch();

    EXPECT_EQ(AbortRequested, 0);
    for (int i = 0; i < archive_->memberCount; ++i) EXPECT_EQ(Member(i).crcError, 0);
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));  // still waiting
    DestroyWindow(progress);
}

}  // namespace
