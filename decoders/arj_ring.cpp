/*
 * Writes the dictionary ring through the sink and keeps the yield countdown of the ARJ loops in
 * step with the shared YieldCounter. Both flushes set the sink's pending count and write position
 * from the ring position first; the countdown is read at loop start, renewed after each yield and
 * stored back at loop end.
 */
#include "decoders/arj_ring.h"

#include "state/decode_io.h"

void ArjFlushRing() {
    Sink.pending = kArjDictionarySize;
    Sink.writePosition = Sink.OutputBuffer + kArjDictionarySize;
    FlushAndRewind();
}

void ArjFlushTail(std::uint32_t r) {
    Sink.pending = r;
    Sink.writePosition = Sink.OutputBuffer + r;
    Flush();
}

std::uint32_t ArjYieldCountdown() {
    const std::uint16_t factor = MultitaskingFactor();
    // A factor of 0 never yields, so the countdown never reaches zero in practice.
    if (factor == 0) return kArjNeverYield;
    // The counter is incremented before it is compared: the step that takes
    // it to the factor (or beyond, after the factor was lowered) yields.
    return YieldCounter >= factor ? 1 : static_cast<std::uint32_t>(factor - YieldCounter);
}

std::uint32_t ArjYield() {
    if (MultitaskingFactor() != 0) {
        YieldCounter = 0;
        CooperativeYield();
    }
    if (AbortRequested) return 0;
    return ArjYieldCountdown();
}

void ArjEndYields(std::uint32_t countdown) {
    const std::uint16_t factor = MultitaskingFactor();
    // Factor 10 and countdown 3 store 7; a larger countdown leaves the counter unchanged.
    if (factor != 0 && countdown <= factor)
        YieldCounter = static_cast<std::uint16_t>(factor - countdown);
}

std::uint32_t ArjCopyMatchWrapping(std::uint8_t* ring, std::uint32_t r, std::uint32_t source,
                                   std::uint32_t length) {
    constexpr std::uint32_t size = kArjDictionarySize;
    for (std::uint32_t n = length; n; --n) {
        ring[r] = ring[source];
        if (++r == size) {
            // AbortRequested is not tested here; callers see a flush because the returned position
            // is below the start.
            ArjFlushRing();
            r = 0;
        }
        if (++source == size) source = 0;
    }
    return r;
}
