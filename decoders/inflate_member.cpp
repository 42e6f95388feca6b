// The driver of Deflated members: status line, output file, buffers, decode,
// time stamp and CRC check.
#include <algorithm>
#include <cstring>

#include "decoders/decoders.h"
#include "decoders/inflate.h"
#include "decoders/member_input.h"
#include "extract/dispatch.h"
#include "extract/output_file.h"
#include "extract/output_sink.h"
#include "platform/files.h"

void ComposeStatusLine(char (&text)[128], const char* verb, const char* name) {
    constexpr std::size_t kRoom = sizeof text - 1;
    std::size_t used = std::min(std::strlen(verb), kRoom);
    std::memcpy(text, verb, used);
    std::size_t nameLength = name ? std::strlen(name) : 0;
    if (nameLength > kRoom - used && kRoom - used > 3) {
        std::memcpy(text + used, "...", 3);
        used += 3;
        name += nameLength - (kRoom - used);
    }
    nameLength = std::min(nameLength, kRoom - used);
    if (nameLength) std::memcpy(text + used, name, nameLength);
    text[used + nameLength] = '\0';
}

void InflateMember(MemberHeader* member, HWND owner) {
    char status[128];
    ComposeStatusLine(status, "Inflating ", member->name);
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
