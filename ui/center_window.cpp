#include "ui/center_window.h"

#include "platform/window.h"
#include "state/settings.h"

namespace {

// Moves the window to its place over the reference rectangle.  Halves and
// quarters truncate toward zero, as plain integer division does.
void PlaceOver(HWND window, const RECT& reference) {
    RECT w{};
    GetWindowRect(window, &w);
    const int x = (reference.left + reference.right - w.right + w.left) / 2;
    const int y = window == MainWindow ? (3 * reference.top + reference.bottom) / 4
                                       : (reference.top + reference.bottom - w.bottom + w.top) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace

void CenterWindow(HWND window) {
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    const HWND owner = GetParent(window);
    if (owner != nullptr) {
        RECT reference{};
        GetWindowRect(owner, &reference);
        PlaceOver(window, reference);
        RECT placed{};
        GetWindowRect(window, &placed);
        if (placed.top >= desktop.top && placed.left >= desktop.left &&
            placed.right <= desktop.right && placed.bottom <= desktop.bottom)
            return;
    }
    PlaceOver(window, desktop);
}
