// The decoding dispatch and the stored copy, on a synthetic archive whose
// members are all stored (the data is the file).
#include "extract/dispatch.h"

#include <gtest/gtest.h>

#include "extract/output_file.h"
#include "state/output_sink.h"
#include "tests/extract/engine_world.h"

namespace {

class Dispatch : public EngineWorld {
protected:
    // Runs the dispatch over every member as the driver would.
    void DecodeAll() {
        OpenForDispatch();
        for (int i = 0; i < archive_->memberCount; ++i) DecodeMember(nullptr, &Member(i));
        CloseForDispatch();
    }
    ArchiveRecord* archive_ = nullptr;
};

TEST_F(Dispatch, StoredMembersAreCopiedWithTheirTimeStamps) {
    // Larger than the stored copy's 65,520-byte block, so it takes chunks;
    // an empty member; and one of exactly 32,768 bytes.
    const std::string big = Noise(200000);
    const std::string exact = Noise(32768, 9);
    Add("big.bin", big);
    Add("empty.txt", "");
    Add("exact.bin", exact, 10).kind = kArjArchive;  // ARJ method 0 goes the same way
    archive_ = Build();
    DecodeAll();

    EXPECT_EQ(Read("c/out/big.bin"), big);
    EXPECT_TRUE(Exists("c/out/empty.txt"));
    EXPECT_EQ(Read("c/out/empty.txt"), "");
    EXPECT_EQ(Read("c/out/exact.bin"), exact);
    for (const char* name : {"big.bin", "empty.txt", "exact.bin"}) {
        WORD date = 0, time = 0;
        HostTime(std::string("c/out/") + name, &date, &time);
        EXPECT_EQ(date, Member(0).modDate) << name;
        EXPECT_EQ(time, Member(0).modTime) << name;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Member(i).crcError, 0) << i;
    EXPECT_EQ(OverallDone, 1 + big.size() + exact.size());
}

TEST_F(Dispatch, CrcMismatchKeepsTheFileAndMarksOnlyThatMember) {
    Add("good.txt", "good data");
    Add("bad.txt", "damaged data").crc32 ^= 1;
    archive_ = Build();
    DecodeAll();
    EXPECT_EQ(Member(0).crcError, 0);
    EXPECT_EQ(Member(1).crcError, 1);
    EXPECT_EQ(Read("c/out/bad.txt"), "damaged data");
}

TEST_F(Dispatch, DataCutShortByTheEndOfTheArchiveFailsTheCrc) {
    Add("cut.bin", Noise(1000));
    archive_ = Build(/*trimEnd=*/100);
    DecodeAll();
    EXPECT_EQ(Member(0).crcError, 1);
    EXPECT_EQ(Read("c/out/cut.bin").size(), 900u);
}

TEST_F(Dispatch, CheckOnlyReadsAndComparesButWritesNothing) {
    Add("a.txt", "alpha");
    Add("b.txt", "beta").crc32 ^= 0x100;
    Add("empty", "");
    archive_ = Build();
    CheckOnly = 1;
    DecodeAll();
    EXPECT_EQ(Member(0).crcError, 0);
    EXPECT_EQ(Member(1).crcError, 1);
    EXPECT_EQ(Member(2).crcError, 0);
    EXPECT_TRUE(Tree("c/out").empty());
}

// Members the dispatch does not decode: their totals still advance (except
// for unselected ones), and no file appears.
TEST_F(Dispatch, RefusedSkippedAndUnselectedMembers) {
    struct Case {
        WORD method;
        std::int16_t selected;
        bool advances;
    };
    const Case cases[] = {
        {2, 1, true}, {5, 1, true},   // Reduced: refused with a message
        {7, 1, true}, {9, 1, true},   // unknown methods: status line only
        {15, 1, true}, {200, 1, true},
        {0, 0, false},                // not selected: nothing at all
    };
    for (const Case& c : cases) {
        std::string name = "m";
        name += std::to_string(c.method);
        Add(name, Noise(300), c.method).selected = c.selected;
    }
    archive_ = Build();
    OpenForDispatch();
    for (int i = 0; i < archive_->memberCount; ++i) {
        const DWORD before = OverallDone;
        DecodeMember(nullptr, &Member(i));
        EXPECT_EQ(OverallDone - before, cases[i].advances ? 300u : 0u) << "method " << cases[i].method;
        EXPECT_EQ(AbortRequested, 0) << "method " << cases[i].method;
    }
    CloseForDispatch();
    EXPECT_TRUE(Tree("c/out").empty());
}

}  // namespace
