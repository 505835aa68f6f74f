// Where the game itself does not check what it is given (a ped's 13 weapon slots, a weapon's model, a special
// model's request, the one mission space), driven through every feature that reaches it: the simulated host counts
// each crossing as a fault that would crash or corrupt the game.
#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/host_helpers.h"
#include "core/mission_request.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_weapon_info.h"
#include "menu/menu_engine.h"
#include "minigames/deals/distribution_deals.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/streaming.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/screen.h"
#include "tests/support/script_calls.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"
#include "trainer/spawning.h"

namespace {

using testing_support::ActivateListRow;
using testing_support::ScriptCallsOf;

constexpr int kWeaponsRow = 4, kMissionsRow = 7;

class WeaponAndMissionLimitsTest : public testing_support::EffectTest {
 protected:
  static HostAddr Player() { return GetLocalPlayerPed(); }
  static HostAddr Slot(HostAddr ped, int32_t weapon) {
    return kPedWeaponSlots.At(ped, static_cast<uint32_t>(weapon), kPedWeaponSlotSize);
  }
  // The ped has the weapon with ammunition, and the model the game puts in his hand is there.
  static bool Holds(HostAddr ped, int32_t weapon) {
    const int32_t model = kWeaponInfoModelIndex.Read(kGetWeaponInfo(weapon));
    return kWeaponSlotType.Read(Slot(ped, weapon)) == weapon && kWeaponSlotTotalAmmo.Read(Slot(ped, weapon)) > 0 &&
           (model < 0 || sim::IsModelLoaded(model));
  }
  size_t LogLines(const std::string& text) const {
    const std::string log = ReadGameFile("VelmoraLog.txt");
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }
  void Tap(int vk, int times = 1) {
    for (int i = 0; i < times; ++i) {
      PressKey(vk);
      RunFrames(1);
    }
  }
};

TEST_F(WeaponAndMissionLimitsTest, EveryFeatureStaysInsideWhatTheGameDoesNotCheck) {
  const HostAddr ped = sim::CreatePed(10, {815.0f, -935.0f, 35.75f});
  int failed = 0;
  struct Limit {
    const char* feature;
    std::function<void()> drive;
    std::function<void()> check;
  } const limits[] = {
      // A mission runs, so that a fail sent for the number would show.
      {"Mission ID: a number below 0",
       [this] {
         StartMissionAndWait(20);
         ASSERT_TRUE(sim::Script().missionRunning);
         sim::Script().calls.clear();
         g_nMissionId = -3;  // no key types a minus there; the runner's `set` can write one
         RunFrames(1);
         Tap(testing_support::kVkMenuToggle);
         Tap(testing_support::kVkDown, kMissionsRow);
         Tap(testing_support::kVkEnter);
         Tap(testing_support::kVkDown);
         Tap(testing_support::kVkEnter);
         RunFrames(2);
         Tap(testing_support::kVkMenuToggle);
       },
       [this] {
         EXPECT_EQ(ScriptCallsOf(1116) + ScriptCallsOf(1047), 0u);
         EXPECT_TRUE(sim::Script().missionRunning) << "the running mission is not failed for it";
         EXPECT_EQ(kFailCurrentMission.Read(), 0);
         EXPECT_EQ(LogLines("Mission -3 not started: missions are numbered from 0"), 1u);
         SettleMissions();
       }},
      {"Give Weapons: rows 13 and 200, types no ped carries",
       [] {
         ActivateListRow(2, 13, GiveWeaponFromList);
         ActivateListRow(2, 200, GiveWeaponFromList);
       },
       [&] {
         EXPECT_EQ(ScriptCallsOf(434), 0u);
         EXPECT_EQ(LogLines("Weapon type 13 not given: peds carry weapon types 0 to 12"), 1u);
         EXPECT_EQ(LogLines("not given"), 1u) << "said once";
       }},
      {"Give Weapons: row 8", [] { ActivateListRow(2, 8, GiveWeaponFromList); },
       [] { EXPECT_TRUE(Holds(Player(), 8)); }},
      {"Set Active Weapon Type: rows 9 and 13",
       [] {
         ActivateListRow(2, 9, SetActiveWeaponFromList);
         ActivateListRow(2, 13, SetActiveWeaponFromList);
       },
       [] {
         const HostAddr current = GetPlayerCurrentWeapon();
         EXPECT_EQ(kWeaponSlotType.Read(current), 9);
         EXPECT_TRUE(sim::IsModelLoaded(kWeaponInfoModelIndex.Read(kGetWeaponInfo(9))));
       }},
      {"Give Sniper Rifle", [] { Start("Give Sniper Rifle"); }, [] { EXPECT_TRUE(Holds(Player(), 7)); }},
      {"Give RPG", [] { Start("Give RPG"); }, [] { EXPECT_TRUE(Holds(Player(), 8)); }},
      {"Give Molotov", [] { Start("Give Molotov"); }, [] { EXPECT_TRUE(Holds(Player(), 10)); }},
      {"Give Grenade", [] { Start("Give Grenade"); }, [] { EXPECT_TRUE(Holds(Player(), 11)); }},
      {"Weapons Pack", [] { Start("Weapons Pack"); },
       [] {
         for (int32_t weapon = 1; weapon <= 12; ++weapon) EXPECT_TRUE(Holds(Player(), weapon)) << weapon;
       }},
      {"Can ya take this piece?", [] { Start("Can ya take this piece?"); },
       [] { EXPECT_EQ(kWeaponSlotTotalAmmo.Read(Slot(Player(), 2)), 100); }},
      {"Give Everyone RPGs", [] { Start("Give Everyone RPGs"); }, [&] { EXPECT_TRUE(Holds(ped, 8)); }},
      {"Give Everyone M4s", [] { Start("Give Everyone M4s"); }, [&] { EXPECT_TRUE(Holds(ped, 6)); }},
      {"Give Everyone Snipers", [] { Start("Give Everyone Snipers"); }, [&] { EXPECT_TRUE(Holds(ped, 7)); }},
      {"Give Everyone Random Weapons",
       [] {
         Start("Disarm All Peds");
         Start("Give Everyone Random Weapons");
       },
       [&] { EXPECT_TRUE(Holds(ped, kPedCurrentWeaponSlot.Read(ped))); }},
      {"Ped Spawning with the weapon 5",
       [] {
         g_nSpawnPedWeapon = 5;
         g_nMenuListModelId = 12;
         SpawnPedFromList();
       },
       [] {
         HostAddr spawned = 0;
         PedPool().ForEach([&](HostAddr p) {
           if (kEntityModelIndex.Read(p) == 12) spawned = p;
         });
         ASSERT_NE(spawned, 0u);
         EXPECT_TRUE(Holds(spawned, 5));
       }},
      {"Clone Player (Regular Ped)", [] { ClonePlayerAsPed(); },
       [] {
         HostAddr clone = 0;
         PedPool().ForEach([&](HostAddr p) {
           if (p != Player() && kEntityModelIndex.Read(p) == 0) clone = p;
         });
         ASSERT_NE(clone, 0u);
         for (int32_t weapon = 1; weapon <= 12; ++weapon) {
           if (kWeaponSlotTotalAmmo.Read(Slot(Player(), weapon)) > 0) {
             EXPECT_TRUE(Holds(clone, weapon)) << weapon;
           }
         }
       }},
      {"Player Model: a special model of 9 characters, then one of 5",
       [] {
         sim::AddArchiveEntry("LONGNAME9", 4096, 64);  // the page offers "Spawn" for a name the archive holds
         std::strcpy(g_szTypedPedName, "longname9");
         SetPlayerModelTyped();
       },
       [this] {
         EXPECT_EQ(ScriptCallsOf(850), 0u);
         EXPECT_EQ(ScriptCallsOf(851), 0u);
         EXPECT_EQ(sim::SpecialModelOf(Player()), "");
         EXPECT_EQ(LogLines("Script command PedRequestSpecialModel not run: a text key longer than 7 characters"), 1u);
         std::strcpy(g_szTypedPedName, "misty");
         SetPlayerModelTyped();
         EXPECT_EQ(sim::SpecialModelOf(Player()), "MISTY");
       }},
      {"Mission List over a running mission",
       [&] {
         StartMissionAndWait(20);
         sim::Script().calls.clear();
         failed = sim::Script().missionsFailed;
         ActivateListRow(2, 30, StartMissionFromList);
       },
       [&] {
         EXPECT_EQ(ScriptCallsOf(1116), 1u);
         EXPECT_EQ(ScriptCallsOf(1047), 0u) << "never over the old one in the same frame";
         RunFrames(1);
         // The game runs its scripts before the game step: the old record ends first, then the step loads.
         EXPECT_EQ(sim::Script().missionsFailed, failed + 1);
         EXPECT_EQ(ScriptCallsOf(1047), 1u);
         ASSERT_FALSE(sim::Script().missionsStarted.empty());
         EXPECT_EQ(sim::Script().missionsStarted.back(), 30);
         EXPECT_EQ(kAlreadyRunningAMissionScript.Read(), 1);
       }},
      {"Start Random Mission over a running mission",
       [this] {
         StartMissionAndWait(20);
         Start("Start Random Mission");
       },
       [this] {
         const size_t started = sim::Script().missionsStarted.size();
         RunFrames(3);
         ASSERT_EQ(sim::Script().missionsStarted.size(), started + 1);
         EXPECT_GE(sim::Script().missionsStarted.back(), 2);
       }},
  };
  for (const Limit& limit : limits) {
    SCOPED_TRACE(limit.feature);
    limit.drive();
    limit.check();
    for (const sim::FaultCount& f : sim::HostFaults()) ADD_FAILURE() << f.name << ": " << f.count;
    sim::ClearHostFaults();
  }
}

// ---- mission requests the old mission does not clear, and weapon rows the game has no slot for ----

constexpr char kWaitingText[] = "Waiting for the current mission to end...";
constexpr char kNotEndedText[] = "Mission not started: the current mission did not end";
constexpr char kOtherStartedText[] = "Mission not started: another mission started";
// Frames a wait for the host's scripts gets: they take a fail at their next run, so a few are plenty; a row whose
// wait never ends fails there instead of spinning.
constexpr int kFramesForTheScripts = 30;
// With no mission running, what holds the request is the deals game, which fails every mission.
constexpr char kDealsWaitingText[] = "Waiting: Distribution Lite fails every mission...";
constexpr char kDealsDroppedText[] = "Mission not started: Distribution Lite fails every mission";

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// The game seconds from `since` to when the text was last handed to the host's message display; -1 when never.
double ShownAfter(const std::string& text, uint32_t since) {
  const auto& shown = sim::ShownMessages();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (Narrow(it->text) == text && it->shownAt >= since) return (it->shownAt - since) / 1000.0;
  return -1.0;
}

class MissionRequestTest : public WeaponAndMissionLimitsTest {
 protected:
  // No mission runs, none is asked to fail, no request waits, nothing of the last case is left.
  void Settle() { SettleMissions(); }
  void StartDealsGame() {
    Start("Minigame: Distribution Lite");
    RunFrames(3);
    ASSERT_NE(g_Deals.minigameActive, 0);
    // Its intro takes the player's control (SET_PLAYER_CONTROL 0), and no effect runs meanwhile: A skips it below 15 s.
    RunFrames(6 * 30);
    PressPadButtons(sim::kPadA);
    ASSERT_EQ(kPadDisabledControls.Read(GetLocalPlayerPad()), 0) << "the intro over";
    const int failed = sim::Script().missionsFailed;
    ASSERT_TRUE(sim::StartMissionAsPlayer(5));
    RunFrames(2);
    ASSERT_EQ(sim::Script().missionsFailed, failed + 1) << "the deals game fails every mission while it runs";
  }
  // "Mission Loader" > "Mission ID: %d" with a number typed and Enter on it; the menu stays open.
  void PressMissionIdRow(int32_t mission) {
    g_nMissionId = mission;
    g_nMenuDepth = 0;
    g_anMenuSelection[0] = g_anMenuSelection[1] = 0;
    Tap(testing_support::kVkMenuToggle);
    Tap(testing_support::kVkDown, kMissionsRow);
    Tap(testing_support::kVkEnter);
    Tap(testing_support::kVkDown);
    Tap(testing_support::kVkEnter);
  }
  // The same, and the menu closed.
  void StartMissionById(int32_t mission) {
    PressMissionIdRow(mission);
    Tap(testing_support::kVkMenuToggle);
  }
  // "Mission Loader" > "Cancel Current Mission", and the menu closed.
  void CancelCurrentMission() {
    g_nMenuDepth = 0;
    g_anMenuSelection[0] = g_anMenuSelection[1] = 0;
    Tap(testing_support::kVkMenuToggle);
    Tap(testing_support::kVkDown, kMissionsRow);
    Tap(testing_support::kVkEnter);
    Tap(testing_support::kVkDown, 2);
    Tap(testing_support::kVkEnter);
    Tap(testing_support::kVkMenuToggle);
  }
};

// Every way the module asks a mission to fail (the three ways to start one, "Cancel Current Mission", the "Mission
// Failed" effect, the deals game), with a mission running and with none. A running mission is failed, and a
// mission asked for loads; with none running the command is not sent, so the game's fail byte never waits for the
// player's next mission: he starts his own after it and plays on.
TEST_F(MissionRequestTest, TheFailIsSentOnlyWhileAMissionRunsAndNeverFailsThePlayersNextMission) {
  constexpr int32_t kAnyRandomMission = 0;
  CChaosEffect* run = nullptr;
  struct Sender {
    const char* feature;
    int32_t loads;  // the mission it starts (kAnyRandomMission: one of 2 to 79); -1: it starts none
    std::function<void()> send;
    std::function<void()> done;
  } const senders[] = {
      {"Mission List", 30, [] { ActivateListRow(2, 30, StartMissionFromList); }, [] {}},
      {"Mission ID", 42, [this] { StartMissionById(42); }, [] {}},
      {"Start Random Mission", kAnyRandomMission,
       [&] {
         run = Start("Start Random Mission");
         RunFrames(2);  // the first tick fails the mission, the second asks for one
       },
       [&] { RunOut(run); }},
      {"Cancel Current Mission", -1, [this] { CancelCurrentMission(); }, [] {}},
      {"Mission Failed", -1, [&] { run = Start("Mission Failed"); }, [&] { RunOut(run); }},
      {"the deals game, which fails missions every frame", -1,
       [this] {
         Start("Minigame: Distribution Lite");
         RunFrames(30);
         ASSERT_NE(g_Deals.minigameActive, 0);
       },
       [] { g_Deals.minigameActive = 0; }},
  };
  for (const bool missionRuns : {false, true}) {
    for (const Sender& sender : senders) {
      SCOPED_TRACE(testing::Message() << sender.feature << (missionRuns ? ", a mission running" : ", none running"));
      Settle();
      if (missionRuns) StartMissionAndWait(20);
      ASSERT_EQ(sim::Script().missionRunning, missionRuns);
      sim::Script().calls.clear();
      const int failed = sim::Script().missionsFailed;
      const size_t started = sim::Script().missionsStarted.size();
      sender.send();
      RunFrames(3);  // the scripts' next run takes the fail; the step after it loads the mission asked for
      sender.done();
      if (missionRuns) {
        EXPECT_GE(ScriptCallsOf(1116), 1u);
        EXPECT_EQ(sim::Script().missionsFailed, failed + 1) << "the old mission failed";
      } else {
        EXPECT_EQ(ScriptCallsOf(1116), 0u) << "no fail while no mission runs";
        EXPECT_EQ(sim::Script().missionsFailed, failed);
      }
      if (sender.loads >= 0) {
        EXPECT_EQ(sim::Script().missionsStarted.size(), started + 1) << "the mission asked for loaded";
        EXPECT_TRUE(sim::Script().missionRunning);
        const int32_t loaded = sim::Script().missionsStarted.size() > started ? sim::Script().missionsStarted.back() : -1;
        if (sender.loads == kAnyRandomMission) {
          EXPECT_GE(loaded, 2);
          EXPECT_LE(loaded, 79);
        } else {
          EXPECT_EQ(loaded, sender.loads);
        }
        CancelCurrentMission();
        RunFrames(1);
      }
      ASSERT_FALSE(sim::Script().missionRunning);
      EXPECT_EQ(kFailCurrentMission.Read(), 0) << "no fail waits";
      // His own mission, as he walks into its marker.
      const int failedBefore = sim::Script().missionsFailed;
      ASSERT_TRUE(sim::StartMissionAsPlayer(5));
      RunFrames(5);
      EXPECT_TRUE(sim::Script().missionRunning) << "his mission plays on";
      EXPECT_EQ(sim::Script().missionsFailed, failedBefore);
      ScriptFailMission();
      RunFrames(1);
      EXPECT_EQ(GetWaitingMission(), -1);
    }
  }
}

// Whatever asks for a mission, while the old one's record does not clear (the deals game failing missions every
// frame, a mission that ignores the fail, the player's own mission started once the old one ended or in its place)
// the request says on screen that it waits, is dropped with a message within a few seconds of game time, and is
// never loaded later, when the mission space clears.
TEST_F(MissionRequestTest, ARequestTheOldMissionDoesNotClearIsDroppedWithAMessageAndNeverLoads) {
  CChaosEffect* randomRun = nullptr;
  struct Requester {
    const char* feature;
    bool failsFirst;  // it fails the old mission a step before it asks: the space is free at its request
    std::function<void()> request;  // made in the last frame it runs, or without a frame
    std::function<void()> done;
  } const requesters[] = {
      {"Mission List", false, [] { ActivateListRow(2, 30, StartMissionFromList); }, [] {}},
      {"Mission ID", false, [this] { PressMissionIdRow(42); }, [this] { Tap(testing_support::kVkMenuToggle); }},
      {"Start Random Mission", true,
       [&] {
         randomRun = Start("Start Random Mission");
         RunFrames(2);  // the first tick fails the mission, the second asks for one
       },
       [&] { RunOut(randomRun); }},
  };
  struct Blocker {
    const char* what;
    std::function<void()> before;  // before the request
    std::function<void()> after;   // right after the request
    const char* message;
    const char* messageWhenFailedFirst;
    std::function<void()> release;  // the mission space clears
    const char* waiting = kWaitingText;
  } const blockers[] = {
      {"the deals game fails missions every frame",
       [this] {
         StartMissionAndWait(20);
         StartDealsGame();
       },
       [] {}, kDealsDroppedText, kDealsDroppedText, [] { g_Deals.minigameActive = 0; }, kDealsWaitingText},
      {"the mission ignores the fail",
       [this] {
         StartMissionAndWait(20);
         sim::Script().missionIgnoresFail = true;
       },
       [] {}, kNotEndedText, kNotEndedText,
       [] {
         sim::Script().missionIgnoresFail = false;
         ScriptFailMission();
       }},
      // No mission ran; his starts once the scripts have taken the fail the request asked.
      {"the player starts a mission once the old one ended", [] {},
       [this] {
         for (int frame = 0; frame < kFramesForTheScripts && kFailCurrentMission.Read() != 0; ++frame) RunFrames(1);
         ASSERT_EQ(kFailCurrentMission.Read(), 0) << "the scripts took the fail";
         ASSERT_TRUE(sim::StartMissionAsPlayer(5));
       },
       kOtherStartedText, kOtherStartedText, [] { ScriptFailMission(); }},
      // His starts in the scripts' run that ends the old record: the space is never seen free.
      {"the player starts a mission in the old one's place", [this] { StartMissionAndWait(20); },
       [this] {
         sim::StartMissionAsPlayerAtScriptsRun(5);
         const size_t started = sim::Script().missionsStarted.size();
         for (int frame = 0; frame < kFramesForTheScripts && sim::Script().missionsStarted.size() == started; ++frame)
           RunFrames(1);
         ASSERT_GT(sim::Script().missionsStarted.size(), started) << "the player's mission started";
         ASSERT_EQ(sim::Script().missionsStarted.back(), 5);
       },
       kNotEndedText, kOtherStartedText, [] { ScriptFailMission(); }},
  };
  for (const Blocker& blocker : blockers) {
    for (const Requester& requester : requesters) {
      SCOPED_TRACE(testing::Message() << requester.feature << ", " << blocker.what);
      Settle();
      blocker.before();
      const size_t loads = ScriptCallsOf(1047);
      requester.request();
      const uint32_t askedAt = GetGameTimeMs();
      ASSERT_NE(GetWaitingMission(), -1);
      blocker.after();
      const char* message = requester.failsFirst ? blocker.messageWhenFailedFirst : blocker.message;
      for (int frame = 1; frame <= 30 * 8 && GetWaitingMission() != -1; ++frame) {
        RunFrames(1);
        if (frame == 75) {
          EXPECT_TRUE(testing_support::Shows(blocker.waiting)) << "half way";
        }
      }
      EXPECT_EQ(GetWaitingMission(), -1);
      const double droppedAfter = ShownAfter(message, askedAt);
      if (message != kOtherStartedText) {
        EXPECT_GE(droppedAfter, kMissionRequestWaitSeconds - 0.2);
        EXPECT_LE(droppedAfter, kMissionRequestWaitSeconds + 0.2);
      } else {
        EXPECT_GE(droppedAfter, 0.0);
        EXPECT_LE(droppedAfter, 0.2) << "at once";
      }
      RunFrames(1);
      EXPECT_TRUE(testing_support::Shows(message));
      EXPECT_FALSE(testing_support::Shows(blocker.waiting));
      blocker.release();
      RunFrames(30);
      EXPECT_FALSE(sim::Script().missionRunning) << "the mission space is free";
      EXPECT_EQ(ScriptCallsOf(1047), loads) << "a dropped request never loads";
      requester.done();
    }
  }
}

// While "Suspend Mission Flow" holds the scripts, the old mission never takes the fail a request asked: the request is
// dropped, and takes its fail back with it. Once the scripts run again the player's mission plays on.
TEST_F(MissionRequestTest, ADroppedRequestTakesBackTheFailItAsked) {
  CChaosEffect* randomRun = nullptr;
  struct Requester {
    const char* feature;
    std::function<void()> request;
    std::function<void()> done;
  } const requesters[] = {
      {"Mission List", [] { ActivateListRow(2, 30, StartMissionFromList); }, [] {}},
      {"Mission ID", [this] { StartMissionById(42); }, [] {}},
      {"Start Random Mission",
       [&] {
         randomRun = Start("Start Random Mission");
         RunFrames(2);  // the first tick fails the mission, the second asks for one
       },
       [&] { RunOut(randomRun); }},
  };
  for (const Requester& requester : requesters) {
    SCOPED_TRACE(requester.feature);
    Settle();
    StartMissionAndWait(20);
    CChaosEffect* suspend = Start("Suspend Mission Flow");
    RunFrames(1);
    const int failed = sim::Script().missionsFailed;
    const size_t loads = ScriptCallsOf(1047);
    requester.request();
    ASSERT_NE(GetWaitingMission(), -1);
    EXPECT_EQ(kFailCurrentMission.Read(), 2) << "the fail stands, unread";
    for (int frame = 0; frame < 30 * 8 && GetWaitingMission() != -1; ++frame) RunFrames(1);
    ASSERT_EQ(GetWaitingMission(), -1);
    EXPECT_TRUE(testing_support::Shows(kNotEndedText));
    EXPECT_EQ(kFailCurrentMission.Read(), 0) << "taken back with the request";
    End(suspend);
    RunFrames(30);
    EXPECT_TRUE(sim::Script().missionRunning) << "his mission plays on";
    EXPECT_EQ(sim::Script().missionsFailed, failed);
    EXPECT_EQ(ScriptCallsOf(1047), loads);
    requester.done();
  }
}

// The wait is of game time: through a pause the request waits, saying so, and loads once the game runs on and the
// old mission ends. A request made while another waits replaces it: only the last one loads, once.
TEST_F(MissionRequestTest, ARequestWaitsThroughAPauseAndTheLastOneMadeIsTheOneLoaded) {
  Settle();
  StartMissionAndWait(20);
  sim::Script().calls.clear();
  kUserPause.Write(1);
  ActivateListRow(2, 30, StartMissionFromList);
  RunFrames(30 * 10);
  EXPECT_EQ(GetWaitingMission(), 30);
  EXPECT_TRUE(testing_support::Shows(kWaitingText));
  EXPECT_EQ(ShownAfter(kNotEndedText, 0), -1.0);
  ActivateListRow(2, 31, StartMissionFromList);
  ActivateListRow(2, 32, StartMissionFromList);
  kUserPause.Write(0);
  RunFrames(2);
  ASSERT_EQ(ScriptCallsOf(1047), 1u);
  ASSERT_FALSE(sim::Script().missionsStarted.empty());
  EXPECT_EQ(sim::Script().missionsStarted.back(), 32);
  RunFrames(2);
  EXPECT_FALSE(testing_support::Shows(kWaitingText)) << "gone once it loads";
  RunFrames(30 * 6);
  EXPECT_EQ(ScriptCallsOf(1047), 1u);
  EXPECT_FALSE(testing_support::Shows(kWaitingText));
}

// Each press of a row past type 12 in any of the three weapon lists ("Give Weapons", "Set Active Weapon Type",
// and "Spawn" > "Ped Spawning" > "Spawn Options" > "Weapon") says on screen, by the row's name, that the game has
// no slot for it, the first press and every one after; a row the game has a slot for says nothing.
TEST_F(WeaponAndMissionLimitsTest, AWeaponRowTheGameHasNoSlotForSaysSoAtEveryPress) {
  constexpr int kSpawnRow = 1, kPedSpawningRow = 1, kSpawnOptionsRow = 3, kWeaponRow = 0;
  const std::vector<int> giveWeapons = {kWeaponsRow, 1}, setActive = {kWeaponsRow, 2},
                         spawnOptions = {kSpawnRow, kPedSpawningRow, kSpawnOptionsRow, kWeaponRow};
  const struct {
    const char* page;
    const std::vector<int>& path;  // the rows entered down to the list
    int pageSteps, downs;          // MenuRight moves 10 rows
    const char* notice;            // null: none
  } cases[] = {
      {"Give Weapons", giveWeapons, 1, 3, "No slot for HeliCannon"},
      {"Give Weapons", giveWeapons, 20, 0, "No slot for Weapon 200"},
      {"Give Weapons", giveWeapons, 1, 2, nullptr},
      {"Set Active Weapon Type", setActive, 1, 3, "No slot for HeliCannon"},
      {"Set Active Weapon Type", setActive, 25, 5, "No slot for Weapon 255"},
      {"Set Active Weapon Type", setActive, 0, 9, nullptr},
      {"Spawn Options > Weapon", spawnOptions, 1, 3, "No slot for HeliCannon"},
      {"Spawn Options > Weapon", spawnOptions, 20, 0, "No slot for Weapon 200"},
      {"Spawn Options > Weapon", spawnOptions, 1, 2, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << ", row " << c.pageSteps * 10 + c.downs);
    g_nMenuDepth = 0;
    std::fill(std::begin(g_anMenuSelection), std::end(g_anMenuSelection), 0);
    sim::ShownMessages().clear();
    RunFrames(1);
    Tap(testing_support::kVkMenuToggle);
    for (int row : c.path) {
      Tap(testing_support::kVkDown, row);
      Tap(testing_support::kVkEnter);
    }
    Tap(testing_support::kVkRight, c.pageSteps);
    Tap(testing_support::kVkDown, c.downs);
    for (int press = 1; press <= 3; ++press) {
      Tap(testing_support::kVkEnter);
      RunFrames(1);
      if (c.notice == nullptr) {
        EXPECT_TRUE(sim::ShownMessages().empty()) << Narrow(sim::ShownMessages().back().text);
        continue;
      }
      ASSERT_EQ(sim::ShownMessages().size(), static_cast<size_t>(press)) << "one notice a press";
      EXPECT_EQ(Narrow(sim::ShownMessages().back().text), c.notice);
      EXPECT_EQ(sim::ShownMessages().back().ms, 1000u);
      EXPECT_TRUE(testing_support::Shows(c.notice));
      RunFrames(40);  // the notice has gone before the next press
      EXPECT_FALSE(testing_support::Shows(c.notice));
    }
    Tap(testing_support::kVkMenuToggle);
  }
  EXPECT_EQ(g_nSpawnPedWeapon, 12) << "the spawn options keep the row picked last";
  EXPECT_EQ(LogLines("not given"), 1u) << "the log says it once";
}

}  // namespace
