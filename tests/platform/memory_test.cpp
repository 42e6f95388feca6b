// The global heap: block limits, the ceiling and its failure paths.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/memory.h"

namespace {

// Saves the heap ceiling and restores it afterwards, so a test that lowers it cannot starve later
// tests.
class MemoryTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = GlobalHeapCeiling(); }
    void TearDown() override { SetGlobalHeapCeiling(saved_); }
    DWORD saved_ = 0;
};

TEST_F(MemoryTest, BlocksAreAtMostOneSegment) {
    // kLargestSegment is the largest block allowed; one byte more fails, for a new block and for
    // growing an existing one.
    HGLOBAL big = GlobalAlloc(GMEM_FIXED, kLargestSegment);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(GlobalSize(big), kLargestSegment);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, kLargestSegment + 1), nullptr);
    EXPECT_EQ(GlobalReAlloc(big, kLargestSegment + 1, GMEM_MOVEABLE), nullptr);
    // GlobalFree returns null when it succeeds.
    EXPECT_EQ(GlobalFree(big), nullptr);
}

TEST_F(MemoryTest, CeilingBoundsEveryAllocation) {
    // The ceiling is set relative to the bytes already in use, so the sums below hold whatever
    // else is allocated.
    DWORD base = GlobalBytesInUse();
    SetGlobalHeapCeiling(base + 1000);
    // GlobalCompact reports the room left under the ceiling, here all 1000, and the size it is
    // asked for does not cap the answer.
    EXPECT_EQ(GlobalCompact(65534), 1000u);
    HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 600);
    ASSERT_NE(a, nullptr);
    // The usage grows by exactly the 600 bytes asked for, leaving 400 under the ceiling.
    EXPECT_EQ(GlobalBytesInUse(), base + 600);
    EXPECT_EQ(GlobalCompact(0), 400u);
    // 401 bytes is one more than the 400 left, so the allocation fails.
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 401), nullptr);
    // Growing a to 1001 would pass the ceiling of base + 1000 even after counting a's own 600, so
    // it fails and a keeps its 600 bytes.
    EXPECT_EQ(GlobalReAlloc(a, 1001, 0), nullptr);  // growth needs room too
    EXPECT_EQ(GlobalSize(a), 600u);                 // and a failed one changes nothing
    HGLOBAL b = GlobalAlloc(GMEM_FIXED, 400);
    ASSERT_NE(b, nullptr);
    // After b's 400 bytes, 600 + 400 fills the ceiling exactly, so even one more byte is refused.
    EXPECT_EQ(GlobalCompact(0), 0u);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 1), nullptr);
    GlobalFree(b);
    // With b freed, a can grow to exactly 1000 and keeps its handle.
    EXPECT_EQ(GlobalReAlloc(a, 1000, GMEM_ZEROINIT), a);
    auto* p = static_cast<unsigned char*>(GlobalLock(a));
    ASSERT_NE(p, nullptr);
    // GMEM_ZEROINIT is given both when a is allocated and when it grows, so the first 600 bytes
    // and the added 400 all read zero.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(p[i], 0) << i;  // zeroed when allocated and when grown
    GlobalUnlock(a);
    GlobalFree(a);
    EXPECT_EQ(GlobalBytesInUse(), base);
}

// The lock count rises with each GlobalLock; a locked block may shrink in place but may not grow.
TEST_F(MemoryTest, LockedBlocksDoNotMoveBehindTheCallersBack) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 100);
    ASSERT_NE(h, nullptr);
    auto* p = static_cast<char*>(GlobalLock(h));
    std::memcpy(p, "kept", 5);
    // Shrinking keeps the handle and the address, and the second lock returns the same pointer,
    // which raises the count to two.
    EXPECT_EQ(GlobalReAlloc(h, 50, 0), h);  // shrinking keeps the place
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_STREQ(p, "kept");
    // Growing to 4000 while the block is locked fails with null and leaves it untouched.
    EXPECT_EQ(GlobalReAlloc(h, 4000, 0), nullptr);  // growing a locked block would move it
    // The two locks from above are undone one at a time: the first unlock reports TRUE because one
    // lock remains, and the next reports FALSE as the count reaches zero.
    EXPECT_TRUE(GlobalUnlock(h));                   // still locked once
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));  // not locked at all
    // Once unlocked, the block grows under the same handle and keeps its contents.
    ASSERT_EQ(GlobalReAlloc(h, 4000, 0), h);
    EXPECT_STREQ(static_cast<char*>(GlobalLock(h)), "kept");
    GlobalUnlock(h);
    GlobalFree(h);
}

TEST_F(MemoryTest, ZeroByteBlocksAndNullHandlesAreSafe) {
    // A zero-byte block is still a real handle, and locking it yields a non-null pointer.
    HGLOBAL z = GlobalAlloc(GMEM_FIXED, 0);
    ASSERT_NE(z, nullptr);
    EXPECT_NE(GlobalLock(z), nullptr);
    GlobalUnlock(z);
    GlobalFree(z);
    // Each call given a null handle returns null or zero.
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_EQ(GlobalSize(nullptr), 0u);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    EXPECT_EQ(GlobalReAlloc(nullptr, 10, 0), nullptr);
}

}  // namespace
