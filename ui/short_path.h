// Fitting a long path into a label.
//
// A path longer than the label's limit loses whole leading directories, which
// are replaced by "...".  A leading label such as "Extract Path:  " and a drive
// prefix ("c:\") are kept in front of the dots.
#pragma once

#include <string>

#include "platform/types.h"

// The text as the label shows it with the given limit in characters.
std::string ShortPathText(const char* text, int limit);

// Sets the control's text to ShortPathText(text, limit).
void SetShortPathText(HWND dialog, int id, const char* text, int limit);
