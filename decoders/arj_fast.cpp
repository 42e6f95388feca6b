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
#include "extract/output_sink.h"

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
        unsigned ones = static_cast<unsigned>(std::countl_one(in.bits));
        if (ones == 0) {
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
        if (ones > 7) ones = 7;
        in.Drop(ones + (ones < 7));
        const std::uint32_t length = in.Peek(ones) + (1u << ones) - 1 + 2;
        in.Drop(ones);

        unsigned far = static_cast<unsigned>(std::countl_one(in.bits));
        if (far > 4) far = 4;
        in.Drop(far + (far < 4));
        // At most 15,871: always within the dictionary.
        const std::uint32_t position = in.Peek(9 + far) + 512u * ((1u << far) - 1);
        in.Drop(9 + far);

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
