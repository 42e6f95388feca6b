// The member driver of ARJ methods 1 to 4.
#include "decoders/arj.h"
#include "extract/dispatch.h"
#include "extract/member_status.h"
#include "extract/method_drivers.h"
#include "extract/output_file.h"
#include "platform/files.h"
#include "state/output_sink.h"

void UnArjMember(MemberHeader* member, HWND owner) {
    char status[kStatusLineSize];
    ComposeMemberStatus(status, "UnArjing ", member->name);
    SendStatus(0, status);

    const HFILE output = CreateOutputFile(member, owner);
    if (output == 0) return;
    Sink.outputFile = output;

    _llseek(member->fileHandle, static_cast<LONG>(member->dataOffset), SEEK_FROM_START);
    if (!AllocateWorkBuffers(member)) {
        // No member was decoded: an empty file must not pass for it.
        DiscardOutput(output, member);
        return;
    }

    DecodeArjData(member->method, member->fileHandle, member->compressedSize,
                  member->uncompressedSize);
    FreeWorkBuffers();

    if (AbortRequested)
        DiscardOutput(output, member);
    else
        FinishMember(output, member);
}
