#pragma once
// "Too Much Information" and the wallhacks: the game's inner state written over the screen.

struct CChaosEffect;

// Registry callbacks, in registry order.
void PedWallhackTick(CChaosEffect* effect);
void TooMuchInformationTick(CChaosEffect* effect);
void CarWallhackTick(CChaosEffect* effect);
