// The minigame launchers, the chat-only rows that wait for a calm moment, the late effects ("HESOYAM", "Suspend
// Mission Flow", "Fake Delete All Savegames", "Up & Down", "Launch into Narnia", "Big Rigs Handling") and the chat
// channel's five rows, each started as the scheduler starts it; then the games' flags, the held world, host memory
// and the entities they moved.
#include "effects/minigame_launchers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "chaos/chat_bridge.h"
#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "minigames/deals/distribution_deals.h"
#include "minigames/lawn/lawn_game.h"
#include "minigames/minigame_flags.h"
#include "minigames/minigame_services.h"
#include "minigames/pong/pong.h"
#include "minigames/rhythm/rhythm_play.h"
#include "minigames/snake/snake.h"
#include "minigames/tetris/tetris.h"
#include "sim/audio.h"
#include "sim/geometry.h"
#include "sim/physics.h"
#include "sim/saves.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/movement_options.h"

namespace {

constexpr sim::Vec3 kStart{811.875f, -939.9375f, 35.75f};
constexpr float kGround = 34.75f;

class LaunchersTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    g_bAchievementsOn = 1;
  }
  static HostAddr Player() { return GetLocalPlayerPed(); }
  static CVector3 Speed(HostAddr entity) { return kit::Read<CVector3>(kEntityMoveSpeed.Addr(entity)); }
  static void SetSpeed(HostAddr entity, CVector3 v) { kit::Write(kEntityMoveSpeed.Addr(entity), v); }
  static CVector3 Position(HostAddr entity) { return kit::Read<CVector3>(kEntityPosition.Addr(entity)); }
  static CVector3 Row(HostAddr entity, int row) {
    return kit::Read<CVector3>(GetEntityMatrix(entity) + static_cast<uint32_t>(row) * 16);
  }
  static bool Collides(HostAddr entity) { return (kEntityFlags.Read(entity) & kEntityUsesCollision) != 0; }
  static int32_t Money() { return kPlayerInfoMoney.Read(GetPlayerInfo(0)); }
  // A car a few units beside the player's start, the player in it when asked.
  static HostAddr Car(bool seated, float dx = 3.0f) {
    const HostAddr car = sim::CreateVehicle(90, {kStart.x + dx, kStart.y, kStart.z});
    if (seated) ScriptWarpPedIntoVehicle(Player(), car);
    return car;
  }
  // A file or folder of the sample game folder's VelmoraAssets (the rhythm game's songs, the effects' sounds).
  void CopyAsset(const char* name) {
    std::filesystem::create_directories(GameDir() / "VelmoraAssets");
    std::filesystem::copy(std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets" / name,
                          GameDir() / "VelmoraAssets" / name, std::filesystem::copy_options::recursive);
  }
};

// ---- the launchers ----

// A display name as a test name: its letters and digits.
std::string Identifier(const char* name) {
  std::string id;
  for (const char* p = name; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) id += *p;
  return id;
}

struct LauncherCase {
  const char* effect;
  uint32_t flags;
  bool (*running)();  // whether the game runs
  bool holdsWorld;         // the host paused while it runs
  std::function<bool()> options;
};

const LauncherCase kLaunchers[] = {
    {"Minigame: Pong", 0x900, IsPongRunning, true,
     [] { return !g_Pong.bPongHardcore && g_Pong.fPongBallSpeed == 0.3f; }},
    {"Minigame: Hardcore Pong", 0x20900, IsPongRunning, true,
     [] { return g_Pong.bPongHardcore && g_Pong.fPongBallSpeed == 0.5f; }},
    {"Minigame: Tetris", 0x100900, IsTetrisRunning, true,
     [] { return g_Tetris.nTetrisStartLevel == 1 && !g_Tetris.bTetrisChatMode; }},
    {"Minigame: Hardcore Tetris", 0x900, IsTetrisRunning, true,
     [] { return g_Tetris.nTetrisStartLevel == 10 && !g_Tetris.bTetrisChatMode; }},
    {"Chat Controls Tetris", 0xa00, IsTetrisRunning, false,
     [] {
       return g_Tetris.nTetrisStartLevel == 1 && g_Tetris.bTetrisChatMode &&
              g_Tetris.TetrisLineReward == "1 Extreme Jesus";
     }},
    {"Minigame: Guitar Hero", 0x900, IsRhythmGameRunning, true, [] { return g_Rhythm.nRhythmBackdropAlpha == 127; }},
    {"Minigame: Snake", 0x100900, IsSnakeRunning, true, [] { return !g_Snake.bSnakeHardcore; }},
    {"Minigame: Hardcore Snake", 0x20900, IsSnakeRunning, true, [] { return g_Snake.bSnakeHardcore; }},
    {"Minigame: Plants vs Zombies", 0x100b00, IsLawnDefenceRunning, true,
     [] { return !g_Lawn.bLawnDefenceUnrewarded; }},
    {"Minigame: Hardcore Plants vs Zombies", 0xb00, IsLawnDefenceRunning, true,
     [] { return !g_Lawn.bLawnDefenceUnrewarded && !g_Lawn.LawnSeedChoices.empty(); }},
    {"Minigame: Distribution Lite", 0x900, [] { return g_Deals.minigameActive != 0; }, false,
     [] { return !g_Deals.forcedActive; }},
};

void PrintTo(const LauncherCase& c, std::ostream* out) { *out << c.effect; }

class LauncherTest : public LaunchersTest, public testing::WithParamInterface<LauncherCase> {};

// Each launcher sets its game's options and starts it; the game then runs from the HUD pass, the world held by all
// but the chat-played Tetris and the deals game, and goes on after the launcher's run ends.
TEST_P(LauncherTest, StartsItsGame) {
  const LauncherCase& c = GetParam();
  CChaosEffect* record = FindEffectByName(c.effect);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_nFlags, c.flags);
  // The other mode's values, so that the launcher has to set each.
  ASSERT_FALSE(c.running());
  CopyAsset("gh");  // a song, or the rhythm game ends at once
  CChaosEffect* run = Start(c.effect);
  ASSERT_NE(run, nullptr);
  RunFrames(2);
  EXPECT_TRUE(c.running());
  EXPECT_TRUE(c.options());
  EXPECT_EQ(kCodePause.Read(), c.holdsWorld ? 1 : 0);
  End(run);
  RunFrames(2);
  EXPECT_TRUE(c.running()) << "the game outlives its launcher";
}

INSTANTIATE_TEST_SUITE_P(Launchers, LauncherTest, testing::ValuesIn(kLaunchers),
                         [](const testing::TestParamInfo<LauncherCase>& info) { return Identifier(info.param.effect); });

// The rhythm game lifts the frame limit as "Frame Limiter Off" does, and the two hold it together: whichever starts
// or ends first, the player's own limit comes back only after both.
TEST_F(LaunchersTest, TheRhythmGameAndFrameLimiterOffLiftTheLimitTogether) {
  CopyAsset("gh");
  for (const bool gameFirst : {true, false}) {
    SCOPED_TRACE(gameFirst ? "the game first, ending first" : "the effect first, ending first");
    kScreenFrameLimit.Write(kScreenRecord, 60);  // the trainer's "Frame Limiter" row
    CChaosEffect* launcher = nullptr;
    CChaosEffect* lifter = nullptr;
    if (gameFirst) {
      launcher = Start("Minigame: Guitar Hero");
      RunFrames(2);
      lifter = Start("Frame Limiter Off");
    } else {
      lifter = Start("Frame Limiter Off");
      RunFrames(2);
      launcher = Start("Minigame: Guitar Hero");
    }
    RunFrames(2);
    ASSERT_TRUE(IsRhythmGameRunning());
    EXPECT_EQ(kScreenFrameLimit.Read(kScreenRecord), 9999);
    End(launcher);
    if (gameFirst) {
      EndRhythmGame(true);
      RunFrames(1);
      EXPECT_EQ(kScreenFrameLimit.Read(kScreenRecord), 9999) << "the effect still runs";
      RunOut(lifter);
    } else {
      RunOut(lifter);
      EXPECT_EQ(kScreenFrameLimit.Read(kScreenRecord), 9999) << "the game still runs";
      EndRhythmGame(true);
      RunFrames(1);
    }
    EXPECT_EQ(kScreenFrameLimit.Read(kScreenRecord), 60);
  }
}

// The lawn launchers call their start while another game is on screen, which then does nothing.
TEST_F(LaunchersTest, ALawnLauncherOverAnotherGameStartsNothing) {
  StartPong(false);
  RunFrames(1);
  Start("Minigame: Plants vs Zombies");
  RunFrames(2);
  EXPECT_FALSE(IsLawnDefenceRunning());
  EXPECT_TRUE(IsPongRunning());
}

// "Forced Distribution" takes its record out of the draw for good, and below difficulty 3 or once the forced mode
// ran it starts the lite game instead.
TEST_F(LaunchersTest, ForcedDistributionRunsOnceAndFallsBackToTheLiteGame) {
  const struct {
    int32_t difficulty;
    bool everForced;
    bool forced, lite;
  } cases[] = {{3, false, true, false}, {2, false, false, true}, {4, true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << (c.everForced ? ", forced before" : ""));
    CChaosEffect* record = FindEffectByName("Forced Distribution");
    record->m_bAvailable = 1;
    g_nDifficulty = c.difficulty;
    g_Deals.forcedEverActive = c.everForced ? 1 : 0;
    CChaosEffect* run = Start("Forced Distribution");
    ASSERT_NE(run, nullptr);
    RunFrames(2);
    EXPECT_EQ(g_Deals.forcedActive, c.forced ? 1 : 0);
    EXPECT_EQ(g_Deals.minigameActive, c.lite ? 1 : 0);
    EXPECT_EQ(record->m_bAvailable, 0);
    RunOut(run);
    RunFrames(30);
    EXPECT_EQ(record->m_bAvailable, 0) << "for good";
    EXPECT_FALSE(record->CanRun(false));
    g_Deals.forcedActive = g_Deals.minigameActive = 0;
    ScriptPedLeaveVehicle(kPedVehicle.Read(Player()));
    RunFrames(2);
  }
}

// ---- the chat-only rows ----

struct ChatOnlyCase {
  const char* row;
  bool (*running)();
  std::function<bool()> setUp;  // as its launcher sets it up
};
void PrintTo(const ChatOnlyCase& c, std::ostream* out) { *out << c.row; }

const ChatOnlyCase kChatOnlyRows[] = {
    {"Guitar Hero", IsRhythmGameRunning, [] { return g_Rhythm.nRhythmBackdropAlpha == 127; }},
    {"Plants vs Zombies", IsLawnDefenceRunning, [] { return !g_Lawn.bLawnDefenceUnrewarded; }},
    {"Hardcore Plants vs Zombies", IsLawnDefenceRunning,
     [] { return !g_Lawn.bLawnDefenceUnrewarded && !g_Lawn.LawnSeedChoices.empty(); }},
};

class ChatOnlyRowTest : public LaunchersTest, public testing::WithParamInterface<ChatOnlyCase> {};

// They wait, their clocks still, until at most three effects run (the waiting row among them) and no game is on
// screen; then they start their game once, and their next run waits again.
TEST_P(ChatOnlyRowTest, StartsItsGameWhenTheMomentIsCalm) {
  const ChatOnlyCase& c = GetParam();
  EXPECT_EQ(FindEffectByName(c.row)->m_nFlags & (EFFECT_FLAG_ON_HOLD | EFFECT_FLAG_PERSISTENT),
            EFFECT_FLAG_ON_HOLD | EFFECT_FLAG_PERSISTENT);
  CopyAsset("gh");
  CChaosEffect* others[] = {Start("HESOYAM"), Start("Suspend Mission Flow"), Start("Fake Delete All Savegames")};
  CChaosEffect* run = Start(c.row);
  ASSERT_NE(run, nullptr);
  RunFrames(2);
  const double waiting = run->GetElapsed();  // the frame the list has just added, taken back by the next tick
  RunFrames(30);
  EXPECT_EQ(run->GetElapsed(), waiting) << "four running: it waits";
  EXPECT_FALSE(run->IsShown()) << "on hold";
  EXPECT_FALSE(c.running());
  End(others[0]);
  RunFrames(2);
  EXPECT_TRUE(c.running()) << "three, itself included: calm";
  EXPECT_TRUE(c.setUp());
  EXPECT_TRUE(run->IsShown()) << "its clock runs (the game on screen holds every clock)";
  for (CChaosEffect* other : others) End(other);
  RunOut(run);
  // Its game still on screen: the next run waits although nothing else runs.
  CChaosEffect* again = Start(c.row);
  RunFrames(2);
  const double held = again->GetElapsed();
  RunFrames(30);
  EXPECT_EQ(again->GetElapsed(), held);
  EXPECT_FALSE(again->IsShown());
}

INSTANTIATE_TEST_SUITE_P(ChatOnlyRows, ChatOnlyRowTest, testing::ValuesIn(kChatOnlyRows),
                         [](const testing::TestParamInfo<ChatOnlyCase>& info) { return Identifier(info.param.row); });

// ---- the late effects ----

TEST_F(LaunchersTest, HesoyamHealsArmoursPaysAndRepairsAnythingButAHelicopter) {
  const struct {
    bool seated;
    bool repaired;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seated ? "in a car" : "on foot");
    const HostAddr car = Car(c.seated);
    kPedHealth.Write(Player(), 12.0f);
    kPedArmour.Write(Player(), 0.0f);
    const int32_t money = Money();
    sim::Log().vehicleFixes.clear();
    Start("HESOYAM");
    RunFrames(1);
    EXPECT_EQ(kPedHealth.Read(Player()), 100.0f);
    EXPECT_EQ(kPedArmour.Read(Player()), 100.0f);
    EXPECT_EQ(Money(), money + 250000);
    EXPECT_EQ(sim::Log().vehicleFixes.size(), c.repaired ? 1u : 0u);
    if (c.repaired) {
      EXPECT_EQ(sim::Log().vehicleFixes[0], car);
    }
    if (c.seated) ScriptPedLeaveVehicle(kPedVehicle.Read(Player()));
    RunFrames(1);
    sim::RemoveEntity(car);
  }
}

TEST_F(LaunchersTest, SuspendMissionFlowHoldsTheScriptsWhileItRuns) {
  CChaosEffect* run = Start("Suspend Mission Flow");
  RunFrames(2);
  EXPECT_EQ(kit::Read<uint8_t>(kMissionScriptsEntry), 0xC3);
  RunOut(run);
  EXPECT_EQ(kit::Read<uint8_t>(kMissionScriptsEntry), 0x53);
}

// Nothing is deleted: the save list shows every slot empty until the save menu next opens.
TEST_F(LaunchersTest, FakeDeleteAllSavegamesEmptiesOnlyTheList) {
  CChaosEffect* run = Start("Fake Delete All Savegames");
  RunFrames(1);
  EXPECT_STREQ(run->m_szName, "Delete All Savegames");
  EXPECT_STREQ(FindEffectByName("Fake Delete All Savegames")->m_szName, "Fake Delete All Savegames");
  EXPECT_EQ(kit::Read<uint8_t>(kSaveListBranch), 0xEB);
  EXPECT_EQ(sim::Saves().slotRefreshes, 1);
  EXPECT_TRUE(sim::Saves().slotsListedEmpty);
  EXPECT_TRUE(sim::Saves().slots.empty()) << "no save made";
  sim::ReachSaveMenu();
  EXPECT_EQ(kit::Read<uint8_t>(kSaveListBranch), 0x74) << "the save-menu hook puts the host's branch back";
}

// At time step 1 (50 fps) every active entity rises by 0.04 a frame for half a second, then falls by 0.08 a frame
// for half a second; an inactive one is left alone, a car of the cheap traffic woken first. The direction carries
// over into the next run.
TEST_F(LaunchersTest, UpAndDownAlternatesEveryHalfSecond) {
  sim::SetHostPhysics(false);
  sim::Configure({640, 480, 50});
  RunFrames(1);
  const HostAddr ped = sim::CreatePed(5, {kStart.x + 4, kStart.y, 60.0f});
  const HostAddr car = sim::CreateVehicle(90, {kStart.x - 6, kStart.y, 60.0f});
  const HostAddr idle = sim::CreateVehicle(90, {kStart.x + 12, kStart.y, 60.0f});
  sim::SetEntityStatus(car, 2);
  kEntityFlags.Write(idle, static_cast<uint8_t>(kEntityFlags.Read(idle) & ~kEntityUsesCollision));
  CChaosEffect* run = Start("Up & Down");
  const struct {
    int frame;  // of the run
    float change;
  } steps[] = {{1, 0.04f}, {10, 0.04f}, {35, -0.08f}, {45, -0.08f}, {60, 0.04f}, {85, -0.08f}};
  int frame = 0;
  for (const auto& step : steps) {
    while (frame < step.frame - 1) {
      RunFrames(1);
      ++frame;
    }
    for (HostAddr e : {ped, car, idle, Player()}) SetSpeed(e, {});
    RunFrames(1);
    ++frame;
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    for (HostAddr e : {ped, car, Player()}) EXPECT_NEAR(Speed(e).z, step.change, 1e-5f);
    EXPECT_EQ(Speed(idle).z, 0.0f);
  }
  EXPECT_EQ(sim::EntityStatus(car), 3);
  EXPECT_EQ(sim::Physics().leftSimplified.size(), 1u);
  End(run);
  RunFrames(2);
  SetSpeed(ped, {});
  Start("Up & Down");
  RunFrames(1);
  EXPECT_NEAR(Speed(ped).z, -0.08f, 1e-5f) << "the next run goes on falling";
}

// Its sound plays when the file is there, unless copyrighted music is off; without the file it runs the same.
TEST_F(LaunchersTest, UpAndDownPlaysItsSoundWhenItCan) {
  const int before = sim::LiveAudioStreams();
  Start("Up & Down");
  RunFrames(1);
  EXPECT_EQ(sim::LiveAudioStreams(), before) << "no file";
  CopyAsset("updown.mp3");
  g_bChaosDisableDMCAMusic = 1;
  Start("Up & Down");
  RunFrames(1);
  EXPECT_EQ(sim::LiveAudioStreams(), before);
  g_bChaosDisableDMCAMusic = 0;
  for (CActiveEffectSlot& slot : g_ActiveEffects) slot.EndEffect();
  Start("Up & Down");
  RunFrames(1);
  EXPECT_EQ(sim::LiveAudioStreams(), before + 1);
}

TEST_F(LaunchersTest, LaunchIntoNarniaThrowsThePlayerAndACarUpWithoutItsCollision) {
  sim::SetHostPhysics(false);
  CopyAsset("mcm2launch.mp3");
  const struct {
    const char* where;
    bool seated;
    float carAt;  // units beside the player; 0: no car
    bool carThrown, collisionBack;
  } cases[] = {
      {"driving", true, 3.0f, true, true},
      {"beside a car", false, 3.0f, true, true},  // the run gives the car it threw its collision back
      {"alone", false, 0.0f, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    sim::MoveEntity(Player(), kStart);
    const HostAddr car = c.carAt != 0.0f ? Car(c.seated, c.carAt) : sim::CreateVehicle(90, {kStart.x + 40, kStart.y, kStart.z});
    for (HostAddr e : {car, Player()}) SetSpeed(e, {});
    const float z = Position(Player()).z;
    const int streams = sim::LiveAudioStreams();
    CChaosEffect* run = Start("Launch into Narnia");
    RunFrames(1);
    EXPECT_EQ(sim::LiveAudioStreams(), streams + 1);
    // Lifted by 2, then a frame's move at the speed it was given.
    if (!c.seated) {
      EXPECT_NEAR(Position(Player()).z, z + 2.0f + 2.0f * kTimeStep.Read(), 1e-3f);
    }
    EXPECT_NEAR(Speed(Player()).y, 2.0f, 1e-5f);
    EXPECT_NEAR(Speed(car).y, c.carThrown ? 2.0f : 0.0f, 1e-5f);
    EXPECT_NEAR(Speed(car).z, c.carThrown ? 2.0f : 0.0f, 1e-5f);
    EXPECT_EQ(Collides(car), !c.carThrown);
    SetSpeed(Player(), {});
    RunFrames(1);
    EXPECT_NEAR(Speed(Player()).z, c.seated ? 0.0f : 2.0f, 1e-5f) << "on foot every tick";
    RunOut(run);
    EXPECT_EQ(Collides(car), c.collisionBack || !c.carThrown);
    if (c.seated) ScriptPedLeaveVehicle(kPedVehicle.Read(Player()));
    RunFrames(1);
    sim::RemoveEntity(car);
  }
}

// ---- "Big Rigs Handling" ----

class BigRigsTest : public LaunchersTest {
 protected:
  void SetUp() override {
    LaunchersTest::SetUp();
    sim::SetHostPhysics(false);  // the pedals stay as written, only the model moves the car
  }
  void Drive(int fps, float gas, double seconds, float brake = 0.0f) {
    kVehicleGasPedal.Write(car_, gas);
    kVehicleBrakePedal.Write(car_, brake);
    RunFrames(static_cast<int>(std::lround(seconds * fps)));
  }
  void Begin(int fps) {
    sim::Configure({160, 120, fps});  // a small screen: these tests drive for seconds and look at no picture
    car_ = Car(true);
    run_ = Start("Big Rigs Handling");
    RunFrames(1);
  }
  // Speed along the car's forward row, per second (the move speed is speed / 50).
  float RigSpeed() const { return VectorDot(Speed(car_), Row(car_, CMatrix4::kForward)) * 50.0f; }
  static float HeadingOf(const CVector3& forward) { return std::atan2(-forward.x, forward.y); }
  HostAddr car_ = 0;
  CChaosEffect* run_ = nullptr;
};

// The arcade model's numbers hold at 30 and 60 fps alike.
TEST_F(BigRigsTest, SpeedTurnsAndTheGroundAtThirtyAndSixtyFps) {
  for (int fps : {30, 60}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    Begin(fps);
    EXPECT_EQ(g_bCarFixLoop, 1);
    // Full gas for 2 s: 15 up and 8 of decay a second, 14; let go, it stops within 2 s.
    Drive(fps, 1.0f, 2.0);
    EXPECT_NEAR(RigSpeed(), 14.0f, 0.3f);
    Drive(fps, 0.0f, 2.0);
    EXPECT_EQ(RigSpeed(), 0.0f);
    // The car sits 0.8 above the ground, upright, facing where it faced (+y), in a right-handed frame.
    EXPECT_NEAR(Position(car_).z, kGround + 0.8f, 1e-3f);
    EXPECT_NEAR(Row(car_, CMatrix4::kUp).z, 1.0f, 1e-4f);
    EXPECT_NEAR(HeadingOf(Row(car_, CMatrix4::kForward)), 0.0f, 1e-3f);
    EXPECT_NEAR(Row(car_, CMatrix4::kRight).x, 1.0f, 1e-3f);
    EXPECT_EQ(kit::Read<CVector3>(kEntityTurnSpeed.Addr(car_)).z, 0.0f);
    // Standing still it cannot turn: the limit is 10 x speed / 30.
    const CVector3 stopped = Position(car_);
    kit::XInputGamepad left{};
    left.thumbLX = -32768;  // the left stick's word -128: full steering left
    sim::SetPadConnected(0, true);
    sim::SetPadState(0, left);
    Drive(fps, 0.0f, 1.0);
    EXPECT_NEAR(HeadingOf(Row(car_, CMatrix4::kForward)), 0.0f, 1e-3f);
    EXPECT_NEAR(Position(car_).y, stopped.y, 1e-3f);
    // Rolling, it turns left.
    sim::SetPadState(0, kit::XInputGamepad{});
    Drive(fps, 1.0f, 2.0);
    sim::SetPadState(0, left);
    Drive(fps, 1.0f, 0.5);
    const float turned = HeadingOf(Row(car_, CMatrix4::kForward));
    EXPECT_GT(turned, 0.3f);
    EXPECT_LT(turned, 1.0f);
    sim::SetPadState(0, kit::XInputGamepad{});
    // At 17.5 the brake takes 15 a second off beside the decay's 8.
    Drive(fps, 0.0f, 0.5, 1.0f);
    EXPECT_NEAR(RigSpeed(), 17.5f - 0.5f * (8.0f + 15.0f), 0.4f);
    RunOut(run_);
    EXPECT_EQ(g_bCarFixLoop, 0);
    ScriptPedLeaveVehicle(kPedVehicle.Read(Player()));
    RunFrames(1);
    sim::RemoveEntity(car_);
  }
}

// A car already rolling goes on at its speed: the host's move speed is per time step (1/50 s), the model's per
// second.
TEST_F(BigRigsTest, ACarAlreadyRollingKeepsItsSpeed) {
  sim::Configure({160, 120, 30});
  car_ = Car(true);
  SetSpeed(car_, {0.0f, 0.3f, 0.0f});  // 15 a second along its forward row
  run_ = Start("Big Rigs Handling");
  RunFrames(1);
  EXPECT_NEAR(RigSpeed(), 15.0f - 8.0f / 30.0f, 0.05f) << "a frame's decay off the speed it had";
}

// On foot the clock stands; getting back in takes the car's state afresh.
TEST_F(BigRigsTest, LeavingTheCarStopsTheClockAndReentryTakesTheCarAfresh) {
  Begin(30);
  Drive(30, 1.0f, 2.0);
  ScriptPedLeaveVehicle(kPedVehicle.Read(Player()));
  RunFrames(1);
  const double elapsed = run_->GetElapsed();
  RunFrames(30);
  EXPECT_EQ(run_->GetElapsed(), elapsed);
  SetSpeed(car_, {});
  ScriptWarpPedIntoVehicle(Player(), car_);
  Drive(30, 0.0f, 1.0 / 30.0);
  EXPECT_EQ(RigSpeed(), 0.0f) << "from the car's own speed, not the 14 it had";
  EXPECT_GT(run_->GetElapsed(), elapsed);
}

// Held reverse has no lower bound: past 1000 km/h backwards (-277.78) after about 18.5 s, it unlocks its
// achievement; letting go for 0.2 s stops the car at once.
TEST_F(BigRigsTest, HeldReverseReachesTheAchievementAndLettingGoStops) {
  // About 2.7 km backwards, south off the island: a road of land all the way, out of the sea.
  sim::AddLand(kStart.x - 10.0f, kStart.y - 3000.0f, kStart.x + 10.0f, kStart.y, kGround);
  Begin(30);
  Drive(30, -1.0f, 18.0);
  EXPECT_NEAR(RigSpeed(), -270.0f, 1.0f);
  EXPECT_FALSE(FindAchievement("big_rigs_fast")->done);
  EXPECT_GE(Position(car_).z, -90.0f) << "never below -90";
  Drive(30, -1.0f, 1.0);
  EXPECT_TRUE(FindAchievement("big_rigs_fast")->done);
  Drive(30, 0.0f, 0.3);
  EXPECT_EQ(RigSpeed(), 0.0f);
}

// ---- the chat channel's rows ----

TEST_F(LaunchersTest, TheChannelsRowsDoWhatTheirNamesSay) {
  std::snprintf(g_szTwitchChannel, sizeof g_szTwitchChannel, "tesmarro");
  RunFrames(1);
  const struct {
    const char* row;
    std::function<void(CChaosEffect*)> play;  // runs the frames and looks
  } cases[] = {
      {"Drain Checking Account",
       [this](CChaosEffect*) {
         RunFrames(1);
         EXPECT_EQ(Money(), -1000000) << "from 5000";
       }},
      // No tick while he lies dead (chaos waits): each respawn, here his health given back, dies again, four times.
      {"Four Lives Short",
       [this](CChaosEffect* run) {
         int deaths = 0;
         for (int life = 0; life < 6; ++life) {
           RunFrames(2);
           if (kPedHealth.Read(Player()) <= 0.0f) ++deaths;
           kPedHealth.Write(Player(), 100.0f);
         }
         EXPECT_EQ(deaths, 4);
         EXPECT_EQ(run->m_nUserValue, 4);
       }},
      {"Midnight Bleed",
       [this](CChaosEffect*) {
         RunFrames(1);
         EXPECT_EQ(kClockHours.Read(), 0);
         const float health = kPedHealth.Read(Player());
         EXPECT_NEAR(health, 20.0f, 0.5f) << "20, then bleeding";
         RunFrames(30);
         EXPECT_LT(kPedHealth.Read(Player()), health);
       }},
      {"Care Package",
       [this](CChaosEffect*) {
         RunFrames(1);
         EXPECT_EQ(kPedHealth.Read(Player()), 500.0f);
         EXPECT_TRUE(PlayerHasWeaponInSlot(5));
       }},
      {"Far, Far Away",
       [this](CChaosEffect*) {
         RunFrames(1);
         EXPECT_NEAR(Position(Player()).x, 1000.0f, 1.0f);
         EXPECT_NEAR(Position(Player()).y, 1000.0f, 1.0f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    ASSERT_NE(FindEffectByName(c.row), nullptr);
    kPedHealth.Write(Player(), 100.0f);
    kPlayerInfoMoney.Write(GetPlayerInfo(0), 5000);
    CChaosEffect* run = Start(c.row);
    c.play(run);
    End(run);
    RunFrames(1);
  }
}

}  // namespace
