// Decoding of imploded members.
//
// After the two or three tree descriptions, each symbol starts with one
// bit: 1 = a literal (coded with the literal tree, or as 8 plain bits when
// the member has none), 0 = a match: 6 or 7 plain low bits of the distance
// (4 KB or 8 KB dictionary), the high 6 bits coded with the distance tree,
// then the length coded with the length tree plus the minimum match (3 with
// a literal tree, 2 without); the length value 63 is followed by 8 plain
// bits that add to it.
//
// The sink's 8192-byte OutputBuffer is the dictionary: the byte produced at
// position p sits at index p mod 8192 while it is among the last 8192 bytes,
// since FlushAndRewind writes the buffer out and refills it from the start
// without clearing it.  Bytes before the member's first byte read as zeros.
#include <algorithm>
#include <cstring>

#include "decoders/bit_reader.h"
#include "decoders/explode.h"
#include "state/decode_io.h"

namespace {

constexpr unsigned kDictionary = 8192;
constexpr unsigned kLengthEscape = 63;

ShannonFanoTree LiteralTree, LengthTree, DistanceTree;

struct ExplodeCodes {
    ExplodeCode literal, length, distance;
    bool hasLiteralTree;
    unsigned distanceLowBits;
    unsigned minimumMatch;
};

// Nodes and lookup tables in DecodeBuffer: 512 nodes of 4 bytes per tree,
// then a 4096-entry literal table and two 1024-entry tables.
ExplodeCodes CodesInDecodeBuffer() {
    auto* words = reinterpret_cast<std::uint16_t*>(DecodeBuffer);
    ExplodeCodes c{};
    c.literal = {words, words + 3 * 1024, 12};
    c.length = {words + 1024, words + 3 * 1024 + 4096, 10};
    c.distance = {words + 2 * 1024, words + 3 * 1024 + 4096 + 1024, 10};
    return c;
}

bool ReadExplodeTrees(ExplodeCodes& c) {
    const unsigned flags = CurrentHeader.flags;
    c.hasLiteralTree = (flags & 4) != 0;
    c.distanceLowBits = (flags & 2) ? 7 : 6;
    c.minimumMatch = c.hasLiteralTree ? 3 : 2;
    if (c.hasLiteralTree && !ReadTree(LiteralTree, 256, c.literal)) return false;
    return ReadTree(LengthTree, 64, c.length) && ReadTree(DistanceTree, 64, c.distance);
}

// Copies a match that neither wraps in the dictionary nor fills the
// buffer, producing what a byte-by-byte copy would: a source that overlaps
// the bytes being written repeats them.  Most matches are short, so those
// of 8 to 16 bytes whose source lies clear of the destination move as two
// 8-byte words (overlapping in the middle) rather than through a call.
inline void CopyInBuffer(unsigned index, unsigned length) {
    unsigned char* to = Sink.writePosition;
    const unsigned char* from = Sink.OutputBuffer + index;
    const bool apart = from < to ? static_cast<unsigned>(to - from) >= length
                                 : static_cast<unsigned>(from - to) >= length;
    if (apart && length >= 8 && length <= 16) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + length - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + length - 8, &tail, 8);
    } else if (apart) {
        std::memcpy(to, from, length);
    } else if (from > to) {
        std::memmove(to, from, length);  // a forward copy from ahead
    } else if (to - from == 1) {
        std::memset(to, *from, length);
    } else {
        for (unsigned i = 0; i < length; ++i) to[i] = from[i];
    }
    Sink.writePosition += length;
    Sink.pending += length;
}

// Matches whose source lies before the member's first byte or that reach
// the end of the buffer.
void CopyMatchSlowly(std::int32_t source, unsigned length) {
    for (; source < 0 && length > 0; ++source, --length) PutByte(0);
    if (length == 0) return;
    unsigned index = static_cast<unsigned>(source) % kDictionary;
    if (index + length < kDictionary && Sink.pending + length < kDictionary) {
        CopyInBuffer(index, length);
        return;
    }
    // Byte by byte, wrapping, flushing when the buffer is full.
    const unsigned char* dictionary = Sink.OutputBuffer;
    for (; length > 0; --length) {
        PutByte(dictionary[index]);
        index = (index + 1) % kDictionary;
    }
}

inline void CopyMatch(unsigned distance, unsigned length) {
    const std::int32_t source = static_cast<std::int32_t>(Sink.flushed + Sink.pending) -
                                static_cast<std::int32_t>(distance) - 1;
    if (source >= 0) {
        const unsigned index = static_cast<unsigned>(source) % kDictionary;
        if (index + length < kDictionary && Sink.pending + length < kDictionary) {
            CopyInBuffer(index, length);
            return;
        }
    }
    CopyMatchSlowly(source, length);
}

// The end of the member: no further input is read, and the sink makes its
// closing write.
void FinishExplode() {
    BitReader.endOfInput = 1;
    FlushLast();
}

// The most bits one symbol takes: a match flag, 7 low distance bits, two
// codes of up to 16 bits and the 8-bit length extension.
constexpr unsigned kMaxSymbolBits = 1 + 7 + 16 + 16 + 8;

// Decoding of one symbol with at least kMaxSymbolBits bits held: the bits
// are taken from a local copy of the reader, with no end-of-data checks.
class HeldBits {
public:
    HeldBits() : buffer_(BitReader.buffer), count_(BitReader.count) {}
    void Commit() const {
        BitReader.buffer = buffer_;
        BitReader.count = count_;
    }
    unsigned Take(unsigned n) {
        const unsigned v = LowBits(buffer_, n);
        Drop(n);
        return v;
    }
    unsigned Value(const ExplodeCode& code) {
        const std::uint16_t entry = code.table[LowBits(buffer_, code.lookupBits)];
        if (!(entry & kLongCode)) {
            Drop(entry >> 8);
            return entry & 0xFF;
        }
        Drop(code.lookupBits);
        unsigned node = entry & ~kLongCode;
        while (code.nodes[2 * node] != 0) node = code.nodes[2 * node + Take(1)];
        return code.nodes[2 * node + 1];
    }

private:
    void Drop(unsigned n) {
        buffer_ >>= n;
        count_ -= n;
    }
    std::uint64_t buffer_;
    unsigned count_;
};

inline void FastSymbol(const ExplodeCodes& c) {
    HeldBits bits;
    if (bits.Take(1)) {
        const unsigned literal = c.hasLiteralTree ? bits.Value(c.literal) : bits.Take(8);
        bits.Commit();
        PutByte(static_cast<unsigned char>(literal));
        return;
    }
    const unsigned low = bits.Take(c.distanceLowBits);
    const unsigned distance = low | bits.Value(c.distance) << c.distanceLowBits;
    unsigned length = bits.Value(c.length);
    if (length == kLengthEscape) length += bits.Take(8);
    bits.Commit();
    CopyMatch(distance, length + c.minimumMatch);
}

// The same near the end of the data, through the checked reader.  The codes
// come by value, so that the decoding loop's copy never escapes and stays in
// registers while bytes are stored through the sink's pointers.
void CheckedSymbol(const ExplodeCodes c) {
    if (ReadBits(1)) {
        const unsigned literal = c.hasLiteralTree ? ReadTreeValue(c.literal) : ReadBits(8);
        PutByte(static_cast<unsigned char>(literal));
        return;
    }
    const unsigned low = ReadBits(c.distanceLowBits);
    const unsigned distance = low | ReadTreeValue(c.distance) << c.distanceLowBits;
    unsigned length = ReadTreeValue(c.length);
    if (length == kLengthEscape) length += ReadBits(8);
    CopyMatch(distance, length + c.minimumMatch);
}

}  // namespace

void ExplodeStream() {
    ExplodeCodes c = CodesInDecodeBuffer();
    // The dictionary is the output buffer itself; a smaller one cannot hold it.
    const bool usable = Sink.outputSize >= kDictionary && ReadExplodeTrees(c);
    if (usable) {
        const DWORD size = CurrentHeader.uncompressedSize;
        while (!BitReader.endOfInput && Sink.flushed + Sink.pending < size) {
            // YieldStep does nothing but report AbortRequested when the
            // factor is 0; that common case costs no call.
            if ((MultitaskingFactor() | AbortRequested) != 0 && YieldStep()) return;
            if (BitReader.count < kMaxSymbolBits) TopUpBits();
            if (BitReader.count >= kMaxSymbolBits) FastSymbol(c);
            else CheckedSymbol(c);
        }
    }
    FinishExplode();
}
