// The summary panel of the main window: what the open archive holds, where it
// goes, and how much room there is.  The window grows with the text.
#pragma once

#include "catalogue/archive.h"
#include "platform/types.h"

// Remembers the window's outer size and the widths of the text and frame
// controls as they are when the window opens; every later summary is sized
// from them.
void RecordSummaryLayout(HWND dialog, int textId, int frameId);

// Writes the summary of the archive into the text control and resizes the
// frame, the text and the window to fit it.
void ShowArchiveSummary(HWND dialog, int textId, int frameId, const ArchiveRecord* archive);
