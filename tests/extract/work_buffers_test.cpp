// The member's work buffers: sizes, the dictionaries that may not shrink,
// failure without leaks, and members whose headers claim no bytes.
#include <gtest/gtest.h>

#include "extract/dispatch.h"
#include "platform/memory.h"
#include "state/member_input.h"
#include "state/output_sink.h"

namespace {

class WorkBuffers : public ::testing::Test {
protected:
    void SetUp() override {
        ceiling_ = GlobalHeapCeiling();
        inUse_ = GlobalBytesInUse();
        AbortRequested = 0;
    }
    void TearDown() override {
        FreeWorkBuffers();
        EXPECT_EQ(GlobalBytesInUse(), inUse_) << "a block was not released";
        SetGlobalHeapCeiling(ceiling_);
    }
    // Leaves `bytes` free on the heap.
    void LeaveFree(DWORD bytes) { SetGlobalHeapCeiling(GlobalBytesInUse() + bytes); }

    static MemberHeader Member(WORD method, DWORD compressed, DWORD uncompressed) {
        MemberHeader m{};
        m.method = method;
        m.compressedSize = compressed;
        m.uncompressedSize = uncompressed;
        return m;
    }

    DWORD ceiling_ = 0;
    DWORD inUse_ = 0;
};

TEST_F(WorkBuffers, SizesFollowTheMemberAndTheDictionaries) {
    struct Case {
        WORD method;
        DWORD compressed, uncompressed;
        DWORD output, input;
        bool combining;
    };
    const Case cases[] = {
        {8, 1000000, 5000000, 65534, 65534, false},  // large: one segment each
        {8, 30000, 40000, 40000, 30000, false},      // sized down to the member
        {1, 0, 0, 4096, 512, false},                 // a header claiming nothing
        {6, 100000, 300000, 8192, 65534, true},      // explode: dictionary + gathering
        {6, 1000, 3000, 8192, 1000, false},          // too small to need gathering
        {11, 5000, 100, 26624, 5000, false},         // ARJ: the whole dictionary
        {14, 70000, 70000, 26624, 65534, false},
    };
    for (const Case& c : cases) {
        MemberHeader m = Member(c.method, c.compressed, c.uncompressed);
        ASSERT_NE(AllocateWorkBuffers(&m), 0) << "method " << c.method;
        EXPECT_EQ(Sink.outputSize, c.output) << "method " << c.method;
        EXPECT_EQ(MemberInput.capacity, c.input) << "method " << c.method;
        EXPECT_EQ(Sink.CombiningBuffer != nullptr, c.combining) << "method " << c.method;
        if (c.combining) {
            EXPECT_GT(Sink.combiningSize, Sink.outputSize);
        }
        EXPECT_EQ(AbortRequested, 0);
        FreeWorkBuffers();
    }
}

// With memory short, ordinary buffers shrink but the dictionaries of Explode
// and ARJ do not: those members fail with the message and end the run.
TEST_F(WorkBuffers, ShortMemoryShrinksBuffersButNeverADictionary) {
    LeaveFree(20000);
    MemberHeader deflated = Member(8, 1000000, 1000000);
    ASSERT_NE(AllocateWorkBuffers(&deflated), 0);
    EXPECT_LE(Sink.outputSize + MemberInput.capacity, 20000u);
    EXPECT_GT(MemberInput.capacity, 0u);
    FreeWorkBuffers();

    MemberHeader arj = Member(12, 1000, 1000);
    EXPECT_EQ(AllocateWorkBuffers(&arj), 0);
    EXPECT_EQ(AbortRequested, 1);
    EXPECT_EQ(Sink.OutputBuffer, nullptr);
    EXPECT_EQ(GlobalBytesInUse(), inUse_);

    AbortRequested = 0;
    LeaveFree(9000);  // room for the dictionary but hardly for input
    MemberHeader imploded = Member(6, 100000, 300000);
    const int ok = AllocateWorkBuffers(&imploded);
    if (ok) {
        EXPECT_EQ(Sink.outputSize, 8192u);
        EXPECT_EQ(Sink.CombiningBuffer, nullptr);  // no room: simply none
    } else {
        EXPECT_EQ(AbortRequested, 1);
    }
}

// A header that says 0 bytes while the data decodes to more: the buffer still
// has room, flushes happen as it fills, and the percentages do not divide by
// zero.
TEST_F(WorkBuffers, LyingEmptyHeaderDecodesSafely) {
    MemberHeader m = Member(8, 10, 0);
    ASSERT_NE(AllocateWorkBuffers(&m), 0);
    CheckOnly = 1;
    SelectionTotal = 1;
    OverallDone = 1;
    DoneBeforeMember = 1;
    BeginMember();
    for (int i = 0; i < 10000; ++i) PutByte(static_cast<unsigned char>(i));
    if (Sink.pending) Flush();
    EXPECT_EQ(Sink.flushed + Sink.pending, 10000u);
    EXPECT_EQ(Sink.LastMemberPercent, 100);
    CheckOnly = 0;
}

}  // namespace
