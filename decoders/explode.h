// Explode: ZIP method 6, a 4 KB or 8 KB sliding dictionary with
// Shannon-Fano coded literals, lengths and distances.
#pragma once

#include <cstdint>

// One code as described at the start of the member's data: a bit length per
// value, sorted by length (stable), and the longest length.
struct ShannonFanoTree {
    struct Entry {
        std::uint8_t value;
        std::uint8_t bitLength;
    } entries[256];
    std::uint16_t entryCount;        // 256 or 64
    std::uint16_t longestBitLength;
};

// A code ready for decoding: the node tree the description defines and a
// lookup table over its first lookupBits bits, both in DecodeBuffer.
struct ExplodeCode {
    std::uint16_t* nodes;   // two words a node: children, or 0 and the value
    std::uint16_t* table;   // 1 << lookupBits entries
    unsigned lookupBits;
};

// Decodes the whole member from MemberInput into the Sink, yielding every
// MultitaskingFactor symbols.  Returns early, writing nothing more, when
// AbortRequested is found set.
void ExplodeStream();

// Reads one tree description of valueCount values and builds its code.
// False when the description is not a complete code over exactly
// valueCount values.
bool ReadTree(ShannonFanoTree& tree, unsigned valueCount, ExplodeCode& code);

// Decodes one value with a code built by ReadTree.
unsigned ReadTreeValue(const ExplodeCode& code);

// A lookup table entry: the code's bit length << 8 | its value, or, for a
// code longer than the table's bits, kLongCode | the node reached there.
inline constexpr std::uint16_t kLongCode = 0x8000;
