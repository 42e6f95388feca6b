/*
 * Pictures are stored as 16 rows of 16 letters. Colour turns each letter into an RGB value.
 * ButtonPicture and BoxIcon map control ids and message-box style bits to one of those arrays.
 * DrawPicture paints the picture onto an SDL surface as filled squares, either in colour or as an
 * embossed grey-and-white shape. The arrays are static and never change, so the same pointer can
 * be returned for several ids.
 */
#include "platform/display/pictures.h"

#include <SDL.h>

namespace {

// Palette: k black, w white, d dark grey, l light grey, r red, m dark red,
// y yellow, o brown, g green, e dark green, b blue, n navy, c cyan.
std::uint32_t Colour(char c) {
    // Each letter gives a 0xRRGGBB value with the top byte zero. Any other character, including
    // '.', gives 0xFFFFFFFF, which no letter can produce. DrawPicture treats that value as "leave
    // this pixel untouched".
    switch (c) {
    case 'k': return 0x000000;
    case 'w': return 0xFFFFFF;
    case 'd': return 0x808080;
    case 'l': return 0xC0C0C0;
    case 'r': return 0xFF0000;
    case 'm': return 0x800000;
    case 'y': return 0xFFFF00;
    case 'o': return 0x808000;
    case 'g': return 0x00C000;
    case 'e': return 0x008000;
    case 'b': return 0x0000FF;
    case 'n': return 0x000080;
    case 'c': return 0x00FFFF;
    default: return 0xFFFFFFFF;
    }
}

// Every picture is an array of 16 strings, top row first, and each character is one pixel read
// left to right. DrawPicture reads at most 16 rows and 16 columns.
const char* const kFolder[] = {
    "................", "................", "..kkkkk.........", ".kyyyyyk........",
    "kyyyyyyykkkkkkk.", "kywwwwwwwwwwwwyk", "kywyyyyyyyyyyyok", "kywyyyyyyyyyyyok",
    "kywyyyyyyyyyyyok", "kywyyyyyyyyyyyok", "kywyyyyyyyyyyyok", "kywyyyyyyyyyyyok",
    "kyoooooooooooook", ".kkkkkkkkkkkkkkk", "................", "................"};
const char* const kPages[] = {
    "..kkkkkkkkkk....", "..kwwwwwwwwkk...", "..kwkkkkkwwkwk..", "..kwwwwwwwwkkkk.",
    "..kwkkkkkkkwwwk.", "..kwwwwwwwwwwwk.", "..kwkkkkkkkkkwk.", "..kwwwwwwwwwwwk.",
    "..kwkkkkkkkkwwk.", "..kwwwwwwwwwwwk.", "..kwkkkkkkkkkwk.", "..kwwwwwwwwwwwk.",
    "..kwkkkkkkwwwwk.", "..kwwwwwwwwwwwk.", "..kkkkkkkkkkkkk.", "................"};
const char* const kCheck[] = {
    "................", "..............e.", ".............egk", "............eggk",
    "...........egggk", "..........egggk.", ".e.......egggk..", "egge....egggk...",
    "eggge..egggk....", ".egggeegggk.....", "..eggggggk......", "...egggggk......",
    "....egggk.......", ".....egk........", "......k.........", "................"};
const char* const kFlask[] = {
    "................", ".....kkkkkk.....", "......kwwk......", "......kwwk......",
    "......kwwk......", "......kwwk......", ".....kwwwwk.....", "....kwwwwwwk....",
    "...kwwwwwwwwk...", "...kccccccccwk..", "..kcbcccccbccwk.", "..kcccccbcccck..",
    ".kccbccccccbcck.", ".kccccccbccccck.", "..kkkkkkkkkkkk..", "................"};
const char* const kDoor[] = {
    "................", "...kkkkkkkkkk...", "...kooooooook...", "...kokkkkkkook...",
    "...kokwwwwkook..r", "...kokwwwwkookrr.", "...kokwwwwkokr..", "...kooooooyok...",
    "...kooooooyok...", "...kokkkkkkok...", "...kokwwwwkook...", "...kokwwwwkook...",
    "...kokkkkkkook...", "...kooooooook...", "..kkkkkkkkkkkk..", "................"};
const char* const kSliders[] = {
    "................", "................", "..d.......d.....", "..d.......d.....",
    ".kkk......d.....", ".klk......d.....", ".kkk.....kkk....", "..d......klk....",
    "..d......kkk....", "..d.......d.....", "..d.......d.....", "..d.......d.....",
    "................", "kkkkkkkkkkkkkkk.", "................", "................"};
const char* const kQuestion[] = {
    "................", ".....nnnnnn.....", "....nnbbbbnn....", "...nnb....bnn...",
    "...nn......nn...", "...........nn...", "..........nn....", ".........nn.....",
    "........nn......", ".......nn.......", ".......nn.......", "................",
    ".......nn.......", ".......nn.......", "................", "................"};
const char* const kInfo[] = {
    "................", ".....nnnnnn.....", "...nnwwwwwwnn...", "..nwwwwbbwwwwn..",
    ".nwwwwwbbwwwwwn.", ".nwwwwwwwwwwwwn.", "nwwwwwbbbwwwwwwn", "nwwwwwwbbwwwwwwn",
    "nwwwwwwbbwwwwwwn", "nwwwwwwbbwwwwwwn", ".nwwwwwbbwwwwwn.", ".nwwwwbbbbwwwwn.",
    "..nwwwwwwwwwwn..", "...nnwwwwwwnn...", ".....nnnnnn.....", "................"};
const char* const kCross[] = {
    "................", "................", "..mm.......mm...", "..mrm.....mrm...",
    "...mrm...mrm....", "....mrm.mrm.....", ".....mrmrm......", "......mrm.......",
    ".....mrmrm......", "....mrm.mrm.....", "...mrm...mrm....", "..mrm.....mrm...",
    "..mm.......mm...", "................", "................", "................"};
const char* const kStop[] = {
    "................", ".....mmmmmm.....", "...mmrrrrrrmm...", "..mrrrrrrrrrrm..",
    ".mrrwwrrrrwwrrm.", ".mrrwwwrrwwwrrm.", "mrrrrwwwwwwrrrrm", "mrrrrrwwwwrrrrrm",
    "mrrrrrwwwwrrrrrm", "mrrrrwwwwwwrrrrm", ".mrrwwwrrwwwrrm.", ".mrrwwrrrrwwrrm.",
    "..mrrrrrrrrrrm..", "...mmrrrrrrmm...", ".....mmmmmm.....", "................"};
const char* const kExclamation[] = {
    ".......kk.......", "......kyyk......", "......kyyk......", ".....kyyyyk.....",
    ".....kykkyk.....", "....kyykkyyk....", "....kyykkyyk....", "...kyyykkyyyk...",
    "...kyyykkyyyk...", "..kyyyykkyyyyk..", "..kyyyyyyyyyyk..", ".kyyyyykkyyyyyk.",
    ".kyyyyykkyyyyyk.", "kyyyyyyyyyyyyyyk", "kkkkkkkkkkkkkkkk", "................"};
const char* const kBubble[] = {
    "................", "...kkkkkkkkkk...", "..kwwwwwwwwwwk..", ".kwwwwbbbbwwwwk.",
    ".kwwwbbwwbbwwwk.", ".kwwwwwwwbbwwwk.", ".kwwwwwwbbwwwwk.", ".kwwwwwbbwwwwwk.",
    ".kwwwwwbbwwwwwk.", ".kwwwwwwwwwwwwk.", ".kwwwwwbbwwwwwk.", "..kwwwwwwwwwwk..",
    "...kkkwwkkkkk...", ".....kwk........", ".....kk.........", "................"};
const char* const kRun[] = {
    "................", "................", "........k.......", "........kk......",
    "........kgk.....", "kkkkkkkkkggk....", "kgggggggggggk...", "kggggggggggggk..",
    "kggggggggggggk..", "kgggggggggggk...", "kkkkkkkkkggk....", "........kgk.....",
    "........kk......", "........k.......", "................", "................"};
const char* const kDisk[] = {
    "................", ".kkkkkkkkkkkkkk.", ".knkwwwwwwwwknk.", ".knkwwwwwwwwknk.",
    ".knkwwwwwwwwknk.", ".knkwwwwwwwwknk.", ".knnkkkkkkkknnk.", ".knnnnnnnnnnnnk.",
    ".knnkkkkkkkknnk.", ".knnkllllldknnk.", ".knnklkklldknnk.", ".knnklkklldknnk.",
    ".knnkllllldknnk.", "..kkkkkkkkkkkkk.", "................", "................"};
const char* const kArrows[] = {
    "................", ".......kk.......", "......kggk......", ".....kggggk.....",
    "....kkkggkkk....", "......kggk......", "......kggk......", "................",
    "......krrk......", "......krrk......", "....kkkrrkkk....", ".....krrrrk.....",
    "......krrk......", ".......kk.......", "................", "................"};
const char* const kProgram[] = {
    "kkkkkkkkkkkkkkkk", "knnnnnnnnnnnnnnk", "kkkkkkkkkkkkkkkk", "kwwwwwwwwwwwwwwk",
    "kwoooooooooooowk", "kwoyyyyyyyyyyowk", "kwoooooooooooowk", "kwoyyyyyyyyyyowk",
    "kwoooooooooooowk", "kwoyyyyyyyyyyowk", "kwoooooooooooowk", "kwwwwwkkkkwwwwwk",
    "kwwwwwkwwkwwwwwk", "kwwwwwkkkkwwwwwk", "kwwwwwwwwwwwwwwk", "kkkkkkkkkkkkkkkk"};

}  // namespace

// Several ids share one picture array. An id not listed gives null, and DrawPicture then draws
// nothing, so callers need no separate check.
PixelPicture ButtonPicture(int id) {
    switch (id) {
    case 109: return kFolder;       // Open Archive
    case 113: return kPages;        // Member Files
    case 1: case 133: case 114: return kCheck;  // OK, Go!
    case 121: return kFlask;        // Try Out
    case 199: return kDoor;         // Exit
    case 112: return kSliders;      // Configure
    case 19: return kQuestion;      // Help
    case 120: return kInfo;         // About
    case 2: case 3: return kCross;  // Cancel, Abort
    case 180: return kRun;          // Run
    case 172: return kDisk;         // Save Opts.
    case 117: return kInfo;         // More Info
    case 103: case 104: case 107: case 108: return kArrows;  // Add / Remove
    case 898: return kProgram;      // About picture
    default: return nullptr;
    }
}

PixelPicture BoxIcon(unsigned iconBits) {
    // Only the second hex digit of the style is looked at, so other bits are ignored. For example,
    // 0x34 & 0xF0 is 0x30, which gives the exclamation picture. Values 0x00 and 0x50 to 0xF0 give
    // null.
    switch (iconBits & 0xF0) {
    case 0x10: return kStop;
    case 0x20: return kBubble;
    case 0x30: return kExclamation;
    case 0x40: return kInfo;
    default: return nullptr;
    }
}

// This is the same array that ButtonPicture returns for id 898.
PixelPicture ProgramIcon() { return kProgram; }

void DrawPicture(SDL_Surface* target, int x, int y, PixelPicture picture, int scale, bool greyed) {
    // Null, as from an unknown id, draws nothing.
    if (!picture) return;
    for (int row = 0; row < 16; ++row) {
        const char* line = picture[row];
        // A row ends either at 16 columns or at its terminating NUL, whichever comes first.
        // Characters past the sixteenth are never read.
        for (int col = 0; col < 16 && line[col]; ++col) {
            std::uint32_t rgb = Colour(line[col]);
            // Transparent pixels are skipped, so whatever the surface already holds there stays
            // visible.
            if (rgb == 0xFFFFFFFF) continue;
            // The white square is one picture pixel right and down from the grey one. The loop
            // runs row by row, so a grey pixel at (col+1, row+1) is always drawn after the white
            // that lands there. White therefore shows only on the lower-right edges of the shape.
            if (greyed) {
                // The embossed look: the shape in white, offset, under dark grey.
                SDL_Rect light{x + (col + 1) * scale, y + (row + 1) * scale, scale, scale};
                SDL_FillRect(target, &light, SDL_MapRGB(target->format, 255, 255, 255));
                rgb = 0x808080;
            }
            // Picture pixel (col, row) becomes a scale x scale square. For example, with scale 2
            // and col 3, the square starts at x + 6.
            SDL_Rect r{x + col * scale, y + row * scale, scale, scale};
            // The packed value is split into its three channels. For example, 0x808000 gives 128,
            // 128, 0. SDL_MapRGB then converts them to the target surface's pixel format.
            SDL_FillRect(target, &r, SDL_MapRGB(target->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
        }
    }
}
