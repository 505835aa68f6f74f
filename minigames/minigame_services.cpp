/*
 * Gives the minigames their common services: pausing the host world, refusing a second game,
 * punishing a poor result and reading input from keyboard or pad. A refusal in MayStartMinigame
 * only sets a countdown; DrawOneGameNotice, run each frame, shows the text and counts it down.
 * Each pause needs its matching resume, or the world stays stopped and the HUD hidden.
 */
#include "minigames/minigame_services.h"

#include "chaos/chaos_effect.h"
#include "chaos/running_effects.h"
#include "core/frame_timer.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/input.h"
#include "core/queues.h"
#include "kit/host_vars.h"
#include "kit/virtual_keys.h"
#include "minigames/minigame_effects.h"
#include "minigames/minigame_flags.h"

namespace {
constexpr const char* kOneGameNotice = "Only one minigame can run at a time.";
constexpr double kOneGameNoticeSeconds = 3.0;
// Drawn by the module itself: the host's message display is hidden with its HUD under a game that holds the world.
double g_dOneGameNoticeLeft = 0.0;
CFrameTimer g_OneGameNoticeTimer;
// The games that hold the world hide the HUD in one hold: the game draws it after them.
constexpr char kMinigameHudHolder = 0;
}  // namespace

void PauseGameForMinigame() {
  kCodePause.Write(1);
  g_ShowHudHold.Hold(&kMinigameHudHolder, true, 0);
}

void ResumeGameAfterMinigame() {
  kCodePause.Write(0);
  // The holder is identified by its address, so this must be the one PauseGameForMinigame passed.
  g_ShowHudHold.LetGo(&kMinigameHudHolder);
}

// The asking game is checked first, because its own running state would otherwise refuse it a
// restart. Tetris is asked about separately since its chat mode does not count as an active
// minigame.
bool MayStartMinigame(bool (*runningItself)()) {
  if (runningItself != nullptr && runningItself()) return true;
  if (!IsAnyMinigameActive() && !IsTetrisRunning()) return true;
  // The first game stays on screen; a second one under or over it would run unseen.
  g_dOneGameNoticeLeft = kOneGameNoticeSeconds;
  return false;
}

void DrawOneGameNotice() {
  // Updated even with no notice up, so that the first frame of a new one subtracts a single
  // frame's time and not the whole idle period.
  g_OneGameNoticeTimer.Update();
  if (g_dOneGameNoticeLeft <= 0.0) return;
  g_dOneGameNoticeLeft -= g_OneGameNoticeTimer.delta;
  QueueCentredText(0.5f, 0.93f, 2.0f, kOneGameNotice);
}

void QueueCentredText(float x, float y, float scale, const char* text) {
  CTextStyle style;
  style.centre = 1;
  style.scale = scale;
  QueueStyledText(&style, x, y, text);
}

// Without the Geoguessr record nothing starts, not even the fallback, which is used only when that
// effect exists but cannot run now.
void StartMinigamePunishment() {
  CChaosEffect* geoguessr = kForcedGeoguessrEffect.Record();
  if (geoguessr == nullptr) return;
  CChaosEffect* punishment = geoguessr->CanRun(true) ? geoguessr : kKillPlayerEffect.Record();
  if (punishment != nullptr) StartEffect(punishment);
}

namespace {

// These three join the sources with "or", so keyboard and pad work side by side with no setting to
// choose between them.
bool Held(int key, int button) { return IsKeyDown(key, false) || IsPadButtonDown(button); }
bool JustPressed(int key, int button) { return IsKeyJustPressed(key, false) || IsPadButtonJustPressed(button); }
bool RawJustPressed(int key, int button) { return IsRawKeyJustPressed(key) || IsPadButtonJustPressed(button); }

}  // namespace

bool IsUpArrowHeld() { return Held(kVkUp, kPadButtonDpadUp); }
bool IsDownArrowHeld() { return Held(kVkDown, kPadButtonDpadDown); }
bool IsLeftArrowHeld() { return Held(kVkLeft, kPadButtonDpadLeft); }
bool IsRightArrowHeld() { return Held(kVkRight, kPadButtonDpadRight); }
bool IsSpaceOrAJustPressed() { return JustPressed(kVkSpace, kPadButtonA); }
bool IsLeftArrowJustPressed() { return JustPressed(kVkLeft, kPadButtonDpadLeft); }
bool IsRightArrowJustPressed() { return JustPressed(kVkRight, kPadButtonDpadRight); }
bool IsMinigameLeftPressed() { return RawJustPressed(kVkLeft, kPadButtonDpadLeft); }
bool IsMinigameRightPressed() { return RawJustPressed(kVkRight, kPadButtonDpadRight); }
bool IsMinigameUpPressed() { return RawJustPressed(kVkUp, kPadButtonDpadUp); }
bool IsMinigameDownPressed() { return RawJustPressed(kVkDown, kPadButtonDpadDown); }
