// The simulated host's new game and load, as the game runs them between frames. A load: the world torn down through
// the destructors' work, then started again through the one call at RestartSite (the radar's traces freed with their
// generation words at 1, no mission, the mission bytes and the stats zeroed, the game's time 0), then the radar's
// traces, the ped, vehicle and object pools, player info, the stats, the mission state, the clock and the game's time
// as they were saved, then its call of the work after a successful load, once. A handle kept from before the load
// names what the save holds in its slot: a free slot's handle is stale, as in the game. The pause menu's new game:
// the frame that asks it draws nothing, then the game's shutdown deletes the world and reaches its call of
// CPools::ShutDown, and its initialise makes the pools again (every slot's id 0) and a new game; the game's time
// carries on. At either call the game is torn down: a call of the game from there is a host fault.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "kit/code_writer.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_save.h"
#include "kit/host_script.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/host_world_effects.h"
#include "kit/pools.h"
#include "kit/script_commands.h"
#include "sim/replay.h"
#include "sim/saves.h"
#include "sim/script/script_world.h"
#include "sim/state.h"
#include "sim/world.h"
#include "tests/support/event_order.h"
#include "tests/support/sim_fixture.h"

namespace {

using SaveLoadTest = testing_support::SimTest;

void SaveIntoSlot(int32_t slot) { kSaveGameToSlot(kSaveManager.Addr(), slot); }

bool BlipHeld(int32_t blip) {
  for (const sim::ScriptBlip& b : sim::ScriptBlips())
    if (b.handle == blip) return true;
  return false;
}

TEST_F(SaveLoadTest, TheLoadGivesBackTheTracesAndPoolsThenReachesTheCallAfterIt) {
  const HostAddr ped = sim::CreatePed(5, {800.0f, -930.0f, 35.75f});
  const HostAddr car = sim::CreateVehicle(90, {820.0f, -930.0f, 35.75f});
  const HostAddr object = sim::CreateObject(151, {810.0f, -925.0f, 35.75f});
  int32_t blip = -1;
  kScriptAddBlipForCoord(100.0f, 100.0f, 20.0f, &blip);
  const int32_t pedHandle = sim::ScriptHandle(ped), carHandle = sim::ScriptHandle(car);
  SaveIntoSlot(3);

  // Play on: the ped gone, the car moved, another object made, the blip removed.
  sim::RemoveEntity(ped);
  sim::MoveEntity(car, {900.0f, -900.0f, 35.75f});
  const HostAddr later = sim::CreateObject(152, {805.0f, -925.0f, 35.75f});
  kScriptRemoveBlip(blip);
  ASSERT_FALSE(BlipHeld(blip));

  // What the work after the load finds when the game reaches it.
  static std::function<void()> look;
  static HostAddr previous = 0;
  bool everythingBack = false;
  look = [&] {
    everythingBack = sim::ScriptHandle(ped) == pedHandle && sim::ScriptHandle(car) == carHandle &&
                     sim::EntityPosition(car).x == 820.0f && ObjectPool().Contains(object) &&
                     sim::ScriptHandle(later) == -1 && BlipHeld(blip);
  };
  previous = kit::InstallCall(kAfterLoadSite.addr, kit::ModuleClosure(std::function<void()>([] {
                                                                        look();
                                                                        kit::CallAt<void>(previous, "AfterLoadSite");
                                                                      }),
                                                                      "TestAfterLoad"));
  const int loads = sim::Saves().loads;
  ASSERT_TRUE(sim::LoadSave(3));
  kit::InstallCall(kAfterLoadSite.addr, previous);
  EXPECT_TRUE(everythingBack);
  EXPECT_EQ(sim::Saves().loads, loads + 1) << "the game's own work after the load ran once";
  EXPECT_TRUE(testing_support::InOrder(sim::Events(), {"site RestartSite", "site AfterLoadSite",
                                                       "host DoGameSpecificStuffAfterSucessLoad"}));

  EXPECT_FALSE(sim::LoadSave(5)) << "nothing saved there";
  EXPECT_EQ(sim::Saves().loads, loads + 1);
}

// A handle kept from before the load names what the save holds in its slot: none for an entity made since (the
// handle is stale: a command given it counts as a fault, as the game would crash on it), and the save's own for one
// it holds, though that one had been removed before the load. A pointer kept names whatever stands in its slot.
TEST_F(SaveLoadTest, AHandleKeptFromBeforeTheLoadNamesWhatTheSaveHoldsInItsSlot) {
  const HostAddr saved = sim::CreatePed(5, {800.0f, -930.0f, 35.75f});
  const int32_t savedHandle = kPedHandle(saved);
  SaveIntoSlot(2);
  sim::RemoveEntity(saved);
  const HostAddr made = sim::CreatePed(5, {805.0f, -930.0f, 35.75f});
  ASSERT_EQ(made, saved) << "the slot the removed one left";
  const int32_t madeHandle = kPedHandle(made);
  ASSERT_EQ(kPedOfHandle(savedHandle), 0u);
  ASSERT_TRUE(sim::LoadSave(2));
  EXPECT_EQ(kPedOfHandle(savedHandle), saved) << "the save's own is back";
  EXPECT_EQ(kPedOfHandle(madeHandle), 0u) << "stale";
  EXPECT_EQ(kPedHandle(made), savedHandle) << "the pointer kept names the save's own";
  EXPECT_EQ(sim::EntityPosition(made).x, 800.0f);
}

// ---- the restart ----

HostAddr Trace(uint32_t i) { return kRadarBlips.Addr() + i * kRadarBlipSize; }

// Runs `look` at one of the game's calls where it is torn down (the restart call by default), before the routine it
// reaches; the call is the host's own again afterwards.
struct AtTheRestartCall {
  explicit AtTheRestartCall(std::function<void()> look, HostAddr site = kRestartSite.addr) : site(site) {
    Look() = std::move(look);
    Previous() = kit::InstallCall(site, kit::ModuleClosure(std::function<void()>([] {
                                                             Look()();
                                                             kit::CallAt<void>(Previous(), "TornDownSite");
                                                           }),
                                                           "TestRestart"));
  }
  ~AtTheRestartCall() { kit::InstallCall(site, Previous()); }
  HostAddr site;
  static std::function<void()>& Look() {
    static std::function<void()> look;
    return look;
  }
  static HostAddr& Previous() {
    static HostAddr previous = 0;
    return previous;
  }
};

// A world with something of everything the restart takes down or starts again.
struct Played {
  HostAddr ped = 0, car = 0, object = 0, building = 0;
  int32_t pedBlip = -1, pointBlip = -1;
};
Played PlaySome() {
  Played p;
  p.ped = sim::CreatePed(5, {800.0f, -930.0f, 35.75f});
  p.car = sim::CreateVehicle(90, {820.0f, -930.0f, 35.75f});
  p.object = sim::CreateObject(151, {810.0f, -925.0f, 35.75f});
  p.building = sim::CreateBuilding(245, {830.0f, -920.0f, 34.75f});
  kScriptSwapBuildingModel(830.0f, -920.0f, 34.75f, 5.0f, 245, 281);
  kScriptPedGetValue(p.ped, &p.pedBlip);
  kScriptAddBlipForCoord(100.0f, 100.0f, 20.0f, &p.pointBlip);
  kKillCounter.Write(7);
  kGameStatCounter.Write(2);
  kStatMissionAttempts.Write(3);
  kPlayerInfoMoney.Write(sim::PlayerInfo(0), 500);
  kScriptSetTimeOfDay(21, 30);
  EXPECT_TRUE(sim::StartMissionAsPlayer(4));
  sim::RunFrames(10);
  return p;
}

bool PoolsEmpty() { return PedPool().FreeSlots() == PedPool().Capacity() && VehiclePool().FreeSlots() == VehiclePool().Capacity() && ObjectPool().FreeSlots() == ObjectPool().Capacity(); }

void ExpectStartedAgain() {
  for (uint32_t i = 0; i < kRadarBlipCount; ++i) {
    EXPECT_EQ(kRadarBlipActive.Read(Trace(i)), 0) << "trace " << i;
    EXPECT_EQ(kRadarBlipGeneration.Read(Trace(i)), 1) << "trace " << i;
  }
  EXPECT_EQ(kFailCurrentMission.Read(), 0);
  EXPECT_EQ(kAlreadyRunningAMissionScript.Read(), 0);
  EXPECT_EQ(kOnMissionFlag.Read(), 0);
  EXPECT_FALSE(sim::Script().missionRunning);
  EXPECT_EQ(kKillCounter.Read(), 0);
  EXPECT_EQ(kGameStatCounter.Read(), 0);
  EXPECT_EQ(kStatMissionAttempts.Read(), 0);
}

// The pause menu's new game: the frame that asks it runs the game's process and draws nothing; then, between frames,
// the shutdown deletes the world and reaches its call of CPools::ShutDown (never the restart call), and the
// initialise makes the pools again, every slot's id back to 0: the new player takes the old one's slot and handle.
// The cheats' reset releases the weather and the time scale; the clock starts at noon at 1000 ms a minute; the game's
// time carries on.
TEST_F(SaveLoadTest, ANewGameShutsTheGameDownAndInitialisesItBetweenFrames) {
  const Played p = PlaySome();
  const HostAddr oldPlayer = sim::PlayerPed();
  const int32_t oldPlayerHandle = kPedHandle(oldPlayer), pedHandle = kPedHandle(p.ped);
  kWeatherForced.Write(2);
  kTimeScale.Write(0.5f);
  kMsPerGameMinute.Write(50);
  const uint32_t before = kTimeInMilliseconds.Read();
  ASSERT_GT(before, 0u);
  int atTheCall = 0;
  {
    AtTheRestartCall look(
        [&] {
          ++atTheCall;
          EXPECT_TRUE(PoolsEmpty()) << "every ped, vehicle and object deleted first";
          EXPECT_EQ(kRadarBlipActive.Read(Trace(p.pedBlip & 0xFFFF)), 0) << "the ped's blip cleared by its destructor";
          EXPECT_NE(kRadarBlipActive.Read(Trace(p.pointBlip & 0xFFFF)), 0) << "a blip on a point stands until the call";
          EXPECT_EQ(sim::PlayerPed(), 0u) << "player info cleared";
          EXPECT_EQ(kPlayerInfoMoney.Read(sim::PlayerInfo(0)), 0);
          EXPECT_GE(kTimeInMilliseconds.Read(), before) << "the game's time carries on";
          EXPECT_EQ(kEntityModelIndex.Read(p.building), 245) << "the swap undone";
          EXPECT_EQ(kKillCounter.Read(), 7) << "the stats start again only at the initialise";
        },
        kPoolsShutDownSite.addr);
    sim::NewGame();
  }
  EXPECT_EQ(atTheCall, 1);
  const std::vector<std::string> events = sim::Events();
  EXPECT_TRUE(testing_support::InOrder(events, {"host GameProcess", "host new game between frames", "host CGame::ShutDown",
                                                "site PoolsShutDownSite", "host CPools::ShutDown",
                                                "host CGame::Initialise"}));
  EXPECT_EQ(testing_support::CountEvents(events, "present"), 0) << "the frame that asked it draws nothing";
  EXPECT_EQ(testing_support::CountEvents(events, "2D pass"), 0);
  EXPECT_EQ(testing_support::CountEvents(events, "site RestartSite"), 0);
  EXPECT_EQ(sim::Log().poolsShutDowns, 1);
  ExpectStartedAgain();
  const HostAddr player = sim::PlayerPed();
  EXPECT_EQ(player, oldPlayer) << "the new player in the first free slot, the old one's";
  EXPECT_EQ(kPedHandle(player), oldPlayerHandle) << "its id back to 0, then 1 again: the old handle names him";
  EXPECT_EQ(kPedOfHandle(pedHandle), 0u) << "the old ped's handle names nothing";
  const HostPool pools[] = {PedPool(), VehiclePool(), ObjectPool()};
  for (const HostPool& pool : pools)
    for (int32_t i = &pool == &pools[0] ? 1 : 0; i < pool.Capacity(); ++i) ASSERT_EQ(pool.Flag(i), 0x80) << i;
  EXPECT_EQ(sim::EntityPosition(player).x, sim::kPlayerStart.x);
  EXPECT_EQ(kClockHours.Read(), 12);
  EXPECT_EQ(kClockMinutes.Read(), 0);
  EXPECT_EQ(kMsPerGameMinute.Read(), 1000);
  EXPECT_EQ(kWeatherForced.Read(), -1);
  EXPECT_EQ(kTimeScale.Read(), 1.0f);
  EXPECT_GE(kTimeInMilliseconds.Read(), before);
  EXPECT_EQ(kGameState.Read(), kGameStatePlaying);
  EXPECT_EQ(kFrontEndWantToRestart.Read(kFrontEndMenu), 0);
  EXPECT_TRUE(BuildingPool().Contains(p.building)) << "buildings stay";
  sim::RunFrames(2);
  EXPECT_EQ(testing_support::CountEvents(sim::Events(), "present"), 1) << "the next frames are drawn";
}

// A plug-in's new game: the flag set in the game's process or in its 2D pass starts it between frames; set in the 2D
// pass, the rest of that frame is drawn. Out of play, or at the game's first start, the game would initialise a
// second world or go to its start menu: a host fault.
TEST_F(SaveLoadTest, TheRestartFlagStartsANewGameOnlyInPlay) {
  struct Case {
    const char* what;
    int32_t state;
    uint8_t firstTime;
    bool starts;
  } const cases[] = {
      {"in play", kGameStatePlaying, 0, true},
      {"initialising", kGameStateInitPlaying, 0, false},
      {"the first start", kGameStatePlaying, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int newGames = sim::Log().newGames, outOfPlay = sim::Log().newGamesOutOfPlay;
    kGameState.Write(c.state);
    kFrontEndFirstTime.Write(kFrontEndMenu, c.firstTime);
    kFrontEndWantToRestart.Write(kFrontEndMenu, 1);
    sim::RunFrames(1);
    EXPECT_EQ(sim::Log().newGames, newGames + (c.starts ? 1 : 0));
    EXPECT_EQ(sim::Log().newGamesOutOfPlay, outOfPlay + (c.starts ? 0 : 1));
    EXPECT_EQ(kFrontEndWantToRestart.Read(kFrontEndMenu), 0);
    kGameState.Write(kGameStatePlaying);
    kFrontEndFirstTime.Write(kFrontEndMenu, 0);
  }
  ExpectHostFaults();
}

// The save's records come back after the restart call, then the call after a successful load.
TEST_F(SaveLoadTest, ALoadStartsAgainThenGivesBackTheSavesRecords) {
  const Played p = PlaySome();
  const int32_t pedHandle = sim::ScriptHandle(p.ped);
  const uint32_t savedAt = kTimeInMilliseconds.Read();
  SaveIntoSlot(4);
  sim::RunFrames(5);
  kKillCounter.Write(11);
  kScriptSetTimeOfDay(9, 0);
  int atTheCall = 0;
  {
    AtTheRestartCall look([&] {
      ++atTheCall;
      EXPECT_TRUE(PoolsEmpty()) << "before the save's records come back";
    });
    ASSERT_TRUE(sim::LoadSave(4));
  }
  EXPECT_EQ(atTheCall, 1);
  EXPECT_TRUE(testing_support::InOrder(sim::Events(), {"site RestartSite", "host ReInitGameObjectVariables",
                                                       "site AfterLoadSite"}));
  EXPECT_EQ(sim::ScriptHandle(p.ped), pedHandle);
  EXPECT_TRUE(BlipHeld(p.pedBlip));
  EXPECT_TRUE(BlipHeld(p.pointBlip));
  EXPECT_EQ(kKillCounter.Read(), 7);
  EXPECT_EQ(kGameStatCounter.Read(), 2);
  EXPECT_EQ(kStatMissionAttempts.Read(), 3);
  EXPECT_TRUE(sim::Script().missionRunning);
  EXPECT_EQ(kAlreadyRunningAMissionScript.Read(), 1);
  EXPECT_NE(sim::PlayerPed(), 0u) << "player info as saved";
  EXPECT_EQ(kPlayerInfoMoney.Read(sim::PlayerInfo(0)), 500);
  EXPECT_EQ(kClockHours.Read(), 3) << "the clock as saved: 21:00 moved on six hours by the work before the save";
  EXPECT_EQ(kTimeInMilliseconds.Read(), savedAt);
}

// A failed load reaches the restart call once, as every load does, then starts again a second time through a call of
// its own and goes on as a new game; the call after a successful load is not reached.
TEST_F(SaveLoadTest, AFailedLoadStartsAgainTwiceAndGoesOnAsANewGame) {
  PlaySome();
  int atTheCall = 0;
  {
    AtTheRestartCall look([&] { ++atTheCall; });
    sim::FailedLoad();
  }
  EXPECT_EQ(atTheCall, 1);
  EXPECT_EQ(testing_support::CountEvents(sim::Events(), "host ReInitGameObjectVariables"), 2);
  EXPECT_EQ(testing_support::CountEvents(sim::Events(), "site AfterLoadSite"), 0);
  ExpectStartedAgain();
  EXPECT_NE(sim::PlayerPed(), 0u);
  EXPECT_EQ(sim::EntityPosition(sim::PlayerPed()).x, sim::kPlayerStart.x);
}

// A new game or a load during a replay's playback: the playback ends with the world torn down and the replay records
// again; nothing of the world copied away at its start is written over the new one, whose scripts and world step run.
TEST_F(SaveLoadTest, ANewGameOrALoadDropsAPlaybackUnderWay) {
  struct Case {
    const char* what;
    bool load;
  } const cases[] = {{"a new game", false}, {"a load", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    constexpr int32_t kSlot = 6;
    if (c.load) SaveIntoSlot(kSlot);
    sim::RunFrames(10);  // the replay records the player's last seconds
    {
      bool once = false;
      AtTheRestartCall trigger(
          [&] {
            if (!std::exchange(once, true)) kReplayTriggerPlayback(0, 0.0f, 0.0f, 0.0f, 1);
          },
          kGameProcessSite.addr);
      sim::RunFrames(1);
    }
    ASSERT_TRUE(sim::Replays().replaying);
    ASSERT_NE(kHostBusyFlag.Read(), 0);
    if (c.load) {
      ASSERT_TRUE(sim::LoadSave(kSlot));
    } else {
      sim::NewGame();
    }
    EXPECT_FALSE(sim::Replays().replaying);
    EXPECT_EQ(kHostBusyFlag.Read(), 0) << "recording again";
    const HostAddr player = sim::PlayerPed();
    ASSERT_NE(player, 0u);
    const sim::Vec3 at = sim::EntityPosition(player);
    const HostAddr car = sim::CreateVehicle(90, {at.x + 20.0f, at.y, at.z});
    const int32_t carHandle = sim::ScriptHandle(car);
    const int minutes = kClockHours.Read() * 60 + kClockMinutes.Read();
    sim::RunFrames(300);  // past the end the playback would have had
    EXPECT_EQ(sim::PlayerPed(), player);
    EXPECT_NEAR(sim::EntityPosition(player).x, at.x, 0.5f);
    EXPECT_EQ(sim::ScriptHandle(car), carHandle) << "the new world stands";
    EXPECT_GT(kClockHours.Read() * 60 + kClockMinutes.Read(), minutes) << "the world step runs";
    sim::RemoveEntity(car);
  }
}

// A new game (and a failed load, going on as one) ends with the first script pass: the scripts' process once, then
// the camera's process, before the first frame; the start script makes the player in it. With the scripts' entry
// returning at once from the restart's call on (a patch still standing when the world starts again), the pass makes
// nothing and the camera follows no one; the next scripts' process that runs makes him.
TEST_F(SaveLoadTest, TheFirstScriptPassMakesTheNewGamesPlayer) {
  struct Case {
    const char* what;
    void (*restart)();
    HostAddr site;  // the call where the world is torn down
    bool entryReturns;
  } const cases[] = {
      {"a new game", [] { sim::NewGame(); }, kPoolsShutDownSite.addr, false},
      {"a failed load", [] { sim::FailedLoad(); }, kRestartSite.addr, false},
      {"a new game, the scripts' entry returning", [] { sim::NewGame(); }, kPoolsShutDownSite.addr, true},
      {"a failed load, the scripts' entry returning", [] { sim::FailedLoad(); }, kRestartSite.addr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    static bool entryReturns;
    static HostAddr previous;
    entryReturns = c.entryReturns;
    previous = kit::InstallCall(c.site, kit::ModuleClosure(std::function<void()>([] {
                                                             kit::CallAt<void>(previous, "TornDownSite");
                                                             if (entryReturns) kit::WriteBytes(kMissionScriptsEntry, {0xC3});
                                                           }),
                                                           "TestEntryAfterTheCall"));
    const int withoutPlayer = sim::Log().cameraProcessesWithoutPlayer;
    c.restart();
    kit::InstallCall(c.site, previous);
    EXPECT_TRUE(testing_support::InOrder(sim::Events(), {"host first script pass", "host CameraProcess"}));
    EXPECT_EQ(sim::PlayerPed() == 0, c.entryReturns);
    EXPECT_EQ(sim::Log().cameraProcessesWithoutPlayer, withoutPlayer + (c.entryReturns ? 1 : 0));
    kit::WriteBytes(kMissionScriptsEntry, kMissionScriptsEntryOwn);
    sim::RunFrames(1);
    ASSERT_NE(sim::PlayerPed(), 0u);
    EXPECT_EQ(sim::EntityPosition(sim::PlayerPed()).x, sim::kPlayerStart.x);
    EXPECT_EQ(PedPool().SlotOf(sim::PlayerPed()), 0) << "one player";
  }
}


// At the calls where the game is torn down (its player records cleared, its world deleted), a plug-in's code that
// calls the game, a routine or a script command, is a host fault; going on to the game's own routine behind the call
// is not.
TEST_F(SaveLoadTest, ACallOfTheGameWhereItIsTornDownIsAHostFault) {
  struct Case {
    const char* what;
    HostAddr site;
    void (*restart)();
    void (*call)();
    bool fault;
  };
  void (*const load)() = [] {
    SaveIntoSlot(0);
    ASSERT_TRUE(sim::LoadSave(0));
  };
  void (*const newGame)() = [] { sim::NewGame(); };
  void (*const nothing)() = [] {};
  void (*const command)() = [] { kScriptSetTimeOfDay(9, 0); };
  void (*const routine)() = [] { kCameraGetState(kTheCamera.Addr()); };
  const Case cases[] = {
      {"the restart call, only on", kRestartSite.addr, load, nothing, false},
      {"the restart call, a script command", kRestartSite.addr, load, command, true},
      {"the restart call, a routine", kRestartSite.addr, load, routine, true},
      {"the pools' shutdown call, only on", kPoolsShutDownSite.addr, newGame, nothing, false},
      {"the pools' shutdown call, a script command", kPoolsShutDownSite.addr, newGame, command, true},
      {"the pools' shutdown call, a routine", kPoolsShutDownSite.addr, newGame, routine, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::ClearHostFaults();
    {
      AtTheRestartCall look(c.call, c.site);
      c.restart();
    }
    EXPECT_EQ(!sim::HostFaults().empty(), c.fault);
    kCameraGetState(kTheCamera.Addr());
    sim::RunFrames(1);
    EXPECT_EQ(sim::HostFaults().empty(), !c.fault) << "nothing more once the game's routine ran";
  }
  sim::ClearHostFaults();
}

// ---- the game's simple values and the wanted cap ----

// A value the save stores: what it is when saved, what play makes of it after, and what a new game or a load's
// start again leaves (the wanted cap: nothing of the game's but a load sets it back).
struct SavedValue {
  const char* name;
  void (*set)(float value);
  float (*read)();
  float saved, later, startedAgain;
  bool keptByANewGame;
};

void PrintTo(const SavedValue& v, std::ostream* os) { *os << v.name; }

const SavedValue kSavedValues[] = {
    {"GameMinute", [](float ms) { kMsPerGameMinute.Write(static_cast<int32_t>(ms)); },
     [] { return static_cast<float>(kMsPerGameMinute.Read()); }, 2000.0f, 10.0f, 1000.0f, false},
    {"TimeScale", [](float scale) { kTimeScale.Write(scale); }, [] { return kTimeScale.Read(); }, 0.5f, 2.0f, 1.0f,
     false},
    {"WeatherForced", [](float weather) { kScriptForceWeather(static_cast<int32_t>(weather)); },
     [] { return static_cast<float>(kWeatherForced.Read()); }, 2.0f, 3.0f, -1.0f, false},
    {"WeatherShowing", [](float weather) { kScriptForceWeather(static_cast<int32_t>(weather)); },
     [] { return static_cast<float>(kWeatherNew.Read()); }, 2.0f, 3.0f, 0.0f, false},
    {"WantedCap", [](float level) { sim::SetMaxWantedLevelByScript(static_cast<int32_t>(level)); },
     [] { return static_cast<float>(kMaxWantedLevel.Read()); }, 2.0f, 5.0f, 5.0f, true},
};

class SavedValuesTest : public testing_support::SimTest, public ::testing::WithParamInterface<SavedValue> {};

TEST_P(SavedValuesTest, TheSaveStoresItAndALoadGivesItBack) {
  const SavedValue& v = GetParam();
  v.set(v.saved);
  SaveIntoSlot(1);
  v.set(v.later);
  sim::RunFrames(2);
  ASSERT_FLOAT_EQ(v.read(), v.later);
  ASSERT_TRUE(sim::LoadSave(1));
  EXPECT_FLOAT_EQ(v.read(), v.saved);
  sim::RunFrames(2);
  EXPECT_FLOAT_EQ(v.read(), v.saved);
}

TEST_P(SavedValuesTest, ANewGameAndAFailedLoadStartItAgainOrLeaveIt) {
  const SavedValue& v = GetParam();
  for (void (*restart)() : {&sim::NewGame, &sim::FailedLoad}) {
    v.set(v.later);
    restart();
    EXPECT_FLOAT_EQ(v.read(), v.keptByANewGame ? v.later : v.startedAgain);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, SavedValuesTest, ::testing::ValuesIn(kSavedValues),
                         [](const auto& info) { return std::string(info.param.name); });

// A value no save keeps that every restart starts again, a load's too: the two densities (the population's and the car
// control's initialise, again at a load's restart), the flying-cars and wheels-only cheat switches (the cheats' reset
// before any restart).
struct StartedAgainValue {
  const char* name;
  void (*set)(float value);
  float (*read)();
  float later, startedAgain;
};

void PrintTo(const StartedAgainValue& v, std::ostream* os) { *os << v.name; }

const StartedAgainValue kStartedAgainValues[] = {
    {"CarDensity", [](float density) { kScriptSetDensityA(density); }, [] { return sim::Script().densityA; }, 0.0f,
     1.0f},
    {"PedDensity", [](float density) { kScriptSetDensityB(density); }, [] { return sim::Script().densityB; }, 3.0f,
     1.0f},
    {"FlyingCarsCheat", [](float on) { kFlyingCarsFlag.Write(static_cast<uint8_t>(on)); },
     [] { return static_cast<float>(kFlyingCarsFlag.Read()); }, 1.0f, 0.0f},
    {"WheelsOnlyCheat", [](float on) { kWheelsOnlyFlag.Write(static_cast<uint8_t>(on)); },
     [] { return static_cast<float>(kWheelsOnlyFlag.Read()); }, 1.0f, 0.0f},
};

class StartedAgainValuesTest : public testing_support::SimTest,
                               public ::testing::WithParamInterface<StartedAgainValue> {};

TEST_P(StartedAgainValuesTest, ANewGameALoadAndAFailedLoadStartItAgain) {
  const StartedAgainValue& v = GetParam();
  const auto load = [] { ASSERT_TRUE(sim::LoadSave(1)); };
  for (const std::function<void()>& restart : {std::function<void()>(sim::NewGame), std::function<void()>(load),
                                               std::function<void()>(sim::FailedLoad)}) {
    v.set(v.later);
    SaveIntoSlot(1);
    sim::RunFrames(1);
    ASSERT_FLOAT_EQ(v.read(), v.later);
    restart();
    EXPECT_FLOAT_EQ(v.read(), v.startedAgain);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, StartedAgainValuesTest, ::testing::ValuesIn(kStartedAgainValues),
                         [](const auto& info) { return std::string(info.param.name); });

// The cap goes with the player's record, which a save made in a car does not hold: a load then leaves the cap that
// stands (what the game's load does then is not known).
TEST_F(SaveLoadTest, ASaveMadeInACarHoldsNoWantedCap) {
  const HostAddr car = sim::CreateVehicle(90, {820.0f, -930.0f, 35.75f});
  kScriptWarpPedIntoVehicle(sim::PlayerPed(), car);
  ASSERT_NE(kPedInVehicle.Read(sim::PlayerPed()), 0);
  sim::SetMaxWantedLevelByScript(2);
  SaveIntoSlot(1);
  EXPECT_FALSE(sim::Saves().saves.at(1).maxWantedLevel.has_value());
  sim::SetMaxWantedLevelByScript(5);
  ASSERT_TRUE(sim::LoadSave(1));
  EXPECT_EQ(kMaxWantedLevel.Read(), 5);
}

// The save menu's save: the menu open with the game paused while it saves, as it stood before afterwards.
TEST_F(SaveLoadTest, TheSaveMenusSaveRunsTheWorkBeforeASaveThenSaves) {
  const int before = sim::Log().saveMenus;
  sim::SaveFromMenu(6);
  EXPECT_EQ(sim::Log().saveMenus, before + 1);
  ASSERT_EQ(sim::Saves().slots.back(), 6);
  EXPECT_EQ(kFrontEndMenuOpen.Read(kFrontEndMenu), 0);
  EXPECT_EQ(kUserPause.Read(), 0);
}

}  // namespace
