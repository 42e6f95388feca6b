// The ARJ member driver through the decoding dispatch: output files, time
// stamps, the CRC verdict, and check-only mode.
#include <gtest/gtest.h>

#include "extract/dispatch.h"
#include "platform/dos.h"
#include "platform/window.h"
#include "state/output_sink.h"
#include "tests/decoders/arj_test_support.h"
#include "tests/extract/engine_world.h"
#include "tests/support/test_driver.h"
#include "ui/progress_window.h"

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
            m.kind = kArjArchive;
            m.crc32 = e.crc32;
            m.uncompressedSize = e.uncompressedSize;
            sizes_.push_back(e.uncompressedSize);
        }
    }
    void DecodeAll(std::size_t trimEnd = 0) {
        archive_ = Build(trimEnd);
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

TEST_F(ArjMember, DataCutShortByTheEndOfTheArchiveFailsTheCrc) {
    for (int method = 1; method <= 4; ++method) AddFixture(method, std::to_string(method).c_str());
    DecodeAll(/*trimEnd=*/2000);  // the last member, skewed.bin of method 4, loses its end
    ASSERT_EQ(archive_->memberCount, 20);
    for (int i = 0; i < archive_->memberCount; ++i) EXPECT_EQ(Member(i).crcError, i == 19 ? 1 : 0) << names_[i];
    EXPECT_LT(Read("c/out/4skewed.bin").size(), 12000u);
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

// Notes how much of the output file had been written when its message
// arrived (during a yield); -1 when the member's own name already showed a
// file then, which must wait for the complete member.
long g_sizeAtYield = -1;
BOOL Recorder(HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_USER) g_sizeAtYield = PendingOutputSize("c:\\out\\zeros.bin");
    return message == WM_INITDIALOG || message == WM_USER;
}

class ArjAbort : public ArjMember, public testing::WithParamInterface<int> {};

// zeros.bin decodes in about 200 steps: a literal, then matches of 256 bytes,
// so the dictionary is flushed once at step 105.  With a yield every 60
// steps, the third yield (step 180) delivers the progress window's Abort
// command, when the file already holds data; the second notes that it does.
TEST_P(ArjAbort, AbortDuringAYieldDeletesThePartialFileWithoutACrcMessage) {
    const std::string path = std::string(FIXTURES_DIR) + "/arj/m" + std::to_string(GetParam()) + ".arj";
    const std::vector<std::uint8_t> file = ReadWholeFile(path);
    for (const ArjEntry& e : ListArj(path)) {
        if (e.name != "zeros.bin") continue;
        MemberHeader& m = Add(e.name, std::string(file.begin() + e.dataOffset,
                                                  file.begin() + e.dataOffset + e.compressedSize),
                              static_cast<WORD>(10 + e.method));
        m.kind = kArjArchive;
        m.crc32 = e.crc32;
        m.uncompressedSize = e.uncompressedSize;
    }
    archive_ = Build();
    ASSERT_EQ(archive_->memberCount, 1);
    g_settings.MultitaskingFactor = 60;
    YieldCounter = 0;
    OpenProgressWindow(nullptr);
    ASSERT_NE(ProgressWindow, nullptr);
    HWND recorder = CreateDialog(ProgramInstance, "#3003", nullptr, Recorder);
    PostMessage(recorder, WM_NULL, 0, 0);
    PostMessage(recorder, WM_USER, 0, 0);
    PostMessage(ProgressWindow, WM_COMMAND, kProgressAbort, 0);

    OpenForDispatch();
    DecodeMember(nullptr, &Member(0));
    CloseForDispatch();
    // Decoding stopped at the abort: the member got as far as the one flush.
    const std::string memberPercent = test_driver::Text(ProgressWindow, kProgressMemberText);
    const std::string status = test_driver::Text(ProgressWindow, kProgressStatus);
    CloseProgressWindow();
    DestroyWindow(recorder);

    EXPECT_NE(AbortRequested, 0);
    EXPECT_EQ(g_sizeAtYield, 26624);
    EXPECT_EQ(memberPercent, "53%");
    EXPECT_EQ(status, "UnArjing zeros.bin");
    EXPECT_FALSE(Exists("c/out/zeros.bin"));
    EXPECT_EQ(Member(0).crcError, 0);
    EXPECT_TRUE(test_driver::Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Methods, ArjAbort, testing::Values(1, 4));

TEST_F(ArjMember, FactorZeroNeverLooksAtTheQueue) {
    AddFixture(3, "");
    archive_ = Build();
    g_settings.MultitaskingFactor = 0;
    OpenProgressWindow(nullptr);
    ASSERT_NE(ProgressWindow, nullptr);
    PostMessage(ProgressWindow, WM_COMMAND, kProgressAbort, 0);

    OpenForDispatch();
    for (int i = 0; i < archive_->memberCount; ++i) DecodeMember(nullptr, &Member(i));
    CloseForDispatch();

    EXPECT_EQ(AbortRequested, 0);
    for (int i = 0; i < archive_->memberCount; ++i) EXPECT_EQ(Member(i).crcError, 0);
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));  // still waiting
    CloseProgressWindow();
}

}  // namespace
