// The shared output stage of every decoder: CRC-32, file writes, progress
// reports, check-only mode, and the cooperative yield.
#pragma once

#include "platform/types.h"
#include "extract/crc32.h"

// Private window messages sent to the progress window.
inline constexpr UINT MSG_SET_STATUS = 0xC156;    // wParam member %, lParam text or 0
inline constexpr UINT MSG_SET_PERCENT = 0x1040;   // wParam overall %
inline constexpr UINT MSG_SET_NEW_NAME = 0xE8CB;  // lParam the new output name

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
};

extern OutputSink Sink;

// Engine-wide flags and totals.
extern std::uint8_t CheckOnly;
extern std::uint16_t AbortRequested;
extern DWORD SelectionTotal;
extern DWORD OverallDone;
extern DWORD DoneBeforeMember;
extern std::uint16_t YieldCounter;

// The window progress reports go to for the current run (the progress
// window, or the minimised main window in quiet mode); none when null.
extern HWND ProgressWindow;

// part as a percentage of whole, truncated.  Counts are 32-bit; the product
// is taken in 64 bits so a member near 4 GB cannot wrap.  A whole of 0 (a
// header that claims an empty member which then decodes to bytes) gives 100.
// Not capped: a part past its whole gives more than 100.
DWORD Percent(DWORD part, DWORD whole);

void BeginMember();
// Stores one byte; flushes and rewinds when the buffer is full.
inline void PutByte(unsigned char b);
// Block copy; the caller guarantees pending + n stays below the buffer size.
void AppendRun(const unsigned char* source, DWORD n);
void Flush();
// Writes count bytes of the member's output; a short or failed write sets
// Sink.writeFailed instead of passing unnoticed.
void WriteOutput(HFILE file, const void* bytes, DWORD count);
void FlushAndRewind();
void SendStatus(int percent, const char* text);
void SendOverallPercent(DWORD percent);
// Takes and dispatches at most one message (nothing when none is waiting).
void CooperativeYield();

// The per-step yield of the yielding decoders: one counter step, a yield every
// MultitaskingFactor steps.  Returns true when the decoder must stop.
bool YieldStep();

inline void PutByte(unsigned char b) {
    *Sink.writePosition++ = b;
    if (++Sink.pending == Sink.outputSize) FlushAndRewind();
}
