// The chasing figures through the simulated host: spawned by their effects or placed by the test, frames run in
// the host's 3D pass, then their positions, the host's projectiles, the draw log and the save files looked at.
#include "effects/griefer_jesus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/ini_file.h"
#include "core/models.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world_effects.h"
#include "kit/pools.h"
#include "sim/draw_log.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/screen.h"

namespace {

using testing_support::ExpectVectorNear;
using testing_support::Shows;

class GrieferJesusTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // The figure's six models and textures, as the game folder holds them.
    const std::filesystem::path from = std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets/jesus";
    std::filesystem::create_directories(GameDir() / "VelmoraAssets/jesus");
    std::filesystem::copy(from, GameDir() / "VelmoraAssets/jesus");
    RemoveOtherPeds();
    FreeAllGrieferJesuses();
    g_bGrieferLoadPending = 0;
    g_dGrieferSaveTimer = 0.0;
    g_nDifficulty = 3;
    g_bAchievementsOn = 1;
  }
  static HostAddr Player() { return GetLocalPlayerPed(); }
  static CVector3 PlayerAt() { return GetEntityPosition(Player()); }
  static void RemoveOtherPeds() {
    std::vector<HostAddr> others;
    PedPool().ForEach([&](HostAddr ped) {
      if (ped != Player()) others.push_back(ped);
    });
    for (HostAddr ped : others) sim::RemoveEntity(ped);
  }
  static CGrieferJesus* SpawnAt(const CVector3& offset, bool extreme = false, bool snail = false) {
    const CVector3 at = VectorAdd(PlayerAt(), offset);
    return SpawnGrieferJesus(extreme, at.x, at.y, at.z, false, snail);
  }
  static size_t Projectiles() { return sim::Log().projectiles.size(); }
  static size_t ModelDraws() {
    size_t n = 0;
    for (const sim::DrawEntry& e : sim::DrawLog()) n += e.kind == sim::DrawKind::kTriangles;
    return n;
  }
};

// Ten units a game second toward a player between 10 and 50 units away; a snail a tenth of that from anywhere.
TEST_F(GrieferJesusTest, FiguresFloatTowardThePlayerByTheRules) {
  const struct Case {
    const char* what;
    float distance;
    bool snail;
    float moved;
  } cases[] = {
      {"ordinary at 9", 9.0f, false, 0.0f},
      {"ordinary at 30", 30.0f, false, 10.0f},
      {"ordinary at 60", 60.0f, false, 0.0f},
      {"snail at 5000", 5000.0f, true, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGrieferJesus* figure = SpawnAt({c.distance, 0.0f, 0.0f}, false, c.snail);
    ASSERT_NE(figure, nullptr);
    const CVector3 before = figure->m_vPosition;
    RunFrames(30);
    EXPECT_NEAR(DistanceBetween(figure->m_vPosition, before), c.moved, 0.01f);
    if (c.moved > 0.0f) {
      EXPECT_LT(DistanceBetween(figure->m_vPosition, PlayerAt()), DistanceBetween(before, PlayerAt()));
    }
    FreeAllGrieferJesuses();
  }
}

// The rocket leaves from a unit above the figure toward the player, in the name of the nearest ped, whose
// matrix is put back; 99 units away fires, 100 does not; an ordinary figure every 2.5 s, an extreme one every 1.5 s.
TEST_F(GrieferJesusTest, FiguresFireRocketsThroughTheNearestPed) {
  CGrieferJesus* far = SpawnAt({100.0f, 0.0f, 0.0f});
  RunFrames(30);
  EXPECT_EQ(Projectiles(), 0u) << "no ped, no shot";
  const CVector3 pedAt = VectorAdd(PlayerAt(), {0.0f, 20.0f, 0.0f});
  const HostAddr ped = sim::CreatePed(5, {pedAt.x, pedAt.y, pedAt.z});
  const CMatrix4 pedMatrix = kit::Read<CMatrix4>(GetEntityMatrix(ped));
  FreeAllGrieferJesuses();

  far = SpawnAt({100.0f, 0.0f, 0.0f});
  CGrieferJesus* near = SpawnAt({-99.0f, 0.0f, 0.0f});
  const size_t before = Projectiles();
  RunFrames(15);  // an ordinary figure's first shot comes 0.5 s after its spawn
  EXPECT_EQ(Projectiles(), before);
  RunFrames(2);
  ASSERT_EQ(Projectiles(), before + 1);
  const sim::HostLog::Projectile& shot = sim::Log().projectiles.back();
  EXPECT_EQ(shot.owner, ped);
  EXPECT_EQ(shot.weapon, kWeaponRocket);
  ExpectVectorNear({shot.start.x, shot.start.y, shot.start.z}, VectorAdd(near->m_vPosition, {0, 0, 1}),
                   0.01f, "from a unit above the figure");
  CVector3 toward = VectorSub(PlayerAt(), VectorAdd(near->m_vPosition, {0, 0, 1}));
  toward.Normalise();
  ExpectVectorNear({shot.direction.x, shot.direction.y, shot.direction.z}, toward, 0.01f, "toward the player");
  const CMatrix4 after = kit::Read<CMatrix4>(GetEntityMatrix(ped));
  EXPECT_EQ(std::memcmp(&after, &pedMatrix, sizeof after), 0) << "the ped's matrix put back";
  RunFrames(75);
  EXPECT_EQ(Projectiles(), before + 2) << "the next 2.5 s later";
  (void)far;

  FreeAllGrieferJesuses();
  SpawnAt({-99.0f, 0.0f, 0.0f}, true);
  const size_t extremeBefore = Projectiles();
  RunFrames(17);
  EXPECT_EQ(Projectiles(), extremeBefore + 1) << "0.5 s after the spawn";
  RunFrames(46);
  EXPECT_EQ(Projectiles(), extremeBefore + 2) << "then every 1.5 s";
}

TEST_F(GrieferJesusTest, EachFigureIsDrawnAsSixModelsFacingThePlayer) {
  RunFrames(1);
  const size_t empty = ModelDraws();
  SpawnAt({0.0f, 30.0f, 0.0f});
  SpawnAt({0.0f, -30.0f, 0.0f});
  RunFrames(1);
  EXPECT_GE(ModelDraws(), empty + 12) << "six models each";
  ASSERT_NE(g_pGrieferJesusModels, nullptr);
  const CMatrix4& t = g_pGrieferJesusModels->parts[0]->transform;
  ExpectVectorNear(t.Axis(CMatrix4::kForward), {0.0f, -1.0f, 0.0f}, 1e-4f, "the last one drawn faces away along y");
  ExpectVectorNear(t.Axis(CMatrix4::kUp), {0.0f, 0.0f, 1.0f}, 1e-4f);
}

// An ordinary figure lives 1800 s below difficulty 4 and 3600 s at it; the info display counts down to it.
TEST_F(GrieferJesusTest, OrdinaryFiguresDieAfterTheirLifetime) {
  for (int difficulty : {3, 4}) {
    SCOPED_TRACE(difficulty);
    g_nDifficulty = difficulty;
    const double lifetime = difficulty == 4 ? 3600.0 : 1800.0;
    CGrieferJesus* figure = SpawnAt({0.0f, 200.0f, 0.0f});
    CChaosEffect* display = Start("Griefer Jesus Info Display");
    RunFrames(1);
    EXPECT_TRUE(Shows("Total Griefer Jesuses: 1"));
    EXPECT_TRUE(Shows("Griefer Jesus #1"));
    char line[64];
    std::snprintf(line, sizeof line, "Despawn Timer: %.0f", lifetime - figure->m_dTime);
    EXPECT_TRUE(Shows(line)) << line;
    figure->m_dTime = lifetime - 0.01;
    RunFrames(1);
    EXPECT_FALSE(figure->IsAlive());
    EXPECT_EQ(CountGrieferJesuses(), 0);
    EXPECT_TRUE(Shows("Total Griefer Jesuses: 0"));
    End(display);
    FreeAllGrieferJesuses();
  }
}

// The host's game time going back (a save loaded) kills the ordinary figures only.
TEST_F(GrieferJesusTest, AGameTimeJumpBackKillsOnlyOrdinaryFigures) {
  CGrieferJesus* ordinary = SpawnAt({0.0f, 200.0f, 0.0f});
  CGrieferJesus* extreme = SpawnAt({0.0f, 210.0f, 0.0f}, true);
  CGrieferJesus* snail = SpawnAt({0.0f, 220.0f, 0.0f}, false, true);
  kTimeInMilliseconds.Write(600000);
  RunFrames(2);
  kTimeInMilliseconds.Write(300000);
  RunFrames(1);
  EXPECT_FALSE(ordinary->IsAlive());
  EXPECT_TRUE(extreme->IsAlive());
  EXPECT_TRUE(snail->IsAlive());
  EXPECT_EQ(CountImmortalSnails(), 1);
}

TEST_F(GrieferJesusTest, TheTableHoldsAtMost1024LivingFigures) {
  for (int i = 0; i < kGrieferJesusSlotCount; ++i) ASSERT_NE(SpawnAt({0.0f, 500.0f, 0.0f}), nullptr);
  EXPECT_EQ(SpawnAt({0.0f, 500.0f, 0.0f}), nullptr);
  g_GrieferJesusSlots[7]->m_dTime = 1e9;
  EXPECT_EQ(SpawnAt({0.0f, 500.0f, 0.0f}), g_GrieferJesusSlots[7].get()) << "a dead figure's slot is reused";
}

// ---- the effects ----

TEST_F(GrieferJesusTest, TheSpawnEffectsPlaceFiguresAheadOfThePlayerOrSomewhere) {
  const HostAddr player = Player();
  const CVector3 forward = kit::Read<CVector3>(GetEntityMatrix(player) + kMatrixForward);
  Start("Spawn Griefer Jesus");
  ASSERT_EQ(CountGrieferJesuses(), 1);
  const CGrieferJesus& ordinary = *g_GrieferJesusSlots[0];
  ExpectVectorNear(ordinary.m_vPosition, VectorAdd(VectorAdd(PlayerAt(), VectorScale(forward, 4.0f)), {0, 0, 1.5f}),
                   1e-3f, "4 ahead, 1.5 up");
  EXPECT_FALSE(ordinary.m_bExtreme);
  EXPECT_FALSE(std::filesystem::exists(GameDir() / "Pandrel/SaveGJ.ini")) << "ordinary figures are not saved";

  Start("Spawn Extreme Griefer Jesus");
  EXPECT_TRUE(g_GrieferJesusSlots[1]->m_bExtreme);
  CIniFile saved((GameDir() / "Pandrel/SaveGJ.ini").string(), true);
  EXPECT_TRUE(saved.HasSection("GJ1")) << "saved at once";
  EXPECT_FALSE(saved.HasSection("GJ0"));

  Start("Spawn Immortal Snail Jesus... somewhere");
  const CGrieferJesus& snail = *g_GrieferJesusSlots[2];
  EXPECT_TRUE(snail.m_bImmortalSnail && snail.m_bExtreme);
  EXPECT_LE(std::fabs(snail.m_vPosition.x), 3000.0f);
  EXPECT_EQ(snail.m_vPosition.z, 500.0f);
  const CVector3 was = snail.m_vPosition;
  CChaosEffect* teleport = Start("Teleport One Immortal Snail Jesus Somewhere Else");
  EXPECT_TRUE(teleport->IsRunning());
  EXPECT_NE(DistanceBetween(snail.m_vPosition, was), 0.0f);
  EXPECT_LE(std::fabs(snail.m_vPosition.x), 6000.0f);
  EXPECT_EQ(snail.m_vPosition.z, 500.0f);
}

TEST_F(GrieferJesusTest, TeleportingASnailWithoutSnailsEndsAtOnce) {
  CChaosEffect* teleport = Start("Teleport One Immortal Snail Jesus Somewhere Else");
  EXPECT_FALSE(teleport->IsRunning());
  RunFrames(2);
  EXPECT_FALSE(Running("Teleport One Immortal Snail Jesus Somewhere Else"));
}

// ---- the save file ----

// A first run migrates the figures of the old file once (marking them dead there) and reads its own file; the
// next run reads its own file alone. Integers lose their fraction, exponents read as their leading digit, and a
// coordinate that is not numeric reads as 0.
TEST_F(GrieferJesusTest, TheSaveAndItsMigrationAcrossTwoRuns) {
  WriteGameFile("Pandrel/Save.ini",
                "[GJ3]\nAlive=1\nX=12,5\nY=1e+06\nZ=3\nTime=12.7\nAwayTime=1.23457e+06\nImmortalSnail=1\n"
                "[GJ4]\nAlive=0\nX=1\n[God]\nTime=0\n");
  WriteGameFile("Pandrel/SaveGJ.ini", "[GJ0]\nAlive=1\nX=100.5\nY=-20\nZ=7\nTime=100.9\nAwayTime=0\nImmortalSnail=0\n");
  g_bGrieferLoadPending = 1;
  RunFrames(1);
  ASSERT_EQ(CountGrieferJesuses(), 2);
  const CGrieferJesus& own = *g_GrieferJesusSlots[0];
  EXPECT_TRUE(own.m_bExtreme) << "a loaded figure is extreme";
  EXPECT_FALSE(own.m_bImmortalSnail);
  // Read as whole seconds, then one frame older.
  EXPECT_NEAR(own.m_dTime, 100.0 + 1.0 / 30, 1e-6);
  const CGrieferJesus& old = *g_GrieferJesusSlots[1];
  EXPECT_TRUE(old.m_bImmortalSnail);
  ExpectVectorNear(old.m_vPosition, {12.0f, 0.0f, 3.0f}, 0.05f, "a frame's crawl from (12, 0, 3)");
  EXPECT_EQ(old.m_dTime, 12.0) << "a snail does not age";
  EXPECT_NEAR(old.m_dAwayTime, 1.0 + 1.0 / 30, 1e-6);
  CIniFile oldFile((GameDir() / "Pandrel/Save.ini").string(), true);
  ASSERT_TRUE(oldFile.HasSection("GJ3"));
  EXPECT_EQ(oldFile.GetString("Alive", "?"), "0");
  EXPECT_TRUE(oldFile.HasSection("God")) << "the other sections stay";

  // Saved every 2 s of game time, ordinary figures left out.
  SpawnAt({0.0f, 300.0f, 0.0f});
  RunFrames(61);
  CIniFile saved((GameDir() / "Pandrel/SaveGJ.ini").string(), true);
  EXPECT_TRUE(saved.HasSection("GJ0"));
  EXPECT_TRUE(saved.HasSection("GJ1"));
  EXPECT_FALSE(saved.HasSection("GJ2"));
  EXPECT_EQ(saved.GetString("ImmortalSnail", "?"), "1");

  // The next run of the game.
  FreeAllGrieferJesuses();
  g_bGrieferLoadPending = 1;
  RunFrames(1);
  EXPECT_EQ(CountGrieferJesuses(), 2) << "not migrated a second time";
  EXPECT_EQ(CountImmortalSnails(), 1);
}

TEST_F(GrieferJesusTest, NumericTextRule) {
  const struct Case {
    const char* text;
    bool numeric;
  } cases[] = {{"12,5", true}, {"-3.25", true}, {"", true}, {"1e+06", false}, {"12 ", false}, {"abc", false}};
  for (const Case& c : cases) EXPECT_EQ(IsNumericText(c.text), c.numeric) << c.text;
}

// A figure an effect makes in the first frames after chaos switches on, before the saved figures are loaded, stays;
// the saved ones come beside it, and its own save does not write over them meanwhile.
TEST_F(GrieferJesusTest, AFigureMadeBeforeTheLoadStaysBesideTheSavedOnes) {
  WriteGameFile("Pandrel/SaveGJ.ini", "[GJ0]\nAlive=1\nX=1\nY=2\nZ=3\nTime=5\nAwayTime=0\nImmortalSnail=1\n");
  g_bGrieferLoadPending = 1;
  Start("Spawn Immortal Snail Jesus... somewhere");
  EXPECT_NE(ReadGameFile("Pandrel/SaveGJ.ini").find("X=1\n"), std::string::npos) << "the saved figure still there";
  RunFrames(1);
  EXPECT_EQ(CountImmortalSnails(), 2);
  RunFrames(61);
  CIniFile saved((GameDir() / "Pandrel/SaveGJ.ini").string(), true);
  EXPECT_TRUE(saved.HasSection("GJ0"));
  EXPECT_TRUE(saved.HasSection("GJ1"));
}

// While chaos cannot run the figures wait unloaded and nothing is drawn.
TEST_F(GrieferJesusTest, NothingIsLoadedBeforeChaosCanRun) {
  WriteGameFile("Pandrel/SaveGJ.ini", "[GJ0]\nAlive=1\nX=1\nY=2\nZ=3\n");
  g_bChaosEnabled = false;
  g_bGrieferLoadPending = 1;
  RunFrames(3);
  EXPECT_EQ(CountGrieferJesuses(), 0);
  g_bChaosEnabled = true;
  RunFrames(1);
  EXPECT_EQ(CountGrieferJesuses(), 1);
}

}  // namespace
