// The program's one number-to-text conversion.
#pragma once

#include "platform/types.h"

// Room for the ten digits of the largest 32-bit value and the NUL.
inline constexpr int kDecimalBufferSize = 11;

// Writes value in decimal (no sign, no leading zeros, no separators) into
// buffer, which holds at least kDecimalBufferSize characters; returns buffer.
char* FormatDecimal(DWORD value, char* buffer);
