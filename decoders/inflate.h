// Deflate decoding (ZIP method 8) of one member, from MemberInput into the
// OutputSink through a 32 KB window.
#pragma once

#include "decoders/inflate_tables.h"
#include "platform/types.h"

// Results of InflateStream.
inline constexpr int kInflateOk = 0;
inline constexpr int kInflateBadData = 1;
inline constexpr int kInflateBadBlock = 2;  // block type 3, or an over-subscribed code
inline constexpr int kInflateNoMemory = 3;  // no window (DecodeBuffer was never allocated)

// The window is the first 32768 bytes of DecodeBuffer.
inline constexpr DWORD kInflateWindowSize = 32768;

// Decodes the whole member: compressed bytes come from MemberInput (set up
// by BeginMemberDecode), decoded bytes go to the sink, which is flushed at
// the end.  On any error nothing more is handed to the sink: bytes still in
// the window or pending in OutputBuffer are dropped.
int InflateStream();

// Storage for the tables of a dynamic block.  The program's thread has its
// own; another thread that decodes gives its storage with UseInflateTables.
struct InflateTableStorage {
    inflate::BlockTables block;
    std::uint32_t codeLength[inflate::kCodeLengthEntries];
};
void UseInflateTables(InflateTableStorage* storage);

// Hands window bytes 0 to count - 1 to the sink, filling OutputBuffer and
// flushing it each time it is full.  False when the sink has no buffer.
bool FlushWindow(DWORD count);

