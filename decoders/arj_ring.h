// Output side of the ARJ decoding loops: the dictionary ring, which is the
// sink's OutputBuffer, and the per-step cooperative yield.
#pragma once

#include <cstdint>
#include <cstring>

#include "decoders/arj.h"
#include "state/decode_io.h"

// Writes the full ring through the sink and starts it again at 0.  The ring
// position is the sink's pending count.
void ArjFlushRing();
// Writes the first r bytes of the ring at the end of a member (r > 0).
void ArjFlushTail(std::uint32_t r);

// The cooperative yield of the decoding loops, one step per literal or match.
// Nothing but a yield (a dispatched message) can change the factor, and only
// a yield or a flush (its messages to the progress window) can set
// AbortRequested, which the loops test after each.  So instead of re-reading
// them at every step the loops keep a countdown of the steps left until the
// shared YieldCounter reaches the factor; at zero they call ArjYield.  The
// countdown is synchronised with YieldCounter at both ends of the loop.
inline constexpr std::uint32_t kArjNeverYield = 0xFFFFFFFFu;
// Steps until the next yield is due, from YieldCounter and the factor.
std::uint32_t ArjYieldCountdown();
// The counter has reached the factor: yield once.  Returns the new countdown,
// or 0 when AbortRequested is set.
std::uint32_t ArjYield();
// Stores the countdown back into YieldCounter at the end of a loop.
void ArjEndYields(std::uint32_t countdown);

// Moves `Step` bytes through a temporary, so that the two ranges may overlap.
template <unsigned Step>
[[gnu::always_inline]] inline void ArjMove(std::uint8_t* to, const std::uint8_t* from) {
    std::uint8_t chunk[Step];
    std::memcpy(chunk, from, Step);
    std::memcpy(to, chunk, Step);
}

// The general copy: byte by byte, flushing when the target reaches the end
// of the ring and wrapping the source.  Returns the new ring position.
std::uint32_t ArjCopyMatchWrapping(std::uint8_t* ring, std::uint32_t r, std::uint32_t source,
                                   std::uint32_t length);

// Copies a match of `length` bytes from ring position `source` to position
// `r`, in the order a byte-by-byte forward copy would: an overlapping match
// (source < r < source + length) repeats the bytes just written, and a source
// ahead of the target (older bytes of the previous round) is read before the
// copy reaches it.  Returns the new ring position.
//
// Matches that need neither wrap nor flush are copied here in whole steps
// of 16 (or 8) bytes, which may run up to 15 bytes past the match.  The bytes
// there are still dictionary, so they are saved first and put back after.
// Every step reads only bytes that are final: those behind the target by at
// least a step, or ahead of everything written so far.
[[gnu::always_inline]] inline std::uint32_t ArjCopyMatch(std::uint8_t* ring, std::uint32_t r,
                                                         std::uint32_t source, std::uint32_t length) {
    constexpr std::uint32_t size = kArjDictionarySize;
    if (r + length + 16 <= size && source + length + 16 <= size) [[likely]] {
        std::uint8_t* to = ring + r;
        const std::uint8_t* from = ring + source;
        std::uint8_t saved[16];
        std::memcpy(saved, to + length, 16);
        const std::uint32_t distance = r - source;  // meaningful when source < r
        if (source > r || distance >= 16) {
            for (std::uint32_t i = 0; i < length; i += 16) ArjMove<16>(to + i, from + i);
        } else if (distance >= 8) {
            for (std::uint32_t i = 0; i < length; i += 8) ArjMove<8>(to + i, from + i);
        } else if (distance == 1) {
            const std::uint64_t fill = 0x0101010101010101ull * from[0];
            for (std::uint32_t i = 0; i < length; i += 8) std::memcpy(to + i, &fill, 8);
        } else {
            // A period of 2 to 7 bytes, or a source equal to the target.
            for (std::uint32_t i = 0; i < length; ++i) to[i] = from[i];
        }
        std::memcpy(to + length, saved, 16);
        return r + length;
    }
    return ArjCopyMatchWrapping(ring, r, source, length);
}
