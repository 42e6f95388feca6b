// The Configure dialog "#909": the four paths, the switches, when the work
// directory is cleaned, cooperative multitasking and its factor.  It changes
// the settings in place; Save Opts. also writes them to kelp.ini.
#pragma once

#include <cstdint>

#include "platform/window.h"
#include "state/program_state.h"

// The dialog's Cancel sets ConfigureCancelled, with the program's state.

BOOL CHOOSEEXTRACTPATHPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

