#pragma once
// The tray clock's changing parts: digits 5 by 8 and the A or P 6 by 8, each set bitmap pixel one opaque black
// right-anchored canvas pixel. The colon and the M are pixels of the taskbar picture.
#include <cstdint>

// Lights canvas pixel (x, y + 1): a glyph's origin row is the row above its first lit row.
void DrawCanvasGlyphPixel(double x, double y);
// A digit outside 0 to 9 draws nothing.
void DrawClockDigit(int32_t x, int32_t y, int32_t digit);
void DrawClockAmPmGlyph(int32_t x, int32_t y, uint8_t pm);
