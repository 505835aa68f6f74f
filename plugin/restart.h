#pragma once
// The game's restart: its new game, its load of a save (before the save's records come back) and its failed load
// all tear the world down, then reach one call before anything starts again (a load and a failed load RestartSite,
// the PC's own new game PoolsShutDownSite). Every blip, fire and entity the module kept is of the world before; a
// slot or a radar trace may now hold the new game's or the save's own with the same flag byte or generation; every
// value the module holds keeps an own value of the world before. Run there, before that call.
void ForgetWorldAtRestart();
