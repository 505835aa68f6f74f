#pragma once
// The simulated host's saving and its new games and loads: the saves the module had made, its autosave blocker and
// its save-list refreshes, for tests and the runner.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "sim/garages.h"
#include "sim/script/script_world.h"

namespace sim {

struct SaveLog {
  std::vector<int32_t> slots;  // every save into a slot, in call order
  bool autosaveBlocked = false;  // what the host's AutosaveBlocker answers (false at boot)
  int slotRefreshes = 0;          // SaveSlotsRefresh calls
  bool slotsListedEmpty = false;  // the last refresh, with the save-list branch jumping, found every slot empty
  // What a save into a slot keeps and a replay's playback copies away alike: every radar trace record and what each
  // blip follows beside it; every slot of the ped, vehicle and object pools, its flag byte and its record's bytes;
  // what the script commands set on the entities, which the simulated host keeps by handle beside them; player info,
  // the clock and the game's time.
  struct Pool {
    std::vector<uint8_t> flags, records;
  };
  struct KeptWorld {
    std::array<uint8_t, kRadarBlipCount * kRadarBlipSize> traces{};
    std::array<ScriptBlip, kRadarBlipCount> blips;
    std::array<Pool, 3> pools;  // peds, vehicles, objects
    std::map<std::pair<int32_t, uint16_t>, std::vector<int32_t>> entityState;
    std::map<int32_t, std::pair<int32_t, int32_t>> carColours;
    std::array<uint8_t, kPlayerInfoSize> playerInfo{};  // player-info 0's record
    uint8_t clockHours = 0, clockMinutes = 0;
    int64_t gameNanos = 0;  // the game's time
    // A game minute's length and the time scale.
    int32_t msPerGameMinute = 0;
    float timeScale = 0.0f;
  };
  struct Save : KeptWorld {
    std::array<int32_t, 3> stats{};  // the kill counter, the deaths, the mission attempts
    // The scripts: whether a mission runs, the fail byte, the on-mission word.
    bool missionRunning = false;
    uint8_t failCurrentMission = 0;
    int32_t onMissionFlag = 0;
    // The weather's old, new and forced kinds.
    int16_t weatherOld = 0, weatherNew = 0, weatherForced = 0;
    // The wanted cap, written with the player's record: only when he was on foot.
    std::optional<int32_t> maxWantedLevel;
    HideoutGarage hideout;  // its door and the cars it stores
  };
  std::map<int32_t, Save> saves;  // by slot, the last save into it
  int loads = 0;                  // saves loaded
  int failedLoads = 0;            // loads that failed
  // The script's save menu: the save page the menu's process opened at a script's request (the game paused while it
  // is open), the slot the player chose on it (saved by the menu's next process), and a safehouse's script.
  bool savePageOpen = false;
  std::optional<int32_t> savePageSlot;
  struct SafehouseVisit {
    bool pageOpened = false;  // the save page opened while its script waited
    bool saved = false;       // and the player saved from it
  };
  bool safehouseAsking = false;   // the player walked in: its script asks for the menu at its next pass
  bool safehouseWaiting = false;  // it asked and waits until the menu is not active (HAS_SAVE_GAME_FINISHED)
  SafehouseVisit visit;           // the visit its script waits in
  std::vector<SafehouseVisit> safehouseVisits;  // the visits whose script went on, in order
  // A request still set when its safehouse's script went on (the save page never opened), and the pages such a
  // request opened later, unasked by then.
  bool requestLeftBehind = false;
  int savePagesOpenedLate = 0;
};
SaveLog& Saves();

// The player walks into his safehouse: its script asks the game's save menu at its next pass (ACTIVATE_SAVE_MENU),
// then waits in every pass until the menu is not active (HAS_SAVE_GAME_FINISHED) and goes on.
void WalkIntoSafehouse();

// The front end's new game, between frames, as the game runs it: the world torn down (every ped, vehicle and object
// deleted through its destructor's work, RemoveEntity; player info cleared; building swaps undone), then started again: the game's time 0, the call at `RestartSite` of ReInitGameObjectVariables
// (every radar trace freed, its generation word 1; no mission; the mission bytes and the stats 0), then the new
// game's player at his start at noon.
void NewGame();
// Loads the save last made into the slot, as the front end's load does: the world torn down and started again as for
// a new game, then, as far as the simulated host keeps a save, every record of it back (every radar trace,
// generation word and all; the ped, vehicle and object pools slot by slot; player info, the stats, the scripts'
// mission state, the clock and the game's time), then the game reaches its call of the work after a successful load
// (`AfterLoadSite`). False, with nothing done, when nothing was saved there.
bool LoadSave(int32_t slot);
// The player saves into the slot from the game's save menu, between frames: the menu open with the game paused, the
// save made as the menu's process makes it (the work before a save at `SaveMenuSite`, then the save), the menu shut.
// With the save page open (a script asked for it), the slot is chosen on it: the menu's next process saves into it
// and shuts the page.
void SaveFromMenu(int32_t slot);
// A load that fails (a damaged save): torn down and started again as for a load, then, as the game does when its
// load fails, torn down and started again once more (that second call of ReInitGameObjectVariables is one of its
// own, not `RestartSite`) and on as a new game.
void FailedLoad();

namespace detail {
// A pass of the safehouse's script, in the scripts' process.
void RunSafehouseScript();
// The menu's process with its save page: opens it at a script's request, saves into a chosen slot or leaves at the
// pause key, and shuts it. False when there is no save page to process.
bool ProcessSavePage(HostAddr menu, bool pauseKey);
// The world as a save keeps it and a load writes it back raw (the game's time before the clock, whose next minute is
// due from the time it is set at); the replay's playback keeps it the same way.
void KeepWorld(SaveLog::KeptWorld& kept);
void GiveWorldBack(const SaveLog::KeptWorld& kept);
}  // namespace detail

}  // namespace sim
