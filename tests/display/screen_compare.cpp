/*
 * Measures how far a fresh bitmap screenshot strays from an approved PNG. Both are read into the
 * same packed RGB layout, the PNG by ReadPng and the bitmap through SDL, and compared channel by
 * channel; a read failure or size mismatch leaves loaded false with problem set.
 */
#include "tests/display/screen_compare.h"

#include <SDL.h>

#include <cstdlib>

#include "tests/display/png_image.h"

namespace {

bool LoadBitmap(const std::string& path, RgbImage* image) {
    SDL_Surface* raw = SDL_LoadBMP(path.c_str());
    if (!raw) return false;
    // RGB24 gives three bytes a pixel, the layout ReadPng produces, so both buffers index alike.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    image->width = s->w;
    image->height = s->h;
    image->rgb.clear();
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        // Copying only w*3 bytes a row drops any padding the pitch adds.
        image->rgb.insert(image->rgb.end(), row, row + s->w * 3);
    }
    SDL_FreeSurface(s);
    return true;
}

}  // namespace

ScreenDifference CompareScreens(const std::string& approvedPng, const std::string& actualBmp, int tolerance) {
    ScreenDifference d;
    RgbImage a, b;
    if (!ReadPng(approvedPng, &a, &d.problem)) return d;
    if (!LoadBitmap(actualBmp, &b)) {
        d.problem = "cannot read " + actualBmp;
    } else if (a.width != b.width || a.height != b.height) {
        d.problem = "sizes differ";
    } else {
        d.loaded = true;
        d.total = static_cast<long>(a.width) * a.height;
        for (std::size_t p = 0; p < a.rgb.size(); p += 3) {
            for (std::size_t c = p; c < p + 3; ++c) {
                // The break counts a pixel once: with tolerance 8, channel gaps of 9 and 20 make
                // one differing pixel.
                if (std::abs(int{a.rgb[c]} - int{b.rgb[c]}) > tolerance) {
                    ++d.differing;
                    break;
                }
            }
        }
    }
    return d;
}
