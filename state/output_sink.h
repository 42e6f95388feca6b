// The engine's side of the output stage every decoder writes into: CRC-32,
// file writes, progress reports, check-only mode and the run's totals.  The
// decoders themselves see only state/decode_io.h.
#pragma once

#include "platform/types.h"
#include "state/crc32.h"
#include "state/decode_io.h"

// Engine-wide flags and totals.
extern std::uint8_t CheckOnly;
extern DWORD SelectionTotal;
extern DWORD OverallDone;
extern DWORD DoneBeforeMember;

// The window progress reports go to for the current run (the progress
// window, or the minimised main window in quiet mode); none when null.
extern HWND ProgressWindow;

// part as a percentage of whole, truncated.  Counts are 32-bit; the product
// is taken in 64 bits so a member near 4 GB cannot wrap.  A whole of 0 (a
// header that claims an empty member which then decodes to bytes) gives 100.
// Not capped: a part past its whole gives more than 100.
DWORD Percent(DWORD part, DWORD whole);

// Writes count bytes of the member's output; a short or failed write sets
// Sink.writeFailed instead of passing unnoticed.
void WriteOutput(HFILE file, const void* bytes, DWORD count);
void SendStatus(int percent, const char* text);
void SendOverallPercent(DWORD percent);
