// Everything a decoder sees of the program: its input (the compressed bytes
// of the member), its output sink (the buffer it decodes into and the flushes
// that pass the bytes on) and the cooperative yield.  What happens to flushed
// bytes (CRC, file, progress) is the engine's business, not the decoder's.
#pragma once

#include "platform/types.h"
#include "state/member_input.h"
#include "state/settings.h"

// One 65,534-byte block shared by all decoders for their tables and windows,
// made at start-up.
//
// The decoder's state (this block, the sink and the member input) is per
// thread: the program runs on one thread, and a member decoded ahead on a
// second thread (extract/decode_ahead.h) gets a block, sink and input of its
// own.  constinit keeps an access as cheap as that of a plain global.
inline constexpr DWORD kDecodeBufferSize = 65534;
extern HGLOBAL DecodeBufferHandle;
extern thread_local constinit unsigned char* DecodeBuffer;

struct OutputSink {
    unsigned char* OutputBuffer;  // the member's buffer (also a dictionary for some methods)
    DWORD outputSize;             // at most 65,534
    unsigned char* writePosition;
    DWORD pending;  // bytes in OutputBuffer not yet flushed
    DWORD flushed;  // this member's bytes already flushed

    unsigned char* CombiningBuffer;  // imploded members only; null when absent
    DWORD combiningSize;             // at most 65,535
    unsigned char* combiningPosition;
    DWORD combined;  // bytes gathered in CombiningBuffer, not yet written

    HFILE outputFile;  // 1 (no file) in check-only mode
    DWORD percentBase;  // the member's uncompressedSize
    std::int16_t LastMemberPercent;

    // A write of this member came back short or failed (typically the drive
    // filled after the space check).  Further writes are skipped and
    // FinishMember removes the partial file and reports it.
    bool writeFailed;

    // The member is decoded aside, into memory: a flush passes nothing on
    // and reports nothing, and the bytes stay in OutputBuffer.
    bool aside;
};

extern thread_local constinit OutputSink Sink;

// Starts a member: an empty buffer, a fresh CRC and no progress reported.
void BeginMember();
// Stores one byte; flushes and rewinds when the buffer is full.
inline void PutByte(unsigned char b);
// Block copy; the caller guarantees pending + n stays below the buffer size.
void AppendRun(const unsigned char* source, DWORD n);
// Passes the pending bytes on (CRC, output, progress) and keeps them in the
// buffer: decoders that use the buffer as their dictionary rewind themselves.
void Flush();
void FlushAndRewind();
// Hands count bytes to the sink as a decoder producing them would: appended
// to OutputBuffer, which is flushed and rewound each time it is full.  The
// flushes fall at the same bytes however the count is split between calls.
// False when the sink has no buffer.
bool HandOverToSink(const unsigned char* from, DWORD count);
// The closing write of a decoder that ends its member itself: the pending
// bytes and those gathered in CombiningBuffer, then the member's 100 % report.
void FlushLast();

// The cooperative yield.  Set by the Abort button (through a yield or a
// flush's progress report): the decoder must stop.
extern std::uint16_t AbortRequested;
extern std::uint16_t YieldCounter;
// Decoding steps between two yields; 0 never yields.
inline std::uint16_t MultitaskingFactor() { return g_settings.MultitaskingFactor; }
// Takes and dispatches at most one message (nothing when none is waiting).
void CooperativeYield();
// The per-step yield of the yielding decoders: one counter step, a yield every
// MultitaskingFactor steps.  Returns true when the decoder must stop.  The
// step is taken once per symbol, so it is inline; only the yield is a call.
inline bool YieldStep() {
    const std::uint16_t factor = MultitaskingFactor();
    if (factor != 0 && ++YieldCounter >= factor) {
        YieldCounter = 0;
        CooperativeYield();
    }
    return AbortRequested != 0;
}

inline void PutByte(unsigned char b) {
    *Sink.writePosition++ = b;
    if (++Sink.pending == Sink.outputSize) FlushAndRewind();
}
