// Dialog templates: what a dialog and its controls look like when created.
//
// The templates are readable text files (resources/dialogs/*.dlg, their form
// described in resources/dialogs/README) compiled into the program and parsed
// once, on first use.  Positions and sizes are in dialog units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

struct ControlTemplate {
    int id = -1;
    std::string className;  // "Button", "Static", "Edit", "ListBox", "ScrollBar", "Bor..."
    std::string text;
    DWORD style = 0;        // window style bits and the class's own low bits
    int x = 0, y = 0, width = 0, height = 0;
    std::string face;       // the picture text of a "Button"-captioned picture button
    std::string name;       // the name the code knows the id by (see resources/dialogs/README)
};

// "<letter> <text>" types the text into an edit box and presses a button.
struct TemplateShortcut {
    char letter = 0;
    int editId = 0;
    int buttonId = 0;
};

struct DialogTemplate {
    std::string name;       // "#111"
    std::string className;  // "BorDlg"
    std::string caption;
    DWORD style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    // The command the dialog receives when no more answers can come (headless
    // end of input, an exhausted test script).
    int endOfInputAnswer = 2;
    std::vector<TemplateShortcut> shortcuts;
    std::vector<ControlTemplate> controls;
};

// Parses one template text; on failure returns false with a message naming
// the line.
bool ParseDialogTemplate(std::string_view text, DialogTemplate* out, std::string* error);

// The compiled-in template of that name ("#2002"), or null.
const DialogTemplate* FindDialogTemplate(const char* name);
// Names of every compiled-in template.
std::vector<std::string> DialogTemplateNames();
