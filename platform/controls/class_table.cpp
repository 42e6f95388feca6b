// Control class names and their procedures.  The control library's classes
// share the procedures of the plain ones: "BorBtn", "BorCheck" and "BorRadio"
// are buttons, "BorShade" a static frame.
#include <cstring>
#include <strings.h>

#include "platform/controls/control_procs.h"
#include "platform/window_model.h"

WNDPROC window_model::ClassProcedure(const std::string& className) {
    static const struct {
        const char* name;
        WNDPROC proc;
    } kClasses[] = {
        {"Button", ButtonProc},  {"BorBtn", ButtonProc},     {"BorCheck", ButtonProc},
        {"BorRadio", ButtonProc}, {"Static", StaticProc},     {"BorShade", StaticProc},
        {"Edit", EditProc},      {"ListBox", ListBoxProc},   {"ScrollBar", ScrollBarProc},
    };
    for (const auto& c : kClasses) {
        if (strcasecmp(c.name, className.c_str()) == 0) return c.proc;
    }
    return nullptr;
}
