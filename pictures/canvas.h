#pragma once
// The fake desktop's 640 by 480 virtual canvas laid onto the screen. Corners are canvas units (origin top left,
// either order); every call draws one host rectangle at once, so the order of calls is the order of painting.
// Colours are red, green, blue, alpha; the host takes the low 8 bits of each.

// Screen fractions, passed on as they are.
void DrawCanvasRectFromCorners(float x1, float y1, float x2, float y2, int red, int green, int blue, int alpha);
// The canvas stretched over the whole screen.
void DrawCanvasRect(double x1, double y1, double x2, double y2, int red, int green, int blue, int alpha);
// At 4:3 proportions over the full screen height, against the screen's left or right edge.
void DrawCanvasRectLeftAnchored(double x1, double y1, double x2, double y2, int red, int green, int blue, int alpha);
void DrawCanvasRectRightAnchored(double x1, double y1, double x2, double y2, int red, int green, int blue, int alpha);
// Left-anchored when x1 lies in the canvas's left half, else right-anchored; only x1 decides.
void DrawCanvasRectAnchored(double x1, double y1, double x2, double y2, int red, int green, int blue, int alpha);
