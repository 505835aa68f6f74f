#pragma once
// The minigames and the delivery modes, run by the HUD step from one table in its order: a new game is one row.

#include "core/module_routines.h"

struct Minigame {
  const char* name;
  // One frame; does nothing while the game is off. A slot of the module's routine table, under the routine's name.
  RoutineSlot<void()> update;
  bool (*holdsScreen)();  // while true, chaos waits and the game's music is muted; nullptr: never
  bool runsWhilePaused;   // also runs while the host is paused
};

// One frame of every game in the table's order; while the host is paused only those that run then.
void RunMinigames(bool hostPaused);
// The update slot of the game of that name (for the module's routine table), or null.
RoutineSlot<void()>* MinigameUpdateSlot(const char* name);
// Whether any game in the table holds the screen (core's IsAnyMinigameActive answers through it).
bool AnyMinigameHoldsScreen();
