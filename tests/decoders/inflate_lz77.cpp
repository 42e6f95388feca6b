/*
 * Turns lists of LZ77 commands into Deflate blocks through a DeflateWriter, and into the bytes
 * they stand for through Simulate, so a test can compare the decoder with a plain simulation. A
 * HuffmanCode pairs each symbol's length with its canonical codeword; WriteCommands and the header
 * writers look symbols up in it. LengthSymbol and DistanceSymbol split a match into a symbol plus
 * extra bits using the base and extra-bit tables. MakeRandomStream ties these together: it draws
 * batches of commands, writes each as a fixed, dynamic or stored-then-dynamic block, and grows the
 * expected output by simulating every batch after all earlier output.
 */
#include "tests/decoders/inflate_lz77.h"

namespace inflate_test {

namespace {

// Match-length bases for literal/length symbols 257 to 285, indexed by symbol minus 257; entry i
// covers lengths kLengthBase[i] up to kLengthBase[i] + 2^kLengthExtra[i] - 1.
constexpr unsigned kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr unsigned kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance bases for distance symbols 0 to 29, read the same way with kDistanceExtra.
constexpr unsigned kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr unsigned kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic header sends the 19 code-length code lengths.
constexpr unsigned kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

}  // namespace

HuffmanCode MakeCode(std::vector<std::uint8_t> lengths) {
    HuffmanCode c;
    c.codes = CanonicalCodes(lengths);
    c.lengths = std::move(lengths);
    return c;
}

HuffmanCode FixedLitLenCode() { return MakeCode(FixedLitLenLengths()); }
// All 30 distance symbols get 5 bits, so the canonical codeword of symbol s is s itself in 5 bits.
HuffmanCode FixedDistanceCode() { return MakeCode(std::vector<std::uint8_t>(30, 5)); }

// Appends to the given history so matches can reach into earlier output; each match's distance
// must not exceed the output size when it starts. Example: history "ab" and a match of length 5 at
// distance 2 append a, b, a, b, a, each copy reading a byte appended just before.
Bytes Simulate(const std::vector<Lz77Command>& commands, Bytes out) {
    for (const auto& c : commands) {
        if (c.length == 0) {
            out.push_back(c.literal);
            continue;
        }
        for (unsigned i = 0; i < c.length; ++i) out.push_back(out[out.size() - c.distance]);
    }
    return out;
}

// Example: length 20 stops at i = 12 (base 19, as the next base 23 is too large), giving symbol
// 269 with 2 extra bits holding 1.
void LengthSymbol(unsigned length, unsigned* symbol, unsigned* extraBits, unsigned* extra) {
    unsigned i = 28;
    // 258 goes to symbol 285 with no extra bits; the search stops at i = 27, so lengths 227 to 257
    // use symbol 284 and its five extra bits.
    if (length != 258)
        for (i = 0; i + 1 < 28 && kLengthBase[i + 1] <= length; ++i) {
        }
    *symbol = 257 + i;
    *extraBits = kLengthExtra[i];
    *extra = length - kLengthBase[i];
}

// Finds the last base not above the distance: distance 100 lands on i = 13 (base 97), symbol 13
// with 5 extra bits holding 3.
void DistanceSymbol(unsigned distance, unsigned* symbol, unsigned* extraBits, unsigned* extra) {
    unsigned i = 0;
    while (i + 1 < 30 && kDistanceBase[i + 1] <= distance) ++i;
    *symbol = i;
    *extraBits = kDistanceExtra[i];
    *extra = distance - kDistanceBase[i];
}

// Each match is written as length codeword, its extra bits, distance codeword, its extra bits, the
// order a decoder reads them. Every symbol used needs a codeword in the given code; endOfBlock
// false leaves the block open so a test can append bad symbols.
void WriteCommands(DeflateWriter& w, const std::vector<Lz77Command>& commands, const HuffmanCode& litLen,
                   const HuffmanCode& distance, bool endOfBlock) {
    for (const auto& c : commands) {
        if (c.length == 0) {
            w.Code(litLen.codes[c.literal], litLen.lengths[c.literal]);
            continue;
        }
        unsigned sym, bits, extra;
        LengthSymbol(c.length, &sym, &bits, &extra);
        w.Code(litLen.codes[sym], litLen.lengths[sym]);
        w.Bits(extra, bits);
        DistanceSymbol(c.distance, &sym, &bits, &extra);
        w.Code(distance.codes[sym], distance.lengths[sym]);
        w.Bits(extra, bits);
    }
    if (endOfBlock) w.Code(litLen.codes[256], litLen.lengths[256]);
}

void WriteFixedHeader(DeflateWriter& w, bool last) {
    w.Bits(last ? 1 : 0, 1);
    w.Bits(1, 2);
}

void WriteRawDynamicHeader(DeflateWriter& w, bool last, unsigned hlit, unsigned hdist,
                           const std::vector<std::uint8_t>& codeLengthLengths,
                           const std::vector<CodeLengthSymbol>& symbols) {
    // Block type 2 after BFINAL; hlit and hdist are sent as given, so tests can send counts out of
    // range.
    w.Bits(last ? 1 : 0, 1);
    w.Bits(2, 2);
    w.Bits(hlit, 5);
    w.Bits(hdist, 5);
    w.Bits(15, 4);  // all 19 code-length code lengths follow
    // Permuted by kOrder, 3 bits each, so each length must fit in 3 bits.
    for (unsigned i = 0; i < 19; ++i) w.Bits(codeLengthLengths[kOrder[i]], 3);
    // Rebuilt from the same lengths in symbol order, so these codewords are the ones a decoder
    // derives from the header.
    const HuffmanCode cl = MakeCode(codeLengthLengths);
    for (const auto& s : symbols) {
        w.Code(cl.codes[s.symbol], cl.lengths[s.symbol]);
        if (s.symbol == 16) w.Bits(s.extra, 2);
        if (s.symbol == 17) w.Bits(s.extra, 3);
        if (s.symbol == 18) w.Bits(s.extra, 7);
    }
}

void WriteDynamicHeader(DeflateWriter& w, bool last, const HuffmanCode& litLen, const HuffmanCode& distance) {
    // 13 symbols of 4 bits and 6 of 5 bits: a complete code-length code.
    std::vector<std::uint8_t> cl(19);
    for (unsigned s = 0; s < 19; ++s) cl[s] = s < 13 ? 4 : 5;
    std::vector<CodeLengthSymbol> symbols;
    for (auto l : litLen.lengths) symbols.push_back({l});
    for (auto l : distance.lengths) symbols.push_back({l});
    // litLen needs at least 257 lengths and distance at least one, as the counts are sent minus
    // 257 and minus 1.
    WriteRawDynamicHeader(w, last, static_cast<unsigned>(litLen.lengths.size()) - 257,
                          static_cast<unsigned>(distance.lengths.size()) - 1, cl, symbols);
}

void WriteStoredBlock(DeflateWriter& w, bool last, const Bytes& data) {
    w.Bits(last ? 1 : 0, 1);
    w.Bits(0, 2);
    w.AlignToByte();
    const unsigned n = static_cast<unsigned>(data.size());
    w.Bits(n, 16);
    // LEN then its ones' complement NLEN, 16 bits each: for 5 bytes, 0x0005 and 0xFFFA.
    w.Bits(~n & 0xFFFF, 16);
    for (auto b : data) w.Byte(b);
}

// Random commands over the whole distance range, many window wraps, short
// periods; fixed, dynamic (codes up to 15 bits, so sub-tables) and stored
// blocks in turn.
RandomStream MakeRandomStream(std::uint64_t seed, std::size_t target) {
    // An xorshift generator, so the same seed always rebuilds the same stream.
    std::uint64_t x = seed;
    auto next = [&] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    // A random complete prefix code over n symbols, lengths at most 15:
    // split random leaves until there are n of them.
    auto randomCode = [&](unsigned n) {
        // Splitting a leaf of depth d into two of depth d + 1 keeps the sum of 2^-depth at exactly
        // 1, so the code stays complete; leaves at 15 are not split, capping lengths there.
        std::vector<std::uint8_t> leaves{0};
        while (leaves.size() < n) {
            std::size_t i = next() % leaves.size();
            if (leaves[i] >= 15) continue;
            leaves[i]++;
            leaves.push_back(leaves[i]);
        }
        // Shuffles lengths over symbols so short and long codewords land anywhere, end of block
        // included.
        for (std::size_t i = n; i-- > 1;) std::swap(leaves[i], leaves[next() % (i + 1)]);
        return MakeCode(leaves);
    };
    RandomStream r;
    DeflateWriter w;
    unsigned block = 0;
    for (bool last = false; !last;) {
        // Decided before the batch, so the first block begun once output reaches target is the
        // last, and the result is at least target bytes.
        last = r.expected.size() >= target;
        std::vector<Lz77Command> cmds;
        std::size_t produced = r.expected.size();
        const unsigned commands = 500 + static_cast<unsigned>(next() % 4000);
        for (unsigned i = 0; i < commands; ++i) {
            // The stream's first command must be a literal, as a match needs history; otherwise a
            // third are literals, three in four of them 'a' to 'f' so matches meet short periods.
            if (produced == 0 || next() % 3 == 0) {
                const std::uint8_t lit = static_cast<std::uint8_t>(next() % 4 == 0 ? next() : 'a' + next() % 6);
                cmds.push_back({0, 0, lit});
                ++produced;
                continue;
            }
            const std::size_t reach = produced < 32768 ? produced : 32768;
            unsigned distance;
            switch (next() % 4) {
                // Short distances, distances within 15 of the full reach, or anything in range; 1
                // to 8 can exceed a small reach, which the clamp below handles.
                case 0: distance = 1 + static_cast<unsigned>(next() % 8); break;
                case 1: distance = static_cast<unsigned>(reach - next() % 16 % reach); break;
                default: distance = 1 + static_cast<unsigned>(next() % reach);
            }
            if (distance > reach) distance = static_cast<unsigned>(reach);
            const unsigned length = next() % 5 == 0 ? 258 - static_cast<unsigned>(next() % 3) : 3 + static_cast<unsigned>(next() % 60);
            cmds.push_back({length, distance, 0});
            produced += length;
        }
        switch (block++ % 4) {
            case 0:
                WriteFixedHeader(w, last);
                WriteCommands(w, cmds, FixedLitLenCode(), FixedDistanceCode());
                break;
            case 3: {
                // A stored block of literal bytes, then a dynamic block for the commands.
                Bytes raw(next() % 3000);
                for (auto& b : raw) b = static_cast<std::uint8_t>(next());
                // Never last, since the dynamic block with the commands follows.
                WriteStoredBlock(w, false, raw);
                r.expected.insert(r.expected.end(), raw.begin(), raw.end());
                // Distances were chosen before the stored bytes: still within reach.
                [[fallthrough]];
            }
            default: {
                // With at least two symbols every leaf has length 1 or more, so every symbol
                // WriteCommands may use has a codeword.
                const HuffmanCode lit = randomCode(286);
                const HuffmanCode dist = randomCode(30);
                WriteDynamicHeader(w, last, lit, dist);
                WriteCommands(w, cmds, lit, dist);
            }
        }
        // Simulated after all earlier output, so matches reaching into earlier blocks give the
        // right bytes.
        r.expected = Simulate(cmds, std::move(r.expected));
    }
    r.compressed = w.Finish();
    return r;
}

}  // namespace inflate_test
