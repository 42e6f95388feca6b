// The driver of Deflated members: decode, then time stamp and CRC check.
#include "decoders/decoders.h"
#include "decoders/inflate.h"
#include "decoders/member_input.h"
#include "extract/dispatch.h"

void InflateMember(MemberHeader* member, HWND owner) {
    const HFILE output = OpenZipMember(member, owner, "Inflating ");
    if (output == 0) return;
    // A damaged stream shows as a CRC mismatch in FinishMember.
    InflateStream();
    FreeWorkBuffers();
    FinishMember(output, member);
}
