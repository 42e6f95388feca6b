// The start step shared by ARJ methods 1 to 4.
#include "decoders/arj.h"
#include "decoders/arj_bits.h"
#include "extract/output_sink.h"
#include "shell/settings.h"

void DecodeArjData(const MemberHeader* member) {
    // The sink's start-of-member resets; the ring position is its pending count.
    BeginMember();
    Sink.percentBase = member->uncompressedSize;
    if (!Sink.OutputBuffer || Sink.outputSize < kArjDictionarySize) return;
    if (member->method != 14 && !DecodeBuffer) return;
    static_assert(sizeof(ArjTables) <= kDecodeBufferSize, "ARJ tables must fit the DecodeBuffer");

    ArjBeginInput(member->fileHandle, member->compressedSize);
    ArjBits.Start();
    if (member->method == 14)
        DecodeArjFast();
    else
        DecodeArjLz();
}
