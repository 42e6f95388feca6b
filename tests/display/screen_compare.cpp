#include "tests/display/screen_compare.h"

#include <SDL.h>

#include <cstdlib>

namespace {

SDL_Surface* Load(const std::string& path) {
    SDL_Surface* raw = SDL_LoadBMP(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(raw);
    return converted;
}

}  // namespace

ScreenDifference CompareScreens(const std::string& expectedPath, const std::string& actualPath, int tolerance) {
    ScreenDifference d;
    SDL_Surface* a = Load(expectedPath);
    SDL_Surface* b = Load(actualPath);
    if (!a || !b) {
        d.problem = std::string("cannot read ") + (!a ? expectedPath : actualPath);
    } else if (a->w != b->w || a->h != b->h) {
        d.problem = "sizes differ";
    } else {
        d.loaded = true;
        d.total = static_cast<long>(a->w) * a->h;
        for (int y = 0; y < a->h; ++y) {
            const Uint32* pa = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
            const Uint32* pb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
            for (int x = 0; x < a->w; ++x) {
                for (int shift = 0; shift < 24; shift += 8) {
                    int ca = static_cast<int>((pa[x] >> shift) & 0xFF), cb = static_cast<int>((pb[x] >> shift) & 0xFF);
                    if (std::abs(ca - cb) > tolerance) {
                        ++d.differing;
                        break;
                    }
                }
            }
        }
    }
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    return d;
}
