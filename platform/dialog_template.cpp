// Parser of the dialog template text form and the table of compiled-in
// templates.  A malformed compiled-in template is a build mistake: it is
// reported on standard error once and the template is left out, so that
// creating that dialog fails visibly instead of showing half a dialog.
#include "platform/dialog_template.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <strings.h>

#include "platform/controls.h"
#include "platform/resource_data.h"

namespace {

// Splits a line into words; a double-quoted word may hold spaces and the
// escapes \n, \t, \\ and \".  `key="value"` is one word with the quotes removed.
bool SplitWords(std::string_view line, std::vector<std::string>* words, std::string* error) {
    // Quotes toggle anywhere in a word, so `text="a b"` stays one word with its quotes removed,
    // and `""` gives an empty word. Escapes apply only inside quotes, and an unknown escape keeps
    // its character: `\x` gives `x`.
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
            char c = line[i++];
            if (c == '"') {
                quoted = !quoted;
                continue;
            }
            if (quoted && c == '\\' && i < line.size()) {
                char e = line[i++];
                c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
            }
            word += c;
        }
        if (quoted) {
            *error = "unterminated quotation";
            return false;
        }
        words->push_back(word);
    }
    return true;
}

// Base 0 accepts "0x10" as 16 and "010" as 8. The whole text must be consumed, so "12a" fails.
bool ParseInt(const std::string& text, long* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    *value = std::strtol(text.c_str(), &end, 0);
    return *end == 0;
}

// For example, "10,20" with ',' gives 10 and 20, and "40x12" with 'x' gives 40 and 12. A hex width
// cannot be used in a size: "0x10x5" splits at the first 'x' and fails.
bool ParsePair(const std::string& text, char separator, int* a, int* b) {
    size_t cut = text.find(separator);
    if (cut == std::string::npos) return false;
    long first = 0, second = 0;
    if (!ParseInt(text.substr(0, cut), &first) || !ParseInt(text.substr(cut + 1), &second)) return false;
    *a = static_cast<int>(first);
    *b = static_cast<int>(second);
    return true;
}

// Must match dialog_manager's list of button classes.
bool IsButtonClass(const std::string& c) {
    return c == "Button" || c == "BorBtn" || c == "BorCheck" || c == "BorRadio";
}

// Kind words are ORed rather than replacing each other, so two of them combine their bits.
// "style=" keeps only the low 16 bits, so it cannot set window style bits. "name=" needs a
// non-empty value, and "face=" may be empty. Returns false for an unknown word, which fails the
// parse.
bool ApplyControlStyle(const std::string& word, ControlTemplate* control, bool* explicitTab) {
    static const std::map<std::string, DWORD> kLow = {
        {"push", BS_PUSHBUTTON},      {"defpush", BS_DEFPUSHBUTTON}, {"checkbox", BS_CHECKBOX},
        {"autocheck", BS_AUTOCHECKBOX}, {"radio", BS_RADIOBUTTON},   {"autoradio", BS_AUTORADIOBUTTON},
        {"left", SS_LEFT},            {"center", SS_CENTER},         {"right", SS_RIGHT},
        {"notify", LBS_NOTIFY},       {"sort", LBS_SORT},            {"tabstops", LBS_USETABSTOPS},
        {"extsel", LBS_EXTENDEDSEL},  {"multisel", LBS_MULTIPLESEL}, {"multicolumn", LBS_MULTICOLUMN},
        {"vert", SBS_VERT},
    };
    if (auto it = kLow.find(word); it != kLow.end()) {
        control->style |= it->second;
        return true;
    }
    if (word == "disabled") control->style |= WS_DISABLED;
    else if (word == "group") control->style |= WS_GROUP;
    else if (word == "tabstop") { control->style |= WS_TABSTOP; *explicitTab = true; }
    else if (word == "notabstop") { control->style &= ~WS_TABSTOP; *explicitTab = true; }
    else if (word.rfind("style=", 0) == 0) {
        long value = 0;
        if (!ParseInt(word.substr(6), &value)) return false;
        control->style |= static_cast<DWORD>(value) & 0xFFFF;
    } else if (word.rfind("face=", 0) == 0) {
        control->face = word.substr(5);
    } else if (word.rfind("name=", 0) == 0 && word.size() > 5) {
        control->name = word.substr(5);
    } else {
        return false;
    }
    return true;
}

// Default tab stops, as a resource compiler gives them: every control that
// takes input, except radio buttons after the first of a run.
void DefaultTabStop(ControlTemplate* control, const ControlTemplate* previous) {
    // Static and BorShade never get a default stop, and neither does a BorBtn with BBS_BITMAP.
    const std::string& c = control->className;
    bool takesInput = c == "Edit" || c == "ListBox" || c == "ScrollBar" || IsButtonClass(c);
    if (c == "BorBtn" && (control->style & BBS_BITMAP)) takesInput = false;
    DWORD kind = control->style & BS_TYPEMASK;
    bool radio = IsButtonClass(c) && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
    // Only the previous control's kind decides. A "group" word on the radio button does not give
    // it a default stop.
    if (radio && previous && IsButtonClass(previous->className)) {
        DWORD previousKind = previous->style & BS_TYPEMASK;
        if (previousKind == BS_RADIOBUTTON || previousKind == BS_AUTORADIOBUTTON) takesInput = false;
    }
    if (takesInput) control->style |= WS_TABSTOP;
}

}  // namespace

// Lines end at '\n', and a trailing '\r' is dropped as a space by SplitWords. The `<=` reads a
// last line without a newline. Text ending in '\n' yields one more empty line, which is skipped.
bool ParseDialogTemplate(std::string_view text, DialogTemplate* out, std::string* error) {
    *out = DialogTemplate{};
    bool haveHeader = false;
    int lineNumber = 0;
    size_t start = 0;
    auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::vector<std::string> w;
        std::string why;
        if (!SplitWords(line, &w, &why)) return fail(why);
        // A first word that begins with '#' makes the line a comment. An empty quoted first word
        // gives '\0' here and is not a comment.
        if (w.empty() || w[0][0] == '#') continue;
        // Example: `dialog #111 BorDlg 10,20 200x100 popup caption sysmenu`. Every word after the
        // size must be a known style.
        if (w[0] == "dialog") {
            if (w.size() < 5) return fail("dialog needs a name, class, position and size");
            out->name = w[1];
            out->className = w[2];
            if (!ParsePair(w[3], ',', &out->x, &out->y)) return fail("bad position " + w[3]);
            if (!ParsePair(w[4], 'x', &out->width, &out->height)) return fail("bad size " + w[4]);
            static const std::map<std::string, DWORD> kStyles = {
                {"popup", WS_POPUP},           {"caption", WS_CAPTION}, {"sysmenu", WS_SYSMENU},
                {"modalframe", DS_MODALFRAME}, {"minimizebox", WS_MINIMIZEBOX}, {"visible", WS_VISIBLE},
            };
            for (size_t i = 5; i < w.size(); ++i) {
                auto it = kStyles.find(w[i]);
                if (it == kStyles.end()) return fail("unknown dialog style " + w[i]);
                out->style |= it->second;
            }
            haveHeader = true;
        } else if (!haveHeader) {
            return fail("the dialog line must come first");
        } else if (w[0] == "caption" && w.size() == 2) {
            out->caption = w[1];
        } else if (w[0] == "end-of-input" && w.size() == 2) {
            long id = 0;
            if (!ParseInt(w[1], &id)) return fail("bad id " + w[1]);
            out->endOfInputAnswer = static_cast<int>(id);
        } else if (w[0] == "shortcut" && w.size() == 4 && w[1].size() == 1) {
            long edit = 0, button = 0;
            if (!ParseInt(w[2], &edit) || !ParseInt(w[3], &button)) return fail("bad shortcut ids");
            out->shortcuts.push_back({w[1][0], static_cast<int>(edit), static_cast<int>(button)});
        } else if (w[0] == "control") {
            if (w.size() < 6) return fail("control needs an id, class, text, position and size");
            ControlTemplate c;
            long id = 0;
            if (!ParseInt(w[1], &id)) return fail("bad id " + w[1]);
            c.id = static_cast<int>(id);
            c.className = w[2];
            // Class names must match exactly, including case.
            static const char* const kClasses[] = {"Button",  "Static", "Edit",     "ListBox",  "ScrollBar",
                                                   "BorBtn",  "BorCheck", "BorRadio", "BorShade"};
            bool known = false;
            for (const char* k : kClasses) known = known || c.className == k;
            if (!known) return fail("unknown control class " + c.className);
            c.text = w[3];
            if (!ParsePair(w[4], ',', &c.x, &c.y)) return fail("bad position " + w[4]);
            if (!ParsePair(w[5], 'x', &c.width, &c.height)) return fail("bad size " + w[5]);
            // Every control starts as a visible child, and no style word removes WS_VISIBLE.
            c.style = WS_CHILD | WS_VISIBLE;
            bool explicitTab = false;
            for (size_t i = 6; i < w.size(); ++i) {
                if (!ApplyControlStyle(w[i], &c, &explicitTab)) return fail("unknown control style " + w[i]);
            }
            // The default stop is worked out after all style words, against the control parsed
            // just before.
            if (!explicitTab) DefaultTabStop(&c, out->controls.empty() ? nullptr : &out->controls.back());
            out->controls.push_back(std::move(c));
        } else {
            return fail("unknown statement " + w[0]);
        }
    }
    if (!haveHeader) {
        lineNumber = 0;
        return fail("no dialog line");
    }
    return true;
}

// Names match regardless of case, and the first match wins.
const char* FindEmbeddedResource(const char* name) {
    for (int i = 0; i < kEmbeddedResourceCount; ++i) {
        if (strcasecmp(kEmbeddedResources[i].name, name) == 0) return kEmbeddedResources[i].text;
    }
    return nullptr;
}

namespace {

const std::vector<DialogTemplate>& CompiledTemplates() {
    // The templates are parsed once, on first use; C++ makes this static's initialization happen
    // only once. Only resources whose names end in ".dlg", in any case, are parsed. A failed
    // template is printed and left out, so FindDialogTemplate returns null and DialogBoxParam
    // returns -1.
    static const std::vector<DialogTemplate> templates = [] {
        std::vector<DialogTemplate> all;
        for (int i = 0; i < kEmbeddedResourceCount; ++i) {
            const char* name = kEmbeddedResources[i].name;
            size_t length = std::strlen(name);
            if (length < 4 || strcasecmp(name + length - 4, ".dlg") != 0) continue;
            DialogTemplate t;
            std::string error;
            if (ParseDialogTemplate(kEmbeddedResources[i].text, &t, &error)) {
                all.push_back(std::move(t));
            } else {
                std::fprintf(stderr, "dialog template %s: %s\n", name, error.c_str());
            }
        }
        return all;
    }();
    return templates;
}

}  // namespace

// The returned pointer stays valid because the vector is never changed after it is built.
const DialogTemplate* FindDialogTemplate(const char* name) {
    if (!name) return nullptr;
    for (const DialogTemplate& t : CompiledTemplates()) {
        if (strcasecmp(t.name.c_str(), name) == 0) return &t;
    }
    return nullptr;
}

// Names come in resource order, and only templates that parsed are listed.
std::vector<std::string> DialogTemplateNames() {
    std::vector<std::string> names;
    for (const DialogTemplate& t : CompiledTemplates()) names.push_back(t.name);
    return names;
}
