#pragma once
// What the game's mission scripts do inside a frame's scripts' pass, before the module's game step, and the island
// change of the collision update right after the pass. The game services its audio at both when the level changes
// (LOAD_COLLISION_WITH_SCREEN, and the collision update's island change), so what a script did earlier in the pass
// meets the radio before the module's step.
#include <functional>

namespace sim {

// The game's islands (levels) are 1 to 3 here (a choice); the world starts on 1. The level is the simulated host's
// own: no host word holds it, and a new game or a load leaves it as it stands.
inline constexpr int kFirstLevel = 1, kLastLevel = 3;
int CurrentLevel();

// Runs `command` inside the next scripts' pass that runs (none runs while the game is paused or the scripts are
// suspended), after the commands queued before it.
void RunInNextScriptPass(std::function<void()> command);
// The scripts' LOAD_COLLISION_WITH_SCREEN (1100): on a change of level the game loads the level's collision and
// services its audio there; the same level changes nothing.
void LoadCollisionWithScreen(int level);
// The player crosses to another island: the next frame's collision update, after the scripts' pass and before the
// module's step, changes the level and services the audio there.
void ChangeIslandNextFrame(int level);

}  // namespace sim
