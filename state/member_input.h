// The decoders' view of a member: the working copy of its header and the
// reader of its compressed bytes.
#pragma once

#include "platform/types.h"
#include "state/archive_record.h"

// Working copy of the member's record, taken over as one block before it is
// decoded.  Decoding reads only the header fields (versionNeeded to
// extraLength); compressedSize counts down as bytes are read, uncompressedSize
// is the percent base and Explode's end.
extern thread_local constinit MemberHeader CurrentHeader;

struct MemberInputState {
    unsigned char* InputBuffer;
    DWORD capacity;        // at most 65,534
    unsigned char* readPosition;
    std::int32_t unread;   // bytes left in InputBuffer
    HFILE archive;         // the member's fileHandle
};
extern thread_local constinit MemberInputState MemberInput;

// Empties the input side and begins the sink's member.  The 16-bit-unit bit
// reader of Unshrink and Explode is not touched here: their drivers empty it.
void BeginMemberDecode();
// Refills InputBuffer; the number of bytes obtained, 0 at the end of the data
// (also when the archive cannot be read or ends before the member does: the
// end of the data is then final).
DWORD RefillInput();
// Stores the next compressed byte in *cell and returns 8 (bits delivered);
// at the end of the member's data returns 0 and leaves *cell unchanged.
int ReadInputByte(WORD* cell);
