/*
 * Builds and drives a window's control-menu from its style and minimised state. Open fills the
 * item list and fixes the menu's rectangle just below the caption; Paint, CommandAt and ItemRect
 * then lay the items out the same way, stacked from two pixels inside the top edge. The
 * highlighted item `hot_` is shared by painting and keyboard handling: Key moves it over enabled
 * items only and turns Enter or a mnemonic letter into a command. A closed menu, or one whose
 * window no longer exists, paints nothing and hits nothing.
 */
#include "platform/display/system_menu.h"

#include <cctype>

#include "platform/controls.h"
#include "platform/display/font.h"
#include "platform/display/painter.h"
#include "platform/window_model.h"

namespace {

constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 8;
constexpr int kMenuWidth = 132;


}  // namespace

void SystemMenu::Open(HWND window) {
    window_ = window;
    bool minimized = IsIconic(window) != FALSE;
    items_ = {
        {"&Restore", "", SC_RESTORE, minimized},
        {"&Move", "", SC_MOVE, !minimized},
        {"Mi&nimize", "", SC_MINIMIZE, (window->style & WS_MINIMIZEBOX) != 0 && !minimized},
        {"", "", 0, false},
        {"&Close", "Alt+F4", SC_CLOSE, (window->style & WS_SYSMENU) != 0},
    };
    // Four pixels of border plus each item's height: four commands and one separator give 4 + 4×18
    // + 8 = 84 pixels.
    int height = 4;
    for (const Item& item : items_) height += item.command ? kItemHeight : kSeparatorHeight;
    // The menu's top sits one pixel above the caption's bottom, so its outline overlaps the
    // caption's lower edge.
    int left = window->rect.left + kFrameWidth, top = window->rect.top + kFrameWidth + kCaptionHeight - 1;
    rect_ = {left, top, left + kMenuWidth, top + height};
    // The highlight starts on the first enabled item; when none is enabled it ends at
    // items_.size(), which Key's Enter check guards against.
    hot_ = 0;
    while (hot_ < static_cast<int>(items_.size()) && !items_[static_cast<size_t>(hot_)].enabled) ++hot_;
}

RECT SystemMenu::ItemRect(size_t index) const {
    int y = rect_.top + 2;
    // ItemRect repeats Open's height walk, so both must use the same item and separator heights.
    for (size_t i = 0; i < index; ++i) y += items_[i].command ? kItemHeight : kSeparatorHeight;
    int h = items_[index].command ? kItemHeight : kSeparatorHeight;
    return {rect_.left + 2, y, rect_.right - 2, y + h};
}

void SystemMenu::Paint(Painter& painter) const {
    if (!IsOpen()) return;
    painter.Clip(nullptr);
    painter.Fill(rect_, kColourLight);
    painter.Outline(rect_, kColourBlack);
    // A shadow along the right and bottom edges.
    painter.Fill({rect_.right, rect_.top + 2, rect_.right + 2, rect_.bottom + 2}, kColourBlack);
    painter.Fill({rect_.left + 2, rect_.bottom, rect_.right + 2, rect_.bottom + 2}, kColourBlack);
    for (size_t i = 0; i < items_.size(); ++i) {
        RECT r = ItemRect(i);
        const Item& item = items_[i];
        if (!item.command) {
            int mid = (r.top + r.bottom) / 2;
            painter.Fill({r.left + 1, mid, r.right - 1, mid + 1}, kColourBlack);
            continue;
        }
        bool hot = static_cast<int>(i) == hot_;
        if (hot) painter.Fill(r, kColourSelection);
        // Disabled items are drawn in the shadow colour even when highlighted; the highlighted
        // enabled item is drawn light on the selection fill.
        unsigned ink = !item.enabled ? kColourShadow : hot ? kColourLight : kColourBlack;
        painter.Label({r.left + 14, r.top, r.right - 8, r.bottom}, item.label, ink, 0, true);
        painter.Label({r.left + 14, r.top, r.right - 8, r.bottom}, item.shortcut, ink, 2, true, false);
    }
}

WPARAM SystemMenu::CommandAt(POINT p, bool* inside) const {
    *inside = IsOpen() && PtInRect(&rect_, p);
    // A point outside the menu reports inside as false, so the caller can tell a click beside the
    // menu from one on a separator or a disabled item, which both give 0 with inside true.
    if (!*inside) return 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const RECT item = ItemRect(i);
        if (PtInRect(&item, p)) return items_[i].enabled ? items_[i].command : 0;
    }
    return 0;
}

WPARAM SystemMenu::Mnemonic(char letter) const {
    for (const Item& item : items_) {
        // Key passes upper-case virtual-key codes, so the letter is lower-cased before it is
        // compared with the label's mnemonic.
        if (item.command && item.enabled && window_model::Mnemonic(item.label) == std::tolower(letter)) {
            return item.command;
        }
    }
    return 0;
}

WPARAM SystemMenu::Key(UINT vk) {
    int n = static_cast<int>(items_.size());
    if (vk == VK_UP || vk == VK_DOWN) {
        // Stepping by n−1 modulo n is one step back: with five items and hot_ at 0, Up tries 4,
        // then 3, and so on.
        int step = vk == VK_UP ? n - 1 : 1;
        // At most n tries, so a menu with nothing enabled leaves the highlight where it was
        // instead of looping.
        for (int k = 1; k <= n; ++k) {
            int next = (hot_ + step * k) % n;
            if (items_[static_cast<size_t>(next)].enabled) {
                hot_ = next;
                break;
            }
        }
        return 0;
    }
    if (vk == VK_RETURN && hot_ < n) return items_[static_cast<size_t>(hot_)].command;
    if (vk >= 'A' && vk <= 'Z') return Mnemonic(static_cast<char>(vk));
    return 0;
}
