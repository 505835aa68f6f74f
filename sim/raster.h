#pragma once
// Rasterising the host's 2D drawing into the BGRA frame buffer (framebuffer.cpp).
#include <string_view>

#include "kit/host_font.h"

namespace sim::detail {

// Fills the pixels whose centres lie inside the box the edges span, blended by the colour's alpha.
void FillRect(float x0, float y0, float x1, float y1, HostRgba colour);
// Draws a line of text whose top left is (x, y), with an outline one pixel wide when `edge` is set.
void DrawText(float x, float y, std::u16string_view text, float scaleX, float scaleY, HostRgba colour, bool edge,
              HostRgba edgeColour);
// A character's advance in ems (the font's own metrics; half an em when the font file is missing).
float CharAdvanceEms(char16_t c);

}  // namespace sim::detail
