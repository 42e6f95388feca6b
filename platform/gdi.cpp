// Brushes, device contexts and fills.  Objects and contexts are tracked so
// that a stale or foreign handle is refused, and so that tests can see that
// every one was given back.
#include "platform/gdi.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "platform/window_model.h"

// A brush is only a color; the handle given out is this pointer, looked up again in Objects()
// before any use.
struct GdiObject {
    COLORREF color;
};

struct DeviceContext {
    HWND window;
    bool wholeWindow;  // GetWindowDC: origin at the window's corner
};

namespace {

// Membership in this set is what makes a handle valid; its size is what LiveGdiObjects reports.
std::unordered_set<GdiObject*>& Objects() {
    static std::unordered_set<GdiObject*> objects;
    return objects;
}
std::unordered_set<DeviceContext*>& Contexts() {
    static std::unordered_set<DeviceContext*> contexts;
    return contexts;
}

// An invalid window gets a null context and nothing is recorded.
HDC NewContext(HWND window, bool wholeWindow) {
    if (!IsWindow(window)) return nullptr;
    auto* dc = new DeviceContext{window, wholeWindow};
    Contexts().insert(dc);
    return dc;
}

}  // namespace

HBRUSH CreateSolidBrush(COLORREF color) {
    auto* brush = new GdiObject{color};
    Objects().insert(brush);
    return brush;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!Objects().erase(object)) return FALSE;
    delete object;
    return TRUE;
}

HDC GetDC(HWND window) { return NewContext(window, false); }
HDC GetWindowDC(HWND window) { return NewContext(window, true); }

// The window argument is ignored; an unknown or already released context returns 0, so a second
// release does nothing.
int ReleaseDC(HWND, HDC dc) {
    if (!Contexts().erase(dc)) return 0;
    delete dc;
    return 1;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    // Every handle is checked before it is dereferenced; a failed check returns 0.
    if (!Contexts().count(dc) || !Objects().count(brush) || !rect || !IsWindow(dc->window)) return 0;
    HWND w = dc->window;
    RECT client;
    GetClientRect(w, &client);
    RECT r = *rect;
    // Only top-level windows are shifted. With the frame corner at (100,50) and the client origin
    // at (104,72), dx=4 and dy=22, so (0,0,10,30) becomes (-4,-22,6,8) before clipping.
    if (dc->wholeWindow && !w->parent) {
        // Window coordinates to client coordinates.
        RECT outer;
        GetWindowRect(w, &outer);
        POINT origin = {0, 0};
        ClientToScreen(w, &origin);
        int dx = origin.x - outer.left, dy = origin.y - outer.top;
        r = {r.left - dx, r.top - dy, r.right - dx, r.bottom - dy};
    }
    r.left = std::max(r.left, client.left);
    r.top = std::max(r.top, client.top);
    r.right = std::min(r.right, client.right);
    r.bottom = std::min(r.bottom, client.bottom);
    // A rectangle clipped to nothing still succeeds, but no fill is recorded.
    if (r.right <= r.left || r.bottom <= r.top) return 1;
    // A fill that covers everything drawn before makes that history moot.
    auto& fills = w->fills;
    // Only fills lying wholly inside the new one are dropped; partly covered ones stay, under the
    // later entry.
    fills.erase(std::remove_if(fills.begin(), fills.end(),
                               [&](const FillRecord& f) {
                                   return f.rect.left >= r.left && f.rect.top >= r.top && f.rect.right <= r.right &&
                                          f.rect.bottom <= r.bottom;
                               }),
                fills.end());
    fills.push_back({r, brush->color});
    window_model::Touch(w);
    return 1;
}

// The width is characters times the cell width and the height is one cell. A null text or a
// negative length counts as 0 characters.
DWORD GetTextExtent(HDC, const char* text, int length) {
    int n = text ? std::max(length, 0) : 0;
    return MAKELONG(static_cast<WORD>(n * kFontCellWidth), static_cast<WORD>(kFontCellHeight));
}

namespace window_model {
int LiveGdiObjects() { return static_cast<int>(Objects().size()); }
int LiveDeviceContexts() { return static_cast<int>(Contexts().size()); }
}  // namespace window_model
