// The headless backend (see platform/headless.h for what it shows and reads).
#include "platform/headless.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/controls.h"
#include "platform/controls/control_procs.h"
#include "platform/dialog_template.h"
#include "platform/window_model.h"

namespace {

// The backend installed by SetBackend; while it is null, Backend() answers with the headless one.
DisplayBackend* g_installed = nullptr;

// Each char goes to tolower as an unsigned char, so bytes above 0x7F are never passed as negative
// values.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Strips spaces, tabs and carriage returns at both ends; an empty or all-blank string gives "".
// Example: "  ok\r" gives "ok".
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Lower case, '&' removed, trimmed, and without trailing punctuation, so that
// "go" answers "&Go!" and "save opts" answers "Save Opts.".
std::string Normalize(const std::string& s) {
    // Trimmed before the punctuation loop and again after it, since dropping a final "." from
    // "save opts ." leaves a space; '>' is never dropped, so "Next >" stays "next >".
    std::string n = Lower(Trim(window_model::PlainText(s)));
    while (!n.empty() && std::ispunct(static_cast<unsigned char>(n.back())) && n.back() != '>') n.pop_back();
    return Trim(n);
}

// These four class names are all that count as buttons here.
bool IsButtonClass(HWND w) {
    return w->className == "Button" || w->className == "BorBtn" || w->className == "BorCheck" ||
           w->className == "BorRadio";
}
// A BorBtn with BBS_BITMAP is left out, so it can be pressed neither by letter nor by caption and
// is not listed among the buttons.
bool IsCommandButton(HWND w) { return IsButtonClass(w) && !(w->className == "BorBtn" && (w->style & BBS_BITMAP)); }
// Any button-class control whose type bits are neither push nor default push; the same BS_TYPEMASK
// test serves BorCheck and BorRadio.
bool IsToggle(HWND w) {
    DWORD kind = w->style & BS_TYPEMASK;
    return IsButtonClass(w) && kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON;
}
// Tests only the type bits, not the class; DescribeDialog asks it only of controls IsToggle has
// already accepted.
bool IsRadio(HWND w) {
    DWORD kind = w->style & BS_TYPEMASK;
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// Controls outside the dialog's client area (the narrowed member dialog's
// panel) are not on show.
// A minimised window (quiet mode leaves the main window so) is described as
// it would be restored.
bool OnShow(HWND dialog, HWND control) {
    // A hidden control is never on show, whatever its position.
    if (!control->visible) return false;
    RECT client;
    GetClientRect(dialog, &client);
    // A minimised window's client rectangle is rebuilt from its restored size: the frame comes off
    // both sides, and the caption height only when WS_CAPTION is fully set.
    if (dialog->minimized) {
        const RECT& r = dialog->restoredRect;
        int caption = (dialog->style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
        client = {0, 0, r.right - r.left - 2 * kFrameWidth, r.bottom - r.top - 2 * kFrameWidth - caption};
    }
    // Only the left and top edges are tested: a control that starts inside the client area counts
    // even if it runs past it.
    return control->rect.left < client.right && control->rect.top < client.bottom;
}

// Puts the prefix before the first line and after every newline, so "a\nb" with "  " gives "  a\n
// b"; a final newline leaves a trailing prefix.
std::string Indent(const std::string& text, const std::string& prefix) {
    std::string out = prefix;
    for (char c : text) {
        out += c;
        if (c == '\n') out += prefix;
    }
    return out;
}

// Tabs become two spaces for printing; EntryMatches still sees the tab.
std::string EntryText(const std::string& entry) {
    std::string out;
    for (char c : entry) out += c == '\t' ? std::string("  ") : std::string(1, c);
    return out;
}

// A negative count from LB_GETCOUNT gives an empty list, since the loop does not run.
std::vector<std::string> ListEntries(HWND list) {
    std::vector<std::string> entries;
    LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) entries.push_back(ListEntryText(list, static_cast<int>(i)));
    return entries;
}

// An entry named by an answer: its whole text, its name part (up to a tab),
// or the name inside the brackets of a directory or drive entry.
bool EntryMatches(const std::string& entry, const std::string& wanted) {
    // Compared without regard to case; the answer is trimmed, the entry is not.
    std::string e = Lower(entry), w = Lower(Trim(wanted));
    if (e == w) return true;
    size_t tab = e.find('\t');
    // The name part is everything before the first tab, trimmed, so "readme  \t12 KB" answers to
    // "readme".
    if (tab != std::string::npos && Trim(e.substr(0, tab)) == w) return true;
    if (e.size() >= 2 && e.front() == '[' && e.back() == ']') {
        std::string inner = e.substr(1, e.size() - 2);
        if (inner == w) return true;
        // A drive entry "[-c-]" answers to "c" or "c:".
        if (inner.size() == 3 && inner[0] == '-' && inner[2] == '-' && (w == inner.substr(1, 1) || w == inner.substr(1, 1) + ":")) {
            return true;
        }
    }
    return false;
}

void NotAvailable(HeadlessIo& io, HWND control) {
    std::string note = "\"";
    note += window_model::PlainText(ButtonFace(control));
    note += "\" is not available now.\n";
    io.Write(note);
}

void Press(HWND control) { PostMessage(control, BM_CLICK, 0, 0); }

// The button, check box or radio button that an answer of one letter
// presses: the first on show, in template order, with that mnemonic.
HWND LetterTarget(HWND dialog, char letter) {
    // The first match in child order wins even when it is disabled, so ApplyAnswer reports that
    // control as unavailable rather than trying a later one with the same letter.
    const char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (HWND c : dialog->children) {
        if (IsCommandButton(c) && OnShow(dialog, c) && window_model::Mnemonic(ButtonFace(c)) == wanted) return c;
    }
    return nullptr;
}

// Selecting 0 to 0xFFFF first makes the replacement take the box's whole contents; EN_CHANGE is
// then sent to the parent by hand.
void TypeInto(HWND edit, const std::string& text) {
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str()));
    window_model::NotifyParent(edit, EN_CHANGE);
}

// The focused edit is taken when it belongs to this dialog and is enabled, without the on-show
// test; otherwise the first enabled edit on show, in child order.
HWND EditToType(HWND dialog) {
    HWND focus = GetFocus();
    if (focus && focus->parent == dialog && focus->className == "Edit" && focus->enabled) return focus;
    for (HWND c : dialog->children) {
        if (c->className == "Edit" && c->enabled && OnShow(dialog, c)) return c;
    }
    return nullptr;
}

// The progress dialog as the application registered it; no template name
// until then.
struct ProgressDialog {
    // Empty until registration; IsProgressDialog is false for every window while it is empty.
    std::string templateName;
    int statusId = 0;
    int percentId = 0;
};

// Held in a function so that a registration made while other files are
// still being initialised finds it ready.
ProgressDialog& Progress() {
    static ProgressDialog progress;
    return progress;
}

// Matched by template name alone, so a window without a template never matches.
bool IsProgressDialog(HWND w) {
    return w && w->dialogTemplate && !Progress().templateName.empty() &&
           w->dialogTemplate->name == Progress().templateName;
}

// Null-safe: a null window or a top-level window gives false.
bool IsProgressControl(HWND w) { return w && IsProgressDialog(w->parent); }

}  // namespace

// --- Input and output ---------------------------------------------------------------

bool StdioHeadlessIo::ReadLine(std::string* line) {
    // Reads in 512-byte chunks until a chunk ends in a newline, so a long line is joined whole; a
    // last line without a newline still returns true.
    line->clear();
    char chunk[512];
    bool any = false;
    while (std::fgets(chunk, sizeof chunk, stdin)) {
        any = true;
        *line += chunk;
        if (!line->empty() && line->back() == '\n') break;
    }
    while (!line->empty() && (line->back() == '\n' || line->back() == '\r')) line->pop_back();
    // False only when end of input or an error comes before any byte of the line.
    return any;
}

// Asked of the host once: whether standard input and error are terminals
// does not change during a run, and a status line per member must not cost
// a terminal query when standard error is a file or a pipe.
bool StdioHeadlessIo::Interactive() const {
    static const bool terminal = isatty(fileno(stdin)) != 0;
    return terminal;
}
bool StdioHeadlessIo::TerminalOutput() const {
    static const bool terminal = isatty(fileno(stderr)) != 0;
    return terminal;
}

// Flushed after every write, so a prompt or a progress line redrawn in place reaches the terminal
// before the program waits.
void StdioHeadlessIo::Write(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

StringHeadlessIo::StringHeadlessIo(std::string input, bool interactive)
    : input_(std::move(input)), interactive_(interactive) {}

// Splits on '\n' and drops one '\r'; "a\nb" gives "a", "b", then false, and "a\n" gives "a", then
// false, with no empty line after it.
bool StringHeadlessIo::ReadLine(std::string* line) {
    if (position_ >= input_.size()) return false;
    size_t end = input_.find('\n', position_);
    if (end == std::string::npos) end = input_.size();
    *line = input_.substr(position_, end - position_);
    if (!line->empty() && line->back() == '\r') line->pop_back();
    // May pass the end of the text; the next call then returns false.
    position_ = end + 1;
    return true;
}

// Reading starts again from the beginning of the new text.
void StringHeadlessIo::SetInput(std::string input) {
    input_ = std::move(input);
    position_ = 0;
}

// --- The backend ----------------------------------------------------------------

HeadlessBackend::HeadlessBackend() : io_(&stdio_) {}

// Only for terminal output: C0 controls other than newline and tab, DEL and the single-byte 0x9B
// become '?'.
std::string HeadlessBackend::Shown(const std::string& text) const {
    if (!io_->TerminalOutput()) return text;
    std::string out = text;
    for (char& c : out) {
        unsigned char u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n' && c != '\t') || u == 0x7F || u == 0x9B) c = '?';
    }
    return out;
}

// A null pointer goes back to standard input and error.
void HeadlessBackend::SetIo(HeadlessIo* io) { io_ = io ? io : &stdio_; }
HeadlessIo& HeadlessBackend::Io() { return *io_; }

// Ends an in-place progress line so that the next output starts on a line of its own.
void HeadlessBackend::FinishLine() {
    if (lineOpen_) {
        io_->Write("\n");
        lineOpen_ = false;
    }
}

// The description without selection marks decides whether to print, so a change of selection alone
// does not print the dialog again; the printed form does show the marks.
bool HeadlessBackend::ReadAnswerFor(HWND dialog) {
    FinishLine();
    std::string plain = DescribeDialog(dialog, false);
    if (plain != dialog->answer.lastDescription) {
        io_->Write(Shown(DescribeDialog(dialog, true)));
        // The dialog may already be gone, in which case DescribeDialog gave ""; the description is
        // kept only on a live window.
        if (IsWindow(dialog)) dialog->answer.lastDescription = plain;
    }
    if (io_->Interactive()) io_->Write(Shown(dialog->text.empty() ? std::string("Brindlemoor") : dialog->text) + "> ");
    std::string line;
    // End of input gives false; on a terminal a newline first ends the prompt line.
    if (!io_->ReadLine(&line)) {
        if (io_->Interactive()) io_->Write("\n");
        return false;
    }
    // True once a line has been read, whether or not ApplyAnswer understood it.
    if (IsWindow(dialog)) ApplyAnswer(dialog, line);
    return true;
}

bool HeadlessBackend::WaitForInput(HWND active) {
    // Nothing is read unless the active window is alive, visible, enabled and made from a dialog
    // template.
    if (!IsWindow(active) || !active->dialogTemplate || !active->visible || !active->enabled) return false;
    return ReadAnswerFor(active);
}

bool HeadlessBackend::AnswerModal(HWND dialog) { return ReadAnswerFor(dialog); }

// The owner is ignored; any type other than the three pairs below is answered IDOK without reading
// input.
int HeadlessBackend::MessageBox(HWND, const char* text, const char* caption, UINT style) {
    FinishLine();
    io_->Write(Shown(std::string("[") + caption + "] " + text) + "\n");
    UINT type = style & MB_TYPEMASK;
    if (type != MB_YESNO && type != MB_OKCANCEL && type != MB_RETRYCANCEL) return IDOK;
    // The two answers of the box, their words, and what the end of input
    // answers: the default button, except that Retry would only show the
    // same box again, so a Retry/Cancel box is cancelled, and a question whose
    // Yes destroys files the run did not create is answered No.
    struct Answer {
        int id;
        const char* letter;
        const char* word;
    };
    const Answer answers[3][2] = {{{IDYES, "y", "yes"}, {IDNO, "n", "no"}},
                                  {{IDOK, "o", "ok"}, {IDCANCEL, "c", "cancel"}},
                                  {{IDRETRY, "r", "retry"}, {IDCANCEL, "c", "cancel"}}};
    const Answer* pair = answers[type == MB_YESNO ? 0 : type == MB_OKCANCEL ? 1 : 2];
    // For example MB_YESNO | MB_DESTROYS_FILES falls back to IDNO, and MB_OKCANCEL | MB_DEFBUTTON2
    // to IDCANCEL.
    int fallback = (style & MB_DEFBUTTON2) || (style & MB_DESTROYS_FILES) ? pair[1].id : pair[0].id;
    if (type == MB_RETRYCANCEL) fallback = IDCANCEL;
    // A Yes/No box names its answers by letter, the others by word.
    const std::string first = type == MB_YESNO ? pair[0].letter : pair[0].word;
    const std::string second = type == MB_YESNO ? pair[1].letter : pair[1].word;
    // Asks again until an answer is recognised or input ends; " Yes " and "Y" both count, since
    // the line is trimmed and lowered.
    for (;;) {
        if (io_->Interactive()) io_->Write("(" + first + "/" + second + ") ");
        std::string line;
        if (!io_->ReadLine(&line)) {
            if (io_->Interactive()) io_->Write("\n");
            return fallback;
        }
        std::string a = Lower(Trim(line));
        for (int i = 0; i < 2; ++i)
            if (a == pair[i].letter || a == pair[i].word) return pair[i].id;
        io_->Write("Please answer " + first + " or " + second + ".\n");
    }
}

void HeadlessBackend::Report(const std::string& line) {
    FinishLine();
    io_->Write(Shown(line) + "\n");
}

// A null status counts as empty; snprintf cuts the line at 319 characters. Example: 42 and
// "Copying" give " 42% Copying".
void HeadlessBackend::ShowStatus(const char* status, int overallPercent) {
    std::string s = Shown(Trim(status ? status : ""));
    char line[320];
    std::snprintf(line, sizeof line, "%3d%% %s", overallPercent, s.c_str());
    // On a terminal "\r" returns to the line's start and "\x1b[K" erases what a longer earlier
    // status left; elsewhere a line is written only for a new, non-empty status, so a change of
    // percentage alone prints nothing.
    if (io_->TerminalOutput()) {
        io_->Write(std::string("\r") + line + "\x1b[K");
        lineOpen_ = true;
    } else if (!s.empty() && s != lastStatus_) {
        io_->Write(std::string(line) + "\n");
    }
    // An empty status does not clear the last one, so the same status after a blank one is not
    // printed again.
    if (!s.empty()) lastStatus_ = s;
}

// An unchanged caption is skipped, on a terminal or not.
void HeadlessBackend::ShowCaption(const std::string& caption) {
    if (caption == lastCaption_) return;
    lastCaption_ = caption;
    std::string shown = Shown(caption);
    if (io_->TerminalOutput()) {
        io_->Write("\r" + shown + "\x1b[K");
        lineOpen_ = true;
    } else {
        io_->Write(shown + "\n");
    }
}

// lineOpen_ is cleared without writing a newline.
void HeadlessBackend::ResetProgress() {
    lineOpen_ = false;
    lastStatus_.clear();
    lastCaption_.clear();
}

void HeadlessBackend::WindowChanged(HWND w) {
    const ProgressDialog& progress = Progress();
    // A change to either registered control reads both current texts again; atoi takes "42%" as 42
    // and a text without digits as 0.
    if (IsProgressControl(w) && (w->id == progress.statusId || w->id == progress.percentId)) {
        HWND status = GetDlgItem(w->parent, progress.statusId);
        HWND percent = GetDlgItem(w->parent, progress.percentId);
        ShowStatus(status ? status->text.c_str() : "", percent ? std::atoi(percent->text.c_str()) : 0);
    } else if (!w->parent && w->minimized && w->className != "IconTitle") {
        // Quiet mode: the minimised main window's caption carries the percentage.
        if (w->text.find('%') != std::string::npos) {
            ShowCaption(w->text);
        } else {
            // A caption without '%' closes the line and is forgotten, so a later percentage
            // caption equal to the last one is shown again.
            FinishLine();
            lastCaption_.clear();
        }
    }
}

void HeadlessBackend::WindowDestroyed(HWND w) {
    // Forgetting the status makes the first status of the next progress dialog print even when it
    // repeats the last one.
    if (IsProgressDialog(w)) {
        FinishLine();
        lastStatus_.clear();
    }
}

void HeadlessBackend::ShowHelp(const char* text) {
    // Null or empty help prints nothing; the help text is not passed through Shown.
    if (!text || !*text) return;
    FinishLine();
    std::string t = text;
    if (t.back() != '\n') t += '\n';
    io_->Write(t);
}

// The order of tests decides meaning: a button whose caption normalises to "enter", "tab" or
// "close" is pressed before those words are taken as keys, and one-letter answers come last.
bool HeadlessBackend::ApplyAnswer(HWND dialog, const std::string& rawLine) {
    std::string line = Trim(rawLine);
    std::string lower = Lower(line);
    // A blank answer is accepted and changes nothing.
    if (line.empty()) return true;
    if (line == "?" || lower == "help") {
        io_->Write(Shown(DescribeDialog(dialog, true)));
        io_->Write("  answers: a button's letter or caption, select <entry>, unselect <entry>, open <entry>, type <text>, enter, esc, tab, close\n");
        return true;
    }
    // Text after the first n characters, or "" when the line is no longer.
    auto restAfter = [&](size_t n) { return line.size() > n ? line.substr(n) : std::string(); };
    // Shortcuts of the template ("r <new name>").
    if (dialog->dialogTemplate && line.size() >= 2 && line[1] == ' ') {
        for (const TemplateShortcut& s : dialog->dialogTemplate->shortcuts) {
            if (std::tolower(static_cast<unsigned char>(line[0])) != s.letter) continue;
            HWND edit = GetDlgItem(dialog, s.editId);
            HWND button = GetDlgItem(dialog, s.buttonId);
            if (edit) TypeInto(edit, restAfter(2));
            if (button) Press(button);
            return true;
        }
    }
    if (lower.rfind("select ", 0) == 0 || lower.rfind("open ", 0) == 0 || lower.rfind("unselect ", 0) == 0) {
        // The offsets 5, 9 and 7 are the lengths of "open ", "unselect " and "select "; the entry
        // is taken from the line as typed.
        bool open = lower[0] == 'o';
        bool unselect = lower[0] == 'u';
        std::string wanted = Trim(restAfter(open ? 5 : unselect ? 9 : 7));
        std::vector<HWND> lists;
        HWND focus = GetFocus();
        // The focused list of this dialog is searched first, without the enabled and on-show
        // tests, then the other enabled lists on show in child order; the first matching entry of
        // any list wins.
        if (focus && focus->parent == dialog && focus->className == "ListBox") lists.push_back(focus);
        for (HWND c : dialog->children) {
            if (c->className == "ListBox" && c != focus && c->enabled && OnShow(dialog, c)) lists.push_back(c);
        }
        for (HWND list : lists) {
            std::vector<std::string> entries = ListEntries(list);
            for (size_t i = 0; i < entries.size(); ++i) {
                if (!EntryMatches(entries[i], wanted)) continue;
                int index = static_cast<int>(i);
                bool multiple = (list->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
                bool selected = SendMessage(list, LB_GETSEL, i, 0) > 0;
                if (open) {
                    ListBoxDoubleClickItem(list, index);
                } else if (unselect) {
                    // Unselecting an entry that is not selected does nothing but still counts as
                    // understood; a single-selection list is cleared with -1 and its parent
                    // notified.
                    if (multiple && selected) ListBoxClickItem(list, index, true, false);
                    if (!multiple && selected) {
                        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
                        window_model::NotifyParent(list, LBN_SELCHANGE);
                    }
                } else if (!multiple || !selected) {
                    ListBoxClickItem(list, index, multiple, false);
                }
                return true;
            }
        }
        io_->Write("No entry \"" + wanted + "\" in the lists.\n");
        return false;
    }
    // A bare "type" types an empty text and so clears the box.
    if (lower == "type" || lower.rfind("type ", 0) == 0) {
        HWND edit = EditToType(dialog);
        if (!edit) {
            io_->Write("There is no box to type into.\n");
            return false;
        }
        TypeInto(edit, restAfter(5));
        return true;
    }
    // A control by its caption.
    std::string wanted = Normalize(line);
    for (HWND c : dialog->children) {
        if (!IsCommandButton(c) || !OnShow(dialog, c)) continue;
        // The emptiness test keeps an answer that normalises to "" (only punctuation) from
        // matching a blank face.
        if (Normalize(ButtonFace(c)) != wanted || wanted.empty()) continue;
        // A disabled match ends the search with a note, even if a later button has the same
        // caption.
        if (!c->enabled) {
            NotAvailable(*io_, c);
            return false;
        }
        Press(c);
        return true;
    }
    if (lower == "enter" || lower == "esc" || lower == "escape" || lower == "tab") {
        HWND target = GetFocus();
        // Keys go to the focused control when it lies in this dialog, otherwise to the dialog
        // itself.
        if (!target || window_model::DialogOf(target) != dialog) target = dialog;
        UINT key = lower == "enter" ? VK_RETURN : lower == "tab" ? VK_TAB : VK_ESCAPE;
        PostMessage(target, WM_KEYDOWN, key, 0);
        return true;
    }
    if (lower == "close") {
        PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    // A control by its mnemonic letter.
    if (line.size() == 1) {
        if (HWND c = LetterTarget(dialog, line[0])) {
            if (!c->enabled) {
                NotAvailable(*io_, c);
                return false;
            }
            Press(c);
            return true;
        }
    }
    io_->Write("? \"" + line + "\": answer with a button's letter or caption, select <entry>, type <text>\n");
    return false;
}

HeadlessBackend& Headless() {
    static HeadlessBackend backend;
    return backend;
}

// The headless backend stands in whenever nothing is installed.
DisplayBackend& Backend() { return g_installed ? *g_installed : Headless(); }
void SetBackend(DisplayBackend* backend) { g_installed = backend; }

// The dialog in reading order: items whose vertical centres lie within
// half a character cell share a line, left to right; lists and texts of
// several lines stand alone, placed by their top edge.  Push buttons are gathered on the last line.
std::string DescribeDialog(HWND dialog, bool withSelection) {
    // A dead window is described as "".
    if (!IsWindow(dialog)) return {};
    struct Item {
        int centre;
        int left;
        bool block;
        std::string text;
    };
    std::vector<Item> items;
    std::string buttons;
    for (HWND c : dialog->children) {
        if (!OnShow(dialog, c)) continue;
        // Centres are halved by integer division; a frame title and a block are later placed by
        // their top edge instead.
        int centre = (c->rect.top + c->rect.bottom) / 2;
        std::string text;
        bool block = false;
        if (c->className == "Static") {
            if (Trim(c->text).empty()) continue;
            text = window_model::PlainText(c->text);
            block = text.find('\n') != std::string::npos;
            if (block) text = Indent(text, "  ");
        } else if (c->className == "BorShade") {
            if (Trim(c->text).empty()) continue;
            text = "-- " + c->text + " --";
            centre = c->rect.top + kFontCellHeight / 2;  // a frame's title sits on its top edge
        } else if (c->className == "Edit") {
            text = "edit " + std::to_string(c->id) + ": " + c->text + (c->enabled ? "" : " (off)");
        } else if (c->className == "ListBox") {
            std::vector<std::string> entries = ListEntries(c);
            text = "  list " + std::to_string(c->id) + (entries.empty() ? ": (empty)" : ":") + (c->enabled ? "" : " (off)");
            for (size_t i = 0; i < entries.size(); ++i) {
                bool selected = withSelection && SendMessage(c, LB_GETSEL, i, 0) > 0;
                text += std::string(selected ? "\n    * " : "\n      ") + EntryText(entries[i]);
            }
            block = true;
        } else if (IsCommandButton(c)) {
            std::string face = ButtonFace(c);
            // Only the control a letter presses shows it: of two with the
            // same mnemonic the later one is answered by its caption.
            char letter = window_model::Mnemonic(face);
            // Of two controls with the same mnemonic, only the one LetterTarget returns shows the
            // letter; the other is answered by caption.
            if (letter && LetterTarget(dialog, letter) != c) letter = 0;
            std::string label = (letter ? std::string("[") + letter + "] " : std::string()) +
                                window_model::PlainText(face) + (c->enabled ? "" : " (off)");
            // Push buttons do not become items; they are gathered in child order on the final
            // line.
            if (!IsToggle(c)) {
                buttons += (buttons.empty() ? "" : "  ") + label;
                continue;
            }
            bool checked = SendMessage(c, BM_GETCHECK, 0, 0) != 0;
            text = (IsRadio(c) ? (checked ? "(*) " : "( ) ") : (checked ? "[x] " : "[ ] ")) + label;
        } else {
            continue;
        }
        if (block) centre = c->rect.top;  // a block is read from its top
        items.push_back({centre, c->rect.left, block, text});
    }
    // Stable, so items with equal centres keep child order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.centre < b.centre; });
    std::string out = "-- " + (dialog->text.empty() ? std::string("Brindlemoor") : dialog->text) + " --\n";
    for (size_t i = 0; i < items.size();) {
        if (items[i].block) {
            out += items[i++].text + "\n";
            continue;
        }
        size_t end = i + 1;
        while (end < items.size() && !items[end].block && items[end].centre - items[i].centre <= kFontCellHeight / 2) ++end;
        // Within one line the items are put in order of their left edge.
        std::stable_sort(items.begin() + static_cast<long>(i), items.begin() + static_cast<long>(end),
                         [](const Item& a, const Item& b) { return a.left < b.left; });
        std::string line;
        for (size_t k = i; k < end; ++k) line += (line.empty() ? "" : "  ") + items[k].text;
        out += "  " + line + "\n";
        i = end;
    }
    if (!buttons.empty()) out += "  buttons: " + buttons + "\n";
    return out;
}

void RegisterProgressDialog(const char* templateName, int statusId, int percentId) {
    // A null name is stored as "", which leaves no dialog drawn as a progress line.
    Progress() = {templateName ? templateName : "", statusId, percentId};
}

// Always the headless display, even while another backend is installed.
void HeadlessShowStatus(const char* status, int overallPercent) { Headless().ShowStatus(status, overallPercent); }

void HeadlessReport(const std::string& line) {
    // The backend in use is compared by address with the headless one.
    if (&Backend() == &Headless()) Headless().Report(line);
}

bool HeadlessRequested() {
    const char* value = std::getenv("BRINDLEMOOR_HEADLESS");
    // Only the exact value "1" counts; "yes" or "true" does not.
    return value && std::strcmp(value, "1") == 0;
}
