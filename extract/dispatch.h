// Decoding one member: the dispatch by method, the stored copy, and the
// building blocks every decoder driver uses around its decoding loop.
#pragma once

#include "platform/types.h"
#include "catalogue/archive.h"

// Chooses the decoder by the member's archive kind and method; a member it
// cannot extract is noted for the run's refused-members box.  Keeps the
// overall totals right whatever happens to the member.  The member's
// fileHandle must hold the open archive.
void DecodeMember(HWND owner, MemberHeader* member);
void CopyStored(HWND owner, MemberHeader* member);

// The member's work buffers (InputBuffer, OutputBuffer, optional
// CombiningBuffer).  Nonzero on success; on failure the message has been
// shown and AbortRequested set.
int AllocateWorkBuffers(MemberHeader* member);
void FreeWorkBuffers();
// Time stamp, close, CRC comparison ("BAD CRC" on a mismatch).
void FinishMember(HFILE output, MemberHeader* member);
// Closes and deletes the partial output after an abort.
void DiscardOutput(HFILE output, MemberHeader* member);
