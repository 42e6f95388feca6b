/*
 * Draws UTF-8 text with a main face plus fallback faces. Open loads the faces, and Runs splits a
 * text into stretches that each use one face, chosen character by character by FaceFor. Width and
 * Draw both walk the same runs, so a text's measured width matches the advance Draw makes. The two
 * open functions at the end fix the face files and sizes the display uses.
 */
#include "platform/display/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/utf8.h"

namespace {

// Holds the CJK ideographs, which no other face installed with the display has.
constexpr const char* kWideFallback = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

TTF_Font* OpenFace(const char* path, int size) {
    TTF_Font* face = TTF_OpenFont(path, size);
    // Mono hinting, together with the Solid renderer in Draw, keeps glyphs unsmoothed.
    if (face) TTF_SetFontHinting(face, TTF_HINTING_MONO);
    return face;
}

}  // namespace

DisplayFont::~DisplayFont() {
    for (TTF_Font* face : fallbacks_) TTF_CloseFont(face);
    if (font_) TTF_CloseFont(font_);
}

bool DisplayFont::Open(const char* bitmapPath, int sizeIndex, const char* fallbackPath, int pointSize) {
    // sizeIndex is passed straight through as TTF_OpenFont's size.
    font_ = OpenFace(bitmapPath, sizeIndex);
    if (font_) {
        // When the bitmap face opens, the outline face becomes the first fallback; otherwise the
        // outline face becomes the main face and no outline fallback is kept.
        if (TTF_Font* outline = OpenFace(fallbackPath, pointSize)) fallbacks_.push_back(outline);
    } else {
        font_ = OpenFace(fallbackPath, pointSize);
    }
    if (!font_) return false;
    if (TTF_Font* wide = OpenFace(kWideFallback, pointSize)) fallbacks_.push_back(wide);
    // Height and ascent always come from the main face, whichever file that turned out to be.
    height_ = TTF_FontHeight(font_);
    ascent_ = TTF_FontAscent(font_);
    return true;
}

TTF_Font* DisplayFont::FaceFor(char32_t c) const {
    // ASCII goes to the main face without asking it. A character that no face provides also falls
    // back to the main face.
    if (c < 0x80 || TTF_GlyphIsProvided32(font_, c)) return font_;
    for (TTF_Font* face : fallbacks_)
        if (TTF_GlyphIsProvided32(face, c)) return face;
    return font_;  // drawn as the face's sign for a missing character
}

std::vector<DisplayFont::Run> DisplayFont::Runs(const std::string& text) const {
    std::vector<Run> runs;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        TTF_Font* face = FaceFor(utf8::Next(text, &at));
        // Neighbouring characters with the same face share a run. For "ab字c", if only the wide
        // fallback has 字, the runs are main "ab", wide "字" and main "c".
        if (runs.empty() || runs.back().face != face) runs.push_back({face, {}});
        runs.back().text.append(text, start, at - start);
    }
    return runs;
}

int DisplayFont::Width(const std::string& text) const {
    if (!font_ || text.empty()) return 0;
    int total = 0;
    for (const Run& run : Runs(text)) {
        int w = 0, h = 0;
        // A run that cannot be measured adds nothing to the total.
        if (TTF_SizeUTF8(run.face, run.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

void DisplayFont::Draw(SDL_Surface* target, int x, int y, const std::string& text, unsigned rgb) const {
    if (!font_ || text.empty()) return;
    // Unpacks 0xRRGGBB into its three bytes; the Uint8 casts drop the higher bits.
    SDL_Color color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    for (const Run& run : Runs(text)) {
        int w = 0, h = 0;
        // A run that cannot be measured is skipped, so x advances only by widths that Width also
        // counts.
        if (TTF_SizeUTF8(run.face, run.text.c_str(), &w, &h) != 0) continue;
        // A fallback run with ascent 13 under a main ascent of 11 is drawn 2 pixels higher, which
        // puts the baselines on one line.
        if (SDL_Surface* glyphs = TTF_RenderUTF8_Solid(run.face, run.text.c_str(), color)) {
            // Every face sits on the first face's base line.
            SDL_Rect at{x, y + ascent_ - TTF_FontAscent(run.face), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, target, &at);
            SDL_FreeSurface(glyphs);
        }
        // Advances by the measured width, not by the rendered surface's width.
        x += w;
    }
}

bool OpenDisplayFonts(DisplayFont& text, DisplayFont& caption) {
    return text.Open("/usr/share/wine/fonts/ms_sans_serif.ttf", 0, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10) &&
           caption.Open("/usr/share/wine/fonts/system.ttf", 0, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                        10);
}

bool OpenNarrowFont(DisplayFont& narrow) {
    return narrow.Open("/usr/share/wine/fonts/small_fonts.ttf", 0, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 7);
}
