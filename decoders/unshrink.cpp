// LZW decoding of shrunk members.
//
// Codes 0-255 stand for their byte, 256 introduces a command (1 = widen the
// codes by one bit, 2 = partial clear), 257 and up are strings: a prefix code
// plus one suffix byte.  Each code read after the first defines the next
// free code as (previous code, first byte of the string just read); a code
// that is not defined yet can only be that very string, the previous string
// followed by its own first byte.
//
// Strings are written backwards straight into the sink's buffer when they
// fit below its end, or assembled backwards on the string stack and copied
// out across flushes otherwise.  Every code keeps its string length, so the
// walk down its prefix chain knows where to start writing and can check that
// the chain ends on a byte code after exactly that many steps.
//
// Damaged data may define a chain that runs into a freed code or loops (a
// partial clear can free the previous code, and a later string may then be
// defined on top of it).  Such a chain, or a width above 13 bits, ends the
// member's output at that point: the CRC comparison reports the member.
#include "decoders/unshrink.h"

#include <algorithm>
#include <cstring>

#include "decoders/bit_reader.h"
#include "extract/output_sink.h"
#include "shell/settings.h"

namespace {

constexpr unsigned kStackSize = 8192;
constexpr std::uint16_t kFreeMark = 0x8000;  // top bit: candidate for freeing

// Hands `length` bytes from `bytes` to the sink, flushing whenever its buffer
// fills: the same flush points as storing them one PutByte at a time.
void PutBytes(const unsigned char* bytes, unsigned length) {
    while (length > 0) {
        const unsigned room = Sink.outputSize - Sink.pending;
        const unsigned chunk = std::min(room, length);
        std::memcpy(Sink.writePosition, bytes, chunk);
        Sink.writePosition += chunk;
        Sink.pending += chunk;
        bytes += chunk;
        length -= chunk;
        if (Sink.pending == Sink.outputSize) FlushAndRewind();
    }
}

// Writes the string of `code` (length bytes) backwards, its last byte just
// before `end`.  Returns false when the chain is not a well-formed string of
// that length.
inline bool WriteChain(const ShrinkTable& t, int code, unsigned length, unsigned char* end) {
    for (unsigned i = length; i > 1; --i) {
        if (code < kShrinkFirstString) return false;  // chain shorter than its length
        const int prefix = t.prefix[code];
        if (prefix < 0) return false;                 // runs into a freed code
        *--end = t.suffix[code];
        code = prefix;
    }
    if (code >= kShrinkFirstString) return false;     // chain longer than its length
    *--end = t.suffix[code];
    return true;
}

}  // namespace

ShrinkTable ShrinkTableInDecodeBuffer() {
    ShrinkTable t;
    unsigned char* base = DecodeBuffer;
    t.prefix = reinterpret_cast<std::int16_t*>(base);
    t.length = reinterpret_cast<std::uint16_t*>(base + 2 * kShrinkCodes);
    t.suffix = base + 4 * kShrinkCodes;
    t.stack = t.suffix + kShrinkCodes;
    t.nextFree = kShrinkFirstString;
    return t;
}

void PartialClear(ShrinkTable& t) {
    auto* entry = reinterpret_cast<std::uint16_t*>(t.prefix);
    const int end = t.nextFree;
    for (int c = kShrinkFirstString; c < end; ++c) entry[c] |= kFreeMark;
    for (int c = kShrinkFirstString; c < end; ++c) {
        const unsigned prefix = entry[c] & ~kFreeMark;
        if (prefix >= kShrinkFirstString && prefix < kShrinkCodes) entry[prefix] &= ~kFreeMark;
    }
    for (int c = kShrinkFirstString; c < end; ++c)
        if (entry[c] & kFreeMark) t.prefix[c] = -1;
    int next = kShrinkFirstString;
    while (next < kShrinkTableFull && t.prefix[next] != -1) ++next;
    t.nextFree = next;
}

void UnshrinkStream() {
    ShrinkTable t = ShrinkTableInDecodeBuffer();
    for (int c = 0; c < 256; ++c) {
        t.prefix[c] = 0;
        t.suffix[c] = static_cast<unsigned char>(c);
        t.length[c] = 1;
    }
    for (int c = 256; c < kShrinkCodes; ++c) {
        t.prefix[c] = -1;
        t.length[c] = 0;
        t.suffix[c] = 0;
    }
    t.length[256] = 1;  // only reached by damaged data that starts with code 256
    unsigned width = 9;

    int previous = static_cast<int>(ReadBits(width));
    if (!BitReader.endOfInput) {
        unsigned char firstByte = static_cast<unsigned char>(previous);
        PutByte(firstByte);
        for (;;) {
            int code = static_cast<int>(ReadBits(width));
            if (BitReader.endOfInput) break;
            bool damaged = false;
            while (code == 256) {
                const DWORD command = ReadBits(width);
                if (BitReader.endOfInput) break;
                if (command == 1) {
                    if (width == kShrinkMaxWidth) damaged = true;
                    else ++width;
                } else if (command == 2) {
                    PartialClear(t);
                }
                code = static_cast<int>(ReadBits(width));
                if (BitReader.endOfInput) break;
            }
            if (BitReader.endOfInput || damaged) break;

            const int incoming = code;
            // A code not defined yet stands for the previous string plus its
            // own first byte.
            const bool undefined = t.prefix[code] == -1;
            if (undefined) code = previous;
            const unsigned chainLength = t.length[code];
            const unsigned length = chainLength + (undefined ? 1 : 0);
            if (chainLength == 0 || length > kStackSize) break;

            const bool direct = Sink.pending + length < Sink.outputSize;
            unsigned char* end = direct ? Sink.writePosition + length : t.stack + kStackSize;
            if (undefined) *--end = firstByte;
            if (!WriteChain(t, code, chainLength, end)) break;
            unsigned char* start = end - chainLength;
            firstByte = *start;
            if (direct) {
                Sink.writePosition += length;
                Sink.pending += length;
            } else {
                PutBytes(start, length);
            }

            if (t.nextFree < kShrinkTableFull) {
                const int fresh = t.nextFree;
                t.prefix[fresh] = static_cast<std::int16_t>(previous);
                t.suffix[fresh] = firstByte;
                const unsigned previousLength = t.length[previous];
                // A chain longer than any real string marks damage; the
                // walk refuses it when the code is used.
                t.length[fresh] = previousLength == 0 || previousLength >= kStackSize
                                      ? 0
                                      : static_cast<std::uint16_t>(previousLength + 1);
                int next = fresh + 1;
                while (next < kShrinkTableFull && t.prefix[next] != -1) ++next;
                t.nextFree = next;
            }
            previous = incoming;
        }
    }
    if (Sink.pending != 0) Flush();
}
