#pragma once
// Text effects: the effects that switch the text chain's replacers (core/text_chain.h) or act in the host's
// text-printing phase.
#include "core/text_chain.h"

struct CChaosEffect;

// Registry callbacks, in registry order.
void ShoutoutsToQuillarboTick(CChaosEffect* effect);
void TransRightsTick(CChaosEffect* effect);
void SprocketjawTick(CChaosEffect* effect);
void PepegaTextTick(CChaosEffect* effect);
void RandomizeAllTextTick(CChaosEffect* effect);
void UwuifyTick(CChaosEffect* effect);
void WideTextTick(CChaosEffect* effect);
void ThinTextTick(CChaosEffect* effect);
void TextPhysicsTick(CChaosEffect* effect);
void NekoTextTick(CChaosEffect* effect);

// One step of "Text Physics" on the host print's position (g_fGuardedPrintX, g_fGuardedPrintY): the text's speed in
// screen sizes a step falls and slows, and the screen's edges (the floor a little above the bottom) bounce it.
void StepTextPhysics(float* vx, float* vy);
