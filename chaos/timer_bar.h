#pragma once
// The chaos timer bar across the top of the screen and the list of running effects, drawn in the HUD phase,
// and the sample list the layout pages of the chaos menu show. Drawing a row is also where the running
// effect's clock advances.

struct CChaosEffect;

// Set by the chaos display pages in every frame in which they want the sample list; cleared once it is drawn.
extern bool g_bChaosUiPreview;

// The bar filled with the palette from the left edge up to `progress` (0..1), black beyond.
void DrawChaosTimerBar(float progress);
// Advances the running copy's clock by the frame's game seconds, then draws its row. `row` is the next row to
// draw and grows when something was drawn; `rowCount` is the number of running effects (the list shrinks to
// keep them all in the upper half of the screen).
void DrawActiveEffectRow(CChaosEffect* effect, int* row, int rowCount);
// The full bar and six sample rows (plain, full and half-used bars, a long name, the two hidden kinds), unless
// chaos is running and its own list is on screen. Called by the voting update while g_bChaosUiPreview is set.
void DrawChaosUiPreview();
