#pragma once
// The two fixed pictures of the fake desktop, one opaque canvas pixel per host rectangle. Neither draws the face
// colour (212, 208, 200): the caller's backgrounds, drawn just before, show wherever a picture leaves a pixel.

// Canvas rows 454 to 478: its left part stays with the screen's left edge, the tray with the right edge.
void DrawWin98TaskbarPicture();
// Canvas columns 293 to 639, rows 46 to 158, against the screen's right edge.
void DrawWin98WindowPicture();
