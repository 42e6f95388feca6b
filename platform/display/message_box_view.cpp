/*
 * Builds and paints the display's own message box. LayOutBox turns a message, title and MB_ style
 * into a Box holding the buttons that style asks for, a size fitted to the text, icon and button
 * row, a place in the middle of the desktop, and each button's rectangle in screen coordinates.
 * PaintBox draws that Box with a Painter, showing the button at focus as the default and the one
 * at pressed as held down.
 */
#include "platform/display/message_box_view.h"

#include <algorithm>

#include "platform/display/font.h"
#include "platform/display/painter.h"
#include "platform/display/pictures.h"
#include "platform/window_model.h"

Box LayOutBox(const DisplayFont& font, const DisplayFont& captionFont, const char* message, const char* title,
              UINT style, const RECT& desk) {
    Box box;
    box.text = message ? message : "";
    box.caption = title ? title : "";
    box.style = style;
    // Any type other than Yes/No, OK/Cancel or Retry/Cancel falls back to a lone OK button.
    if ((style & MB_TYPEMASK) == MB_YESNO) {
        box.choices = {{IDYES, "&Yes", {}}, {IDNO, "&No", {}}};
    } else if ((style & MB_TYPEMASK) == MB_OKCANCEL) {
        box.choices = {{IDOK, "OK", {}}, {IDCANCEL, "Cancel", {}}};
    } else if ((style & MB_TYPEMASK) == MB_RETRYCANCEL) {
        box.choices = {{IDRETRY, "&Retry", {}}, {IDCANCEL, "Cancel", {}}};
    } else {
        box.choices = {{IDOK, "OK", {}}};
    }
    // MB_DEFBUTTON2 moves the default to the second button only when there is one; a lone OK keeps
    // focus 0.
    if ((style & MB_DEFBUTTON2) && box.choices.size() > 1) box.focus = 1;
    // Size: the text's widest line and its lines, the icon, the buttons.
    int width = 0, lines = 0;
    std::string line;
    // The appended newline closes the last line, so a text without newlines counts as one line and
    // an empty text as one empty line.
    for (char c : box.text + "\n") {
        if (c == '\n') {
            width = std::max(width, font.Width(line));
            ++lines;
            line.clear();
        } else {
            line += c;
        }
    }
    bool icon = BoxIcon(style & MB_ICONMASK) != nullptr;
    int buttons = static_cast<int>(box.choices.size());
    // For a 200 px widest line with an icon and two buttons: max(200 + 32 + 48, 2 * 80 + 16,
    // caption + 40, 180) = 280 unless the caption is wider.
    int clientW = std::max({width + 32 + (icon ? 48 : 0), buttons * 80 + 16, captionFont.Width(box.caption) + 40, 180});
    // Three lines of a 13 px font give max(39 + 36, 64) + 44 = 119; the 44 holds the button row.
    int clientH = std::max(lines * font.Height() + 36, icon ? 64 : 0) + 44;
    int outerW = clientW + 2 * kFrameWidth, outerH = clientH + 2 * kFrameWidth + kCaptionHeight;
    int left = desk.left + (desk.right - desk.left - outerW) / 2, top = desk.top + (desk.bottom - desk.top - outerH) / 2;
    box.rect = {left, top, left + outerW, top + outerH};
    // Buttons are 64 px wide on an 80 px pitch, so two make a row of 144 px, centred in the
    // client.
    int buttonsLeft = left + kFrameWidth + (clientW - (buttons * 80 - 16)) / 2;
    int buttonsTop = top + outerH - kFrameWidth - 38;
    for (int i = 0; i < buttons; ++i) {
        int x = buttonsLeft + i * 80;
        box.choices[static_cast<size_t>(i)].rect = {x, buttonsTop, x + 64, buttonsTop + 28};
    }
    return box;
}

void PaintBox(Painter& painter, const Box& box) {
    RECT client = painter.Frame(box.rect, box.caption, true, false, false);
    PixelPicture icon = BoxIcon(box.style & MB_ICONMASK);
    int textLeft = client.left + 16;
    if (icon) {
        painter.Picture(client.left + 16, client.top + 16, icon, 2, false);
        textLeft += 32 + 16;
    }
    painter.Label({textLeft, client.top + 18, client.right - 16, client.bottom - 48}, box.text, kColourBlack, 0,
                  false, false);
    const DisplayFont& f = painter.TextFont();
    for (size_t i = 0; i < box.choices.size(); ++i) {
        const Box::Choice& c = box.choices[i];
        bool isDefault = static_cast<int>(i) == box.focus;
        // PushButton returns the caption's rectangle, shifted while pressed, so the focus
        // rectangle follows the caption down.
        RECT label = painter.PushButton(c.rect, c.label, isDefault, box.pressed == static_cast<int>(i));
        if (isDefault) {
            int w = f.Width(window_model::PlainText(c.label));
            int cx = (label.left + label.right) / 2, cy = (label.top + label.bottom) / 2;
            painter.FocusRect({cx - w / 2 - 3, cy - f.Height() / 2 - 1, cx + w / 2 + 4, cy + f.Height() / 2 + 2});
        }
    }
}
