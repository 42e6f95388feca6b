#include "platform/display/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

DisplayFont::~DisplayFont() {
    if (font_) TTF_CloseFont(font_);
}

bool DisplayFont::Open(const char* bitmapPath, int sizeIndex, const char* fallbackPath, int pointSize) {
    font_ = TTF_OpenFont(bitmapPath, sizeIndex);
    if (!font_) font_ = TTF_OpenFont(fallbackPath, pointSize);
    if (!font_) return false;
    TTF_SetFontHinting(font_, TTF_HINTING_MONO);
    height_ = TTF_FontHeight(font_);
    ascent_ = TTF_FontAscent(font_);
    return true;
}

int DisplayFont::Width(const std::string& text) const {
    if (!font_ || text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeText(font_, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

void DisplayFont::Draw(SDL_Surface* target, int x, int y, const std::string& text, unsigned rgb) const {
    if (!font_ || text.empty()) return;
    SDL_Color color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    SDL_Surface* glyphs = TTF_RenderText_Solid(font_, text.c_str(), color);
    if (!glyphs) return;
    SDL_Rect at{x, y, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, target, &at);
    SDL_FreeSurface(glyphs);
}
