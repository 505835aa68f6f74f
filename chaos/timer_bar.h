#pragma once
// The chaos timer bar across the top of the screen and the list of running effects, drawn in the HUD phase.
// Drawing a row is also where the running effect's clock advances.

struct CChaosEffect;

// The bar filled from the left edge up to `progress` (0..1).
void DrawChaosTimerBar(float progress);
// Advances the running copy's clock by the frame's game seconds, then draws its row. `row` is the next row to
// draw and grows when something was drawn; `rowCount` is the number of running effects.
void DrawActiveEffectRow(CChaosEffect* effect, int* row, int rowCount);
