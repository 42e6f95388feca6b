// The global heap: blocks of at most 64 KB, fixed or movable.
//
// The heap has a ceiling (total bytes that may be allocated at once) so that
// every allocation-failure path of the program can be reached in tests; the
// environment variable BRINDLEMOOR_HEAP sets it for a run (default 64 MB).
#pragma once

#include "platform/types.h"

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;

// The largest single block the heap hands out.
inline constexpr DWORD kLargestSegment = 65536;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// Resizes a block; null when it cannot (the block is then unchanged).
// Shrinking never moves the data.  Growing may move it, so a block that is
// locked grows only when GMEM_MOVEABLE is among the flags (its old pointer
// is then stale); GMEM_ZEROINIT clears the added bytes.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // null on success
// The size of the largest block that could be allocated now, if blocks had
// no size limit: callers cut it to what one block may hold.
DWORD GlobalCompact(DWORD wanted);

// Test and tuning hooks: the ceiling on bytes in use, and the bytes in use.
void SetGlobalHeapCeiling(DWORD bytes);
DWORD GlobalHeapCeiling();
DWORD GlobalBytesInUse();
