/*
 * Sizes the main window's summary panel to fit its text. RecordSummaryLayout must run first: it
 * stores the opening sizes in g_layout. ShowArchiveSummary then builds the text and measures one
 * line's height h. It sets the frame, text and window heights from the opening window height plus
 * h for each extra line, and keeps the recorded widths.
 */
#include "ui/archive_summary.h"

#include <cctype>
#include <string>

#include "platform/dos.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "state/paths.h"
#include "state/settings.h"
#include "ui/format.h"

namespace {

// Sizes in pixels, filled once by RecordSummaryLayout and read by every later summary.
struct SummaryLayout {
    int windowWidth = 0;   // W0
    int windowHeight = 0;  // H0
    int textWidth = 0;
    int frameWidth = 0;
};
SummaryLayout g_layout;

int Width(const RECT& r) { return r.right - r.left; }

// Free bytes of a drive by its letter, the whole figure (disks hold more
// than 32 bits count); "0" when the drive cannot be asked.
std::string FreeBytes(char letter) {
    const int lower = std::tolower(static_cast<unsigned char>(letter));
    std::uint64_t free = 0;
    // Drive 'a' is number 1 and 'z' is 26. A character that is not a letter, or a failed query,
    // gives "0".
    if (lower < 'a' || lower > 'z' || DosGetFreeBytes(lower - 'a' + 1, &free) != 0) return "0";
    return std::to_string(free);
}

std::string Decimal(DWORD value) {
    char buffer[kDecimalBufferSize];
    return FormatDecimal(value, buffer);
}

std::string Expanded(const char* pathTemplate, const ArchiveRecord* archive) {
    char out[kPathText];
    ExpandPathVariables(pathTemplate, archive, out);
    return out;
}

}  // namespace

void RecordSummaryLayout(HWND dialog, int textId, int frameId) {
    RECT r{};
    GetWindowRect(dialog, &r);
    g_layout.windowWidth = Width(r);
    g_layout.windowHeight = r.bottom - r.top;
    GetWindowRect(GetDlgItem(dialog, textId), &r);
    g_layout.textWidth = Width(r);
    GetWindowRect(GetDlgItem(dialog, frameId), &r);
    g_layout.frameWidth = Width(r);
}

void ShowArchiveSummary(HWND dialog, int textId, int frameId, const ArchiveRecord* archive) {
    const HWND textControl = GetDlgItem(dialog, textId);
    const HDC dc = GetWindowDC(textControl);
    // The high word of the extent is the line height h in this control's font. Each line of text
    // adds h to every height set below.
    const int h = HIWORD(GetTextExtent(dc, "XlHK", 4));
    ReleaseDC(textControl, dc);

    const int h0 = g_layout.windowHeight;
    int height = h0;
    std::string text;
    if (!archive->isOpen) {
        text = "<No archive is open.>";
    } else {
        // An open archive always shows nine lines: the archive, a blank, two paths, a blank, two
        // sizes, a blank and one free-space line. That is eight more than the single line shown
        // when nothing is open, so with h = 16 the window grows by 128 pixels.
        height = h0 + 8 * h;
        DWORD compressed = 0, uncompressed = 0, selected = 0;
        for (int i = 0; i < archive->memberCount; ++i) {
            const MemberHeader& m = archive->members[i];
            compressed += m.compressedSize;
            uncompressed += m.uncompressedSize;
            if (m.selected) selected += m.uncompressedSize;
        }
        text = "Archive:  ";
        text += archive->path;
        text += "\n\nExtract Path:  " + Expanded(g_settings.ExtractPath, archive);
        text += "\nTryOut Path:  " + Expanded(g_settings.TryOutPath, archive);
        text += "\n\nCompressed Size:  " + Decimal(compressed);
        text += "\nUncompressed Size:  " + Decimal(uncompressed);
        // This line, and the h it adds, appears only when the selected total differs from the
        // whole.
        if (selected != uncompressed) {
            text += "\nDisk Space Needed To Extract:  " + Decimal(selected);
            height += h;
        }
        // The first character of each path is taken as its drive letter.
        const char extractDrive = g_settings.ExtractPath[0];
        const char tryOutDrive = g_settings.TryOutPath[0];
        text += "\n\n" + FreeBytes(extractDrive) + " bytes are free on drive " +
                extractDrive + ":.";
        if (tryOutDrive != extractDrive) {
            text += "\n" + FreeBytes(tryOutDrive) + " bytes are free on drive " +
                    tryOutDrive + ":.";
            height += h;
        }
    }

    UINT flags = SWP_NOMOVE | SWP_NOZORDER;
    // A minimised window is resized without redrawing.
    if (IsIconic(dialog)) flags |= SWP_NOREDRAW;
    SetWindowText(textControl, text.c_str());
    // The frame is one line taller than the text: with nine lines of 16 pixels the text is 144
    // high and the frame 160.
    SetWindowPos(GetDlgItem(dialog, frameId), nullptr, 0, 0, g_layout.frameWidth,
                 height - h0 + 2 * h, flags);
    SetWindowPos(textControl, nullptr, 0, 0, g_layout.textWidth, height - h0 + h, flags);
    SetWindowPos(dialog, nullptr, 0, 0, g_layout.windowWidth, height, flags);
}
