// Running an extraction over the selected members of an archive.
#pragma once

#include "catalogue/archive.h"
#include "platform/types.h"

#include <string>

// What the last run did: the members it was to extract (or check), those
// that came out whole (written, with a matching CRC), and the directory it
// extracted into ("" when it never got that far).
struct ExtractionCount {
    int selected = 0;
    int finished = 0;
    std::string target;
};
extern ExtractionCount LastExtraction;

// Extracts (or, with CheckOnly set, checks) every selected member of the
// archive into the expanded ExtractPath.  owner may be null (the listing's
// CRC check); it is disabled while the progress window is open.
void ExtractSelected(HWND owner, ArchiveRecord* archive);
