// Running an extraction over the selected members of an archive.
#pragma once

#include "platform/types.h"
#include "catalogue/archive.h"

// Extracts (or, with CheckOnly set, checks) every selected member of the
// archive into the expanded ExtractPath.  owner may be null (the listing's
// CRC check); it is disabled while the progress window is open.
void ExtractSelected(HWND owner, ArchiveRecord* archive);

// The Disk Full question after a member that did not fit: false when the
// user answers No (the run then ends).
bool AskContinueAfterDiskFull(const MemberHeader* member);
