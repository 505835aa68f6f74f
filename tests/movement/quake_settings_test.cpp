// The first-person movement's settings, presets, menu page, switch and host hooks, as a player and the
// effects reach them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/host_helpers.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/virtual_keys.h"
#include "movement/quake_movement.h"
#include "sim/physics.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"
#include "tests/support/event_order.h"

namespace {

using testing_support::kVkBack;
using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkLeft;
using testing_support::kVkRight;
using testing_support::kVkUp;

// Fixture shared by the whole suite: the tests write the global g_Quake directly or go through the
// menu, then read back the state, the host's memory or the text on screen.
class QuakeSettingsTest : public testing_support::MenuTest {
 protected:
  // Options > Fun > Quake/Half-Life Movement, entered: the cursor on "Enabled".
  void OpenMovementPage() {
    OpenMenu();
    Enter({3, 1});
    // Going up from the first row wraps round to the last, so the row is counted from the bottom
    // of the page and rows added at the top do not move it.
    Tap(kVkUp, 2);  // the row before "Flying Handling", the last
    Tap(kVkEnter);
  }
  // Takes a copy, so a snapshot keeps its bytes when the host code is written again later. The
  // braces build the vector from the range p to p + n.
  static std::vector<uint8_t> Bytes(HostAddr at, size_t n) {
    const uint8_t* p = kit::HostPtr<uint8_t>(at);
    return {p, p + n};
  }
};

// ---- presets ----

TEST_F(QuakeSettingsTest, PresetsSetTheirColumnAndLeaveTheRest) {
  using F = std::optional<float>;
  using B = std::optional<int>;
  // One row is one preset. An empty optional says the preset must leave that setting alone, which
  // is checked as strictly as a value it must set.
  struct Case {
    const char* name;
    void (*apply)();
    // The check below dereferences this without a fallback, so every row has to give a jump mode.
    B jumpMode;
    F move, sprint, jumpHeight, gravity, accelerate, airAccelerate, friction, bob, bobCycle, bobUp;
    B goldSrc, source, spLag, mpLag, hl1Sounds;
  };
  const auto _ = std::nullopt;  // left as it was
  const Case cases[] = {
      {"HL1", ApplyHL1Preset, 0, 320, 120, 45, 800, _, 10, 4, 0.01f, 0.8f, 0.5f, 1, 0, 0, 0, 1},
      {"HL2", ApplyHL2Preset, 2, 190, 320, 21, 600, 10, 10, 4, 0, _, _, 0, 1, 1, 0, 0},
      {"HL2 BHop", ApplyHL2BHopPreset, 0, 190, 320, 21, 600, 10, 10, 4, 0, _, _, 0, 1, 1, 0, 0},
      {"HL1 Mixed", ApplyHL1MixedPreset, 3, 320, 120, 45, 800, _, 10, 4, 0.01f, 0.8f, 0.5f, 1, 0, 0, 0, 1},
      {"HL2 Mixed", ApplyHL2MixedPreset, 3, 190, 320, 21, 600, 10, 10, 4, 0, _, _, 0, 1, 1, 0, 0},
      {"CS BHop", ApplyCSBHopPreset, 0, 250, 250, 21, 800, 10, 1000, 4, 0, _, _, 0, 1, 0, 1, 0},
  };
  // The fillers must differ from every value in the table, or a preset that wrote a setting it
  // should leave could go unnoticed. 777 is no speed, height or gravity used here, and 0x55 is
  // neither 0 nor 1.
  constexpr float kUntouched = 777.0f;
  constexpr uint8_t kUntouchedByte = 0x55;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled again for each preset, so nothing carries over from the row before: HL1 sets
    // cl_bobcycle to 0.8, and HL2 right after it must still show 777 there.
    for (float* f : {&g_Quake.fQuakeMoveSpeed, &g_Quake.fQuakeSprintSpeed, &g_Quake.fQuakeJumpHeight,
                     &g_Quake.fSvGravity, &g_Quake.fSvAccelerate, &g_Quake.fSvAirAccelerate, &g_Quake.fSvFriction,
                     &g_Quake.fClBob, &g_Quake.fClBobCycle, &g_Quake.fClBobUp, &g_Quake.fQuakeFov})
      *f = kUntouched;
    for (uint8_t* b :
         {&g_Quake.bQuakeGoldSrcWeaponMovement, &g_Quake.bQuakeSourceWeaponMovement, &g_Quake.bQuakeSourceSpWeaponLag,
          &g_Quake.bQuakeSourceMpWeaponLag, &g_Quake.bQuakeHl1Sounds, &g_Quake.bQuakeAutoHop})
      *b = kUntouchedByte;
    // Outside the modes 0 to 3, so the check below passes only if the preset wrote the mode
    // itself.
    g_Quake.nQuakeJumpMode = 77;
    c.apply();
    // An empty entry turns into the filler: for HL1 the expected sv_accelerate is 777, for HL2 it
    // is 10.
    const auto expectFloat = [&](F expected, float actual, const char* what) {
      EXPECT_FLOAT_EQ(actual, expected.value_or(kUntouched)) << what;
    };
    const auto expectByte = [&](B expected, int actual, const char* what) {
      EXPECT_EQ(actual, expected.value_or(kUntouchedByte)) << what;
    };
    EXPECT_EQ(g_Quake.nQuakeJumpMode, *c.jumpMode);
    expectFloat(c.move, g_Quake.fQuakeMoveSpeed, "Move Speed");
    expectFloat(c.sprint, g_Quake.fQuakeSprintSpeed, "Sprint Speed");
    expectFloat(c.jumpHeight, g_Quake.fQuakeJumpHeight, "Jump Height");
    expectFloat(c.gravity, g_Quake.fSvGravity, "sv_gravity");
    expectFloat(c.accelerate, g_Quake.fSvAccelerate, "sv_accelerate");
    expectFloat(c.airAccelerate, g_Quake.fSvAirAccelerate, "sv_airaccelerate");
    expectFloat(c.friction, g_Quake.fSvFriction, "sv_friction");
    expectFloat(c.bob, g_Quake.fClBob, "cl_bob");
    expectFloat(c.bobCycle, g_Quake.fClBobCycle, "cl_bobcycle");
    expectFloat(c.bobUp, g_Quake.fClBobUp, "cl_bobup");
    expectByte(c.goldSrc, g_Quake.bQuakeGoldSrcWeaponMovement, "GoldSrc Weapon Movement");
    expectByte(c.source, g_Quake.bQuakeSourceWeaponMovement, "Source Weapon Movement");
    expectByte(c.spLag, g_Quake.bQuakeSourceSpWeaponLag, "Source SP Weapon Lag");
    expectByte(c.mpLag, g_Quake.bQuakeSourceMpWeaponLag, "Source MP Weapon Lag");
    expectByte(c.hl1Sounds, g_Quake.bQuakeHl1Sounds, "Half-Life 1 Sounds");
    EXPECT_FLOAT_EQ(g_Quake.fQuakeFov, kUntouched) << "no preset sets the FOV";
    EXPECT_EQ(g_Quake.bQuakeAutoHop, kUntouchedByte) << "no preset sets Auto Hop";
  }
}

// The settings are held in inches and the physics works in metres; the getters between them do the
// conversion. 190 inches per second become 4.826 m/s, and the air cap of 30 becomes 0.762.
TEST_F(QuakeSettingsTest, DerivedQuantitiesAreInMetres) {
  ApplyHL2Preset();
  EXPECT_FLOAT_EQ(QuakeMovement::GetMoveSpeed(), 190 * 0.0254f);
  EXPECT_FLOAT_EQ(QuakeMovement::GetSprintSpeed(), 320 * 0.0254f);
  EXPECT_DOUBLE_EQ(QuakeMovement::GetGravity(), 600 * 0.0254);
  EXPECT_FLOAT_EQ(QuakeMovement::GetAirSpeedCap(), 30 * 0.0254f);
  // v = sqrt(2 g h): 21 inches under 600 inches/s^2 is about 4.03 m/s.
  EXPECT_NEAR(QuakeMovement::GetJumpSpeed(), std::sqrt(2 * 600 * 21.0) * 0.0254, 1e-5);
  // The boost follows from the jump mode the preset sets: HL2 sets mode 2, which has it, and HL2
  // BHop sets mode 0, which has none.
  EXPECT_TRUE(QuakeMovement::UsesJumpBoost());
  ApplyHL2BHopPreset();
  EXPECT_FALSE(QuakeMovement::UsesJumpBoost());
  EXPECT_NEAR(QuakeMovement::kFallDamagePerSpeed, 8.867, 0.001);
}

// What each preset gives the player, worked by hand in metres: an inch is 0.0254 m; the jump speed is
// sqrt(2 x sv_gravity x Jump Height), in inches per second, times 0.0254.
TEST_F(QuakeSettingsTest, EachPresetGivesItsSpeedsJumpAndGravity) {
  struct Case {
    const char* name;
    void (*apply)();
    double move, sprint, gravity, jumpSpeed;  // m/s, m/s, m/s^2, m/s
    bool jumpBoost;
  } const cases[] = {
      // 320 and 120 inches; 800 x 0.0254; sqrt(2 x 800 x 45) = 268.328 in/s.
      {"HL1", ApplyHL1Preset, 8.128, 3.048, 20.32, 6.81553, false},
      // 190 and 320; 600 x 0.0254; sqrt(2 x 600 x 21) = 158.745 in/s.
      {"HL2", ApplyHL2Preset, 4.826, 8.128, 15.24, 4.03213, true},
      {"HL2 BHop", ApplyHL2BHopPreset, 4.826, 8.128, 15.24, 4.03213, false},
      {"HL1 Mixed", ApplyHL1MixedPreset, 8.128, 3.048, 20.32, 6.81553, true},
      {"HL2 Mixed", ApplyHL2MixedPreset, 4.826, 8.128, 15.24, 4.03213, true},
      // 250 and 250; 800; sqrt(2 x 800 x 21) = 183.303 in/s (the jump height of the HL2 preset under it).
      {"CS BHop", ApplyCSBHopPreset, 6.35, 6.35, 20.32, 4.65590, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state for each row, so the getters see only the defaults and what this preset wrote,
    // not the leftovers of the one before.
    g_Quake = CQuakeMovementState{};
    c.apply();
    EXPECT_NEAR(QuakeMovement::GetMoveSpeed(), c.move, 1e-5);
    EXPECT_NEAR(QuakeMovement::GetSprintSpeed(), c.sprint, 1e-5);
    // Much tighter than the speeds: near 20 neighbouring floats lie about 2e-6 apart, so 1e-9
    // holds only while gravity is worked out in double.
    EXPECT_NEAR(QuakeMovement::GetGravity(), c.gravity, 1e-9);
    EXPECT_NEAR(QuakeMovement::GetJumpSpeed(), c.jumpSpeed, 1e-5);
    EXPECT_EQ(QuakeMovement::UsesJumpBoost(), c.jumpBoost);
  }
}

// ---- the settings the camera step corrects ----

TEST_F(QuakeSettingsTest, CameraStepCorrectsStepsJumpModeAndFov) {
  // Three ways of correcting. Steps are clamped to 1..8 and the FOV to 1..179, while the jump mode
  // wraps round its four values: -1 becomes 3 and 4 becomes 0. The last row is in range and must
  // come through unchanged.
  struct Case {
    int32_t steps, jumpMode;
    float fov;
    int32_t wantSteps, wantJumpMode;
    float wantFov;
  } const cases[] = {
      {0, -1, 0.0f, 1, 3, 1.0f},
      {9, 4, 200.0f, 8, 0, 179.0f},
      {5, 2, 90.0f, 5, 2, 90.0f},
  };
  for (const Case& c : cases) {
    g_Quake.nQuakePhysicsSteps = c.steps;
    g_Quake.nQuakeJumpMode = c.jumpMode;
    g_Quake.fQuakeFov = c.fov;
    // The movement is never switched on in this test, so the correction has to run in every frame
    // and not only in those where the movement drives the player.
    RunFrames(1);
    EXPECT_EQ(g_Quake.nQuakePhysicsSteps, c.wantSteps);
    EXPECT_EQ(g_Quake.nQuakeJumpMode, c.wantJumpMode);
    EXPECT_FLOAT_EQ(g_Quake.fQuakeFov, c.wantFov);
  }
  g_Quake.bQuakeNoclip = 1;
  RunFrames(1);
  EXPECT_EQ(g_Quake.bQuakeNoclip, 0) << "noclip is off while the movement is";
}

// ---- velocity operations ----

TEST_F(QuakeSettingsTest, VelocityOperations) {
  // Only adding depends on the switch; negating and resetting work while the movement is off.
  // Followed through z: 3 stays 3 when the add is refused, turns to -3, then -3 + 5 = 2 once the
  // movement is on.
  g_Quake.vQuakeVelocity = {1, -2, 3};
  EXPECT_FALSE(QuakeMovementAddVelocity(0, 0, 5));
  EXPECT_FLOAT_EQ(g_Quake.vQuakeVelocity.z, 3.0f) << "off: nothing added";
  QuakeMovementNegateVelocity();
  EXPECT_FLOAT_EQ(g_Quake.vQuakeVelocity.x, -1.0f);
  EXPECT_FLOAT_EQ(g_Quake.vQuakeVelocity.y, 2.0f);
  EXPECT_FLOAT_EQ(g_Quake.vQuakeVelocity.z, -3.0f);
  g_Quake.bQuakeMovementEnabled = 1;
  EXPECT_TRUE(QuakeMovementAddVelocity(0, 0, 5));
  EXPECT_FLOAT_EQ(g_Quake.vQuakeVelocity.z, 2.0f);
  // Switched off again before the reset, to show that the velocity is cleared in that state too.
  g_Quake.bQuakeMovementEnabled = 0;
  QuakeMovementResetVelocity();
  EXPECT_EQ(g_Quake.vQuakeVelocity.MagnitudeSqr(), 0.0f);
}

// ---- the switch and the host code ----

TEST_F(QuakeSettingsTest, ToggleWritesTheThreeJumpsEveryTimeAndTheyStay) {
  RunFrames(1);
  const HostAddr ped = GetLocalPlayerPed();
  const HostAddr sites[] = {kLineOfSightSectorEntrySite.addr, kLineOfSightSectorExitTrueSite.addr,
                           kLineOfSightSectorExitSite.addr};
  std::vector<std::vector<uint8_t>> first;
  // The first pass switches the movement on, the second off. Both must write the jumps, so
  // switching off does not put the host's own code back.
  for (int toggle = 0; toggle < 2; ++toggle) {
    std::vector<int> writesBefore;
    // The event log keeps growing, so the count is taken before the toggle and compared after it:
    // exactly one more five-byte write at each site.
    for (HostAddr site : sites)
      writesBefore.push_back(testing_support::CountEvents(sim::Events(), testing_support::WriteEvent(site, 5)));
    // Set anew before each toggle, so the second one has to do the work again. The flags go from
    // 0x02 to 0x04, and the proofs from 0x0F to 0x0D: one bit cleared, the other three kept.
    kEntityFlagsB.Write(ped, 0x02);  // explosion-proof, not visible
    kEntityProofFlags.Write(ped, 0x0F);
    ToggleQuakeMovement();
    EXPECT_EQ(g_Quake.bQuakeMovementEnabled, toggle == 0 ? 1 : 0);
    std::vector<std::vector<uint8_t>> now;
    for (size_t i = 0; i < std::size(sites); ++i) {
      const HostAddr site = sites[i];
      EXPECT_EQ(testing_support::CountEvents(sim::Events(), testing_support::WriteEvent(site, 5)), writesBefore[i] + 1);
      // 0xE9 opens an x86 near jump, one byte followed by a four-byte displacement, which is why
      // five bytes are read and compared at each site.
      EXPECT_EQ(kit::Read<uint8_t>(site), 0xE9);
      now.push_back(Bytes(site, 5));
    }
    // Comparing all five bytes covers the displacement as well, so the second toggle must lead to
    // the same targets as the first.
    if (toggle == 0) first = now;
    else EXPECT_EQ(now, first) << "the same jumps again";
    EXPECT_EQ(kEntityFlagsB.Read(ped), 0x04) << "visible, explosion proof off";
    EXPECT_EQ(kEntityProofFlags.Read(ped), 0x0D);
  }
  RunFrames(1);
  for (HostAddr site : sites) EXPECT_EQ(kit::Read<uint8_t>(site), 0xE9) << "the jumps stay after switching off";
}

// While the hook flag is set, the ped collides only inside the host's line tests: a line through him finds him
// though his bit is clear, and the bit is clear again after it. The camera step puts the bit back as the player
// needs it and drops the flag.
TEST_F(QuakeSettingsTest, PedCollisionBitOnlyInsideTheHostsLineTests) {
  // On and off again: the jumps are written and stay, while the movement itself no longer drives
  // the player during the frames below.
  ToggleQuakeMovement();
  ToggleQuakeMovement();
  const HostAddr ped = GetLocalPlayerPed();
  const sim::Vec3 at = sim::EntityPosition(ped);
  // Room for the two ends of the line, three floats each at offsets 0 and 12, and at offset 24 for
  // the entity that was hit.
  const HostAddr line = kit::HostArenaAlloc(32);
  kit::Write(line, sim::Vec3{at.x - 5.0f, at.y, at.z});
  kit::Write(line + 12, sim::Vec3{at.x + 5.0f, at.y, at.z});
  const HostAddr hitEntity = line + 24;
  struct Case {
    uint8_t hook;
    bool found;
  } const cases[] = {{1, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    // Clears only the lowest bit, the collision bit, and keeps the ped's other flags. Without the
    // hook the line then passes through him.
    kEntityFlags.Write(ped, static_cast<uint8_t>(kEntityFlags.Read(ped) & ~1));
    g_Quake.bQuakePedCollisionHook = c.hook;
    kit::Write<HostAddr>(hitEntity, 0);
    const bool hit = kTestLineOfSight(line, line + 12, 0, hitEntity, false, false, true, false, false, false, false);
    EXPECT_EQ(hit, c.found);
    EXPECT_EQ(kit::Read<HostAddr>(hitEntity), c.found ? ped : 0u);
    EXPECT_EQ(kEntityFlags.Read(ped) & 1, 0) << "clear again after the line test";
    // This frame runs the camera step. With the hook set it puts the bit back and drops the flag;
    // without it the bit stays clear, as nothing else here restores it.
    RunFrames(1);
    EXPECT_EQ(kEntityFlags.Read(ped) & 1, c.hook) << "restored by the camera step only while hooked";
    EXPECT_EQ(g_Quake.bQuakePedCollisionHook, 0);
  }
  // The unhooked case ends with the bit clear, so it is set by hand to leave the ped solid.
  kEntityFlags.Write(ped, static_cast<uint8_t>(kEntityFlags.Read(ped) | 1));
}

TEST_F(QuakeSettingsTest, BranchAt505428FollowsTheAppliedFlagFrameByFrame) {
  const std::vector<uint8_t> own(std::begin(kHlMovementBranchOwn), std::end(kHlMovementBranchOwn));
  // As long as the host's own eight bytes at that place, so each swap covers the other completely.
  const std::vector<uint8_t> jumpOver{0xE9, 0x3B, 0x0A, 0x00, 0x00, 0x90, 0x90, 0x90};
  RunFrames(1);
  EXPECT_EQ(Bytes(kHlMovementBranch, 8), own);
  // The flag is set by hand and the end of the frame called directly, since with the movement off
  // no frame would set it.
  g_Quake.bQuakeMovementApplied = 1;
  QuakeMovement::FinishFrame();
  EXPECT_EQ(Bytes(kHlMovementBranch, 8), jumpOver);
  EXPECT_FLOAT_EQ(kCameraFirstPersonFloatA.Read(kTheCamera.Addr()), 0.5f);
  EXPECT_FLOAT_EQ(kCameraFirstPersonFloatB.Read(kTheCamera.Addr()), 0.5f);
  // The flag holds for one frame only. Nothing sets it again here, so it drops to 0 and the host's
  // own bytes return.
  RunFrames(1);  // not driven in this frame
  EXPECT_EQ(g_Quake.bQuakeMovementApplied, 0);
  EXPECT_EQ(Bytes(kHlMovementBranch, 8), own);
}

// Whoever wants the movement held back for longer has to set the flag again in each frame.
TEST_F(QuakeSettingsTest, SuspendLastsOneFrame) {
  g_Quake.bQuakeMovementSuspended = 1;
  RunFrames(1);
  EXPECT_EQ(g_Quake.bQuakeMovementSuspended, 0);
}

// ---- footstep sounds ----

TEST_F(QuakeSettingsTest, FootstepSoundFiles) {
  std::set<std::string> metal;
  // The set drops repeats, and 64 calls are plenty to meet all four variants: if they come up
  // evenly, the chance of missing one is about 4 x 0.75^64, some 4 in 100 million.
  for (int i = 0; i < 64; ++i) metal.insert(GetFootstepSoundPath(7, false));
  EXPECT_EQ(metal, (std::set<std::string>{"VelmoraAssets/hl2/metal1.wav", "VelmoraAssets/hl2/metal2.wav",
                                          "VelmoraAssets/hl2/metal3.wav", "VelmoraAssets/hl2/metal4.wav"}));
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(GetFootstepSoundPath(16, true), "VelmoraAssets/hl1/pl_fallpain1.wav");
  // A search that may match only at position 0 is a starts-with test; the variant number behind
  // the name changes from call to call.
  EXPECT_EQ(std::string(GetFootstepSoundPath(20, false)).rfind("VelmoraAssets/hl2/concrete", 0), 0u);
  EXPECT_EQ(std::string(GetFootstepSoundPath(20, true)).rfind("VelmoraAssets/hl1/pl_step", 0), 0u);
  // Every file the two tables name is in the sample game folder.
  const std::string assets = std::string(TRENNIC_SOURCE_DIR) + "/assets/game/VelmoraAssets/";
  // A file name is the row's base name, a number counted from 1, and ".wav". Raising a row's
  // variant count therefore needs the matching files.
  for (const CFootstepSoundRow& row : g_aFootstepSoundsHl1)
    for (int v = 1; v <= row.variants; ++v)
      EXPECT_TRUE(std::filesystem::exists(assets + row.baseName + std::to_string(v) + ".wav")) << row.baseName << v;
  for (const CFootstepSoundRow& row : g_aFootstepSoundsHl2)
    for (int v = 1; v <= row.variants; ++v)
      EXPECT_TRUE(std::filesystem::exists(assets + row.baseName + std::to_string(v) + ".wav")) << row.baseName << v;
  // First-table steps alternate feet: one step from variants 1 or 2, the next from 3 or 4.
  std::vector<int> variants;
  for (int i = 0; i < 32; ++i) {
    const std::string path = GetFootstepSoundPath(0, true);
    // The character just before ".wav" is the variant number, which works while variants have a
    // single digit.
    variants.push_back(path[path.size() - 5] - '0');
  }
  // Which foot comes first is left open; only the alternation is checked. If step 0 is low (1 or
  // 2), the even steps must be low and the odd ones high.
  const bool firstLow = variants[0] <= 2;
  for (size_t i = 0; i < variants.size(); ++i) {
    const bool low = variants[i] <= 2;
    EXPECT_EQ(low, (i % 2 == 0) == firstLow) << "step " << i << " variant " << variants[i];
  }
}

// ---- the menu page ----

TEST_F(QuakeSettingsTest, EnabledRowSwitchesTheMovementAndWritesTheHooks) {
  OpenMovementPage();
  EXPECT_TRUE(Shows("Enabled ~r~Off"));
  EXPECT_TRUE(Shows("Physics Steps < 5 >"));
  EXPECT_TRUE(Shows("Presets"));
  EXPECT_TRUE(Shows("Tweak Parameters"));
  Tap(kVkEnter);
  EXPECT_EQ(g_Quake.bQuakeMovementEnabled, 1);
  // The menu row must do the same as the toggle function: set the flag and also write the jumps
  // into the host's code.
  EXPECT_EQ(kit::Read<uint8_t>(kLineOfSightSectorEntrySite.addr), 0xE9);
  // The page has to be drawn once more before the new text can be found on it.
  RunFrames(1);
  EXPECT_TRUE(Shows("Enabled ~g~On"));
  Tap(kVkEnter);
  EXPECT_EQ(g_Quake.bQuakeMovementEnabled, 0);
}

// The two rows act differently at their ends: Physics Steps stops at 1 and 8, while Jump Mode goes
// round, from 0 left to 3 and from 3 right to 0.
TEST_F(QuakeSettingsTest, StepRowsClampAndWrap) {
  OpenMovementPage();
  Tap(kVkDown);
  g_Quake.nQuakePhysicsSteps = 8;
  Tap(kVkRight);
  EXPECT_EQ(g_Quake.nQuakePhysicsSteps, 8);
  g_Quake.nQuakePhysicsSteps = 1;
  Tap(kVkLeft);
  EXPECT_EQ(g_Quake.nQuakePhysicsSteps, 1);
  Tap(kVkRight);
  EXPECT_EQ(g_Quake.nQuakePhysicsSteps, 2);

  Tap(kVkDown, 2);  // Tweak Parameters
  Tap(kVkEnter);
  RunFrames(1);
  EXPECT_TRUE(Shows("Jump Mode < BHop >"));
  Tap(kVkLeft);
  EXPECT_EQ(g_Quake.nQuakeJumpMode, 3);
  RunFrames(1);
  EXPECT_TRUE(Shows("Jump Mode < Mixed (BHop + ABH) >"));
  Tap(kVkRight);
  EXPECT_EQ(g_Quake.nQuakeJumpMode, 0);
}

TEST_F(QuakeSettingsTest, PresetsHiddenBesideAnotherFirstPersonModule) {
  g_bForeignFirstPersonModule = 1;
  OpenMovementPage();
  EXPECT_FALSE(Shows("Presets"));
  // With the Presets row gone, two steps down from "Enabled" reach the row that is otherwise the
  // third step.
  Tap(kVkDown, 2);
  EXPECT_EQ(g_aMenuSelectedText[3], "Tweak Parameters");
}

TEST_F(QuakeSettingsTest, PresetRowAppliesItsPreset) {
  OpenMovementPage();
  Tap(kVkDown, 2);
  Tap(kVkEnter);
  Tap(kVkDown, 5);  // Counter-Strike Surf/bhop
  Tap(kVkEnter);
  // In the preset table only CS BHop sets an air acceleration of 1000, so this value also proves
  // that the sixth row is tied to the right preset.
  EXPECT_FLOAT_EQ(g_Quake.fSvAirAccelerate, 1000.0f);
  EXPECT_FLOAT_EQ(g_Quake.fQuakeMoveSpeed, 250.0f);
}

}  // namespace
