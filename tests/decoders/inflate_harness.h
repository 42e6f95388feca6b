// Test harness for the Deflate decoder: runs InflateStream over a given
// compressed byte string as one member's data, with the sink writing into a
// real file, and hands back the result, the bytes written and the CRC.
// Also a small bit writer to build Deflate streams by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace inflate_test {

using Bytes = std::vector<std::uint8_t>;

struct InflateRun {
    int result = -1;
    Bytes written;      // what the sink wrote to the output file
    DWORD crc = 0;      // CrcRegister ^ 0xFFFFFFFF after the run
    int sinkFlushes = 0;  // percentage reports seen (member percent increases)
    std::vector<std::string> reports;  // what the engine told its user, in order
};

struct InflateSetup {
    DWORD outputSize = 65534;     // size of OutputBuffer
    DWORD inputCapacity = 65534;  // size of InputBuffer
    DWORD uncompressedSize = 0;   // percent base; 0 = the expected output size is unknown
    bool checkOnly = false;
    // Decode aside on a second thread, expecting this many bytes, then hand
    // the result to the sink as the program does with a member decoded
    // ahead; result is kAsideUnsound when the aside decoding refused it.
    bool aside = false;
    DWORD asideSize = 0;
};
inline constexpr int kAsideUnsound = -2;

InflateRun RunInflate(const Bytes& compressed, const InflateSetup& setup = {});

DWORD Crc32Of(const Bytes& data);

// Writes bits least significant first, as Deflate packs them.
class DeflateWriter {
public:
    void Bits(unsigned value, unsigned count);
    // A Huffman codeword, sent most significant bit first.
    void Code(unsigned code, unsigned length);
    void AlignToByte();
    void Byte(std::uint8_t b);
    Bytes Finish();

private:
    Bytes out_;
    std::uint32_t acc_ = 0;
    unsigned n_ = 0;
};

// Canonical codewords (most significant bit first) for the given lengths.
std::vector<unsigned> CanonicalCodes(const std::vector<std::uint8_t>& lengths);

// Lengths of the fixed literal/length code.
std::vector<std::uint8_t> FixedLitLenLengths();

}  // namespace inflate_test
