// The screen overlays, the fake desktop, the radar, texture-swap, fake crash and blip effects and "Forced
// Geoguessr" through the simulated host: each started as the scheduler starts it, frames run, then the draw log,
// host memory, host code and the game folder looked at.
#include "effects/screen_overlays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/runtime_random.h"
#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/ini_file.h"
#include "core/texture_swap.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "minigames/minigame_services.h"
#include "pictures/canvas.h"
#include "pictures/clock_glyphs.h"
#include "plugin/achievement_checks.h"
#include "plugin/game_logic.h"
#include "sim/draw_log.h"
#include "sim/script/script_world.h"
#include "sim/sleeps.h"
#include "sim/world.h"
#include "tests/support/drawn_rects.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/screen.h"
#include "trainer/menu_actions.h"
#include "trainer/patch_toggles.h"
#include "trainer/trainer_settings_globals.h"

namespace {

using testing_support::DrawnScreenRects;
using testing_support::ScreenRect;
using testing_support::Shows;

struct Rect {
  float left, top, right, bottom;
  HostRgba colour;
};

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

bool Drew(const Rect& want) {
  for (const ScreenRect& r : DrawnScreenRects()) {
    if (Near(r.left, want.left) && Near(r.top, want.top) && Near(r.right, want.right) &&
        Near(r.bottom, want.bottom) && std::memcmp(&r.colour, &want.colour, sizeof(HostRgba)) == 0)
      return true;
  }
  return false;
}

// The rectangles one call draws, in order.
std::vector<ScreenRect> RectsOf(const std::function<void()>& draw) {
  sim::ClearDrawLog();
  draw();
  return DrawnScreenRects();
}

bool DrewAPicture() {
  for (const sim::DrawEntry& e : sim::DrawLog())
    if (e.kind == sim::DrawKind::kTriangles && e.texture != nullptr) return true;
  return false;
}

bool SameRects(const std::vector<ScreenRect>& a, const std::vector<ScreenRect>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!Near(a[i].left, b[i].left) || !Near(a[i].top, b[i].top) || !Near(a[i].right, b[i].right) ||
        !Near(a[i].bottom, b[i].bottom) || std::memcmp(&a[i].colour, &b[i].colour, sizeof(HostRgba)) != 0)
      return false;
  }
  return true;
}

std::vector<uint8_t> RadarCode() {
  const auto* at = kit::HostPtr<uint8_t>(kRadarTextureCode);
  return {at, at + kRadarTextureCodeLength};
}

const std::vector<uint8_t> kRadarNops(kRadarTextureCodeLength, 0x90);

class ScreenOverlaysTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    g_bChaosEnabled = true;
  }
  static HostAddr Player() { return GetLocalPlayerPed(); }
  // The frame of the game's health bar, the first thing its HUD draws.
  static bool HudDrawn() { return Drew({0.70f, 0.14f, 0.90f, 0.17f, {0, 0, 0, 160}}); }
};

// ---- the covering rectangles ----

TEST_F(ScreenOverlaysTest, CoveringEffectsDrawTheirRectanglesWhileRunningAndNothingAfter) {
  const HostRgba black{0, 0, 0, 255};
  const struct Case {
    const char* name;
    std::vector<Rect> rects;
  } cases[] = {
      {"Portrait Mode", {{-1.0f / 3, 0, 1.0f / 3, 1, black}, {2.0f / 3, 0, 4.0f / 3, 1, black}}},
      {"Anti-Portrait Mode", {{1.0f / 3, 0, 2.0f / 3, 1, black}}},
      {"Blind", {{0, 0, 1, 1, black}}},
      {"4K RTX Realistic ENB Simulator", {{0, 0, 1, 1, {0, 0, 0, 200}}}},
      {"QuantV Mode", {{0, 0, 1, 1, {70, 255, 200, 210}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChaosEffect* run = Start(c.name);
    ASSERT_NE(run, nullptr);
    RunFrames(1);
    for (const Rect& r : c.rects) EXPECT_TRUE(Drew(r)) << r.left << " " << r.right;
    End(run);
    RunFrames(1);
    for (const Rect& r : c.rects) EXPECT_FALSE(Drew(r));
  }
}

// The game draws its HUD after the module's frame work: a cover over the whole screen hides it while it runs, or
// the HUD would stand clear on the black; it is back once the cover ends.
TEST_F(ScreenOverlaysTest, TheGamesHudIsNotDrawnOverAFullScreenCover) {
  RunFrames(1);
  ASSERT_TRUE(HudDrawn());
  for (const char* name : {"Blind", "Fading Out", "Sleepy Mode", "[Not shown to streamer] 16 Minute Fadeout"}) {
    SCOPED_TRACE(name);
    CChaosEffect* run = Start(name);
    RunFrames(2);
    EXPECT_FALSE(HudDrawn());
    End(run);
    RunFrames(1);
    EXPECT_TRUE(HudDrawn());
  }
}

// "No HUD", the covers and a minigame that holds the screen share the HUD's switch: it comes back when the last of
// them ends, not before.
TEST_F(ScreenOverlaysTest, TheHudComesBackWhenTheLastToHideItEnds) {
  CChaosEffect* noHud = Start("No HUD");
  CChaosEffect* blind = Start("Blind");
  RunFrames(1);
  End(noHud);
  RunFrames(1);
  EXPECT_FALSE(HudDrawn()) << "under the cover";
  PauseGameForMinigame();
  End(blind);
  RunFrames(1);
  EXPECT_FALSE(HudDrawn()) << "under the minigame";
  ResumeGameAfterMinigame();
  RunFrames(1);
  EXPECT_TRUE(HudDrawn());
}

TEST_F(ScreenOverlaysTest, FadingOutDarkensWithTheRunsProgress) {
  CChaosEffect* run = Start("Fading Out");
  run->SetElapsed(run->m_nDuration / 2000.0f);
  RunFrames(1);
  const auto alpha = static_cast<uint8_t>(static_cast<int>(run->GetProgress() * 255.0f));
  EXPECT_NEAR(alpha, 127, 1);
  EXPECT_TRUE(Drew({0, 0, 1, 1, {0, 0, 0, alpha}}));
}

// The screen snaps black and opens again at a random pace; the phase carries over to the next run.
TEST_F(ScreenOverlaysTest, SleepyModeFadesOpenAndSnapsBlackAgain) {
  g_dSleepyPhase = 0.0;
  g_dSleepySpeed = 1.0;
  Start("Sleepy Mode");
  RunFrames(1);
  EXPECT_NEAR(g_dSleepyPhase, 0.5 / 30, 1e-9);
  EXPECT_TRUE(Drew({0, 0, 1, 1, {0, 0, 0, static_cast<uint8_t>(static_cast<int>((1 - 0.5 / 30) * 255))}}));
  g_dSleepyPhase = 0.999;
  RunFrames(1);
  EXPECT_EQ(g_dSleepyPhase, 0.0);
  EXPECT_TRUE(Drew({0, 0, 1, 1, {0, 0, 0, 255}}));
  EXPECT_GE(g_dSleepySpeed, 0.5);
  EXPECT_LT(g_dSleepySpeed, 2.5);
}

// Blue climbs 1024 a second; a stage that has arrived hands on at once, so green (already 0) is passed over in
// the same frame and red starts.
TEST_F(ScreenOverlaysTest, RainbowPlsCyclesTheTintStageAfterStage) {
  Start("RainbowPls");
  RunFrames(8);
  EXPECT_EQ(g_fRainbowPlsBlue, 255.0f);
  EXPECT_EQ(g_nRainbowPlsStage, 0);
  RunFrames(1);
  EXPECT_EQ(g_nRainbowPlsStage, 2);
  EXPECT_NEAR(g_fRainbowPlsRed, 1024.0 / 30, 1e-3);
  EXPECT_TRUE(Drew({0, 0, 1, 1, {static_cast<uint8_t>(g_fRainbowPlsRed), 0, 255, 32}}));
}

// ---- DVD ----

TEST_F(ScreenOverlaysTest, DvdFrameTurnsGreenOnlyWhenBothEdgesBounceInOneUpdate) {
  // The band above the viewport: the whole width, from the top down to the viewport's top edge.
  const auto frameColour = [] {
    for (const ScreenRect& r : DrawnScreenRects())
      if (Near(r.left, 0) && Near(r.right, 1) && Near(r.top, 0) && Near(r.bottom, static_cast<float>(g_dDvdY)))
        return static_cast<int>(r.colour.green);
    return -1;
  };
  Start("DVD Screensaver");
  RunFrames(1);
  EXPECT_NEAR(g_dDvdWidth, 0.375, 1e-9) << "half the height on a 4:3 screen";
  EXPECT_EQ(frameColour(), 0);
  // Only the right edge arrives: black.
  g_bDvdMovingRight = g_bDvdMovingDown = 1;
  g_dDvdX = 1.0 - g_dDvdWidth - 0.005;
  g_dDvdY = 0.2;
  RunFrames(2);
  EXPECT_EQ(g_bDvdCornerHit, 0);
  // Both arrive together: green for the rest of the run.
  g_bDvdMovingRight = g_bDvdMovingDown = 1;
  g_dDvdX = 1.0 - g_dDvdWidth - 0.005;
  g_dDvdY = 1.0 - kDvdHeight - 0.005;
  RunFrames(2);
  EXPECT_EQ(g_bDvdCornerHit, 1);
  EXPECT_EQ(frameColour(), 200);
  RunFrames(60);
  EXPECT_EQ(frameColour(), 200);
}

// ---- the world's switches ----

TEST_F(ScreenOverlaysTest, SwitchEffectsHoldTheirHostValueWhileRunningAndPutItBack) {
  const struct Case {
    const char* name;
    std::function<double()> value;
    double running, after;
  } cases[] = {
      {"No HUD", [] { return kShowHud.Read(); }, 0, 1},
      {"Zoomed Out Radar", [] { return kRadarZoom.Read(); }, 1800, 180},
      {"Zoomed In Radar", [] { return kRadarZoom.Read(); }, 18, 180},
      {"Fuck Up World", [] { return g_bSwapTexFreeze; }, 1, 0},
      {"Pepega World", [] { return g_bSwapTexPepega; }, 1, 0},
      {"It's Morbin' Time", [] { return g_bSwapTexMorb; }, 1, 0},
      {"GIGACHAD", [] { return g_bSwapTexGigachad; }, 1, 0},
      {"Forgot to install CS:S", [] { return g_bSwapTexMissing; }, 1, 0},
      {"Unaware", [] { return g_bSwapTexUnaware; }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChaosEffect* run = Start(c.name);
    RunFrames(2);
    EXPECT_NEAR(c.value(), c.running, 1e-3);
    RunOut(run);
    EXPECT_NEAR(c.value(), c.after, 1e-3);
  }
}

// The picture freezes: the game thread sleeps (recorded by the simulated host, no test waits).
TEST_F(ScreenOverlaysTest, FakeCrashSleepsOnceAndFakeLagEveryFrame) {
  const sim::Sleeps before = sim::GameThreadSleeps();
  Start("Fake Crash");
  RunFrames(3);
  EXPECT_EQ(sim::GameThreadSleeps().count - before.count, 1);
  EXPECT_EQ(sim::GameThreadSleeps().milliseconds - before.milliseconds, 2500);
  CChaosEffect* lag = Start("Fake Lag");
  RunFrames(10);
  EXPECT_EQ(sim::GameThreadSleeps().count - before.count, 11);
  EXPECT_EQ(sim::GameThreadSleeps().milliseconds - before.milliseconds, 3500);
  RunOut(lag);
  const sim::Sleeps ended = sim::GameThreadSleeps();
  RunFrames(3);
  EXPECT_EQ(sim::GameThreadSleeps().count, ended.count);
}

TEST_F(ScreenOverlaysTest, RadarBlipsAtThePlayerOrSomewhereForAsLongAsTheEffectRuns) {
  const CVector3 at = GetEntityPosition(Player());
  CChaosEffect* plain = Start("Create Radar Blip");
  std::vector<sim::ScriptBlip> blips = sim::ScriptBlips();
  ASSERT_EQ(blips.size(), 1u);
  EXPECT_EQ(blips[0].position.x, at.x);
  EXPECT_EQ(blips[0].position.y, at.y);
  EXPECT_TRUE(blips[0].settings.empty()) << "the host's own size";
  CChaosEffect* large = Start("Create Large Radar Blip");
  blips = sim::ScriptBlips();
  ASSERT_EQ(blips.size(), 2u);
  EXPECT_EQ(blips[1].position.z, at.z);
  EXPECT_EQ(kRadarBlipKind.Read(kRadarBlips.Addr() + blips[1].trace * kRadarBlipSize), 15);
  CChaosEffect* five = Start("Create 5 Large Radar Blips... somewhere");
  blips = sim::ScriptBlips();
  ASSERT_EQ(blips.size(), 7u);
  std::set<float> xs;
  for (size_t i = 2; i < blips.size(); ++i) {
    xs.insert(blips[i].position.x);
    EXPECT_LE(std::fabs(blips[i].position.x), 2000.0f);
    EXPECT_LE(std::fabs(blips[i].position.y), 2000.0f);
    EXPECT_GE(blips[i].position.z, 0.0f);
    EXPECT_LE(blips[i].position.z, 100.0f);
  }
  EXPECT_EQ(xs.size(), 5u);
  EXPECT_EQ(CountLargeRadarBlips(), 6);

  // Each run takes its own blips off the radar with its last tick, the others' stay.
  RunOut(large);
  EXPECT_EQ(sim::ScriptBlips().size(), 6u);
  End(five);
  ASSERT_EQ(sim::ScriptBlips().size(), 1u);
  EXPECT_EQ(sim::ScriptBlips()[0].position.x, at.x);
  RunOut(plain);
  EXPECT_TRUE(sim::ScriptBlips().empty());
  EXPECT_EQ(CountLargeRadarBlips(), 0);
}

// The save repair takes large blips off the radar while their run still runs: the run's end leaves them be.
TEST_F(ScreenOverlaysTest, ABlipTheSaveRepairTookOffIsNotRemovedAgain) {
  CChaosEffect* run = Start("Create Large Radar Blip");
  ASSERT_EQ(sim::ScriptBlips().size(), 1u);
  FixPermanentSaveAlterations();
  EXPECT_TRUE(sim::ScriptBlips().empty());
  const size_t calls = sim::Script().calls.size();
  RunOut(run);
  for (size_t i = calls; i < sim::Script().calls.size(); ++i) EXPECT_NE(sim::Script().calls[i].opcode, 356);
}

// ---- the radar code ----

TEST_F(ScreenOverlaysTest, SimplifiedRadarPutsNoOperationsOverTheRadarCodeAndBack) {
  const std::vector<uint8_t> own = RadarCode();
  ASSERT_NE(own, kRadarNops);
  CChaosEffect* run = Start("Simplified Radar");
  RunFrames(2);
  EXPECT_EQ(RadarCode(), kRadarNops);
  RunOut(run);
  EXPECT_EQ(RadarCode(), own);
}

// A run started while another holds the radar does not take the no-operations for the host's code: the host's
// radar code comes back when the last run ends, whichever ends first.
TEST_F(ScreenOverlaysTest, OverlappingSimplifiedRadarRunsGiveTheHostsCodeBack) {
  const std::vector<uint8_t> own = RadarCode();
  for (bool firstEndsFirst : {true, false}) {
    SCOPED_TRACE(firstEndsFirst ? "the first ends first" : "the second ends first");
    CChaosEffect* first = Start("Simplified Radar");
    RunFrames(1);
    CChaosEffect* second = Start("Simplified Radar");
    RunFrames(1);
    RunOut(firstEndsFirst ? first : second);
    EXPECT_EQ(RadarCode(), kRadarNops) << "the other still runs";
    RunOut(firstEndsFirst ? second : first);
    EXPECT_EQ(RadarCode(), own);
  }
}

// The trainer's radar toggle keeps a backup of its own. Either way round, the radar stays off while the toggle is
// on and the host's code comes back once both are over: a toggle switched on while the effect ran backed up the
// effect's no-operations, and the effect's end gives it the host's code instead.
TEST_F(ScreenOverlaysTest, SimplifiedRadarAndTheTrainersRadarToggleOverlapping) {
  const std::vector<uint8_t> own = RadarCode();
  ToggleNoRadarTexture();
  CChaosEffect* run = Start("Simplified Radar");
  RunOut(run);
  EXPECT_EQ(RadarCode(), kRadarNops);
  ToggleNoRadarTexture();
  EXPECT_EQ(RadarCode(), own);

  run = Start("Simplified Radar");
  ToggleNoRadarTexture();
  RunOut(run);
  EXPECT_EQ(RadarCode(), kRadarNops) << "the toggle is still on";
  ToggleNoRadarTexture();
  EXPECT_EQ(RadarCode(), own);
}

// ---- the fake desktop ----

TEST_F(ScreenOverlaysTest, Windows98ClockShowsTwelveHourTime) {
  const struct Case {
    int hour, minute;
    std::function<void()> same;
  } cases[] = {
      {0, 5, [] { DrawClockDigit(575, 464, 1), DrawClockDigit(582, 464, 2), DrawClockDigit(592, 464, 0),
                  DrawClockDigit(598, 464, 5), DrawClockAmPmGlyph(607, 464, 0); }},
      {13, 0, [] { DrawClockDigit(582, 464, 1), DrawClockDigit(592, 464, 0), DrawClockDigit(598, 464, 0),
                   DrawClockAmPmGlyph(607, 464, 1); }},
      {23, 47, [] { DrawClockDigit(575, 464, 1), DrawClockDigit(582, 464, 1), DrawClockDigit(592, 464, 4),
                    DrawClockDigit(598, 464, 7), DrawClockAmPmGlyph(607, 464, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    EXPECT_TRUE(SameRects(RectsOf([&] { DrawWin98Clock(c.hour, c.minute); }), RectsOf(c.same)));
  }
}

TEST_F(ScreenOverlaysTest, Windows98BarsAreClampedToTheirFrames) {
  const auto bar = [](float fraction) {
    return RectsOf([&] { DrawWin98HealthBars(fraction, 0.5f, 54, 104, 44, 20, 25, 200); })[0];
  };
  const auto full = RectsOf([] { DrawCanvasRectRightAnchored(309, 85, 623, 102, 54, 104, 44, 255); })[0];
  EXPECT_TRUE(SameRects({bar(2.5f)}, {full}));
  const ScreenRect empty = bar(-0.3f);
  EXPECT_TRUE(Near(empty.left, empty.right));
}

TEST_F(ScreenOverlaysTest, Windows98HudDrawsTheDesktopWithTheClockAndThePlayersBars) {
  kClockHours.Write(13);
  kClockMinutes.Write(0);
  kPedHealth.Write(Player(), 50.0f);
  kPedArmour.Write(Player(), 100.0f);
  CChaosEffect* run = Start("Windows 98 HUD");
  RunFrames(1);
  EXPECT_TRUE(Drew({0, 453.0f / 480 - 0.5f / 480, 1, 1 - 0.5f / 480, {212, 208, 200, 255}}));
  const auto bars = RectsOf([] { DrawWin98HealthBars(0.5f, 1.0f, 54, 104, 44, 20, 25, 200); });
  RunFrames(1);
  for (const ScreenRect& r : bars) EXPECT_TRUE(Drew({r.left, r.top, r.right, r.bottom, r.colour}));
  EXPECT_GT(DrawnScreenRects().size(), 22000u);
  RunOut(run);
  EXPECT_LT(DrawnScreenRects().size(), 1000u);
}

// ---- "16 Minute Fadeout" ----

TEST_F(ScreenOverlaysTest, SixteenMinuteFadeoutRunsExactlyAsLongAsTheFade) {
  CChaosEffect* run = Start("[Not shown to streamer] 16 Minute Fadeout");
  EXPECT_STREQ(run->m_szName, "16 Minute Fadeout");
  EXPECT_EQ(run->m_nDuration, 10000);
  EXPECT_EQ(g_dFadeOutTimer, 0.0);
  RunFrames(2);
  g_dFadeOutTimer = 0.5;
  RunFrames(1);
  EXPECT_NEAR(run->GetElapsed(), g_dFadeOutTimer * 10.0, 1e-3);
  EXPECT_TRUE(run->IsRunning());
  End(run);
  EXPECT_EQ(g_dFadeOutTimer, -1.0);
}

// ---- "Nothing" ----

TEST_F(ScreenOverlaysTest, NothingWearsAnotherNameForTenSeconds) {
  const std::set<std::string> disguises = {"Spawn Air", "Teleport to Current Location", "Fake Effect",
                                           "Delete All Camels", "Ignite All Burning Peds",
                                           "Godmode for All Invincible Peds"};
  CChaosEffect* run = Start("Nothing");
  EXPECT_TRUE(disguises.count(run->m_szName)) << run->m_szName;
  RunFrames(30 * 9);
  EXPECT_TRUE(disguises.count(run->m_szName));
  RunFrames(30 * 2);
  EXPECT_STREQ(run->m_szName, "Nothing");
}

// ---- "Forced Geoguessr" ----

class GeoguessrTest : public ScreenOverlaysTest {
 protected:
  void SetUp() override {
    ScreenOverlaysTest::SetUp();
    for (const char* name : {"targetArea1.jpg", "targetArea2.jpg"}) {
      std::ifstream in(std::string(TRENNIC_SOURCE_DIR) + "/assets/game/VelmoraAssets/" + name, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      ASSERT_FALSE(bytes.str().empty()) << name;
      WriteGameFile(std::string("VelmoraAssets/") + name, bytes.str());
    }
    g_nGeoguessrTarget = -1;
    g_bAchievementsOn = 1;
  }
  CIniFile Saved() const { return CIniFile((GameDir() / "Pandrel/Save.ini").string(), true); }
  std::string Saved(const char* key) {
    CIniFile save = Saved();
    return save.HasSection("Geoguessr") ? save.GetValue(key, "?") : "none";
  }
  static bool Expired() { return FindAchievement("geoguessr_expire")->done; }
  static CVector3 Target(int index) {
    return index == 0 ? CVector3{1128.0f, -1170.0f, 11.0f} : CVector3{874.0f, -210.0f, 4.0f};
  }
};

TEST_F(GeoguessrTest, TheChaseShowsItsPictureFailsMissionsAndSavesItsTarget) {
  CChaosEffect* run = Start("Forced Geoguessr");
  RunFrames(1);
  ASSERT_TRUE(g_nGeoguessrTarget == 0 || g_nGeoguessrTarget == 1);
  EXPECT_EQ(g_bGeoguessrRunning, 1);
  EXPECT_EQ(run->m_pSource->m_bAvailable, 0) << "the scheduler never draws it again";
  EXPECT_TRUE(DrewAPicture());
  // Written in the frame the pictures were loaded, the remaining seconds with six decimals.
  EXPECT_EQ(Saved("ID"), std::to_string(g_nGeoguessrTarget));
  const std::string timer = Saved("Timer");
  EXPECT_NEAR(std::stod(timer), run->GetRemainingSeconds(), 1e-3);
  EXPECT_EQ(timer.size() - timer.find('.'), 7u) << timer;
  // A mission the player starts is asked to fail in its first frame, and ends at the scripts' run after it.
  const int failed = sim::Script().missionsFailed;
  ASSERT_TRUE(sim::StartMissionAsPlayer(5));
  RunFrames(2);
  EXPECT_EQ(sim::Script().missionsFailed, failed + 1);
  EXPECT_FALSE(sim::Script().missionRunning);
}

TEST_F(GeoguessrTest, TheRemainingTimeInMinutesAboveFiveMinutes) {
  CChaosEffect* run = Start("Forced Geoguessr");
  const float duration = run->m_nDuration / 1000.0f;
  const struct Case {
    float remaining;
    const char* text;
  } cases[] = {
      {301.5f, "Get here in 5 mins! All missions fail until then!"},
      {299.9f, "Get here in 300 secs! All missions fail until then!"},
  };
  for (const Case& c : cases) {
    run->SetElapsed(duration - c.remaining);
    RunFrames(1);
    EXPECT_TRUE(Shows(c.text)) << c.text;
  }
}

TEST_F(GeoguessrTest, ReachingTheTargetEndsTheChaseWithoutTheExpiry) {
  CChaosEffect* run = Start("Forced Geoguessr");
  RunFrames(1);
  const CVector3 target = Target(g_nGeoguessrTarget);
  SetEntityPosition(Player(), {target.x + 10.0f, target.y, target.z});
  RunFrames(3);
  EXPECT_FALSE(Running("Forced Geoguessr"));
  EXPECT_FALSE(Expired());
  EXPECT_EQ(Saved("ID"), "-1");
  EXPECT_EQ(Saved("Timer"), "-1");
  bool shown = false;
  for (const sim::ShownMessage& m : sim::ShownMessages()) shown |= m.text == u"Objective successful!" && m.ms == 5000;
  EXPECT_TRUE(shown);
  (void)run;
}

TEST_F(GeoguessrTest, RunningOutUnlocksTheExpiry) {
  CChaosEffect* run = Start("Forced Geoguessr");
  RunFrames(1);
  RunOut(run);
  EXPECT_TRUE(Expired());
  EXPECT_EQ(g_nGeoguessrTarget, -1);
  EXPECT_EQ(Saved("ID"), "-1");
}

TEST_F(GeoguessrTest, AMissingPictureEndsTheChaseAtOnceAndSavesNothing) {
  std::filesystem::remove(GameDir() / "VelmoraAssets/targetArea2.jpg");
  Start("Forced Geoguessr");
  RunFrames(3);
  EXPECT_FALSE(Running("Forced Geoguessr"));
  EXPECT_FALSE(Expired());
  EXPECT_EQ(Saved("ID"), "none");
  EXPECT_FALSE(DrewAPicture());
}

// A chase saved in one run comes back in the next at its full length, after its target, 1 or 0, as saved. The
// other sections of the file stay. The next run is seeded so that a target drawn anew would be the other one.
TEST_F(GeoguessrTest, TheSaveFileCarriesTheChaseIntoTheNextRun) {
  WriteGameFile("Pandrel/Save.ini", "[God]\nStage=2\n");
  const struct {
    int saved;
    uint32_t seed;  // under which the chase draws 1 - saved anew
  } cases[] = {{1, 3}, {0, 4}};
  for (const auto [saved, seed] : cases) {
    SCOPED_TRACE(saved);
    g_nGeoguessrTarget = saved;
    CChaosEffect* run = Start("Forced Geoguessr");
    RunFrames(1);
    run->SetElapsed(600.0f);
    RunFrames(30 * 6);
    EXPECT_EQ(Saved("ID"), std::to_string(saved));
    EXPECT_NEAR(std::stod(Saved("Timer")), run->GetRemainingSeconds(), 5.1) << "at least every 5 s";

    // The next run of the game: the chase is not running, the file is read once the player can play.
    for (CActiveEffectSlot& slot : g_ActiveEffects) slot.Release();
    g_bGeoguessrRunning = 0;
    g_nGeoguessrTarget = -1;
    g_dGeoguessrSavedTime = 0.0;
    g_bGeoguessrSaveChecked = 0;
    RuntimeSrand(seed);
    RunFrames(2);
    ASSERT_TRUE(Running("Forced Geoguessr"));
    CChaosEffect* resumed = nullptr;
    for (CActiveEffectSlot& slot : g_ActiveEffects)
      if (slot.IsUsed() && std::strcmp(slot.m_Effect.m_szName, "Forced Geoguessr") == 0) resumed = &slot.m_Effect;
    ASSERT_NE(resumed, nullptr);
    EXPECT_LT(resumed->GetElapsed(), 0.1) << "the whole length again";
    EXPECT_EQ(g_nGeoguessrTarget, saved);
    EXPECT_EQ(CountActiveEffectsByName("Forced Geoguessr", true, false, false), 1) << "started once";
    RunFrames(30);
    EXPECT_EQ(CountActiveEffectsByName("Forced Geoguessr", true, false, false), 1);
    CIniFile save = Saved();
    EXPECT_TRUE(save.HasSection("God"));
    for (CActiveEffectSlot& slot : g_ActiveEffects) slot.Release();
  }
}


// Without the folder the save would be lost: it is made.
TEST_F(GeoguessrTest, TheSaveMakesItsFolder) {
  std::filesystem::remove_all(GameDir() / "Pandrel");  // made by the achievements' first load
  Start("Forced Geoguessr");
  RunFrames(1);
  EXPECT_NE(Saved("ID"), "none");
}

}  // namespace
