#include "decoders/inflate_tables.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace inflate {

namespace {

// Lengths 3 to 258 of codes 257 to 285; code 285 is 258 with no extra bits.
constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distances 1 to 32768 of codes 0 to 29.
constexpr std::uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                             33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                             1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The entries of an alphabet's values before the codeword length is added.
template <unsigned N>
struct Results {
    std::uint32_t entry[N];
};

// Literal/length values: literal bytes, end of block, lengths; 286 and 287
// (which only the fixed code assigns) are invalid.
constexpr Results<288> MakeLitLenResults() {
    Results<288> r{};
    for (unsigned v = 0; v < 256; ++v) r.entry[v] = kLiteral | (v << 8);
    r.entry[256] = kEndOfBlock;
    for (unsigned i = 0; i < 29; ++i) r.entry[257 + i] = (std::uint32_t{kLengthBase[i]} << 16) | kLengthExtra[i];
    r.entry[286] = r.entry[287] = kInvalid;
    return r;
}

// Distance values; 30 and 31 (never given a length) are invalid.
constexpr Results<32> MakeDistanceResults() {
    Results<32> r{};
    for (unsigned i = 0; i < 30; ++i) r.entry[i] = (std::uint32_t{kDistanceBase[i]} << 16) | kDistanceExtra[i];
    r.entry[30] = r.entry[31] = kInvalid;
    return r;
}

// Code-length symbols 0 to 18, flagged like literals.
constexpr Results<19> MakeCodeLengthResults() {
    Results<19> r{};
    for (unsigned v = 0; v < 19; ++v) r.entry[v] = kLiteral | (v << 8);
    return r;
}

constexpr Results<288> kLitLenResults = MakeLitLenResults();
constexpr Results<32> kDistanceResults = MakeDistanceResults();
constexpr Results<19> kCodeLengthResults = MakeCodeLengthResults();

// The entry of value v whose codeword has `length` bits at this level.
inline std::uint32_t Entry(const std::uint32_t* results, unsigned v, unsigned length) {
    const std::uint32_t r = results[v];
    return r + length + ((r & kLiteral) ? 0 : length << 8);
}

// Codewords are handled bit-reversed, first bit lowest, as they are looked
// up.  The canonical code's next codeword after `codeword` (of `length`
// bits): adding 1 to the codeword as sent turns its trailing 1 bits to 0 and
// the 0 before them to 1; reversed, those are the highest bits.  The next
// codeword may be longer: the 0 bits it gains go at the end as sent, above
// the bits held here, which leaves the number unchanged.  All 1 bits is the
// last codeword of a complete code (any codeword after it would
// over-subscribe the code); what follows it here is never used.
unsigned NextCodeword(unsigned codeword, unsigned length) {
    const unsigned highestZero = 1u << (std::bit_width((codeword ^ ((1u << length) - 1)) | 1) - 1);
    return (codeword & (highestZero - 1)) | highestZero;
}

}  // namespace

const Alphabet kLitLenAlphabet{kLitLenResults.entry, 288};
const Alphabet kDistanceAlphabet{kDistanceResults.entry, 32};
const Alphabet kCodeLengthAlphabet{kCodeLengthResults.entry, 19};

// The table is laid out in the canonical order of the codewords: by length,
// then by value.  Sorting the values that way first lets each codeword be
// written once:
//  - First level.  While the codewords of length n are written, the table
//    is 2^n entries long and each codeword has one index in it.  Going on
//    to length n + 1 doubles the table by copying it after itself: every
//    entry so far appears again at its index + 2^n, which is where a
//    codeword of n bits or fewer is found among n + 1 bits.  Indexes no
//    codeword has reached yet hold leftovers, later overwritten by a longer
//    codeword or a link; an incomplete code starts with invalid entries,
//    which the doubling carries to every index no codeword takes.
//  - Sub-tables.  Longer codewords follow in the same order, and those that
//    share their first-level bits come one after the other, so each
//    sub-table is made when its first codeword is met.  Its width is the
//    one that the codewords from there on exactly fill (capped at the
//    longest codeword, for an incomplete code); within it a codeword is
//    replicated at every index whose low bits match it.
bool CountLengths(const std::uint8_t* lengths, unsigned count, unsigned* perLength) {
    std::fill(perLength, perLength + kMaxCodeLength + 1, 0u);
    unsigned anyLength = 0;
#pragma GCC unroll 4
    for (unsigned v = 0; v < count; ++v) {
        anyLength |= lengths[v];
        ++perLength[lengths[v] & kMaxCodeLength];
    }
    return anyLength <= kMaxCodeLength;  // else a length of 16 or more
}

int BuildDecodeTable(const std::uint8_t* lengths, unsigned count, const Alphabet& alphabet, DecodeTable* table,
                     unsigned wantedBits, unsigned leastBits) {
    unsigned perLength[kMaxCodeLength + 1];
    if (count > 288 || !CountLengths(lengths, count, perLength)) return kTableOversubscribed;
    return BuildCountedTable(lengths, count, perLength, alphabet, table, wantedBits, leastBits);
}

int BuildCountedTable(const std::uint8_t* lengths, unsigned count, const unsigned* perLength, const Alphabet& alphabet,
                      DecodeTable* table, unsigned wantedBits, unsigned leastBits) {
    if (count > alphabet.size || count > 288 || wantedBits > kLitLenBits || leastBits > wantedBits || leastBits == 0)
        return kTableOversubscribed;

    std::uint32_t* t = table->entries;
    if (perLength[0] == count) {
        // No codeword at all: any lookup finds an invalid entry.
        table->bits = leastBits;
        std::fill(t, t + (std::size_t{1} << leastBits), kInvalid);
        return kTableComplete;
    }

    // Code space check, shortest lengths first: `left` is the number of
    // codewords of the current length still free.
    int left = 1;
    unsigned shortest = 0;
    unsigned longest = 0;
    for (unsigned len = 1; len <= kMaxCodeLength; ++len) {
        left = left * 2 - static_cast<int>(perLength[len]);
        if (left < 0) return kTableOversubscribed;
        if (perLength[len] != 0) {
            if (shortest == 0) shortest = len;
            longest = len;
        }
    }
    const bool incomplete = left > 0;

    // Counting sort: unused values first, then by length, equal lengths by
    // increasing value.
    unsigned offset[kMaxCodeLength + 1];
    offset[0] = 0;
    for (unsigned len = 1; len <= kMaxCodeLength; ++len) offset[len] = offset[len - 1] + perLength[len - 1];
    std::uint16_t sorted[288];
#pragma GCC unroll 4
    for (unsigned v = 0; v < count; ++v) sorted[offset[lengths[v]]++] = static_cast<std::uint16_t>(v);
    const std::uint16_t* value = sorted + perLength[0];
    const std::uint32_t* const results = alphabet.results;

    const unsigned bits = std::max(leastBits, std::min(wantedBits, longest));
    table->bits = bits;

    // First level: 2^filled entries laid out so far.
    unsigned filled = shortest < bits ? shortest : bits;
    if (incomplete) std::fill(t, t + (1u << filled), kInvalid);
    unsigned codeword = 0;
    for (unsigned len = shortest; len <= bits; ++len) {
        for (; filled < len; ++filled) std::memcpy(t + (1u << filled), t, sizeof *t << filled);
        for (unsigned n = perLength[len]; n != 0; --n) {
            t[codeword] = Entry(results, *value++, len);
            codeword = NextCodeword(codeword, len);
        }
    }
    for (; filled < bits; ++filled) std::memcpy(t + (1u << filled), t, sizeof *t << filled);

    // Sub-tables after the first level (none when it is wider than the longest codeword).
    const unsigned firstLevelMask = (1u << bits) - 1;
    unsigned used = 1u << bits;
    unsigned prefix = ~0u;  // first-level index of the current sub-table
    std::uint32_t* sub = nullptr;
    unsigned subSize = 0;
    for (unsigned len = bits + 1; len <= longest; ++len) {
        const unsigned rest = len - bits;
        for (unsigned n = perLength[len]; n != 0; --n) {
            if ((codeword & firstLevelMask) != prefix) {
                prefix = codeword & firstLevelMask;
                // Widen until the codewords from this one on fill the
                // sub-table: `space` counts them in units of the width's
                // last bit.
                unsigned width = rest;
                unsigned space = n;
                while (space < (1u << width) && bits + width < longest) {
                    ++width;
                    space = space * 2 + perLength[bits + width];
                }
                subSize = 1u << width;
                if (used + subSize > table->capacity) return kTableOversubscribed;  // cannot happen: see bounds
                t[prefix] = kLink | (used << 16) | (width << 8) | bits;
                sub = t + used;
                used += subSize;
                if (incomplete) std::fill(sub, sub + subSize, kInvalid);
            }
            const std::uint32_t entry = Entry(results, *value++, rest);
            for (unsigned i = codeword >> bits; i < subSize; i += 1u << rest) sub[i] = entry;
            codeword = NextCodeword(codeword, len);
        }
    }

    return incomplete && longest != 1 ? kTableIncomplete : kTableComplete;
}

namespace {

struct FixedTables {
    BlockTables tables;

    FixedTables() {
        std::uint8_t lengths[288];
        for (unsigned v = 0; v < 288; ++v) lengths[v] = v < 144 ? 8 : v < 256 ? 9 : v < 280 ? 7 : 8;
        BuildDecodeTable(lengths, 288, kLitLenAlphabet, &tables.litLen, kLitLenBits);
        // 30 codewords of 5 bits: the two left over are invalid.
        for (unsigned v = 0; v < 30; ++v) lengths[v] = 5;
        unsigned perLength[kMaxCodeLength + 1];
        CountLengths(lengths, 30, perLength);
        BuildDistanceTable(lengths, 30, perLength, &tables);
    }
};

}  // namespace

int BuildDistanceTable(const std::uint8_t* lengths, unsigned count, const unsigned* perLength, BlockTables* tables) {
    return BuildCountedTable(lengths, count, perLength, kDistanceAlphabet, &tables->distance, kDistanceBits,
                             kDistanceBits);
}

const BlockTables& FixedBlockTables() {
    static const FixedTables fixed;
    return fixed.tables;
}

}  // namespace inflate
