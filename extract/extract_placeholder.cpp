// PLACEHOLDER until the extraction driver lands: the engine's real
// ExtractSelected replaces this weak definition, and this file is then
// deleted by whoever lands the driver.
#include "extract/extract.h"

__attribute__((weak)) void ExtractSelected(HWND, ArchiveRecord*) {}
