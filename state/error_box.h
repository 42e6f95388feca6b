// The program's error report: a message box captioned "ERROR" with the
// exclamation icon and an OK button (style 0x30).  Every report with that
// caption goes through it; the caller then abandons the operation or skips
// the member.  It belongs to the active window unless an owner is named.
#pragma once

#include <string>

#include "platform/types.h"

void ErrorBox(const std::string& text);
void ErrorBox(HWND owner, const std::string& text);
