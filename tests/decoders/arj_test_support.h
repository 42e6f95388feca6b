// Helpers of the ARJ decoder tests: a minimal walk over an ARJ archive's
// headers, decoding one member's data into memory, and a writer of
// hand-made compressed streams.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "catalogue/archive.h"

struct ArjEntry {
    std::string name;
    unsigned method;  // the archive's method, 0 to 4
    std::uint32_t dataOffset;
    std::uint32_t compressedSize;
    std::uint32_t uncompressedSize;
    std::uint32_t crc32;
};

// The file members of an ARJ archive (the main header is left out).
std::vector<ArjEntry> ListArj(const std::string& path);

// The decoders keep their tables in the DecodeBuffer, which start-up
// allocates in the program; tests make sure there is one.
void EnsureDecodeBuffer();

struct ArjDecoded {
    std::vector<std::uint8_t> bytes;  // what the sink wrote
    std::uint32_t crc;                // CrcRegister ^ 0xFFFFFFFF after decoding
};

// Decodes `compressedSize` bytes at `offset` of the file `path` as ARJ
// `method` (1 to 4) into memory through the output sink, with buffers from
// AllocateWorkBuffers.  With checkOnly the sink writes nothing.
ArjDecoded DecodeArjFile(const std::string& path, std::uint32_t offset, std::uint32_t compressedSize,
                         std::uint32_t uncompressedSize, unsigned method, bool checkOnly = false);
// The same over bytes held in memory (written to a temporary file first).
ArjDecoded DecodeArjBytes(const std::vector<std::uint8_t>& data, std::uint32_t uncompressedSize,
                          unsigned method);

std::uint32_t Crc32Of(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
std::string TempPath(const std::string& stem);
bool HaveArj();
// Runs the concatenation of the parts with the shell; its exit status.
int Shell(std::initializer_list<std::string> parts);

// Writes a bit stream most significant bit first, as the ARJ formats read it.
class BitWriter {
public:
    void Put(std::uint32_t value, unsigned width);
    // A canonical Huffman code word for `symbol` under `lengths`.
    void PutCode(const std::vector<std::uint8_t>& lengths, unsigned symbol);
    std::vector<std::uint8_t> Finish();  // pads the last byte with zeros

private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t acc_ = 0;
    unsigned used_ = 0;
};

// One block of methods 1 to 3 written from explicit code lengths.  Lengths
// are sent without run-length shortcuts (every code length as its own
// code-length code), which any decoder must accept.
struct ArjBlock {
    std::vector<std::uint8_t> lengthCodeLengths;  // 19 entries, or empty for "single value"
    unsigned lengthCodeSingle = 0;
    std::vector<std::uint8_t> symbolLengths;  // 510 entries, or empty for "single value"
    unsigned symbolSingle = 0;
    std::vector<std::uint8_t> positionLengths;  // 17 entries, or empty for "single value"
    unsigned positionSingle = 0;
};
void WriteArjBlockHeader(BitWriter& out, std::uint16_t symbolCount, const ArjBlock& block);
// A literal or a match (length 3 to 256, distance 1 to 26,624) in a block.
void WriteArjLiteral(BitWriter& out, const ArjBlock& block, std::uint8_t byte);
void WriteArjMatch(BitWriter& out, const ArjBlock& block, unsigned length, unsigned distance);
