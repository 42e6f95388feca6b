// The driver of Deflated members: decode, then time stamp and CRC check.
#include "decoders/inflate.h"
#include "extract/dispatch.h"
#include "extract/method_drivers.h"
#include "extract/zip_member.h"

void InflateMember(MemberHeader* member, HWND owner) {
    const HFILE output = OpenZipMember(member, owner, "Inflating ");
    if (output == 0) return;
    // A damaged stream shows as a CRC mismatch in FinishMember.
    InflateStream();
    FreeWorkBuffers();
    FinishMember(output, member);
}
