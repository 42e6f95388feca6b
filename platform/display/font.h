// The fonts the display draws with: a small bitmap face for control texts
// and a bold one for captions, rendered without smoothing so that every
// pixel is crisp and every screenshot byte-stable.
//
// Texts are UTF-8.  The bitmap faces hold the Latin, Greek and Cyrillic
// letters of the old code pages but not every character a host file or a
// member name may hold; each character the face lacks is drawn from the first
// fallback face that has it (an outline face, then a face with the CJK
// ideographs), so no name is ever shown with holes or as mojibake.
#pragma once

#include <string>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

class DisplayFont {
public:
    DisplayFont() = default;
    ~DisplayFont();
    DisplayFont(const DisplayFont&) = delete;
    DisplayFont& operator=(const DisplayFont&) = delete;

    // Opens the bitmap face (a built-in size index) or, when it is missing,
    // the fallback outline face at a point size; the outline face and the
    // wide fallback face then stand by for the characters the first one
    // lacks.  False when neither of the first two opens.
    bool Open(const char* bitmapPath, int sizeIndex, const char* fallbackPath, int pointSize);

    int Height() const { return height_; }
    int Ascent() const { return ascent_; }
    int Width(const std::string& text) const;
    // Draws `text` with its top-left corner at x, y in the colour (0xRRGGBB),
    // clipped to the surface's clip rectangle.
    void Draw(SDL_Surface* target, int x, int y, const std::string& text, unsigned rgb) const;

private:
    // A stretch of the text drawn with one face.
    struct Run {
        TTF_Font* face;
        std::string text;
    };
    std::vector<Run> Runs(const std::string& text) const;
    TTF_Font* FaceFor(char32_t c) const;

    TTF_Font* font_ = nullptr;
    std::vector<TTF_Font*> fallbacks_;
    int height_ = 0;
    int ascent_ = 0;
};

// The display's two faces: the text font and the caption font (the bitmap
// faces of fonts-wine, DejaVu Sans where they are missing).
bool OpenDisplayFonts(DisplayFont& text, DisplayFont& caption);
// The narrow face for a button caption too wide for its button in the text
// font (the bitmap Small Fonts face, else a small DejaVu Sans).
bool OpenNarrowFont(DisplayFont& narrow);
