// The autosave after the host's autosave point: it waits for a safe moment, then saves once into its slot or
// opens the save menu; switched off or suppressed it drops the save. Its page's rows.
#include "trainer/autosave.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/host_helpers.h"
#include "core/queues.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "menu/menu_engine.h"
#include "sim/saves.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"

namespace {

using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkLeft;
using testing_support::kVkRight;

class AutosaveTest : public testing_support::MenuTest {
 protected:
  static int SavedMessages() {
    int n = 0;
    for (const sim::ShownMessage& m : sim::ShownMessages()) n += m.text == u"Saved..." && m.ms == 2500;
    return n;
  }
};

// The host draws "Saved..." for its 2500 ms of game time after the save.
TEST_F(AutosaveTest, TheSavedMessageShowsOnScreenForItsTime) {
  g_bAutosaveEnabled = 1;
  RunFrames(1);
  sim::ReachAutosaveTrigger();
  RunFrames(1);
  ASSERT_EQ(SavedMessages(), 1);
  EXPECT_TRUE(Shows("Saved..."));
  RunFrames(70);  // 2.33 s later
  EXPECT_TRUE(Shows("Saved..."));
  RunFrames(6);
  EXPECT_FALSE(Shows("Saved..."));
}

TEST_F(AutosaveTest, WaitsForEachUnsafeStateToPassThenSavesOnceIntoItsSlot) {
  const HostAddr ped = sim::PlayerPed();
  HostAddr car = 0;
  struct Case {
    const char* what;
    std::function<void()> make, clear;
  } cases[] = {
      {"in a car",
       [&] {
         car = sim::CreateVehicle(90, {820.0f, -930.0f, 35.75f});
         sim::SetDriver(car, ped);
       },
       [&] {
         kPedVehicle.Write(ped, 0);
         kVehicleDriver.Write(car, 0);
       }},
      {"on a mission", [this] { StartMissionAndWait(3); }, [] { ScriptFailMission(); }},
      {"the host blocks it", [] { sim::Saves().autosaveBlocked = true; }, [] { sim::Saves().autosaveBlocked = false; }},
      {"no control", [] { kPadDisabledControls.Write(GetLocalPlayerPad(), 1); },
       [] { kPadDisabledControls.Write(GetLocalPlayerPad(), 0); }},
      {"the camera busy", [] { sim::SetCameraBusy(true); }, [] { sim::SetCameraBusy(false); }},
      {"dead", [&] { kPedHealth.Write(ped, 0.0f); }, [&] { kPedHealth.Write(ped, 100.0f); }},
  };
  g_bAutosaveEnabled = 1;
  g_nAutosaveSlot = 5;
  RunFrames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::Saves().slots.clear();
    const int messages = SavedMessages();
    c.make();
    sim::ReachAutosaveTrigger();
    RunFrames(3);
    EXPECT_TRUE(sim::Saves().slots.empty());
    EXPECT_EQ(g_bAutosavePending, 1);
    c.clear();
    RunFrames(3);
    EXPECT_EQ(sim::Saves().slots, std::vector<int32_t>{5});
    EXPECT_EQ(SavedMessages(), messages + 1);
    EXPECT_EQ(g_bAutosavePending, 0);
  }
}

// The game's save into a slot moves its clock on six hours: after the autosave the clock stands where it stood,
// late in the evening too, where the six hours would pass midnight.
TEST_F(AutosaveTest, TheClockStandsWhereItStoodAfterTheSave) {
  kMsPerGameMinute.Write(1000000);  // the clock stands while the test looks
  g_bAutosaveEnabled = 1;
  for (const int hours : {9, 21}) {
    SCOPED_TRACE(hours);
    kClockHours.Write(static_cast<uint8_t>(hours));
    kClockMinutes.Write(40);
    const size_t saves = sim::Saves().slots.size();
    sim::ReachAutosaveTrigger();
    RunFrames(1);
    ASSERT_EQ(sim::Saves().slots.size(), saves + 1);
    EXPECT_EQ(kClockHours.Read(), hours);
    EXPECT_EQ(kClockMinutes.Read(), 40);
  }
}

TEST_F(AutosaveTest, OpensTheSaveMenuOrClampsTheSlotAndDropsSavesWhenOffOrSuppressed) {
  g_bAutosaveEnabled = 1;
  g_bAutosaveOpenMenu = 1;
  const int menus = sim::Script().saveMenusOpened;
  sim::ReachAutosaveTrigger();
  RunFrames(2);
  EXPECT_EQ(sim::Script().saveMenusOpened, menus + 1);
  EXPECT_TRUE(sim::Saves().savePageOpen);
  EXPECT_TRUE(sim::Saves().slots.empty());
  // The player leaves the page without saving (the pause key).
  sim::SetPadConnected(0, true);
  TapPad(sim::kPadStart);
  ASSERT_FALSE(sim::Saves().savePageOpen);

  g_bAutosaveOpenMenu = 0;
  g_nAutosaveSlot = 12;  // a hand-edited value
  sim::ReachAutosaveTrigger();
  RunFrames(1);
  EXPECT_EQ(sim::Saves().slots, std::vector<int32_t>{7});
  EXPECT_EQ(g_nAutosaveSlot, 7);

  for (uint8_t* drop : {&g_bAutosaveEnabled, &g_bAutosaveSuppressed}) {
    sim::Saves().autosaveBlocked = true;  // the save waits...
    sim::ReachAutosaveTrigger();
    RunFrames(1);
    ASSERT_EQ(g_bAutosavePending, 1);
    *drop = !*drop;  // ...and is dropped
    RunFrames(1);
    EXPECT_EQ(g_bAutosavePending, 0);
    *drop = !*drop;
    sim::Saves().autosaveBlocked = false;
    RunFrames(2);
    EXPECT_EQ(sim::Saves().slots.size(), 1u);
  }
}

void AutosavePage() { BuildAutosavePage(0); }

// Runs one menu frame of the page after the keys were seen newly pressed.
void Press(int key) {
  sim::RunFrames(1);
  sim::KeyDown(key);
  sim::RunFrames(1);
  sim::KeyUp(key);
  g_bMenuOpen = 1;
  ProcessMenuKeys();
  ApplyMenuKeyRepeat();
  RunMenuFrame(AutosavePage);
  DrawQueuedTexts();
  g_bMenuOpen = 0;
}

TEST_F(AutosaveTest, ThePageSwitchesItAndStepsTheModeAndTheSlot) {
  Press(kVkEnter);  // into "Autosave"
  ASSERT_TRUE(Shows("Save Mode < Save into Autosave Slot >")) << testing::PrintToString(Texts());
  EXPECT_TRUE(Shows("Autosave Slot < 1 >"));
  Press(kVkEnter);
  EXPECT_EQ(g_bAutosaveEnabled, 1);
  Press(kVkDown);
  Press(kVkRight);
  EXPECT_EQ(g_bAutosaveOpenMenu, 1);
  Press(kVkLeft);
  EXPECT_EQ(g_bAutosaveOpenMenu, 0) << "either way flips it";
  Press(kVkDown);
  Press(kVkLeft);
  EXPECT_EQ(g_nAutosaveSlot, 0) << "slot 1 is the first";
  for (int i = 0; i < 9; ++i) Press(kVkRight);
  EXPECT_EQ(g_nAutosaveSlot, 7);
  Press(kVkRight);
  EXPECT_TRUE(Shows("Autosave Slot < 8 >"));
}

}  // namespace
