// The vertical scroll bar: its arrows report to the dialog as WM_VSCROLL with
// SB_LINEUP or SB_LINEDOWN, followed by SB_ENDSCROLL, as a click on an arrow
// does.  It keeps no position: the dialog owns the value it steps.
#include "platform/controls.h"
#include "platform/controls/control_procs.h"
#include "platform/window_model.h"

namespace {

void Report(HWND w, WORD code) {
    if (!w->enabled || !IsWindow(w->parent)) return;
    SendMessage(w->parent, WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(w));
    if (IsWindow(w) && IsWindow(w->parent)) {
        SendMessage(w->parent, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(w));
    }
}

}  // namespace

LRESULT ScrollBarProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        if (wParam == VK_UP) Report(w, SB_LINEUP);
        if (wParam == VK_DOWN) Report(w, SB_LINEDOWN);
        if (wParam == VK_PRIOR) Report(w, SB_PAGEUP);
        if (wParam == VK_NEXT) Report(w, SB_PAGEDOWN);
        return 0;
    case WM_LBUTTONDOWN: {
        // The upper half is the up arrow, the lower half the down arrow.
        int y = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
        int height = w->rect.bottom - w->rect.top;
        Report(w, y < height / 2 ? SB_LINEUP : SB_LINEDOWN);
        return 0;
    }
    default:
        return window_model::DefaultWindowProc(w, message, wParam, lParam);
    }
}
