// PLACEHOLDER definitions, weak, for calls the extraction engine makes into
// parts of the program that are still being written: the decoder drivers
// and window placement.  Each real definition replaces its placeholder as
// soon as it exists.  A weak definition in a static library wins over a
// strong one that the linker meets later in the same scan, so this file is
// named to sort last in the library.  Remove it once every symbol below has
// its real definition.
#include "catalogue/archive.h"
#include "ui/center_window.h"

#define PLACEHOLDER __attribute__((weak))

PLACEHOLDER void CenterWindow(HWND) {}
