// The Choose Member Files To Extract dialog "#808": two lists, To Be
// Extracted and Not To Be Extracted, buttons to move members between them,
// and a More Info panel with the details of one chosen member at a time.
#pragma once

#include "platform/window.h"

BOOL CHOOSEMEMBERFILESPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
