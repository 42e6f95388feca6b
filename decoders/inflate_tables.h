// Decode tables of the Deflate decoder: canonical Huffman codes turned into
// lookup tables indexed by the next bits of the stream.
//
// A table has a first level indexed by `bits` bits (the low bits of the bit
// buffer, which hold the start of the next codeword, bit-reversed as Deflate
// sends codes most significant bit first).  A codeword no longer than that
// is replicated at every index whose low bits match it.  Longer codewords
// share a first-level entry by their first `bits` bits; that entry links to a
// second-level table indexed by the further bits.  Two levels always suffice:
// Deflate codewords are at most 15 bits long.
#pragma once

#include <cstdint>

namespace inflate {

// One entry, 32 bits:
//   bits 0-7    bits the entry accounts for: its codeword (the part within
//               this level) plus the extra bits that follow it; for a link,
//               the index width of the first level
//   bit 31      literal (or, in the code-length table, a code-length
//               symbol); such an entry holds its byte or symbol in bits 8-15
//               (where a store takes it from without a shift) and nothing else
// Every other entry:
//   bits 8-11   codeword length within this level, the shift that exposes
//               the extra bits; for a link, the index width of the sub-table
//   bit 12      invalid: a codeword no value owns, or a value that means
//               nothing in this alphabet
//   bit 13      end of block
//   bit 14      link to a sub-table
//   bits 16-30  length or distance base, sub-table start
inline constexpr std::uint32_t kInvalid = 1u << 12;
inline constexpr std::uint32_t kEndOfBlock = 1u << 13;
inline constexpr std::uint32_t kLink = 1u << 14;
inline constexpr std::uint32_t kLiteral = 1u << 31;
inline constexpr std::uint32_t kExceptional = kInvalid | kEndOfBlock | kLink;

inline unsigned EntryBits(std::uint32_t e) { return e & 0xFF; }
inline unsigned EntryLiteral(std::uint32_t e) { return (e >> 8) & 0xFF; }
inline unsigned EntryCodeLength(std::uint32_t e) { return (e >> 8) & 0xF; }
inline unsigned EntryValue(std::uint32_t e) { return e >> 16; }
// A link, not a literal whose byte happens to have the link's bit.
inline bool EntryIsLink(std::uint32_t e) { return (e & (kLiteral | kLink)) == kLink; }

// First-level index widths.  Larger than most codes need so that nearly
// every codeword is found with one lookup.  A distance table's first level
// always has kDistanceBits bits, so the fast loop indexes it with the low
// byte of the bit buffer.
inline constexpr unsigned kLitLenBits = 11;
inline constexpr unsigned kDistanceBits = 8;
inline constexpr unsigned kCodeLengthBits = 7;
inline constexpr unsigned kMaxCodeLength = 15;

// Storage bounds: the first level plus, per codeword longer than the first
// level, at most one sub-table of 2^(15 - first-level bits) entries.
inline constexpr unsigned kLitLenEntries = (1u << kLitLenBits) + 288 * (1u << (15 - kLitLenBits));
inline constexpr unsigned kDistanceEntries = (1u << kDistanceBits) + 32 * (1u << (15 - kDistanceBits));
inline constexpr unsigned kCodeLengthEntries = 1u << kCodeLengthBits;

struct DecodeTable {
    std::uint32_t* entries;
    unsigned capacity;  // entries available in `entries`
    unsigned bits;      // first-level index width, set by BuildDecodeTable
};

// What the values of a code mean: for each value, its entry without the
// codeword's length (bits 0-7 hold only the extra bits, and bits 8-11 of an
// entry other than a literal are zero).  A codeword of length n at some
// level then has the entry results[v] + n, plus n << 8 unless a literal.
struct Alphabet {
    const std::uint32_t* results;
    unsigned size;  // values in results
};

inline constexpr int kTableComplete = 0;
inline constexpr int kTableIncomplete = 1;     // built; missing codewords are invalid
inline constexpr int kTableOversubscribed = 2;  // nothing built

// Builds the table of the code given by lengths[0..count) (0 = value not
// used, else 1 to 15; count at most the alphabet's size).  The first level
// gets wantedBits bits, or fewer, down to leastBits, when no codeword is that
// long.  An all-zero code gives a table in which every lookup is invalid,
// and counts as complete.  An incomplete code counts as complete when it is
// a single codeword of length 1.
int BuildDecodeTable(const std::uint8_t* lengths, unsigned count, const Alphabet& alphabet,
                     DecodeTable* table, unsigned wantedBits, unsigned leastBits = 1);

// perLength[n] = how many of lengths[0..count) are n, for n = 0 to 15; false
// when a length is 16 or more.
bool CountLengths(const std::uint8_t* lengths, unsigned count, unsigned* perLength);

// BuildDecodeTable for lengths whose counts are known: perLength as
// CountLengths gives it (so every length is 15 or less).
int BuildCountedTable(const std::uint8_t* lengths, unsigned count, const unsigned* perLength, const Alphabet& alphabet,
                      DecodeTable* table, unsigned wantedBits, unsigned leastBits = 1);

// The two tables of a Huffman block in one object: the fast loop reaches
// both from one pointer.  The distance table's first level has exactly
// kDistanceBits bits.
struct BlockTables {
    // The literal/length table, then at kLitLenEntries the distance table.
    std::uint32_t entries[kLitLenEntries + kDistanceEntries];
    DecodeTable litLen{entries, kLitLenEntries, 0};
    DecodeTable distance{entries + kLitLenEntries, kDistanceEntries, 0};

    BlockTables() = default;
    BlockTables(const BlockTables&) = delete;
    BlockTables& operator=(const BlockTables&) = delete;
};

// Builds the distance table of `tables` (first level kDistanceBits bits)
// from lengths counted as for BuildCountedTable.
int BuildDistanceTable(const std::uint8_t* lengths, unsigned count, const unsigned* perLength, BlockTables* tables);

// The alphabets of Deflate.
extern const Alphabet kLitLenAlphabet;
extern const Alphabet kDistanceAlphabet;
extern const Alphabet kCodeLengthAlphabet;

// The tables of a fixed-code block, built once.
const BlockTables& FixedBlockTables();

}  // namespace inflate
