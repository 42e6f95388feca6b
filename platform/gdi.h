// Drawing: brushes, device contexts, rectangle fills, text metrics.
//
// Nothing is rasterised.  Every fill is recorded on the window it was drawn
// on (clipped to that window), so that a display can draw it and tests can
// ask which colour shows at a point.  Text metrics are fixed: every character
// cell is kFontCellWidth x kFontCellHeight pixels (platform/window.h).
#pragma once

#include "platform/window.h"

using COLORREF = DWORD;
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

struct GdiObject;
using HGDIOBJ = GdiObject*;
using HBRUSH = GdiObject*;
struct DeviceContext;
using HDC = DeviceContext*;

HBRUSH CreateSolidBrush(COLORREF color);
BOOL DeleteObject(HGDIOBJ object);  // FALSE for an unknown or already deleted object

// A context for the client area (GetDC) or the whole window (GetWindowDC).
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);  // 1 when released

// Fills the rectangle (in the context's coordinates) with the brush.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Width of the text in the low word, height in the high word.
DWORD GetTextExtent(HDC dc, const char* text, int length);

// One recorded fill, in the window's client coordinates.
struct FillRecord {
    RECT rect;
    COLORREF color;
};
