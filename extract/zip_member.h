// The opening and header copy the ZIP method drivers share.
#pragma once

#include "platform/types.h"
#include "state/archive_record.h"

// The opening every ZIP method driver shares: the status line (verb + name),
// the output file, the header copy, the seek to the member's data, the work
// buffers and BeginMemberDecode.  Returns the output file's handle, or 0 when
// the member is skipped or its buffers could not be had (the message has then
// been shown, AbortRequested set, and the empty output file stays).
HFILE OpenZipMember(MemberHeader* member, HWND owner, const char* verb);
// Takes the member's record over into CurrentHeader, the copy decoding
// works from.
void TakeHeader(const MemberHeader& member);
