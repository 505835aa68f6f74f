// The world, time and mission effects through the simulated host: each started as the scheduler starts it, frames
// run, then the host's switches, clock, weather, script record and picture looked at, while it runs and after its
// last tick.
#include "effects/world_effects.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/input.h"
#include "core/keybinds.h"
#include "core/patches.h"
#include "core/script_commands.h"
#include "kit/code_writer.h"
#include "kit/host_input.h"
#include "kit/host_patches.h"
#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world_effects.h"
#include "kit/script_commands.h"
#include "kit/virtual_keys.h"
#include "movement/quake_movement.h"
#include "plugin/hook_bodies.h"
#include "sim/device/device.h"
#include "sim/draw_log.h"
#include "sim/cutscenes.h"
#include "sim/game_audio.h"
#include "sim/replay.h"
#include "sim/saves.h"
#include "sim/sim.h"
#include "sim/script/script_world.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/event_order.h"
#include "tests/support/screen.h"
#include "trainer/entity_scaling.h"
#include "trainer/menu_actions.h"
#include "trainer/autosave.h"
#include "trainer/mission_names.h"
#include "trainer/movement_options.h"
#include "trainer/options_page.h"
#include "trainer/patch_toggles.h"
#include "trainer/speedrun_timer.h"

namespace {

class WorldEffectsTest : public testing_support::EffectTest {
 protected:
  // Far more frames than a playback or a cutscene plays for.
  static int AMinute() { return testing_support::FramesFor(60000.0f); }
};
using testing_support::ExpectVectorNear;

// Effects that hold a host value or an option while they run and put the normal one back on their last tick.
TEST_F(WorldEffectsTest, HeldValuesWhileRunningAndAfterTheEnd) {
  const auto timeScale = [] { return static_cast<double>(kTimeScale.Read()); };
  const auto densities = [] { return static_cast<double>(sim::Script().densityA + sim::Script().densityB); };
  const auto water = [] { return g_bNoPhysicalWater + 2.0 * g_bNoVisualWater; };
  const auto byteAt = [](HostAddr at) { return [=] { return kit::Read<uint8_t>(at) + 0.0; }; };
  const auto farClip = [] { return static_cast<double>(sim::Log().farClip); };
  struct Case {
    const char* name;
    std::function<double()> read;
    double whileRunning, after;
  } const cases[] = {
      {"Slow-mo", timeScale, 0.5, 1.0},
      {"Feska Mode", timeScale, 0.25, 1.0},
      {"Standstill", timeScale, 0.01, 1.0},
      {"Game Speedup", timeScale, 2.0, 1.0},
      {"Timelapse", [] { return kMsPerGameMinute.Read() + 0.0; }, 10, 1000},
      {"Frame Limiter Off", [] { return kScreenFrameLimit.Read(kScreenRecord) + 0.0; }, 9999, 30},
      {"No Traffic", densities, 0.0, 2.0},
      {"Autosave Off", [] { return g_bAutosaveSuppressed + 0.0; }, 1, 0},
      {"No Water", water, 3, 0},
      {"No Water Collision", water, 1, 0},
      {"No Visible Water", water, 2, 0},
      {"No Sky", byteAt(kSkyRenderEntry), 0xC3, 0x53},
      {"Invisible Peds", byteAt(kPedRenderEntry), 0xC3, 0x80},
      {"Invisible Cars", byteAt(kVehicleRenderEntry), 0xC3, 0x53},
      {"Oh god what have you done", byteAt(kRenderOperand), 0x08, 0x04},
      {"SuperLODs", byteAt(kModelQualityEntry), 0xC3, 0xD9},
      {"SuperLODs", byteAt(kLodBranch), 0xEB, 0x74},
      {"SuperLODs", [] { return kLodDistanceA.Read() + kLodDistanceF.Read() + 0.0; }, 0.0, 2 * 9999.0},
      {"Fullbright", [] { return kFullbrightFlag.Read() + 0.0; }, 1, 1},  // the cheat stays on
      {"Low Draw Distance", farClip, 25, 1000},
      {"No Fog", farClip, 10000, 1000},
      {"No Replays", [] { return kReplaysEnabled.Read() + 0.0; }, 0, 1},
      {"Mobile Radio", byteAt(kRadioPlayerInCar.addr), 0xE9, 0x83},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChaosEffect* run = Start(c.name);
    ASSERT_NE(run, nullptr);
    RunFrames(1);
    EXPECT_NEAR(c.read(), c.whileRunning, 1e-6);
    RunOut(run);
    EXPECT_FALSE(Running(c.name));
    EXPECT_NEAR(c.read(), c.after, 1e-6);
  }
}

// The replay switch, held off by "No Replays" and "Teleport + No Replays + L + Ratio" through one hold: once the last
// lets go it is what the game's SET_PLAYER_CONTROL wrote last during the holds, or what stood before them. Stopped
// while a mission's scene stands, replays stay off, as the game has them there (a natural end: the held values'
// test).
TEST_F(WorldEffectsTest, NoReplaysLetsGoToWhatTheGameLeft) {
  const auto sceneBegins = [] { sim::SetPlayerControlByScript(0); };
  const auto sceneEnds = [] { sim::SetPlayerControlByScript(1); };
  const auto nothing = [] {};
  constexpr const char* kNoReplays = "No Replays";
  constexpr const char* kTeleport = "Teleport + No Replays + L + Ratio";
  struct Case {
    const char* what;
    std::vector<const char*> effects;  // started in this order, ended in the same order
    std::function<void()> before, during;
    uint8_t after;
  } const cases[] = {
      {"nothing of the game's", {kNoReplays}, nothing, nothing, 1},
      {"a scene begun while it ran", {kNoReplays}, nothing, sceneBegins, 0},
      {"the teleport, a scene begun while it ran", {kTeleport}, nothing, sceneBegins, 0},
      {"begun in a scene", {kNoReplays}, sceneBegins, nothing, 0},
      {"begun in a scene that ended while it ran", {kNoReplays}, sceneBegins, sceneEnds, 1},
      {"both, a scene begun while they ran", {kNoReplays, kTeleport}, nothing, sceneBegins, 0},
      {"both, a scene begun and ended while they ran", {kTeleport, kNoReplays}, nothing,
       [&] {
         sceneBegins();
         RunFrames(2);
         sceneEnds();
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    RunFrames(1);
    std::vector<CChaosEffect*> runs;
    for (const char* name : c.effects) runs.push_back(Start(name));
    RunFrames(1);
    ASSERT_EQ(kReplaysEnabled.Read(), 0);
    c.during();
    RunFrames(2);
    EXPECT_EQ(kReplaysEnabled.Read(), 0) << "held";
    // "Stop All Effects", one run after the other.
    for (CChaosEffect* run : runs) {
      End(run);
      RunFrames(1);
    }
    EXPECT_EQ(kReplaysEnabled.Read(), c.after);
    sceneEnds();
    RunFrames(1);
  }
}

// Effects that change the world once at their start.
TEST_F(WorldEffectsTest, OneShotChanges) {
  const auto clockIs = [](int hours, int minutes) {
    return [=] { return kClockHours.Read() == hours && kClockMinutes.Read() == minutes; };
  };
  const auto weatherIs = [](int weather) { return [=] { return GetWeatherType() == weather; }; };
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<bool()> happened;
  } const cases[] = {
      {"4:20AM", [] {}, clockIs(4, 20)},
      {"4:20PM", [] {}, clockIs(16, 20)},
      {"Daytime", [] { ScriptSetTimeOfDay(3, 30); }, clockIs(12, 0)},
      {"Nighttime", [] {}, clockIs(0, 0)},
      {"Clear Weather", [] { ScriptForceWeather(3); }, weatherIs(0)},
      {"Thunderstorm", [] {}, weatherIs(2)},
      {"Random Weather", [] { sim::Script().forcedWeather = -1; },
       [] { return sim::Script().forcedWeather >= 0 && sim::Script().forcedWeather < 4; }},
      {"Roll Credits", [] {}, [] { return sim::Script().creditsRolling; }},
      {"On-Mission 0", [] { kOnMissionFlag.Write(1); }, [] { return kOnMissionFlag.Read() == 0; }},
      {"On-Mission 1", [] {}, [] { return kOnMissionFlag.Read() == 828; }},
      {"Mission Failed", [this] { StartMissionAndWait(20); },
       [] { return sim::Script().missionsFailed == 1 && kOnMissionFlag.Read() == 0; }},
      {"Fake Mission Failed", [] {},
       [] {
         const sim::ScriptBigMessage& m = sim::Script().bigMessages.back();
         return m.key == "M_FAIL" && m.number == -1 && m.ms == 5000 && m.style == 1 && sim::Script().missionsFailed == 1;
       }},
      // Last: the game stays paused behind its save page, then (saved from it) behind its menu.
      {"Save Menu", [] {}, [] { return sim::Script().saveMenusOpened == 1 && sim::Saves().savePageOpen; }},
      {"Pause", [] { sim::SaveFromMenu(1); sim::RunFrames(1); },
       [] { return kFrontEndMenuOpen.Read(kFrontEndMenu) == 1 && kUserPause.Read() == 1 && !sim::Saves().savePageOpen; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    ASSERT_NE(Start(c.name), nullptr);
    RunFrames(1);
    EXPECT_TRUE(c.happened());
  }
}

// "Random Weather" draws each of the host's four weathers, fog included, over a few dozen starts.
TEST_F(WorldEffectsTest, RandomWeatherGivesEveryWeather) {
  std::set<int> drawn;
  for (int start = 0; start < 40; ++start) {
    sim::Script().forcedWeather = -1;
    CChaosEffect* run = Start("Random Weather");
    RunFrames(1);
    drawn.insert(sim::Script().forcedWeather);
    End(run);
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
}

// The speed jumps on the 0.1 grid between 0.25 and 2.15, holds for two seconds at a time, and a later run starts
// at the speed the last one left: the step is drawn once in the process, not at each start.
TEST_F(WorldEffectsTest, RandomGameSpeedStepsEveryTwoSecondsAndCarriesOver) {
  CChaosEffect* run = Start("Random Game Speed");
  std::set<int> steps;
  float last = 0;
  int changes = 0;
  for (int frame = 0; frame < 30 * 20; ++frame) {
    RunFrames(1);
    const float scale = kTimeScale.Read();
    const float step = (scale - 0.25f) * 10.0f;
    ASSERT_NEAR(step, std::round(step), 1e-3) << scale;
    ASSERT_GE(scale, 0.25f);
    ASSERT_LE(scale, 2.15f + 1e-6f);
    steps.insert(static_cast<int>(std::lround(step)));
    if (frame > 0 && scale != last) ++changes;
    last = scale;
  }
  EXPECT_GT(steps.size(), 3u) << "twenty seconds see several speeds";
  EXPECT_LE(changes, 10) << "at most one draw every two seconds of game time";
  End(run);
  RunFrames(1);
  EXPECT_EQ(kTimeScale.Read(), 1.0f);
  Start("Random Game Speed");
  RunFrames(1);
  EXPECT_EQ(kTimeScale.Read(), last) << "no new draw at the start";
}

// Ending "No Water" leaves the trainer's water options on when the player had them on before, the host's code
// with them.
TEST_F(WorldEffectsTest, NoWaterGivesThePlayersWaterOptionsBack) {
  ToggleNoWaterPhysics();
  ToggleNoVisualWater();
  CChaosEffect* run = Start("No Water");
  RunFrames(2);
  RunOut(run);
  EXPECT_EQ(g_bNoPhysicalWater, 1);
  EXPECT_EQ(g_bNoVisualWater, 1);
  EXPECT_EQ(kit::Read<uint8_t>(kWaterRenderEntry), 0xC3);
}

// Two overlapping runs: the second does not take the first's lifted limit for the host's; the host's limit comes
// back when the last run ends, by its clock or by the menu's stop.
TEST_F(WorldEffectsTest, OverlappingFrameLimiterOffRunsGiveTheHostsLimitBack) {
  CChaosEffect* first = Start("Frame Limiter Off");
  RunFrames(1);
  CChaosEffect* second = Start("Frame Limiter Off");
  RunFrames(1);
  RunOut(first);
  EXPECT_EQ(kScreenFrameLimit.Read(kScreenRecord), 9999) << "the second still runs";
  End(second);
  RunFrames(1);
  EXPECT_EQ(kScreenFrameLimit.Read(kScreenRecord), 30);
}

// The countdown shows the seconds left in big letters; at its end the mission fails.
TEST_F(WorldEffectsTest, MissionFailTimerCountsDownThenFailsTheMission) {
  StartMissionAndWait(20);
  CChaosEffect* run = Start("Mission Fail Timer");
  RunFrames(2);
  EXPECT_TRUE(testing_support::Shows("Time Before Mission Fail: 100"));
  run->SetElapsed(60.0f);
  RunFrames(1);
  EXPECT_TRUE(testing_support::Shows("Time Before Mission Fail: 40"));
  EXPECT_EQ(sim::Script().missionsFailed, 0);
  RunOut(run);
  EXPECT_EQ(sim::Script().missionsFailed, 1);
  EXPECT_FALSE(testing_support::Shows("Time Before Mission Fail: 0"));
}

// What the player sees: the night sky, the storm's grey one, and the sky where the water is not drawn.
TEST_F(WorldEffectsTest, TheWorldViewShowsClockWeatherAndWater) {
  sim::FixCamera({0, 0, 30}, {0, 400, 0});  // over the open sea, the horizon across the middle
  RunFrames(1);
  const uint32_t sea = sim::FramePixel(320, 400), day = sim::FramePixel(320, 40);
  EXPECT_NE(sea, day);
  Start("Nighttime");
  RunFrames(1);
  EXPECT_EQ(sim::FramePixel(320, 40), 0xFF141C34u);
  Start("Daytime");
  Start("Thunderstorm");
  RunFrames(1);
  EXPECT_EQ(sim::FramePixel(320, 40), 0xFF5A626Cu);
  Start("Clear Weather");
  CChaosEffect* run = Start("No Visible Water");
  RunFrames(2);
  EXPECT_EQ(sim::FramePixel(320, 400), day) << "the sky shows through where the sea was";
  RunOut(run);
  EXPECT_EQ(sim::FramePixel(320, 400), sea);
}

// Effects that share a site: the run that ticks last in the frame writes last, and one ending leaves the others'
// value from the next tick on.
TEST_F(WorldEffectsTest, OverlappingRunsOnOneSite) {
  CChaosEffect* low = Start("Low Draw Distance");
  CChaosEffect* noFog = Start("No Fog");
  RunFrames(1);
  EXPECT_EQ(sim::Log().farClip, 10000.0f) << "the later slot ticks last";
  End(low);
  RunFrames(1);
  EXPECT_EQ(sim::Log().farClip, 10000.0f);
  End(noFog);
  RunFrames(1);
  EXPECT_EQ(sim::Log().farClip, 1000.0f);

  CChaosEffect* water = Start("No Water");
  CChaosEffect* visible = Start("No Visible Water");
  RunFrames(1);
  End(visible);
  RunFrames(1);
  EXPECT_EQ(kit::Read<uint8_t>(kWaterRenderEntry), 0xC3) << "\"No Water\" puts it back at its next tick";
  End(water);
  RunFrames(1);
  EXPECT_EQ(kit::Read<uint8_t>(kWaterRenderEntry), kWaterRenderEntryOwn[0]);
  EXPECT_EQ(g_bNoVisualWater, 0);
}

// The game sets its own far clip just before it draws the scene; the draw-distance effects set theirs after it, in
// the 3D pass, so the scene is drawn with theirs. Over the open sea: the water about 70 units out, and about 2200
// units out, beyond the game's own clip.
TEST_F(WorldEffectsTest, TheDrawDistanceEffectsDrawTheSceneWithTheirClip) {
  sim::FixCamera({0, 0, 30}, {0, 400, 0});
  RunFrames(1);
  const uint32_t sky = sim::FramePixel(320, 40);
  const auto seaAt = [&](int row) { return sim::FramePixel(320, row) != sky; };
  constexpr int kNear = 400, kFar = 212;
  ASSERT_TRUE(seaAt(kNear));
  ASSERT_FALSE(seaAt(kFar));
  struct Case {
    const char* name;
    int frames;
    float drawnWith;
    bool nearSea, farSea;
  } const cases[] = {
      {"Low Draw Distance", 1, 25.0f, false, false},
      {"No Fog", 1, 10000.0f, true, true},
      {"No Draw Distance?", 40, 50.0f * 38 / 30, false, false},  // from just below 0, risen for 39 frames
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChaosEffect* run = Start(c.name);
    RunFrames(c.frames);
    EXPECT_NEAR(sim::Log().drawnFarClip, c.drawnWith, 1e-2);
    EXPECT_EQ(seaAt(kNear), c.nearSea);
    EXPECT_EQ(seaAt(kFar), c.farSea);
    RunOut(run);
    EXPECT_EQ(sim::Log().drawnFarClip, 1000.0f) << "the game's own clip once it ends";
    EXPECT_TRUE(seaAt(kNear));
    EXPECT_FALSE(seaAt(kFar));
  }
}

// The far clip swings between 0 and 100 at 50 units a second; it starts falling from 0, so its first frame is
// just below 0 (the host draws that as its nearest clip).
TEST_F(WorldEffectsTest, NoDrawDistanceSwings) {
  CChaosEffect* run = Start("No Draw Distance?");
  RunFrames(1);
  EXPECT_NEAR(sim::Log().farClip, -50.0f / 30, 1e-3);
  float highest = 0;
  for (int frame = 0; frame < 30 * 4; ++frame) {
    RunFrames(1);
    highest = std::max(highest, sim::Log().farClip);
    ASSERT_GE(sim::Log().farClip, -2.0f);
  }
  EXPECT_NEAR(highest, 100.0f, 50.0f / 30 + 1e-3);
  RunOut(run);
  EXPECT_EQ(sim::Log().farClip, 1000.0f);
}

// Trees and bushes lose their visible and solid bits while it runs and get both back at its end, even a tree
// that had them off before; other buildings keep theirs.
TEST_F(WorldEffectsTest, DeforestationHidesTheFoliageOnly) {
  const HostAddr tree = sim::CreateBuilding(245, {820, -930, 34.75f});
  const HostAddr bush = sim::CreateBuilding(3112, {815, -925, 34.75f});
  const HostAddr house = sim::CreateBuilding(600, {830, -920, 34.75f});
  kEntityFlags.Write(bush, kEntityFlags.Read(bush) & ~kEntityUsesCollision);
  CChaosEffect* run = Start("Deforestation");
  RunFrames(1);
  for (HostAddr b : {tree, bush}) {
    EXPECT_EQ(kEntityFlags.Read(b) & kEntityUsesCollision, 0);
    EXPECT_EQ(kEntityFlagsB.Read(b) & kEntityVisible, 0);
    EXPECT_EQ(sim::WorldDraw(b), nullptr);
  }
  EXPECT_NE(kEntityFlagsB.Read(house) & kEntityVisible, 0);
  RunOut(run);
  for (HostAddr b : {tree, bush}) {
    EXPECT_NE(kEntityFlags.Read(b) & kEntityUsesCollision, 0);
    EXPECT_NE(kEntityFlagsB.Read(b) & kEntityVisible, 0);
  }
}

// A light in the rainbow's colour at the player, or at every other ped, each frame while it runs.
TEST_F(WorldEffectsTest, LightsFollowTheRainbow) {
  const HostAddr player = sim::PlayerPed();
  const HostAddr a = sim::CreatePed(5, {815, -935, 35.75f}), b = sim::CreatePed(6, {808, -935, 35.75f});
  struct Case {
    const char* name;
    std::set<HostAddr> lit;
  } const cases[] = {{"It's bright in here", {player}}, {"Party Time", {a, b}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChaosEffect* run = Start(c.name);
    RunFrames(1);
    // The rainbow moves on after the effects in the game-logic step: a frame's lights have the colour it left.
    const uint8_t red = static_cast<uint8_t>(g_fRainbowRed), green = static_cast<uint8_t>(g_fRainbowGreen),
                  blue = static_cast<uint8_t>(g_fRainbowBlue);
    RunFrames(1);
    std::set<HostAddr> lit;
    for (const sim::HostLog::PointLight& light : sim::Log().pointLights) {
      lit.insert(light.entity);
      const sim::Vec3 at = sim::EntityPosition(light.entity);
      EXPECT_EQ(light.position.x, at.x);
      EXPECT_EQ(light.position.y, at.y);
      EXPECT_EQ(light.halfSize, 2.0f);
      EXPECT_EQ(light.red, red);
      EXPECT_EQ(light.green, green);
      EXPECT_EQ(light.blue, blue);
    }
    EXPECT_EQ(lit, c.lit);
    RunOut(run);
    EXPECT_TRUE(sim::Log().pointLights.empty()) << "nothing after the end";
  }
}

// The bridge's parts swap for their damaged models and back.
TEST_F(WorldEffectsTest, TheBridgeBreaksAndIsRepaired) {
  const HostAddr deck = sim::CreateBuilding(static_cast<int16_t>(sim::ModelByName("NBBRIDGERDB")), {702.75f, -939.9375f, 38.6875f});
  const HostAddr cable = sim::CreateBuilding(static_cast<int16_t>(sim::ModelByName("NBBRIDGCABLS01")), {706.375f, -935.8125f, 67.0625f});
  Start("Break Callahan Bridge");
  RunFrames(1);
  EXPECT_EQ(kEntityModelIndex.Read(deck), sim::ModelByName("DAMGBRIDGERDB"));
  EXPECT_EQ(kEntityModelIndex.Read(cable), sim::ModelByName("NBBRIDGFK2"));
  Start("Repair Callahan Bridge");
  RunFrames(1);
  EXPECT_EQ(kEntityModelIndex.Read(deck), sim::ModelByName("NBBRIDGERDB"));
  EXPECT_EQ(kEntityModelIndex.Read(cable), sim::ModelByName("NBBRIDGCABLS01"));
}

// A part whose model name the host does not know stays as it stands, broken or whole: a negative model would be one of
// the main script's used objects to the game. The other parts swap as ever.
TEST_F(WorldEffectsTest, ABridgePartWhoseModelIsUnknownIsLeftAlone) {
  struct Case {
    const char* effect;
    const char* missing;    // the model whose record loses its name
    bool deckStartsBroken;  // the deck stands in its damaged model when the effect starts
    const char* deckAfter, *cableAfter;
  } const cases[] = {
      {"Break Callahan Bridge", "DAMGBRIDGERDB", false, "NBBRIDGERDB", "NBBRIDGFK2"},
      {"Break Callahan Bridge", "NBBRIDGERDB", false, "NBBRIDGERDB", "NBBRIDGFK2"},
      {"Repair Callahan Bridge", "NBBRIDGERDB", true, "DAMGBRIDGERDB", "NBBRIDGCABLS01"},
      {"Repair Callahan Bridge", "NBBRIDGCABLS01", true, "NBBRIDGERDB", "NBBRIDGFK2"},
  };
  const HostAddr deck = sim::CreateBuilding(static_cast<int16_t>(sim::ModelByName("NBBRIDGERDB")), {702.75f, -939.9375f, 38.6875f});
  const HostAddr cable = sim::CreateBuilding(static_cast<int16_t>(sim::ModelByName("NBBRIDGCABLS01")), {706.375f, -935.8125f, 67.0625f});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.effect) + " without " + c.missing);
    kEntityModelIndex.Write(deck, static_cast<int16_t>(sim::ModelByName(c.deckStartsBroken ? "DAMGBRIDGERDB" : "NBBRIDGERDB")));
    kEntityModelIndex.Write(cable, static_cast<int16_t>(sim::ModelByName(c.deckStartsBroken ? "NBBRIDGFK2" : "NBBRIDGCABLS01")));
    const int32_t deckAfter = sim::ModelByName(c.deckAfter), cableAfter = sim::ModelByName(c.cableAfter);
    char* name = kit::HostPtr<char>(GetModelInfo(sim::ModelByName(c.missing)) + 0x04);
    const char first = name[0];
    name[0] = '\0';
    sim::Script().calls.clear();
    Start(c.effect);
    RunFrames(1);
    name[0] = first;
    int swaps = 0;
    for (const sim::ScriptCall& call : sim::Script().calls) {
      if (call.opcode != 950) continue;
      ++swaps;
      float x, y, z, radius;
      int from = 0, to = 0;
      ASSERT_EQ(std::sscanf(call.args.c_str(), "%f %f %f %f %d %d", &x, &y, &z, &radius, &from, &to), 6);
      EXPECT_TRUE(from >= 0 && to >= 0) << "a negative model: " << call.args;
    }
    EXPECT_EQ(swaps, 10) << "the two rows of the unknown model are skipped";
    EXPECT_EQ(kEntityModelIndex.Read(deck), deckAfter);
    EXPECT_EQ(kEntityModelIndex.Read(cable), cableAfter);
  }
}

// "New Game :tf:" asks the game's own new game, as its pause menu does: the frame it starts in draws nothing more and
// the game starts over between frames, at the start at noon, through its shutdown (never the restart pair); like the
// menu it silences the audio first, so nothing plays on into the loading. Out of play, or at the game's first start,
// it says why not and leaves the flag and the audio alone.
TEST_F(WorldEffectsTest, NewGameAsksTheGamesOwnNewGame) {
  struct Case {
    const char* what;
    int32_t state;
    uint8_t firstTime;
    const char16_t* refusal;  // null: the new game starts
  } const cases[] = {
      {"in play", kGameStatePlaying, 0, nullptr},
      {"initialising", kGameStateInitPlaying, 0, u"New game not started: the game is not playing"},
      {"the first start", kGameStatePlaying, 1, u"New game not started: the game's first start is not over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::MoveEntity(sim::PlayerPed(), {700, -900, 40});
    ScriptSetTimeOfDay(22, 15);
    kGameState.Write(c.state);
    kFrontEndFirstTime.Write(kFrontEndMenu, c.firstTime);
    const int newGames = sim::Log().newGames;
    sim::ShownMessages().clear();
    kScriptFrameCmdD(0, kFadeIn);  // both fade volumes up
    sim::PlayGameSounds();
    const uint32_t startedAt = kTimeInMilliseconds.Read();
    Start("New Game :tf:");
    RunFrames(1);
    kGameState.Write(kGameStatePlaying);
    kFrontEndFirstTime.Write(kFrontEndMenu, 0);
    EXPECT_EQ(kFrontEndWantToRestart.Read(kFrontEndMenu), 0);
    if (c.refusal != nullptr) {
      EXPECT_EQ(sim::Log().newGames, newGames);
      ASSERT_FALSE(sim::ShownMessages().empty());
      EXPECT_EQ(sim::ShownMessages().back().text, c.refusal);
      EXPECT_EQ(kClockHours.Read(), 22);
      EXPECT_TRUE(sim::EffectsAudible());
      EXPECT_EQ(sim::Audio().musicFadeVolume, sim::kFullFadeVolume);
      continue;
    }
    EXPECT_EQ(sim::Log().newGames, newGames + 1);
    const sim::GameAudio& audio = sim::Audio();
    EXPECT_EQ(audio.effectsFadeVolume, 0);
    EXPECT_EQ(audio.musicFadeVolume, 0);
    EXPECT_EQ(audio.samples, 0) << "queued and playing samples stopped";
    EXPECT_FALSE(audio.missionAudio);
    EXPECT_FALSE(audio.policeRadio);
    ASSERT_FALSE(audio.timerResets.empty());
    EXPECT_EQ(audio.timerResets.back(), startedAt);
    EXPECT_EQ(testing_support::CountEvents(sim::Events(), "present"), 0) << "its frame draws nothing more";
    EXPECT_EQ(testing_support::CountEvents(sim::Events(), "host ShutDownForRestart"), 0);
    EXPECT_EQ(testing_support::CountEvents(sim::Events(), "host CGame::ShutDown"), 1);
    ASSERT_NE(sim::PlayerPed(), 0u) << "the new game has its player";
    const sim::Vec3 at = sim::EntityPosition(sim::PlayerPed());
    EXPECT_EQ(at.x, 811.875f);
    EXPECT_EQ(at.y, -939.9375f);
    EXPECT_EQ(kClockHours.Read(), 12);
  }
}

// "Fake Mission Passed" shows the passed text and signals a pass that the autosave and the speedrun split skip,
// exactly once; "Fake Mission Passed and Fail Mission" fails the mission and passes for real.
TEST_F(WorldEffectsTest, FakeMissionPassesAndTheOneSkippedAutosave) {
  g_bAutosaveEnabled = 1;
  Start("Fake Mission Passed");
  const sim::ScriptBigMessage& m = sim::Script().bigMessages.back();
  EXPECT_EQ(m.key, "M_PASS");
  EXPECT_EQ(m.number, 100);
  EXPECT_EQ(sim::Script().passedSignals, std::vector<int32_t>{1});
  EXPECT_EQ(sim::Log().autosaveTriggers, 1) << "the host passed its autosave point";
  EXPECT_EQ(g_bAutosavePending, 0) << "and the module let it go";
  EXPECT_EQ(g_bSkipAutosaveTrigger, 0);
  sim::ReachAutosaveTrigger();
  EXPECT_EQ(g_bAutosavePending, 1) << "only that one was skipped";

  g_bAutosavePending = 0;
  StartMissionAndWait(20);
  CChaosEffect* run = Start("Fake Mission Passed and Fail Mission");
  EXPECT_EQ(sim::Script().passedSignals.size(), 2u);
  EXPECT_EQ(g_bAutosavePending, 1) << "a real pass";
  RunFrames(1);
  EXPECT_EQ(sim::Script().missionsFailed, 1) << "at the scripts' run after the fail";
  EXPECT_STREQ(run->m_szName, "Pass Current Mission");
  EXPECT_TRUE(run->m_nFlags & EFFECT_FLAG_NO_TIMER_BAR);
  EXPECT_FALSE(run->HasTimerBar());
  EXPECT_TRUE(run->IsShown());
  run->SetElapsed(run->m_nDuration / 1000.0f - 2.5f);
  RunFrames(1);
  EXPECT_STREQ(run->m_szName, "Pass Current Mission?");
}

// It fails the current mission on its first tick, starts one from 2 to 79 on its second, then nothing; none of the
// names it draws from is "Crash", so it never draws twice.
TEST_F(WorldEffectsTest, StartRandomMissionFailsThenStartsOne) {
  for (const char* name : kMissionNames) EXPECT_STRNE(name, "Crash");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    StartMissionAndWait(20);
    const int failed = sim::Script().missionsFailed;
    const size_t started = sim::Script().missionsStarted.size();
    CChaosEffect* run = Start("Start Random Mission");
    RunFrames(2);  // the first tick asks for the fail; the scripts end the mission at their next run
    EXPECT_EQ(sim::Script().missionsFailed, failed + 1);
    EXPECT_EQ(sim::Script().missionsStarted.size(), started);
    RunFrames(1);  // the second tick asked for one; it loads at the next step, the mission space free
    ASSERT_EQ(sim::Script().missionsStarted.size(), started + 1);
    EXPECT_GE(sim::Script().missionsStarted.back(), 2);
    EXPECT_LE(sim::Script().missionsStarted.back(), 79);
    RunFrames(5);
    EXPECT_EQ(sim::Script().missionsStarted.size(), started + 1);
    RunOut(run);  // the latches are set again for the next run
  }
}

// What the player sees of the drawing switches: a black sky, no peds, no cars, a broken world, flat buildings, the
// nearest far clip, the lights.
TEST_F(WorldEffectsTest, TheWorldViewShowsTheDrawingSwitches) {
  const HostAddr ped = sim::CreatePed(5, {811.875f, -925, 35.75f});
  const HostAddr car = sim::CreateVehicle(90, {818, -925, 35.75f});
  RunFrames(1);
  ASSERT_NE(sim::WorldDraw(ped), nullptr);
  ASSERT_NE(sim::WorldDraw(car), nullptr);
  const sim::DrawEntry carDrawn = *sim::WorldDraw(car);

  CChaosEffect* noSky = Start("No Sky");
  CChaosEffect* peds = Start("Invisible Peds");
  CChaosEffect* cars = Start("Invisible Cars");
  RunFrames(2);
  int black = 0;  // the upper part of the screen, above the horizon
  for (int x = 0; x < 640; x += 8) black += sim::FramePixel(x, 120) == 0xFF000000u;
  EXPECT_GT(black, 40);
  EXPECT_EQ(sim::WorldDraw(ped), nullptr);
  EXPECT_EQ(sim::WorldDraw(sim::PlayerPed()), nullptr);
  EXPECT_EQ(sim::WorldDraw(car), nullptr);
  for (CChaosEffect* run : {noSky, peds, cars}) End(run);
  RunFrames(2);
  EXPECT_NE(sim::WorldDraw(ped), nullptr);
  EXPECT_NE(sim::WorldDraw(car), nullptr);

  CChaosEffect* broken = Start("Oh god what have you done");
  RunFrames(1);
  ASSERT_NE(sim::WorldDraw(car), nullptr);
  EXPECT_NE(sim::WorldDraw(car)->top, carDrawn.top) << "drawn elsewhere";
  End(broken);

  Start("Low Draw Distance");
  RunFrames(1);
  EXPECT_NE(sim::WorldDraw(car), nullptr) << "the car stands within 25 units";
  sim::MoveEntity(car, {811.875f, -900, 35.75f});
  RunFrames(1);
  EXPECT_EQ(sim::WorldDraw(car), nullptr) << "beyond the far clip";
}

// Sixteen rockets fall straight down from 12.5 above points within 10 of the player, fired by the nearest ped,
// whose matrix is his own again after each; they explode on the ground.
TEST_F(WorldEffectsTest, YouDroppedABombOnMeRainsRockets) {
  Start("You dropped a bomb on me");
  EXPECT_TRUE(sim::Log().projectiles.empty()) << "no other ped, no rockets";

  const HostAddr owner = sim::CreatePed(5, {830, -930, 35.75f});
  const auto matrix = kit::Read<std::array<float, 16>>(GetEntityMatrix(owner));
  Start("You dropped a bomb on me");
  ASSERT_EQ(sim::Log().projectiles.size(), 16u);
  for (const sim::HostLog::Projectile& p : sim::Log().projectiles) {
    EXPECT_EQ(p.owner, owner);
    EXPECT_EQ(p.weapon, 8);
    EXPECT_EQ(p.direction.z, -1.0f);
    EXPECT_LE(std::fabs(p.start.x - 811.875f), 10.0f);
    EXPECT_LE(std::fabs(p.start.y + 939.9375f), 10.0f);
    EXPECT_EQ(p.start.z, 35.75f + 12.5f);
  }
  EXPECT_EQ((kit::Read<std::array<float, 16>>(GetEntityMatrix(owner))), matrix);
  RunFrames(15);
  EXPECT_EQ(sim::Log().projectileExplosions.size(), 16u);
}

// The scale vectors are the drawn factors while it runs and (1, 1, 1) after; peds and vehicles are pushed up or
// down by a speed drawn every second.
TEST_F(WorldEffectsTest, OhioStretchesAndBobs) {
  const HostAddr ped = sim::CreatePed(5, {830, -930, 35.75f});
  const HostAddr car = sim::CreateVehicle(90, {820, -930, 35.75f});
  CChaosEffect* run = Start("Ohio");
  std::set<float> factors;
  for (int frame = 0; frame < 45; ++frame) {
    RunFrames(1);
    ASSERT_TRUE(g_bCarScale && g_bPedScale && g_bPlayerScale);
    for (const CVector3* v : {&g_vCarScale, &g_vPedScale, &g_vPlayerScale}) {
      ASSERT_GE(v->x, 0.01f);
      ASSERT_LE(v->x, 3.0f);
    }
    EXPECT_EQ(g_vCarScale.y, g_vPedScale.y);
    factors.insert(g_vCarScale.z);
  }
  EXPECT_GT(factors.size(), 10u) << "new factors every 0.05 s";
  EXPECT_NE(kit::Read<float>(kEntityMoveSpeed.Addr(ped) + 8), 0.0f) << "after a second the push starts";
  EXPECT_NE(kit::Read<float>(kEntityMoveSpeed.Addr(car) + 8), 0.0f);
  RunOut(run);
  EXPECT_FALSE(g_bCarScale || g_bPedScale || g_bPlayerScale);
  ExpectVectorNear(g_vCarScale, {1, 1, 1}, 0.0f, "the scales after the end");
}

// The run lasts as long as the sound: its length becomes the duration, its position the clock; without the
// file it ends at its first tick.
TEST_F(WorldEffectsTest, TheCircumflexSongTimesItsEffect) {
  std::filesystem::create_directories(GameDir() / "VelmoraAssets");
  std::filesystem::copy_file(std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets/circumflex.mp3",
                             GameDir() / "VelmoraAssets/circumflex.mp3");
  CChaosEffect* run = Start("i?u?i u?i?u");
  ASSERT_NE(run->m_nUserValue, 0);
  RunFrames(30);
  EXPECT_NEAR(run->m_nDuration, 3000, 30);
  EXPECT_NEAR(run->GetElapsed(), 1.0, 0.1);
  RunFrames(75);
  EXPECT_FALSE(Running("i?u?i u?i?u")) << "the song played out";

  std::filesystem::remove(GameDir() / "VelmoraAssets/circumflex.mp3");
  CChaosEffect* silent = Start("i?u?i u?i?u");
  EXPECT_EQ(silent->m_nUserValue, 0);
  RunFrames(2);
  EXPECT_FALSE(Running("i?u?i u?i?u"));
}

// The game runs as fast as the player moves (0.2 units a host step is full speed), never below a tenth; with the
// first-person movement driving him, its velocity (units a second) stands for his.
TEST_F(WorldEffectsTest, SuperhotRunsTheGameAsFastAsThePlayerMoves) {
  CChaosEffect* run = Start("SUPERHOT");
  RunFrames(2);
  EXPECT_FLOAT_EQ(kTimeScale.Read(), 0.1f) << "standing still";
  kit::Write(kEntityMoveSpeed.Addr(sim::PlayerPed()), CVector3{0.3f, 0.0f, -0.4f});
  RunFrames(1);
  EXPECT_FLOAT_EQ(kTimeScale.Read(), 2.5f) << "0.5 units a step";
  g_Quake.bQuakeMovementApplied = 1;
  g_Quake.vQuakeVelocity = {6.0f, 8.0f, 0.0f};
  SuperhotTick(run);
  EXPECT_FLOAT_EQ(kTimeScale.Read(), 1.0f) << "10 units a second";
  g_Quake.bQuakeMovementApplied = 0;
  RunOut(run);
  EXPECT_FLOAT_EQ(kTimeScale.Read(), 1.0f);
}

// The effect's station plays on foot through the answer the trainer's option installs. Two runs a minute apart:
// the first one's end leaves the radio to the second; the last end gives the host's check its bytes back, or
// leaves the option's patch where the player had switched it on; the answer stays installed.
TEST_F(WorldEffectsTest, MobileRadioPlaysOnFootThroughTheSharedAnswer) {
  const HostAddr answer = kit::backend::RoutineAddress(&SelectRadioStation, "");
  RunFrames(1);
  EXPECT_EQ(sim::Log().radioStation, 11) << "the host's own choice on foot: none";
  CChaosEffect* first = Start("Mobile Radio");
  EXPECT_EQ(sim::Log().radioResets, 1);
  EXPECT_EQ(kit::BranchDestination(kRadioStationChoice.addr), answer);
  RunFrames(1);
  EXPECT_EQ(sim::Log().radioStation, 5);
  first->SetElapsed(60.0f);
  CChaosEffect* second = Start("Mobile Radio");
  EXPECT_EQ(sim::Log().radioResets, 2) << "tuned anew";
  RunOut(first);
  EXPECT_EQ(kit::Read<uint8_t>(kRadioPlayerInCar.addr), 0xE9) << "the second run has most of its four minutes";
  EXPECT_EQ(sim::Log().radioStation, 5);
  RunOut(second);
  EXPECT_EQ(kit::Read<uint8_t>(kRadioPlayerInCar.addr), 0x83);
  EXPECT_EQ(kit::BranchDestination(kRadioStationChoice.addr), answer);
  RunFrames(1);
  EXPECT_EQ(sim::Log().radioStation, 11);

  MobileRadioStation = 7;
  ToggleMobileRadio();
  CChaosEffect* run = Start("Mobile Radio");
  RunFrames(1);
  EXPECT_EQ(sim::Log().radioStation, 5) << "the effect's station over the option's";
  RunOut(run);
  EXPECT_EQ(kit::Read<uint8_t>(kRadioPlayerInCar.addr), 0xE9) << "the option is still on";
  // The game's radio asks its station again only at its next "just got in": here a music mode change.
  sim::ChangeMusicMode();
  RunFrames(1);
  EXPECT_EQ(sim::Log().radioStation, 7) << "the option's station";
}

// A safehouse's save while the pause menu is blocked: the routine the block stops is also the only one that opens the
// script's save page and saves, so it still runs for it. The page opens, the player saves (or leaves it), the
// safehouse's script goes on after him, no page opens unasked later and the pause key stays blocked.
TEST_F(WorldEffectsTest, BlockedPauseKeepsTheSafehousesSave) {
  const auto disableControls = [](uint8_t bits) { kPadDisabledControls.Write(GetLocalPlayerPad(), bits); };
  struct Case {
    const char* name;
    const char* effect;  // the block, or none
    bool controlsTaken;  // the safehouse's scene holds chaos back: no effect ticks
    bool saves;          // else he leaves the page with the pause key
  } const cases[] = {
      {"nothing blocks", nullptr, false, true},
      {"No Pausing", "No Pausing", false, true},
      {"No Pausing, the page left", "No Pausing", false, false},
      {"No Pausing with chaos held back", "No Pausing", true, true},
      {"the teleport's block", "Teleport + No Replays + L + Ratio", false, true},
  };
  sim::SetPadConnected(0, true);
  int32_t slot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChaosEffect* run = c.effect ? Start(c.effect) : nullptr;
    RunFrames(2);
    if (c.controlsTaken) disableControls(0x20);
    const size_t visits = sim::Saves().safehouseVisits.size(), saves = sim::Saves().slots.size();
    sim::WalkIntoSafehouse();
    RunFrames(3);
    ASSERT_TRUE(sim::Saves().savePageOpen) << "the save page opens";
    EXPECT_EQ(kUserPause.Read(), 1) << "the game waits behind it";
    if (c.saves) sim::SaveFromMenu(++slot);
    else TapPad(sim::kPadStart);
    RunFrames(2);
    ASSERT_EQ(sim::Saves().safehouseVisits.size(), visits + 1) << "the script went on";
    EXPECT_TRUE(sim::Saves().safehouseVisits.back().pageOpened);
    EXPECT_EQ(sim::Saves().safehouseVisits.back().saved, c.saves);
    EXPECT_EQ(sim::Saves().slots.size(), saves + (c.saves ? 1 : 0));
    if (c.controlsTaken) disableControls(0);
    if (run != nullptr) {
      TapPad(sim::kPadStart);
      EXPECT_EQ(kFrontEndMenuOpen.Read(kFrontEndMenu), 0) << "the pause key still blocked";
      RunOut(run);
    }
    RunFrames(3);
    EXPECT_EQ(sim::Saves().savePagesOpenedLate, 0) << "no page opens unasked when the block ends";
    EXPECT_EQ(kFrontEndMenuOpen.Read(kFrontEndMenu), 0);
    EXPECT_EQ(kUserPause.Read(), 0);
  }
}

// The host plays its last seconds back (the player where he was, then where he is); with replays off it has
// nothing to play. The playback begins in the game step after the start, the world copied away and the peds and
// vehicles deleted, and its end writes the world back as it stood.
TEST_F(WorldEffectsTest, TriggerReplayPlaysTheLastSecondsBack) {
  const sim::Vec3 before = sim::EntityPosition(sim::PlayerPed());
  const HostAddr player = sim::PlayerPed();
  const HostAddr car = sim::CreateVehicle(90, {before.x + 5, before.y, before.z});
  RunFrames(5);
  const sim::Vec3 now{before.x + 10, before.y, before.z};
  sim::MoveEntity(sim::PlayerPed(), now);
  RunFrames(5);
  Start("Trigger Replay");
  EXPECT_EQ(sim::Replays().playbacks, 0) << "not from the start, outside the game step";
  RunFrames(1);
  EXPECT_EQ(sim::Replays().playbacks, 1);
  EXPECT_TRUE(sim::Replays().replaying);
  EXPECT_NEAR(sim::EntityPosition(sim::PlayerPed()).x, before.x, 0.5f);
  EXPECT_FALSE(IsInVehiclePool(car)) << "every vehicle deleted meanwhile";
  EXPECT_NE(kHostBusyFlag.Read(), 0) << "the replay's mode";
  const uint32_t gameTime = kTimeInMilliseconds.Read();
  const int minutes = kClockHours.Read() * 60 + kClockMinutes.Read();
  ASSERT_TRUE(RunFramesWhile([] { return sim::Replays().replaying; }, AMinute())) << "the playback ended";
  EXPECT_NEAR(kTimeInMilliseconds.Read(), gameTime, 100.0) << "the game's time written back";
  EXPECT_NEAR(kClockHours.Read() * 60 + kClockMinutes.Read(), minutes, 1.0) << "and the clock";
  RunFrames(30);
  EXPECT_NEAR(kClockHours.Read() * 60 + kClockMinutes.Read(), minutes, 2.0) << "which runs on from there";
  EXPECT_EQ(sim::PlayerPed(), player);
  EXPECT_NEAR(sim::EntityPosition(sim::PlayerPed()).x, now.x, 0.5f) << "back where he stood";
  EXPECT_TRUE(IsInVehiclePool(car)) << "the world written back";
  EXPECT_EQ(kHostBusyFlag.Read(), 0);

  CChaosEffect* off = Start("No Replays");
  RunFrames(5);
  Start("Trigger Replay");
  RunFrames(3);
  EXPECT_EQ(sim::Replays().playbacks, 1) << "the game's replay takes none while replays are off";
  EXPECT_FALSE(sim::Replays().replaying);
  RunOut(off);
}

// "Trigger Replay" starts the playback where the game's own replay would: in the game step, and only while no
// cutscene processes, the game is not paused, no fade stands and replays are on. Held back by any of them it waits,
// and plays once it may.
TEST_F(WorldEffectsTest, TriggerReplayWaitsForTheGamesOwnGuards) {
  struct Case {
    const char* name;
    std::function<void(bool)> hold;
    int framesHeld;
  } const cases[] = {
      {"nothing in the way", [](bool) {}, 0},
      {"a cutscene processing",
       [this](bool on) {
         if (on) {
           sim::PlayMissionCutscene(false);
         } else {
           ASSERT_TRUE(RunFramesWhile([] { return sim::Cutscenes().state != sim::CutsceneState::kNone; },
                                      AMinute()))
               << "the cutscene ended";
         }
       },
       20},
      {"a fade", [](bool on) { sim::SetCameraState(on ? 1 : 0); }, 10},
      {"the game paused", [](bool on) { kUserPause.Write(on ? 1 : 0); }, 10},
      {"replays off", [](bool on) { kReplaysEnabled.Write(on ? 0 : 1); }, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFrames(5);  // a few seconds kept to play
    const int before = sim::Replays().playbacks;
    c.hold(true);
    CChaosEffect* run = Start("Trigger Replay");
    RunFrames(c.framesHeld);
    EXPECT_EQ(sim::Replays().playbacks, before) << "none while held back";
    c.hold(false);
    RunFrames(1);
    EXPECT_EQ(sim::Replays().playbacks, before + 1);
    RunFrames(2);
    EXPECT_EQ(sim::Replays().playbacks, before + 1) << "once a run";
    ASSERT_TRUE(RunFramesWhile([] { return sim::Replays().replaying; }, AMinute())) << "the playback ended";
    End(run);
  }
}

// While a playback plays the world is the replay's, which its end writes over: no effect starts into it (the
// interval passes without one, a start asked gets no slot), the trainer's menu, its hotkeys and its per-frame options
// wait; once the game's world is back they act again.
TEST_F(WorldEffectsTest, NothingActsOnTheReplaysWorld) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<bool()> acted;
  } const cases[] = {
      {"the interval passing", [] { g_fChaosTimer = static_cast<float>(g_nTimeBetweenEffects) - 10.0f; },
       [] { return CountActiveEffects(true, false, false) > 1; }},
      {"an effect started", [] { Start("Give Armor"); }, [] { return Running("Give Armor"); }},
      {"the menu's key", [this] { PressKey(kVkF7); }, [] { return g_bMenuOpen != 0; }},
      {"the airbreak hotkey", [this] { PressKey(g_nKeyAirbreakToggle); }, [] { return g_bAirbreak != 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFrames(5);
    const int starts = EffectStarts();
    CChaosEffect* run = Start("Trigger Replay");
    RunFrames(2);
    ASSERT_TRUE(sim::Replays().replaying);
    c.act();
    RunFrames(2);
    EXPECT_FALSE(c.acted()) << "during the playback";
    EXPECT_EQ(EffectStarts(), starts + 1) << "Trigger Replay's start only";
    g_fChaosTimer = 0.0f;
    ASSERT_TRUE(RunFramesWhile([] { return sim::Replays().replaying; }, AMinute())) << "the playback ended";
    End(run);
  }
}

}  // namespace
