/*
 * Lays help text out as lines of tab-separated cells and shows it in a centred window with its own
 * scroll bar and Close button. Open parses the text and fixes the window rectangle. The text area,
 * scroll bar and button rectangles are all derived from that rectangle, so MoveTo moves them all.
 * top_ is the first line shown, and Scroll keeps it in range. Paint, Click and Key read or change
 * top_, and Click and Key return false to ask the caller to close the window.
 */
#include "platform/display/help_view.h"

#include <algorithm>

#include "platform/display/font.h"
#include "platform/display/painter.h"

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 420;
constexpr int kScrollWidth = 16;
// Where the columns of a table start, from the text's left edge.
constexpr int kColumns[] = {0, 16, 120, 230, 340};


// True for a line of at least three characters that are all '-' or all '='; shorter lines such as
// "--" count as text.
bool Underline(const std::string& s) {
    return s.size() >= 3 && (s.find_first_not_of('-') == std::string::npos || s.find_first_not_of('=') == std::string::npos);
}

}  // namespace

void HelpView::Open(const char* text, const RECT& desktop, int lineHeight) {
    lines_.clear();
    top_ = 0;
    lineHeight_ = std::max(lineHeight, 1);
    // Starts with one empty line, so text without newlines, or a null text, still yields a line.
    std::vector<std::string> raw(1);
    for (const char* p = text; p && *p; ++p) {
        if (*p == '\n') {
            raw.emplace_back();
        } else if (*p != '\r') {
            raw.back() += *p;
        }
    }
    for (size_t i = 0; i < raw.size(); ++i) {
        // Underline lines are not shown; they only mark the line above them as a heading.
        if (Underline(raw[i])) continue;
        Line line;
        // An empty line above an underline is not a heading.
        line.heading = i + 1 < raw.size() && Underline(raw[i + 1]) && !raw[i].empty();
        size_t from = 0;
        for (;;) {
            size_t tab = raw[i].find('\t', from);
            // Splitting "\t-g\textract" gives the cells "", "-g" and "extract", which are painted
            // at columns 0, 16 and 120.
            line.cells.push_back(raw[i].substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        lines_.push_back(line);
    }
    while (!lines_.empty() && lines_.back().cells.size() == 1 && lines_.back().cells[0].empty()) lines_.pop_back();
    // The window is at most 560 by 420 and centred: on a 640 by 480 desktop it spans from 40,30 to
    // 600,450.
    int w = std::min(kWidth, desktop.right - desktop.left), h = std::min(kHeight, desktop.bottom - desktop.top);
    int left = desktop.left + (desktop.right - desktop.left - w) / 2;
    int top = desktop.top + (desktop.bottom - desktop.top - h) / 2;
    rect_ = {left, top, left + w, top + h};
    open_ = true;
}

void HelpView::MoveTo(int left, int top) {
    rect_ = {left, top, left + rect_.right - rect_.left, top + rect_.bottom - rect_.top};
}

RECT HelpView::TextRect() const {
    int left = rect_.left + kFrameWidth, top = rect_.top + kFrameWidth + kCaptionHeight;
    return {left + 8, top + 6, rect_.right - kFrameWidth - kScrollWidth - 6, rect_.bottom - kFrameWidth - 44};
}

RECT HelpView::ScrollBarRect() const {
    int top = rect_.top + kFrameWidth + kCaptionHeight;
    return {rect_.right - kFrameWidth - kScrollWidth, top, rect_.right - kFrameWidth, rect_.bottom - kFrameWidth - 38};
}

RECT HelpView::CloseButton() const {
    int mid = (rect_.left + rect_.right) / 2;
    int bottom = rect_.bottom - kFrameWidth - 7;
    return {mid - 36, bottom - 24, mid + 36, bottom};
}

int HelpView::VisibleLines() const {
    RECT t = TextRect();
    // At least one, so paging still moves when the text area is shorter than a line.
    return std::max(1, (t.bottom - t.top) / lineHeight_);
}

void HelpView::Scroll(int lines) {
    // top_ can go no further than the line that leaves the last page full. With 30 lines and 20
    // visible it ranges from 0 to 10; with fewer lines than fit it stays at 0.
    int last = std::max(0, static_cast<int>(lines_.size()) - VisibleLines());
    top_ = std::clamp(top_ + lines, 0, last);
}

void HelpView::Paint(Painter& painter) const {
    RECT client = painter.Frame(rect_, "Brindlemoor Help", true, true, false);
    painter.Fill(client, kColourFace);
    RECT text = TextRect();
    // The light paper runs from just left of the text down to the scroll bar's bottom, with a
    // one-pixel black rule beneath it.
    RECT paper{text.left - 6, client.top, ScrollBarRect().left, ScrollBarRect().bottom};
    painter.Fill(paper, kColourLight);
    painter.Fill({paper.left, paper.bottom, ScrollBarRect().right, paper.bottom + 1}, kColourBlack);
    // Clipping cuts cells at the right edge and trims the last, partly shown line.
    painter.Clip(&text);
    int y = text.top;
    for (size_t i = static_cast<size_t>(top_); i < lines_.size() && y < text.bottom; ++i, y += lineHeight_) {
        const Line& line = lines_[i];
        for (size_t c = 0; c < line.cells.size(); ++c) {
            // Every cell past the fifth starts at the last column position.
            int column = kColumns[std::min(c, std::size(kColumns) - 1)];
            RECT cell{text.left + column, y, text.right, y + lineHeight_};
            if (line.heading) {
                painter.Text(painter.CaptionFont(), cell.left, cell.top, line.cells[c], kColourCaption);
            } else {
                painter.Label(cell, line.cells[c], kColourBlack, 0, false, false);
            }
        }
    }
    painter.Clip(nullptr);
    // The scroll bar's range is the line count minus the visible lines, the same bound Scroll
    // clamps to.
    painter.PaintScrollBar(ScrollBarRect(), top_, static_cast<int>(lines_.size()) - VisibleLines());
    painter.PushButton(CloseButton(), "&Close", true, false);
}

bool HelpView::Click(POINT p) {
    const RECT bar = ScrollBarRect(), close = CloseButton();
    if (PtInRect(&close, p)) return false;
    // The control-menu box closes the window, as in every other window.
    const POINT inWindow{p.x - rect_.left, p.y - rect_.top};
    // CaptionPartAt takes coordinates relative to the window, which is why the point is shifted
    // first.
    if (CaptionPartAt(inWindow, rect_.right - rect_.left, true, false) == CaptionPart::kControlBox) return false;
    if (PtInRect(&bar, p)) {
        // The arrow zones are 16 pixels tall, or half the bar when the bar is shorter. A click
        // between them pages toward whichever half it falls in.
        int arrow = std::min(kScrollWidth, (bar.bottom - bar.top) / 2);
        if (p.y < bar.top + arrow) {
            Scroll(-1);
        } else if (p.y >= bar.bottom - arrow) {
            Scroll(1);
        } else {
            Scroll(p.y < (bar.top + bar.bottom) / 2 ? -VisibleLines() : VisibleLines());
        }
    }
    // Any other click leaves the window open.
    return true;
}

bool HelpView::Key(UINT vk) {
    switch (vk) {
    case VK_ESCAPE:
    case VK_RETURN:
        return false;
    case VK_UP: Scroll(-1); break;
    case VK_DOWN: Scroll(1); break;
    case VK_PRIOR: Scroll(-VisibleLines()); break;
    case VK_NEXT: Scroll(VisibleLines()); break;
    // Home and End scroll by the whole line count, which Scroll clamps to the first or last page.
    case VK_HOME: Scroll(-static_cast<int>(lines_.size())); break;
    case VK_END: Scroll(static_cast<int>(lines_.size())); break;
    default: break;
    }
    // Keys that are not handled are swallowed and leave the window open.
    return true;
}
