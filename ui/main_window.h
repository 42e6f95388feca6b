// The main window: modeless dialog "#2002", the program's one top-level
// window.  Eight picture buttons above a summary of the open archive; in quiet
// mode it also shows the extraction's overall percentage in its caption.
#pragma once

#include "platform/window.h"

// Control ids.
inline constexpr int kMainOpenArchive = 109;
inline constexpr int kMainMemberFiles = 113;
inline constexpr int kMainGo = 114;
inline constexpr int kMainTryOut = 121;
inline constexpr int kMainExitButton = 199;
inline constexpr int kMainConfigure = 112;
inline constexpr int kMainHelp = 19;
inline constexpr int kMainAbout = 120;
inline constexpr int kMainStatusLine = 122;  // the summary text; also the clean-up status line
inline constexpr int kMainSummaryFrame = 20;

BOOL MAINDLGBOXPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
