// Changing a path setting by a typed entry or a directory-list selection.
#pragma once

#include "state/program_state.h"

// ApplyPathEntry edits PathTarget, with the program's state.

// Applies an entry to *PathTarget: "x:" switches to drive x's current
// directory; "x:..." or "\..." start afresh on a drive; ".." climbs one
// directory; anything else is appended as a subdirectory.  The result always
// ends in '\' and must pass the existence test (with the offer to create it).
// Returns 1 when PathTarget holds the new path, 0 when it kept its old value.
int ApplyPathEntry(const char* entry);
