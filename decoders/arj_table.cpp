// Lookup tables for the canonical Huffman codes of ARJ methods 1 to 3.
//
// A code of length k <= width fills the 2^(width-k) primary slots that start
// with its bits, so one lookup of the next `width` bits finds it.  Codes
// longer than the width share a primary slot per distinct first `width` bits;
// that slot links to a subtable of 2^(maxLength-width) entries indexed by the
// following bits, in which each long code fills the slots that start with
// its remaining bits.  Leaves record the full code length.
#include <cstring>

#include "decoders/arj.h"

bool BuildArjTable(unsigned count, const std::uint8_t* lengths, unsigned width,
                   std::uint16_t* table, unsigned tableSize, std::uint8_t* subBits) {
    unsigned perLength[kArjMaxCodeLength + 1] = {};
    for (unsigned s = 0; s < count; ++s) {
        if (lengths[s] > kArjMaxCodeLength) return false;
        ++perLength[lengths[s]];
    }

    // The code space left after each length; negative means more codes than
    // the lengths allow (oversubscribed).
    long space = 1;
    unsigned maxLength = 0;
    for (unsigned k = 1; k <= kArjMaxCodeLength; ++k) {
        space = space * 2 - perLength[k];
        if (space < 0) return false;
        if (perLength[k]) maxLength = k;
    }

    const unsigned primarySize = 1u << width;
    for (unsigned i = 0; i < primarySize; ++i) table[i] = kArjNoCode;
    *subBits = maxLength > width ? static_cast<std::uint8_t>(maxLength - width) : 0;
    if (maxLength == 0) return true;  // no code at all: every slot is damaged data

    // First code of each length, in the canonical order.
    unsigned next[kArjMaxCodeLength + 2] = {};
    for (unsigned k = 1; k <= kArjMaxCodeLength; ++k) next[k + 1] = (next[k] + perLength[k]) << 1;

    const unsigned subSize = 1u << *subBits;
    unsigned used = primarySize;  // next free subtable position
    for (unsigned s = 0; s < count; ++s) {
        const unsigned k = lengths[s];
        if (k == 0) continue;
        const unsigned code = next[k]++;
        const std::uint16_t leaf = static_cast<std::uint16_t>(s << 5 | k);
        if (k <= width) {
            const unsigned first = code << (width - k);
            for (unsigned i = 0; i < (1u << (width - k)); ++i) table[first + i] = leaf;
            continue;
        }
        const unsigned prefix = code >> (k - width);
        if (!(table[prefix] & kArjLink)) {
            // Cannot overflow for a prefix code; checked all the same.
            if (used + subSize > tableSize || used > 0x7FFF) return false;
            table[prefix] = static_cast<std::uint16_t>(kArjLink | used);
            for (unsigned i = 0; i < subSize; ++i) table[used + i] = kArjNoCode;
            used += subSize;
        }
        std::uint16_t* sub = table + (table[prefix] & ~kArjLink);
        const unsigned rest = code & ((1u << (k - width)) - 1);
        const unsigned fill = 1u << (maxLength - k);
        for (unsigned i = 0; i < fill; ++i) sub[rest * fill + i] = leaf;
    }
    return true;
}
