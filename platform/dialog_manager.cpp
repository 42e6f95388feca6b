// Dialogs: creation from templates, the modal loop, EndDialog, the dialog
// class's default handling and the keyboard interface (IsDialogMessage).
#include <cctype>

#include "platform/backend.h"
#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/window_model.h"

namespace {

// The template parser's own IsButtonClass lists the same four names, so the two lists must change
// together.
bool IsButtonClass(HWND w) {
    return w->className == "Button" || w->className == "BorBtn" || w->className == "BorCheck" ||
           w->className == "BorRadio";
}

// A BorBtn with BBS_BITMAP is never a push button, whatever its kind bits are, so Enter and
// mnemonics do not treat it as one.
bool IsPushButton(HWND w) {
    if (!IsButtonClass(w)) return false;
    if (w->className == "BorBtn" && (w->style & BBS_BITMAP)) return false;
    DWORD kind = w->style & BS_TYPEMASK;
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

// Radio buttons after the first one of a run get no WS_TABSTOP by default, so each group is
// normally a single stop.
bool CanFocus(HWND w) { return IsWindow(w) && w->visible && w->enabled && (w->style & WS_TABSTOP); }

// Returns null when no child can take the focus. WM_INITDIALOG then gets a null wParam, and
// WM_ACTIVATE sets no focus.
HWND FirstTabStop(HWND dialog) {
    for (HWND child : dialog->children) {
        if (CanFocus(child)) return child;
    }
    return nullptr;
}

bool IsRadio(HWND w) {
    DWORD kind = w->style & BS_TYPEMASK;
    return IsButtonClass(w) && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
}

// The radio buttons of `radio`'s group: the run of radio buttons around it
// in template order, a WS_GROUP style starting a new run.
std::vector<HWND> RadioGroup(HWND radio) {
    // Precondition: `radio` has a parent. Its index is found by searching the parent's children.
    auto& c = radio->parent->children;
    size_t at = 0;
    while (at < c.size() && c[at] != radio) ++at;
    // Grows both ways from the button. Going back stops at a button carrying WS_GROUP or before a
    // non-radio. Going forward stops before a non-radio or a WS_GROUP button. For example, with
    // [Static, R1(group), R2, R3, R4(group), R5], R3 gives R1..R3.
    size_t first = at, last = at;
    while (first > 0 && !(c[first]->style & WS_GROUP) && IsRadio(c[first - 1])) --first;
    while (last + 1 < c.size() && IsRadio(c[last + 1]) && !(c[last + 1]->style & WS_GROUP)) ++last;
    return std::vector<HWND>(c.begin() + static_cast<long>(first), c.begin() + static_cast<long>(last) + 1);
}

// Arrow keys within a radio group: the focus moves to the next (previous)
// enabled radio button, which an automatic one also checks.
bool MoveInRadioGroup(HWND focus, bool backwards) {
    // Returns false only when the focus is not a radio button in a live parent, and the arrow key
    // then goes on. Inside a group it returns true even when no other button is enabled, so the
    // key is swallowed.
    if (!focus || !IsRadio(focus) || !IsWindow(focus->parent)) return false;
    std::vector<HWND> group = RadioGroup(focus);
    size_t n = group.size(), at = 0;
    while (at < n && group[at] != focus) ++at;
    for (size_t k = 1; k < n; ++k) {
        // Adding n-k keeps the unsigned index from going below zero. For example, with n=3 and
        // at=0 going backwards, k=1 gives 2 and k=2 gives 1. Going forwards, k=1 gives 1.
        HWND next = group[(at + (backwards ? n - k : k)) % n];
        if (!next->visible || !next->enabled) continue;
        SetFocus(next);
        // The focus moves first and the click follows. A plain BS_RADIOBUTTON only gets the focus
        // here.
        if ((next->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
        return true;
    }
    return true;
}

// Controls that report DLGC_HASSETSEL get their whole text selected, from 0 to 0xFFFF, when
// reached by the keyboard.
void SelectAllIfEdit(HWND w) {
    if (IsWindow(w) && (SendMessage(w, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) {
        SendMessage(w, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    }
}

// Tab and Shift+Tab: the next (previous) control with a tab stop, wrapping.
void MoveFocus(HWND dialog, bool backwards) {
    // The stops are rebuilt on each call in template order, so hidden or disabled controls drop
    // out at once.
    std::vector<HWND> stops;
    for (HWND child : dialog->children) {
        if (CanFocus(child)) stops.push_back(child);
    }
    if (stops.empty()) return;
    HWND focus = GetFocus();
    int at = -1;
    for (size_t i = 0; i < stops.size(); ++i) {
        if (stops[i] == focus) at = static_cast<int>(i);
    }
    if (at < 0 && focus && IsRadio(focus) && focus->parent == dialog) {
        // The focus is on a radio button without the tab stop: its group's stop counts.
        for (HWND r : RadioGroup(focus)) {
            for (size_t i = 0; i < stops.size(); ++i) {
                if (stops[i] == r) at = static_cast<int>(i);
            }
        }
    }
    int n = static_cast<int>(stops.size());
    // When no stop holds the focus, forward starts at the first stop and backward at the last. For
    // example, with n=4, at=3 forward gives (3+1)%4=0, and at=0 backward gives (0+3)%4=3.
    int next = at < 0 ? (backwards ? n - 1 : 0) : (at + (backwards ? n - 1 : 1)) % n;
    HWND target = stops[static_cast<size_t>(next)];
    // Into a radio group: its checked button takes the focus.
    if (IsRadio(target)) {
        for (HWND r : RadioGroup(target)) {
            // The last checked, visible and enabled button of the group wins. When none is
            // checked, the tab stop itself keeps the target.
            if (r->visible && r->enabled && SendMessage(r, BM_GETCHECK, 0, 0)) target = r;
        }
    }
    SetFocus(target);
    SelectAllIfEdit(target);
}

// Only the low word of the DM_GETDEFID answer is the id.
int DefaultId(HWND dialog) { return LOWORD(static_cast<std::uintptr_t>(SendMessage(dialog, DM_GETDEFID, 0, 0))); }

// Enter: the focused push button, else the default button; a disabled
// default button makes Enter do nothing.
void PressDefault(HWND dialog) {
    HWND focus = GetFocus();
    // A focused push button is clicked itself, so Enter presses it even when it is not the
    // default.
    if (focus && focus->parent == dialog && IsPushButton(focus)) {
        SendMessage(focus, BM_CLICK, 0, 0);
        return;
    }
    int id = DefaultId(dialog);
    HWND button = GetDlgItem(dialog, id);
    // Only a present but disabled default button beeps. When no control has the id, WM_COMMAND is
    // still sent with a null lParam.
    if (button && !button->enabled) {
        MessageBeep(0);
        return;
    }
    // The command goes to the dialog, not to the button, as if the button had been clicked.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Escape and WM_CLOSE both come here. A disabled Cancel button makes them do nothing without a
// beep, unlike Enter. Without an IDCANCEL control the command is still sent.
void PressCancel(HWND dialog) {
    HWND button = GetDlgItem(dialog, IDCANCEL);
    if (button && !button->enabled) return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// The control whose mnemonic is `letter`, searched from the one after the
// focus, wrapping.  A static text's mnemonic leads to the next control.
bool PressMnemonic(HWND dialog, int letter) {
    // Letters match regardless of case. A character that is not a letter or digit returns false,
    // which makes WM_SYSCHAR beep.
    char wanted = static_cast<char>(std::tolower(letter));
    if (!std::isalnum(static_cast<unsigned char>(wanted))) return false;
    std::vector<HWND>& children = dialog->children;
    size_t n = children.size();
    size_t start = 0;
    HWND focus = GetFocus();
    // When the focus is not a child of the dialog, the search starts at the first child.
    for (size_t i = 0; i < n; ++i) {
        if (children[i] == focus) start = i + 1;
    }
    for (size_t k = 0; k < n; ++k) {
        HWND c = children[(start + k) % n];
        if (!c->visible || !c->enabled) continue;
        // A button's mnemonic comes from ButtonFace, not from its raw text.
        const char* face = IsButtonClass(c) ? ButtonFace(c) : c->text.c_str();
        if (window_model::Mnemonic(face) != wanted) continue;
        if (IsButtonClass(c)) {
            // Push buttons are clicked without taking the focus. Check boxes and radio buttons
            // take the focus first and are then clicked.
            if (!IsPushButton(c)) SetFocus(c);
            SendMessage(c, BM_CLICK, 0, 0);
        } else if (c->className == "Static") {
            // A static text passes the focus on to the first control after it, wrapping, that can
            // take the focus. The match counts even if none is found.
            for (size_t j = 1; j < n; ++j) {
                HWND next = children[((start + k) % n + j) % n];
                if (CanFocus(next)) {
                    SetFocus(next);
                    SelectAllIfEdit(next);
                    break;
                }
            }
        } else {
            SetFocus(c);
        }
        return true;
    }
    return false;
}

HWND CreateFromTemplate(const DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM param, ModalFrame* frame) {
    // The template position is relative to the owner's client area when there is an owner, and is
    // in screen coordinates otherwise.
    POINT origin = {DialogUnitsToPixelsX(t->x), DialogUnitsToPixelsY(t->y)};
    if (IsWindow(owner)) ClientToScreen(owner, &origin);
    // The caption height is added only when every WS_CAPTION bit is set. The frame is added on
    // both sides of each dimension.
    int caption = (t->style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
    RECT rect = {origin.x, origin.y, origin.x + DialogUnitsToPixelsX(t->width) + 2 * kFrameWidth,
                 origin.y + DialogUnitsToPixelsY(t->height) + 2 * kFrameWidth + caption};
    // WS_VISIBLE is masked off so that the dialog stays hidden through WM_INITDIALOG, and callers
    // show it afterwards. A non-null `frame` marks the dialog as modal.
    HWND dialog = window_model::Create(t->className, t->caption, t->style & ~WS_VISIBLE, 0, nullptr,
                                       IsWindow(owner) ? owner : nullptr, rect, window_model::DialogWindowProc);
    dialog->dialogProc = proc;
    dialog->dialogTemplate = t;
    dialog->modal = frame != nullptr;
    dialog->frame = frame;
    for (const ControlTemplate& c : t->controls) {
        RECT r = {DialogUnitsToPixelsX(c.x), DialogUnitsToPixelsY(c.y), DialogUnitsToPixelsX(c.x + c.width),
                  DialogUnitsToPixelsY(c.y + c.height)};
        HWND control = window_model::Create(c.className, c.text, c.style, c.id, dialog, nullptr, r,
                                            window_model::ClassProcedure(c.className));
        // WM_CREATE gets a pointer to the control's entry inside `t`, so the template must outlive
        // the call.
        control->visible = (c.style & WS_VISIBLE) != 0;
        SendMessage(control, WM_CREATE, 0, reinterpret_cast<LPARAM>(&c));
    }
    HWND first = FirstTabStop(dialog);
    // A nonzero return from WM_INITDIALOG asks for the default focus on `first`. The dialog may
    // have been destroyed during the message, which the next line checks.
    LRESULT takeDefaultFocus = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(dialog)) return nullptr;
    if (takeDefaultFocus && IsWindow(first)) {
        SetFocus(first);
        SelectAllIfEdit(first);
    }
    return dialog;
}

}  // namespace

namespace window_model {

// A nonzero result from the dialog procedure ends the handling. The WM_INITDIALOG result always
// comes from the procedure, because it means "take the default focus", not "handled". A window
// destroyed by the procedure gets no default handling.
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window->dialogProc) {
        BOOL handled = window->dialogProc(window, message, wParam, lParam);
        if (handled || message == WM_INITDIALOG || !IsWindow(window)) return handled;
    }
    switch (message) {
    // Closing from the title bar acts like Escape.
    case WM_CLOSE:
        PressCancel(window);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of the system command are masked off. Other system commands are
        // swallowed rather than passed to DefaultWindowProc.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            if (window->style & WS_SYSMENU) SendMessage(window, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE:
            ShowWindow(window, SW_MINIMIZE);
            return 0;
        case SC_RESTORE:
            ShowWindow(window, SW_RESTORE);
            return 0;
        }
        return 0;
    case DM_GETDEFID: {
        // An id set by DM_SETDEFID wins, then the first child with BS_DEFPUSHBUTTON, then IDOK,
        // even when no control has that id.
        int id = window->defaultId;
        for (HWND child : window->children) {
            if (id) break;
            if (IsPushButton(child) && (child->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) id = child->id;
        }
        if (!id) id = IDOK;
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(id), 0x534B));
    }
    case DM_SETDEFID:
        // Setting 0 returns the choice to the template's default push button.
        window->defaultId = static_cast<int>(wParam);
        return TRUE;
    case WM_ACTIVATE:
        // On activation, the focus goes back to the remembered control if it still exists,
        // otherwise to the first tab stop. This happens only when the current focus is outside
        // this dialog.
        if (wParam) {
            HWND focus = GetFocus();
            if (!focus || DialogOf(focus) != window) {
                HWND target = IsWindow(window->focus) ? window->focus : FirstTabStop(window);
                if (target) SetFocus(target);
            }
        }
        return 0;
    default:
        return DefaultWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace window_model

// Returns FALSE only for messages that are not this dialog's. Every other message is handled or
// dispatched here and returns TRUE, so callers must not dispatch it again.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!IsWindow(dialog) || !msg || !IsWindow(msg->hwnd)) return FALSE;
    if (window_model::DialogOf(msg->hwnd) != dialog) return FALSE;
    HWND target = msg->hwnd;
    // The dialog itself counts as wanting neither arrows nor characters.
    LRESULT code = target != dialog ? SendMessage(target, WM_GETDLGCODE, 0, 0) : 0;
    switch (msg->message) {
    case WM_KEYDOWN:
        switch (msg->wParam) {
        case VK_TAB:
            // A negative key state means Shift is held.
            MoveFocus(dialog, GetKeyState(VK_SHIFT) < 0);
            return TRUE;
        case VK_RETURN:
            PressDefault(dialog);
            return TRUE;
        case VK_ESCAPE:
            PressCancel(dialog);
            return TRUE;
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
            // Arrow keys move within a radio group only when the control does not ask for arrows.
            // Otherwise they fall through to dispatch.
            if (!(code & DLGC_WANTARROWS) &&
                MoveInRadioGroup(target, msg->wParam == VK_UP || msg->wParam == VK_LEFT)) {
                return TRUE;
            }
            break;
        default:
            // Other key-downs are translated so that a WM_CHAR follows, and are then dispatched
            // below.
            TranslateMessage(msg);
            break;
        }
        break;
    case WM_SYSKEYDOWN:
        // The system key-down is only translated, so it makes a WM_SYSCHAR but is itself never
        // delivered.
        TranslateMessage(msg);
        return TRUE;
    case WM_CHAR:
        // These characters are dropped because their WM_KEYDOWN has already acted.
        if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_TAB) return TRUE;
        // Controls that want characters get them. For any other control, a character is tried as a
        // mnemonic and is consumed whether or not it matched.
        if (code & DLGC_WANTCHARS) break;
        PressMnemonic(dialog, static_cast<int>(msg->wParam));
        return TRUE;
    case WM_SYSCHAR:
        if (!PressMnemonic(dialog, static_cast<int>(msg->wParam))) MessageBeep(0);
        return TRUE;
    default:
        break;
    }
    DispatchMessage(msg);
    return TRUE;
}

HWND CreateDialogParam(HINSTANCE, const char* templateName, HWND owner, DLGPROC proc, LPARAM param) {
    const DialogTemplate* t = FindDialogTemplate(templateName);
    if (!t) return nullptr;
    HWND dialog = CreateFromTemplate(t, owner, proc, param, nullptr);
    // The dialog is shown only when the template says "visible". If the dialog procedure destroyed
    // the dialog while it was being created or shown, the result is null.
    if (dialog && (t->style & WS_VISIBLE)) ShowWindow(dialog, SW_SHOW);
    return IsWindow(dialog) ? dialog : nullptr;
}

HWND CreateDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE, const char* templateName, HWND owner, DLGPROC proc, LPARAM param) {
    const DialogTemplate* t = FindDialogTemplate(templateName);
    if (!t) return -1;
    // A dialog is owned by a top-level window, also when a control is named.
    owner = IsWindow(owner) ? window_model::DialogOf(owner) : nullptr;
    // The desktop as owner means no owner, so nothing gets disabled.
    if (owner == GetDesktopWindow()) owner = nullptr;
    // Only an owner that was enabled before is enabled again afterwards.
    bool ownerWasEnabled = owner && owner->enabled;
    if (owner) EnableWindow(owner, FALSE);
    ModalFrame frame;
    HWND dialog = CreateFromTemplate(t, owner, proc, param, &frame);
    // An EndDialog called during WM_INITDIALOG sets frame.ended, so the dialog is never shown.
    if (IsWindow(dialog) && !frame.ended) ShowWindow(dialog, SW_SHOW);
    int endOfInputRounds = 0;
    while (!frame.ended && IsWindow(dialog)) {
        MSG msg;
        // The queue is drained without blocking. Only when it is empty is the backend asked for an
        // answer.
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The program is ending: leave the quit for the main loop.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (!IsDialogMessage(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            continue;
        }
        if (Backend().AnswerModal(dialog)) continue;
        // No further answer can come: the template's end-of-input answer,
        // once; a dialog that still stays open is ended by force.
        int answer = t->endOfInputAnswer;
        // On the first empty round, the template's answer is sent as a click of that id, so the
        // procedure can react. If the dialog is still open on the next empty round, EndDialog
        // forces the same value as the result.
        if (endOfInputRounds++ == 0) {
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(answer), BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, answer)));
        } else {
            EndDialog(dialog, answer);
        }
    }
    // A dialog destroyed without EndDialog yields -1.
    if (!frame.ended && !IsWindow(dialog)) frame.result = -1;
    if (IsWindow(dialog)) {
        // `frame` lives on this stack frame, so the dialog's link to it is cleared before
        // destruction.
        dialog->frame = nullptr;
        DestroyWindow(dialog);
    }
    if (owner && IsWindow(owner) && ownerWasEnabled) {
        EnableWindow(owner, TRUE);
        if (owner->visible) SetActiveWindow(owner);
    }
    return frame.result;
}

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

// Only marks the dialog as ended. A modal dialog is destroyed by DialogBoxParam's loop; a modeless
// one is only hidden.
void EndDialog(HWND dialog, int result) {
    if (!IsWindow(dialog)) return;
    dialog->ended = true;
    dialog->result = result;
    if (dialog->frame) {
        dialog->frame->ended = true;
        dialog->frame->result = result;
    } else {
        ShowWindow(dialog, SW_HIDE);
    }
}

// No thunk is needed, so the same pointer comes back.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }
void FreeProcInstance(FARPROC) {}
