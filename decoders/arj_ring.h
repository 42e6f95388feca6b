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

// Copies a match of `length` bytes from ring position `source` to position
// `r`, byte order preserved: an overlapping match (source < r < source +
// length) repeats the bytes just written.  Returns the new ring position.
// The fast path needs neither wrap nor flush; otherwise the copy goes byte by
// byte, flushing when the target reaches the end of the ring and wrapping
// the source.
[[gnu::always_inline]] inline std::uint32_t ArjCopyMatch(std::uint8_t* ring, std::uint32_t r,
                                                         std::uint32_t source, std::uint32_t length) {
    constexpr std::uint32_t size = kArjDictionarySize;
    if (r + length < size && source + length <= size) {
        std::uint8_t* to = ring + r;
        const std::uint8_t* from = ring + source;
        if (source >= r) {
            // The source lies ahead in the ring (older bytes of the previous
            // round): each byte is read before the copy reaches it.
            std::memmove(to, from, length);
        } else {
            const std::uint32_t distance = r - source;
            if (distance >= length) {
                std::memcpy(to, from, length);
            } else if (distance == 1) {
                std::memset(to, *from, length);
            } else if (distance >= 8) {
                // Eight-byte steps never read bytes this step writes.
                std::uint32_t n = length;
                while (n >= 8) {
                    std::memcpy(to, from, 8);
                    to += 8;
                    from += 8;
                    n -= 8;
                }
                while (n--) *to++ = *from++;
            } else {
                for (std::uint32_t n = length; n; --n) *to++ = *from++;
            }
        }
        return r + length;
    }
    for (std::uint32_t n = length; n; --n) {
        ring[r] = ring[source];
        if (++r == size) {
            ArjFlushRing();
            r = 0;
        }
        if (++source == size) source = 0;
    }
    return r;
}
