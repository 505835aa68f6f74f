#include "effects/minigame_launchers.h"

#include "chaos/chaos_effect.h"
#include "chaos/scheduler.h"
#include "effects/entity_transforms.h"
#include "effects/screen_overlays.h"
#include "minigames/minigame_flags.h"
#include "minigames/rhythm/rhythm_play.h"

// Over a half-dark backdrop, so the world shows through the menus and the highway.
void MinigameGuitarHeroStart(CChaosEffect*) {
  g_nRhythmBackdropAlpha = 127;
  StartRhythmGame();
}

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

void MinigameDistributionLiteStart(CChaosEffect*) { StartDistributionMinigame(); }

// Runs once: its record is taken out of the draw. At a low difficulty, or once the forced mode has run in this
// save, the lite game comes instead.
void ForcedDistributionStart(CChaosEffect* effect) {
  if (effect->m_pSource != nullptr) effect->m_pSource->m_bAvailable = 0;
  if (g_bForcedDistributionActive) return;
  if (g_bForcedDistributionEverActive || g_nDifficulty < 3) {
    StartDistributionMinigame();
  } else {
    StartForcedDistribution();
  }
}

namespace {

bool SpawnHeldBack() {
  for (const EffectHandle* effect : {&kNoControlEffect, &kExitCurrentVehicleEffect, &kEveryoneLeavesAllVehiclesEffect,
                                     &kWideClaudeEffect, &kWideTommyEffect, &kAttackNearestPedEffect,
                                     &kBikiniBottomEffect})
    if (effect->IsActive()) return true;
  return false;
}

[[maybe_unused]] const bool kDealsQueriesSet = (SetDistributionEffectQueries({
                                                    .geoguessrRuns = [] { return kForcedGeoguessrEffect.IsActive(); },
                                                    .vanSpawnHeld = &SpawnHeldBack,
                                                    .playerIgnored = [] { return kEveryoneIgnoresPlayerEffect.IsActive(); },
                                                }),
                                                true);

}  // namespace
