// "Always God Mode" in the game: its god-mode command for a ped does nothing, so the player gets the game's own
// immunity (CPlayerPed +0x584 at 0), held every step against the game's own writes (a respawn, SET_PLAYER_CONTROL),
// with the car he sits in proofed and undamageable (no blow-up of it kills him); switched off, or taken by "Remove
// Godmode from Entities" or "Remove Godmode from Everyone", his own value and the car's own come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "sim/physics.h"
#include "sim/ped_routines.h"
#include "sim/saves.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/traffic.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/script_calls.h"
#include "trainer/menu_actions.h"
#include "trainer/player_options.h"
#include "trainer/spawning.h"
#include "trainer/vehicle_ohko.h"

namespace {

using testing_support::FramesFor;
using testing_support::ScriptCallsOf;

constexpr sim::Vec3 kPond{900.0f, -900.0f, 1.0f};
constexpr float kWaterLevel = 4.0f;

constexpr sim::Vec3 kCarAt{811.875f, -930.0f, 35.75f};

class GodModeTest : public testing_support::EffectTest {
 protected:
  static HostAddr Player() { return GetLocalPlayerPed(); }
  static float Health() { return kPedHealth.Read(Player()); }
  static uint8_t Immune() { return kPlayerCanBeDamaged.Read(Player()) == 0; }
  static bool CanBeDamaged(HostAddr car) { return (kVehicleFlags1F7.Read(car) & kVehicleCanBeDamaged) != 0; }
  // The car's five proof bits as they stand: bullet, fire, explosion, collision, melee.
  static std::vector<int32_t> Proofs(HostAddr car) {
    const uint8_t proofs = kEntityProofFlags.Read(car);
    const auto bit = [](uint8_t flags, uint8_t mask) { return (flags & mask) != 0 ? 1 : 0; };
    return {bit(proofs, kEntityBulletProof), bit(proofs, kEntityFireProof),
            bit(kEntityFlagsB.Read(car), kEntityExplosionProof), bit(proofs, kEntityCollisionProof),
            bit(proofs, kEntityMeleeProof)};
  }
  // Off the car he sits in, alive again, the car gone: the next case starts as the first.
  static void OnFootAgain(HostAddr car) {
    sim::GetOutOfVehicle(Player());
    kPedHealth.Write(Player(), 100.0f);
    sim::MoveEntity(Player(), sim::kPlayerStart);
    sim::RemoveEntity(car);
  }
};

// Each of the game's ways to hurt or kill him that the simulated host plays, and each of its own writes of the
// immunity: with the option on he keeps his health; off, the same hurts him.
TEST_F(GodModeTest, ThePlayerIsImmuneWhateverTheGameDoesAndMortalOnceItEnds) {
  struct Case {
    const char* what;
    std::function<void()> hurt;
  } const cases[] = {
      {"drowning", [] { sim::MoveEntity(Player(), kPond); }},
      {"health at the game's threshold", [] { kPedHealth.Write(Player(), 1.0f); }},
      {"a respawn sets the game's immunity off",
       [] {
         kPlayerInfoState.Write(GetPlayerInfo(0), 1);
         sim::RunFrames(1);
         sim::MoveEntity(Player(), kPond);
       }},
      {"SET_PLAYER_CONTROL 1 sets it off",
       [] {
         ScriptPlayerSetFlag(0, 1);
         sim::MoveEntity(Player(), kPond);
       }},
  };
  sim::AddWater(kPond.x - 30, kPond.y - 30, kPond.x + 30, kPond.y + 30, kWaterLevel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToggleAlwaysGodMode();
    ASSERT_TRUE(Immune());
    c.hurt();
    const float before = Health();
    RunFrames(10);
    EXPECT_TRUE(Immune());
    EXPECT_EQ(Health(), before) << "unhurt";
    ToggleAlwaysGodMode();
    EXPECT_FALSE(Immune()) << "his own back at once";
    c.hurt();
    RunFrames(10);
    EXPECT_LT(Health(), before) << "mortal again";
    kPedHealth.Write(Player(), 100.0f);
    sim::MoveEntity(Player(), sim::kPlayerStart);
  }
}

// The car he sits in is proofed while the option holds, and gets back its own proofs (here a bullet and a fire proof
// of its own) when it lets go. A mission's proofs set on the car during the hold are its own from then on. A car a
// mission made keeps the proofs it stands with: its mission's all five, written while the hold wrote the same, cannot
// be told from the hold's, and the car it keeps alive must not lose them; one its mission never proofed keeps them too
// (the cost). The two god-mode removers take the immunity while they stand; it comes back after.
TEST_F(GodModeTest, TheCarGetsItsOwnProofsBackAndTheRemoversTakeTheImmunity) {
  struct ProofCase {
    const char* what;
    bool missionCar;
    std::function<void(HostAddr car)> during;
    std::vector<int32_t> after;
  } const proofCases[] = {
      {"the car's own", false, [](HostAddr) {}, {1, 1, 0, 0, 0}},
      {"a mission's set during the hold", false, [](HostAddr car) { ScriptSetVehicleProofs(car, 0, 0, 1, 0, 0); },
       {0, 0, 1, 0, 0}},
      {"a mission's car, all five set by its mission during the hold", true,
       [](HostAddr car) { sim::SetCarProofsByScript(car, 1, 1, 1, 1, 1); }, {1, 1, 1, 1, 1}},
      {"a mission's car its mission never proofed", true, [](HostAddr) {}, {1, 1, 1, 1, 1}},
  };
  for (const ProofCase& c : proofCases) {
    SCOPED_TRACE(c.what);
    const HostAddr car = c.missionCar ? sim::MakeMissionCar(90, kCarAt, 0.0f) : sim::CreateVehicle(90, kCarAt);
    ScriptWarpPedIntoVehicle(Player(), car);
    ScriptSetVehicleProofs(car, 1, 1, 0, 0, 0);
    ToggleAlwaysGodMode();
    RunFrames(1);
    c.during(car);
    RunFrames(1);
    EXPECT_EQ(Proofs(car), (std::vector<int32_t>{1, 1, 1, 1, 1})) << "held";
    ToggleAlwaysGodMode();
    EXPECT_EQ(Proofs(car), c.after);
    OnFootAgain(car);
  }

  const HostAddr car = sim::CreateVehicle(90, kCarAt);
  ScriptWarpPedIntoVehicle(Player(), car);
  CChaosEffect* run = nullptr;
  struct Case {
    const char* what;
    std::function<void()> remove, stop;
  } const cases[] = {
      {"Remove Godmode from Entities", [] { g_bNoGodEntities = 1; }, [] { g_bNoGodEntities = 0; }},
      {"Remove Godmode from Everyone", [&] { run = Start("Remove Godmode from Everyone"); }, [&] { RunOut(run); }},
  };
  ToggleAlwaysGodMode();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFrames(1);
    EXPECT_TRUE(Immune());
    c.remove();
    RunFrames(2);
    EXPECT_FALSE(Immune()) << "taken while it stands";
    c.stop();
    RunFrames(2);
    EXPECT_TRUE(Immune()) << "the option stands";
  }
}

// The game's save stores his whole record, his immunity with it: a save made under the option keeps his own, so
// that once loaded with the option off he is mortal; with it still on, or after a new game, the hold takes the new
// world's player and gives him his own when it ends. The car he sat in is the old world's and gets nothing.
TEST_F(GodModeTest, ASaveKeepsHisOwnImmunityAndANewWorldsPlayerIsHeldAfresh) {
  constexpr int32_t kSlot = 0;
  struct Case {
    const char* what;
    bool onAtRestart, inSafeScene;
    std::function<void()> restart;
  } const cases[] = {
      {"loaded with the option off", false, false, [] { ASSERT_TRUE(sim::LoadSave(kSlot)); }},
      {"loaded with the option on", true, false, [] { ASSERT_TRUE(sim::LoadSave(kSlot)); }},
      {"a new game with the option on", true, false, [] { sim::NewGame(); }},
      // the game's load makes a new player, damageable: the scene's 0 the hold began with is the old world's
      {"switched on in a mission's safe scene, loaded with the option on", true, true,
       [] { ASSERT_TRUE(sim::LoadSave(kSlot)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.inSafeScene) sim::SetPlayerControlByScript(0);
    ToggleAlwaysGodMode();
    RunFrames(1);
    ASSERT_TRUE(Immune());
    sim::SaveFromMenu(kSlot);
    RunFrames(1);
    EXPECT_TRUE(Immune()) << "held again after the save";
    if (!c.onAtRestart) ToggleAlwaysGodMode();
    c.restart();
    RunFrames(2);
    EXPECT_EQ(Immune(), c.onAtRestart);
    if (c.onAtRestart) ToggleAlwaysGodMode();
    EXPECT_FALSE(Immune()) << "his own, mortal";
    kPedHealth.Write(Player(), 1.0f);
    RunFrames(2);
    EXPECT_EQ(Health(), 0.0f) << "the game's threshold kills him";
    kPedHealth.Write(Player(), 100.0f);
    if (c.inSafeScene) sim::SetPlayerControlByScript(1);
    RunFrames(2);
  }
}

// The game's blow-up kills whoever sits in the car past his immunity and its proofs, unless the car itself cannot be
// damaged: while the option holds, his car cannot. Each way his car reaches the game's BlowUpCar with him in it leaves
// him alive and the car whole (the one roll of "1% chance of Explode Car" comes at the first step he sits in it);
// once the option lets go the car is damageable again and the blow-up kills him.
TEST_F(GodModeTest, HisCarCannotBlowUpUnderHimWhileTheOptionHolds) {
  CChaosEffect* run = nullptr;
  struct Case {
    const char* what;
    float health;
    std::function<void(HostAddr car)> blowUp, blowUpAgain, done;
  } const cases[] = {
      {"the vehicle one-hit-kill, his car hit", 1000.0f,
       [this](HostAddr car) {
         g_bVehicleOhko = 1;
         RunFrames(1);
         kVehicleHealth.Write(car, 900.0f);
         RunFrames(1);
       },
       [](HostAddr car) { ScriptExplodeVehicle(car); }, [](HostAddr) { g_bVehicleOhko = 0; }},
      {"1% chance of Explode Car, rolled as he sits down", 1000.0f,
       [&](HostAddr) {
         run = Start("1% chance of Explode Car");
         SeedFirstRoll(48);
         RunFrames(1);
       },
       [](HostAddr car) { ScriptExplodeVehicle(car); }, [&](HostAddr) { End(run); }},
      {"his car burning out", 240.0f, [this](HostAddr) { RunFrames(FramesFor(5000.0f) + 2); },
       [this](HostAddr) { RunFrames(1); }, [](HostAddr) {}},
  };
  ToggleAlwaysGodMode();
  RunFrames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int explodes = ScriptCallsOf(523);
    const HostAddr car = sim::CreateVehicle(90, kCarAt);
    kVehicleHealth.Write(car, c.health);
    ScriptWarpPedIntoVehicle(Player(), car);
    c.blowUp(car);
    EXPECT_TRUE(ScriptCallsOf(523) > explodes || sim::EngineBurns(car)) << "the way was taken";
    EXPECT_FALSE(CanBeDamaged(car));
    EXPECT_NE(sim::EntityStatus(car), 5) << "not wrecked";
    EXPECT_EQ(Health(), 100.0f) << "alive";
    ToggleAlwaysGodMode();
    EXPECT_TRUE(CanBeDamaged(car)) << "its own back";
    c.blowUpAgain(car);
    EXPECT_EQ(sim::EntityStatus(car), 5) << "wrecked";
    EXPECT_EQ(Health(), 0.0f) << "dead, his immunity or not";
    c.done(car);
    OnFootAgain(car);
    ToggleAlwaysGodMode();
    RunFrames(1);
  }
  ToggleAlwaysGodMode();
}

// The car's own bCanBeDamaged comes back when the option lets go (switched off, or he gets out), or what the game's
// SET_PLAYER_CONTROL wrote on every car during the hold: a scene's 0 that still stands, its end's 1.
TEST_F(GodModeTest, HisCarsFlagGoesBackAsTheGameLeftIt) {
  const auto sceneBegins = [] { sim::SetPlayerControlByScript(0); };
  const auto sceneEnds = [] { sim::SetPlayerControlByScript(1); };
  const auto nothing = [] {};
  const auto undamageable = [](HostAddr car) {
    kVehicleFlags1F7.Write(car, static_cast<uint8_t>(kVehicleFlags1F7.Read(car) & ~kVehicleCanBeDamaged));
  };
  const auto toggleOff = [] { ToggleAlwaysGodMode(); };
  const auto getOut = [this] {
    sim::GetOutOfVehicle(Player());
    RunFrames(1);
    ToggleAlwaysGodMode();
  };
  struct Case {
    const char* what;
    std::function<void(HostAddr car)> own;
    std::function<void()> before, during, letGo;
    bool after;
  } const cases[] = {
      {"its own, switched off", [](HostAddr) {}, nothing, nothing, toggleOff, true},
      {"its own, he gets out", [](HostAddr) {}, nothing, nothing, getOut, true},
      {"its own undamageable", undamageable, nothing, nothing, toggleOff, false},
      {"a scene begun during the hold, off while it stands", [](HostAddr) {}, nothing, sceneBegins, toggleOff, false},
      {"in a scene, its end during the hold", [](HostAddr) {}, sceneBegins, sceneEnds, toggleOff, true},
      {"undamageable, a scene begun and ended during the hold", undamageable, nothing,
       [&] {
         sceneBegins();
         RunFrames(2);
         sceneEnds();
       },
       getOut, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HostAddr car = sim::CreateVehicle(90, kCarAt);
    c.own(car);
    ScriptWarpPedIntoVehicle(Player(), car);
    c.before();
    RunFrames(1);
    ToggleAlwaysGodMode();
    RunFrames(1);
    ASSERT_FALSE(CanBeDamaged(car));
    c.during();
    RunFrames(2);
    EXPECT_FALSE(CanBeDamaged(car)) << "held";
    c.letGo();
    EXPECT_EQ(CanBeDamaged(car), c.after);
    sceneEnds();
    OnFootAgain(car);
    RunFrames(1);
  }
}

// The game writes his immunity by its own rules while the option holds it (SET_PLAYER_CONTROL 0 for a mission's
// safe scene and 1 at its end, a respawn, a cop's arrest): what it wrote last is his own when the option lets go.
// Switched on in a scene and off after its end he is mortal again; off while a scene stands, or while arrested, he
// is as the game left him (immune) until the game's next write.
TEST_F(GodModeTest, TheOptionLetsGoToWhatTheGamesOwnWritesLeftHim) {
  const auto sceneBegins = [] { sim::SetPlayerControlByScript(0); };
  const auto sceneEnds = [] { sim::SetPlayerControlByScript(1); };
  const auto nothing = [] {};
  const auto failCriticalMission = [] {
    sim::RestartCriticalMission(sim::kPlayerStart, 0.0f);
    sim::RunFrames(2);
  };
  const auto standsAgain = [] { sim::RunFrames(FramesFor(4096.0f) + 1); };
  // The game's writes in a frame between two of the option's steps.
  const auto inAFrame = [](std::function<void()> write) {
    return [write] {
      write();
      sim::RunFrames(2);
    };
  };
  struct Case {
    const char* what;
    std::function<void()> before, during;
    bool immuneAtOnce;
    std::function<void()> gameWritesNext;
  } const cases[] = {
      {"on in a safe scene, off after its end", sceneBegins, inAFrame(sceneEnds), false, nothing},
      {"on in a safe scene, off while it stands", sceneBegins, nothing, true, sceneEnds},
      {"a safe scene begun during the hold, off while it stands", nothing, inAFrame(sceneBegins), true, sceneEnds},
      {"a safe scene begun and ended during the hold", nothing,
       [&] {
         inAFrame(sceneBegins)();
         inAFrame(sceneEnds)();
       },
       false, nothing},
      {"on in a safe scene, wasted and back on his feet during the hold", sceneBegins,
       inAFrame([] { kPlayerInfoState.Write(GetPlayerInfo(0), 1); }), false, nothing},
      // the respawn comes in the next frame: off before it
      {"a cop's arrest during the hold, off while arrested", nothing, [] { sim::CopArrestsPlayer(); }, true,
       [] { sim::RunFrames(1); }},
      {"on in a safe scene, a critical mission failed and he stands again during the hold", sceneBegins,
       [&] {
         failCriticalMission();
         standsAgain();
       },
       false, nothing},
      // the game stands him up again damageable: off before it
      {"a critical mission failed during the hold, off before he stands again", nothing, failCriticalMission, true,
       standsAgain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    RunFrames(1);
    ToggleAlwaysGodMode();
    RunFrames(2);
    ASSERT_TRUE(Immune());
    c.during();
    EXPECT_TRUE(Immune()) << "held";
    ToggleAlwaysGodMode();
    EXPECT_EQ(Immune(), c.immuneAtOnce) << "what the game left him";
    c.gameWritesNext();
    RunFrames(2);
    EXPECT_FALSE(Immune()) << "the game's next write";
    kPedHealth.Write(Player(), 1.0f);
    RunFrames(2);
    EXPECT_EQ(Health(), 0.0f) << "the game's threshold kills him";
    kPedHealth.Write(Player(), 100.0f);
    sim::MoveEntity(Player(), sim::kPlayerStart);
    RunFrames(1);
  }
}

// "Spawn Options" makes its god peds with the five proofs alone: the game's god-mode command (300) does nothing.
TEST_F(GodModeTest, SpawnedGodPedsGetTheFiveProofs) {
  g_bPedGodMode = 1;
  const HostAddr ped = SpawnPed(5);
  ASSERT_NE(ped, 0u);
  EXPECT_EQ(sim::ScriptState(ped, 683), (std::vector<int32_t>{1, 1, 1, 1, 1}));
  EXPECT_TRUE(sim::ScriptState(ped, 300).empty());
}

}  // namespace
