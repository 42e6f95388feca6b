// Window records: creation, destruction, texts, visibility, enabling, focus,
// activation and the z-order of top-level windows.
#include "platform/window_model.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>

#include "platform/backend.h"
#include "platform/controls.h"
#include "platform/utf8.h"

namespace {

// The shared model behind every call in this file. `records` owns each record until
// CollectDestroyed frees it, while `live` holds only windows not yet destroyed, so IsWindow
// answers from a set lookup and never dereferences a stale handle.
struct ModelState {
    std::vector<std::unique_ptr<WindowRecord>> records;  // live and not yet freed
    std::unordered_set<const WindowRecord*> live;
    // Only records created without a parent enter here, and the desktop never does.
    // SetActiveWindow moves a window to the back, so the last entry is the topmost.
    std::vector<HWND> zorder;  // top-level windows, bottom first
    HWND desktop = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    unsigned serial = 0;
    // Starts at 1 and only ever grows, so a display can compare it with a value it saved to tell
    // whether anything changed.
    unsigned revision = 1;
};

ModelState& State() {
    static ModelState state;
    return state;
}

// Creates the desktop the first time anything needs it: visible, 640×480, no procedure, live but
// kept out of the z-order. Reset clears `desktop` so the next call here builds a fresh one.
void EnsureDesktop() {
    ModelState& s = State();
    if (s.desktop) return;
    auto record = std::make_unique<WindowRecord>();
    record->className = "Desktop";
    record->visible = true;
    record->rect = {0, 0, 640, 480};
    s.desktop = record.get();
    s.live.insert(record.get());
    s.records.push_back(std::move(record));
}

// Controls (with a parent) and the desktop both fail this test, so activation and minimising apply
// only to windows held in the z-order.
bool IsTopLevel(HWND w) { return w && !w->parent && w != State().desktop; }

// Gives the activation to the most recent visible, enabled top-level window
// other than `leaving`, preferring its owner.
void ActivateNext(HWND leaving) {
    ModelState& s = State();
    HWND next = nullptr;
    // The owner is chosen if it is live and visible, even if it is disabled; only the z-order scan
    // below also requires the window to be enabled.
    if (leaving && IsWindow(leaving->owner) && leaving->owner->visible) next = leaving->owner;
    // The scan runs from the topmost window down and stops at the first match. Icon titles are
    // skipped so that they never take the activation.
    for (auto it = s.zorder.rbegin(); !next && it != s.zorder.rend(); ++it) {
        if (*it != leaving && (*it)->visible && (*it)->enabled && (*it)->className != "IconTitle") next = *it;
    }
    // Clearing `active` first means SetActiveWindow sees no previous window, so the leaving window
    // (possibly already destroyed) gets no deactivating WM_ACTIVATE.
    s.active = nullptr;
    if (next) SetActiveWindow(next);
}

bool IsDescendant(HWND window, HWND ancestor) {
    for (HWND w = window; w; w = w->parent) {
        if (w == ancestor) return true;
    }
    return false;
}

constexpr int kIconSize = 32;

}  // namespace

namespace window_model {

// The new window starts hidden and is not activated. It is appended to its parent's children or to
// the top of the z-order, and each one gets the next serial number.
HWND Create(const std::string& className, const std::string& text, DWORD style, int id, HWND parent,
            HWND owner, const RECT& rect, WNDPROC proc) {
    EnsureDesktop();
    ModelState& s = State();
    auto record = std::make_unique<WindowRecord>();
    record->className = className;
    record->text = text;
    record->style = style;
    record->id = id;
    record->parent = parent;
    // An owner is kept only for top-level windows; for a control it is dropped.
    record->owner = parent ? nullptr : owner;
    record->rect = rect;
    record->proc = proc;
    record->enabled = (style & WS_DISABLED) == 0;
    record->serial = ++s.serial;
    HWND window = record.get();
    s.live.insert(window);
    s.records.push_back(std::move(record));
    if (parent) {
        parent->children.push_back(window);
    } else {
        s.zorder.push_back(window);
    }
    ++s.revision;
    return window;
}

std::vector<HWND> TopLevelWindows() {
    EnsureDesktop();
    return State().zorder;
}

std::vector<HWND> AllWindows() {
    std::vector<HWND> all;
    for (auto& r : State().records) {
        if (!r->destroyed && r.get() != State().desktop) all.push_back(r.get());
    }
    return all;
}

void Reset() {
    ModelState& s = State();
    // The loop runs over a copy because DestroyWindow removes entries from `zorder`. Controls go
    // down with their dialogs, and owned windows with their owners.
    for (HWND w : std::vector<HWND>(s.zorder)) DestroyWindow(w);
    // Clearing `records` frees every remaining record, the old desktop included. EnsureDesktop at
    // the end then builds a new desktop.
    s.records.clear();
    s.live.clear();
    ResetQueue();
    s.zorder.clear();
    s.desktop = nullptr;
    s.focus = nullptr;
    s.active = nullptr;
    ++s.revision;
    EnsureDesktop();
}

unsigned Revision() { return State().revision; }

void Touch(HWND window) {
    ++State().revision;
    // The revision is raised even for a null or dead handle, as SetFocus(nullptr) does; the
    // backend hears only about live windows.
    if (IsWindow(window)) Backend().WindowChanged(window);
}

HWND DialogOf(HWND window) {
    HWND w = window;
    while (w && w->parent) w = w->parent;
    return w;
}

// "Save && &Quit" becomes "Save & Quit". A lone trailing '&' is dropped.
std::string PlainText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

char Mnemonic(const std::string& text) {
    // The bound i + 1 < size means a trailing '&' is never read as a mnemonic. "A&&B" gives 0
    // because the escaped pair is skipped.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

void NotifyParent(HWND control, WORD code) {
    if (!IsWindow(control) || !IsWindow(control->parent)) return;
    // The low word is the control id cut to a WORD and the high word is the notification code.
    // lParam carries the control's handle.
    SendMessage(control->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control->id), code),
                reinterpret_cast<LPARAM>(control));
}

void CollectDestroyed() {
    // A procedure may still be running with a handle to a destroyed record, so records are freed
    // only when no message is being delivered.
    if (SendDepth() != 0) return;
    auto& records = State().records;
    records.erase(std::remove_if(records.begin(), records.end(), [](const auto& r) { return r->destroyed; }),
                  records.end());
}

LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        // While the window is minimised, its icon title is kept showing the same text.
        window->text = text ? text : "";
        if (window->minimized) {
            for (HWND w : State().zorder) {
                if (w->owner == window && w->className == "IconTitle") w->text = window->text;
            }
        }
        Touch(window);
        return TRUE;
    }
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0) return 0;
        // Cut short, the text still ends on a whole character.
        size_t n = utf8::FitBytes(window->text, wParam - 1).size();
        std::memcpy(buffer, window->text.data(), n);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        // Byte count of the UTF-8 text, not a character count.
        return static_cast<LRESULT>(window->text.size());
    case WM_GETDLGCODE:
        return 0;
    case WM_PAINT:
        window->invalid = false;
        return 0;
    default:
        return 0;
    }
}

}  // namespace window_model

// --- Public calls on records ------------------------------------------------------

BOOL IsWindow(HWND window) { return window && State().live.count(window) ? TRUE : FALSE; }

HWND GetDesktopWindow() {
    EnsureDesktop();
    return State().desktop;
}

void SetDesktopSize(int width, int height) {
    EnsureDesktop();
    State().desktop->rect = {0, 0, width, height};
    // The new size takes effect for later icon placement, which reads `desktop->rect`.
    window_model::Touch(State().desktop);
}

BOOL DestroyWindow(HWND window) {
    ModelState& s = State();
    if (!IsWindow(window) || window == s.desktop) return FALSE;
    // Owned windows go first, then the window itself, then its controls.
    // (Each is checked to be live first: destroying one may free others.)
    for (HWND w : std::vector<HWND>(s.zorder)) {
        if (IsWindow(w) && w->owner == window) DestroyWindow(w);
    }
    SendMessage(window, WM_DESTROY, 0, 0);
    // If a WM_DESTROY handler already destroyed this window recursively, the rest of the teardown
    // is skipped.
    if (!IsWindow(window)) return TRUE;  // destroyed while handling WM_DESTROY
    // Controls are destroyed after their dialog has handled WM_DESTROY, so the dialog can still
    // read them there. The loop uses a copy because each call edits `children`.
    for (HWND child : std::vector<HWND>(window->children)) DestroyWindow(child);
    Backend().WindowDestroyed(window);
    window->destroyed = true;
    s.live.erase(window);
    if (window->parent && IsWindow(window->parent)) {
        auto& siblings = window->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
        if (window->parent->focus == window) window->parent->focus = nullptr;
    }
    s.zorder.erase(std::remove(s.zorder.begin(), s.zorder.end(), window), s.zorder.end());
    // Focus is dropped if it was on this window, or on a control that died with it.
    if (s.focus && (s.focus == window || !IsWindow(s.focus))) s.focus = nullptr;
    if (s.active == window) ActivateNext(window);
    ++s.revision;
    window_model::CollectDestroyed();
    return TRUE;
}

BOOL ShowWindow(HWND window, int command) {
    if (!IsWindow(window)) return FALSE;
    BOOL wasVisible = window->visible ? TRUE : FALSE;
    ModelState& s = State();
    switch (command) {
    case SW_HIDE:
        window->visible = false;
        if (s.focus && IsDescendant(s.focus, window)) s.focus = nullptr;
        // Hiding the active window passes the activation on, first to its owner, else to the
        // topmost other eligible window.
        if (s.active == window) ActivateNext(window);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        // Only a top-level window that is not yet minimised gets the icon treatment. Its rectangle
        // is saved and replaced by the icon rectangle.
        if (!window->minimized && IsTopLevel(window)) {
            window->minimized = true;
            window->restoredRect = window->rect;
            // Icons sit at the bottom left of the desktop, their title below.
            RECT desk = s.desktop->rect;
            int left = desk.left + 16;
            int top = desk.bottom - 64;
            // On a 640×480 desktop this gives left 16 and top 416, so the icon is {16, 416, 48,
            // 448}.
            window->rect = {left, top, left + kIconSize, top + kIconSize};
            int titleWidth = static_cast<int>(window->text.size()) * kFontCellWidth + 4;
            // Centres the title under the icon. Its width is one font cell per text byte plus 4
            // pixels, and its left edge sits at left + 16 minus half that width.
            int titleLeft = left + kIconSize / 2 - titleWidth / 2;
            RECT titleRect = {titleLeft, top + kIconSize + 2, titleLeft + titleWidth, top + kIconSize + 2 + kFontCellHeight};
            // The title is a visible, top-level window owned by the minimised window.
            // DestroyWindow on the owner therefore destroys it too.
            HWND title = window_model::Create("IconTitle", window->text, WS_POPUP, 0, nullptr, window, titleRect,
                                              nullptr);
            title->visible = true;
        }
        window->visible = true;
        if (s.focus && IsDescendant(s.focus, window)) s.focus = nullptr;
        // SW_SHOWMINIMIZED leaves the activation where it is. Only SW_MINIMIZE passes it to
        // another window.
        if (s.active == window && command == SW_MINIMIZE) ActivateNext(window);
        break;
    default:  // SW_SHOW, SW_SHOWNORMAL, SW_RESTORE and the rest
        // SW_SHOW leaves a minimised window as an icon. Every other command restores its saved
        // rectangle and destroys its icon titles.
        if (window->minimized && command != SW_SHOW) {
            window->minimized = false;
            window->rect = window->restoredRect;
            for (HWND w : std::vector<HWND>(s.zorder)) {
                if (IsWindow(w) && w->owner == window && w->className == "IconTitle") DestroyWindow(w);
            }
        }
        window->visible = true;
        // Showing a top-level, enabled window also brings it to the top and activates it.
        if (IsTopLevel(window) && window->enabled) SetActiveWindow(window);
        break;
    }
    SendMessage(window, WM_SHOWWINDOW, window->visible ? TRUE : FALSE, 0);
    window_model::Touch(window);
    // Returns the visibility before the call, not after.
    return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
    // Every window up the parent chain must be live and visible. A null handle gives FALSE.
    for (HWND w = window; w; w = w->parent) {
        if (!IsWindow(w) || !w->visible) return FALSE;
    }
    return window ? TRUE : FALSE;
}

BOOL IsIconic(HWND window) { return IsWindow(window) && window->minimized ? TRUE : FALSE; }

BOOL EnableWindow(HWND window, BOOL enable) {
    if (!IsWindow(window)) return FALSE;
    // Returns whether the window was disabled before the call. WM_ENABLE is sent, and the revision
    // raised, only when the state actually changes.
    BOOL wasDisabled = window->enabled ? FALSE : TRUE;
    bool now = enable != FALSE;
    if (window->enabled != now) {
        window->enabled = now;
        ModelState& s = State();
        if (!now && s.focus && IsDescendant(s.focus, window)) s.focus = nullptr;
        SendMessage(window, WM_ENABLE, now ? TRUE : FALSE, 0);
        window_model::Touch(window);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) { return IsWindow(window) && window->enabled ? TRUE : FALSE; }

HWND GetParent(HWND window) {
    if (!IsWindow(window)) return nullptr;
    // A control reports its dialog and a top-level window reports its owner. A dead parent or
    // owner gives null.
    HWND p = window->parent ? window->parent : window->owner;
    return IsWindow(p) ? p : nullptr;
}

HWND GetActiveWindow() {
    HWND a = State().active;
    return IsWindow(a) ? a : nullptr;
}

HWND SetActiveWindow(HWND window) {
    ModelState& s = State();
    HWND previous = GetActiveWindow();
    // Controls, dead handles and the current active window are refused; the call then returns the
    // active window unchanged.
    if (!IsWindow(window) || !IsTopLevel(window) || window == previous) return previous;
    s.active = window;
    // Moves the window to the top of the z-order.
    s.zorder.erase(std::remove(s.zorder.begin(), s.zorder.end(), window), s.zorder.end());
    s.zorder.push_back(window);
    if (previous) SendMessage(previous, WM_ACTIVATE, 0, reinterpret_cast<LPARAM>(window));
    // The previous window's WM_ACTIVATE handler may destroy the new window, so it is checked again
    // before it is told.
    if (IsWindow(window)) SendMessage(window, WM_ACTIVATE, 1, reinterpret_cast<LPARAM>(previous));
    return previous;
}

HWND GetFocus() {
    HWND f = State().focus;
    return IsWindow(f) ? f : nullptr;
}

HWND SetFocus(HWND window) {
    ModelState& s = State();
    HWND previous = GetFocus();
    if (window == previous) return previous;
    // A null window clears the focus. A dead or disabled window is refused.
    if (window && (!IsWindow(window) || !window->enabled)) return previous;
    if (previous) SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    // The WM_KILLFOCUS handler may have destroyed the target.
    if (window && !IsWindow(window)) return previous;
    s.focus = window;
    if (window) {
        HWND dialog = window_model::DialogOf(window);
        // The dialog remembers which of its controls had the focus last.
        if (dialog != window) dialog->focus = window;
        // Focusing a control inside a visible, inactive top-level dialog also activates that
        // dialog.
        if (dialog != s.active && IsTopLevel(dialog) && dialog->visible) SetActiveWindow(dialog);
        if (IsWindow(window)) SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    window_model::Touch(window);
    return previous;
}

int GetDlgCtrlID(HWND window) { return IsWindow(window) ? window->id : 0; }

HWND GetDlgItem(HWND dialog, int id) {
    if (!IsWindow(dialog)) return nullptr;
    // Searches only direct children, in template order, and returns the first whose id matches.
    for (HWND child : dialog->children) {
        if (child->id == id) return child;
    }
    return nullptr;
}

void SetWindowText(HWND window, const char* text) {
    if (IsWindow(window)) SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND window, char* buffer, int size) {
    // The caller's buffer is emptied even when the window is dead, so it never keeps stale text.
    if (size > 0 && buffer) buffer[0] = 0;
    if (!IsWindow(window) || size <= 0 || !buffer) return 0;
    return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
    return IsWindow(window) ? static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

void SetDlgItemText(HWND dialog, int id, const char* text) { SetWindowText(GetDlgItem(dialog, id), text); }

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
    return GetWindowText(GetDlgItem(dialog, id), buffer, size);
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // With isSigned, the bits are read back as an int: 4294967295 becomes "-1".
    std::string text = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    SetDlgItemText(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    // Text longer than 63 bytes is cut short and then fails to parse as a whole number.
    char buffer[64];
    GetDlgItemText(dialog, id, buffer, sizeof buffer);
    const char* p = buffer;
    while (*p == ' ') ++p;
    bool negative = false;
    if (isSigned && *p == '-') {
        negative = true;
        ++p;
    }
    if (!std::isdigit(static_cast<unsigned char>(*p))) {
        if (translated) *translated = FALSE;
        return 0;
    }
    unsigned long long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + static_cast<unsigned>(*p++ - '0');
        // Stops before further digits can overflow `value`. The check below then rejects the text.
        if (value > 0xFFFFFFFFull) break;
    }
    while (*p == ' ') ++p;
    bool ok = *p == 0 && value <= 0xFFFFFFFFull;
    if (translated) *translated = ok ? TRUE : FALSE;
    if (!ok) return 0;
    // "  -12 " with isSigned gives 4294967284, the two's-complement form of -12, with `translated`
    // set to TRUE.
    return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) return FALSE;
    SendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

// Each child whose id lies in [first, last] is set checked if its id equals `check`, else
// unchecked. TRUE is returned even when no id matches.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    if (!IsWindow(dialog)) return FALSE;
    for (HWND child : std::vector<HWND>(dialog->children)) {
        if (child->id >= first && child->id <= last && IsWindow(child)) {
            SendMessage(child, BM_SETCHECK, child->id == check ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return TRUE;
}
