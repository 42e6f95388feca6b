// The member driver of Explode.  Explode yields while it works, so an abort
// can interrupt it: the partial output is then deleted instead of checked.
#include "decoders/bit_reader.h"
#include "decoders/explode.h"
#include "extract/dispatch.h"
#include "extract/method_drivers.h"
#include "extract/zip_member.h"
#include "state/output_sink.h"

void ExplodeMember(MemberHeader* member, HWND owner) {
    const HFILE output = OpenZipMember(member, owner, "Exploding ");
    if (output == 0) return;
    ResetBitReader();
    ExplodeStream();
    FreeWorkBuffers();
    if (AbortRequested) DiscardOutput(output, member);
    else FinishMember(output, member);
}
