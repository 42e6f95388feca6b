#include "tests/decoders/inflate_lz77.h"

namespace inflate_test {

namespace {

constexpr unsigned kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr unsigned kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr unsigned kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr unsigned kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr unsigned kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

}  // namespace

HuffmanCode MakeCode(std::vector<std::uint8_t> lengths) {
    HuffmanCode c;
    c.codes = CanonicalCodes(lengths);
    c.lengths = std::move(lengths);
    return c;
}

HuffmanCode FixedLitLenCode() { return MakeCode(FixedLitLenLengths()); }
HuffmanCode FixedDistanceCode() { return MakeCode(std::vector<std::uint8_t>(30, 5)); }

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

void LengthSymbol(unsigned length, unsigned* symbol, unsigned* extraBits, unsigned* extra) {
    unsigned i = 28;
    if (length != 258)
        for (i = 0; i + 1 < 28 && kLengthBase[i + 1] <= length; ++i) {
        }
    *symbol = 257 + i;
    *extraBits = kLengthExtra[i];
    *extra = length - kLengthBase[i];
}

void DistanceSymbol(unsigned distance, unsigned* symbol, unsigned* extraBits, unsigned* extra) {
    unsigned i = 0;
    while (i + 1 < 30 && kDistanceBase[i + 1] <= distance) ++i;
    *symbol = i;
    *extraBits = kDistanceExtra[i];
    *extra = distance - kDistanceBase[i];
}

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
    w.Bits(last ? 1 : 0, 1);
    w.Bits(2, 2);
    w.Bits(hlit, 5);
    w.Bits(hdist, 5);
    w.Bits(15, 4);  // all 19 code-length code lengths follow
    for (unsigned i = 0; i < 19; ++i) w.Bits(codeLengthLengths[kOrder[i]], 3);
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
    WriteRawDynamicHeader(w, last, static_cast<unsigned>(litLen.lengths.size()) - 257,
                          static_cast<unsigned>(distance.lengths.size()) - 1, cl, symbols);
}

void WriteStoredBlock(DeflateWriter& w, bool last, const Bytes& data) {
    w.Bits(last ? 1 : 0, 1);
    w.Bits(0, 2);
    w.AlignToByte();
    const unsigned n = static_cast<unsigned>(data.size());
    w.Bits(n, 16);
    w.Bits(~n & 0xFFFF, 16);
    for (auto b : data) w.Byte(b);
}

}  // namespace inflate_test
