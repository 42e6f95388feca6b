// The ARJ decoders read the member's compressed bytes themselves, one
// InputBuffer at a time, never past the member's compressed size.
#include "decoders/arj_bits.h"

#include "decoders/member_input.h"
#include "platform/files.h"

ArjBitReader ArjBits;

namespace {

HFILE g_archive = HFILE_ERROR;
DWORD g_left = 0;  // compressed bytes of the member not yet read

}  // namespace

void ArjBeginInput(HFILE archive, DWORD compressedSize) {
    g_archive = archive;
    g_left = compressedSize;
}

ArjChunk ArjNextChunk() {
    unsigned char* buffer = MemberInput.InputBuffer;
    DWORD want = MemberInput.capacity < g_left ? MemberInput.capacity : g_left;
    if (!buffer || want == 0) return {nullptr, nullptr};
    const UINT got = _lread(g_archive, buffer, want);
    if (got == static_cast<UINT>(-1) || got == 0) {
        // The archive ends (or fails) inside the member: the rest reads as
        // zero bits, and the CRC check reports the member.
        g_left = 0;
        return {nullptr, nullptr};
    }
    g_left -= got;
    return {buffer, buffer + got};
}
