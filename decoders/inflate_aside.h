// Deflate decoding of a whole member held in memory, on the calling thread's
// own decoder state, and the hand-over of bytes so decoded to the sink.
//
// This lets a second thread decode the next member while the program writes
// the current one.  InflateAside never touches the program's sink, input,
// window, CRC or windows; ReplayInflated, on the program's thread, then
// passes the bytes on exactly as InflateStream would have passed them.
#pragma once

#include "platform/types.h"

// Decodes the Deflate stream in[0..inSize) into out.  out must hold
// expected + 1 bytes, the one more telling a stream that gives more than
// expected.  block, of kDecodeBufferSize bytes (the size the decoder's bounds
// are stated against), becomes this thread's DecodeBuffer, and tables its
// storage for the tables of dynamic blocks.  True only when
// the stream is sound (InflateStream would return kInflateOk for the same
// bytes) and gives exactly `expected` bytes.
struct InflateTableStorage;
bool InflateAside(const unsigned char* in, DWORD inSize, unsigned char* out, DWORD expected,
                  unsigned char* block, InflateTableStorage* tables);

// Hands the bytes of a stream decoded aside to the sink, with the flushes and
// progress reports InflateStream gives for the same stream.
void ReplayInflated(const unsigned char* bytes, DWORD count);
