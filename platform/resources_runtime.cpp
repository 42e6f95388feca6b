// Procedure instances, cursors, icons, the control library and help.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/backend.h"
#include "platform/resource_data.h"
#include "platform/window_model.h"

namespace {
// The token from the last SetCursor, starting at 0, kept so that GetCursor can report it.
HCURSOR g_cursor = 0;
// Set when WinHelp shows a text and cleared by HELP_QUIT; HelpOpen reports it.
bool g_helpOpen = false;
constexpr HINSTANCE kControlLibrary = 0x4243;  // any value of 32 or more
constexpr HICON kProgramIcon = 0x4B45;
}  // namespace

// The name pointer itself is the token, so IDC_ARROW gives 32512; the instance is ignored.
HCURSOR LoadCursor(HINSTANCE, const char* name) { return reinterpret_cast<HCURSOR>(name); }

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = g_cursor;
    g_cursor = cursor;
    return previous;
}

HCURSOR GetCursor() { return g_cursor; }

HICON LoadIcon(HINSTANCE, const char* name) {
    if (!name) return 0;
    // A numeric resource id travels in the pointer; any other name is text.
    if (reinterpret_cast<std::uintptr_t>(name) < 0x10000) return reinterpret_cast<std::uintptr_t>(name);
    return strcasecmp(name, "KELPIE") == 0 ? kProgramIcon : 0;
}

// Nothing is released; the result only tells whether the token is nonzero.
BOOL DestroyIcon(HICON icon) { return icon ? TRUE : FALSE; }

HICON SetWindowIcon(HWND window, HICON icon) {
    // A window that IsWindow rejects keeps nothing, and 0 is returned.
    if (!IsWindow(window)) return 0;
    HICON previous = window->icon;
    window->icon = icon;
    window_model::Touch(window);
    return previous;
}

HICON GetWindowIcon(HWND window) { return IsWindow(window) ? window->icon : 0; }

HINSTANCE LoadLibrary(const char* name) {
    if (!name) return 2;
    // Only the text after the last backslash is compared, ignoring case, with or without ".dll".
    const char* base = std::strrchr(name, '\\');
    base = base ? base + 1 : name;
    return strcasecmp(base, "bwcc.dll") == 0 || strcasecmp(base, "bwcc") == 0 ? kControlLibrary : 2;
}

void FreeLibrary(HINSTANCE) {}

BOOL WinHelp(HWND, const char* helpFile, UINT command, DWORD) {
    // Quitting succeeds even when no help is open, and the backend is told only when one is.
    if (command == HELP_QUIT) {
        if (g_helpOpen) Backend().ShowHelp("");
        g_helpOpen = false;
        return TRUE;
    }
    // Other commands are not told apart. An unknown or null file gives FALSE and leaves the help
    // state as it was.
    const char* base = helpFile ? std::strrchr(helpFile, '\\') : nullptr;
    base = base ? base + 1 : helpFile;
    const char* text = base ? FindEmbeddedResource(base) : nullptr;
    if (!text) return FALSE;
    g_helpOpen = true;
    Backend().ShowHelp(text);
    return TRUE;
}

namespace window_model {
bool HelpOpen() { return g_helpOpen; }
}  // namespace window_model

int wsprintf(char* buffer, const char* format, ...) {
    if (!buffer || !format) return 0;
    va_list args;
    va_start(args, format);
    // The buffer is taken to hold 1024 bytes; vsnprintf reports the full length, hence the clamp
    // to the 1023 characters actually written.
    int n = std::vsnprintf(buffer, 1024, format, args);
    va_end(args);
    if (n < 0) {
        buffer[0] = 0;
        return 0;
    }
    return n > 1023 ? 1023 : n;
}
