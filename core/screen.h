#pragma once
// Immediate rectangles and the functions that lay screen positions out for the current aspect ratio.
// Positions and sizes are fractions of the screen (0..1, origin top left).

// The host screen record's first size pair, as floats.
float GetScreenWidth();
float GetScreenHeight();

float FloatMin(float a, float b);
float FloatMax(float a, float b);

// Drawn at once through the host's rectangle routine, colours taken by their low 8 bits; always false (there is
// no mouse hit test, so the menu's mouse selection never fires).
bool DrawCenteredRect(float cx, float cy, float width, float height, int red, int green, int blue, int alpha);
// The corners may come in any order.
bool DrawRectFromCorners(float x1, float y1, float x2, float y2, int red, int green, int blue, int alpha);

float ScaleLeftAligned(float x);
float ScaleCentred(float x);
float ScaleRightAligned(float x);
// 0 left-aligned, 1 centred, 2 right-aligned; any other type leaves x as it is.
float ScaleForAlignment(float x, int type);
// For positions and widths laid out for a 16:9 screen.
float AdjustXForAspect(float x);
float AdjustWidthForAspect(float x);
