// Compressed input of the ARJ decoders: the member's bytes, read from the
// archive through the InputBuffer, and a most-significant-bit-first bit
// reader over them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/types.h"

// One stretch of the member's bytes in the InputBuffer; empty at the end.
struct ArjChunk {
    const std::uint8_t* begin;
    const std::uint8_t* end;
};

// Starts reading a member of `compressedSize` bytes from the current
// position of `archive` into the InputBuffer.
void ArjBeginInput(HFILE archive, DWORD compressedSize);
// Reads the next stretch of the member into the InputBuffer.  Empty once the
// member's compressed bytes are used up, or when the archive ends early.
ArjChunk ArjNextChunk();

// After the member's bytes are used up the reader supplies zero bits.  A
// sound stream never consumes them (the encoder pads its last byte within the
// member), so more than this many consumed zero bits mean damaged data, and
// the decoding loops stop instead of producing output from nothing.
inline constexpr std::uint32_t kArjPaddingSlack = 64;

// The bit reader.  Invariants:
//   - `bits` holds the next stream bits left-aligned: bit 63 is the next bit.
//     Its top `count` bits are valid; below them it may hold further stream
//     bits (a refill ORs in whole bytes again at the same place) or zeros.
//   - [pos, end) are the unread member bytes of the current chunk.
//   - After Refill, count >= 56, so a caller may take up to 56 bits before
//     the next Refill.  Every decoding step needs at most 47.
// The decoding loops keep a copy of the reader in a local variable so that
// it stays in registers; everything here is inline for that reason.
struct ArjBitReader {
    std::uint64_t bits;
    unsigned count;
    const std::uint8_t* pos;
    const std::uint8_t* end;
    std::uint32_t padding;  // zero bits appended past the member's end
    bool exhausted;         // more than kArjPaddingSlack zero bits consumed

    void Start() {
        bits = 0;
        count = 0;
        pos = end = nullptr;
        padding = 0;
        exhausted = false;
        Refill();
    }

    // Tops the buffer up to at least 56 valid bits.  False once the reader
    // is exhausted (see kArjPaddingSlack).
    [[gnu::always_inline]] bool Refill() {
        if (end - pos >= 8) {
            // Load eight bytes, keep the whole ones that fit below the
            // `count` valid bits (none when count is already 56 or more).
            std::uint64_t v;
            std::memcpy(&v, pos, 8);
            if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
            bits |= v >> count;
            pos += (63 - count) >> 3;
            count |= 56;
            return true;
        }
        return RefillSlow();
    }

    [[gnu::always_inline]] bool RefillSlow() {
        // Stops between 56 and 63 bits: the fast path shifts by `count`.
        while (count < 56) {
            if (pos == end) {
                const ArjChunk next = ArjNextChunk();
                if (next.begin == next.end) {
                    // Zero bits from here on.  Padding bits sit below every
                    // real bit, so those already consumed are the ones no
                    // longer in the buffer.
                    const std::uint32_t unconsumed = padding < count ? padding : count;
                    if (padding - unconsumed > kArjPaddingSlack) exhausted = true;
                    padding += 63 - count;
                    count = 63;
                    break;
                }
                pos = next.begin;
                end = next.end;
                continue;
            }
            bits |= static_cast<std::uint64_t>(*pos++) << (56 - count);
            count += 8;
        }
        return !exhausted;
    }

    // The top n bits (n <= 56 after Refill), as a number; 0 bits give 0.
    [[gnu::always_inline]] std::uint32_t Peek(unsigned n) const {
        return static_cast<std::uint32_t>((bits >> 1) >> (63 - n));
    }
    [[gnu::always_inline]] void Drop(unsigned n) {
        bits <<= n;
        count -= n;
    }

    // Drops the top n bits (0 <= n <= 16) and refills.
    void ArjFillBits(unsigned n) {
        Drop(n);
        Refill();
    }
    // Takes n bits (0 to 16) as a number.
    std::uint32_t ArjGetBits(unsigned n) {
        const std::uint32_t v = Peek(n);
        ArjFillBits(n);
        return v;
    }
};

// The reader of the member being decoded.  The decoding loops work on a copy
// and store it back here around the block-header readers.
extern ArjBitReader ArjBits;
