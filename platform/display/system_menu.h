// The control-menu box's menu of a window drawn by the display: Restore,
// Move, Minimize and Close, opened by a click on the box or by Alt+Space,
// and drawn inside the window just below the box.
#pragma once

#include <string>
#include <vector>

#include "platform/window.h"

class Painter;

// Moving a window from its system menu with the keyboard.
inline constexpr WPARAM SC_MOVE = 0xF010;

class SystemMenu {
public:
    struct Item {
        const char* label;  // with its '&' mnemonic
        const char* shortcut;
        WPARAM command;     // 0 for the separator
        bool enabled;
    };

    // Opens the menu of a top-level window (screen coordinates of the model).
    void Open(HWND window);
    void Close() { window_ = nullptr; }
    HWND Window() const { return window_; }
    bool IsOpen() const { return window_ != nullptr && IsWindow(window_); }

    void Paint(Painter& painter) const;
    // The command of the item at a screen point, 0 for none (a separator,
    // a disabled item); `inside` tells whether the point is on the menu.
    WPARAM CommandAt(POINT p, bool* inside) const;
    // Keyboard: Up and Down move the highlight, Enter chooses it, a mnemonic
    // letter chooses its item; returns the command chosen (0 for none).
    WPARAM Key(UINT virtualKey);
    // The command whose mnemonic is that letter, if enabled.
    WPARAM Mnemonic(char letter) const;

private:
    RECT ItemRect(size_t index) const;
    HWND window_ = nullptr;
    std::vector<Item> items_;
    RECT rect_{};
    int hot_ = 0;
};
