// PLACEHOLDER until the Run and TryOut workflows are built: both do nothing.
// Delete this file when the real definitions land.
#include "workflows/run.h"
#include "workflows/tryout.h"

__attribute__((weak)) void RunMember(HWND, HWND, HWND, ArchiveRecord*) {}
__attribute__((weak)) void StartTryOut(HWND, ArchiveRecord*) {}
