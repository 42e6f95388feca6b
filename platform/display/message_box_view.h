// A message box as the display shows it: its frame placed in the middle of
// the desktop, the icon of its style, the text, and its buttons.
#pragma once

#include <string>
#include <vector>

#include "platform/window.h"

class DisplayFont;
class Painter;

struct Box {
    RECT rect{};
    std::string text;
    std::string caption;
    UINT style = 0;
    struct Choice {
        int id;
        const char* label;
        RECT rect;
    };
    std::vector<Choice> choices;
    int focus = 0;     // the button Enter presses (drawn as the default)
    int pressed = -1;  // the button held down, -2 while the box is moved
    int result = 0;
};

Box LayOutBox(const DisplayFont& text, const DisplayFont& caption, const char* message, const char* title,
              UINT style, const RECT& desktop);
void PaintBox(Painter& painter, const Box& box);
