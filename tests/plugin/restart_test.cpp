// The game starting again: its new game (from the pause menu, or "New Game :tf:" asking it) passes the call of its
// pools' shutdown, a load and a failed load the restart call; the module takes both and forgets there, before anything
// of the new game or the save is back, and sends nothing: the game is torn down there. What the module kept from
// before must not act on what stands in its place: a run's blip whose handle the new game's first blip takes again, a
// ped queued for deletion whose slot the new player takes, "Pacifist"'s count of the kills (zeroed, or the save's), a
// mission waiting to load once the old one ends (the mission bytes start again), the deals game's intro holding the
// player's control (given back at its next step, to the player of the world started again).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "chaos/chaos_effect.h"
#include "core/host_holds.h"
#include "core/mission_request.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_save.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"
#include "minigames/deals/distribution_deals.h"
#include "kit/script_commands.h"
#include "sim/saves.h"
#include "sim/script/script_world.h"
#include "sim/streaming.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/script_calls.h"
#include "trainer/autosave.h"
#include "trainer/menu_actions.h"
#include "trainer/player_options.h"
#include "trainer/spawning.h"

namespace {

using testing_support::ScriptCallsOf;

constexpr int32_t kSaveSlot = 0;
constexpr int32_t kRequestedMission = 30;
constexpr int32_t kKillsBefore = 5, kKillsInTheSave = 9;

void SaveIntoSlot(int32_t slot) { kSaveGameToSlot(kSaveManager.Addr(), slot); }

int32_t GameBlipAt(float x) {
  int32_t blip = -1;
  kScriptAddBlipForCoord(x, 100.0f, 20.0f, &blip);
  return blip;
}

bool OnRadar(int32_t blip) {
  const std::vector<sim::ScriptBlip> held = sim::ScriptBlips();
  return std::ranges::any_of(held, [&](const sim::ScriptBlip& b) { return b.handle == blip; });
}

class RestartTest;

// Which of the game's restarts: what it writes of the values it starts again differs.
enum RestartKind { kNewGameKind, kLoadKind, kFailedLoadKind };

// How the game starts again.
struct Restart {
  const char* name;
  void (*restart)();
  RestartKind kind;
};

// What the module kept from before, and how it must stand after.
struct Kept {
  const char* name;
  void (*keep)(RestartTest& test);
  void (*after)(RestartTest& test);
};

class RestartTest : public testing_support::EffectTest,
                    public ::testing::WithParamInterface<std::tuple<Kept, Restart>> {
 public:
  void Frames(int n) { RunFrames(n); }

  CChaosEffect* run = nullptr;
  int32_t blip = -1;
  size_t callsAtRestart = 0;
};

// ---- how the game starts again ----

void NewGame() { sim::NewGame(); }
void NewGameTf() {
  RestartTest::Start("New Game :tf:");
  sim::RunFrames(1);
}
void FailedLoad() { sim::FailedLoad(); }
void Load() { ASSERT_TRUE(sim::LoadSave(kSaveSlot)); }

const Restart kRestarts[] = {
    {"NewGame", NewGame, kNewGameKind},
    {"NewGameTf", NewGameTf, kNewGameKind},
    {"FailedLoad", FailedLoad, kFailedLoadKind},
    {"Load", Load, kLoadKind},
};

// ---- what the module kept ----

// The run's blip takes the first trace with generation 2, as the new game's (or the save's world's) first blip does
// there after the restart: the same handle.
void KeepARunsBlip(RestartTest& t) {
  kScriptRemoveBlip(GameBlipAt(-300.0f));  // the trace's generation 1, as a restart leaves it
  SaveIntoSlot(kSaveSlot);
  t.run = t.Start("Create Radar Blip");
  ASSERT_EQ(sim::ScriptBlips().size(), 1u);
  t.blip = sim::ScriptBlips()[0].handle;
}
void TheNewFirstBlipStaysAtTheRunsEnd(RestartTest& t) {
  const int32_t theirs = GameBlipAt(-500.0f);
  ASSERT_EQ(theirs, t.blip) << "the new game's first blip has the run's handle";
  t.RunOut(t.run);
  EXPECT_TRUE(OnRadar(theirs));
  EXPECT_EQ(ScriptCallsOf(kScriptRemoveBlip.opcode, t.callsAtRestart), 0u);
}

// The trainer's "Clone Player" makes a new player ped (in the second slot) and leaves the old one (the first) in the
// world, where "Delete Peds in Area" queues it. The new game's player, or the save's (saved in the first slot), takes
// the first slot after the restart.
void QueueAPedInTheFirstSlot(RestartTest&) {
  const HostAddr first = sim::PlayerPed();
  ASSERT_EQ(PedPool().SlotOf(first), 0);
  ClonePlayer();
  ASSERT_NE(sim::PlayerPed(), first);
  ASSERT_TRUE(PedPool().Contains(first));
  DeletePedsInArea();
}
// The pause menu's new game lets the frame that asks it run its game step: the queue may delete the old ped there,
// before the world goes; nothing of it is deleted once the new game stands.
void TheNewPlayerStays(RestartTest& t) {
  const HostAddr player = sim::PlayerPed();
  ASSERT_EQ(player, PedPool().At(0));
  const size_t afterTheRestart = sim::Script().calls.size();
  t.Frames(3);
  EXPECT_EQ(sim::PlayerPed(), player);
  EXPECT_TRUE(PedPool().Contains(player));
  EXPECT_EQ(ScriptCallsOf(kScriptDeletePed.opcode, afterTheRestart), 0u);
}

// "Pacifist" counts from 5 kills; the save has 9, a new game none.
void CountKills(RestartTest& t) {
  kKillCounter.Write(kKillsInTheSave);
  SaveIntoSlot(kSaveSlot);
  kKillCounter.Write(kKillsBefore);
  t.run = t.Start("Pacifist");
  t.Frames(2);
}
void NoKillBeforeTheNextOne(RestartTest& t) {
  t.Frames(3);
  EXPECT_EQ(kPedHealth.Read(sim::PlayerPed()), 100.0f) << "no kill since the restart";
  kKillCounter.Write(kKillCounter.Read() + 1);
  t.Frames(1);
  EXPECT_EQ(kPedHealth.Read(sim::PlayerPed()), 0.0f) << "a kill after it counts";
}

// A mission that does not take the fail keeps the module's request waiting.
void WaitToLoadAMission(RestartTest& t) {
  ASSERT_TRUE(sim::StartMissionAsPlayer(20));
  sim::Script().missionIgnoresFail = true;
  ScriptStartMission(kRequestedMission);
  t.Frames(2);
  ASSERT_EQ(GetWaitingMission(), kRequestedMission);
}
void TheMissionIsDroppedWithAWord(RestartTest& t) {
  ASSERT_EQ(kAlreadyRunningAMissionScript.Read(), 0) << "no mission runs after the restart";
  t.Frames(3);
  EXPECT_EQ(GetWaitingMission(), -1);
  EXPECT_EQ(ScriptCallsOf(kScriptLoadMission.opcode, t.callsAtRestart), 0u);
  EXPECT_EQ(std::ranges::count(sim::Script().missionsStarted, kRequestedMission), 0);
  ASSERT_FALSE(sim::ShownMessages().empty());
  EXPECT_EQ(sim::ShownMessages().back().text, u"Mission not started: a new game or a load came first");
}

// The deals game's intro takes the player's control every frame (436 0).
int32_t PlayerControl() { return sim::Script().playerFlags[{0, 436}]; }
void PlayTheDealsIntro(RestartTest& t) {
  StartDistributionMinigame();
  t.Frames(30);
  ASSERT_TRUE(IsDistributionMinigameActive());
  ASSERT_EQ(PlayerControl(), 0) << "in the intro";
}
void ControlComesBackAtTheNextStep(RestartTest& t) {
  EXPECT_EQ(ScriptCallsOf(kScriptPlayerSetFlag.opcode, t.callsAtRestart), 0u) << "nothing sent where the game is torn down";
  t.Frames(2);
  EXPECT_FALSE(IsDistributionMinigameActive()) << "the play ends as when its van is lost";
  EXPECT_EQ(PlayerControl(), 1) << "control given back";
  EXPECT_NE(sim::PlayerPed(), 0u);
}

// A bodyguard spawned and saved: the load brings a ped back into his slot with the same flag byte, the save's own. Out of
// the player's reach after the restart, nothing of the module leads him or brings him along.
void SpawnABodyguardAndSave(RestartTest& t) {
  g_bBodyguards = 1;
  ASSERT_NE(SpawnPed(12), 0u);
  t.Frames(2);
  SaveIntoSlot(kSaveSlot);
}
int PedsTeleported() {
  int teleports = 0;
  for (const auto& [ped, times] : sim::EntityRoutines().pedTeleports) teleports += ped != sim::PlayerPed() ? times : 0;
  return teleports;
}
void NoFollowerIsBroughtAlong(RestartTest& t) {
  const int warps = sim::EntityRoutines().offScreenWarps, teleports = PedsTeleported();
  const sim::Vec3 at = sim::EntityPosition(sim::PlayerPed());
  sim::MoveEntity(sim::PlayerPed(), {at.x + 100.0f, at.y, at.z});
  t.Frames(3);
  EXPECT_EQ(sim::EntityRoutines().offScreenWarps, warps);
  EXPECT_EQ(PedsTeleported(), teleports);
}

const Kept kKept[] = {
    {"ARunsBlip", KeepARunsBlip, TheNewFirstBlipStaysAtTheRunsEnd},
    {"APedQueuedForDeletion", QueueAPedInTheFirstSlot, TheNewPlayerStays},
    {"PacifistsCount", CountKills, NoKillBeforeTheNextOne},
    {"AWaitingMission", WaitToLoadAMission, TheMissionIsDroppedWithAWord},
    {"TheDealsIntro", PlayTheDealsIntro, ControlComesBackAtTheNextStep},
    {"ABodyguard", SpawnABodyguardAndSave, NoFollowerIsBroughtAlong},
};

TEST_P(RestartTest, WhatTheModuleKeptLeavesTheWorldStartedAgainBe) {
  const auto& [kept, restart] = GetParam();
  SaveIntoSlot(kSaveSlot);
  kept.keep(*this);
  ASSERT_FALSE(HasFatalFailure());
  callsAtRestart = sim::Script().calls.size();
  const int restarts = sim::Saves().loads + sim::Saves().failedLoads + sim::Log().newGames;
  restart.restart();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(sim::Saves().loads + sim::Saves().failedLoads + sim::Log().newGames, restarts + 1);
  kept.after(*this);
}

INSTANTIATE_TEST_SUITE_P(Restarts, RestartTest, ::testing::Combine(::testing::ValuesIn(kKept), ::testing::ValuesIn(kRestarts)),
                         [](const ::testing::TestParamInfo<std::tuple<Kept, Restart>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// ---- the player's own values under the holds ----
// A value the module holds keeps the player's own from before its first holder, and the last holder writes it back.
// Across a restart that own is the world's before: what the new game or the save writes is his own once the holders
// end, however many hold it and whether they held at the restart or came after; what the game leaves as it stood
// (the wanted cap at a new game, the module's own switches) keeps his own of before.

struct HeldOwn {
  const char* name;
  void (*saved)();  // the save's value, before the save
  void (*own)();    // the player's own value, after the save
  std::vector<const char*> holders;
  bool holdFromTheRestart;  // the holders come only after the restart
  float (*read)();
  float held;
  float after[3];  // once the holders end, by RestartKind: a new game, a load, a failed load
};

void PrintTo(const HeldOwn& value, std::ostream* os) { *os << value.name; }

float GameMinute() { return static_cast<float>(kMsPerGameMinute.Read()); }
float TimeScale() { return kTimeScale.Read(); }
float WantedCap() { return static_cast<float>(kMaxWantedLevel.Read()); }
float Densities() { return sim::Script().densityA + sim::Script().densityB; }
float FlyingCars() { return kFlyingCarsFlag.Read(); }
float WheelsOnly() { return kWheelsOnlyFlag.Read(); }
float MirroredControls() { return g_bMirrorControls; }
void Nothing() {}

const HeldOwn kHeldOwns[] = {
    // The "Timer Length" row's own minute; the new game's 1000 ms, the save's 2000.
    {"TimelapsesMinute", [] { g_GameMinuteHold.SetOwn(2000); }, [] { g_GameMinuteHold.SetOwn(1500); }, {"Timelapse"},
     false, GameMinute, 10.0f, {1000.0f, 2000.0f, 1000.0f}},
    {"TheMinuteUnderTwoHolders", [] { g_GameMinuteHold.SetOwn(2000); }, [] { g_GameMinuteHold.SetOwn(1500); },
     {"Timelapse", "Timelapse"}, false, GameMinute, 10.0f, {1000.0f, 2000.0f, 1000.0f}},
    // The "Timescale" row's own speed; the game's 1.0 at every restart, the save's 0.8.
    {"SlowMosSpeed", [] { g_TimeScaleHold.SetOwn(0.8f); }, [] { g_TimeScaleHold.SetOwn(0.9f); }, {"Slow-mo"}, false,
     TimeScale, 0.5f, {1.0f, 0.8f, 1.0f}},
    {"TheSpeedHeldOnlyAfter", [] { g_TimeScaleHold.SetOwn(0.8f); }, [] { g_TimeScaleHold.SetOwn(0.9f); }, {"Slow-mo"},
     true, TimeScale, 0.5f, {1.0f, 0.8f, 1.0f}},
    // A mission's cap; a new game leaves it, the save gives its 4.
    {"NeverWantedsCap", [] { sim::SetMaxWantedLevelByScript(4); }, [] { sim::SetMaxWantedLevelByScript(3); },
     {"Never Wanted"}, false, WantedCap, 0.0f, {3.0f, 4.0f, 3.0f}},
    // The game's 1.0 each at every restart: the module sends it back.
    {"NoTrafficsDensities", Nothing, Nothing, {"No Traffic"}, false, Densities, 0.0f, {2.0f, 2.0f, 2.0f}},
    // The player's cheats typed before: every restart switches them off.
    {"BadFlyingCarsCheat", Nothing, [] { kFlyingCarsFlag.Write(1); }, {"Bad Flying Cars"}, false, FlyingCars, 1.0f,
     {0.0f, 0.0f, 0.0f}},
    {"WheelsOnlyCheat", Nothing, [] { kWheelsOnlyFlag.Write(1); }, {"WHEELSONLYPLEASE"}, false, WheelsOnly, 1.0f,
     {0.0f, 0.0f, 0.0f}},
    // The trainer's "Mirror Controls", off: nothing of the game touches it.
    {"MirroredControlsSwitch", Nothing, Nothing, {"Mirrored Controls"}, false, MirroredControls, 1.0f,
     {0.0f, 0.0f, 0.0f}},
};

class HeldOwnTest : public testing_support::EffectTest,
                    public ::testing::WithParamInterface<std::tuple<HeldOwn, Restart>> {
 protected:
  void StartHolders(const HeldOwn& value) {
    for (const char* name : value.holders) {
      runs.push_back(Start(name));
      ASSERT_NE(runs.back(), nullptr) << name;
    }
    RunFrames(2);
    ASSERT_FLOAT_EQ(value.read(), value.held);
  }

  std::vector<CChaosEffect*> runs;
};

TEST_P(HeldOwnTest, TheNewGamesOrTheSavesValueStandsOnceTheHoldersEnd) {
  const auto& [value, restart] = GetParam();
  value.saved();
  SaveIntoSlot(kSaveSlot);
  value.own();
  RunFrames(1);
  if (!value.holdFromTheRestart) StartHolders(value);
  ASSERT_FALSE(HasFatalFailure());
  restart.restart();
  ASSERT_FALSE(HasFatalFailure());
  RunFrames(2);
  if (value.holdFromTheRestart) StartHolders(value);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FLOAT_EQ(value.read(), value.held) << "the holders' value stands again";
  for (CChaosEffect* run : runs) RunOut(run);
  RunFrames(2);
  EXPECT_FLOAT_EQ(value.read(), value.after[restart.kind]);
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldOwnTest, ::testing::Combine(::testing::ValuesIn(kHeldOwns), ::testing::ValuesIn(kRestarts)),
                         [](const ::testing::TestParamInfo<std::tuple<HeldOwn, Restart>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// ---- a run's blip inside a save ----
// "Create Radar Blip" runs and the autosave saves the game: the save's trace holds exactly the run's blip. Loaded while
// the run goes on, the blip is back with it and still the run's: the run's end takes it off the radar, as it would
// without the load (the game's save repair does not clear a blip of its size). A save's own blip that took the same
// trace with the same generation marks another place and is left.

class BlipInSaveTest;

struct SavedBlipCase {
  const char* name;
  // From the run's start to just before its end; sets what the end must take off the radar and what must stay.
  void (*play)(BlipInSaveTest& test);
};

void PrintTo(const SavedBlipCase& c, std::ostream* os) { *os << c.name; }

class BlipInSaveTest : public testing_support::EffectTest, public ::testing::WithParamInterface<SavedBlipCase> {
 public:
  void Frames(int n) { RunFrames(n); }

  // The run's blip into the autosave's slot, as the trainer's autosave makes it at the game's autosave point.
  void Autosave() {
    g_bAutosaveEnabled = 1;
    sim::ReachAutosaveTrigger();
    RunFrames(2);
    ASSERT_FALSE(sim::Saves().slots.empty());
    ASSERT_EQ(sim::Saves().slots.back(), kSaveSlot);
  }
  CChaosEffect* StartRunsBlip() {
    CChaosEffect* started = Start("Create Radar Blip");
    EXPECT_EQ(sim::ScriptBlips().size(), 1u);
    runsBlip = sim::ScriptBlips().empty() ? -1 : sim::ScriptBlips().back().handle;
    return started;
  }

  CChaosEffect* run = nullptr;
  int32_t runsBlip = -1;
  int32_t removed = -1;  // the blip the run's end takes off the radar, or -1
  int32_t standing = -1;  // a blip that stands after the run's end, or -1
};

void LoadedDuringTheRun(BlipInSaveTest& t) {
  t.run = t.StartRunsBlip();
  t.Autosave();
  t.Frames(5);
  ASSERT_TRUE(sim::LoadSave(kSaveSlot));
  t.Frames(2);
  t.removed = t.runsBlip;
}

void LoadedTwice(BlipInSaveTest& t) {
  LoadedDuringTheRun(t);
  ASSERT_TRUE(sim::LoadSave(kSaveSlot));
  t.Frames(2);
}

// The new game frees the trace; the load brings the run's blip back into it.
void ANewGameThenTheLoad(BlipInSaveTest& t) {
  t.run = t.StartRunsBlip();
  t.Autosave();
  sim::NewGame();
  t.Frames(5);
  ASSERT_FALSE(OnRadar(t.runsBlip));
  ASSERT_TRUE(sim::LoadSave(kSaveSlot));
  t.Frames(2);
  t.removed = t.runsBlip;
}

// The save's own blip was saved into slot 1; slot 0, saved before it, frees its trace again; the run's blip takes the
// trace with the generation the save's own had; slot 1 loaded brings the save's own back.
void TheSavesOwnBlipInItsTraceAndGeneration(BlipInSaveTest& t) {
  SaveIntoSlot(0);
  const int32_t savesOwn = GameBlipAt(-300.0f);
  SaveIntoSlot(1);
  ASSERT_TRUE(sim::LoadSave(0));
  t.run = t.StartRunsBlip();
  ASSERT_EQ(t.runsBlip, savesOwn);
  t.Frames(2);
  ASSERT_TRUE(sim::LoadSave(1));
  t.Frames(2);
  t.standing = savesOwn;
}

// After a new game another run's blip takes the trace with the run's generation, the very handle: the first run's
// end leaves it, the second run's end takes it.
void AnotherRunsBlipAfterANewGame(BlipInSaveTest& t) {
  kScriptRemoveBlip(GameBlipAt(-300.0f));  // the trace's generation 1, as a restart leaves it
  t.run = t.StartRunsBlip();
  sim::NewGame();
  t.Frames(2);
  const int32_t first = t.runsBlip;
  CChaosEffect* second = t.StartRunsBlip();
  ASSERT_EQ(t.runsBlip, first);
  t.Frames(2);
  t.standing = t.runsBlip;
  const size_t calls = sim::Script().calls.size();
  t.RunOut(t.run);
  EXPECT_TRUE(OnRadar(t.standing)) << "the first run's end";
  EXPECT_EQ(ScriptCallsOf(kScriptRemoveBlip.opcode, calls), 0u);
  t.run = second;
  t.standing = -1;
  t.removed = t.runsBlip;
}

const SavedBlipCase kSavedBlipCases[] = {
    {"LoadedDuringTheRun", LoadedDuringTheRun},
    {"LoadedTwice", LoadedTwice},
    {"ANewGameThenTheLoad", ANewGameThenTheLoad},
    {"TheSavesOwnBlipInItsTraceAndGeneration", TheSavesOwnBlipInItsTraceAndGeneration},
    {"AnotherRunsBlipAfterANewGame", AnotherRunsBlipAfterANewGame},
};

TEST_P(BlipInSaveTest, TheRunsEndTakesOffTheRadarWhatIsItsOwn) {
  GetParam().play(*this);
  ASSERT_FALSE(HasFatalFailure());
  if (removed != -1) {
    ASSERT_TRUE(OnRadar(removed)) << "the run's blip stands until its end";
  }
  const size_t calls = sim::Script().calls.size();
  RunOut(run);
  RunFrames(2);
  if (removed != -1) {
    EXPECT_FALSE(OnRadar(removed)) << "the run's end took it off";
    EXPECT_EQ(ScriptCallsOf(kScriptRemoveBlip.opcode, calls), 1u);
  }
  if (standing != -1) {
    EXPECT_TRUE(OnRadar(standing)) << "left be";
    EXPECT_EQ(ScriptCallsOf(kScriptRemoveBlip.opcode, calls), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, BlipInSaveTest, ::testing::ValuesIn(kSavedBlipCases),
                         [](const ::testing::TestParamInfo<SavedBlipCase>& info) { return std::string(info.param.name); });

}  // namespace
