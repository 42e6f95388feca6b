// The help window: the help text in a framed window of its own, with a
// scroll bar, a Close button, headings in the caption font and tables whose
// columns line up.
//
// The text's format: a line underlined by a line of '-' or '=' is a heading;
// a tab moves on to the next column (the columns start at fixed positions),
// so "\t-g\textract" shows "-g" and "extract" in two aligned columns.
#pragma once

#include <string>
#include <vector>

#include "platform/window.h"

class Painter;

class HelpView {
public:
    // Lays the text out in a window of the model's screen `desktop`.
    void Open(const char* text, const RECT& desktop, int lineHeight);
    void Close() { open_ = false; }
    bool IsOpen() const { return open_; }
    const RECT& Rect() const { return rect_; }
    void MoveTo(int left, int top);

    void Paint(Painter& painter) const;
    // A click at a screen point of the model; false when it closes the window.
    bool Click(POINT p);
    // A key; false when it closes the window (Esc, Enter, Alt+F4).
    bool Key(UINT virtualKey);
    void Scroll(int lines);

private:
    struct Line {
        std::vector<std::string> cells;  // the text between tabs
        bool heading = false;
    };
    RECT TextRect() const;
    RECT ScrollBarRect() const;
    RECT CloseButton() const;
    int VisibleLines() const;

    bool open_ = false;
    RECT rect_{};
    int lineHeight_ = 16;
    std::vector<Line> lines_;
    int top_ = 0;
};
