// The window model: every window is a record held in memory.  The public
// calls of platform/window.h work on these records; the controls, the dialog
// manager, the backends and the test driver use this header.
//
// Handle validity: a window handle is the record's address.  Every call first
// checks that the handle names a live window (IsWindow), so a stale handle is
// refused instead of followed.  A destroyed record is freed only when no
// message is being delivered (send depth 0), because a procedure may destroy
// its own window and still return through code that holds the handle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/window.h"

struct DialogTemplate;

// The state a control's procedure keeps; each control kind derives its own.
struct ControlData {
    virtual ~ControlData() = default;
};

// What a modal dialog's loop knows about answering it (headless, test driver).
// What the headless backend last printed of a dialog, so that it prints a
// dialog again only when its contents changed.
struct ModalAnswerState {
    std::string lastDescription;
};

// Where EndDialog leaves a modal dialog's end, owned by the modal loop so that
// the loop never reads a record its dialog procedure may have destroyed.
struct ModalFrame {
    bool ended = false;
    int result = 0;
};

struct WindowRecord {
    std::string className;
    int id = 0;
    std::string text;
    DWORD style = 0;
    bool enabled = true;
    bool visible = false;
    bool minimized = false;
    bool destroyed = false;
    HWND parent = nullptr;  // a control's dialog
    HWND owner = nullptr;   // a top-level window's owner
    RECT rect{};            // screen coordinates (top level) or the parent's client coordinates
    RECT restoredRect{};    // a minimised window's rectangle before it was minimised
    WNDPROC proc = nullptr;
    std::vector<HWND> children;  // template order
    std::unique_ptr<ControlData> data;
    HICON icon = 0;
    bool acceptsFiles = false;  // DragAcceptFiles
    bool invalid = false;
    std::vector<FillRecord> fills;  // recorded painting, client coordinates
    unsigned serial = 0;            // creation order

    // Dialogs.
    DLGPROC dialogProc = nullptr;
    const DialogTemplate* dialogTemplate = nullptr;
    bool modal = false;
    bool ended = false;
    int result = 0;
    HWND focus = nullptr;  // the control that had the focus last
    int defaultId = 0;     // DM_SETDEFID; 0 = from the styles, else IDOK
    ModalAnswerState answer;
    struct ModalFrame* frame = nullptr;  // the running modal loop's end state
};

namespace window_model {

// A new window record, hidden.  A control (parent given) is appended to its
// parent's children.
HWND Create(const std::string& className, const std::string& text, DWORD style, int id, HWND parent,
            HWND owner, const RECT& rect, WNDPROC proc);
// Live top-level windows, oldest first (the z-order: last is topmost).
std::vector<HWND> TopLevelWindows();
// Every live window, oldest first.
std::vector<HWND> AllWindows();
// Destroys every window and resets the queue, focus, activation and desktop.
void Reset();

// Revision counter: raised whenever something a display shows changes (a
// text, a list's entries, enabled or visible state, a rectangle).
unsigned Revision();
void Touch(HWND window);

// The procedure of a control class, or null.
WNDPROC ClassProcedure(const std::string& className);
// The dialog class procedure (calls the dialog procedure, then the defaults).
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Handling of messages no procedure took (texts, enable, show...).
LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog a control belongs to (itself for a top-level window).
HWND DialogOf(HWND window);
// The text of a control without the '&' of its mnemonic ("&&" stays one '&').
std::string PlainText(const std::string& text);
// The mnemonic letter of a text ("&Go!" -> 'g'), lower case, or 0.
char Mnemonic(const std::string& text);

// Modifier keys as the last key event reported them.
void SetModifiers(bool shift, bool control, bool alt);

// Notifies the parent of a control: WM_COMMAND with the control's id and code.
void NotifyParent(HWND control, WORD code);

// Empties the queue and clears the quit flag and modifiers (with Reset).
void ResetQueue();

// Delivery depth of SendMessage (0 outside any procedure).
int SendDepth();
// Frees the records of destroyed windows when nothing is being delivered.
void CollectDestroyed();

// Brushes and device contexts not yet given back; whether help is shown.
int LiveGdiObjects();
int LiveDeviceContexts();
bool HelpOpen();

}  // namespace window_model
