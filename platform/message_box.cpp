// Message boxes go to the backend; this layer keeps the "an error was
// reported" flag that the process exit status is built from.
#include "platform/backend.h"
#include "platform/window_model.h"

namespace {
bool g_errorBoxShown = false;
bool g_runFailed = false;
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    UINT icon = style & MB_ICONMASK;
    if ((style & MB_TYPEMASK) == MB_OK && (icon == MB_ICONSTOP || icon == MB_ICONEXCLAMATION)) g_errorBoxShown = true;
    return Backend().MessageBox(IsWindow(owner) ? owner : nullptr, text ? text : "", caption ? caption : "", style);
}

bool ErrorBoxShown() { return g_errorBoxShown; }
void ResetErrorBoxShown() {
    g_errorBoxShown = false;
    g_runFailed = false;
}
void NoteRunFailed() { g_runFailed = true; }
bool RunFailed() { return g_runFailed || g_errorBoxShown; }

void MessageBeep(UINT) {}
