// Move It: copying the tried-out files into another directory before the
// clean-up deletes them.
#pragma once

#include <string>

#include "catalogue/archive.h"
#include "workflows/tryout.h"

enum class MoveOutcome {
    kCopied,         // done; *notCopied names the files that must stay
    kRefused,        // a copy would land in the TryOut directory: nothing done
    kNoMemory,       // no copy buffer: nothing done
};

// Copies every plain file of the TryOut directory and every member file
// wherever it lies below it (with its directories) into destination (a
// directory ending in '\', created when missing), replacing files there and
// keeping each file's date and time.  A file that cannot be read or whose
// copy cannot be written completely is left out, reported in one box at the
// end and added to *notCopied, so that the clean-up keeps it.  A
// destination that would put any copy inside the TryOut directory (the
// directory itself, one below it) is refused before anything is written.
// The window's caption shows "Copying files.".
MoveOutcome CopyTriedOutFiles(ArchiveRecord* archive, const std::string& destination, HWND window,
                              KeepSet* notCopied);
