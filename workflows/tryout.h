// The TryOut workflow: the whole archive extracted into the TryOut directory,
// tried, then deleted or moved.
#pragma once

#include "catalogue/archive.h"

void StartTryOut(HWND owner, ArchiveRecord* archive);
