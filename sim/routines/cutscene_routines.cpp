// The game's cutscene manager and the mission that plays a cutscene (sim/cutscenes.h).
#include "sim/cutscenes.h"

#include <iterator>

#include "kit/host_input.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/pad_words.h"
#include "kit/virtual_keys.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim {
namespace {

// The keyboard's Enter word, in the game's order of its other keys.
int16_t EnterWord() {
  for (uint32_t i = 0; i < std::size(kKeyboardOtherKeyOrder); ++i) {
    if (kKeyboardOtherKeyOrder[i] == kVkReturn) return kit::Read<int16_t>(kKeyboardOtherKeys.At(kKeyboardState, i));
  }
  return 0;
}

// What the game's skip reads: Enter, the player's cross button, the left mouse button.
bool SkipKeyHeld() {
  return EnterWord() != 0 || pad_words::Word(kPads.Addr(), pad_words::kGasOrSprint) != 0 ||
         kMouseLeftButton.Read(kMouseRecord) != 0;
}

// The manager's processing byte stands from the start of the loading until the cutscene is deleted.
void Enter(CutsceneState state) {
  Cutscenes().state = state;
  Cutscenes().frames = 0;
  kCutsceneProcessing.Write(state != CutsceneState::kNone ? 1 : 0);
}

}  // namespace

CutsceneManager& Cutscenes() {
  static CutsceneManager manager;
  return manager;
}

ScreenFade& Fade() {
  static ScreenFade fade;
  return fade;
}

void PlayMissionCutscene(bool finale) {
  Cutscenes().finale = finale;
  Enter(CutsceneState::kLoading);
  RecordEvent("host LoadCutscene");
}

namespace detail {

void StepCutscene() {
  CutsceneManager& c = Cutscenes();
  const bool held = SkipKeyHeld(), pressed = held && !c.skipKeyHeld;
  c.skipKeyHeld = held;
  ++c.frames;
  switch (c.state) {
    case CutsceneState::kNone:
      return;
    case CutsceneState::kLoading:
      if (c.frames >= kCutsceneLoadFrames) Enter(CutsceneState::kLoaded);
      return;
    case CutsceneState::kLoaded:  // the mission starts it at its next step
      Enter(CutsceneState::kPlaying);
      return;
    case CutsceneState::kPlaying:
      if (pressed && !c.finale) {
        ++c.skippedByGame;
        Enter(CutsceneState::kEnded);
      } else if (c.frames >= kCutscenePlayFrames) {
        Enter(CutsceneState::kEnded);
      }
      return;
    case CutsceneState::kEnded:  // its mission clears it
      ++c.played;
      Enter(CutsceneState::kNone);
      MusicModeChanged();
      return;
  }
}

void ClearCutscene() {
  CutsceneManager& c = Cutscenes();
  switch (c.state) {
    case CutsceneState::kNone:
      return;
    case CutsceneState::kLoading:
    case CutsceneState::kLoaded:
      ++c.clearedBeforeStart;
      break;
    case CutsceneState::kPlaying:
    case CutsceneState::kEnded:
      ++c.clearedWhilePlaying;
      if (c.finale) ++c.finalesCleared;
      break;
  }
  Enter(CutsceneState::kNone);
  // The cutscene's data deleted: the audio leaves its cutscene mode.
  MusicModeChanged();
}

bool CutscenePlays() { return Cutscenes().state == CutsceneState::kPlaying; }

void ResetCutscenes() { Enter(CutsceneState::kNone); }

}  // namespace detail
}  // namespace sim
