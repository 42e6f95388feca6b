// The single-line edit box: its text, a selection (start <= end, byte
// offsets into the text; the caret sits at the end) and a length limit in
// bytes.  Typed characters replace the selection; every change by typing
// tells the dialog with EN_CHANGE.
//
// The text is UTF-8.  Typed characters arrive as WM_CHAR one byte at a time;
// a character of several bytes goes in whole once its last byte is there.
// The caret moves, and Backspace and Delete remove, whole characters, and the
// limit never lets half a character in.
#include <algorithm>

#include "platform/controls.h"
#include "platform/controls/control_procs.h"
#include "platform/utf8.h"
#include "platform/window_model.h"

namespace {

struct EditData : ControlData {
    size_t start = 0;
    size_t end = 0;
    size_t limit = 32767;
    std::string partial;  // the first bytes of a character being typed
};

EditData* Data(HWND w) {
    if (!w->data) w->data = std::make_unique<EditData>();
    return static_cast<EditData*>(w->data.get());
}

void Clamp(HWND w) {
    EditData* d = Data(w);
    d->end = std::min(d->end, w->text.size());
    d->start = std::min(d->start, d->end);
}

// Where the character after byte offset `at` ends.
size_t NextCharacter(const std::string& text, size_t at) {
    if (at >= text.size()) return text.size();
    utf8::Next(text, &at);
    return at;
}

// Where the character before byte offset `at` starts: the longest sequence
// that ends exactly there (a byte that is no part of one is a character of
// its own).
size_t PreviousCharacter(const std::string& text, size_t at) {
    for (size_t back = std::min<size_t>(4, at); back > 1; --back) {
        if (NextCharacter(text, at - back) == at) return at - back;
    }
    return at ? at - 1 : 0;
}

// The length of the UTF-8 sequence a lead byte starts (the sequence is
// checked once it is complete).
size_t SequenceLength(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2; }

// Replaces the selection; returns false when the limit leaves no room.
bool Replace(HWND w, const std::string& insert) {
    EditData* d = Data(w);
    Clamp(w);
    size_t kept = w->text.size() - (d->end - d->start);
    std::string piece = insert;
    if (kept + piece.size() > d->limit) piece = utf8::FitBytes(piece, d->limit > kept ? d->limit - kept : 0);
    if (piece.empty() && d->start == d->end) return false;
    w->text.replace(d->start, d->end - d->start, piece);
    d->start += piece.size();
    d->end = d->start;
    window_model::Touch(w);
    return true;
}

void Typed(HWND w) { window_model::NotifyParent(w, EN_CHANGE); }

}  // namespace

LRESULT EditProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    EditData* d = Data(w);
    switch (message) {
    case WM_SETTEXT: {
        LRESULT r = window_model::DefaultWindowProc(w, message, wParam, lParam);
        d->start = d->end = 0;
        return r;
    }
    case EM_SETSEL: {
        DWORD packed = static_cast<DWORD>(lParam);
        WORD start = LOWORD(packed), end = HIWORD(packed);
        if (start == 0xFFFF) {
            d->start = d->end = w->text.size();
        } else {
            d->start = start;
            d->end = end;
            if (d->start > d->end) std::swap(d->start, d->end);
            Clamp(w);
        }
        window_model::Touch(w);
        return TRUE;
    }
    case EM_GETSEL: {
        Clamp(w);
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(d->start);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(d->end);
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(d->start), static_cast<WORD>(d->end)));
    }
    case EM_REPLACESEL:
        Replace(w, lParam ? reinterpret_cast<const char*>(lParam) : "");
        return 0;
    case EM_LIMITTEXT:
        d->limit = wParam ? static_cast<size_t>(wParam) : 32767;
        return 0;
    case WM_CHAR: {
        if (!w->enabled) return 0;
        unsigned char ch = static_cast<unsigned char>(wParam);
        Clamp(w);
        if (ch >= 0x80) {
            // A lead byte starts a character afresh; a stray continuation
            // byte is dropped.
            if ((ch & 0xC0) != 0x80) {
                d->partial.clear();
            } else if (d->partial.empty()) {
                return 0;
            }
            d->partial += static_cast<char>(ch);
            if (d->partial.size() < SequenceLength(static_cast<unsigned char>(d->partial[0]))) return 0;
            const std::string character = std::move(d->partial);
            d->partial.clear();
            if (utf8::IsValid(character) && Replace(w, character)) Typed(w);
            return 0;
        }
        d->partial.clear();
        if (ch == VK_BACK) {
            if (d->start == d->end && d->start > 0) d->start = PreviousCharacter(w->text, d->start);
            if (d->start != d->end && Replace(w, "")) Typed(w);
        } else if (ch >= 0x20) {
            if (Replace(w, std::string(1, static_cast<char>(ch)))) Typed(w);
        }
        return 0;
    }
    case WM_KEYDOWN: {
        Clamp(w);
        bool shift = GetKeyState(VK_SHIFT) < 0;
        size_t caret = d->end, anchor = d->start;
        switch (wParam) {
        case VK_LEFT: caret = d->start == d->end || shift ? PreviousCharacter(w->text, caret) : d->start; break;
        case VK_RIGHT: caret = NextCharacter(w->text, caret); break;
        case VK_HOME: caret = 0; break;
        case VK_END: caret = w->text.size(); break;
        case VK_DELETE:
            if (d->start == d->end) d->end = NextCharacter(w->text, d->end);
            if (d->start != d->end && Replace(w, "")) Typed(w);
            return 0;
        default: return 0;
        }
        if (!shift) anchor = caret;
        d->start = std::min(anchor, caret);
        d->end = std::max(anchor, caret);
        window_model::Touch(w);
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    default:
        return window_model::DefaultWindowProc(w, message, wParam, lParam);
    }
}
