// The member driver of Unshrink: status line, output file, buffers, decoding
// and the closing CRC check.
#include "decoders/bit_reader.h"
#include "decoders/decoders.h"
#include "decoders/member_input.h"
#include "decoders/member_status.h"
#include "decoders/unshrink.h"
#include "extract/dispatch.h"
#include "extract/output_file.h"
#include "extract/output_sink.h"
#include "platform/files.h"

void UnshrinkMember(MemberHeader* member, HWND owner) {
    char status[kStatusLineSize];
    ComposeMemberStatus(status, "Unshrinking ", member->name);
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
    UnshrinkStream();
    FreeWorkBuffers();
    FinishMember(output, member);
}
