// Window rectangles, placement, hit testing and invalidation.
//
// A top-level window's rectangle is in screen coordinates, a control's in
// its dialog's client coordinates.  A top-level window's client area lies
// inside its frame (kFrameWidth on each side) and caption (kCaptionHeight,
// when it has one); a minimised window is its icon and has no frame.
#include <algorithm>

#include "platform/controls.h"
#include "platform/window_model.h"

namespace {

// Controls, the desktop, icon titles and minimised windows have no frame, so their client area is
// their whole rectangle.
bool HasFrame(HWND w) { return !w->parent && w->className != "Desktop" && w->className != "IconTitle" && !w->minimized; }

// Offset of the client area's origin from the window rectangle's origin.
POINT ClientOffset(HWND w) {
    if (!HasFrame(w)) return {0, 0};
    // The caption counts only when every bit of WS_CAPTION is set in the style.
    int caption = (w->style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
    return {kFrameWidth, kFrameWidth + caption};
}

// Screen position of the client origin.
POINT ClientOrigin(HWND w) {
    POINT offset = ClientOffset(w);
    POINT p = {w->rect.left + offset.x, w->rect.top + offset.y};
    // A control's rectangle is relative to its parent's client area, so the parent's client origin
    // is added, recursing up to the top-level window; a captioned top-level window at (100,50) has
    // its client origin at (100 + kFrameWidth, 50 + kFrameWidth + kCaptionHeight).
    if (w->parent) {
        POINT parent = ClientOrigin(w->parent);
        p.x += parent.x;
        p.y += parent.y;
    }
    return p;
}

}  // namespace

BOOL PtInRect(const RECT* rect, POINT point) {
    // Right and bottom edges are exclusive: for {0,0,10,10}, the point (9,9) is inside and (10,5)
    // is not; a null rectangle contains nothing.
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!IsWindow(window) || !rect) return FALSE;
    *rect = window->rect;
    // A control's rectangle is moved from parent-client to screen coordinates; a top-level
    // rectangle is already in screen coordinates.
    if (window->parent) {
        POINT origin = ClientOrigin(window->parent);
        rect->left += origin.x;
        rect->right += origin.x;
        rect->top += origin.y;
        rect->bottom += origin.y;
    }
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (!IsWindow(window) || !rect) return FALSE;
    POINT offset = ClientOffset(window);
    int width = window->rect.right - window->rect.left - (HasFrame(window) ? 2 * kFrameWidth : 0);
    // The height loses the top offset (frame plus caption) and one bottom frame; both sizes are
    // clamped, so a window smaller than its frame reports an empty client area.
    int height = window->rect.bottom - window->rect.top - (HasFrame(window) ? offset.y + kFrameWidth : 0);
    *rect = {0, 0, std::max(width, 0), std::max(height, 0)};
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (!IsWindow(window) || !point) return FALSE;
    POINT origin = ClientOrigin(window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    if (!IsWindow(window) || !point) return FALSE;
    POINT origin = ClientOrigin(window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
    if (!IsWindow(window) || window == GetDesktopWindow()) return FALSE;
    // A minimised window keeps its icon where it is; the move or resize goes to the rectangle it
    // gets back when restored.
    RECT& r = window->minimized ? window->restoredRect : window->rect;
    int oldWidth = r.right - r.left, oldHeight = r.bottom - r.top;
    if (flags & SWP_NOMOVE) {
        x = r.left;
        y = r.top;
    }
    if (flags & SWP_NOSIZE) {
        width = oldWidth;
        height = oldHeight;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
    r = {x, y, x + width, y + height};
    if (width != oldWidth || height != oldHeight) {
        // WM_SIZE is sent only when the size changed, with the width in the low word and the
        // height in the high word.
        SendMessage(window, WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
    }
    // The WM_SIZE handler may destroy the window, so it is checked again before the window is
    // marked invalid.
    if (IsWindow(window) && !(flags & SWP_NOREDRAW)) window->invalid = true;
    window_model::Touch(window);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    // With repaint FALSE, SWP_NOREDRAW leaves the invalid flag as it was.
    return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW));
}

HWND WindowFromPoint(POINT point) {
    HWND desktop = GetDesktopWindow();
    if (!PtInRect(&desktop->rect, point)) return nullptr;
    std::vector<HWND> tops = window_model::TopLevelWindows();
    // Top-level windows are tried from the end of the list, so where two overlap the later one
    // wins; hidden windows are skipped.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        HWND top = *it;
        if (!top->visible || !PtInRect(&top->rect, point)) continue;
        if (!top->minimized) {
            // Only direct children are tested, and the first hit in list order wins; a minimised
            // window is hit as a whole.
            for (HWND child : top->children) {
                RECT r{};
                GetWindowRect(child, &r);
                if (child->visible && PtInRect(&r, point)) return child;
            }
        }
        return top;
    }
    // A point inside the desktop that misses every visible top-level window lands on the desktop
    // itself.
    return desktop;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
    if (!IsWindow(window)) return FALSE;
    // The rectangle and erase arguments are not read; the whole window is marked invalid.
    window->invalid = true;
    window_model::Touch(window);
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    if (!IsWindow(window)) return FALSE;
    if (window->invalid) {
        // Painting is synchronous, and the flag is cleared only after WM_PAINT returns and only if
        // the paint handler left the window alive.
        SendMessage(window, WM_PAINT, 0, 0);
        if (IsWindow(window)) window->invalid = false;
    }
    return TRUE;
}
