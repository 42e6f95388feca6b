// The Configure dialog "#909".
#pragma once

#include "platform/window.h"

BOOL CHOOSEEXTRACTPATHPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
