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
