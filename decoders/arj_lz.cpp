// ARJ methods 1 to 3: Huffman-coded LZ77 in blocks.
//
// A block starts with its symbol count (16 bits, 0 standing for 65,536) and
// three code descriptions: the code-length codes, the symbol code (lengths
// coded with the code-length codes), and the position code.  A description
// with a count of 0 names instead the single value every code of it decodes
// to, taking no bits.
#include "decoders/arj.h"
#include "decoders/arj_bits.h"
#include "decoders/arj_ring.h"
#include "state/decode_io.h"

namespace {

ArjTables* Tables() { return reinterpret_cast<ArjTables*>(DecodeBuffer); }

// Decodes one value with a table built by BuildArjTable; the reader must hold
// at least 16 valid bits.
[[gnu::always_inline]] inline unsigned DecodeWith(ArjBitReader& in, const std::uint16_t* table,
                                                  unsigned width, unsigned subBits) {
    std::uint16_t e = table[in.bits >> (64 - width)];
    if (e & kArjLink) e = table[(e & ~kArjLink) + static_cast<unsigned>((in.bits << width) >> 1 >> (63 - subBits))];
    in.Drop(e & 31);
    return e >> 5;
}

// The next literal or length: 0-255 a literal byte, 256-509 a match of
// 3 to 256 bytes; kArjInvalidValue for a slot no code reaches.
[[gnu::always_inline]] inline unsigned NextSymbol(ArjBitReader& in, const ArjTables* t, unsigned subBits) {
    return DecodeWith(in, t->SymbolTable, kArjSymbolBits, subBits);
}

// The next match position (distance - 1): position code j, then for j >= 2
// another j - 1 bits.  0xFFFFFFFF for a slot no code reaches.
[[gnu::always_inline]] inline std::uint32_t NextPosition(ArjBitReader& in, const ArjTables* t,
                                                         unsigned subBits) {
    const unsigned j = DecodeWith(in, t->AuxTable, kArjAuxBits, subBits);
    if (j >= kArjPositionCodes) return 0xFFFFFFFFu;
    const unsigned extra = j ? j - 1 : 0;
    const std::uint32_t position = ((1u << j) >> 1) + in.Peek(extra);
    in.Drop(extra);
    return position;
}

// Fills a table so that every lookup gives `value` and takes no bits.
void SingleValueTable(std::uint16_t* table, unsigned width, std::uint8_t* subBits, unsigned value) {
    for (unsigned i = 0; i < (1u << width); ++i) table[i] = static_cast<std::uint16_t>(value << 5);
    *subBits = 0;
}

// Code lengths of the code-length codes (limit 19, special index 3) or of
// the position codes (limit 17, no special index).  A length is 3 bits; 7
// continues in unary (one more per following 1 bit, ended by a 0).  After the
// `special`-th length, 2 bits give a count of further zero lengths.
bool ReadAuxLengths(unsigned limit, unsigned width, int special) {
    ArjTables* t = Tables();
    ArjBitReader& in = ArjBits;
    const unsigned n = in.ArjGetBits(width);
    if (n == 0) {
        const unsigned c = in.ArjGetBits(width);
        if (c >= limit) return false;
        for (unsigned i = 0; i < limit; ++i) t->AuxLengths[i] = 0;
        SingleValueTable(t->AuxTable, kArjAuxBits, &t->auxSubBits, c);
        return true;
    }
    if (n > limit) return false;
    unsigned i = 0;
    while (i < n) {
        unsigned c = in.Peek(3);
        if (c == 7) {
            // Count the 1 bits after the three; a code length cannot exceed
            // 16, so a longer run is damaged data.
            std::uint64_t rest = in.bits << 3;
            while (rest >> 63 && c <= kArjMaxCodeLength) {
                ++c;
                rest <<= 1;
            }
            if (c > kArjMaxCodeLength) return false;
            in.ArjFillBits(c - 3);
        } else {
            in.ArjFillBits(3);
        }
        t->AuxLengths[i++] = static_cast<std::uint8_t>(c);
        if (static_cast<int>(i) == special) {
            unsigned zeros = in.ArjGetBits(2);
            if (i + zeros > limit) return false;
            while (zeros--) t->AuxLengths[i++] = 0;
        }
    }
    while (i < limit) t->AuxLengths[i++] = 0;
    return BuildArjTable(limit, t->AuxLengths, kArjAuxBits, t->AuxTable, kArjAuxTableSize, &t->auxSubBits);
}

// Code lengths of the 510 symbols, each coded with the code-length codes:
// 0 is one zero length, 1 is 3 to 18 zero lengths (4 bits), 2 is 20 to 531
// zero lengths (9 bits), c >= 3 is the length c - 2.
bool ReadSymbolLengths() {
    ArjTables* t = Tables();
    ArjBitReader& in = ArjBits;
    const unsigned n = in.ArjGetBits(9);
    if (n == 0) {
        const unsigned c = in.ArjGetBits(9);
        if (c >= kArjSymbols) return false;
        for (unsigned i = 0; i < kArjSymbols; ++i) t->SymbolLengths[i] = 0;
        SingleValueTable(t->SymbolTable, kArjSymbolBits, &t->symbolSubBits, c);
        return true;
    }
    if (n > kArjSymbols) return false;
    unsigned i = 0;
    while (i < n) {
        const unsigned c = DecodeWith(in, t->AuxTable, kArjAuxBits, t->auxSubBits);
        in.Refill();
        if (c >= kArjLengthCodes) return false;
        if (c >= 3) {
            t->SymbolLengths[i++] = static_cast<std::uint8_t>(c - 2);
            continue;
        }
        unsigned zeros = c == 0 ? 1 : c == 1 ? in.ArjGetBits(4) + 3 : in.ArjGetBits(9) + 20;
        if (i + zeros > kArjSymbols) return false;
        while (zeros--) t->SymbolLengths[i++] = 0;
    }
    while (i < kArjSymbols) t->SymbolLengths[i++] = 0;
    return BuildArjTable(kArjSymbols, t->SymbolLengths, kArjSymbolBits, t->SymbolTable,
                         kArjSymbolTableSize, &t->symbolSubBits);
}

// Reads a block header from ArjBits.  Returns the block's symbol count
// (1 to 65,536), or 0 when the header is damaged.
std::uint32_t ReadBlockHeader() {
    std::uint32_t symbols = ArjBits.ArjGetBits(16);
    if (symbols == 0) symbols = 0x10000;
    if (!ReadAuxLengths(kArjLengthCodes, 5, 3)) return 0;
    if (!ReadSymbolLengths()) return 0;
    if (!ReadAuxLengths(kArjPositionCodes, 5, -1)) return 0;
    return symbols;
}

}  // namespace

void DecodeArjLz() {
    if (Sink.percentBase == 0) return;
    constexpr std::uint32_t size = kArjDictionarySize;
    const ArjTables* t = Tables();
    std::uint8_t* const ring = Sink.OutputBuffer;

    ArjBitReader in = ArjBits;
    // Bytes the member still lacks; a match may take it below zero.
    std::int64_t left = Sink.percentBase;
    std::uint32_t r = 0;
    std::uint32_t blockLeft = 0;
    unsigned symbolSubBits = 0;
    unsigned auxSubBits = 0;
    std::uint32_t countdown = ArjYieldCountdown();
    // Steps that need neither a yield nor a block header: the hot path only
    // counts these down; the two counters catch up at the next event.
    std::uint32_t quiet = 0;
    std::uint32_t quietRun = 0;

    while (left > 0) {
        if (quiet == 0) [[unlikely]] {
            countdown -= quietRun;
            blockLeft -= quietRun;
            quietRun = 0;
            if (--countdown == 0) {
                countdown = ArjYield();
                if (countdown == 0) return;  // aborted: nothing more is written
            }
            if (blockLeft == 0) {
                ArjBits = in;
                blockLeft = ReadBlockHeader();
                in = ArjBits;
                if (blockLeft == 0) break;
                symbolSubBits = t->symbolSubBits;
                auxSubBits = t->auxSubBits;
            }
            --blockLeft;
            quiet = quietRun = countdown - 1 < blockLeft ? countdown - 1 : blockLeft;
        } else {
            --quiet;
        }

        // One refill covers a whole step: symbol (16) + position code (16)
        // + its extra bits (15) = 47 bits.
        if (!in.Refill()) [[unlikely]] break;
        const unsigned c = NextSymbol(in, t, symbolSubBits);
        if (c < 256) {
            ring[r] = static_cast<std::uint8_t>(c);
            --left;
            if (++r == size) [[unlikely]] {
                ArjFlushRing();
                r = 0;
                if (AbortRequested) return;
            }
            continue;
        }
        if (c >= kArjSymbols) break;  // a slot no code reaches
        const std::uint32_t length = c - 253;

        const std::uint32_t position = NextPosition(in, t, auxSubBits);
        if (position >= size) break;  // beyond the dictionary, or no code

        std::uint32_t source = r - position - 1;
        if (static_cast<std::int32_t>(source) < 0) source += size;
        left -= length;
        const std::uint32_t before = r;
        r = ArjCopyMatch(ring, r, source, length);
        if (r < before && AbortRequested) [[unlikely]] return;  // a flush happened
    }
    ArjEndYields(countdown - (quietRun - quiet));
    ArjBits = in;
    if (r > 0) ArjFlushTail(r);
}
