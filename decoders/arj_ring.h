// Output side of the ARJ decoding loops: the dictionary ring, which is the
// sink's OutputBuffer, and the per-step cooperative yield.
#pragma once

#include <cstdint>
#include <cstring>

#include "decoders/arj.h"
#include "extract/output_sink.h"

// Writes the full ring through the sink and starts it again at 0.  The ring
// position is the sink's pending count.
void ArjFlushRing();
// Writes the first r bytes of the ring at the end of a member (r > 0).
void ArjFlushTail(std::uint32_t r);

// The cooperative yield of the decoding loops, one step per literal or match.
// Only a yield (a dispatched message) or a flush can change the factor or
// AbortRequested, so instead of re-reading them at every step the loops keep
// a countdown of the steps left until the shared YieldCounter reaches the
// factor; at zero they call ArjYield.  The countdown is synchronised with
// YieldCounter at both ends of the loop.
inline constexpr std::uint32_t kArjNeverYield = 0xFFFFFFFFu;
// Steps until the next yield is due, from YieldCounter and the factor.
std::uint32_t ArjYieldCountdown();
// The counter has reached the factor: yield once.  Returns the new countdown,
// or 0 when AbortRequested is set.
std::uint32_t ArjYield();
// Stores the countdown back into YieldCounter at the end of a loop.
void ArjEndYields(std::uint32_t countdown);

// Copies n bytes (3 to 256) between ranges that do not overlap, writing
// exactly n bytes: short copies as two fixed-size moves that may overlap each
// other, longer ones in 16-byte steps ending with one that ends exactly at n.
// Writing past n is not allowed: the bytes there are still dictionary.
[[gnu::always_inline]] inline void ArjCopyDisjoint(std::uint8_t* to, const std::uint8_t* from, std::uint32_t n) {
    if (n <= 16) {
        if (n >= 8) {
            std::uint64_t a, b;
            std::memcpy(&a, from, 8);
            std::memcpy(&b, from + n - 8, 8);
            std::memcpy(to, &a, 8);
            std::memcpy(to + n - 8, &b, 8);
        } else if (n >= 4) {
            std::uint32_t a, b;
            std::memcpy(&a, from, 4);
            std::memcpy(&b, from + n - 4, 4);
            std::memcpy(to, &a, 4);
            std::memcpy(to + n - 4, &b, 4);
        } else {
            std::uint16_t a;
            std::memcpy(&a, from, 2);
            const std::uint8_t last = from[n - 1];
            std::memcpy(to, &a, 2);
            to[n - 1] = last;
        }
        return;
    }
    std::uint32_t done = 0;
    do {
        std::memcpy(to + done, from + done, 16);
        done += 16;
    } while (done + 16 < n);
    std::memcpy(to + n - 16, from + n - 16, 16);
}

// The general copy: byte by byte, flushing when the target reaches the end
// of the ring and wrapping the source.  Returns the new ring position.
std::uint32_t ArjCopyMatchWrapping(std::uint8_t* ring, std::uint32_t r, std::uint32_t source,
                                   std::uint32_t length);

// Copies a match of `length` bytes from ring position `source` to position
// `r`, byte order preserved: an overlapping match (source < r < source +
// length) repeats the bytes just written.  Returns the new ring position.
// Matches that need neither wrap nor flush are copied here, without calls,
// so that the decoding loops keep their state in registers.
[[gnu::always_inline]] inline std::uint32_t ArjCopyMatch(std::uint8_t* ring, std::uint32_t r,
                                                         std::uint32_t source, std::uint32_t length) {
    constexpr std::uint32_t size = kArjDictionarySize;
    if (r + length < size && source + length <= size) [[likely]] {
        std::uint8_t* to = ring + r;
        const std::uint8_t* from = ring + source;
        if (source < r) {
            const std::uint32_t distance = r - source;
            if (distance >= length) {
                ArjCopyDisjoint(to, from, length);
            } else if (distance >= 8) {
                // Eight-byte steps never read bytes the same step writes; the
                // last step ends exactly at the match's end and rewrites some
                // bytes with the values they already hold.
                std::uint32_t done = 0;
                do {
                    std::memcpy(to + done, from + done, 8);
                    done += 8;
                } while (done + 8 < length);
                std::memcpy(to + length - 8, from + length - 8, 8);
            } else {
                // A short period: distance 1 repeats one byte, 2 to 7 a pattern.
                for (std::uint32_t n = 0; n < length; ++n) to[n] = from[n];
            }
            return r + length;
        }
        // The source lies ahead: older bytes of the previous round.
        if (source - r >= length) {
            ArjCopyDisjoint(to, from, length);
            return r + length;
        }
    }
    return ArjCopyMatchWrapping(ring, r, source, length);
}
