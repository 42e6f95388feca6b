// The driver of Deflated members: decode, then time stamp and CRC check.
#include "decoders/inflate.h"
#include "decoders/inflate_aside.h"
#include "extract/decode_ahead.h"
#include "extract/dispatch.h"
#include "extract/method_drivers.h"
#include "extract/zip_member.h"
#include "state/decode_io.h"

void InflateMember(MemberHeader* member, HWND owner) {
    const HFILE output = OpenZipMember(member, owner, "Inflating ");
    if (output == 0) return;
    // A damaged stream shows as a CRC mismatch in FinishMember.
    DecodedAhead decoded;
    if (DecodeBuffer != nullptr && TakeDecodedAhead(member, &decoded))
        ReplayInflated(decoded.data.get(), decoded.size);
    else
        InflateStream();
    FreeWorkBuffers();
    FinishMember(output, member);
}
