// Static texts (left, centred, right) and the control library's "BorShade"
// frames and lines.  They hold a text and take no input.
#include "platform/controls.h"
#include "platform/controls/control_procs.h"
#include "platform/window_model.h"

LRESULT StaticProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) return DLGC_STATIC;
    return window_model::DefaultWindowProc(w, message, wParam, lParam);
}
