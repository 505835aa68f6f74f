// The actions on the player, his weapons, the peds and traffic around him, the cameras, the clock and weather and
// the loaders: called as their rows, hotkeys and effects call them, then a frame, then the world looked at.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "kit/virtual_keys.h"
#include "menu/menu_engine.h"
#include "plugin/main_menu.h"
#include "sim/script/script_world.h"
#include "sim/world.h"
#include "sim/world_state.h"
#include "tests/menu/menu_test_support.h"
#include "trainer/free_camera.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"

namespace {

using testing_support::ActivateListRow;
using testing_support::kVkDown;
using testing_support::kVkEnter;

// Runs the trainer's menu actions against a simulated host and checks what they leave behind. Most
// tests prepare a bit of the world, call an action directly, through ActivateListRow when it needs
// a row index, or by a key press, and run frames where the result comes later. They then read the
// host's own records through the k accessors, the trainer's g_ globals, or what the sim has
// logged. The table-driven tests run their cases on one world without a reset, so what one case
// leaves is what the next one starts from.
constexpr int16_t kCarModel = 90, kBoatModel = 140;

// Adds short readers of host state to the menu fixture. Each one looks the record up again when
// called, so a test that changes the player or the camera in between gets the current one.
class MenuActionsTest : public testing_support::MenuTest {
 protected:
  static HostAddr Player() { return sim::PlayerPed(); }
  // Offsets count from the fixed start position, not from where the ped stands now. The height
  // stays the same, so NearPlayer(24.9f) is exactly 24.9 units away from the start.
  static sim::Vec3 NearPlayer(float dx, float dy = 0.0f) {
    return {sim::kPlayerStart.x + dx, sim::kPlayerStart.y + dy, sim::kPlayerStart.z};
  }
  static HostAddr CurrentWeapon() { return GetPlayerCurrentWeapon(); }
  // The level is not in the ped itself: the ped holds the address of a wanted record and the level
  // is read from there. That address must be non-zero before this is called.
  static int32_t WantedLevel() { return kWantedLevel.Read(kPedWanted.Read(Player())); }
  // Gives an empty string when no message has been shown, so a failed expectation prints a
  // difference instead of reading the back of an empty list.
  static std::u16string LastMessage() {
    return sim::ShownMessages().empty() ? u"" : sim::ShownMessages().back().text;
  }
  // The sub-cameras lie one after another inside the camera record; the active index, read from
  // the same record, picks one in steps of kSubCameraSize.
  static HostAddr ActiveSubCamera() {
    const HostAddr camera = kTheCamera.Addr();
    return kCameraSubCameras.At(camera, kCameraActiveSubCamera.Read(camera), kSubCameraSize);
  }
};

TEST_F(MenuActionsTest, PlayerActionsChangeThePlayer) {
  // prepare puts the player in a state the action has to change, such as health 5 before "Give
  // Health", so that the check cannot pass on what was already there.
  struct Case {
    const char* name;
    void (*action)();
    std::function<void(HostAddr)> prepare;
    std::function<void(HostAddr)> check;
  };
  const Case cases[] = {
      {"Give All", GiveAllWeapons, [](HostAddr) {},
       [](HostAddr p) {
         // A weapon's slot number equals its type, so weapon 7 is looked for in slot 7. Slot 0
         // lies outside the loop and must still hold type 0 afterwards.
         for (uint32_t w = 1; w <= 12; ++w) {
           const HostAddr slot = kPedWeaponSlots.At(p, w, kPedWeaponSlotSize);
           EXPECT_EQ(kWeaponSlotType.Read(slot), static_cast<int32_t>(w));
           EXPECT_EQ(kWeaponSlotTotalAmmo.Read(slot), 25000) << "weapon " << w;
         }
         EXPECT_EQ(kWeaponSlotType.Read(kPedWeaponSlots.At(p, 0, kPedWeaponSlotSize)), 0);
       }},
      {"Give Health", GivePlayerHealth, [](HostAddr p) { kPedHealth.Write(p, 5.0f); },
       [](HostAddr p) { EXPECT_EQ(kPedHealth.Read(p), 100.0f); }},
      {"Give Armor", GivePlayerArmour, [](HostAddr) {}, [](HostAddr p) { EXPECT_EQ(kPedArmour.Read(p), 100.0f); }},
      {"Kill Player", KillPlayer, [](HostAddr) {}, [](HostAddr p) { EXPECT_EQ(kPedHealth.Read(p), 0.0f); }},
      {"Give Full Ammo", GiveFullAmmo, [](HostAddr p) { ScriptGiveWeapon(p, 2, 10); },
       [](HostAddr) { EXPECT_EQ(kWeaponSlotTotalAmmo.Read(CurrentWeapon()), 25000); }},
      {"Give Full Clip", GiveFullClip, [](HostAddr p) { ScriptGiveWeapon(p, 3, 10); },
       [](HostAddr) { EXPECT_EQ(kWeaponSlotClip.Read(CurrentWeapon()), 100); }},
      // Alive again after "Kill Player": a dead player's fire goes at once.
      {"Ignite Player", IgnitePlayer, [](HostAddr p) { kPedHealth.Write(p, 100.0f); },
       [](HostAddr p) { EXPECT_TRUE(sim::OnFire(p)); }},
      {"Remove All", RemoveAllWeapons, [](HostAddr p) { ScriptGiveWeapon(p, 5, 60); },
       [](HostAddr p) { EXPECT_EQ(kWeaponSlotType.Read(kPedWeaponSlots.At(p, 5, kPedWeaponSlotSize)), 0); }},
  };
  // The order of the table matters: the ped is not restored between cases, and "Kill Player"
  // leaves him at health 0 for those that follow.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare(Player());
    c.action();
    RunFrames(1);
    c.check(Player());
  }
}

TEST_F(MenuActionsTest, WantedLevelStepsReachTheHostWithoutABound) {
  RunFrames(1);
  // WantedLevel reads through this address, so the test stops here if the record is not there.
  ASSERT_NE(kPedWanted.Read(Player()), 0u);
  DecreaseWantedLevel();  // at 0 the host is asked for -1 and keeps 0
  EXPECT_EQ(WantedLevel(), 0);
  // No frame runs between the calls, yet the requests climb by one each time, so every step builds
  // on the level the one before it left.
  for (int i = 0; i < 7; ++i) IncreaseWantedLevel();  // the seventh asks for 7 past the host's 6
  RunFrames(1);
  EXPECT_EQ(WantedLevel(), 6);
  // The log keeps the levels as they were asked for, before the host limits them. That is how -1
  // and 7 show up here although the level itself stayed within 0 to 6.
  EXPECT_EQ(sim::World().wantedLevelsAsked, (std::vector<int32_t>{-1, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(MenuActionsTest, KillActionsSpareThePlayerAndKillAllCopsOnlyModelsOneToFour) {
  std::vector<HostAddr> peds;
  // Models 1 to 6 stand 3 units apart, from 3 to 18 units off. Models 5 and 6 are there to show
  // where the cop range ends.
  for (int16_t model = 1; model <= 6; ++model) peds.push_back(sim::CreatePed(model, NearPlayer(3.0f * model)));
  KillAllCops();
  RunFrames(1);
  // The index starts at 0 and the models at 1, so i < 4 means models 1 to 4: those are dead, while
  // 5 and 6 keep their full 100.
  for (size_t i = 0; i < peds.size(); ++i) EXPECT_EQ(kPedHealth.Read(peds[i]), i < 4 ? 0.0f : 100.0f) << "model " << i + 1;
  EXPECT_EQ(kPedHealth.Read(Player()), 100.0f);
  KillAllPeds();
  RunFrames(1);
  for (HostAddr ped : peds) EXPECT_EQ(kPedHealth.Read(ped), 0.0f);
  EXPECT_EQ(kPedHealth.Read(Player()), 100.0f);
}

TEST_F(MenuActionsTest, ExplodeAllCarsSetsEveryCarBurning) {
  // One vehicle is a car close by and the other a boat 500 units away, so neither distance nor
  // kind of vehicle may exempt one from the action.
  const HostAddr cars[] = {sim::CreateVehicle(kCarModel, NearPlayer(5)), sim::CreateVehicle(kBoatModel, NearPlayer(500))};
  ExplodeAllCars();
  RunFrames(1);
  for (HostAddr car : cars) EXPECT_EQ(kVehicleHealth.Read(car), -10.0f);
}

TEST_F(MenuActionsTest, DeleteInAreaQueuesWhatLiesInsideTheRangeAndSparesThePlayersVehicle) {
  // The bound is exclusive: with a range of 25 the ped at 24.9 is queued and the one at 25.0 is
  // not.
  g_nAreaRange = 25;
  const HostAddr inside = sim::CreatePed(7, NearPlayer(24.9f));
  sim::CreatePed(7, NearPlayer(0.0f, 25.0f));  // exactly on the range: kept
  const HostAddr ridden = sim::CreateVehicle(kCarModel, NearPlayer(2));
  const HostAddr near = sim::CreateVehicle(kCarModel, NearPlayer(-10));
  sim::CreateVehicle(kCarModel, NearPlayer(30));
  DeletePedsInArea();
  // Comparing the whole list also proves that the ped on the border and the player himself were
  // left out. No frame is run, so the queue is seen just as the action filled it.
  EXPECT_EQ(g_apPedDeletionList, std::vector<KeptEntity>{KeptEntity(inside)});

  sim::SetDriver(ridden, Player());
  // Of the cars at 2, 10 and 30 units, the first is spared because the player drives it and the
  // last is out of range, which leaves the one at -10.
  DeleteVehiclesInArea();
  EXPECT_EQ(g_apVehicleDeletionList, std::vector<KeptEntity>{KeptEntity(near)});
  // Emptied by hand so that the second call's result is not mixed with the entry from the first.
  g_apVehicleDeletionList.clear();
  kVehicleDriver.Write(ridden, 0);  // on foot again: nothing is spared
  DeleteVehiclesInArea();
  EXPECT_EQ(g_apVehicleDeletionList, (std::vector<KeptEntity>{KeptEntity(ridden), KeptEntity(near)}));
}

TEST_F(MenuActionsTest, ListRowsPassTheirIndexToTheHost) {
  // The second argument is the row index the action receives; here row 4 gives weapon 4, which
  // lands in slot 4.
  ActivateListRow(2, 4, GiveWeaponFromList);
  const HostAddr shotgun = kPedWeaponSlots.At(Player(), 4, kPedWeaponSlotSize);
  EXPECT_EQ(kWeaponSlotType.Read(shotgun), 4);
  EXPECT_EQ(kWeaponSlotTotalAmmo.Read(shotgun), 25000);
  ActivateListRow(2, 9, SetActiveWeaponFromList);
  EXPECT_EQ(kWeaponSlotType.Read(CurrentWeapon()), 9);
  ActivateListRow(2, 200, SetActiveWeaponFromList);  // no ped carries it: nothing changes
  EXPECT_EQ(kWeaponSlotType.Read(CurrentWeapon()), 9);

  ActivateListRow(2, 2, SetWeatherFromList);
  EXPECT_EQ(GetWeatherType(), 2);
  // Picking a weather also updates the type that the weather freeze holds, so the two agree after
  // the choice.
  EXPECT_EQ(g_nFreezeWeatherType, 2);
  ActivateListRow(2, 7, SetWeatherFromList);
  EXPECT_EQ(sim::Script().forcedWeather, 7);

  ActivateListRow(2, 60, StartMissionFromList);
  RunFrames(2);  // loaded once the host's scripts have run after the fail it asks first
  EXPECT_EQ(sim::Script().missionsStarted, std::vector<int32_t>{60});

  // Rows 0 to 3 stand for 12:00, 7:00, 0:00 and 21:00, which is not in order of the hour.
  const int hours[] = {12, 7, 0, 21};
  for (int row = 0; row < 4; ++row) {
    // Set to 33 before each row, so that the 0 read afterwards is the work of the preset and not a
    // leftover.
    kClockMinutes.Write(33);
    ActivateListRow(2, row, SetTimePreset);
    EXPECT_EQ(kClockHours.Read(), hours[row]);
    EXPECT_EQ(kClockMinutes.Read(), 0);
    EXPECT_EQ(g_nFreezeHours, hours[row]);
    EXPECT_EQ(g_nFreezeMinutes, 0);
  }

  // Outside a row's activation there is no row index: nothing is asked of the host.
  g_nMenuDepth = 0;
  // The sim's list of script calls must not grow while the four list actions run without a row.
  const size_t calls = sim::Script().calls.size();
  GiveWeaponFromList();
  SetWeatherFromList();
  StartMissionFromList();
  SetTimePreset();
  EXPECT_EQ(sim::Script().calls.size(), calls);
}

TEST_F(MenuActionsTest, TogglesFlipTheirByteAndDoTheirWorkInBothDirections) {
  RunFrames(1);
  const HostAddr car = sim::CreateVehicle(kCarModel, NearPlayer(6));
  const HostAddr boat = sim::CreateVehicle(kBoatModel, NearPlayer(600));
  const HostAddr carModel = GetModelInfo(kCarModel);
  // One toggle with the byte it flips. Where disturb and check are empty, as for "Health Loop",
  // the flipped byte is all that is tested.
  struct Toggle {
    const char* name;
    void (*toggle)();
    uint8_t* option;
    std::function<void()> disturb;  // undoes what the toggle does, so each direction shows its work
    std::function<void()> check;
  };
  const Toggle toggles[] = {
      {"Special God Mode", ToggleSpecialGodMode, &g_bSpecialGodMode, [] { kPedHealth.Write(Player(), 30.0f); },
       [] { EXPECT_EQ(kPedHealth.Read(Player()), 100.0f); }},
      {"Always God Mode", ToggleAlwaysGodMode, &g_bAlwaysGodMode,
       [] {
         // Sets all five proofs and the god flag, so the zeros read back show that the toggle
         // clears them when switched on as well as when switched off.
         ScriptSetEntityProofs(Player(), 1, 1, 1, 1, 1);
         ScriptSetGodFlag(Player(), 1);
       },
       [] {
         EXPECT_EQ(sim::ScriptState(Player(), 683), (std::vector<int32_t>{0, 0, 0, 0, 0}));
         EXPECT_EQ(sim::ScriptState(Player(), 300), std::vector<int32_t>{0});
       }},
      {"Health Loop", ToggleHealthLoop, &g_bHealthLoop, [] {}, [] {}},
      // A mission's cap of 2: held at 0 while on, the mission's again once off.
      {"Never Wanted", ToggleNeverWanted, &g_bNeverWanted, [] { sim::SetMaxWantedLevelByScript(2); },
       [] { EXPECT_EQ(kMaxWantedLevel.Read(), g_bNeverWanted ? 0 : 2); }},
      {"Airbreak", ToggleAirbreak, &g_bAirbreak,
       [] { kEntityFlags.Write(Player(), kEntityFlags.Read(Player()) & ~kEntityUsesCollision); },
       [] {
         // The flag was cleared just before, so finding it set means the toggle gave the ped on
         // foot his collision back, in both directions.
         EXPECT_TRUE(kEntityFlags.Read(Player()) & kEntityUsesCollision);
         EXPECT_EQ(LastMessage(), g_bAirbreak ? u"Airbreak Enabled" : u"Airbreak Disabled");
       }},
      {"No Health Gain", ToggleNoHealthGain, &g_bNoHealthGain, [] { kPedHealth.Write(Player(), 37.0f); },
       [] { EXPECT_EQ(g_fNoHealthGainHealth, 37.0f); }},
      {"Traffic Multiplier", ToggleTrafficMultiplier, &g_bTrafficMultiplier,
       [] { sim::Script().densityA = sim::Script().densityB = 3.0f; },
       [] {
         EXPECT_EQ(sim::Script().densityA, 1.0f);
         EXPECT_EQ(sim::Script().densityB, 1.0f);
       }},
      {"No Traffic Traction", ToggleNoTrafficTraction, &g_bNoTrafficTraction,
       [&] {
         kVehicleTraction.Write(car, 0.0f);
         kVehicleTraction.Write(boat, 0.0f);
       },
       [&] {
         EXPECT_EQ(kVehicleTraction.Read(car), 1.0f);
         EXPECT_EQ(kVehicleTraction.Read(boat), 0.0f);  // its model is no road car
       }},
      {"Rainbow Traffic", ToggleRainbowTraffic, &g_bRainbowTraffic, [&] { ScriptSetCarColours(car, 1, 1); },
       [&] {
         // The car was painted 1, 1 beforehand; the toggle must bring back the two colours kept in
         // its model's record.
         EXPECT_EQ(ScriptGetCarColours(car), kModelInfoColour1.Read(carModel));
         EXPECT_EQ(ScriptGetCarColour2(car), kModelInfoColour2.Read(carModel));
       }},
      {"Disable Damage", ToggleDisableDamage, &g_bCarNoDamage, [] {}, [] {}},
      {"Lock Camera", ToggleLockCamera, &g_bLockCamera,
       [] {
         const float rows[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 0};
         std::memcpy(kit::HostPtr(GetCameraMatrix()), rows, sizeof rows);
       },
       [] { EXPECT_EQ(std::memcmp(kit::HostPtr(g_mLockedCamera.Addr()), kit::HostPtr(GetCameraMatrix()), 64), 0); }},
      {"Free Camera", ToggleFreeCamera, &g_bFreeCamera,
       [] {
         kit::Write(GetCameraMatrix() + kMatrixPosition, CVector3{4.0f, 5.0f, 6.0f});
         kSubCameraFov.Write(ActiveSubCamera(), 70.9f);
       },
       [] {
         EXPECT_EQ(g_vFreeCamPosition.x, 4.0f);
         EXPECT_EQ(g_vFreeCamPosition.z, 6.0f);
         // The fraction is dropped, not rounded: 70.9 becomes 70, where rounding would give 71.
         EXPECT_EQ(g_fFreeCamFov, 70.0f);  // whole degrees
       }},
      {"Freeze Time", ToggleFreezeTime, &g_bFreezeTime,
       [] {
         kClockHours.Write(5);
         kClockMinutes.Write(17);
       },
       [] {
         EXPECT_EQ(g_nFreezeHours, 5);
         EXPECT_EQ(g_nFreezeMinutes, 17);
       }},
      {"Freeze Weather", ToggleFreezeWeather, &g_bFreezeWeather, [] {
         // Old and new weather get the same value, so the current type is 3 however far a change
         // between the two has gone.
         kWeatherOld.Write(3);
         kWeatherNew.Write(3);
       },
       [] { EXPECT_EQ(g_nFreezeWeatherType, 3); }},
      {"Sync with System Time", ToggleSyncWithSystemTime, &g_bSyncWithSystemTime, [] { kMsPerGameMinute.Write(10); },
       [] { EXPECT_EQ(kMsPerGameMinute.Read(), 1000); }},
  };
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.name);
    // Each toggle must start from off. The loop below ends on off again, so a failure here points
    // to an earlier case, or to start-up, having left the byte set.
    ASSERT_EQ(*t.option, 0);
    for (uint8_t expected : {1, 0}) {
      // Disturbed again before each direction; otherwise the work done on switching on could hide
      // that switching off does nothing.
      t.disturb();
      t.toggle();
      EXPECT_EQ(*t.option, expected);
      t.check();
    }
  }
}

TEST_F(MenuActionsTest, ToggleRestoresNothingItDoesNotName) {
  ToggleNeverWanted();
  // Raised while the option is on and with no frame in between, so the option's per-frame work
  // cannot lower it before it is switched off.
  kWantedLevel.Write(kPedWanted.Read(Player()), 3);
  ToggleNeverWanted();  // off: the level stays what it is
  EXPECT_EQ(WantedLevel(), 3);

  ToggleFreezeTime();
  // Moves the clock away from the hour taken when the freeze began. Switching off must not put
  // that earlier hour back.
  kClockHours.Write(9);
  ToggleFreezeTime();
  EXPECT_EQ(kClockHours.Read(), 9);

  ToggleAirbreak();
  kEntityFlags.Write(Player(), 0);
  sim::SetDriver(sim::CreateVehicle(kCarModel, NearPlayer(3)), Player());
  ToggleAirbreak();  // in a vehicle the ped's collision is left alone
  // The toggles table expects the collision flag back for a player on foot; here he drives, so the
  // cleared flags must still be 0.
  EXPECT_EQ(kEntityFlags.Read(Player()), 0);
}

// On, the clock shows the wall clock at its pace; off, the host's minute of a game second comes back.
TEST_F(MenuActionsTest, SyncedClockFollowsTheWallClockUntilSwitchedOff) {
  // With no offset the local time equals the UTC set next, 9:41:10, so the expected hour and
  // minute can be read straight from it.
  sim::SetLocalOffsetMinutes(0);
  sim::SetUtc({2026, 5, 0, 2, 9, 41, 10, 0});
  ToggleSyncWithSystemTime();
  // 31 frames are just over one second at 30 frames a second, which takes 9:41:10 to about 9:41:11
  // and leaves the minute at 41.
  RunFrames(31);
  EXPECT_EQ(kClockHours.Read(), 9);
  EXPECT_EQ(kClockMinutes.Read(), 41);
  // 60000 ms to a minute is real time. This pace comes with the frames: right after the toggle, in
  // either direction, the toggles table finds 1000.
  EXPECT_EQ(kMsPerGameMinute.Read(), 60000);
  ToggleSyncWithSystemTime();
  EXPECT_EQ(kMsPerGameMinute.Read(), 1000);
  RunFrames(31);
  // The minute is compared with its own earlier value because the clock has already moved on from
  // 41 by an amount that does not matter here.
  const int minute = kClockMinutes.Read();
  RunFrames(30);  // a game second
  EXPECT_EQ(kClockMinutes.Read(), minute + 1);
}

TEST_F(MenuActionsTest, IplLoaderLoadsTheTypedNameThroughTheMenu) {
  WriteGameFile("docks.ipl", "# no instances\r\n");
  // A file whose name is 63 letters with no extension, there for the overlong name loaded at the
  // end of this test.
  WriteGameFile(std::string(63, 'A'), "# no instances\r\n");
  OpenMenu();
  Enter({1, 3});  // Spawn > IPL Loader
  Type("docks");
  Tap(kVkDown);
  Tap(kVkEnter);  // Load
  // Stops the test if nothing was loaded, since the next lines index the list.
  ASSERT_EQ(sim::World().loadedIpls.size(), 1u);
  // Compared with what the field holds rather than with "docks", so the case in which typed
  // letters are stored does not matter. The size of 9, five letters and ".IPL", shows that the
  // whole word arrived.
  EXPECT_EQ(sim::World().loadedIpls[0], std::string(g_szIplName) + ".IPL");
  EXPECT_EQ(sim::World().loadedIpls[0].size(), 9u);

  // A name that fills its field is cut to the 64-byte name the host reads.
  std::memset(g_szIplName, 'A', sizeof g_szIplName);
  LoadIplByName();
  // The host's 64 bytes hold 63 characters and the closing zero, so the added ".IPL" falls off and
  // the bare 63 letters remain.
  EXPECT_EQ(sim::World().loadedIpls[1], std::string(63, 'A'));
}

TEST_F(MenuActionsTest, AirbreakHotkeyTellsTheNewState) {
  RunFrames(1);
  // Goes through the real key handling, unlike the toggles table, which calls ToggleAirbreak
  // itself; the frame after it lets the press be seen.
  PressKey(kVkF6);
  RunFrames(1);
  EXPECT_EQ(g_bAirbreak, 1);
  EXPECT_EQ(LastMessage(), u"Airbreak Enabled");
  PressKey(kVkF6);
  RunFrames(1);
  EXPECT_EQ(g_bAirbreak, 0);
  EXPECT_EQ(LastMessage(), u"Airbreak Disabled");
}

TEST_F(MenuActionsTest, FixingSaveAlterationsClearsOnlyLargeBlipsAmongTheFirst32) {
  const HostAddr blips = kRadarBlips.Addr();
  auto blip = [&](uint32_t i) { return blips + i * kRadarBlipSize; };
  // 0 and 31 are the two ends of the range that is cleaned, 32 is the first blip beyond it, and 5
  // lies inside but is of another kind.
  for (uint32_t i : {0u, 5u, 31u, 32u}) {
    kRadarBlipActive.Write(blip(i), 1);
    // Blip 5 gets kind 14 and the others 15. Blip 5 therefore survives by its kind and blip 32 by
    // its index alone.
    kRadarBlipKind.Write(blip(i), i == 5 ? 14 : 15);
  }
  FixPermanentSaveAlterations();
  EXPECT_EQ(kRadarBlipActive.Read(blip(0)), 0);
  EXPECT_EQ(kRadarBlipActive.Read(blip(5)), 1);
  EXPECT_EQ(kRadarBlipActive.Read(blip(31)), 0);
  EXPECT_EQ(kRadarBlipActive.Read(blip(32)), 1);
}

TEST_F(MenuActionsTest, SavingTheControlSchemeKeysSaysSo) {
  SaveIvControlsKeymap();
  // The message is there as soon as the call returns; no frame is needed.
  EXPECT_EQ(LastMessage(), u"Saved");
}

// Every action of the menu, as a player could reach it with no player ped, then with a dead one.
void (*const kEveryAction[])() = {
    ToggleSpecialGodMode, ToggleAlwaysGodMode, ToggleHealthLoop, ToggleNeverWanted, ToggleAirbreak,
    ToggleNoHealthGain, GivePlayerHealth, GivePlayerArmour, GiveFullAmmo, GiveFullClip, IncreaseWantedLevel,
    DecreaseWantedLevel, IgnitePlayer, KillPlayer, ExplodeAllCars, KillAllPeds, KillAllCops, DeletePedsInArea,
    DeleteVehiclesInArea, GiveAllWeapons, GiveWeaponFromList, SetActiveWeaponFromList, RemoveAllWeapons,
    ToggleDisableDamage, ForceCarEngineOn, CyclePassengerSeat, DamageCarCompletely, LockCarDoors,
    LockCarDoorsBothSides, UnlockCarDoors, MakeCarVisible, MakeCarInvisible, MakeCarSolid, MakeCarNonSolid,
    ToggleLeftHeadlight, ToggleRightHeadlight, ToggleLeftTaillight, ToggleRightTaillight, SpinCarBurst,
    SetCarColour1FromList, SetCarColour2FromList, SetCarColoursFromCarcols, SaveCurrentCar, ForceSavedCarEngineOn,
    WarpIntoSavedCar, FixSavedCar, UnsaveSavedCar, ToggleTrafficMultiplier, ToggleNoTrafficTraction,
    ToggleRainbowTraffic, ToggleLockCamera, ToggleFreeCamera, SetTimePreset, SetWeatherFromList, ToggleFreezeTime,
    ToggleFreezeWeather, ToggleSyncWithSystemTime, LoadIplByName, StartMissionFromList, SaveIvControlsKeymap,
    FixPermanentSaveAlterations,
};

TEST_F(MenuActionsTest, WithoutAPlayerPedEveryActionLeavesTheFormerPlayerUnarmedAndNothingFails) {
  // The address is kept before the player is taken away, because the checks below look at this ped
  // after the host no longer names it as the player.
  const HostAddr ped = Player();
  sim::SetPlayerPed(0);
  // Each action is run as row 1 of a list, so those that need an index get a valid one. Giving
  // weapon 1 would fill slot 1, which is why that slot is checked.
  for (auto action : kEveryAction) ActivateListRow(2, 1, action);
  // Each toggle is listed once, so these frames also run the per-frame work of whatever was left
  // switched on, still with no player.
  RunFrames(2);
  EXPECT_EQ(sim::Script().faults, 0);
  EXPECT_EQ(kPedArmour.Read(ped), 0.0f);
  EXPECT_EQ(kWeaponSlotType.Read(kPedWeaponSlots.At(ped, 1, kPedWeaponSlotSize)), 0);
  EXPECT_EQ(g_nSavedCar.Addr(), 0u);
}

TEST_F(MenuActionsTest, ADeadPlayerIsActedOnAsAnyOther) {
  kPedHealth.Write(Player(), 0.0f);
  for (auto action : kEveryAction) ActivateListRow(2, 1, action);
  RunFrames(2);
  EXPECT_EQ(sim::Script().faults, 0);
  // After all the other actions, health given to the dead player must still reach the full 100,
  // and at once, without a frame.
  GivePlayerHealth();
  EXPECT_EQ(kPedHealth.Read(Player()), 100.0f);
}

}  // namespace
