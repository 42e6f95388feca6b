// Paints the window model onto a surface the size of the desktop: the
// desktop, every visible top-level window with its frame and caption, their
// controls in the grey, chiselled 3-D look, the recorded fills, and the
// icons of minimised windows.  Also the drawing primitives the display's own
// windows (message boxes, help) are made of.
#pragma once

#include <string>

#include "platform/window.h"

struct SDL_Surface;
class DisplayFont;

inline constexpr unsigned kColourDesktop = 0x008080;
inline constexpr unsigned kColourFace = 0xC0C0C0;
inline constexpr unsigned kColourShadow = 0x808080;
inline constexpr unsigned kColourLight = 0xFFFFFF;
inline constexpr unsigned kColourBlack = 0x000000;
inline constexpr unsigned kColourCaption = 0x000080;
inline constexpr unsigned kColourSelection = 0x000080;

class Painter {
public:
    Painter(SDL_Surface* surface, const DisplayFont& text, const DisplayFont& caption);

    // The whole desktop as the model holds it.
    void PaintModel();

    // Primitives, in screen coordinates.
    void Fill(const RECT& r, unsigned rgb);
    void Outline(const RECT& r, unsigned rgb);
    void Raised(const RECT& r, bool pressed);
    void Sunken(const RECT& r);
    void FocusRect(const RECT& r);
    // A text with its '&' mnemonic underlined (when `mnemonics`); aligned
    // within the rectangle: 0 left, 1 centre, 2 right; vertically centred
    // when `middle`.
    void Label(const RECT& r, const std::string& text, unsigned rgb, int align, bool middle, bool mnemonics = true);
    void EmbossedLabel(const RECT& r, const std::string& text, int align, bool middle);
    // A top-level frame with its caption bar; returns the client rectangle.
    RECT Frame(const RECT& outer, const std::string& caption, bool active, bool closeBox, bool minimizeBox);
    void Clip(const RECT* r);

    const DisplayFont& TextFont() const { return text_; }

private:
    void PaintTopLevel(HWND window);
    void PaintControl(HWND control, const RECT& r);
    void PaintButton(HWND control, const RECT& r);
    void PaintCheck(HWND control, const RECT& r, bool radio);
    void PaintPictureButton(HWND control, const RECT& r);
    void PaintShade(HWND control, const RECT& r);
    void PaintStatic(HWND control, const RECT& r);
    void PaintEdit(HWND control, const RECT& r);
    void PaintList(HWND control, const RECT& r);
    void PaintScrollBar(const RECT& r, int position, int range);
    void PaintFills(HWND control, const RECT& r);
    void Arrow(int cx, int cy, bool up, unsigned rgb);

    SDL_Surface* surface_;
    const DisplayFont& text_;
    const DisplayFont& caption_;
};

// The width of a list box's own scroll bar, drawn inside its right edge
// when the entries do not all fit.
inline constexpr int kListScrollWidth = 16;
// Whether the list box shows its own scroll bar.
bool ListHasScrollBar(HWND list);
// The text of an edit box's character index that a click at x (pixels from
// the box's left edge) lands on.
int EditIndexAt(HWND edit, const DisplayFont& font, int x);
