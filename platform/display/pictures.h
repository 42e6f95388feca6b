// The pictures of the picture buttons, the message-box icons and the
// program's icon: small pixel drawings of our own, held as text rows.
#pragma once

#include <cstdint>

struct SDL_Surface;

// A 16 x 16 picture: one text row per line, one letter per pixel (see
// pictures.cpp for the palette; '.' is transparent).
using PixelPicture = const char* const*;

// The picture of a picture button with that control id, or null.
PixelPicture ButtonPicture(int controlId);
// The message-box icon for a style's icon bits (0x10, 0x20, 0x30, 0x40), or null.
PixelPicture BoxIcon(unsigned iconBits);
PixelPicture ProgramIcon();

// Draws the picture at x, y, each pixel `scale` pixels square; `greyed`
// draws it as the embossed shape of a disabled control.
void DrawPicture(SDL_Surface* target, int x, int y, PixelPicture picture, int scale, bool greyed);
