#pragma once
// The minigames and the delivery modes, run by the HUD step from one table in its order: a new game is one row.

struct Minigame {
  const char* name;
  void (*update)();       // one frame; does nothing while the game is off
  bool (*holdsScreen)();  // while true, chaos waits and the game's music is muted; nullptr: never
  bool runsWhilePaused;   // also runs while the host is paused
};

// One frame of every game in the table's order; while the host is paused only those that run then.
void RunMinigames(bool hostPaused);
// Whether any game in the table holds the screen (core's IsAnyMinigameActive answers through it).
bool AnyMinigameHoldsScreen();
