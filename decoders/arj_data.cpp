// The start step shared by ARJ methods 1 to 4.
#include <cstring>

#include "decoders/arj.h"
#include "decoders/arj_bits.h"
#include "state/decode_io.h"

void DecodeArjData(unsigned method, HFILE archive, DWORD compressedSize, DWORD uncompressedSize) {
    // The sink's start-of-member resets; the ring position is its pending count.
    BeginMember();
    Sink.percentBase = uncompressedSize;
    if (!Sink.OutputBuffer || Sink.outputSize < kArjDictionarySize) return;
    if (method != 14 && !DecodeBuffer) return;
    static_assert(sizeof(ArjTables) <= kDecodeBufferSize, "ARJ tables must fit the DecodeBuffer");

    // Sound data never reaches behind the member's first byte; damaged data
    // that does reads zeros, not what an earlier member left in the buffer.
    std::memset(Sink.OutputBuffer, 0, kArjDictionarySize);

    ArjBeginInput(archive, compressedSize);
    ArjBits.Start();
    if (method == 14)
        DecodeArjFast();
    else
        DecodeArjLz();
}
