// What the Run File dialog is asked to offer, and the name it returns.
#pragma once

#include <string>

#include "platform/types.h"
#include "state/program_state.h"

struct RunFileBlock {
    // The Member Files dialog's two lists ("To Be Extracted", then "Not To
    // Be Extracted"), whose selected entries are offered; both null offers
    // every member of the current archive.
    HWND lists[2] = {nullptr, nullptr};
    // The name chosen; empty when the dialog was cancelled or nothing was
    // selected.
    std::string chosen;
};

// The block of the Run File dialog that is open is RunFileChoice, with the
// program's state.
