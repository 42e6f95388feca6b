// The list box: entries (text and a data word), a selection and a caret.
//
// Single selection (the default): at most one entry selected, `current`.
// Multiple selection (LBS_MULTIPLESEL): a click toggles one entry.
// Extended selection (LBS_EXTENDEDSEL): a click selects one entry alone,
// Ctrl+click toggles one, Shift+click selects the range from the anchor.
// LB_ADDSTRING keeps a sorted list (LBS_SORT) in order, comparing letters
// without regard to case and placing a new entry after its equals;
// LB_INSERTSTRING puts an entry where it is told, sorted style or not.
// Entries are one line of kFontCellHeight pixels each; a multi-column list
// fills its columns top to bottom.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/controls.h"
#include "platform/controls/control_procs.h"
#include "platform/window_model.h"

namespace {

// One entry of the list. `selected` counts only in the two multiple-selection styles; a
// single-selection list keeps its choice in `current` instead, and LB_GETSEL reads whichever fits
// the style.
struct Entry {
    std::string text;
    bool selected = false;
    LPARAM data = 0;
};

// `caret` is the entry with the keyboard focus (0 even in an empty list), `anchor` is the fixed
// end of a Shift range in extended selection, and `top` is the index of the first visible entry.
struct ListData : ControlData {
    std::vector<Entry> entries;
    int current = -1;  // single selection: the selected entry
    int caret = 0;
    int anchor = 0;
    int top = 0;
    // Stored as LB_SETTABSTOPS gives them and handed out unchanged by ListBoxTabStops.
    std::vector<int> tabStops;  // dialog units
    int columnWidth = 0;        // pixels; 0 = the width of the list
};

// Created on the first message that reaches the control, so every helper below can dereference it.
ListData* Data(HWND w) {
    if (!w->data) w->data = std::make_unique<ListData>();
    return static_cast<ListData*>(w->data.get());
}

// True for both multiple-selection styles; Extended then tells apart the one where a plain click
// replaces the selection instead of toggling.
bool Multiple(HWND w) { return (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool Extended(HWND w) { return (w->style & LBS_EXTENDEDSEL) != 0; }

int Count(HWND w) { return static_cast<int>(Data(w)->entries.size()); }
// Takes a signed index so a WPARAM of -1 is rejected rather than read as a huge unsigned value.
bool Valid(HWND w, std::intptr_t i) { return i >= 0 && i < Count(w); }

// Compares byte by byte after std::tolower; when one text is a prefix of the other, the shorter
// sorts first: "abc" against "ABCd" gives -1, "Bob" against "bob" gives 0.
int CompareNoCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int x = std::tolower(static_cast<unsigned char>(a[i]));
        int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// An empty prefix matches every entry.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return prefix.size() <= text.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// `at` must lie in 0..Count; both callers keep it there. `current` and `caret` move up so they
// stay on the same entry, except that the first entry of an empty list takes caret 0 itself.
// `anchor` and `top` are left as they were.
LRESULT Insert(HWND w, int at, const char* text) {
    ListData* d = Data(w);
    Entry e;
    e.text = text ? text : "";
    d->entries.insert(d->entries.begin() + at, std::move(e));
    if (d->current >= at) ++d->current;
    if (d->caret >= at && Count(w) > 1) ++d->caret;
    window_model::Touch(w);
    return at;
}

void Notify(HWND w, WORD code) {
    if (w->style & LBS_NOTIFY) window_model::NotifyParent(w, code);
}

// At least one row, so paging, column arithmetic and ShowCaret never work with zero.
int RowsVisible(HWND w) { return std::max(1, (w->rect.bottom - w->rect.top) / kFontCellHeight); }

// Keeps the caret entry in view.
void ShowCaret(HWND w) {
    // A multi-column list shows rows times whole columns: 5 rows with a width of 300 and a column
    // width of 100 make 15 visible entries, so caret 20 with top 0 moves top to 20 - 15 + 1 = 6.
    ListData* d = Data(w);
    int rows = RowsVisible(w);
    if (w->style & LBS_MULTICOLUMN) {
        int width = d->columnWidth ? d->columnWidth : (w->rect.right - w->rect.left);
        int columns = std::max(1, (w->rect.right - w->rect.left) / std::max(1, width));
        rows *= columns;
    }
    if (d->caret < d->top) d->top = d->caret;
    if (d->caret >= d->top + rows) d->top = d->caret - rows + 1;
    d->top = std::max(0, d->top);
}

void SelectOnly(HWND w, int index) {
    ListData* d = Data(w);
    // Clears every other entry's mark as well.
    for (int i = 0; i < Count(w); ++i) d->entries[static_cast<size_t>(i)].selected = i == index;
}

// Searches circularly, starting just after `after`; a negative or out-of-range `after` starts at
// 0. With 5 entries and after = 3 the order is 4, 0, 1, 2, 3, so every entry is tried once.
int FindFrom(HWND w, std::intptr_t after, const std::string& text, bool exact) {
    int n = Count(w);
    if (n == 0) return static_cast<int>(LB_ERR);
    int start = (after < 0 || after >= n) ? 0 : static_cast<int>(after) + 1;
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        const std::string& entry = Data(w)->entries[static_cast<size_t>(i)].text;
        if (exact ? CompareNoCase(entry, text) == 0 : StartsWithNoCase(entry, text)) return i;
    }
    return static_cast<int>(LB_ERR);
}

// Keyboard movement of the caret; the selection follows it except in a
// multiple-selection list (where the space bar toggles).
void MoveCaret(HWND w, int to) {
    // In plain multiple selection only the caret moves; the Shift key's state picks between
    // extending from the anchor and selecting one entry alone. LBN_SELCHANGE goes out even when
    // the caret stays where it was.
    ListData* d = Data(w);
    if (Count(w) == 0) return;
    // Keys may overshoot: Up from -1 (no selection) asks for -2 and lands on 0, and Page Down past
    // the end lands on the last entry.
    to = std::clamp(to, 0, Count(w) - 1);
    d->caret = to;
    if (!Multiple(w)) {
        d->current = to;
    } else if (Extended(w)) {
        if (GetKeyState(VK_SHIFT) < 0) {
            int lo = std::min(d->anchor, to), hi = std::max(d->anchor, to);
            for (int i = 0; i < Count(w); ++i) d->entries[static_cast<size_t>(i)].selected = i >= lo && i <= hi;
        } else {
            SelectOnly(w, to);
            d->anchor = to;
        }
    }
    ShowCaret(w);
    window_model::Touch(w);
    Notify(w, LBN_SELCHANGE);
}

// The result may lie outside the list, including negative for points above or left;
// ListBoxClickItem rejects it through Valid. Multi-column example: column width 100, 5 rows, top
// 0, x = 250 and row 2 give 2 * 5 + 2 = 12.
int IndexAtPoint(HWND w, int x, int y) {
    ListData* d = Data(w);
    int row = y / kFontCellHeight;
    int index = d->top + row;
    if (w->style & LBS_MULTICOLUMN) {
        int width = d->columnWidth ? d->columnWidth : (w->rect.right - w->rect.left);
        index = d->top + (x / std::max(1, width)) * RowsVisible(w) + row;
    }
    return index;
}

}  // namespace

void ListBoxClickItem(HWND w, int index, bool control, bool shift) {
    // Checks the window procedure, so any handle may be passed; invalid indexes and disabled lists
    // do nothing.
    if (!IsWindow(w) || w->proc != ListBoxProc || !w->enabled || !Valid(w, index)) return;
    ListData* d = Data(w);
    if (!Multiple(w)) {
        d->current = index;
    } else if (!Extended(w)) {
        d->entries[static_cast<size_t>(index)].selected = !d->entries[static_cast<size_t>(index)].selected;
    } else if (shift) {
        // Shift keeps the anchor where it was; with Ctrl as well the range is added to what is
        // selected, otherwise it replaces it.
        int lo = std::min(d->anchor, index), hi = std::max(d->anchor, index);
        for (int i = 0; i < Count(w); ++i) {
            bool inRange = i >= lo && i <= hi;
            Entry& e = d->entries[static_cast<size_t>(i)];
            e.selected = control ? (e.selected || inRange) : inRange;
        }
    } else if (control) {
        d->entries[static_cast<size_t>(index)].selected = !d->entries[static_cast<size_t>(index)].selected;
        d->anchor = index;
    } else {
        SelectOnly(w, index);
        d->anchor = index;
    }
    d->caret = index;
    ShowCaret(w);
    window_model::Touch(w);
    // Only tab-stop lists take the focus on a click. Focus changes run other window code, hence
    // the IsWindow check before notifying.
    if (GetFocus() != w && (w->style & WS_TABSTOP)) SetFocus(w);
    if (IsWindow(w)) Notify(w, LBN_SELCHANGE);
}

std::vector<int> ListBoxTabStops(HWND w) {
    if (!IsWindow(w) || w->proc != ListBoxProc) return {};
    return Data(w)->tabStops;
}

void ListBoxDoubleClickItem(HWND w, int index) {
    if (!IsWindow(w) || w->proc != ListBoxProc || !w->enabled || !Valid(w, index)) return;
    ListData* d = Data(w);
    // The second click of a double click keeps the entry selected.
    bool selected = Multiple(w) ? d->entries[static_cast<size_t>(index)].selected : d->current == index;
    if (!selected || Extended(w)) ListBoxClickItem(w, index, false, false);
    if (IsWindow(w)) Notify(w, LBN_DBLCLK);
}

LRESULT ListBoxProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    ListData* d = Data(w);
    // The signed view lets -1 and other negative wParams be detected.
    std::intptr_t index = static_cast<std::intptr_t>(wParam);
    switch (message) {
    case LB_ADDSTRING: {
        const char* text = reinterpret_cast<const char*>(lParam);
        int at = Count(w);
        if (w->style & LBS_SORT) {
            // After the last entry that does not sort after the new one.
            std::string t = text ? text : "";
            // With the key first, upper_bound finds the first entry that sorts after the new text,
            // so equals stay before it: adding "BOB" to "apple", "Bob", "bob", "cat" inserts at 3.
            auto after = std::upper_bound(d->entries.begin(), d->entries.end(), t,
                                          [](const std::string& key, const Entry& e) { return CompareNoCase(key, e.text) < 0; });
            at = static_cast<int>(after - d->entries.begin());
        }
        return Insert(w, at, text);
    }
    case LB_INSERTSTRING:
        // -1 or a low word of 0xFFFF appends; any other position is taken as given, even in a
        // sorted list.
        if (index == -1 || static_cast<WORD>(wParam) == 0xFFFF) index = Count(w);
        if (index < 0 || index > Count(w)) return LB_ERR;
        return Insert(w, static_cast<int>(index), reinterpret_cast<const char*>(lParam));
    case LB_DELETESTRING:
        if (!Valid(w, index)) return LB_ERR;
        d->entries.erase(d->entries.begin() + index);
        // Clearing `current` when its entry goes means LB_GETCURSEL then returns LB_ERR.
        if (d->current == index) d->current = -1;
        else if (d->current > index) --d->current;
        // Caret and anchor step back when they sat after the deleted entry or now lie past the
        // end: caret 4 of 5 entries, deleting 4, leaves caret 3. Top is clamped to the last
        // remaining entry.
        if (d->caret > index || d->caret >= Count(w)) d->caret = std::max(0, d->caret - 1);
        if (d->anchor > index || d->anchor >= Count(w)) d->anchor = std::max(0, d->anchor - 1);
        d->top = std::min(d->top, std::max(0, Count(w) - 1));
        window_model::Touch(w);
        return Count(w);
    case LB_RESETCONTENT:
        d->entries.clear();
        d->current = -1;
        d->caret = d->anchor = d->top = 0;
        window_model::Touch(w);
        return 0;
    case LB_GETCOUNT:
        return Count(w);
    case LB_GETTEXT: {
        if (!Valid(w, index)) return LB_ERR;
        const std::string& text = d->entries[static_cast<size_t>(index)].text;
        // Copies the terminator too, so the buffer needs length + 1 bytes; with a null buffer only
        // the length comes back.
        if (char* buffer = reinterpret_cast<char*>(lParam)) std::memcpy(buffer, text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }
    case LB_GETTEXTLEN:
        return Valid(w, index) ? static_cast<LRESULT>(d->entries[static_cast<size_t>(index)].text.size()) : LB_ERR;
    case LB_SETCURSEL:
        // Index -1 clears the selection and returns -1; any other invalid index also clears it but
        // returns LB_ERR.
        if (Multiple(w)) return LB_ERR;
        d->current = Valid(w, index) ? static_cast<int>(index) : -1;
        if (d->current >= 0) {
            d->caret = d->current;
            ShowCaret(w);
        }
        window_model::Touch(w);
        return d->current >= 0 || index == -1 ? d->current : LB_ERR;
    case LB_GETCURSEL:
        // A multiple-selection list answers with its caret entry.
        if (Multiple(w)) return Count(w) ? d->caret : LB_ERR;
        return d->current >= 0 ? d->current : LB_ERR;
    case LB_SETSEL: {
        if (!Multiple(w)) return LB_ERR;
        std::intptr_t which = static_cast<std::intptr_t>(lParam);
        // -1 marks or clears every entry and leaves the caret alone; a single index also moves the
        // caret there.
        if (which == -1) {
            for (Entry& e : d->entries) e.selected = wParam != 0;
        } else if (Valid(w, which)) {
            d->entries[static_cast<size_t>(which)].selected = wParam != 0;
            d->caret = static_cast<int>(which);
        } else {
            return LB_ERR;
        }
        window_model::Touch(w);
        return 0;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
        if (!Multiple(w)) return LB_ERR;
        // LB_SELITEMRANGE packs both ends into lParam's words and takes the mark from wParam; the
        // EX form takes the ends from wParam and lParam and always selects. Either order of the
        // ends works, and the loop keeps to 0..Count-1.
        int first = LOWORD(static_cast<std::uintptr_t>(lParam)), last = HIWORD(static_cast<std::uintptr_t>(lParam));
        bool select = message == LB_SELITEMRANGE ? wParam != 0 : true;
        if (message == LB_SELITEMRANGEEX) {
            first = static_cast<int>(wParam);
            last = static_cast<int>(lParam);
        }
        for (int i = std::max(0, std::min(first, last)); i <= std::max(first, last) && i < Count(w); ++i) {
            d->entries[static_cast<size_t>(i)].selected = select;
        }
        window_model::Touch(w);
        return 0;
    }
    case LB_GETSEL:
        if (!Valid(w, index)) return LB_ERR;
        return Multiple(w) ? (d->entries[static_cast<size_t>(index)].selected ? 1 : 0) : (d->current == index ? 1 : 0);
    case LB_GETSELCOUNT: {
        if (!Multiple(w)) return LB_ERR;
        return std::count_if(d->entries.begin(), d->entries.end(), [](const Entry& e) { return e.selected; });
    }
    case LB_GETSELITEMS: {
        if (!Multiple(w)) return LB_ERR;
        int* out = reinterpret_cast<int*>(lParam);
        int capacity = static_cast<int>(wParam), n = 0;
        // Fills at most `capacity` indexes in ascending order; a null array yields 0.
        for (int i = 0; i < Count(w) && n < capacity && out; ++i) {
            if (d->entries[static_cast<size_t>(i)].selected) out[n++] = i;
        }
        return n;
    }
    case LB_SELECTSTRING: {
        // A prefix search after wParam; in multiple styles the found entry is added to the
        // selection without clearing others. No LBN_SELCHANGE is sent.
        int found = FindFrom(w, index, lParam ? reinterpret_cast<const char*>(lParam) : "", false);
        if (found < 0) return LB_ERR;
        if (Multiple(w)) {
            d->entries[static_cast<size_t>(found)].selected = true;
        } else {
            d->current = found;
        }
        d->caret = found;
        ShowCaret(w);
        window_model::Touch(w);
        return found;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return FindFrom(w, index, lParam ? reinterpret_cast<const char*>(lParam) : "", message == LB_FINDSTRINGEXACT);
    case LB_DIR:
        return ListDirectory(w, static_cast<UINT>(wParam), reinterpret_cast<const char*>(lParam));
    case LB_SETTABSTOPS: {
        const int* stops = reinterpret_cast<const int*>(lParam);
        // wParam is the count; a null array clears the stops.
        d->tabStops.assign(stops, stops + (stops ? static_cast<int>(wParam) : 0));
        window_model::Touch(w);
        return TRUE;
    }
    case LB_SETCOLUMNWIDTH:
        d->columnWidth = static_cast<int>(wParam);
        window_model::Touch(w);
        return 0;
    case LB_GETTOPINDEX:
        return d->top;
    case LB_SETTOPINDEX:
        if (!Valid(w, index)) return LB_ERR;
        d->top = static_cast<int>(index);
        window_model::Touch(w);
        return 0;
    case LB_GETITEMDATA:
        return Valid(w, index) ? d->entries[static_cast<size_t>(index)].data : LB_ERR;
    case LB_SETITEMDATA:
        if (!Valid(w, index)) return LB_ERR;
        d->entries[static_cast<size_t>(index)].data = lParam;
        return 0;
    // Moves only the caret; the selection stays as it is.
    case LB_SETCARETINDEX:
        if (!Valid(w, index)) return LB_ERR;
        d->caret = static_cast<int>(index);
        ShowCaret(w);
        return 0;
    case LB_GETCARETINDEX:
        return d->caret;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: {
        // Single selection starts from `current`, -1 when nothing is selected, so Down then
        // selects entry 0.
        int from = Multiple(w) ? d->caret : (d->current < 0 ? -1 : d->current);
        switch (wParam) {
        case VK_UP: MoveCaret(w, from - 1); break;
        case VK_DOWN: MoveCaret(w, from + 1); break;
        case VK_PRIOR: MoveCaret(w, from - RowsVisible(w)); break;
        case VK_NEXT: MoveCaret(w, from + RowsVisible(w)); break;
        case VK_HOME: MoveCaret(w, 0); break;
        case VK_END: MoveCaret(w, Count(w) - 1); break;
        case VK_SPACE:
            // Acts as a Ctrl+click on the caret entry: it toggles, and in extended style also
            // moves the anchor.
            if (Multiple(w) && Valid(w, d->caret)) ListBoxClickItem(w, d->caret, true, false);
            break;
        }
        return 0;
    }
    case WM_CHAR: {
        char ch = static_cast<char>(wParam);
        if (ch == ' ' || ch < 0x20) return 0;
        // Jumps to the next entry starting with the typed letter after the current one, wrapping,
        // so repeated presses cycle through all such entries.
        int found = FindFrom(w, Multiple(w) ? d->caret : d->current, std::string(1, ch), false);
        if (found >= 0) MoveCaret(w, found);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Coordinates are read as signed shorts, so points above or left of the list stay
        // negative.
        int x = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        int y = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
        int at = IndexAtPoint(w, x, y);
        if (message == WM_LBUTTONDOWN) {
            ListBoxClickItem(w, at, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0);
        } else {
            ListBoxDoubleClickItem(w, at);
        }
        return 0;
    }
    default:
        return window_model::DefaultWindowProc(w, message, wParam, lParam);
    }
}

std::string ListEntryText(HWND list, int index) {
    // An invalid index gives LB_ERR, which is negative, so the result is empty. The string is
    // sized for the terminator LB_GETTEXT writes, then trimmed to the text.
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}
