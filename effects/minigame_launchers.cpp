#include "effects/minigame_launchers.h"

// The effects of this family come with their own issue; until then their callbacks do nothing.
void GuitarHeroTick(CChaosEffect*) {}
void PlantsVsZombiesTick(CChaosEffect*) {}
void HardcorePlantsVsZombiesTick(CChaosEffect*) {}
void SuspendMissionFlowTick(CChaosEffect*) {}
void HesoyamStart(CChaosEffect*) {}
void MinigamePongStart(CChaosEffect*) {}
void MinigameHardcorePongStart(CChaosEffect*) {}
void MinigameTetrisStart(CChaosEffect*) {}
void MinigameHardcoreTetrisStart(CChaosEffect*) {}
void MinigameGuitarHeroStart(CChaosEffect*) {}
void MinigameSnakeStart(CChaosEffect*) {}
void MinigameHardcoreSnakeStart(CChaosEffect*) {}
void MinigamePlantsVsZombiesStart(CChaosEffect*) {}
void MinigameHardcorePlantsVsZombiesStart(CChaosEffect*) {}
void BigRigsHandlingTick(CChaosEffect*) {}
void UpAndDownStart(CChaosEffect*) {}
void UpAndDownTick(CChaosEffect*) {}
void LaunchIntoNarniaStart(CChaosEffect*) {}
void LaunchIntoNarniaTick(CChaosEffect*) {}
void ChatControlsTetrisStart(CChaosEffect*) {}
void FakeDeleteAllSavegamesStart(CChaosEffect*) {}
void MinigameDistributionLiteStart(CChaosEffect*) {}
void ForcedDistributionStart(CChaosEffect*) {}
