/*
 * Checks that FormatDecimal writes a DWORD into a kDecimalBufferSize buffer as bare decimal
 * digits, for values from 0 through the largest, 4294967295.
 */
#include "ui/format.h"

#include <gtest/gtest.h>

#include <string>

TEST(FormatDecimal, WritesPlainDigits) {
    const struct {
        DWORD value;
        const char* text;
    } cases[] = {
        {0, "0"},          {7, "7"},          {9, "9"},
        {10, "10"},        {100, "100"},      {101, "101"},
        {999, "999"},      {1000000000, "1000000000"},
        {1234567890, "1234567890"},           {4294967295u, "4294967295"},
    };
    for (const auto& c : cases) {
        char buffer[kDecimalBufferSize];
        // Streaming c.value into the failure message names the case that failed.
        EXPECT_EQ(std::string(FormatDecimal(c.value, buffer)), c.text) << c.value;
    }
}
