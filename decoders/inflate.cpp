// Deflate (RFC 1951) decoder.
//
// Output goes into a 32 KB circular window (the first 32768 bytes of
// DecodeBuffer).  Each time the window fills, it is handed to the sink in
// one piece and decoding starts again at its beginning, the old contents
// serving as history.  At the end of the stream the partly filled window is
// handed over and the sink flushed.  On an error nothing more is handed
// over, so the output file holds exactly the OutputBuffer fills completed
// before it.
//
// A distance reaching before the member's first byte is invalid data: the
// window is not cleared between members, so such a copy would take bytes of
// an earlier member (or of nothing at all) into this one.
//
// Two paths decode the symbols of a Huffman block.  The fast loop runs while
// InputBuffer holds plenty of unread bytes and a longest match fits well
// before the window's end, so it checks neither inside a round; the careful
// path takes one symbol at a time near those ends, feeding bytes one by one
// across InputBuffer refills and handing the window over when it fills.
// Both consume exactly the same bits and produce exactly the same bytes.
//
// Bit input.  `buf` holds the next `count` bits of the stream, the first in
// bit 0; bytes enter above the bits already held.  Bits of `buf` above
// `count` are either zero or the true next bits of the stream (a refill may
// load a few bits more than it counts); ORing the same byte in again later
// therefore changes nothing.  Refills bring `count` to 56 or more, enough for a
// whole length/distance pair (15 + 5 + 15 + 13 bits) without another one.
//
// After the member's compressed data ends, the last byte is fed in again as
// often as needed.  A valid stream only ever looks ahead into such bytes; a
// stream that consumes them is damaged and is stopped as invalid data, so a
// damaged member cannot run on without end.
#include "decoders/inflate.h"

#include <bit>
#include <cstring>

#include "decoders/inflate_tables.h"
#include "state/decode_io.h"

using namespace inflate;

namespace {

constexpr unsigned kWindow = kInflateWindowSize;
constexpr unsigned kMaxMatch = 258;

// The fast loop's bounds.  They are what keeps every load and store of a
// round inside InputBuffer's unread bytes and inside the window, whatever
// the data: a round may start only with the read position at most
// kFastInputMargin bytes before the end of the unread bytes and the output
// position at most at kFastWindowLimit.  The loop does not test that before
// every round: from the positions at the start of a run of rounds and the
// most a round can move them on (kRoundInput, kRoundOutput), it works out
// how many rounds in a row are sure to start within the bounds.
//
// Input: a round refills the bit buffer at most three times; each refill
// loads 8 bytes at the read position and moves it on by at most 7, so a
// round reads at most 7 + 7 + 7 + 8 = 29 bytes from where it started and
// moves the read position on by at most 21.
constexpr std::int32_t kFastInputMargin = 32;
constexpr std::size_t kRoundInput = 21;
// Window: a round writes at most two literals and then one longest match, or
// three literals.  A match is copied in whole words that may run up to
// kCopySlack bytes past its end; those bytes, once the window has wrapped
// (older history), are saved before the copy and put back after it, and
// before that are nothing of this member yet.  The limit test comes before
// the literals, so the margin counts them too.
constexpr unsigned kLiteralsBeforeMatch = 2;
constexpr unsigned kCopySlack = 16;
constexpr unsigned kFastWindowLimit = kWindow - (kLiteralsBeforeMatch + kMaxMatch + kCopySlack);
constexpr std::size_t kRoundOutput = kLiteralsBeforeMatch + kMaxMatch;

struct BitInput {
    std::uint64_t buf;
    unsigned count;
    std::uint32_t overread;  // bytes fed in after the member's data ended
    WORD cell;               // the byte last delivered by ReadInputByte
};

struct State {
    BitInput bits;
    unsigned char* window;
    unsigned position;  // next byte of the window to be written
    bool wrapped;       // the window has been filled once: all of it is this member's output
};

// The next 8 input bytes as a number, the first byte lowest.
inline std::uint64_t LoadLittleEndian64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

inline std::uint64_t LowBits(std::uint64_t v, unsigned n) { return v & ((std::uint64_t{1} << n) - 1); }

inline void Drop(BitInput& b, unsigned n) {
    b.buf >>= n;
    b.count -= n;
}

// Brings the bit buffer to at least 56 bits.  False when bits fed in after the
// end of the member's data have already been consumed.
bool Fill(BitInput& b) {
    if (b.count >= 56) return true;
    if (MemberInput.unread >= 8) {
        b.buf |= LoadLittleEndian64(MemberInput.readPosition) << b.count;
        const unsigned taken = (63 - b.count) >> 3;
        MemberInput.readPosition += taken;
        MemberInput.unread -= static_cast<std::int32_t>(taken);
        b.count |= 56;
        return true;
    }
    do {
        if (b.overread != 0 || ReadInputByte(&b.cell) == 0) {
            if (b.count < 8 * b.overread) return false;
            ++b.overread;
        }
        b.buf |= std::uint64_t{static_cast<unsigned char>(b.cell)} << b.count;
        b.count += 8;
    } while (b.count < 56);
    return true;
}

inline bool Need(BitInput& b, unsigned n) { return b.count >= n || Fill(b); }

// The entry of the next codeword; a link to a sub-table is followed (its
// first-level bits dropped).  Needs 15 valid bits.
inline std::uint32_t Lookup(BitInput& b, const DecodeTable& t) {
    std::uint32_t e = t.entries[LowBits(b.buf, t.bits)];
    if (EntryIsLink(e)) {
        Drop(b, EntryBits(e));
        e = t.entries[EntryValue(e) + LowBits(b.buf, EntryCodeLength(e))];
    }
    return e;
}

// Base plus extra bits of a length or distance entry, whose bits are then dropped.
inline unsigned TakeValue(BitInput& b, std::uint32_t e) {
    const unsigned v = EntryValue(e) + static_cast<unsigned>(LowBits(b.buf, EntryBits(e)) >> EntryCodeLength(e));
    Drop(b, EntryBits(e));
    return v;
}

bool WindowFull(State& s) {
    if (!FlushWindow(kWindow)) return false;
    s.position = 0;
    s.wrapped = true;
    return true;
}

inline bool PutWindowByte(State& s, unsigned char c) {
    s.window[s.position++] = c;
    return s.position != kWindow || WindowFull(s);
}

// Unaligned 8-byte moves, byte order as in memory.
inline std::uint64_t LoadWord(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline void StoreWord(unsigned char* p, std::uint64_t v) { std::memcpy(p, &v, 8); }

// Copies a match of `length` bytes from `distance` back; the source lies
// wholly behind the destination (src < dst) and neither crosses the
// window's end.  Exactly `length` bytes are written: the bytes after them
// are history still needed.
inline void CopyMatch(unsigned char* dst, const unsigned char* src, unsigned length) {
    const std::size_t distance = static_cast<std::size_t>(dst - src);
    if (distance >= 8 && length >= 8) {
        // Eight bytes at a time: each load lies at least 8 bytes behind its
        // store, so it reads only bytes already final.  The last word is
        // placed to end exactly at the end of the match.
        unsigned i = 0;
        do {
            StoreWord(dst + i, LoadWord(src + i));
            i += 8;
        } while (i + 8 <= length);
        if (i < length) StoreWord(dst + length - 8, LoadWord(src + length - 8));
    } else if (distance == 1) {
        std::memset(dst, *src, length);
    } else {
        // A short period repeats the bytes just produced.
        for (unsigned i = 0; i < length; ++i) dst[i] = src[i];
    }
}

// The kCopySlack bytes after a fast-loop match, saved before the copy and
// put back after it.
struct Slack {
    unsigned char bytes[kCopySlack];
};

inline Slack SaveSlack(const unsigned char* p) {
    Slack s;
    std::memcpy(s.bytes, p, kCopySlack);
    return s;
}

inline void RestoreSlack(unsigned char* p, const Slack& s) { std::memcpy(p, s.bytes, kCopySlack); }

// The fast loop's copy of a match from src to dst, the source wholly
// behind the destination within the window.  Whole 8-byte words, which may
// run up to 15 bytes past the match (kCopySlack bytes after it must lie in
// the window; the caller saves and restores them when they matter).
//  - distance 8 or more: each load lies at least 8 bytes behind its store,
//    so it reads only bytes already final (or, past the match's end, bytes
//    whose copies land past the end too).  Two words are copied at once:
//    most matches are at most 16 bytes long.
//  - distance 1: the byte repeated across a word.
//  - distance 2 to 7: a word copied, then the position moved on by the
//    distance: each step adds `distance` correct bytes, the word's rest
//    being overwritten by the next step.
inline void CopyBehind(unsigned char* dst, const unsigned char* src, std::size_t length) {
    unsigned char* const end = dst + length;
    if (dst - src >= 8) [[likely]] {
        StoreWord(dst, LoadWord(src));
        StoreWord(dst + 8, LoadWord(src + 8));
        if (length <= 16) [[likely]]
            return;
        dst += 16;
        src += 16;
        do {
            StoreWord(dst, LoadWord(src));
            dst += 8;
            src += 8;
            // An empty statement the compiler cannot see through: without
            // it this loop becomes vector copies behind an overlap test
            // whose set-up every match pays for.
            asm("" : "+r"(dst));
        } while (dst < end);
    } else if (dst - src == 1) {
        const std::uint64_t pattern = 0x0101010101010101ull * *src;
        do {
            StoreWord(dst, pattern);
            dst += 8;
        } while (dst < end);
    } else [[unlikely]] {
        const std::size_t distance = static_cast<std::size_t>(dst - src);
        do {
            StoreWord(dst, LoadWord(src));
            dst += distance;
            src += distance;
        } while (dst < end);
    }
}

// A fast-loop match whose source lies ahead of the destination (older
// history, reached through the window's wrap) and ends kCopySlack bytes or
// more before the window's end: whole words, each read before any store
// could reach it, as the stores trail the loads.
inline void CopyAhead(unsigned char* dst, const unsigned char* src, std::size_t length) {
    unsigned char* const end = dst + length;
    do {
        StoreWord(dst, LoadWord(src));
        dst += 8;
        src += 8;
    } while (dst < end);
}

// A match anywhere in the window, split at the window's end as needed.
bool CopyCareful(State& s, unsigned distance, unsigned length) {
    if (distance > s.position && !s.wrapped) return false;  // before the member's first byte
    unsigned source = (s.position - distance) & (kWindow - 1);
    while (length > 0) {
        const unsigned furthest = source > s.position ? source : s.position;
        const unsigned chunk = length < kWindow - furthest ? length : kWindow - furthest;
        unsigned char* dst = s.window + s.position;
        const unsigned char* src = s.window + source;
        if (source > s.position) {
            // The source lies ahead in the window (an older part of the
            // history); reading ahead of the writes, a forward copy is a move.
            std::memmove(dst, src, chunk);
        } else {
            CopyMatch(dst, src, chunk);
        }
        length -= chunk;
        s.position += chunk;
        source = (source + chunk) & (kWindow - 1);
        if (s.position == kWindow && !WindowFull(s)) return false;
    }
    return true;
}

enum class FastExit { Leave, EndOfBlock, Invalid };

// The low n bits of v, n (taken from the low byte of n) below 64.  With
// BMI2 this is one instruction that leaves v intact; the compilers find it
// from the portable form only when nothing else shares the all-ones
// constant, which a loop full of masks defeats.
template <bool kBmi2>
[[gnu::always_inline]] inline std::uint64_t Low(std::uint64_t v, std::uint32_t n) {
#if defined(__x86_64__)
    if constexpr (kBmi2) {
        std::uint64_t r;
        // Only the low byte of the index register counts: no need to widen n.
        asm("bzhi %q2, %1, %0" : "=r"(r) : "r"(v), "r"(n));
        return r;
    }
#endif
    return v & ((std::uint64_t{1} << (n & 63)) - 1);
}

// The hot loop: runs while at least kFastInputMargin unread bytes remain in
// InputBuffer and a round still fits before the window's end, so it needs no
// input or window checks inside a round.
//
// Bit accounting.  A refill is one unaligned 8-byte load, branch-free, and
// leaves 56 to 63 bits in the buffer.  Only the low 8 bits of `count` hold
// the number of valid bits: a whole table entry is subtracted from it, and
// since an entry's low 8 bits are the bits it consumes, the low byte of the
// difference is the true count (the bits above it are noise).  Each entry
// is consumed before its kind is tested, with the buffer as it was kept in
// `saved` for the extra bits of a length or distance.
//
// Per round, after a refill: up to three literals (first-level entries,
// each at most 11 bits, with the next entry looked up as soon as the bits of
// the previous one are gone), or up to two literals and a length (at most
// 15 + 5 bits).  That leaves at least 56 - 42 = 14 bits, enough to look the
// distance up in its first level (8 bits).  The buffer is refilled before the
// distance is consumed unless it holds the distance's bits (its entry's low
// byte: at most 8 + 13) and the 11 that the next round's first lookup needs;
// a distance through a sub-table refills again after its first 8 bits (then
// at most 7 + 13 bits follow).  So a round refills at most three times, and
// ends with the next round's first entry looked up before the match is
// copied.
//
// Before the window has wrapped, the bytes after the output position are
// nothing of this member's, so a match may overwrite them freely and a
// distance beyond the position is invalid.  After it has wrapped they are
// history still to be reached: the loop then saves the kCopySlack bytes
// after each match and puts them back.  The loop is built for each case, and
// for any x86-64 (or other) processor as well as with the BMI2 instructions
// (shifts by a register without the flags, and masks of n low bits in one
// instruction), chosen at run time.
template <bool kWrapped, bool kBmi2>
[[gnu::always_inline]] inline FastExit FastLoopBody(State& s, const BlockTables& tables) {
    // One pointer for both tables: the distance table is at a fixed offset.
    const std::uint32_t* const lit = tables.entries;
    auto distanceEntry = [&](std::size_t index) { return lit[kLitLenEntries + index]; };
    const std::uint32_t litBits = tables.litLen.bits;
    unsigned char* in = MemberInput.readPosition;
    const unsigned char* const inLimit = in + (MemberInput.unread - kFastInputMargin);
    unsigned char* const window = s.window;
    unsigned char* out = window + s.position;
    unsigned char* const outLimit = window + kFastWindowLimit;
    std::uint64_t buf = s.bits.buf;
    std::uint32_t count = s.bits.count;
    std::uint64_t saved;
    FastExit exit = FastExit::Leave;

    auto refill = [&] {
        buf |= LoadLittleEndian64(in) << (count & 63);
        in += 7 - ((count >> 3) & 7);
        count |= 56;
    };
    // Consumes the bits of entry e (its low 8 bits), keeping the buffer as it was.
    auto consume = [&](std::uint32_t e) {
        saved = buf;
        buf >>= e & 63;
        count -= e;
    };
    // The entry of a sub-table that link entry e leads to (its bits consumed).
    auto follow = [&](const std::uint32_t* table, std::uint32_t e) {
        return table[EntryValue(e) + Low<kBmi2>(buf, EntryCodeLength(e))];
    };
    // Base plus extra bits of the length or distance entry e just consumed.
    // The shift is the codeword length, bits 8 to 11: bits 12 and 13 are
    // clear in such an entry, so the low 6 bits of e rotated by 8 are it (a
    // rotation is one instruction that leaves e intact, with BMI2).
    auto value = [&](std::uint32_t e) {
        return std::size_t{EntryValue(e)} + (Low<kBmi2>(saved, e) >> (std::rotr(e, 8) & 63));
    };

    refill();
    std::uint32_t e = lit[Low<kBmi2>(buf, litBits)];
    while (exit == FastExit::Leave && in <= inLimit && out <= outLimit) {
        // Rounds sure to start within the bounds: this one, and as many more
        // as the room left allows at the most each round can take.
        std::size_t rounds = 1 + std::min(static_cast<std::size_t>(inLimit - in) / kRoundInput,
                                          static_cast<std::size_t>(outLimit - out) / kRoundOutput);
        do {
            refill();
            consume(e);
            if (e & kLiteral) {
                *out++ = static_cast<unsigned char>(EntryLiteral(e));
                e = lit[Low<kBmi2>(buf, litBits)];
                consume(e);
                if (e & kLiteral) {
                    *out++ = static_cast<unsigned char>(EntryLiteral(e));
                    e = lit[Low<kBmi2>(buf, litBits)];
                    consume(e);
                    if (e & kLiteral) {
                        *out++ = static_cast<unsigned char>(EntryLiteral(e));
                        e = lit[Low<kBmi2>(buf, litBits)];
                        continue;
                    }
                }
            }
            if (e & kExceptional) [[unlikely]] {
                if (e & kLink) {
                    e = follow(lit, e);
                    consume(e);
                    if (e & kLiteral) {
                        *out++ = static_cast<unsigned char>(EntryLiteral(e));
                        e = lit[Low<kBmi2>(buf, litBits)];
                        continue;
                    }
                }
                if (e & kExceptional) {
                    exit = (e & kEndOfBlock) ? FastExit::EndOfBlock : FastExit::Invalid;
                    break;
                }
            }
            const std::size_t length = value(e);

            std::uint32_t d = distanceEntry(buf & ((1u << kDistanceBits) - 1));
            if (static_cast<std::uint8_t>(count) < static_cast<std::uint8_t>(d + kLitLenBits)) refill();
            consume(d);
            if (d & kExceptional) [[unlikely]] {
                if (!(d & kLink)) {
                    exit = FastExit::Invalid;
                    break;
                }
                refill();
                d = follow(lit + kLitLenEntries, d);
                consume(d);
                if (d & kExceptional) {
                    exit = FastExit::Invalid;
                    break;
                }
            }
            const std::size_t distance = value(d);
            e = lit[Low<kBmi2>(buf, litBits)];

            if constexpr (!kWrapped) {
                const unsigned char* const source = out - distance;
                if (source < window) [[unlikely]] {
                    exit = FastExit::Invalid;
                    break;
                }
                CopyBehind(out, source, length);
            } else {
                const auto position = static_cast<std::size_t>(out - window);
                const Slack after = SaveSlack(out + length);
                if (distance <= position) {
                    CopyBehind(out, out - distance, length);
                } else {
                    // The source lies in the older history ahead of the output
                    // position and may continue at the window's beginning.
                    const std::size_t source = position + kWindow - distance;
                    if (source + length + kCopySlack <= kWindow) {
                        CopyAhead(out, window + source, length);
                    } else {
                        const std::size_t first = kWindow - source < length ? kWindow - source : length;
                        std::memmove(out, window + source, first);
                        if (first < length) CopyMatch(out + first, window, static_cast<unsigned>(length - first));
                    }
                }
                RestoreSlack(out + length, after);
            }
            out += length;
        } while (--rounds != 0);
    }

    MemberInput.unread -= static_cast<std::int32_t>(in - MemberInput.readPosition);
    MemberInput.readPosition = in;
    s.bits.buf = buf;
    s.bits.count = count & 0xFF;
    s.position = static_cast<unsigned>(out - window);
    return exit;
}

using FastLoopFunction = FastExit (*)(State&, const BlockTables&);

template <bool kWrapped>
FastExit FastLoopPortable(State& s, const BlockTables& tables) {
    return FastLoopBody<kWrapped, false>(s, tables);
}

#if defined(__x86_64__)
template <bool kWrapped>
__attribute__((target("bmi2"))) FastExit FastLoopBmi2(State& s, const BlockTables& tables) {
    return FastLoopBody<kWrapped, true>(s, tables);
}
#endif

struct FastLoops {
    FastLoopFunction unwrapped;
    FastLoopFunction wrapped;
};

FastLoops ChooseFastLoops() {
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("bmi2")) return {FastLoopBmi2<false>, FastLoopBmi2<true>};
#endif
    return {FastLoopPortable<false>, FastLoopPortable<true>};
}

const FastLoops kFastLoops = ChooseFastLoops();

FastExit FastLoop(State& s, const BlockTables& tables) {
    if (MemberInput.unread < kFastInputMargin || s.position > kFastWindowLimit) return FastExit::Leave;
    return (s.wrapped ? kFastLoops.wrapped : kFastLoops.unwrapped)(s, tables);
}

// The data of a Huffman-coded block.
int DecodeBlockData(State& s, const BlockTables& tables) {
    const DecodeTable& litLen = tables.litLen;
    const DecodeTable& distance = tables.distance;
    BitInput& b = s.bits;
    for (;;) {
        switch (FastLoop(s, tables)) {
            case FastExit::EndOfBlock: return kInflateOk;
            case FastExit::Invalid: return kInflateBadData;
            case FastExit::Leave: break;
        }
        // One symbol the careful way: near the end of InputBuffer or of the window.
        if (!Fill(b)) return kInflateBadData;
        std::uint32_t e = Lookup(b, litLen);
        if (e & kLiteral) {
            Drop(b, EntryBits(e));
            if (!PutWindowByte(s, static_cast<unsigned char>(EntryLiteral(e)))) return kInflateBadData;
            continue;
        }
        if (e & kEndOfBlock) {
            Drop(b, EntryBits(e));
            return kInflateOk;
        }
        if (e & kExceptional) return kInflateBadData;
        const unsigned length = TakeValue(b, e);
        const std::uint32_t d = Lookup(b, distance);
        if (d & kExceptional) return kInflateBadData;  // also: a length with no distance code
        if (!CopyCareful(s, TakeValue(b, d), length)) return kInflateBadData;
    }
}

// A byte taken from the bit buffer (which must be at a byte boundary).
bool TakeByte(BitInput& b, unsigned* byte) {
    if (!Need(b, 8)) return false;
    *byte = static_cast<unsigned>(b.buf & 0xFF);
    Drop(b, 8);
    return b.count >= 8 * b.overread;
}

int StoredBlock(State& s) {
    BitInput& b = s.bits;
    Drop(b, b.count & 7);
    unsigned header[4];
    for (unsigned& h : header)
        if (!TakeByte(b, &h)) return kInflateBadData;
    unsigned length = header[0] | (header[1] << 8);
    if (length != (~(header[2] | (header[3] << 8)) & 0xFFFF)) return kInflateBadData;

    // Whole bytes still held in the bit buffer come first.
    while (length > 0 && b.count >= 8) {
        unsigned c;
        if (!TakeByte(b, &c) || !PutWindowByte(s, static_cast<unsigned char>(c))) return kInflateBadData;
        --length;
    }
    if (length == 0) return kInflateOk;
    // The buffer is empty now; the bits a refill loaded beyond its count
    // belong to bytes about to be copied directly, so they must go.
    b.buf = 0;
    while (length > 0) {
        if (MemberInput.unread <= 0 && (b.overread != 0 || RefillInput() == 0)) return kInflateBadData;
        unsigned chunk = length;
        if (chunk > static_cast<unsigned>(MemberInput.unread)) chunk = static_cast<unsigned>(MemberInput.unread);
        if (chunk > kWindow - s.position) chunk = kWindow - s.position;
        std::memcpy(s.window + s.position, MemberInput.readPosition, chunk);
        MemberInput.readPosition += chunk;
        MemberInput.unread -= static_cast<std::int32_t>(chunk);
        length -= chunk;
        s.position += chunk;
        if (s.position == kWindow && !WindowFull(s)) return kInflateBadData;
    }
    return kInflateOk;
}

int FixedBlock(State& s) {
    return DecodeBlockData(s, FixedBlockTables()) == kInflateOk ? kInflateOk : kInflateBadData;
}

// Storage of the tables of the current dynamic block: the program's own,
// or, on a thread decoding aside, the storage that thread was given.  Only
// the pointer is per thread, so a new thread does not clear 44 KB of it.
InflateTableStorage g_programTables;
thread_local constinit InflateTableStorage* t_tables = &g_programTables;

// The order in which the code-length code's lengths are sent.
constexpr unsigned char kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

int DynamicBlock(State& s) {
    // The header is read through local copies of the bit buffer, kept in
    // registers; Fill works on them written back, at the same points as
    // Need would call it.
    BitInput& b = s.bits;
    std::uint64_t buf = b.buf;
    unsigned count = b.count;
    auto need = [&](unsigned n) {
        if (count >= n) return true;
        b.buf = buf;
        b.count = count;
        const bool filled = Fill(b);
        buf = b.buf;
        count = b.count;
        return filled;
    };
    auto drop = [&](unsigned n) {
        buf >>= n;
        count -= n;
    };

    if (!need(14)) return kInflateBadData;
    const unsigned litLenCount = 257 + static_cast<unsigned>(buf & 0x1F);
    const unsigned distanceCount = 1 + static_cast<unsigned>((buf >> 5) & 0x1F);
    const unsigned codeLengthCount = 4 + static_cast<unsigned>((buf >> 10) & 0xF);
    drop(14);
    if (litLenCount > 286 || distanceCount > 30) return kInflateBadData;

    std::uint8_t lengths[286 + 30];
    std::memset(lengths, 0, 19);
    for (unsigned i = 0; i < codeLengthCount; ++i) {
        if (!need(3)) return kInflateBadData;
        lengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(buf & 7);
        drop(3);
    }
    DecodeTable codeLengths{t_tables->codeLength, kCodeLengthEntries, 0};
    int r = BuildDecodeTable(lengths, 19, kCodeLengthAlphabet, &codeLengths, kCodeLengthBits);
    if (r != kTableComplete) return r;

    // Literal/length and distance lengths form one sequence; repeats may run
    // from the one into the other.
    const unsigned total = litLenCount + distanceCount;
    const std::uint64_t codeLengthMask = (std::uint64_t{1} << codeLengths.bits) - 1;
    unsigned previous = 0;
    unsigned perLength[kMaxCodeLength + 1] = {};  // of both codes, counted as they come
    for (unsigned i = 0; i < total;) {
        if (!need(14)) return kInflateBadData;
        const std::uint32_t e = codeLengths.entries[buf & codeLengthMask];
        if (!(e & kLiteral)) return kInflateBadData;  // an invalid entry
        drop(EntryBits(e));
        const unsigned symbol = EntryLiteral(e);
        if (symbol < 16) {
            lengths[i++] = static_cast<std::uint8_t>(symbol);
            ++perLength[symbol];
            previous = symbol;
            continue;
        }
        unsigned repeat;
        unsigned value = 0;
        if (symbol == 16) {
            repeat = 3 + static_cast<unsigned>(buf & 3);
            drop(2);
            value = previous;
        } else if (symbol == 17) {
            repeat = 3 + static_cast<unsigned>(buf & 7);
            drop(3);
            previous = 0;
        } else {
            repeat = 11 + static_cast<unsigned>(buf & 0x7F);
            drop(7);
            previous = 0;
        }
        if (i + repeat > total) return kInflateBadData;
        std::memset(lengths + i, static_cast<int>(value), repeat);
        perLength[value] += repeat;
        i += repeat;
    }
    b.buf = buf;
    b.count = count;

    // The distance lengths counted apart (at most 30), the literal/length
    // counts are what remains.
    unsigned distancePerLength[kMaxCodeLength + 1];
    CountLengths(lengths + litLenCount, distanceCount, distancePerLength);
    for (unsigned len = 0; len <= kMaxCodeLength; ++len) perLength[len] -= distancePerLength[len];
    r = BuildCountedTable(lengths, litLenCount, perLength, kLitLenAlphabet, &t_tables->block.litLen, kLitLenBits);
    if (r != kTableComplete) return r;
    r = BuildDistanceTable(lengths + litLenCount, distanceCount, distancePerLength, &t_tables->block);
    if (r != kTableComplete) return r;
    return DecodeBlockData(s, t_tables->block) == kInflateOk ? kInflateOk : kInflateBadData;
}

}  // namespace

void UseInflateTables(InflateTableStorage* storage) { t_tables = storage; }

bool FlushWindow(DWORD count) { return HandOverToSink(DecodeBuffer, count); }

int InflateStream() {
    if (DecodeBuffer == nullptr) return kInflateNoMemory;
    State s{};
    s.window = DecodeBuffer;
    bool last = false;
    while (!last) {
        if (!Need(s.bits, 3)) return kInflateBadData;
        last = (s.bits.buf & 1) != 0;
        const unsigned type = static_cast<unsigned>((s.bits.buf >> 1) & 3);
        Drop(s.bits, 3);
        int r;
        switch (type) {
            case 0: r = StoredBlock(s); break;
            case 1: r = FixedBlock(s); break;
            case 2: r = DynamicBlock(s); break;
            default: return kInflateBadBlock;
        }
        if (r != kInflateOk) return r;
    }
    // The last codeword must not have been made of bytes that were never there.
    if (s.bits.count < 8 * s.bits.overread) return kInflateBadData;
    if (!FlushWindow(s.position)) return kInflateBadData;
    if (Sink.pending != 0) Flush();
    return kInflateOk;
}
