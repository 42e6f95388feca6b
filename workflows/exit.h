// The one orderly end of the program.
#pragma once

// Closes the current archive, empties the work directory when configured for
// exit, destroys the main window, frees the program-wide blocks and posts the
// quit message.  Safe to call more than once and before the main window exists.
void ExitProgram();
