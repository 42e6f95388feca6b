// PLACEHOLDER until the TryOut workflow is built: it does nothing.
// Delete this file when the real definition lands.
#include "workflows/tryout.h"

__attribute__((weak)) void StartTryOut(HWND, ArchiveRecord*) {}
