// The module's routine table (core/module_routines.h): every routine the runner or a test reaches by name, one
// row each. A row's routine is a plain routine, or a slot the module calls through (tests stand in there).
#include "core/module_routines.h"

#include <iterator>

#include "chaos/chat_bridge.h"
#include "chaos/effect_lists.h"
#include "chaos/minigame_rewards.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "minigames/distribution_deals.h"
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
    {"SetDistributionDeals", &SetDistributionDeals},
    {"StartTetris", &StartTetris},
    {"StartPong", &StartPong},
    {"StartSnake", &StartSnake},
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
    {"StartRhythmGame", &StartRhythmGame},
    {"BeginSong", &BeginSong},
    // ---- the runner's chaos, reward and chat commands ----
    {"ToggleChaos", &ToggleChaos},
    {"FindEffectByName", &FindEffectByName},
    {"StartEffect", &StartEffect},
    {"OfferMinigameReward", &OfferMinigameReward},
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
