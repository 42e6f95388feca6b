// The ARJ decoders of methods 1 to 4, below their member driver UnArjMember
// (declared in decoders.h).
//
// Methods 1 to 3 share one format: LZ77 over a 26,624-byte dictionary whose
// literals/lengths and positions are coded with static Huffman codes sent at
// the start of every block.  Method 4 uses the same dictionary with fixed
// variable-length codes.  Both write into the sink's OutputBuffer, which is
// the dictionary ring, and flush it through the output sink each time it
// fills and once at the end.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "state/decode_io.h"

inline constexpr DWORD kArjDictionarySize = 26624;

// Alphabet sizes of methods 1 to 3.
inline constexpr unsigned kArjSymbols = 510;      // 0-255 literals, 256-509 lengths 3-256
inline constexpr unsigned kArjPositionCodes = 17;  // 0: distance 0; k: 2^(k-1) + k-1 bits
inline constexpr unsigned kArjLengthCodes = 19;    // code-length codes
inline constexpr unsigned kArjMaxCodeLength = 16;

// Primary lookup widths.  Codes longer than the width continue in a
// subtable indexed by the code's remaining bits (see BuildArjTable).
inline constexpr unsigned kArjSymbolBits = 12;
inline constexpr unsigned kArjAuxBits = 8;

// Worst cases for the subtables: at most one subtable per symbol whose code
// is longer than the primary width, each of 2^(16 - width) entries.
inline constexpr unsigned kArjSymbolTableSize =
    (1u << kArjSymbolBits) + kArjSymbols * (1u << (kArjMaxCodeLength - kArjSymbolBits));
inline constexpr unsigned kArjAuxTableSize =
    (1u << kArjAuxBits) + kArjLengthCodes * (1u << (kArjMaxCodeLength - kArjAuxBits));

// A table entry is 16 bits:
//   bit 15 clear: a leaf; bits 5-14 the value, bits 0-4 the code length.
//   bit 15 set:   a link; bits 0-14 the index of the subtable in the table.
// Slots that no code reaches hold kArjNoCode, whose value lies outside every
// alphabet; meeting it means the data is damaged.
inline constexpr std::uint16_t kArjLink = 0x8000;
inline constexpr unsigned kArjInvalidValue = 1023;
inline constexpr std::uint16_t kArjNoCode = kArjInvalidValue << 5;

// The decoding tables of methods 1 to 3, rebuilt at every block.  They live
// at the start of the DecodeBuffer.
struct ArjTables {
    std::uint16_t SymbolTable[kArjSymbolTableSize];
    std::uint16_t AuxTable[kArjAuxTableSize];
    std::uint8_t SymbolLengths[kArjSymbols];
    // Code lengths of the code-length codes, then of the position codes.
    std::uint8_t AuxLengths[20];
    std::uint8_t symbolSubBits;  // index width of the symbol subtables
    std::uint8_t auxSubBits;
};

// Builds the lookup table of a canonical Huffman code (shorter codes first,
// within a length in value order) from its code lengths; a length of 0 marks
// a value that does not occur.  Returns false when the lengths cannot form a
// prefix code (a length above 16, or more codes than the code space holds);
// an incomplete code is accepted and its unused slots hold kArjNoCode.
bool BuildArjTable(unsigned count, const std::uint8_t* lengths, unsigned width,
                   std::uint16_t* table, unsigned tableSize, std::uint8_t* subBits);

// Decodes the compressed data of one ARJ member of method 1 to 4 (`method`
// 11 to 14).  The archive file must be positioned at the member's data and
// the work buffers set up: the sink's OutputBuffer of at least 26,624 bytes,
// the InputBuffer, and (methods 1 to 3) the DecodeBuffer.  Ends with
// CrcRegister holding the member's running CRC, unless AbortRequested was
// set during a yield, in which case the pending bytes are not flushed.
void DecodeArjData(unsigned method, HFILE archive, DWORD compressedSize, DWORD uncompressedSize);

// The two decoding loops; DecodeArjData has prepared the input.
void DecodeArjLz();
void DecodeArjFast();
