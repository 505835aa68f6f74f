// The module's routine table (core/module_routines.h): every routine the runner or a test reaches by name, one
// row each. A row's routine is a plain routine, or a slot the module calls through (tests stand in there).
#include "core/module_routines.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "chaos/chat_bridge.h"
#include "chaos/chat_votes.h"
#include "chaos/effect_lists.h"
#include "chaos/minigame_rewards.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "minigames/deals/distribution_deals.h"
#include "minigames/lawn/lawn_game.h"
#include "minigames/minigames.h"
#include "minigames/pong/pong.h"
#include "minigames/snake/snake.h"
#include "minigames/tetris/tetris.h"
#include "minigames/rhythm/rhythm_play.h"
#include "minigames/rhythm/rhythm_settings.h"
#include "minigames/rhythm/song_list.h"
#include "movement/flying_handling.h"
#include "movement/quake_movement.h"
#include "plugin/hud.h"
#include "trainer/free_camera.h"
#include "trainer/menu_actions.h"
#include "trainer/spawning.h"

namespace {

// ---- what the runner reads of the chaos engine ----
void ForEachRunningEffect(RunningEffectVisitor visit) {
  for (const CActiveEffectSlot& slot : g_ActiveEffects) {
    if (slot.m_pSource == nullptr) continue;
    const CChaosEffect& e = slot.m_Effect;
    visit(e.m_szName ? e.m_szName : "", e.m_dElapsed, e.m_nDuration * 0.001);
  }
}

void ForEachVoteOption(VoteOptionVisitor visit) {
  for (int32_t option = 0; option < kMaxVoteOptions; ++option) {
    const CVoteOption* o = g_apVoteOptions[option];
    if (o != nullptr) visit(option + 1, o->votes, o->effect && o->effect->m_szName ? o->effect->m_szName : "");
  }
}

// The nth record (from 1) of the main list with that display name, for the names two records share; null when
// there are fewer.
CChaosEffect* FindNthEffectByName(const char* name, int32_t nth) {
  for (CChaosEffect* effect : g_ChaosEffects)
    if (effect->m_szName != nullptr && std::strcmp(effect->m_szName, name) == 0 && --nth == 0) return effect;
  return nullptr;
}

void SetSyncedEffects(bool on) { g_bSyncedEffects = on; }

// The chat channel the next connection joins (without "#"), as the chaos settings file would give it.
void SetChatChannel(const char* channel) {
  std::snprintf(g_szTwitchChannel, sizeof g_szTwitchChannel, "%s", channel);
}

const ModuleRoutine kRoutines[] = {
    // ---- actions for the runner's `call NAME [NUMBER]` ----
    {"ToggleFreeCamera", &ToggleFreeCamera},
    {"ApplyChaseCamCanyon1", &ApplyChaseCamCanyon1},
    {"ApplyChaseCamCanyon2", &ApplyChaseCamCanyon2},
    {"ApplyChaseCamStadium1", &ApplyChaseCamStadium1},
    {"ApplyChaseCamStadium2", &ApplyChaseCamStadium2},
    {"DisableChaseCam", &DisableChaseCam},
    {"ToggleVoting", &ToggleVoting},
    {"SetPlayerModel", &SetPlayerModel},
    // "Clone Player", "Delete Peds in Area" and "Delete All Vehicles in Area": the spawn page's and the surroundings
    // page's rows
    {"ClonePlayer", &ClonePlayer},
    {"DeletePedsInArea", &DeletePedsInArea},
    {"DeleteVehiclesInArea", &DeleteVehiclesInArea},
    {"SetDistributionDeals", &SetDistributionDeals},
    {"StartTetris", &StartTetris},  // `call StartTetris 10`: from that level
    {"StartChatTetris", +[] { StartChatTetris("1 Extreme Jesus"); }},
    // `call StartPong 1`, `call StartSnake 1`: the hardcore game
    {"StartPong", +[](int32_t hardcore) { StartPong(hardcore != 0); }},
    {"StartSnake", +[](int32_t hardcore) { StartSnake(hardcore != 0); }},
    {"StartLawnDefence", &StartLawnDefence},
    {"StartLawnDefencePool", &StartLawnDefencePool},
    {"QuakeMovement::Update", &QuakeMovement::Update},
    {"ToggleQuakeMovement", &ToggleQuakeMovement},
    {"ApplyHL1Preset", &ApplyHL1Preset},
    {"ApplyHL2Preset", &ApplyHL2Preset},
    {"ApplyHL2BHopPreset", &ApplyHL2BHopPreset},
    {"ApplyHL1MixedPreset", &ApplyHL1MixedPreset},
    {"ApplyHL2MixedPreset", &ApplyHL2MixedPreset},
    {"ApplyCSBHopPreset", &ApplyCSBHopPreset},
    {"FlyingHandling::Update", &FlyingHandling::Update},
    {"LoadSongList", &LoadSongList},
    {"LoadRhythmSettings", &LoadRhythmSettings},
    {"SaveRhythmSettings", &SaveRhythmSettings},
    {"StartRhythmGame", &StartRhythmGame},  // `call StartRhythmGame 255`: over an opaque backdrop
    {"BeginSong", &BeginSong},
    // ---- the runner's chaos, reward and chat commands ----
    {"ToggleChaos", &ToggleChaos},
    {"FindEffectByName", &FindEffectByName},
    {"StartEffect", &StartEffect},
    {"FindNthEffectByName", &FindNthEffectByName},
    {"ForEachRunningEffect", &ForEachRunningEffect},
    {"ForEachVoteOption", &ForEachVoteOption},
    {"SetSyncedEffects", &SetSyncedEffects},
    {"OfferMinigameReward", &OfferMinigameReward},
    {"SetChatChannel", &SetChatChannel},
    {"ConnectToChat", &ConnectToChat},
    // ---- slots the module calls through: the chaos gate and phases, the HUD step's neighbours ----
    {"CanChaosRunNow", &CanChaosRunNow},
    {"ProcessChaosPhase", &ProcessChaosPhase},
    {"HoldForcedDistributionCamera", &hud_step::HoldForcedDistributionCamera},
    {"HoldDistributionMinigameCamera", &hud_step::HoldDistributionMinigameCamera},
    {"UpdateSpeedrunTimer", &hud_step::UpdateSpeedrunTimer},
    {"QuakeMovement::DrawHud", &hud_step::DrawQuakeMovementHud},
    {"UpdatePong", MinigameUpdateSlot("Pong")},
    {"UpdateSnake", MinigameUpdateSlot("Snake")},
    {"UpdateLawnDefence", MinigameUpdateSlot("Lawn Defence")},
    {"UpdateTetris", MinigameUpdateSlot("Tetris")},
    {"UpdateForcedDistribution", MinigameUpdateSlot("Forced Distribution")},
    {"UpdateDistributionMinigame", MinigameUpdateSlot("Distribution Minigame")},
    {"UpdateRhythmGame", MinigameUpdateSlot("Guitar Hero")},
    {"ShowRewardMenu", MinigameUpdateSlot("Minigame Reward")},
    {"UpdateAchievementPopups", &hud_step::UpdateAchievementPopups},
    {"UpdateVoting", &hud_step::UpdateVoting},
    {"UpdateGodEvent", &hud_step::UpdateGodEvent},
    {"DrawEntityLabels", &hud_step::DrawEntityLabels},
};

}  // namespace

extern "C" const ModuleRoutineTable g_TrennicRoutines{kRoutines, static_cast<uint32_t>(std::size(kRoutines))};
