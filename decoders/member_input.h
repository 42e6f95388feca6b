// The ZIP decoders' view of a member: the working copy of its header and the
// reader of its compressed bytes.
#pragma once

#include "platform/types.h"
#include "catalogue/archive.h"

// Working copy of the member's header fields; compressedSize counts down as
// bytes are read, uncompressedSize is the percent base and explode's end.
struct HeaderCopy {
    WORD versionNeeded;
    WORD flags;
    WORD method;
    WORD modTime;
    WORD modDate;
    DWORD crc32;
    DWORD compressedSize;
    DWORD uncompressedSize;
    WORD nameLength;
    WORD extraLength;
};
extern HeaderCopy CurrentHeader;

struct MemberInputState {
    unsigned char* InputBuffer;
    DWORD capacity;        // at most 65,534
    unsigned char* readPosition;
    std::int32_t unread;   // bytes left in InputBuffer
    HFILE archive;         // the member's fileHandle
};
extern MemberInputState MemberInput;

// Copies the ten header fields of the member into CurrentHeader.
void TakeHeader(const MemberHeader& member);
// Empties the input side and the bit reader, and begins the sink's member.
void BeginMemberDecode();
// Refills InputBuffer; the number of bytes obtained, 0 at the end of the data.
DWORD RefillInput();
