#pragma once
// The player's skin and model 0. An 850 on the player renames model 0 for good: while it bears another name every
// ped of model 0 wears his skin, "player" cannot be found and a save keeps the name. The game's own CREATE_PLAYER
// asks for "player" on him, loads it and dresses him again (850, load, 851); so does the module when the skin ends
// and before a ped of model 0 is made.

// Whether model 0 bears a name other than "player" (the host's own lookup does not find "player" at 0).
bool IsPlayerModelRenamed();
// Model 0 named "player" again on the player, as CREATE_PLAYER does; nothing when it is so named, or without a
// player. The dressing (851) waits for the model to load: false while it has not.
bool RestorePlayerModelName();
// 851 on the player once model 0 has loaded (now, or in a later game step): the game makes a null clump of an
// unloaded model and crashes on it.
bool DressPlayerOnceLoaded();
// Each game step: a dressing that waited for its model.
void ApplyPendingPlayerSkin();
// At the game's restart: the player the dressing waited for is of the world before.
void ForgetPendingPlayerSkinAtRestart();
