// The Configure dialog "#909": the four paths, the switches, when the work
// directory is cleaned, cooperative multitasking and its factor.  It changes
// the settings in place; Save Opts. also writes them to kelp.ini.
#pragma once

#include <cstdint>

#include "platform/window.h"

// Set by the dialog's Cancel; the main window then puts back its copy of the
// settings.  Cleared by the main window before the dialog opens.
extern std::int16_t ConfigureCancelled;

BOOL CHOOSEEXTRACTPATHPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

