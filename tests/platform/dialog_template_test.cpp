// The compiled-in dialog templates and the template text parser.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/controls.h"
#include "platform/dialog_template.h"

namespace {

// Walks the controls in template order and returns the first whose id matches, or nullptr when
// none does; later cases rely on this because #3003 has two controls with id 102 and expects the
// first of them.
const ControlTemplate* FirstControl(const DialogTemplate* t, int id) {
    for (const ControlTemplate& c : t->controls) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

// Each expected name must be present, and the size check then rules out any extra template, so the
// list is exactly these ten.
TEST(DialogTemplates, EveryDialogOfTheProgramIsCompiledIn) {
    std::vector<std::string> names = DialogTemplateNames();
    for (const char* name : {"#2002", "#3003", "#4004", "#5005", "#6006", "#7007", "#707", "#808", "#909", "#111"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    EXPECT_EQ(names.size(), 10u);
}

// One row per dialog; endOfInput is compared with the template's endOfInputAnswer.
struct DialogCase {
    const char* name;
    const char* caption;
    int x, y, width, height;
    size_t controls;
    int endOfInput;
};

TEST(DialogTemplates, DialogFramesAsDesigned) {
    const DialogCase cases[] = {
        {"#2002", "", 4, 14, 179, 89, 10, 2},
        {"#3003", "Extracting files...", 54, 24, 160, 104, 16, 2},
        {"#4004", "About", 99, -55, 151, 168, 5, 2},
        {"#5005", "Run File", 94, 26, 82, 107, 3, 2},
        {"#6006", "Trying Out", 88, 35, 179, 112, 7, 2},
        {"#7007", "New Path", 48, 47, 85, 115, 6, 2},
        {"#707", "Open New Archive", 23, 12, 182, 145, 20, 2},
        {"#808", "Choose Member Files To Extract", 17, 29, 276, 170, 30, 2},
        {"#909", "Configure", 6, 19, 227, 172, 25, 2},
        {"#111", "File Exists.", 22, 58, 219, 67, 8, 104},
    };
    // Every listed dialog must exist, use the BorDlg class, and match its row's frame, caption,
    // control count and end-of-input answer.
    for (const DialogCase& c : cases) {
        const DialogTemplate* t = FindDialogTemplate(c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->className, "BorDlg") << c.name;
        EXPECT_EQ(t->caption, c.caption) << c.name;
        EXPECT_EQ(t->x, c.x) << c.name;
        EXPECT_EQ(t->y, c.y) << c.name;
        EXPECT_EQ(t->width, c.width) << c.name;
        EXPECT_EQ(t->height, c.height) << c.name;
        // The count covers every control in the template, including controls that share an id.
        EXPECT_EQ(t->controls.size(), c.controls) << c.name;
        // Every row expects 2 here except #111, which expects 104.
        EXPECT_EQ(t->endOfInputAnswer, c.endOfInput) << c.name;
    }
    // Only the progress window shows itself; it alone has no system menu.
    EXPECT_TRUE(FindDialogTemplate("#3003")->style & WS_VISIBLE);
    // The progress window is the only one checked with WS_VISIBLE set and WS_SYSMENU clear; #2002
    // has neither visibility nor a missing minimize box.
    EXPECT_FALSE(FindDialogTemplate("#3003")->style & WS_SYSMENU);
    EXPECT_FALSE(FindDialogTemplate("#2002")->style & WS_VISIBLE);
    EXPECT_TRUE(FindDialogTemplate("#2002")->style & WS_MINIMIZEBOX);
}

struct ControlCase {
    const char* dialog;
    int id;
    const char* className;
    const char* text;
    int x, y, width, height;
    // Checked as a mask, so the control may carry more bits than these; a row with 0 checks no
    // style at all.
    DWORD lowStyle;  // the class's own bits that matter
};

TEST(DialogTemplates, ControlsAsDesigned) {
    const ControlCase cases[] = {
        {"#2002", 109, "BorBtn", "&Open Archive", 8, 8, 33, 19, BS_DEFPUSHBUTTON},
        {"#2002", 199, "BorBtn", "Button", 94, 8, 32, 20, 0},
        {"#2002", 122, "Static", "(No archive has been opened.)", 12, 66, 153, 9, SS_CENTER},
        {"#2002", 20, "BorShade", "", 9, 62, 161, 14, 1},
        {"#3003", 123, "BorCheck", "&Multitask Cooperatively", 56, 84, 87, 10, BS_AUTOCHECKBOX},
        {"#3003", 102, "Static", "", 13, 20, 133, 7, SS_RIGHT},  // the first 102 is the member bar
        {"#3003", 111, "BorShade", "", -1, 73, 163, 1, 2},
        {"#4004", 898, "BorBtn", "BITMAP_1", 58, 28, 34, 36, BBS_BITMAP},
        {"#5005", 102, "ListBox", "", 8, 7, 67, 73, LBS_NOTIFY | LBS_SORT},
        {"#6006", 102, "ListBox", "", 10, 21, 158, 64, LBS_NOTIFY | LBS_SORT | LBS_MULTICOLUMN},
        {"#6006", 103, "Button", "&Kill It", 93, 89, 32, 20, BS_PUSHBUTTON},
        {"#7007", 108, "Static", "Move files to:", 10, 7, 65, 8, SS_CENTER},
        {"#707", 105, "BorCheck", " *.*", 141, 51, 30, 11, BS_AUTOCHECKBOX},
        {"#707", 1, "BorBtn", "&Ok", 6, 122, 33, 20, BS_DEFPUSHBUTTON},
        {"#707", 104, "BorShade", "Filespecs:", 136, 35, 40, 81, 1},
        {"#808", 102, "ListBox", "", 4, 39, 158, 42, LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS | LBS_EXTENDEDSEL},
        {"#808", 113, "Static", "To Be Extracted                       Size", 7, 27, 125, 8, SS_LEFT},
        {"#808", 170, "Static", "", 223, 151, 45, 9, SS_CENTER},
        {"#909", 106, "BorRadio", "Extraction Path:  c:\\temp", 9, 15, 133, 10, BS_AUTORADIOBUTTON},
        {"#909", 123, "BorCheck", "&Multitask Cooperatively", 50, 155, 88, 10, BS_CHECKBOX},
        {"#909", 113, "ScrollBar", "", 203, 153, 10, 14, SBS_VERT},
        {"#909", -1, "Static", "%a = archive name      %d = date\n%n = archive name w/o trailing numbers", 7, 70, 136, 15,
         SS_CENTER},
        {"#111", 107, "Button", "&Rename to ->", 8, 50, 85, 12, BS_PUSHBUTTON},
        {"#111", 101, "Static", "Member file member.txt exists.  Overwrite?", 17, 10, 183, 20, SS_CENTER},
    };
    // Each row is looked up by dialog and then by id through FirstControl, so only the first
    // control with that id is compared.
    for (const ControlCase& c : cases) {
        const DialogTemplate* t = FindDialogTemplate(c.dialog);
        ASSERT_NE(t, nullptr);
        const ControlTemplate* control = FirstControl(t, c.id);
        ASSERT_NE(control, nullptr) << c.dialog << " " << c.id;
        EXPECT_EQ(control->className, c.className) << c.dialog << " " << c.id;
        EXPECT_EQ(control->text, c.text) << c.dialog << " " << c.id;
        EXPECT_EQ(control->x, c.x) << c.dialog << " " << c.id;
        EXPECT_EQ(control->y, c.y) << c.dialog << " " << c.id;
        EXPECT_EQ(control->width, c.width) << c.dialog << " " << c.id;
        EXPECT_EQ(control->height, c.height) << c.dialog << " " << c.id;
        // Passes when all of lowStyle's bits are set in the control's style; extra bits are
        // allowed.
        EXPECT_EQ(control->style & c.lowStyle, c.lowStyle) << c.dialog << " " << c.id;
    }
    // Disabled in the main window's template: the three archive buttons.
    const DialogTemplate* main = FindDialogTemplate("#2002");
    // 113, 114 and 121 must start disabled, while 109, 199, 112, 19 and 120 must start enabled.
    for (int id : {113, 114, 121}) EXPECT_TRUE(FirstControl(main, id)->style & WS_DISABLED) << id;
    for (int id : {109, 199, 112, 19, 120}) EXPECT_FALSE(FirstControl(main, id)->style & WS_DISABLED) << id;
}

// Every bad text must make the parser return false and leave a non-empty error message.
TEST(DialogTemplates, ParserRejectsMalformedText) {
    // The texts cover, in order: empty input, a control before any dialog line, a missing size, a
    // bad position separator, an unknown trailing word on the dialog line, an unknown control
    // class, an unclosed quote, a non-numeric id, an unknown control flag, an empty name= value,
    // and an unknown keyword.
    const char* bad[] = {
        "",
        "control 1 Button \"x\" 1,1 2x2",
        "dialog \"#1\" BorDlg 1,1",
        "dialog \"#1\" BorDlg 1;1 2x2",
        "dialog \"#1\" BorDlg 1,1 2x2 shiny",
        "dialog \"#1\" BorDlg 1,1 2x2\ncontrol 1 Widget \"x\" 1,1 2x2",
        "dialog \"#1\" BorDlg 1,1 2x2\ncontrol 1 Button \"x 1,1 2x2",
        "dialog \"#1\" BorDlg 1,1 2x2\ncontrol one Button \"x\" 1,1 2x2",
        "dialog \"#1\" BorDlg 1,1 2x2\ncontrol 1 Button \"x\" 1,1 2x2 sparkly",
        "dialog \"#1\" BorDlg 1,1 2x2\ncontrol 1 Button \"x\" 1,1 2x2 name=",
        "dialog \"#1\" BorDlg 1,1 2x2\nwhatever",
    };
    for (const char* text : bad) {
        // A fresh template and error string are used for each text, so nothing left over from one
        // case affects the next.
        DialogTemplate t;
        std::string error;
        EXPECT_FALSE(ParseDialogTemplate(text, &t, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    DialogTemplate t;
    std::string error;
    // The good text mixes a '#' comment line, a negative x, a caption with backslash-escaped
    // quotes, and a control with the defpush flag plus face= and name= values.
    ASSERT_TRUE(ParseDialogTemplate("# comment\ndialog \"#1\" BorDlg -1,2 3x4 caption\ncaption \"A \\\"b\\\"\"\n"
                                    "control 7 Button \"&Go\" 1,2 3x4 defpush face=\"E&xit\" name=Go\n",
                                    &t, &error))
        << error;
    // Each backslash-quote in the source becomes a plain quote in the stored caption.
    EXPECT_EQ(t.caption, "A \"b\"");
    ASSERT_EQ(t.controls.size(), 1u);
    EXPECT_EQ(t.controls[0].face, "E&xit");
    EXPECT_EQ(t.controls[0].name, "Go");
    // The control line does not mention WS_TABSTOP, yet the parsed button must carry it.
    EXPECT_TRUE(t.controls[0].style & WS_TABSTOP);
}

}  // namespace
