#include "plugin/hud.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/chat_bridge.h"
#include "chaos/effect_lists.h"
#include "chaos/minigame_rewards.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/mission_request.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "core/screen.h"
#include "core/script_commands.h"
#include "effects/channel_effects.h"
#include "effects/god_event.h"
#include "effects/griefer_jesus.h"
#include "effects/player_vehicle_effects.h"
#include "kit/host_frontend.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "menu/menu_engine.h"
#include "minigames/minigame_flags.h"
#include "minigames/minigame_steps.h"
#include "minigames/minigames.h"
#include "movement/quake_movement.h"
#include "plugin/achievement_checks.h"
#include "trainer/autosave.h"
#include "trainer/entity_label_displays.h"
#include "trainer/speedrun_timer.h"
#include "effects/information_overlays.h"

uint8_t g_bMinigameWasActive = 0;
int g_nSlowFpsFrames = 0;
double g_dSlowFpsClock = 0.0;
int g_nSlowFpsShown = 0;
uint8_t g_bRainUnplaced = 1;
float g_afRainX[kRainStreaks] = {};
float g_afRainY[kRainStreaks] = {};
float g_fRainScroll = 0.0f;

namespace {

// Every text the step draws itself: grey 255, mode B and the outline on, everything else off.
void QueueHudText(float x, float y, float scaleX, float scaleY, const char* text) {
  QueueText(kHudOutlined, x, y, scaleX, scaleY, 255, text);
}

float InverseAspect() { return static_cast<float>(GetInverseAspectRatio()); }

// Darkens the screen evenly over 1000 s of game time; the frame it ends draws alpha 1.
void DrawFadeToBlack() {
  if (g_dFadeOutTimer < 0.0) return;
  g_dFadeOutTimer += GetFrameSeconds() * 0.001;
  if (g_dFadeOutTimer >= 1.0) g_dFadeOutTimer = -1.0;
  const auto alpha = static_cast<uint8_t>(static_cast<int>(g_dFadeOutTimer * 255.0));
  DrawCenteredRect(0.5f, 0.5f, 1.0f, 1.0f, 0, 0, 0, alpha);
}

// The game's music is silent while a minigame is on screen and comes back at the host's own setting after.
void MuteMusicDuringMinigames() {
  const bool minigame = IsAnyMinigameActive();
  if (minigame)
    kAudioSetMusicVolume(kAudioEngine.Addr(), 0);
  else if (g_bMinigameWasActive)
    kAudioSetMusicVolume(kAudioEngine.Addr(), static_cast<uint8_t>(kMenuMusicVolume.Read()));
  g_bMinigameWasActive = minigame;
}

// The falling streaks of "Definitive Edition": placed once per run, scrolled by game time.
void DrawStreaks() {
  if (!kDefinitiveEditionEffect.IsActive()) return;
  if (g_bRainUnplaced) {
    for (int i = 0; i < kRainStreaks; ++i) {
      g_afRainX[i] = static_cast<float>(RuntimeRand() % 100) / 100.0f;
      g_afRainY[i] = static_cast<float>(RuntimeRand() % 200 - 100) / 100.0f;
    }
    g_bRainUnplaced = 0;
  }
  g_fRainScroll += static_cast<float>(GetFrameSeconds() * 3.0);
  if (g_fRainScroll > 1.0f) g_fRainScroll -= 1.0f;
  for (int i = 0; i < kRainStreaks; ++i)
    DrawCenteredRect(g_afRainX[i], g_fRainScroll + g_afRainY[i], 0.01f, 0.05f, 255, 255, 255, 200);
}

// "Nice" shows 69 deaths, at the counter's own place when it is on and at the bottom left otherwise.
void DrawDeathCounter() {
  const bool nice = kNiceEffect.IsActive();
  if (!g_bDeathCounter && !nice) return;
  char text[64];
  std::snprintf(text, sizeof text, "Deaths: %d", nice ? 69 : kGameStatCounter.Read());
  if (g_bDeathCounter)
    QueueHudText(g_fDeathCounterX, g_fDeathCounterY, g_fDeathCounterSizeX * InverseAspect(), g_fDeathCounterSizeY,
                 text);
  else
    QueueHudText(0.175f, 0.89f, InverseAspect(), 1.0f, text);
}

void DrawFramerates() {
  char text[64];
  const float scaleX = g_fTextSize * InverseAspect();
  if (g_bFramerateDisplay) {
    // A frame without game time (a paused game) shows 0, not the quotient by zero.
    const double seconds = GetFrameSeconds();
    std::snprintf(text, sizeof text, "FPS: %.0f", seconds > 0.0 ? 1.0 / seconds : 0.0);
    QueueHudText(0.16f, 0.96f, scaleX, g_fTextSize, text);
  }
  if (g_bSlowFramerateDisplay) {
    ++g_nSlowFpsFrames;
    g_dSlowFpsClock += GetFrameSeconds();
    if (g_dSlowFpsClock > 1.0) {
      g_dSlowFpsClock = 0.0;
      g_nSlowFpsShown = g_nSlowFpsFrames;
      g_nSlowFpsFrames = 0;
    }
    std::snprintf(text, sizeof text, "FPS: %d", g_nSlowFpsShown);
    QueueHudText(0.16f, 0.96f, scaleX, g_fTextSize, text);
  }
}

// Where the entity faces in degrees, 0 facing +y, counted as the game's heading commands count it. The game's
// heading command takes vehicles only; a ped handle given to it would name some vehicle, or none.
float FacingDegrees(HostAddr entity) {
  const HostAddr forward = GetEntityMatrix(entity) + kMatrixForward;
  return static_cast<float>(std::atan2(-kit::Read<float>(forward), kit::Read<float>(forward + 4)) * (180.0 / 3.14159265358979));
}

// The coordinates and the speedometer, for the player (or the vehicle he drives).
void DrawPlayerReadouts() {
  if (!g_bCoordsDisplay && !g_bSpeedometer) return;
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  char text[96];
  const float scaleX = 2.0f * InverseAspect();
  if (g_bCoordsDisplay) {
    const CVector3 at = GetEntityPosition(ped);
    // 0 to 360, and never "-0.000".
    float heading = std::fmod(FacingDegrees(ped), 360.0f);
    if (heading < 0.0f) heading += 360.0f;
    if (heading == 0.0f) heading = 0.0f;
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f %.3f", at.x, at.y, at.z, heading);
    QueueHudText(0.265f, 0.95f, scaleX, 2.0f, text);
  }
  if (g_bSpeedometer) {
    const HostAddr moving = IsPlayerInVehicle() ? GetControlledVehicle() : ped;
    const float x = kEntityMoveSpeed.Read(moving), y = kEntityMoveSpeed.Read(moving + 4),
                z = kEntityMoveSpeed.Read(moving + 8);
    std::snprintf(text, sizeof text, "%.3f", 100.0 * std::sqrt(x * x + y * y + z * z));
    QueueHudText(0.265f, 0.92f, scaleX, 2.0f, text);
  }
}

// One line per filled slot, in slot order; empty slots take no room.
void DrawInfoDisplayLines() {
  if (!g_bInfoDisplay) return;
  const float scaleX = g_fInfoDisplaySize * InverseAspect();
  float y = g_fInfoDisplayY;
  for (const CInfoDisplaySlot& slot : g_InfoDisplaySlots) {
    if (!slot.used || slot.formatter == nullptr) continue;
    char line[64] = {};
    slot.formatter(slot.a1, slot.a2, slot.a3, slot.a4, line);
    line[sizeof line - 1] = '\0';
    QueueHudText(g_fInfoDisplayX, y, scaleX, g_fInfoDisplaySize, line);
    y += g_fInfoDisplaySize * 0.018f;
  }
}

}  // namespace

namespace hud_step {
RoutineSlot<void()> HoldForcedDistributionCamera{&::HoldForcedDistributionCamera};
RoutineSlot<void()> HoldDistributionMinigameCamera{&::HoldDistributionMinigameCamera};
RoutineSlot<void()> UpdateSpeedrunTimer{&::UpdateSpeedrunTimer};
RoutineSlot<void(float)> DrawQuakeMovementHud{&QuakeMovement::DrawHud};
RoutineSlot<void()> UpdateAchievementPopups{&::UpdateAchievementPopups};
RoutineSlot<void(bool)> UpdateVoting{&::UpdateVoting};
RoutineSlot<void()> UpdateGodEvent{&::UpdateGodEvent};
RoutineSlot<void()> DrawEntityLabels{&::DrawEntityLabels};
}  // namespace hud_step

void RunHudStep() {
  hud_step::HoldForcedDistributionCamera();
  hud_step::HoldDistributionMinigameCamera();
  hud_step::UpdateSpeedrunTimer();
  if (CanChaosRunNow()) ProcessChaosPhase(EFFECT_PHASE_HUD);
  DrawFadeToBlack();
  if (!IsAnyMinigameActive()) hud_step::DrawQuakeMovementHud(2.0f);
  RunMinigames(kUserPause.Read() != 0);
  ShowMissionRequestNotice();
  if (!IsAnyMinigameActive()) hud_step::UpdateAchievementPopups();
  CountPlayTime();
  MuteMusicDuringMinigames();
  ApplyEffectRules(RuleMoment::kHudStep);
  hud_step::UpdateVoting(true);
  hud_step::UpdateGodEvent();
  RegisterChannelEffects();
  DrawStreaks();
  DrawDeathCounter();
  DrawFramerates();
  DrawPlayerReadouts();
  hud_step::DrawEntityLabels();
  DrawInfoDisplayLines();
}

void RunHudStepForwarder() { RunHudStep(); }
