// Running an extraction over the selected members of an archive.
#pragma once

#include "catalogue/archive.h"
#include "platform/types.h"

// Extracts (or, with CheckOnly set, checks) every selected member of the
// archive into the expanded ExtractPath.  owner may be null (the listing's
// CRC check); it is disabled while the progress window is open.
void ExtractSelected(HWND owner, ArchiveRecord* archive);
