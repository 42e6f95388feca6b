/*
 * Draws the window model's top-level windows, and the display's own windows, onto an SDL surface.
 * Every method takes screen coordinates and subtracts the origin only when calling SDL, and
 * CurrentClip adds it back, so Clip, Fill and Text share one coordinate space. PaintWindow draws
 * the frame, clips to the client area and hands each visible child to PaintControl, which picks a
 * painter by class name and lays the control's recorded fills over it. The surface's clip
 * rectangle and label_, the face Label draws with, are shared state: PaintEdit and PaintList
 * narrow the clip and put it back, and PaintPictureButton swaps label_ for one caption and
 * restores the text font.
 */
#include "platform/display/painter.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/controls.h"
#include "platform/controls/control_procs.h"
#include "platform/display/font.h"
#include "platform/display/pictures.h"
#include "platform/utf8.h"
#include "platform/window_model.h"

namespace {

constexpr int kListRow = kFontCellHeight;  // the list boxes' row height in the model
// Pixels between an edit box's left edge and its text; painting and EditIndexAt must use the same
// value or clicks land off the drawn characters.
constexpr int kEditMargin = 3;

RECT Inset(RECT r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

std::vector<std::string> Lines(const std::string& text) {
    // Starts with one empty line, so an empty text still yields one line; carriage returns are
    // dropped, so "\r\n" ends a line like "\n".
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back() += c;
        }
    }
    return lines;
}

// The index in the plain text of the mnemonic letter, or -1.
int MnemonicIndex(const std::string& text) {
    int plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // A doubled ampersand is one literal character of the plain text: for "Save && &Quit"
            // the result is 7, the Q.
            if (i + 1 < text.size() && text[i + 1] == '&') {
                ++i;
                ++plain;
                continue;
            }
            // A trailing lone '&' marks nothing; the loop goes on and returns -1 if no other
            // mnemonic follows.
            if (i + 1 < text.size()) return plain;
            continue;
        }
        ++plain;
    }
    return -1;
}

bool Kind(HWND w, const char* name) { return w->className == name; }

}  // namespace

Painter::Painter(SDL_Surface* surface, const DisplayFont& text, const DisplayFont& caption, POINT origin)
    : surface_(surface), text_(text), caption_(caption), origin_(origin), label_(&text) {}

void Painter::Clip(const RECT* r) {
    if (!r) {
        SDL_SetClipRect(surface_, nullptr);
        return;
    }
    // A negative width or height is clamped to 0, so an inverted rectangle clips everything out
    // rather than passing a bad size to SDL.
    SDL_Rect c{r->left - origin_.x, r->top - origin_.y, std::max(0, r->right - r->left), std::max(0, r->bottom - r->top)};
    SDL_SetClipRect(surface_, &c);
}

RECT Painter::CurrentClip() const {
    SDL_Rect c;
    SDL_GetClipRect(surface_, &c);
    return {c.x + origin_.x, c.y + origin_.y, c.x + origin_.x + c.w, c.y + origin_.y + c.h};
}

void Painter::Text(const DisplayFont& font, int x, int y, const std::string& text, unsigned rgb) {
    font.Draw(surface_, x - origin_.x, y - origin_.y, text, rgb);
}

void Painter::Picture(int x, int y, const char* const* picture, int scale, bool greyed) {
    DrawPicture(surface_, x - origin_.x, y - origin_.y, picture, scale, greyed);
}

void Painter::Fill(const RECT& r, unsigned rgb) {
    // Empty or inverted rectangles draw nothing, which lets callers pass clipped or degenerate
    // rectangles freely.
    if (r.right <= r.left || r.bottom <= r.top) return;
    SDL_Rect s{r.left - origin_.x, r.top - origin_.y, r.right - r.left, r.bottom - r.top};
    SDL_FillRect(surface_, &s, SDL_MapRGB(surface_->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

void Painter::Outline(const RECT& r, unsigned rgb) {
    Fill({r.left, r.top, r.right, r.top + 1}, rgb);
    Fill({r.left, r.bottom - 1, r.right, r.bottom}, rgb);
    Fill({r.left, r.top, r.left + 1, r.bottom}, rgb);
    Fill({r.right - 1, r.top, r.right, r.bottom}, rgb);
}

CaptionPart CaptionPartAt(POINT p, int width, bool controlBox, bool minimizeBox) {
    if (p.y < kFrameWidth || p.y >= kFrameWidth + kCaptionHeight) return CaptionPart::kNone;
    // The box checks come before the frame check, so each box reaches out over the frame to the
    // window's edge.
    if (controlBox && p.x < kFrameWidth + kCaptionHeight) return CaptionPart::kControlBox;
    if (minimizeBox && p.x >= width - kFrameWidth - kCaptionHeight) return CaptionPart::kMinimizeBox;
    if (p.x < kFrameWidth || p.x >= width - kFrameWidth) return CaptionPart::kNone;
    return CaptionPart::kCaption;
}

RECT Painter::PushButton(const RECT& r, const std::string& caption, bool isDefault, bool pressed) {
    RECT face = r;
    if (isDefault) {
        Outline(face, kColourBlack);
        face = Inset(face, 1);
    }
    Raised(face, pressed);
    const int s = pressed ? 1 : 0;
    // The whole label rectangle moves one pixel right and down while pressed, so the caption sinks
    // with the face.
    const RECT label{face.left + s, face.top + s, face.right + s, face.bottom + s};
    Label(label, caption, kColourBlack, 1, true);
    return label;
}

void Painter::Raised(const RECT& r, bool pressed) {
    // Only the inside is filled; the four black strips below leave the corner pixels untouched,
    // giving the rounded look.
    Fill(Inset(r, 1), kColourFace);
    // The black outline with its corners cut, as a rounded push button.
    Fill({r.left + 1, r.top, r.right - 1, r.top + 1}, kColourBlack);
    Fill({r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, kColourBlack);
    Fill({r.left, r.top + 1, r.left + 1, r.bottom - 1}, kColourBlack);
    Fill({r.right - 1, r.top + 1, r.right, r.bottom - 1}, kColourBlack);
    RECT in = Inset(r, 1);
    if (pressed) {
        Fill({in.left, in.top, in.right, in.top + 1}, kColourShadow);
        Fill({in.left, in.top, in.left + 1, in.bottom}, kColourShadow);
        return;
    }
    // Two rings of bevel, light on top and left and shadow on bottom and right; each ring is cut
    // one pixel shorter so the colours meet on a diagonal at the corners.
    for (int i = 0; i < 2; ++i) {
        Fill({in.left, in.top + i, in.right - 1 - i, in.top + i + 1}, kColourLight);
        Fill({in.left + i, in.top, in.left + i + 1, in.bottom - 1 - i}, kColourLight);
        Fill({in.left + 1 + i, in.bottom - 1 - i, in.right, in.bottom - i}, kColourShadow);
        Fill({in.right - 1 - i, in.top + 1 + i, in.right - i, in.bottom}, kColourShadow);
    }
}

void Painter::Sunken(const RECT& r) {
    Fill({r.left, r.top, r.right, r.top + 1}, kColourShadow);
    Fill({r.left, r.top, r.left + 1, r.bottom}, kColourShadow);
    Fill({r.left, r.bottom - 1, r.right, r.bottom}, kColourLight);
    Fill({r.right - 1, r.top, r.right, r.bottom}, kColourLight);
}

void Painter::FocusRect(const RECT& r) {
    // A dotted outline: every other pixel.
    Uint32 black = SDL_MapRGB(surface_->format, 0, 0, 0);
    auto dot = [&](int x, int y) {
        SDL_Rect p{x - origin_.x, y - origin_.y, 1, 1};
        SDL_FillRect(surface_, &p, black);
    };
    // Dots fall at even offsets from the left and top edges.
    for (int x = r.left; x < r.right; x += 2) {
        dot(x, r.top);
        dot(x, r.bottom - 1);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        dot(r.left, y);
        dot(r.right - 1, y);
    }
}

void Painter::Label(const RECT& r, const std::string& text, unsigned rgb, int align, bool middle, bool mnemonics) {
    std::vector<std::string> lines = Lines(text);
    const DisplayFont& font = *label_;
    int height = font.Height() * static_cast<int>(lines.size());
    // With `middle`, all lines together are centred, not each one.
    int y = middle ? r.top + (r.bottom - r.top - height) / 2 : r.top;
    for (const std::string& raw : lines) {
        std::string plain = mnemonics ? window_model::PlainText(raw) : raw;
        int width = font.Width(plain);
        int x = r.left;
        if (align == 1) x = r.left + (r.right - r.left - width) / 2;
        if (align == 2) x = r.right - width;
        Text(font, x, y, plain, rgb);
        int at = mnemonics ? MnemonicIndex(raw) : -1;
        // The bounds check keeps substr within the plain text should the mnemonic index fall past
        // its end.
        if (at >= 0 && at < static_cast<int>(plain.size())) {
            int from = x + font.Width(plain.substr(0, static_cast<size_t>(at)));
            int to = x + font.Width(plain.substr(0, static_cast<size_t>(at) + 1));
            // The underline is one pixel high, a pixel below the baseline, spanning exactly the
            // mnemonic letter's width.
            Fill({from, y + font.Ascent() + 1, to, y + font.Ascent() + 2}, rgb);
        }
        y += font.Height();
    }
}

void Painter::EmbossedLabel(const RECT& r, const std::string& text, int align, bool middle) {
    // The light copy one pixel down and right, then the shadow copy over it, gives the engraved
    // look used for disabled text.
    Label({r.left + 1, r.top + 1, r.right + 1, r.bottom + 1}, text, kColourLight, align, middle);
    Label(r, text, kColourShadow, align, middle);
}

RECT Painter::Frame(const RECT& outer, const std::string& caption, bool active, bool closeBox, bool minimizeBox) {
    Fill(outer, kColourFace);
    Outline(outer, kColourBlack);
    RECT inner = Inset(outer, kFrameWidth);
    // A second black outline on the inner edge of the frame band; the face colour between the two
    // outlines is the frame itself.
    Outline(Inset(outer, kFrameWidth - 1), kColourBlack);
    // The bar is one pixel shorter than kCaptionHeight to leave room for the black line under it,
    // so the client area starts exactly kCaptionHeight below inner.top.
    RECT bar{inner.left, inner.top, inner.right, inner.top + kCaptionHeight - 1};
    Fill(bar, active ? kColourCaption : kColourLight);
    Fill({bar.left, bar.bottom, bar.right, bar.bottom + 1}, kColourBlack);
    RECT title = bar;
    if (closeBox) {
        RECT box{bar.left, bar.top, bar.left + kCaptionHeight - 1, bar.bottom};
        Fill(box, kColourFace);
        Fill({box.right, box.top, box.right + 1, box.bottom}, kColourBlack);
        int mid = (box.top + box.bottom) / 2;
        Fill({box.left + 4, mid - 1, box.right - 3, mid + 2}, kColourLight);
        Outline({box.left + 3, mid - 2, box.right - 2, mid + 3}, kColourShadow);
        title.left = box.right + 1;
    }
    if (minimizeBox) {
        RECT box{bar.right - kCaptionHeight + 1, bar.top, bar.right, bar.bottom};
        Raised({box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}, false);
        Arrow((box.left + box.right) / 2, (box.top + box.bottom) / 2 + 1, false, kColourBlack);
        title.right = box.left - 1;
    }
    // Clipping to the title area stops a long caption from painting over the boxes; the caption is
    // centred but never starts closer than 2 px to the left.
    Clip(&title);
    int width = caption_.Width(caption);
    int x = title.left + std::max(2, (title.right - title.left - width) / 2);
    Text(caption_, x, title.top + (title.bottom - title.top - caption_.Height()) / 2, caption,
                  active ? kColourLight : kColourBlack);
    Clip(nullptr);
    return {inner.left, inner.top + kCaptionHeight, inner.right, inner.bottom};
}

void Painter::Arrow(int cx, int cy, bool up, unsigned rgb) {
    for (int i = 0; i < 4; ++i) {
        // Rows grow 1, 3, 5 and 7 px wide. Pointing up, the apex is at cy - 2 and the base at cy +
        // 1; pointing down the same rows run upward from cy + 1.
        int y = up ? cy - 2 + i : cy + 1 - i;
        Fill({cx - i, y, cx + i + 1, y + 1}, rgb);
    }
}

void Painter::PaintWindow(HWND w) {
    Clip(nullptr);
    RECT client = w->rect;
    bool captioned = (w->style & WS_CAPTION) == WS_CAPTION;
    if (captioned) {
        client = Frame(w->rect, w->text, GetActiveWindow() == w, (w->style & WS_SYSMENU) != 0,
                       (w->style & WS_MINIMIZEBOX) != 0);
    } else {
        Fill(w->rect, kColourFace);
        Outline(w->rect, kColourBlack);
    }
    Clip(&client);
    // The client's face is filled after clipping to it, then each child is clipped to the part of
    // it inside the client so no control paints over the frame.
    Fill(client, kColourFace);
    // Frames first, so that the controls inside them paint over them.
    for (int pass = 0; pass < 2; ++pass) {
        for (HWND child : w->children) {
            // Pass 0 paints only the BorShade frames and pass 1 everything else, so group frames
            // lie under the controls they enclose.
            if (!child->visible || (Kind(child, "BorShade") != (pass == 0))) continue;
            // Child rectangles are relative to the client area's top-left corner.
            RECT r{client.left + child->rect.left, client.top + child->rect.top, client.left + child->rect.right,
                   client.top + child->rect.bottom};
            RECT visible{std::max(r.left, client.left), std::max(r.top, client.top), std::min(r.right, client.right),
                         std::min(r.bottom, client.bottom)};
            Clip(&visible);
            PaintControl(child, r);
        }
    }
    Clip(nullptr);
}

void Painter::PaintControl(HWND c, const RECT& r) {
    if (Kind(c, "BorShade")) {
        PaintShade(c, r);
    } else if (Kind(c, "Static")) {
        PaintStatic(c, r);
    } else if (Kind(c, "Edit")) {
        PaintEdit(c, r);
    } else if (Kind(c, "ListBox")) {
        PaintList(c, r);
    } else if (Kind(c, "ScrollBar")) {
        PaintScrollBar(r, -1, 0);
    } else if (Kind(c, "BorBtn")) {
        PaintPictureButton(c, r);
    } else {
        // Every class not listed, buttons included, goes to PaintButton.
        PaintButton(c, r);
    }
    // Recorded fills go last, over whatever the control drew.
    PaintFills(c, r);
}

void Painter::PaintFills(HWND c, const RECT& r) {
    for (const FillRecord& f : c->fills) {
        RECT s{r.left + f.rect.left, r.top + f.rect.top, r.left + f.rect.right, r.top + f.rect.bottom};
        s = {std::max(s.left, r.left), std::max(s.top, r.top), std::min(s.right, r.right), std::min(s.bottom, r.bottom)};
        // The recorded colour keeps red in its low byte and blue in the third; swapping them gives
        // the 0xRRGGBB that Fill takes, so 0x0000FF becomes 0xFF0000.
        unsigned rgb = ((f.color & 0xFF) << 16) | (f.color & 0xFF00) | ((f.color >> 16) & 0xFF);
        Fill(s, rgb);
    }
}

void Painter::PaintButton(HWND c, const RECT& r) {
    DWORD kind = c->style & BS_TYPEMASK;
    if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX) return PaintCheck(c, r, false);
    if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) return PaintCheck(c, r, true);
    // Every other button style is drawn as a push button.
    PaintPictureButton(c, r);
}

void Painter::PaintCheck(HWND c, const RECT& r, bool radio) {
    // The class names override what the style said.
    if (Kind(c, "BorCheck")) radio = false;
    if (Kind(c, "BorRadio")) radio = true;
    bool checked = SendMessage(c, BM_GETCHECK, 0, 0) != 0;
    int size = 12;
    int top = r.top + (r.bottom - r.top - size) / 2;
    RECT box{r.left, top, r.left + size, top + size};
    if (radio) {
        // A round button of rows: the outline shaded as the other controls.
        static const char* const kRound[] = {"....dddd....", "..dd....ll..", ".d........l.", ".d........l.",
                                             "d..........l", "d..........l", "d..........l", "d..........l",
                                             ".d........l.", ".d........l.", "..ll....ll..", "....llll...."};
        // Each row is first filled light between its first and last marked pixel, then 'd' pixels
        // turn shadow and 'l' pixels face.
        for (int y = 0; y < size; ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < size; ++x) {
                if (kRound[y][x] != '.') {
                    if (first < 0) first = x;
                    last = x;
                }
            }
            if (first >= 0) Fill({box.left + first, box.top + y, box.left + last + 1, box.top + y + 1}, kColourLight);
            for (int x = 0; x < size; ++x) {
                char p = kRound[y][x];
                if (p == 'd') Fill({box.left + x, box.top + y, box.left + x + 1, box.top + y + 1}, kColourShadow);
                if (p == 'l') Fill({box.left + x, box.top + y, box.left + x + 1, box.top + y + 1}, kColourFace);
            }
        }
        if (checked) {
            // Two overlapping rectangles, 4x6 and 6x4, make a dot with its corners cut.
            Fill({box.left + 4, box.top + 3, box.left + 8, box.top + 9}, kColourBlack);
            Fill({box.left + 3, box.top + 4, box.left + 9, box.top + 8}, kColourBlack);
        }
    } else {
        Fill(box, kColourLight);
        Sunken(box);
        Outline(Inset(box, 1), kColourBlack);
        Fill({box.left + 2, box.top + 2, box.right - 2, box.bottom - 2}, kColourLight);
        if (checked) {
            // A tick, three pixels thick.
            for (int i = 0; i < 7; ++i) {
                int x = box.left + 3 + i;
                // Columns 0 to 2 step down from top + 5 to top + 7, then columns 3 to 6 climb back
                // to top + 3; each is 3 px tall.
                int y = i < 3 ? box.top + 5 + i : box.top + 7 - (i - 2);
                Fill({x, y, x + 1, y + 3}, kColourBlack);
            }
        }
    }
    // The caption starts 4 px after the 12 px box.
    RECT text{r.left + size + 4, r.top, r.right, r.bottom};
    const char* face = ButtonFace(c);
    if (c->enabled) {
        Label(text, face, kColourBlack, 0, true);
    } else {
        EmbossedLabel(text, face, 0, true);
    }
    if (GetFocus() == c) {
        int width = text_.Width(window_model::PlainText(face));
        int h = text_.Height();
        int y = text.top + (text.bottom - text.top - h) / 2;
        // The focus rectangle hugs the caption's plain width, 2 px wider either side and 1 px
        // taller above and below.
        FocusRect({text.left - 2, y - 1, text.left + width + 2, y + h + 1});
    }
}

void Painter::PaintPictureButton(HWND c, const RECT& r) {
    if (Kind(c, "BorBtn") && (c->style & BBS_BITMAP)) {
        // A picture that is no command: the program's picture, framed.
        Sunken(r);
        // The icon is scaled by whole multiples of 16 px: a 40x36 button gives scale 2, a 32 px
        // picture centred in it.
        int scale = std::max(1, std::min(r.right - r.left, r.bottom - r.top) / 16);
        int size = 16 * scale;
        Picture(r.left + (r.right - r.left - size) / 2, r.top + (r.bottom - r.top - size) / 2,
                    ProgramIcon(), scale, false);
        return;
    }
    LRESULT state = SendMessage(c, BM_GETSTATE, 0, 0);
    // Bit 0x4 of the button state counts as held down.
    bool pressed = (state & 0x4) != 0;
    bool focused = GetFocus() == c;
    bool isDefault = (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    RECT face = r;
    if (isDefault) {
        Outline(r, kColourBlack);
        face = Inset(r, 1);
    }
    Raised(face, pressed);
    int shift = pressed ? 1 : 0;
    RECT inside{face.left + 3 + shift, face.top + 3 + shift, face.right - 3 + shift, face.bottom - 3 + shift};
    std::string caption = ButtonFace(c);
    PixelPicture picture = Kind(c, "BorBtn") ? ButtonPicture(c->id) : nullptr;
    // The caption, the focus rectangle around it (two pixels either side)
    // and a pixel of air stay inside the bevel; a caption too wide for that
    // in the text font is drawn in the narrow face.
    const int room = face.right - face.left - 4;
    // When the picture cannot sit above the caption, 18 px (the 16 px picture and a 2 px gap) are
    // reserved beside it for the width test.
    const int besideRoom = picture && inside.bottom - inside.top < 16 + text_.Height() ? 18 : 0;
    const DisplayFont* font = &text_;
    // A face 60 px wide leaves room 56; a 50 px caption without a picture needs 58, so the narrow
    // face is used when one has been set.
    if (narrow_ && text_.Width(window_model::PlainText(caption)) + besideRoom + 8 > room) font = narrow_;
    int textHeight = font->Height();
    RECT textRect = inside;
    int captionWidth = font->Width(window_model::PlainText(caption));
    if (picture) {
        int height = inside.bottom - inside.top;
        if (height >= 16 + textHeight) {
            // The picture above its caption.
            int gap = std::max(0, (height - 16 - textHeight) / 3);
            int x = (inside.left + inside.right - 16) / 2;
            Picture(x, inside.top + gap, picture, 1, !c->enabled);
            // The text rectangle reaches 2 px past the inside on either side so a caption as wide
            // as the button is not cut short.
            textRect = {inside.left - 2, inside.top + gap + 16 + gap, inside.right + 2, inside.top + gap + 16 + gap + textHeight};
        } else if (inside.right - inside.left >= 18 + captionWidth) {
            // Beside it, where the button is low and wide enough.
            int total = 18 + captionWidth;
            int x = inside.left + (inside.right - inside.left - total) / 2;
            int y = inside.top + (inside.bottom - inside.top - 16) / 2;
            Picture(x, y, picture, 1, !c->enabled);
            // When the button is neither tall nor wide enough for both, no picture is drawn and
            // the caption is centred in the whole inside.
            textRect = {x + 18, inside.top, x + 18 + captionWidth, inside.bottom};
        }
    }
    // Label always draws with label_, so the chosen face is set for this caption only and the text
    // font is restored right after.
    label_ = font;
    if (c->enabled) {
        Label(textRect, caption, kColourBlack, 1, true);
    } else {
        EmbossedLabel(textRect, caption, 1, true);
    }
    label_ = &text_;
    if (focused) {
        int x = (textRect.left + textRect.right - captionWidth) / 2;
        int y = (textRect.top + textRect.bottom - textHeight) / 2;
        // The focus rectangle is held at least 2 px inside the face, even when the caption fills
        // it.
        RECT focus{std::max(x - 2, face.left + 2), y - 1, std::min(x + captionWidth + 2, face.right - 2),
                   y + textHeight + 1};
        FocusRect(focus);
    }
}

void Painter::PaintShade(HWND c, const RECT& r) {
    // The low four bits of the style pick a horizontal dip, a vertical dip or the groove.
    DWORD style = c->style & 0xF;
    if (style == BSS_HDIP) {
        Fill({r.left, r.top, r.right, r.top + 1}, kColourShadow);
        Fill({r.left, r.top + 1, r.right, r.top + 2}, kColourLight);
        return;
    }
    if (style == BSS_VDIP) {
        Fill({r.left, r.top, r.left + 1, r.bottom}, kColourShadow);
        Fill({r.left + 1, r.top, r.left + 2, r.bottom}, kColourLight);
        return;
    }
    // A chiselled groove: a dark line with a light one inside it.
    int top = r.top;
    std::string title = window_model::PlainText(c->text);
    // With a title, the groove starts half a text height down, so its top line runs through the
    // middle of the title.
    if (!title.empty()) top = r.top + text_.Height() / 2;
    Outline({r.left, top, r.right - 1, r.bottom - 1}, kColourShadow);
    Outline({r.left + 1, top + 1, r.right, r.bottom}, kColourLight);
    Fill({r.left + 1, top + 1, r.right - 2, top + 2}, kColourLight);
    if (!title.empty()) {
        int width = text_.Width(title);
        RECT label{r.left + 6, r.top, r.left + 10 + width, r.top + text_.Height()};
        // The face-coloured patch behind the title breaks the groove's top line, with 2 px of
        // padding before the text.
        Fill(label, kColourFace);
        Label({label.left + 2, label.top, label.right, label.bottom}, c->text, kColourBlack, 0, false);
    }
}

void Painter::PaintStatic(HWND c, const RECT& r) {
    // The low two bits give the alignment in Label's terms: 0 left, 1 centre, 2 right.
    int align = static_cast<int>(c->style & 0x3);
    if (c->enabled) {
        Label(r, c->text, kColourBlack, align, false);
    } else {
        EmbossedLabel(r, c->text, align, false);
    }
}

int EditIndexAt(HWND edit, const DisplayFont& font, int x) {
    // The caret goes to the nearer edge of the character under x; it never
    // lands inside a character of several bytes.
    const std::string& text = edit->text;
    size_t previous = 0;
    int before = 0;
    for (size_t i = 0;;) {
        int w = font.Width(text.substr(0, i)) + kEditMargin;
        // w is the right edge of the first i bytes. The nearer edge wins, with ties going to the
        // later one: with 8 px characters and a margin of 3, edges fall at 3, 11 and 19, so x = 14
        // gives index 1, since 14 - 11 is less than 19 - 14.
        if (w >= x) return static_cast<int>((x - before) < (w - x) && i ? previous : i);
        // A click past the end of the text puts the caret at the end.
        if (i >= text.size()) return static_cast<int>(text.size());
        previous = i;
        before = w;
        // Stepping by whole UTF-8 characters keeps the index off the middle of a character.
        utf8::Next(text, &i);
    }
}

void Painter::PaintEdit(HWND c, const RECT& r) {
    Fill(r, c->enabled ? kColourLight : kColourFace);
    Sunken(r);
    Outline(Inset(r, 1), kColourBlack);
    Fill({r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, kColourFace);
    Fill({r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, kColourFace);
    DWORD start = 0, end = 0;
    SendMessage(c, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::string& text = c->text;
    // The selection is clamped to the text's length so the substr calls below stay in range.
    start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
    end = std::min<DWORD>(end, static_cast<DWORD>(text.size()));
    RECT inner = Inset(r, 2);
    RECT oldClip = CurrentClip();
    // The text area's clip is intersected with the clip PaintWindow set, so a partly hidden edit
    // box does not draw outside its visible part.
    RECT clip{std::max(inner.left, oldClip.left), std::max(inner.top, oldClip.top), std::min(inner.right, oldClip.right),
              std::min(inner.bottom, oldClip.bottom)};
    Clip(&clip);
    bool focused = GetFocus() == c;
    // Scroll left so that the caret stays in view.
    int caretX = text_.Width(text.substr(0, end));
    int room = inner.right - inner.left - 2 * kEditMargin;
    int scroll = std::max(0, caretX - room);
    int x = r.left + kEditMargin - scroll;
    int y = r.top + (r.bottom - r.top - text_.Height()) / 2;
    unsigned ink = c->enabled ? kColourBlack : kColourShadow;
    Text(text_, x, y, text, ink);
    if (focused && start < end) {
        int from = x + text_.Width(text.substr(0, start));
        int to = x + text_.Width(text.substr(0, end));
        Fill({from, y, to, y + text_.Height()}, kColourSelection);
        // The selected part is drawn again in light ink on the selection colour, over the dark
        // copy drawn first.
        Text(text_, from, y, text.substr(start, end - start), kColourLight);
    }
    if (focused) Fill({x + caretX, y, x + caretX + 1, y + text_.Height()}, kColourBlack);
    Clip(&oldClip);
}

bool ListHasScrollBar(HWND list) {
    if (list->style & LBS_MULTICOLUMN) return false;
    // The row count is at least 1, so a box lower than one row still compares its entries against
    // one.
    int rows = std::max(1, (list->rect.bottom - list->rect.top) / kListRow);
    return SendMessage(list, LB_GETCOUNT, 0, 0) > rows;
}

void Painter::PaintList(HWND c, const RECT& r) {
    Fill(r, kColourLight);
    Outline(r, kColourBlack);
    int count = static_cast<int>(SendMessage(c, LB_GETCOUNT, 0, 0));
    int top = static_cast<int>(SendMessage(c, LB_GETTOPINDEX, 0, 0));
    int rows = std::max(1, (r.bottom - r.top) / kListRow);
    bool multiple = (c->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    // Multiple-selection lists ask for the caret and each entry's selection separately;
    // single-selection lists use the current selection as both.
    int current = multiple ? -1 : static_cast<int>(SendMessage(c, LB_GETCURSEL, 0, 0));
    int caret = multiple ? static_cast<int>(SendMessage(c, LB_GETCARETINDEX, 0, 0)) : current;
    bool focused = GetFocus() == c;
    bool scrollBar = ListHasScrollBar(c);
    int width = r.right - r.left - (scrollBar ? kListScrollWidth : 0);
    bool columns = (c->style & LBS_MULTICOLUMN) != 0;
    // The column width is the list's whole width, so the width check below ends the loop at the
    // first slot of the second column.
    int columnWidth = r.right - r.left;
    std::vector<int> stops = ListBoxTabStops(c);
    RECT oldClip = CurrentClip();
    for (int i = top; i < count; ++i) {
        int slot = i - top;
        int column = columns ? slot / rows : 0;
        int row = columns ? slot % rows : slot;
        // Rows 0 to rows are drawn, one more than fit in full, so a partial last row shows, cut at
        // the bottom edge below.
        if (!columns && row >= rows + 1) break;
        if (columns && column * columnWidth >= r.right - r.left) break;
        RECT cell{r.left + 1 + column * columnWidth, r.top + 1 + row * kListRow,
                  r.left + std::min(width, (column + 1) * columnWidth) - 1, r.top + 1 + (row + 1) * kListRow};
        cell.bottom = std::min<int>(cell.bottom, r.bottom - 1);
        if (cell.top >= cell.bottom) break;
        RECT clip{std::max(cell.left, oldClip.left), std::max(cell.top, oldClip.top), std::min(cell.right, oldClip.right),
                  std::min(cell.bottom, oldClip.bottom)};
        Clip(&clip);
        bool selected = multiple ? SendMessage(c, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0 : i == current;
        unsigned ink = selected ? kColourLight : kColourBlack;
        if (selected) Fill(cell, kColourSelection);
        // Tab-separated columns at the list's tab stops (dialog units), else
        // every 32 units.
        std::string text = ListEntryText(c, i);
        size_t from = 0;
        int field = 0;
        int x = cell.left + 2;
        for (;;) {
            size_t tab = text.find('\t', from);
            std::string piece = text.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
            Text(text_, x, cell.top + (kListRow - text_.Height()) / 2, piece, ink);
            if (tab == std::string::npos) break;
            from = tab + 1;
            int stop = field < static_cast<int>(stops.size()) ? stops[static_cast<size_t>(field)]
                                                                 : (field + 1) * 32;
            // A single tab stop repeats at its multiples: one stop of 20 units puts fields at 20,
            // 40 and 60.
            if (stops.size() == 1) stop = stops[0] * (field + 1);
            // Stops are in dialog units, measured from the cell's left edge plus 2 px.
            x = cell.left + 2 + DialogUnitsToPixelsX(stop);
            ++field;
        }
        if (focused && i == caret) FocusRect(cell);
    }
    Clip(&oldClip);
    // A focused empty list still shows its focus on the first row.
    if (focused && count == 0) FocusRect({r.left + 1, r.top + 1, r.right - 1, r.top + 1 + kListRow});
    // The thumb's range is the number of entries that do not fit; top is its position.
    if (scrollBar) PaintScrollBar({r.right - kListScrollWidth, r.top, r.right, r.bottom}, top, count - rows);
}

void Painter::PaintScrollBar(const RECT& r, int position, int range) {
    Fill(r, 0xE0E0E0);
    Outline(r, kColourBlack);
    int w = r.right - r.left;
    // Each arrow button is square, but never taller than half the bar.
    int arrow = std::min(w, (r.bottom - r.top) / 2);
    RECT up{r.left, r.top, r.right, r.top + arrow};
    RECT down{r.left, r.bottom - arrow, r.right, r.bottom};
    Raised(up, false);
    Raised(down, false);
    Arrow((up.left + up.right) / 2, (up.top + up.bottom) / 2, true, kColourBlack);
    Arrow((down.left + down.right) / 2, (down.top + down.bottom) / 2, false, kColourBlack);
    int track = r.bottom - r.top - 2 * arrow;
    // The thumb is a w-by-w square that moves over the track left above it: with a 100 px track, w
    // 16, position 5 and range 10 it sits (100 - 16) * 5 / 10 = 42 px below the up arrow. A
    // negative position, as PaintControl passes, draws no thumb.
    if (position >= 0 && range > 0 && track > w) {
        int thumbTop = up.bottom + (track - w) * std::min(position, range) / range;
        Raised({r.left, thumbTop, r.right, thumbTop + w}, false);
    }
}
