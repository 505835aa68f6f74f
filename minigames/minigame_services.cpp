#include "minigames/minigame_services.h"

#include "chaos/chaos_effect.h"
#include "chaos/running_effects.h"
#include "core/input.h"
#include "core/queues.h"
#include "kit/host_vars.h"
#include "kit/virtual_keys.h"
#include "minigames/minigame_effects.h"

void PauseGameForMinigame() {
  kUserPauseFlag.Write(1);
  kShowHud.Write(0);
}

void ResumeGameAfterMinigame() {
  kUserPauseFlag.Write(0);
  kShowHud.Write(1);
}

void QueueCentredText(float x, float y, float scale, const char* text) {
  CTextStyle style;
  style.centre = 1;
  style.scale = scale;
  QueueStyledText(&style, x, y, text);
}

void StartMinigamePunishment() {
  CChaosEffect* geoguessr = kForcedGeoguessrEffect.Record();
  if (geoguessr == nullptr) return;
  CChaosEffect* punishment = geoguessr->CanRun(true) ? geoguessr : kKillPlayerEffect.Record();
  if (punishment != nullptr) StartEffect(punishment);
}

namespace {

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
