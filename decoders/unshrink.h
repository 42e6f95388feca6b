// Unshrink: ZIP method 1, dynamic LZW with code widths from 9 to 13 bits and
// partial clearing of the code table.
#pragma once

#include <cstdint>

// Decodes the whole member from MemberInput into the Sink.  The reader and
// the sink must have been reset for the member.
void UnshrinkStream();

// The code table, carved from DecodeBuffer.  Exposed for the decoder's own
// parts (the partial clear) and for tests.
inline constexpr int kShrinkCodes = 8193;         // codes 0 to 8192
inline constexpr int kShrinkTableFull = 8192;     // next free code when none is left
inline constexpr int kShrinkFirstString = 257;    // 0-255 literal, 256 control
inline constexpr unsigned kShrinkMaxWidth = 13;

struct ShrinkTable {
    std::int16_t* prefix;     // prefix code, or -1 for a free code
    std::uint16_t* length;    // string length when last known (a hint)
    unsigned char* suffix;    // last byte of the code's string
    unsigned char* stack;     // string assembly, 8192 bytes, filled backwards
    unsigned char* keep;      // scratch of the partial clear, one byte a code
    int nextFree;             // lowest code the next string takes; 8192 when full
};

// Points the table at DecodeBuffer.
ShrinkTable ShrinkTableInDecodeBuffer();

// Frees the codes from 257 to nextFree - 1 that are not the prefix of another
// of those codes, and lowers nextFree to the lowest free code.
void PartialClear(ShrinkTable& table);
