#pragma once
// The game's hydraulics on the player's car, for the trainer's "Hydraulics" option and the effect of that name. The
// game's call marks the car he drives (it then drives and collides with the one collision model the player record
// shares, which the call fills with that car's), and only the same call on a car whose status is no longer the
// player's undoes the mark: each car is given that call once he no longer drives it and its status has changed, and is
// kept until its mark is gone, the option or the run on or not.
#include "kit/host_memory.h"

// One hydraulics step on the car the player drives; the car is kept until it is undone.
void RunHydraulics(HostAddr car);
// Every step: each kept car he no longer drives, its status no longer the player's, gets the game's undoing call
// until its mark is gone.
void UndoHydraulicsLeftBehind();
// After a loaded save the kept cars are the world before: forgotten, not called.
void ForgetHydraulicsCarsAtRestart();
