// LZW decoding of shrunk members.
//
// Codes 0-255 stand for their byte, 256 introduces a command (1 = widen the
// codes by one bit, 2 = partial clear), 257 and up are strings: a prefix code
// plus one suffix byte.  Each code read after the first defines the next
// free code as (previous code, first byte of the string just read); a code
// that is not defined yet can only be that very string, the previous string
// followed by its own first byte.
//
// A string is written backwards by walking its prefix chain.  Each code
// keeps the length its string had when it was defined; when that string
// fits in the sink's buffer it is written there directly, and the walk
// checks that the chain ends on a byte code after exactly that many steps.
// The length is only a hint: a partial clear can free the code the decoder
// holds as "previous", the string defined next on top of it then refers to
// a free code until that code is defined again, and is read with the
// code's new string (of another length) from then on.  A string whose hint
// does not hold, or that does not fit, is assembled on the string stack
// instead and handed to the sink from there.
//
// Damaged data may make a chain run into a free code or loop.  A walk that
// reaches a free code or does not end within the stack's 8192 bytes, and a
// width command beyond 13 bits, end the member's output at that point: the
// CRC comparison then reports the member.
#include "decoders/unshrink.h"

#include <algorithm>
#include <cstring>

#include "decoders/bit_reader.h"
#include "state/decode_io.h"

namespace {

constexpr unsigned kStackSize = 8192;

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

// Assembles the string of `code` backwards below `top` on the string stack
// and returns its first byte's position; null when the chain runs into a
// free code or is longer than the stack.
inline unsigned char* WalkChain(const ShrinkTable& t, int code, unsigned char* top) {
    unsigned char* const bottom = t.stack;
    while (code >= kShrinkFirstString) {
        if (top == bottom) return nullptr;
        *--top = t.suffix[code];
        code = t.prefix[code];
        if (code < 0) return nullptr;
    }
    if (top == bottom) return nullptr;
    *--top = t.suffix[code];
    return top;
}

// Writes the string of `code` backwards, its last byte just before `end`,
// when its chain has exactly `length` bytes; false (with bytes written
// below `end` that count for nothing) otherwise.
inline bool WriteChain(const ShrinkTable& t, int code, unsigned length, unsigned char* end) {
    for (unsigned i = length; i > 1; --i) {
        if (code < kShrinkFirstString) return false;
        *--end = t.suffix[code];
        code = t.prefix[code];
        if (code < 0) return false;
    }
    if (code >= kShrinkFirstString) return false;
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
    t.keep = t.stack + kStackSize;
    t.nextFree = kShrinkFirstString;
    return t;
}

void PartialClear(ShrinkTable& t) {
    // A code in the range survives when some code in the range names it as
    // its prefix (whether or not that code survives itself).
    unsigned char* keep = t.keep;
    std::memset(keep, 0, kShrinkCodes);
    const int end = t.nextFree;
    for (int c = kShrinkFirstString; c < end; ++c)
        keep[static_cast<std::uint16_t>(t.prefix[c]) & 0x1FFF] = 1;
    for (int c = kShrinkFirstString; c < end; ++c)
        t.prefix[c] = keep[c] ? t.prefix[c] : std::int16_t{-1};
    // The lowest free code: a freed one, or else the old next free code or
    // the first free one above it.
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
        t.suffix[c] = 0;
        t.length[c] = 1;
    }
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
            const unsigned extra = undefined ? 1u : 0u;
            const unsigned hint = t.length[code] + extra;
            bool written = false;
            if (Sink.pending + hint < Sink.outputSize) {
                unsigned char* end = Sink.writePosition + hint;
                if (undefined) end[-1] = firstByte;
                if (WriteChain(t, code, hint - extra, end - extra)) {
                    firstByte = *Sink.writePosition;
                    Sink.writePosition = end;
                    Sink.pending += hint;
                    written = true;
                }
            }
            if (!written) {
                unsigned char* top = t.stack + kStackSize;
                if (undefined) *--top = firstByte;
                unsigned char* start = WalkChain(t, code, top);
                if (!start) break;
                firstByte = *start;
                const unsigned length = static_cast<unsigned>(t.stack + kStackSize - start);
                if (Sink.pending + length < Sink.outputSize) AppendRun(start, length);
                else PutBytes(start, length);
                t.length[code] = static_cast<std::uint16_t>(length - extra);
            }
            if (t.nextFree < kShrinkTableFull) {
                const int fresh = t.nextFree;
                t.prefix[fresh] = static_cast<std::int16_t>(previous);
                t.suffix[fresh] = firstByte;
                t.length[fresh] = static_cast<std::uint16_t>(
                    std::min<unsigned>(t.length[previous] + 1u, kStackSize));
                int next = fresh + 1;
                while (next < kShrinkTableFull && t.prefix[next] != -1) ++next;
                t.nextFree = next;
            }
            previous = incoming;
        }
    }
    if (Sink.pending != 0) Flush();
}
