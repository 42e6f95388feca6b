// The fonts the display draws with: a small bitmap face for control texts
// and a bold one for captions, rendered without smoothing so that every
// pixel is crisp and every screenshot byte-stable.
#pragma once

#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

class DisplayFont {
public:
    DisplayFont() = default;
    ~DisplayFont();
    DisplayFont(const DisplayFont&) = delete;
    DisplayFont& operator=(const DisplayFont&) = delete;

    // Opens the bitmap face (a built-in size index) or, when it is missing,
    // the fallback outline face at a point size.  False when neither opens.
    bool Open(const char* bitmapPath, int sizeIndex, const char* fallbackPath, int pointSize);

    int Height() const { return height_; }
    int Ascent() const { return ascent_; }
    int Width(const std::string& text) const;
    // Draws `text` with its top-left corner at x, y in the colour (0xRRGGBB),
    // clipped to the surface's clip rectangle.
    void Draw(SDL_Surface* target, int x, int y, const std::string& text, unsigned rgb) const;

private:
    TTF_Font* font_ = nullptr;
    int height_ = 0;
    int ascent_ = 0;
};
