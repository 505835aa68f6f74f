#include "effects/text_hook.h"

// The effects of this family come with their own issue; until then their callbacks do nothing.
void ShoutoutsToQuillarboTick(CChaosEffect*) {}
void TransRightsTick(CChaosEffect*) {}
void SprocketjawTick(CChaosEffect*) {}
void PepegaTextTick(CChaosEffect*) {}
void RandomizeAllTextTick(CChaosEffect*) {}
void UwuifyTick(CChaosEffect*) {}
void WideTextTick(CChaosEffect*) {}
void ThinTextTick(CChaosEffect*) {}
void TextPhysicsTick(CChaosEffect*) {}
void NekoTextTick(CChaosEffect*) {}
