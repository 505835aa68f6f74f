// The "God is coming" event through the simulated host: set off by "Creepypasta Mode", its countdown driven by
// injected game time, the host's clock seen through its two hooked calls, the final scene in the world view and
// the end of the process, and its state in "Pandrel/Save.ini" across runs.
#include "effects/god_event.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "chaos/chaos_effect.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/ini_file.h"
#include "core/patches.h"
#include "core/texture_swap.h"
#include "effects/griefer_jesus.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "movement/quake_movement.h"
#include "trainer/object_camera.h"
#include "sim/draw_log.h"
#include "sim/sim.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/screen.h"

namespace {

using testing_support::Shows;

constexpr double kFrame = 1.0 / 30.0;

// The event's state as a fresh process has it, the announcing record out of the list.
void ResetGodEvent(bool loadPending) {
  g_nCreepypastaStage = 0;
  g_dCreepypastaElapsed = g_dCreepypastaCountdown = g_dCreepypastaFinalDelay = g_dGodMessageTimer = 0.0;
  g_bGodDoneOnce = 0;
  g_bGodLoadPending = loadPending;
  g_dGodSaveTimer = 0.0;
  g_bCreepypastaCountdownOver = 0;
  if (CChaosEffect* listed = FindEffectByName(kGodEffectName)) UnregisterEffect(listed);
}

// The text the host's clock printed in the last frame, and its colour.
const sim::DrawEntry* Clock() {
  for (const sim::DrawEntry& e : sim::DrawLog())
    if (e.kind == sim::DrawKind::kText && e.text.size() == 5 && e.text[2] == u':') return &e;
  return nullptr;
}
std::string ClockText() {
  const sim::DrawEntry* clock = Clock();
  return clock ? std::string(clock->text.begin(), clock->text.end()) : "none";
}

class GodEventTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    std::filesystem::create_directories(GameDir() / "VelmoraAssets/jesus");
    std::filesystem::copy(std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets/jesus",
                          GameDir() / "VelmoraAssets/jesus");
    ResetGodEvent(false);
  }
  std::string Saved(const char* key) {
    CIniFile save((GameDir() / "Pandrel/Save.ini").string(), true);
    return save.HasSection("God") ? save.GetString(key, "?") : "none";
  }
  // Into stage 7 with this much of the red countdown left.
  static void LastDayWith(double countdown) {
    g_nCreepypastaStage = 7;
    g_dCreepypastaElapsed = 7300.0;
    g_dCreepypastaCountdown = countdown;
    g_dCreepypastaFinalDelay = 30.0;
  }
};

TEST_F(GodEventTest, CreepypastaModeOffersTheAnnouncementWhichStartsTheDays) {
  CChaosEffect* creepy = Start("Creepypasta Mode");
  RunFrames(1);
  EXPECT_EQ(g_nCreepypastaStage, 1);
  RunFrames(1);
  CChaosEffect* record = FindEffectByName(kGodEffectName);
  ASSERT_NE(record, nullptr) << "in the effect list from stage 1";
  EXPECT_EQ(record->m_nWeight, 4);
  EXPECT_EQ(record->m_nFlags, 0x1200u);
  End(creepy);

  StartEffect(record);
  EXPECT_EQ(g_nCreepypastaStage, 2);
  EXPECT_EQ(Saved("Time"), "1");
  RunFrames(1);
  EXPECT_EQ(FindEffectByName(kGodEffectName), nullptr) << "gone from the list from the next frame";
  EXPECT_EQ(g_dGodMessageTimer, 0.0) << "entering stage 2 shows no message";

  const struct Day {
    double elapsed;
    int stage;
    const char* text;
  } days[] = {
      {1440.0, 3, "In 4 days, God is coming"},
      {2880.0, 4, "In 3 days, God is coming"},
      {5760.0, 6, "In 1 day, God is coming"},
  };
  for (const Day& d : days) {
    SCOPED_TRACE(d.stage);
    g_dCreepypastaElapsed = d.elapsed;
    RunFrames(1);
    EXPECT_EQ(g_nCreepypastaStage, d.stage);
    EXPECT_TRUE(Shows(d.text));
    EXPECT_NE(ClockText(), "none");
    EXPECT_EQ(Clock()->colour.blue, 110) << "the host's own clock outside the last day";
  }
  RunFrames(149);
  EXPECT_TRUE(Shows("In 1 day, God is coming"));
  RunFrames(2);
  EXPECT_FALSE(Shows("In 1 day, God is coming")) << "shown for 5 s";

  g_dCreepypastaElapsed = 7200.0;
  RunFrames(1);
  EXPECT_EQ(g_nCreepypastaStage, 7);
  EXPECT_TRUE(Shows("God is coming"));
  RunFrames(1);
  EXPECT_EQ(ClockText(), "01:59") << "two minutes counted down in red";
  EXPECT_EQ(Clock()->colour.red, 255);
  EXPECT_EQ(Clock()->colour.green, 0);
  EXPECT_EQ(Clock()->colour.blue, 0);
  EXPECT_TRUE(CanChaosRunNow());
}

// When the two minutes are over chaos stops, the world freezes at midnight and the wall of figures closes in
// on the camera; 29.5 s later the event is saved as done and the game process ends with exit code 0.
TEST_F(GodEventTest, TheFinalSceneEndsTheProcess) {
  g_bSwapTexGigachad = 1;
  const sim::Vec3 held{sim::kPlayerStart.x + 40.0f, sim::kPlayerStart.y, sim::kPlayerStart.z + 20.0f};
  g_nCameraAttachedObject = sim::CreateObject(151, held);
  LastDayWith(kFrame / 2);  // over in the next frame
  RunFrames(1);
  EXPECT_EQ(g_nCameraAttachedObject, 0u) << "the camera held on an object is let go";
  EXPECT_TRUE(IsCreepypastaCountdownOver());
  EXPECT_FALSE(CanChaosRunNow());
  EXPECT_TRUE(Shows("God is here"));
  EXPECT_EQ(kClockHours.Read(), 0);
  EXPECT_EQ(g_bSwapTexGigachad, 0);
  EXPECT_EQ(kReplaysEnabled.Read(), 0);
  RunFrames(1);
  EXPECT_EQ(ClockText(), "00:00");
  const CVector3 camera = kit::Read<CVector3>(GetCameraMatrix() + kMatrixPosition);
  EXPECT_GT(std::fabs(camera.x - held.x) + std::fabs(camera.z - held.z), 1.0f) << "the host's camera is back";
  size_t models = 0;
  for (const sim::DrawEntry& e : sim::DrawLog()) models += e.kind == sim::DrawKind::kTriangles;
  EXPECT_GE(models, 17u * 6u) << "seventeen figures of six models";


  // A dead player holds the scene.
  const double delay = g_dCreepypastaFinalDelay;
  kPedHealth.Write(GetLocalPlayerPed(), 0.0f);
  RunFrames(3);
  EXPECT_EQ(g_dCreepypastaFinalDelay, delay);
  EXPECT_EQ(ClockText(), "00:00");
  EXPECT_FALSE(Shows("God is here"));
  kPedHealth.Write(GetLocalPlayerPed(), 100.0f);

  g_dCreepypastaFinalDelay = 0.5 + 2 * kFrame - 0.001;
  RunFrames(1);
  try {
    RunFrames(2);
    ADD_FAILURE() << "the process did not end";
  } catch (const sim::ProcessExit& exit) {
    EXPECT_EQ(exit.code, 0u);
  }
  EXPECT_EQ(Saved("Time"), "0");
  EXPECT_EQ(Saved("DoneOnce"), "1");
}

// The event writes its state without a "Pandrel" folder too, and a later run resumes the countdown from it.
TEST_F(GodEventTest, TheCountdownSurvivesARestartWithoutTheFolder) {
  std::filesystem::remove_all(GameDir() / "Pandrel");  // made by the achievements' first load
  StartGodCountdown(nullptr);
  EXPECT_EQ(Saved("Time"), "1");
  g_dCreepypastaElapsed = 3000.0;
  RunFrames(30 * 6);
  EXPECT_GE(std::stoi(Saved("Time")), 3000) << "written every 5 s";
  EXPECT_LE(std::stoi(Saved("Time")), g_dCreepypastaElapsed);

  ResetGodEvent(true);
  RunFrames(1);
  EXPECT_EQ(g_nCreepypastaStage, 4) << "resumed from the file";
  EXPECT_TRUE(Shows("In 3 days, God is coming"));
}

TEST_F(GodEventTest, AfterTheEventTheAnnouncementIsFourTimesRarer) {
  WriteGameFile("Pandrel/Save.ini", "[God]\nTime=0\nDoneOnce=1\n");
  ResetGodEvent(true);
  g_nCreepypastaStage = 0;
  Start("Creepypasta Mode");
  RunFrames(2);
  ASSERT_NE(FindEffectByName(kGodEffectName), nullptr);
  EXPECT_EQ(FindEffectByName(kGodEffectName)->m_nWeight, 1);
  EXPECT_EQ(g_nCreepypastaStage, 1) << "Time 0 starts nothing";
}

}  // namespace
