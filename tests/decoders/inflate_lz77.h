// Builds Deflate blocks from LZ77 commands with any Huffman code, and the
// output those commands stand for, so that tests can check the decoder
// against a plain simulation.
#pragma once

#include <vector>

#include "tests/decoders/inflate_harness.h"

namespace inflate_test {

struct Lz77Command {
    unsigned length;    // 0 for a literal
    unsigned distance;  // of a match
    std::uint8_t literal;
};

struct HuffmanCode {
    std::vector<std::uint8_t> lengths;
    std::vector<unsigned> codes;
};
HuffmanCode MakeCode(std::vector<std::uint8_t> lengths);
HuffmanCode FixedLitLenCode();
HuffmanCode FixedDistanceCode();

// Output of the commands (matches copy byte by byte, as LZ77 defines).
Bytes Simulate(const std::vector<Lz77Command>& commands, Bytes history = {});

// Literal/length symbol of a match length and its extra bits, and the same for distances.
void LengthSymbol(unsigned length, unsigned* symbol, unsigned* extraBits, unsigned* extra);
void DistanceSymbol(unsigned distance, unsigned* symbol, unsigned* extraBits, unsigned* extra);

// Writes the commands with the given codes, then the end-of-block code.
void WriteCommands(DeflateWriter& w, const std::vector<Lz77Command>& commands, const HuffmanCode& litLen,
                   const HuffmanCode& distance, bool endOfBlock = true);

// Block headers.  The dynamic header sends every code length as its own
// symbol with a complete code-length code.
void WriteFixedHeader(DeflateWriter& w, bool last);
void WriteDynamicHeader(DeflateWriter& w, bool last, const HuffmanCode& litLen, const HuffmanCode& distance);
// A dynamic header from raw parts: the counts as sent, the 19 code-length
// code lengths (in symbol order) and the code-length symbols with their extra bits.
struct CodeLengthSymbol {
    unsigned symbol;
    unsigned extra = 0;
};
void WriteRawDynamicHeader(DeflateWriter& w, bool last, unsigned hlit, unsigned hdist,
                           const std::vector<std::uint8_t>& codeLengthLengths,
                           const std::vector<CodeLengthSymbol>& symbols);
void WriteStoredBlock(DeflateWriter& w, bool last, const Bytes& data);

// A stream of random commands over the whole distance range with many
// window wraps and short periods, in fixed, dynamic (codes up to 15 bits)
// and stored blocks, at least `target` bytes long, and its output.
struct RandomStream {
    Bytes compressed;
    Bytes expected;
};
RandomStream MakeRandomStream(std::uint64_t seed, std::size_t target);

}  // namespace inflate_test
