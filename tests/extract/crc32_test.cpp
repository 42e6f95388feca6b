/*
 * Checks the CRC-32 update against the well-known check value for "123456789", and against empty
 * input.
 */
#include "extract/crc32.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Crc32, CheckValues) {
    const char* digits = "123456789";
    // The caller seeds with all ones and inverts the result itself, so the update does neither.
    EXPECT_EQ(Crc32Update(0xFFFFFFFFu, digits, std::strlen(digits)) ^ 0xFFFFFFFFu, 0xCBF43926u);
    // Zero bytes leave the seed unchanged, so inverting all ones gives zero.
    EXPECT_EQ(Crc32Update(0xFFFFFFFFu, "", 0) ^ 0xFFFFFFFFu, 0u);
}
