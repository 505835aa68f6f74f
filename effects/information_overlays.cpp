#include "effects/information_overlays.h"

// The effects of this family come with their own issue; until then their callbacks do nothing.
void PedWallhackTick(CChaosEffect*) {}
void TooMuchInformationTick(CChaosEffect*) {}
void CarWallhackTick(CChaosEffect*) {}
