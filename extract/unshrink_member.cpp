// The member driver of Unshrink: decoding and the closing CRC check.
#include "decoders/bit_reader.h"
#include "decoders/unshrink.h"
#include "extract/dispatch.h"
#include "extract/method_drivers.h"
#include "extract/zip_member.h"

void UnshrinkMember(MemberHeader* member, HWND owner) {
    const HFILE output = OpenZipMember(member, owner, "Unshrinking ");
    if (output == 0) return;
    ResetBitReader();
    UnshrinkStream();
    FreeWorkBuffers();
    FinishMember(output, member);
}
