// CRC-32 of the ZIP and ARJ formats (reflected polynomial 0xEDB88320,
// initial value 0xFFFFFFFF, final complement applied by the caller).
#pragma once

#include <cstddef>

#include "platform/types.h"

// The running CRC of the member being decoded; 0xFFFFFFFF at its start.
extern DWORD CrcRegister;

// Folds count bytes into CrcRegister.
void UpdateCrc32(const void* bytes, std::size_t count);
// Pure form: returns crc advanced over the bytes (no complement applied).
DWORD Crc32Update(DWORD crc, const void* bytes, std::size_t count);
// The table-driven form, available on every processor (tests compare the two).
DWORD Crc32Portable(DWORD crc, const void* bytes, std::size_t count);
// True when Crc32Update uses the processor's carry-less multiply.
bool Crc32Accelerated();
