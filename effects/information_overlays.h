#pragma once
// "Too Much Information", the wallhacks and "Brambolt": lines written over the screen, of the game's inner state
// or of a fake leak of the player's network details.
#include "chaos/effect_handle.h"

struct CChaosEffect;

// Registry callbacks, in registry order.
void PedWallhackTick(CChaosEffect* effect);
void TooMuchInformationTick(CChaosEffect* effect);
void CarWallhackTick(CChaosEffect* effect);
void BramboltTick(CChaosEffect* effect);

// Handles of this family's effects, for the code that asks about them (chaos/effect_handle.h).
// "Nice": the death counter shows 69 while it runs.
inline constinit EffectHandle kNiceEffect{"Nice"};
