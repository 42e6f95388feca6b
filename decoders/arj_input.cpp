// The ARJ decoders read the member's compressed bytes themselves, one
// InputBuffer at a time, never past the member's compressed size.
#include "decoders/arj_bits.h"

#include "state/decode_io.h"

ArjBitReader ArjBits;

void ArjBeginInput(HFILE archive, DWORD compressedSize) {
    MemberInput.archive = archive;
    CurrentHeader.compressedSize = compressedSize;
}

ArjChunk ArjNextChunk() {
    // When the archive ends (or fails) inside the member, the rest reads as
    // zero bits, and the CRC check reports the member.
    const DWORD got = RefillInput();
    if (got == 0) return {nullptr, nullptr};
    return {MemberInput.InputBuffer, MemberInput.InputBuffer + got};
}
