#pragma once
// A mission asked for by the menu or an effect. The game has one mission space: a mission loaded while the old
// one's record still runs would overwrite the code that record runs. So the request waits, saying so on screen,
// until the old mission has ended and no fail is pending, and is loaded then; one that cannot load within a few
// seconds is dropped with a message and never loads later.
#include <cstdint>

// Game seconds a request waits before it is dropped. Game time, not real time: only the host's scripts end the old
// mission, and they stand still while the game is paused, so a pause does not use the wait up.
inline constexpr double kMissionRequestWaitSeconds = 5.0;

// The missions the game has: the count its main script declares in the header the game keeps in its script space,
// at most the entries of its table of mission offsets; -1 when the header cannot be read there.
int32_t GetMissionScriptCount();
// Whether the game has the mission. The game's launch reads its table with no bound: a number past the count would
// run the head of the main script as a mission, or an offset from whatever follows the table.
bool IsMissionInGame(int32_t mission);
// Says on screen that the mission is not in the game and drops a request that waits: the player's last ask was
// this one.
void RefuseMission(int32_t mission);
// Waits to load the mission; the caller has asked the old one, if one runs, to fail. A request made while another
// waits replaces it, and its wait starts anew.
void RequestMission(int32_t mission);
// A mission script runs (the game's running-mission byte).
bool IsMissionRunning();
// Asks the running mission to fail. With none running nothing is sent: a mission the game's own scripts start in
// the next two script runs could take the fail. Such an ask still keeps a waiting request from loading at the next
// step, as one asked every frame would fail the mission it loads. `failer` names a feature that fails every mission
// while it runs: the request's notice then says that it holds it; nullptr for a single ask.
void FailRunningMission(const char* failer = nullptr);
// Once per game-logic step: loads the waiting mission once the mission space is free, or drops it when its wait is
// over or a mission the module did not load took the space it waited for.
void UpdateMissionRequest();
// Once per frame work, after the minigames (the game draws its messages after it): keeps the wait's or the drop's
// notice on screen.
void ShowMissionRequestNotice();
// The mission waiting to load; -1 when none.
int32_t GetWaitingMission();
// At the game's restart (a new game or a load): the mission bytes start again, so a waiting mission would load into
// the new game or the save. It is dropped, and the next step shows why.
void DropMissionRequestAtRestart();
