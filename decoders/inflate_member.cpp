// The driver of Deflated members: status line, output file, buffers, decode,
// time stamp and CRC check.
#include <cstring>

#include "decoders/decoders.h"
#include "decoders/inflate.h"
#include "decoders/member_input.h"
#include "extract/dispatch.h"
#include "extract/output_file.h"
#include "extract/output_sink.h"
#include "platform/files.h"

namespace {

// "Inflating " and the member's name in a 128-character line.  A name too
// long for it keeps its end, where the file's own name is, behind "...".
void ComposeStatus(char (&text)[128], const char* verb, const char* name) {
    const std::size_t verbLength = std::strlen(verb);
    const std::size_t nameLength = name ? std::strlen(name) : 0;
    const std::size_t room = sizeof text - 1 - verbLength;
    std::memcpy(text, verb, verbLength);
    char* at = text + verbLength;
    if (nameLength > room) {
        std::memcpy(at, "...", 3);
        at += 3;
        name += nameLength - (room - 3);
    }
    const std::size_t rest = nameLength > room ? room - 3 : nameLength;
    std::memcpy(at, name, rest);
    at[rest] = '\0';
}

}  // namespace

void InflateMember(MemberHeader* member, HWND owner) {
    char status[128];
    ComposeStatus(status, "Inflating ", member->name);
    SendStatus(0, status);

    const HFILE output = CreateOutputFile(member, owner);
    if (output == 0) return;
    Sink.outputFile = output;
    MemberInput.archive = member->fileHandle;
    TakeHeader(*member);
    Sink.percentBase = CurrentHeader.uncompressedSize;

    _llseek(member->fileHandle, static_cast<LONG>(member->dataOffset), SEEK_FROM_START);
    // On failure the message is shown and AbortRequested set; the empty
    // output file stays.
    if (!AllocateWorkBuffers(member)) return;

    BeginMemberDecode();
    // A damaged stream shows as a CRC mismatch in FinishMember.
    InflateStream();
    FreeWorkBuffers();
    FinishMember(output, member);
}
