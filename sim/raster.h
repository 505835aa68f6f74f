#pragma once
// Rasterising the host's 2D drawing into the BGRA frame buffer (framebuffer.cpp).
#include <string_view>
#include <vector>

#include "kit/host_font.h"
#include "sim/font.h"

namespace sim::detail {

// Fills the pixels whose centres lie inside the box the edges span, blended by the colour's alpha.
void FillRect(float x0, float y0, float x1, float y1, HostRgba colour);
// Draws a line of text whose top left is (x, y), run after run, over its drop shadow: the whole line again in the
// drop colour, `dropShadow` pixels right and down (none at 0).
void DrawText(float x, float y, const std::vector<ColourRun>& runs, float scaleX, float scaleY, int16_t dropShadow,
              HostRgba dropColour);
// A character's advance in ems (the font's own metrics; half an em when the font file is missing).
float CharAdvanceEms(char16_t c);

}  // namespace sim::detail
