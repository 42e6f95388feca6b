// The member driver of Explode.  Explode yields while it works, so an abort
// can interrupt it: the partial output is then deleted instead of checked.
#include "decoders/bit_reader.h"
#include "decoders/decoders.h"
#include "decoders/explode.h"
#include "decoders/member_input.h"
#include "decoders/member_status.h"
#include "extract/dispatch.h"
#include "extract/output_file.h"
#include "extract/output_sink.h"
#include "platform/files.h"

void ExplodeMember(MemberHeader* member, HWND owner) {
    char status[kStatusLineSize];
    ComposeMemberStatus(status, "Exploding ", member->name);
    SendStatus(0, status);
    const HFILE output = CreateOutputFile(member, owner);
    if (output == 0) return;
    Sink.outputFile = output;
    MemberInput.archive = member->fileHandle;
    TakeHeader(*member);
    _llseek(member->fileHandle, static_cast<LONG>(member->dataOffset), SEEK_FROM_START);
    if (!AllocateWorkBuffers(member)) return;
    BeginMemberDecode();
    ResetBitReader();
    ExplodeStream();
    FreeWorkBuffers();
    if (AbortRequested) DiscardOutput(output, member);
    else FinishMember(output, member);
}
