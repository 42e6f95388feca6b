// Shannon-Fano codes as the format defines them: the values are sorted by
// bit length (ties by value); walking the sorted list from the end, a 16-bit
// code starts at 0 and grows by 1 << (16 - length) of the entry before, so
// the longest code is all zeros.  A code is sent from its top bit down.
// Every value of a tree gets a length (unused ones too), so the lengths come
// from a Huffman construction over counts that are at least 1, limited to
// 16 bits by halving the counts until it fits.
#include "tests/tools/implode_encoder.h"

#include <algorithm>
#include <numeric>
#include <queue>

#include "tests/tools/bit_writer.h"

namespace legacy {

namespace {

// Reset at the start of every Implode call and returned by reference from LastImplodeStats, so it
// only ever describes the latest call, and a later call overwrites what an earlier caller still
// holds.
ImplodeStats g_stats;

// One step of the greedy parse: either a literal byte, with distance and length unused, or a match
// copying length bytes from distance + 1 bytes back, so distance 0 copies from the previous byte.
struct Token {
    bool literal;
    std::uint8_t byte;
    unsigned distance;  // bytes back minus one
    unsigned length;
};

// Builds a Huffman tree with a min-heap of (count, node) pairs, so equal counts pop in node order,
// and takes each leaf's depth as its bit length; if the deepest leaf is past limit, all counts are
// halved and the tree is built again.
std::vector<unsigned> HuffmanLengths(std::vector<std::uint64_t> counts, unsigned limit) {
    const std::size_t n = counts.size();
    for (;;) {
        // Every count is at least 1 so every value gets a leaf and a length of at least 1, which
        // PutDescription needs because it sends length minus one.
        for (auto& c : counts) c = std::max<std::uint64_t>(c, 1);
        // Nodes 0..n-1 are leaves; parents follow.
        std::vector<int> parent(2 * n, -1);
        using Item = std::pair<std::uint64_t, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
        for (std::size_t i = 0; i < n; ++i) heap.push({counts[i], static_cast<int>(i)});
        int next = static_cast<int>(n);
        while (heap.size() > 1) {
            auto a = heap.top(); heap.pop();
            auto b = heap.top(); heap.pop();
            parent[a.second] = parent[b.second] = next;
            heap.push({a.first + b.first, next++});
        }
        std::vector<unsigned> lengths(n);
        unsigned longest = 0;
        for (std::size_t i = 0; i < n; ++i) {
            unsigned d = 0;
            // The depth is the number of parent links from the leaf up to the root, the only node
            // left with parent -1.
            for (int p = static_cast<int>(i); parent[p] != -1; p = parent[p]) ++d;
            lengths[i] = d;
            longest = std::max(longest, d);
        }
        if (longest <= limit) return lengths;
        // Rounding up keeps each count at 1 or more while the gaps shrink: counts 1000 and 1
        // become 500 and 1, then 250 and 1, and so on until they are nearly equal and the tree is
        // close to balanced, e.g. 8 bits for 256 values.
        for (auto& c : counts) c = (c + 1) / 2;
    }
}

struct Code {
    std::vector<unsigned> length;
    std::vector<std::uint32_t> bits;  // sent top bit first
};

// Worked case: lengths A 1, B 2, C 2 sort to A, B, C; from the end C gets 0 (code 00), B gets
// 0x4000 >> 14 = 1 (01), and A gets 0x8000 >> 15 = 1 (1).
Code ShannonFano(const std::vector<unsigned>& lengths) {
    const std::size_t n = lengths.size();
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return lengths[a] < lengths[b]; });
    Code code{lengths, std::vector<std::uint32_t>(n)};
    std::uint32_t value = 0, increment = 0;
    unsigned lastLength = 0;
    for (std::size_t k = n; k-- > 0;) {
        const int v = order[k];
        // The increment added here belongs to the entry before, so it must be added before a new
        // length replaces it.
        value += increment;
        if (lengths[v] != lastLength) {
            lastLength = lengths[v];
            increment = 1u << (16 - lastLength);
        }
        // The code is the top lengths[v] bits of the 16-bit running value; the mask drops any
        // carry past 16 bits.
        code.bits[v] = (value & 0xFFFF) >> (16 - lengths[v]);
    }
    return code;
}

// Each byte holds length - 1 in its low nibble and run - 1 in its high nibble, with runs capped at
// 16, and a leading byte gives the count minus one: 64 lengths of 6 become count 3 and four bytes
// 0xF5.
void PutDescription(BitWriter& out, const std::vector<unsigned>& lengths) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < lengths.size();) {
        std::size_t run = 1;
        while (i + run < lengths.size() && run < 16 && lengths[i + run] == lengths[i]) ++run;
        bytes.push_back(static_cast<std::uint8_t>((lengths[i] - 1) | (run - 1) << 4));
        i += run;
    }
    out.Put(static_cast<std::uint32_t>(bytes.size() - 1), 8);
    for (auto b : bytes) out.Put(b, 8);
}

void PutValue(BitWriter& out, const Code& code, unsigned value) {
    out.PutMsbFirst(code.bits[value], code.length[value]);
}

}  // namespace

const ImplodeStats& LastImplodeStats() { return g_stats; }

// Value 2 marks the 8 KB dictionary and value 4 marks the literal tree; the two are independent.
std::uint16_t ImplodeFlags(const ImplodeOptions& o) {
    return static_cast<std::uint16_t>((o.largeDictionary ? 2 : 0) | (o.literalTree ? 4 : 0));
}

std::vector<std::uint8_t> Implode(const std::uint8_t* data, std::size_t size,
                                  const ImplodeOptions& o) {
    g_stats = {};
    // A distance goes out as lowBits raw bits plus a 6-bit high part coded with the 64-value
    // distance tree, so the window is 8192 or 4096 bytes.
    const unsigned lowBits = o.largeDictionary ? 7 : 6;
    const unsigned window = 1u << (lowBits + 6);
    const unsigned minMatch = o.literalTree ? 3 : 2;
    // Length values 0 to 62 are coded directly, and 63 is followed by an extra byte of 0 to 255;
    // with three trees that allows 3 + 63 + 255 = 321.
    const unsigned formatMax = minMatch + 63 + 255;
    const unsigned maxMatch = o.maxMatch ? std::min(o.maxMatch, formatMax) : formatMax;

    // History: `window` zeros (seen only with zeroHistory), then the data.
    std::vector<std::uint8_t> buf(window, 0);
    // Data starts at index window, so the zeros can serve as match sources without a negative
    // index.
    buf.insert(buf.end(), data, data + size);
    auto at = [&](std::size_t p) { return buf[p]; };

    // Hash chains over three bytes, and the last position of every byte pair.
    const std::size_t total = buf.size();
    std::vector<int> head(1 << 16, -1), chain(total, -1), pairLast(1 << 16, -1);
    auto hash3 = [&](std::size_t p) {
        // Hash collisions do no harm, because consider compares the actual bytes.
        return ((at(p) << 10) ^ (at(p + 1) << 5) ^ at(p + 2)) & 0xFFFF;
    };
    auto insert = [&](std::size_t p) {
        if (p + 2 < total) {
            const unsigned h = hash3(p);
            chain[p] = head[h];
            head[h] = static_cast<int>(p);
        }
        // pairLast keys on both bytes exactly and finds two-byte matches the three-byte chains
        // cannot reach, which matters when minMatch is 2.
        if (p + 1 < total) pairLast[at(p) << 8 | at(p + 1)] = static_cast<int>(p);
    };
    const std::size_t first = o.zeroHistory ? 0 : window;
    // Without zeroHistory this loop is empty, so no zero position is ever in head, chain or
    // pairLast and no match can start in the zeros.
    for (std::size_t p = first; p < window; ++p) insert(p);

    std::vector<Token> tokens;
    for (std::size_t p = window; p < total;) {
        unsigned bestLength = 0, bestDistance = 0;
        const std::size_t limit = std::min<std::size_t>(maxMatch, total - p);
        auto consider = [&](std::size_t q) {
            // p - q may be at most window so that distance p - q - 1 fits in lowBits + 6 bits,
            // e.g. 8191 for the 8 KB window.
            if (q >= p || p - q > window) return;
            unsigned l = 0;
            while (l < limit && at(q + l) == at(p + l)) ++l;
            if (l > bestLength) {
                bestLength = l;
                bestDistance = static_cast<unsigned>(p - q - 1);
            }
        };
        if (p + 2 < total) {
            // A bounded search: good enough for test inputs, and quick on
            // the benchmark's 20 MB ones.
            int steps = 48;
            const unsigned goodEnough = std::min<std::size_t>(limit, 160);
            for (int q = head[hash3(p)]; q >= 0 && steps-- > 0 && bestLength < goodEnough; q = chain[q])
                consider(static_cast<std::size_t>(q));
        }
        // The pair lookup only matters when the chains found nothing as long as minMatch.
        if (bestLength < minMatch && p + 1 < total) {
            const int q = pairLast[at(p) << 8 | at(p + 1)];
            if (q >= 0) consider(static_cast<std::size_t>(q));
        }
        if (bestLength >= minMatch) {
            tokens.push_back({false, 0, bestDistance, bestLength});
            ++g_stats.matches;
            g_stats.longestDistance = std::max(g_stats.longestDistance, bestDistance + 1);
            // p - bestDistance - 1 is the source position, and a source below window lies in the
            // zero history.
            if (p - bestDistance - 1 < window) ++g_stats.preStartMatches;
            if (bestLength - minMatch >= 63) ++g_stats.lengthEscapes;
            // Every position covered by the match is hashed so later matches can start inside it.
            for (unsigned i = 0; i < bestLength; ++i) insert(p + i);
            p += bestLength;
        } else {
            tokens.push_back({true, at(p), 0, 0});
            ++g_stats.literals;
            insert(p);
            ++p;
        }
    }

    std::vector<std::uint64_t> literalCounts(256), lengthCounts(64), distanceCounts(64);
    for (const auto& t : tokens) {
        if (t.literal) {
            ++literalCounts[t.byte];
        } else {
            ++lengthCounts[std::min(t.length - minMatch, 63u)];
            ++distanceCounts[t.distance >> lowBits];
        }
    }
    BitWriter out;
    // The length and distance trees are built and described even with no matches; the counts of at
    // least 1 still give them valid lengths.
    Code literal, length = ShannonFano(HuffmanLengths(lengthCounts, 16)),
                  distance = ShannonFano(HuffmanLengths(distanceCounts, 16));
    if (o.literalTree) {
        literal = ShannonFano(HuffmanLengths(literalCounts, 16));
        PutDescription(out, literal.length);
    }
    PutDescription(out, length.length);
    PutDescription(out, distance.length);
    for (const auto& t : tokens) {
        if (t.literal) {
            out.Put(1, 1);
            if (o.literalTree) PutValue(out, literal, t.byte);
            else out.Put(t.byte, 8);
            continue;
        }
        out.Put(0, 1);
        out.Put(t.distance & ((1u << lowBits) - 1), lowBits);
        PutValue(out, distance, t.distance >> lowBits);
        const unsigned value = t.length - minMatch;
        if (value >= 63) {
            // For the escape, the code for 63 is followed by value - 63 as a plain byte.
            PutValue(out, length, 63);
            out.Put(value - 63, 8);
        } else {
            PutValue(out, length, value);
        }
    }
    return out.Take();
}

}  // namespace legacy
