// The dialogs as the user of the extraction engine and of the workflows:
// progress window, File Exists prompt, message boxes, Run File and Trying
// Out dialogs, the main window's status line.
#pragma once

// Makes the dialogs the user the engine and the workflows talk to, and tells
// the headless backend which dialog shows progress.
void WireDialogs();
