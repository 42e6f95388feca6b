/*
 * Computes the CRC-32 that ZIP uses, one byte at a time, from a 256-entry table built at compile
 * time. CrcRegister carries the running value across UpdateCrc32 calls; callers reset it to all
 * ones and compare its complement.
 */
#include "extract/crc32.h"

#include <array>

DWORD CrcRegister = 0xFFFFFFFFu;

namespace {

constexpr std::array<DWORD, 256> MakeTable() {
    std::array<DWORD, 256> table{};
    for (DWORD n = 0; n < 256; ++n) {
        DWORD c = n;
        // Shifting right means this is the bit-reflected form. Each entry is byte n after eight
        // polynomial steps, so one lookup stands for eight.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<DWORD, 256> kTable = MakeTable();

}  // namespace

DWORD Crc32Update(DWORD crc, const void* bytes, std::size_t count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    while (count--) crc = kTable[(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc;
}

void UpdateCrc32(const void* bytes, std::size_t count) {
    CrcRegister = Crc32Update(CrcRegister, bytes, count);
}
