// Shannon-Fano trees of imploded members.
//
// A tree description is a byte count n - 1 followed by n bytes, each giving
// (low nibble + 1) as a bit length and (high nibble + 1) as the number of
// consecutive values, from value 0 up, that take it.  The code is built
// bottom-up: the values are sorted by bit length (equal lengths by value),
// and from the longest length down every depth lists the inner nodes made
// at the depth below, then its leaves from the highest sorted entry
// backwards; consecutive pairs of that list become the inner nodes of the
// next depth up, the first of a pair on bit 0.  The last entry (the longest
// code) is thus reached by all-zero bits.
//
// Only complete codes are accepted (every depth pairs up evenly and depth 1
// holds exactly two nodes); anything else would leave bit patterns that
// lead nowhere.  Decoding looks the first lookupBits bits up in a table
// made from the node tree; longer codes finish by walking the nodes.
#include <cstring>

#include "decoders/bit_reader.h"
#include "decoders/explode.h"

namespace {

constexpr unsigned kMaxBitLength = 16;

void FillTable(ExplodeCode& code, unsigned node, unsigned depth, unsigned path) {
    const std::uint16_t* n = code.nodes + 2 * node;
    const unsigned size = 1u << code.lookupBits;
    if (n[0] == 0) {
        const std::uint16_t entry = static_cast<std::uint16_t>(depth << 8 | n[1]);
        for (unsigned i = path; i < size; i += 1u << depth) code.table[i] = entry;
        return;
    }
    if (depth == code.lookupBits) {
        code.table[path] = static_cast<std::uint16_t>(kLongCode | node);
        return;
    }
    FillTable(code, n[0], depth + 1, path);
    FillTable(code, n[1], depth + 1, path | 1u << depth);
}

}  // namespace

bool ReadTree(ShannonFanoTree& tree, unsigned valueCount, ExplodeCode& code) {
    tree.entryCount = static_cast<std::uint16_t>(valueCount);
    tree.longestBitLength = 0;
    unsigned perLength[kMaxBitLength + 1] = {};
    const unsigned descriptionBytes = ReadBits(8) + 1;
    unsigned assigned = 0;
    for (unsigned b = 0; b < descriptionBytes; ++b) {
        const unsigned bitLength = ReadBits(4) + 1;
        const unsigned repeat = ReadBits(4) + 1;
        if (assigned + repeat > valueCount) return false;
        for (unsigned r = 0; r < repeat; ++r, ++assigned) {
            tree.entries[assigned].value = static_cast<std::uint8_t>(assigned);
            tree.entries[assigned].bitLength = static_cast<std::uint8_t>(bitLength);
        }
        perLength[bitLength] += repeat;
        if (bitLength > tree.longestBitLength) tree.longestBitLength = static_cast<std::uint16_t>(bitLength);
    }
    if (assigned != valueCount || BitReader.endOfInput) return false;

    // Complete code: the code space of every length adds up to exactly one.
    std::uint32_t space = 0;
    for (unsigned L = 1; L <= kMaxBitLength; ++L) space += perLength[L] << (kMaxBitLength - L);
    if (space != 1u << kMaxBitLength) return false;

    // Stable sort by bit length (values were assigned in increasing order).
    ShannonFanoTree::Entry sorted[256];
    unsigned start[kMaxBitLength + 2] = {};
    for (unsigned L = 1; L <= kMaxBitLength; ++L) start[L + 1] = start[L] + perLength[L];
    for (unsigned i = 0; i < valueCount; ++i) sorted[start[tree.entries[i].bitLength]++] = tree.entries[i];
    std::memcpy(tree.entries, sorted, valueCount * sizeof sorted[0]);

    // Nodes from index 1 up; node 0 is the root.
    std::uint16_t* nodes = code.nodes;
    unsigned nextNode = 1;
    std::uint16_t level[2 * 256];
    std::uint16_t inner[256];
    unsigned innerCount = 0;
    int entry = static_cast<int>(valueCount) - 1;
    for (unsigned L = tree.longestBitLength; L >= 1; --L) {
        unsigned count = 0;
        for (unsigned i = 0; i < innerCount; ++i) level[count++] = inner[i];
        for (; entry >= 0 && tree.entries[entry].bitLength == L; --entry) {
            nodes[2 * nextNode] = 0;
            nodes[2 * nextNode + 1] = tree.entries[entry].value;
            level[count++] = static_cast<std::uint16_t>(nextNode++);
        }
        if (L == 1) {
            nodes[0] = level[0];
            nodes[1] = level[1];
            break;
        }
        innerCount = 0;
        for (unsigned i = 0; i + 1 < count; i += 2) {
            nodes[2 * nextNode] = level[i];
            nodes[2 * nextNode + 1] = level[i + 1];
            inner[innerCount++] = static_cast<std::uint16_t>(nextNode++);
        }
    }
    FillTable(code, 0, 0, 0);
    return true;
}

unsigned ReadTreeValue(const ExplodeCode& code) {
    const std::uint16_t entry = code.table[PeekBits(code.lookupBits)];
    if (!(entry & kLongCode)) {
        DropBits(entry >> 8);
        return entry & 0xFF;
    }
    DropBits(code.lookupBits);
    unsigned node = entry & ~kLongCode;
    while (code.nodes[2 * node] != 0) node = code.nodes[2 * node + ReadBits(1)];
    return code.nodes[2 * node + 1];
}
