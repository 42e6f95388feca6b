// Paints one top-level window of the window model onto a surface of its
// own: its frame and caption, its controls in the grey, chiselled 3-D look,
// and the recorded fills.  Also the drawing primitives the display's own
// windows (message boxes, help, the system menu) are made of.
//
// Every coordinate given to a painter is a screen coordinate of the model;
// the painter's origin is the screen point that lands on the surface's
// top-left pixel (a window's own top-left corner).
#pragma once

#include <string>

#include "platform/window.h"

struct SDL_Surface;
class DisplayFont;

inline constexpr unsigned kColourFace = 0xC0C0C0;
inline constexpr unsigned kColourShadow = 0x808080;
inline constexpr unsigned kColourLight = 0xFFFFFF;
inline constexpr unsigned kColourBlack = 0x000000;
inline constexpr unsigned kColourCaption = 0x000080;
inline constexpr unsigned kColourSelection = 0x000080;

// The part of a framed window's caption bar under a point given relative to
// the window's top-left corner, as Painter::Frame draws the bar: its
// control-menu box and minimise box (each reaching out to the window's
// edge), the caption between them, or none (off the bar, or on the frame).
enum class CaptionPart { kNone, kControlBox, kMinimizeBox, kCaption };
CaptionPart CaptionPartAt(POINT p, int width, bool controlBox, bool minimizeBox);

class Painter {
public:
    Painter(SDL_Surface* surface, const DisplayFont& text, const DisplayFont& caption, POINT origin = {0, 0});

    // A top-level window with everything in it.
    void PaintWindow(HWND window);

    // Primitives, in screen coordinates.
    void Fill(const RECT& r, unsigned rgb);
    void Outline(const RECT& r, unsigned rgb);
    void Raised(const RECT& r, bool pressed);
    void Sunken(const RECT& r);
    // A push button of the display's own windows (message boxes, help):
    // raised, outlined in black as the default button, its caption centred
    // and shifted by a pixel while pressed.  Returns the rectangle the
    // caption is centred in.
    RECT PushButton(const RECT& r, const std::string& caption, bool isDefault, bool pressed);
    void FocusRect(const RECT& r);
    // A text with its '&' mnemonic underlined (when `mnemonics`); aligned
    // within the rectangle: 0 left, 1 centre, 2 right; vertically centred
    // when `middle`.
    void Label(const RECT& r, const std::string& text, unsigned rgb, int align, bool middle, bool mnemonics = true);
    void EmbossedLabel(const RECT& r, const std::string& text, int align, bool middle);
    // A top-level frame with its caption bar; returns the client rectangle.
    RECT Frame(const RECT& outer, const std::string& caption, bool active, bool closeBox, bool minimizeBox);
    void Clip(const RECT* r);
    RECT CurrentClip() const;
    void Text(const DisplayFont& font, int x, int y, const std::string& text, unsigned rgb);
    void Picture(int x, int y, const char* const* picture, int scale, bool greyed);

    // A scroll bar with its arrows and, when `range` > 0, its thumb at
    // `position` of 0..range.
    void PaintScrollBar(const RECT& r, int position, int range);

    const DisplayFont& TextFont() const { return text_; }
    const DisplayFont& CaptionFont() const { return caption_; }
    // The face for button captions that do not fit in the text font; null
    // (the default) keeps the text font.
    void SetNarrowFont(const DisplayFont* narrow) { narrow_ = narrow; }

private:
    void PaintControl(HWND control, const RECT& r);
    void PaintButton(HWND control, const RECT& r);
    void PaintCheck(HWND control, const RECT& r, bool radio);
    void PaintPictureButton(HWND control, const RECT& r);
    void PaintShade(HWND control, const RECT& r);
    void PaintStatic(HWND control, const RECT& r);
    void PaintEdit(HWND control, const RECT& r);
    void PaintList(HWND control, const RECT& r);
    void PaintFills(HWND control, const RECT& r);
    void Arrow(int cx, int cy, bool up, unsigned rgb);

    SDL_Surface* surface_;
    const DisplayFont& text_;
    const DisplayFont& caption_;
    POINT origin_;
    const DisplayFont* narrow_ = nullptr;
    const DisplayFont* label_;  // the face Label draws with
};

// The width of a list box's own scroll bar, drawn inside its right edge
// when the entries do not all fit.
inline constexpr int kListScrollWidth = 16;
// Whether the list box shows its own scroll bar.
bool ListHasScrollBar(HWND list);
// The text of an edit box's character index that a click at x (pixels from
// the box's left edge) lands on.
int EditIndexAt(HWND edit, const DisplayFont& font, int x);
