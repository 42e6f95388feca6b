#include "decoders/inflate_tables.h"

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

// Each byte with its bits in the opposite order.
struct ReversedBytes {
    std::uint8_t byte[256];
    constexpr ReversedBytes() : byte{} {
        for (unsigned b = 0; b < 256; ++b) {
            unsigned r = 0;
            for (unsigned i = 0; i < 8; ++i) r |= ((b >> i) & 1u) << (7 - i);
            byte[b] = static_cast<std::uint8_t>(r);
        }
    }
};
constexpr ReversedBytes kReversed{};

// The low `length` bits of code (length 0 to 16) in the opposite order.
unsigned Reverse(unsigned code, unsigned length) {
    const unsigned r16 = (unsigned{kReversed.byte[code & 0xFF]} << 8) | kReversed.byte[(code >> 8) & 0xFF];
    return r16 >> (16 - length);
}

// The entry of one value whose codeword has `length` bits at this level.
std::uint32_t ValueEntry(unsigned value, unsigned length, const Alphabet& a) {
    const std::uint32_t lengths = length | (length << 8);
    if (value < a.simpleCount) {
        if (value < 256) return kLiteral | (value << 16) | lengths;
        return kEndOfBlock | lengths;
    }
    const unsigned i = value - a.simpleCount;
    if (i >= a.baseCount) return kInvalid;
    return (std::uint32_t{a.base[i]} << 16) | (length << 8) | (length + a.extra[i]);
}

// Writes entry at index, index + step, ... below end.
void Replicate(std::uint32_t* t, unsigned index, unsigned step, unsigned end, std::uint32_t entry) {
    for (; index < end; index += step) t[index] = entry;
}

}  // namespace

const Alphabet kLitLenAlphabet{257, kLengthBase, kLengthExtra, 29};
const Alphabet kDistanceAlphabet{0, kDistanceBase, kDistanceExtra, 30};
const Alphabet kCodeLengthAlphabet{19, nullptr, nullptr, 0};

int BuildDecodeTable(const std::uint8_t* lengths, unsigned count, const Alphabet& alphabet,
                     DecodeTable* table, unsigned wantedBits) {
    if (count > 288 || wantedBits > kLitLenBits) return kTableOversubscribed;  // no alphabet is larger
    unsigned perLength[kMaxCodeLength + 1] = {};
    unsigned longest = 0;
    for (unsigned v = 0; v < count; ++v) {
        const unsigned len = lengths[v];
        if (len == 0) continue;
        if (len > kMaxCodeLength) return kTableOversubscribed;
        ++perLength[len];
        if (len > longest) longest = len;
    }

    std::uint32_t* t = table->entries;
    if (longest == 0) {
        // No codeword at all: any lookup finds an invalid entry.
        table->bits = 1;
        t[0] = t[1] = kInvalid;
        return kTableComplete;
    }

    // Code space check, shortest lengths first: `left` is the number of
    // codewords of the current length still free.
    int left = 1;
    for (unsigned len = 1; len <= kMaxCodeLength; ++len) {
        left = left * 2 - static_cast<int>(perLength[len]);
        if (left < 0) return kTableOversubscribed;
    }
    const bool incomplete = left > 0;

    // First codeword of each length (most significant bit first), as the
    // canonical assignment gives it: shorter lengths first, equal lengths by
    // increasing value.
    // (perLength[0] stays 0: unused values take no codeword.)
    unsigned nextCode[kMaxCodeLength + 1] = {};
    for (unsigned len = 1, code = 0; len <= kMaxCodeLength; ++len) {
        code = (code + perLength[len - 1]) << 1;
        nextCode[len] = code;
    }
    std::uint16_t codes[288];

    const unsigned bits = wantedBits < longest ? wantedBits : longest;
    const unsigned size = 1u << bits;
    table->bits = bits;
    // A complete code owns every index of every level, so only an
    // incomplete one needs the invalid entries laid down first.
    if (incomplete) Replicate(t, 0, 1, size, kInvalid);

    // Sub-table widths: for each first-level index, the most further bits a
    // codeword starting there needs.
    // The first-level indexes that lead to sub-tables are listed as they
    // are met, so laying the sub-tables out visits only those.
    std::uint8_t subBits[1u << kLitLenBits] = {};
    std::uint16_t linked[288];
    unsigned linkCount = 0;
    for (unsigned v = 0; v < count; ++v) {
        const unsigned len = lengths[v];
        if (len == 0) continue;
        codes[v] = static_cast<std::uint16_t>(nextCode[len]++);
        if (len <= bits) continue;
        const unsigned prefix = Reverse(codes[v] >> (len - bits), bits);
        if (subBits[prefix] == 0) linked[linkCount++] = static_cast<std::uint16_t>(prefix);
        if (len - bits > subBits[prefix]) subBits[prefix] = static_cast<std::uint8_t>(len - bits);
    }

    // Lay the sub-tables out after the first level.
    std::uint16_t subStart[1u << kLitLenBits];
    unsigned used = size;
    for (unsigned i = 0; i < linkCount; ++i) {
        const unsigned p = linked[i];
        const unsigned subSize = 1u << subBits[p];
        if (used + subSize > table->capacity) return kTableOversubscribed;  // cannot happen: see bounds
        subStart[p] = static_cast<std::uint16_t>(used);
        t[p] = kLink | (used << 16) | (std::uint32_t{subBits[p]} << 8) | bits;
        if (incomplete) Replicate(t + used, 0, 1, subSize, kInvalid);
        used += subSize;
    }

    for (unsigned v = 0; v < count; ++v) {
        const unsigned len = lengths[v];
        if (len == 0) continue;
        if (len <= bits) {
            Replicate(t, Reverse(codes[v], len), 1u << len, size, ValueEntry(v, len, alphabet));
        } else {
            const unsigned rest = len - bits;
            const unsigned prefix = Reverse(codes[v] >> rest, bits);
            const unsigned index = Reverse(codes[v] & ((1u << rest) - 1), rest);
            Replicate(t + subStart[prefix], index, 1u << rest, 1u << subBits[prefix],
                      ValueEntry(v, rest, alphabet));
        }
    }

    return incomplete && longest != 1 ? kTableIncomplete : kTableComplete;
}

namespace {

struct FixedTables {
    std::uint32_t litLenEntries[1u << 9];
    std::uint32_t distanceEntries[1u << 5];
    DecodeTable litLen{litLenEntries, 1u << 9, 0};
    DecodeTable distance{distanceEntries, 1u << 5, 0};

    FixedTables() {
        std::uint8_t lengths[288];
        for (unsigned v = 0; v < 288; ++v) lengths[v] = v < 144 ? 8 : v < 256 ? 9 : v < 280 ? 7 : 8;
        BuildDecodeTable(lengths, 288, kLitLenAlphabet, &litLen, kLitLenBits);
        // 30 codewords of 5 bits: the two left over are invalid.
        for (unsigned v = 0; v < 30; ++v) lengths[v] = 5;
        BuildDecodeTable(lengths, 30, kDistanceAlphabet, &distance, kDistanceBits);
    }
};

const FixedTables& Fixed() {
    static const FixedTables tables;
    return tables;
}

}  // namespace

const DecodeTable& FixedLitLenTable() { return Fixed().litLen; }
const DecodeTable& FixedDistanceTable() { return Fixed().distance; }

}  // namespace inflate
