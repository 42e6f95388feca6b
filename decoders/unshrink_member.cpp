// The member driver of Unshrink: decoding and the closing CRC check.
#include "decoders/bit_reader.h"
#include "decoders/decoders.h"
#include "decoders/member_input.h"
#include "decoders/unshrink.h"
#include "extract/dispatch.h"

void UnshrinkMember(MemberHeader* member, HWND owner) {
    const HFILE output = OpenZipMember(member, owner, "Unshrinking ");
    if (output == 0) return;
    ResetBitReader();
    UnshrinkStream();
    FreeWorkBuffers();
    FinishMember(output, member);
}
