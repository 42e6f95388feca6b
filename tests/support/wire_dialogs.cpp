// The tests drive the engine and the workflows through the dialogs, as the
// program does once start-up has wired them in; a test that wants to watch
// the engine's questions wires a recording user of its own.
#include "ui/dialog_user.h"

namespace {

const bool kWired = (WireDialogs(), true);

}  // namespace
