// The scripts' pass as far as the runner and tests put game commands into it, and the island change of the collision
// update after it: both service the game's audio when the level changes, before the module's step.
#include <string>
#include <utility>
#include <vector>

#include "sim/script_pass.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim {
namespace detail {
namespace {

struct Levels {
  int level = kFirstLevel;
  int nextIsland = 0;  // the island the player crossed to, for the next collision update; 0: none
  std::vector<std::function<void()>> scriptPass;
};

Levels& L() {
  static Levels levels;
  return levels;
}

// The game stops its timer, loads the level's collision and services its audio; only the audio is simulated.
void EnterLevel(int level) {
  if (level == L().level) return;
  L().level = level;
  RecordEvent("host level " + std::to_string(level));
  ServiceMusic();
}

}  // namespace

void RunScriptPassCommands() {
  // A command may queue another: that one waits for the next pass.
  for (const std::function<void()>& command : std::exchange(L().scriptPass, {})) command();
}

void UpdateCollisionIsland() {
  if (const int island = std::exchange(L().nextIsland, 0); island != 0) EnterLevel(island);
}

}  // namespace detail

int CurrentLevel() { return detail::L().level; }

void RunInNextScriptPass(std::function<void()> command) { detail::L().scriptPass.push_back(std::move(command)); }

void LoadCollisionWithScreen(int level) { detail::EnterLevel(level); }

void ChangeIslandNextFrame(int level) { detail::L().nextIsland = level; }

}  // namespace sim
