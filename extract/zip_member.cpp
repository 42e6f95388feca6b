/*
 * Opens a ZIP member for its method driver: status line, output file, header copy into
 * CurrentHeader, seek to the member's data, work buffers, then BeginMemberDecode.
 */
#include "extract/zip_member.h"

#include "extract/dispatch.h"
#include "extract/member_status.h"
#include "extract/output_file.h"
#include "platform/files.h"
#include "state/member_input.h"
#include "state/output_sink.h"

HFILE OpenZipMember(MemberHeader* member, HWND owner, const char* verb) {
    char status[kStatusLineSize];
    ComposeMemberStatus(status, verb, member->name);
    SendStatus(0, status);
    const HFILE output = CreateOutputFile(member, owner);
    if (output == 0) return 0;
    Sink.outputFile = output;
    MemberInput.archive = member->fileHandle;
    TakeHeader(*member);
    Sink.percentBase = CurrentHeader.uncompressedSize;
    _llseek(member->fileHandle, static_cast<LONG>(member->dataOffset), SEEK_FROM_START);
    // A failed allocation returns 0 with the output file already open, so the dispatch drops it
    // with CloseUnfinishedOutput.
    if (!AllocateWorkBuffers(member)) return 0;
    BeginMemberDecode();
    return output;
}

void TakeHeader(const MemberHeader& member) { CurrentHeader = member; }
