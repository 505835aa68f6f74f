#pragma once
// The game's cutscene manager as far as the module meets it: a mission's cutscene loads over some frames, its mission
// starts it once it has loaded, it plays, ends, and its mission clears it (746). The game's own skip (a new press of
// Enter, the cross button or the left mouse button) ends one that plays, unless it is the finale's. 746 deletes
// whatever cutscene is loaded, whatever its state: cleared before its mission started it, the mission's next
// cutscene command reaches a deleted object and the game crashes (a host fault here).
#include <cstdint>

namespace sim {

enum class CutsceneState : uint8_t { kNone, kLoading, kLoaded, kPlaying, kEnded };

// The frames a cutscene takes to load and to play (choices of the simulated host's).
inline constexpr int kCutsceneLoadFrames = 10, kCutscenePlayFrames = 90;

struct CutsceneManager {
  CutsceneState state = CutsceneState::kNone;
  int frames = 0;       // spent in the state
  bool finale = false;  // the game never lets the player skip it
  int played = 0;              // ended (played out or skipped) and cleared by their mission
  int skippedByGame = 0;       // ended by the game's own skip
  int clearedBeforeStart = 0;  // deleted while loading or loaded: a host fault
  int clearedWhilePlaying = 0; // deleted by 746 while they played, the finale's among them
  int finalesCleared = 0;
  bool skipKeyHeld = false;  // the skip's keys and buttons in the last step
};
CutsceneManager& Cutscenes();

// The running mission plays a cutscene (the runner's `cutscene`): it starts loading now.
void PlayMissionCutscene(bool finale);

// The screen fade DO_FADE (362) last asked for: its time and direction (0 out, 1 in). Any other direction leaves
// the game's fading flags set for good (GET_FADING_STATUS answers true until the next fade): a mission waiting for it
// waits for ever, counted as a host fault (`stuckFades`).
struct ScreenFade {
  int32_t ms = 0, direction = 1;
  bool stuck = false;
  int stuckFades = 0;
};
ScreenFade& Fade();

namespace detail {
// One step of the cutscene manager and the mission playing it, with the scripts of every unpaused frame.
void StepCutscene();
// 746: the loaded cutscene deleted and the camera given back.
void ClearCutscene();
// While a cutscene plays the host draws its wide-screen borders.
bool CutscenePlays();
// The manager's initialise at a new game: no cutscene, its processing byte 0.
void ResetCutscenes();
}  // namespace detail

}  // namespace sim
