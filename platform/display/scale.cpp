/*
 * Chooses the display scale. An explicit setting of 1 to 16 is taken as it is; otherwise the
 * largest whole scale is chosen at which the biggest dialog template, with frame and caption,
 * still fits the screen.
 */
#include "platform/display/scale.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/dialog_template.h"
#include "platform/window.h"

int ChooseDisplayScale(int width, int height, const char* named) {
    if (named && *named) {
        char* end = nullptr;
        const long n = std::strtol(named, &end, 10);
        if (end != named && *end == 0 && n >= 1 && n <= 16) return static_cast<int>(n);
    }
    int biggestWidth = 0, biggestHeight = 0;
    for (const std::string& name : DialogTemplateNames()) {
        const DialogTemplate* t = FindDialogTemplate(name.c_str());
        if (!t) continue;
        biggestWidth = std::max(biggestWidth, DialogUnitsToPixelsX(t->width) + 2 * kFrameWidth);
        biggestHeight = std::max(biggestHeight, DialogUnitsToPixelsY(t->height) + 2 * kFrameWidth + kCaptionHeight);
    }
    int scale = 1;
    // For example, a widest window of 600 on a 1920-wide screen reaches 2 (12000 ≤ 17280) but not
    // 3 (18000). With no templates, the scale stays 1.
    while (biggestWidth > 0 && (scale + 1) * biggestWidth * 10 <= width * 9 && (scale + 1) * biggestHeight <= height)
        ++scale;
    return scale;
}
