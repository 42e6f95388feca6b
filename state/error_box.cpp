/*
 * Shows the "ERROR" box over a named owner or the active window.
 */
#include "state/error_box.h"

#include "platform/window.h"

void ErrorBox(const std::string& text) { ErrorBox(GetActiveWindow(), text); }

void ErrorBox(HWND owner, const std::string& text) { MessageBox(owner, text.c_str(), "ERROR", MB_ICONEXCLAMATION); }
