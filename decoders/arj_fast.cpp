// ARJ method 4: LZ77 over the same dictionary with fixed codes.
//
// Every step begins with a length code: a unary prefix of up to seven 1 bits
// (a 0 ends it unless seven were read), then as many bits as there were 1s.
// The value (0 to 254) is the bits plus 2^ones - 1; 0 is a literal whose
// eight bits follow, n > 0 a match of n + 2 bytes.  A match's position code
// is a unary prefix of up to four 1 bits, then 9 + ones bits, plus
// 512 * (2^ones - 1): 0 to 15,871.
#include <bit>

#include "decoders/arj.h"
#include "decoders/arj_bits.h"
#include "decoders/arj_ring.h"
#include "state/decode_io.h"

namespace {

// The length code: 0 for a literal, 1 to 254 for a match of 3 to 256 bytes.
[[gnu::always_inline]] inline std::uint32_t NextLengthCode(ArjBitReader& in) {
    unsigned ones = static_cast<unsigned>(std::countl_one(in.bits));
    if (ones > 7) ones = 7;
    in.Drop(ones + (ones < 7));
    const std::uint32_t value = in.Peek(ones) + (1u << ones) - 1;
    in.Drop(ones);
    return value;
}

// The position code: 0 to 15,871, always within the dictionary.
[[gnu::always_inline]] inline std::uint32_t NextDistanceCode(ArjBitReader& in) {
    unsigned ones = static_cast<unsigned>(std::countl_one(in.bits));
    if (ones > 4) ones = 4;
    in.Drop(ones + (ones < 4));
    const std::uint32_t value = in.Peek(9 + ones) + 512u * ((1u << ones) - 1);
    in.Drop(9 + ones);
    return value;
}

}  // namespace

void DecodeArjFast() {
    if (Sink.percentBase == 0) return;
    constexpr std::uint32_t size = kArjDictionarySize;
    std::uint8_t* const ring = Sink.OutputBuffer;

    ArjBitReader in = ArjBits;
    // Bytes the member still lacks; a match may take it below zero.
    std::int64_t left = Sink.percentBase;
    std::uint32_t r = 0;
    std::uint32_t countdown = ArjYieldCountdown();

    while (left > 0) {
        if (--countdown == 0) [[unlikely]] {
            countdown = ArjYield();
            if (countdown == 0) return;  // aborted: nothing more is written
        }
        // A step takes at most 7 + 7 + 4 + 13 = 31 bits.
        if (!in.Refill()) [[unlikely]] break;
        if (!(in.bits >> 63)) {
            // Length code 0: a literal, its eight bits after the 0.
            ring[r] = static_cast<std::uint8_t>(in.bits >> 55);
            in.Drop(9);
            --left;
            if (++r == size) [[unlikely]] {
                ArjFlushRing();
                r = 0;
                if (AbortRequested) return;
            }
            continue;
        }
        const std::uint32_t length = NextLengthCode(in) + 2;
        const std::uint32_t position = NextDistanceCode(in);

        std::uint32_t source = r - position - 1;
        if (static_cast<std::int32_t>(source) < 0) source += size;
        left -= length;
        const std::uint32_t before = r;
        r = ArjCopyMatch(ring, r, source, length);
        if (r < before && AbortRequested) [[unlikely]] return;  // a flush happened
    }
    ArjEndYields(countdown);
    ArjBits = in;
    if (r > 0) ArjFlushTail(r);
}
