#include "state/crc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

TEST(Crc32, CheckValues) {
    const char* digits = "123456789";
    EXPECT_EQ(Crc32Update(0xFFFFFFFFu, digits, std::strlen(digits)) ^ 0xFFFFFFFFu, 0xCBF43926u);
    EXPECT_EQ(Crc32Portable(0xFFFFFFFFu, digits, std::strlen(digits)) ^ 0xFFFFFFFFu, 0xCBF43926u);
    EXPECT_EQ(Crc32Update(0xFFFFFFFFu, "", 0) ^ 0xFFFFFFFFu, 0u);
}

// The fast path (carry-less multiply where the processor has it) and the
// table path agree for every length around the 16- and 64-byte steps, any
// alignment, and any running register value; and feeding a buffer in pieces
// gives the same result as feeding it whole.
TEST(Crc32, FastAndPortablePathsAgree) {
    std::mt19937 rng(12345);
    std::vector<unsigned char> data(70000);
    for (auto& b : data) b = static_cast<unsigned char>(rng());
    for (std::size_t offset : {0u, 1u, 3u, 8u, 15u}) {
        for (std::size_t len = 0; len < 300; ++len) {
            const DWORD start = rng();
            ASSERT_EQ(Crc32Update(start, data.data() + offset, len),
                      Crc32Portable(start, data.data() + offset, len))
                << "offset " << offset << " length " << len;
        }
    }
    const DWORD whole = Crc32Update(0xFFFFFFFFu, data.data(), data.size());
    EXPECT_EQ(whole, Crc32Portable(0xFFFFFFFFu, data.data(), data.size()));
    DWORD pieces = 0xFFFFFFFFu;
    for (std::size_t at = 0, step = 1; at < data.size(); at += step, step = step * 3 % 9973 + 1)
        pieces = Crc32Update(pieces, data.data() + at, std::min(step, data.size() - at));
    EXPECT_EQ(pieces, whole);
}

TEST(Crc32, UpdateFoldsIntoTheRegister) {
    CrcRegister = 0xFFFFFFFFu;
    UpdateCrc32("1234", 4);
    UpdateCrc32("56789", 5);
    EXPECT_EQ(CrcRegister ^ 0xFFFFFFFFu, 0xCBF43926u);
}
