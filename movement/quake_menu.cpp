// The first-person movement's menu page: "Quake/Half-Life Movement" with its switch, presets and parameters.
#include <algorithm>
#include <iterator>

#include "menu/held_rows.h"
#include "menu/menu_engine.h"
#include "movement/quake_movement.h"

namespace {

// Each number row types into a text of its own.
enum NumberRow {
  kViewmodelFovRow,
  kSpeedCapRow,
  kAccelerateRow,
  kAirAccelerateRow,
  kGravityRow,
  kFrictionRow,
  kBobRow,
  kBobCycleRow,
  kBobUpRow,
  kMoveSpeedRow,
  kSprintSpeedRow,
  kJumpHeightRow,
  kFovRow,
  kSoundVolumeRow,
  kExplosionPowerRow,
  kMouseSensitivityRow,
  kRightStickSensitivityRow,
  // Stays last: its value is the number of rows above it and sizes g_aszNumberTexts, so a new row
  // goes before it and gets its buffer without further change.
  kNumberRows
};
// Indexed by NumberRow and kept for the whole run, so a half-typed number does not depend on the
// page function that drew it still being on the stack.
char g_aszNumberTexts[kNumberRows][kMenuNumberTextSize];

// The value goes to the menu by address, so an edit lands directly in g_Quake. No range is applied
// here; what needs one gets it from ClampSettings, which Update calls before anything else.
void NumberRow(int level, NumberRow row, const char* label, float& value) {
  MenuNumberRow(level, label, &value, g_aszNumberTexts[row]);
}

// Stops at both ends instead of wrapping: at 8 a step up gives 9, which is clamped back to 8. The
// lower end of 1 matters because Update divides the frame time by this count.
void PhysicsStepsRow(int level) {
  char label[64];
  FormatMenuLabel(label, sizeof label, "Physics Steps < %d >", g_Quake.nQuakePhysicsSteps);
  if (MenuValueRow(level, label, "Physics steps per frame, lowers FPS if high"))
    g_Quake.nQuakePhysicsSteps =
        std::clamp(g_Quake.nQuakePhysicsSteps + GetMenuValueDelta(), kQuakeMinPhysicsSteps, kQuakeMaxPhysicsSteps);
}

// Wraps around, unlike the physics steps. Adding kModes before the remainder keeps a step down
// from going negative: from 0, (0 - 1 + 4) % 4 is 3, and from 3 a step up gives (3 + 1 + 4) % 4,
// which is 0. This holds for steps down to -kModes.
void JumpModeRow(int level) {
  constexpr int kModes = static_cast<int>(std::size(kQuakeJumpModeNames));
  // The name table is indexed with the clamped copy, so a mode outside 0..3 cannot read past its
  // end. The stored mode itself changes only when the row reports a change.
  const int shown = std::clamp(g_Quake.nQuakeJumpMode, 0, kModes - 1);
  char label[64];
  FormatMenuLabel(label, sizeof label, "Jump Mode < %s >", kQuakeJumpModeNames[shown]);
  if (MenuValueRow(level, label, nullptr)) g_Quake.nQuakeJumpMode = (shown + GetMenuValueDelta() + kModes) % kModes;
}

// Each row hands the menu a preset function to call; nothing is applied while the page is merely
// drawn.
void PresetsPage(int level) {
  MenuActionRow(level, "Half-Life 1", ApplyHL1Preset, "Bunnyhopping, walk button, high jumps");
  MenuActionRow(level, "Half-Life 1 with Mixed Movement", ApplyHL1MixedPreset, "Bunnyhopping + ABH, walk button, high jumps");
  MenuActionRow(level, "Half-Life 2", ApplyHL2Preset, "ABH, sprint button, low jumps");
  MenuActionRow(level, "Half-Life 2 with HL1 bhops", ApplyHL2BHopPreset, "Bunnyhopping, sprint button, low jumps");
  MenuActionRow(level, "Half-Life 2 with Mixed Movement", ApplyHL2MixedPreset, "Bunnyhopping + ABH, sprint button, low jumps");
  MenuActionRow(level, "Counter-Strike Surf/bhop", ApplyCSBHopPreset, "Infinite airaccelerate, easy surfing");
  MenuEndLevel(level);
}

void ViewmodelsPage(int level) {
  MenuToggleRow(level, "Enabled", &g_Quake.bQuakeViewmodels, nullptr);
  MenuToggleRow(level, "GoldSrc Weapon Movement", &g_Quake.bQuakeGoldSrcWeaponMovement, "Requires cl_bob");
  MenuToggleRow(level, "Source Weapon Movement", &g_Quake.bQuakeSourceWeaponMovement, nullptr);
  MenuToggleRow(level, "Source SP Weapon Lag", &g_Quake.bQuakeSourceSpWeaponLag, "HL2 style");
  MenuToggleRow(level, "Source MP Weapon Lag", &g_Quake.bQuakeSourceMpWeaponLag, "HL2DM, CSGO, etc.");
  NumberRow(level, kViewmodelFovRow, "Viewmodel FOV", g_Quake.fQuakeViewmodelFov);
  MenuEndLevel(level);
}

void TweakParametersPage(int level) {
  JumpModeRow(level);
  MenuToggleRow(level, "Auto Hop", &g_Quake.bQuakeAutoHop, nullptr);
  // The nested page is built in the middle of this one, at the next level, and ends that level
  // itself. The rows after it still belong to this level, which is ended at the bottom.
  if (MenuSubmenuRow(level, "Viewmodels", nullptr)) ViewmodelsPage(level + 1);
  MenuToggleRow(level, "View Punch", &g_Quake.bQuakeViewPunch, nullptr);
  MenuToggleRow(level, "Water", &g_Quake.bQuakeWater, "Swimming physics in water");
  MenuToggleRow(level, "Attachments", &g_Quake.bQuakeAttachments, "Attach to moving objects you land on");
  MenuToggleRow(level, "Fall Damage", &g_Quake.bQuakeFallDamage, nullptr);
  MenuToggleRow(level, "Double-Sided Collisions", &g_Quake.bQuakeDoubleSidedCollisions,
                "Prevents walking through one-sided walls");
  MenuToggleRow(level, "Noclip Key", &g_Quake.bQuakeNoclipKey, "Press V to toggle noclip");
  MenuToggleRow(level, "Velocity Counter", &g_Quake.bQuakeVelocityCounter, nullptr);
  MenuToggleRow(level, "Horizontal Velocity Counter", &g_Quake.bQuakeHorizontalVelocityCounter,
                "Don't count upwards velocity");
  MenuToggleRow(level, "Use Speed Cap", &g_Quake.bQuakeUseSpeedCap, "Caps all speed regardless of technique");
  NumberRow(level, kSpeedCapRow, "Speed Cap (hu/s)", g_Quake.fQuakeSpeedCap);
  NumberRow(level, kAccelerateRow, "sv_accelerate", g_Quake.fSvAccelerate);
  NumberRow(level, kAirAccelerateRow, "sv_airaccelerate", g_Quake.fSvAirAccelerate);
  NumberRow(level, kGravityRow, "sv_gravity", g_Quake.fSvGravity);
  NumberRow(level, kFrictionRow, "sv_friction", g_Quake.fSvFriction);
  NumberRow(level, kBobRow, "cl_bob", g_Quake.fClBob);
  NumberRow(level, kBobCycleRow, "cl_bobcycle", g_Quake.fClBobCycle);
  NumberRow(level, kBobUpRow, "cl_bobup", g_Quake.fClBobUp);
  NumberRow(level, kMoveSpeedRow, "Move Speed", g_Quake.fQuakeMoveSpeed);
  NumberRow(level, kSprintSpeedRow, "Sprint Speed", g_Quake.fQuakeSprintSpeed);
  NumberRow(level, kJumpHeightRow, "Jump Height", g_Quake.fQuakeJumpHeight);
  NumberRow(level, kFovRow, "FOV", g_Quake.fQuakeFov);
  MenuToggleRow(level, "Half-Life 1 Sounds", &g_Quake.bQuakeHl1Sounds, nullptr);
  NumberRow(level, kSoundVolumeRow, "Sound Volume", g_Quake.fQuakeSoundVolume);
  MenuToggleRow(level, "Warp Allies", &g_Quake.bQuakeWarpAllies, nullptr);
  MenuToggleRow(level, "Rocket Launcher", &g_Quake.bQuakeRocketLauncher, "Turn this off to use regular weapons");
  NumberRow(level, kExplosionPowerRow, "Explosion Power", g_Quake.fQuakeExplosionPower);
  // These rows exist only while the rocket launcher is on. Their buffers are picked by fixed enum
  // values and not by position on the page, so hiding them shifts no other row's text.
  if (g_Quake.bQuakeRocketLauncher) {
    NumberRow(level, kMouseSensitivityRow, "Mouse Sensitivity", g_Quake.fQuakeMouseSensitivity);
    NumberRow(level, kRightStickSensitivityRow, "Right Stick Sensitivity", g_Quake.fQuakeRightStickSensitivity);
  }
  MenuEndLevel(level);
}

}  // namespace

namespace QuakeMovement {

void BuildMenuPage(int level) {
  if (MenuSubmenuRow(level, "Quake/Half-Life Movement", nullptr)) {
    const int page = level + 1;
    // Goes through the hold and not straight to the byte: switching has to run
    // ToggleQuakeMovement, which also writes the collision jumps and resets the ped's flags.
    HeldToggleRow(page, "Enabled", QuakeMovementHold());
    PhysicsStepsRow(page);
    // The flag is tested first, so with a foreign module the Presets row is not even drawn, while
    // Tweak Parameters stays available.
    if (!g_bForeignFirstPersonModule && MenuSubmenuRow(page, "Presets", nullptr)) PresetsPage(page + 1);
    if (MenuSubmenuRow(page, "Tweak Parameters", nullptr)) TweakParametersPage(page + 1);
    MenuEndLevel(page);
  }
  // The parent page has rows after this one ("Flying Handling"): it ends its own level.
}

}  // namespace QuakeMovement
