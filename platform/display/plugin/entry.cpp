// The entry points of the display plugin, found by name after dlopen: the
// program loads the plugin (and with it SDL) only when a display is chosen.
#include "platform/display/display.h"

extern "C" __attribute__((visibility("default"))) bool BrindlemoorStartDisplay() { return StartDisplay(); }
extern "C" __attribute__((visibility("default"))) void BrindlemoorStopDisplay() { StopDisplay(); }
extern "C" __attribute__((visibility("default"))) const char* BrindlemoorDisplayProblem() { return DisplayProblem(); }
