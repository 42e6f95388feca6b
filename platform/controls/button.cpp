// Push buttons, check boxes and radio buttons (also the control library's
// "BorBtn", "BorCheck" and "BorRadio").  A click (mouse, space bar, mnemonic,
// BM_CLICK) on an enabled button first updates an automatic check box or
// radio button, then sends WM_COMMAND BN_CLICKED to the dialog.  Automatic
// radio buttons form groups of consecutive radio buttons in template order,
// a WS_GROUP style starting a new group.
#include "platform/controls.h"
#include "platform/controls/control_procs.h"
#include "platform/dialog_template.h"
#include "platform/window_model.h"

namespace {

struct ButtonData : ControlData {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    std::string face;  // the picture's text for a "Button"-captioned button
};

ButtonData* Data(HWND w) {
    if (!w->data) w->data = std::make_unique<ButtonData>();
    return static_cast<ButtonData*>(w->data.get());
}

DWORD Kind(HWND w) { return w->style & BS_TYPEMASK; }
bool IsRadio(HWND w) {
    if (w->proc != ButtonProc) return false;
    return Kind(w) == BS_RADIOBUTTON || Kind(w) == BS_AUTORADIOBUTTON;
}
bool IsCheckable(HWND w) {
    DWORD k = Kind(w);
    return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON;
}
bool IsPictureOnly(HWND w) { return w->className == "BorBtn" && (w->style & BBS_BITMAP); }

void SetCheck(HWND w, UINT check) {
    ButtonData* d = Data(w);
    if (d->check != check) {
        d->check = check;
        window_model::Touch(w);
    }
}

// Checks `chosen` and clears the other radio buttons of its group.
void CheckInGroup(HWND chosen) {
    HWND dialog = chosen->parent;
    if (!IsWindow(dialog)) {
        SetCheck(chosen, BST_CHECKED);
        return;
    }
    auto& c = dialog->children;
    size_t at = 0;
    while (at < c.size() && c[at] != chosen) ++at;
    size_t first = at;
    while (first > 0 && !(c[first]->style & WS_GROUP) && IsRadio(c[first - 1])) --first;
    size_t last = at;
    while (last + 1 < c.size() && IsRadio(c[last + 1]) && !(c[last + 1]->style & WS_GROUP)) ++last;
    for (size_t i = first; i <= last && i < c.size(); ++i) SetCheck(c[i], c[i] == chosen ? BST_CHECKED : BST_UNCHECKED);
}

void Click(HWND w) {
    if (!w->enabled || IsPictureOnly(w)) return;
    if (Kind(w) == BS_AUTOCHECKBOX) SetCheck(w, Data(w)->check ? BST_UNCHECKED : BST_CHECKED);
    if (Kind(w) == BS_AUTORADIOBUTTON) CheckInGroup(w);
    window_model::NotifyParent(w, BN_CLICKED);
}

}  // namespace

LRESULT ButtonProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (lParam) Data(w)->face = reinterpret_cast<const ControlTemplate*>(lParam)->face;
        return 0;
    case BM_GETCHECK:
        return IsCheckable(w) ? Data(w)->check : 0;
    case BM_SETCHECK:
        if (IsCheckable(w)) SetCheck(w, static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        return Data(w)->check | (Data(w)->pushed ? 0x4 : 0) | (GetFocus() == w ? 0x8 : 0);
    case BM_SETSTATE:
        Data(w)->pushed = wParam != 0;
        window_model::Touch(w);
        return 0;
    case BM_SETSTYLE:
        w->style = (w->style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        window_model::Touch(w);
        return 0;
    case BM_CLICK:
    case WM_LBUTTONUP:
        Click(w);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) Click(w);
        return 0;
    case WM_GETDLGCODE: {
        if (IsPictureOnly(w)) return DLGC_STATIC;
        LRESULT code = DLGC_BUTTON;
        if (IsRadio(w)) code |= DLGC_RADIOBUTTON;
        if (Kind(w) == BS_DEFPUSHBUTTON) code |= DLGC_DEFPUSHBUTTON;
        if (Kind(w) == BS_PUSHBUTTON) code |= DLGC_UNDEFPUSHBUTTON;
        return code;
    }
    default:
        return window_model::DefaultWindowProc(w, message, wParam, lParam);
    }
}

int BorBtnPictureId(HWND button, int k) {
    if (!IsWindow(button) || button->className != "BorBtn" || k < 1 || k > 6) return 0;
    if ((button->style & BBS_BITMAP) && k > 2) return 0;
    return 1000 * k + button->id;
}

const char* ButtonFace(HWND button) {
    if (!IsWindow(button)) return "";
    if (button->proc == ButtonProc) {
        const std::string& face = Data(button)->face;
        if (!face.empty()) return face.c_str();
    }
    return button->text.c_str();
}
