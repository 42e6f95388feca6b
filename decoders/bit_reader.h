// Bit input of the Unshrink and Explode decoders.
//
// Both formats pack their codes least significant bit first into the
// member's compressed bytes, first byte lowest.  The reader holds up to 64
// unconsumed bits in `buffer`, the next bit in bit 0.
//
// Invariants:
//   - bits at and above `count` are zero, so a peek that reaches past the end
//     of the member's data sees zeros rather than stale input;
//   - `endOfInput` is raised by the first read that needs a bit the member's
//     data does not hold.  Such a read returns the bits that were held (zeros
//     above them) and empties the buffer; callers test the flag after each
//     code, so no code is ever taken from the filler bits of the last byte.
//
// Compressed bytes come from MemberInput (state/member_input.h) strictly
// in order; every byte of the member's data is taken exactly once.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/types.h"
#include "state/decode_io.h"

struct BitReaderState {
    std::uint64_t buffer;
    unsigned count;  // valid bits in buffer, 0 to 64
    std::uint8_t endOfInput;
};

extern BitReaderState BitReader;

// Empties the reader at the start of a member (after BeginMemberDecode).
void ResetBitReader();

// The next two compressed bytes as a 16-bit value, first byte low; *bits is
// set to 16, to 8 when only one byte was left (in the low 8 bits), or to 0.
WORD ReadInputWord(unsigned* bits);

// The part of TopUpBits that takes input across refills and at its end.
void TopUpBitsSlowly();

// Tops the buffer up to at least 49 bits while input lasts.
inline void TopUpBits() {
    // Eight bytes at once while the input buffer holds them; only the whole
    // bytes that fit above the held bits are taken.
    if (std::endian::native == std::endian::little && BitReader.count <= 56 &&
        MemberInput.unread >= 8) {
        std::uint64_t word;
        std::memcpy(&word, MemberInput.readPosition, 8);
        const unsigned take = (64 - BitReader.count) >> 3;
        if (take < 8) word &= (std::uint64_t{1} << (8 * take)) - 1;
        BitReader.buffer |= word << BitReader.count;
        BitReader.count += 8 * take;
        MemberInput.readPosition += take;
        MemberInput.unread -= static_cast<std::int32_t>(take);
        return;
    }
    TopUpBitsSlowly();
}

// Slow path of ReadBits, taken when fewer than n bits are held.
DWORD FillBits(unsigned n);

inline DWORD LowBits(std::uint64_t value, unsigned n) {
    return static_cast<DWORD>(value & ((std::uint64_t{1} << n) - 1));
}

// The next n bits (1 to 32), least significant first.
inline DWORD ReadBits(unsigned n) {
    if (n <= BitReader.count) {
        const DWORD result = LowBits(BitReader.buffer, n);
        BitReader.buffer >>= n;
        BitReader.count -= n;
        return result;
    }
    return FillBits(n);
}

// The next n bits (1 to 32) without consuming them; zeros past the data.
inline DWORD PeekBits(unsigned n) {
    if (BitReader.count < n) TopUpBits();
    return LowBits(BitReader.buffer, n);
}

// Consumes n bits that a PeekBits has shown; raises endOfInput when the
// data held fewer.
inline void DropBits(unsigned n) {
    if (n <= BitReader.count) {
        BitReader.buffer >>= n;
        BitReader.count -= n;
    } else {
        BitReader.buffer = 0;
        BitReader.count = 0;
        BitReader.endOfInput = 1;
    }
}
