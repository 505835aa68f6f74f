// The first-person movement's settings with their defaults, the derived quantities, the presets, the
// velocity operations effects call and the footstep sound files.
#include <cmath>
#include <cstdio>
#include <span>

#include "core/runtime_random.h"
#include "core/sounds.h"
#include "kit/platform.h"
#include "movement/quake_movement.h"

uint8_t g_bQuakeMovementEnabled = 0;
int32_t g_nQuakePhysicsSteps = 5;
int32_t g_nQuakeJumpMode = 0;
uint8_t g_bQuakeAutoHop = 1;
uint8_t g_bQuakeViewmodels = 1;
uint8_t g_bQuakeGoldSrcWeaponMovement = 0;
uint8_t g_bQuakeSourceWeaponMovement = 1;
uint8_t g_bQuakeSourceSpWeaponLag = 1;
uint8_t g_bQuakeSourceMpWeaponLag = 0;
float g_fQuakeViewmodelFov = 75.0f;
uint8_t g_bQuakeViewPunch = 1;
uint8_t g_bQuakeWater = 1;
uint8_t g_bQuakeAttachments = 1;
uint8_t g_bQuakeFallDamage = 0;
uint8_t g_bQuakeDoubleSidedCollisions = 0;
uint8_t g_bQuakeNoclipKey = 1;
uint8_t g_bQuakeVelocityCounter = 1;
uint8_t g_bQuakeHorizontalVelocityCounter = 0;
uint8_t g_bQuakeUseSpeedCap = 0;
float g_fQuakeSpeedCap = 3500.0f;
float g_fSvAccelerate = 10.0f;
float g_fSvAirAccelerate = 14.0f;
float g_fSvGravity = 600.0f;
float g_fSvFriction = 4.0f;
float g_fClBob = 0.0f;
float g_fClBobCycle = 0.8f;
float g_fClBobUp = 0.5f;
float g_fQuakeMoveSpeed = 190.0f;
float g_fQuakeSprintSpeed = 320.0f;
float g_fQuakeJumpHeight = 21.0f;
float g_fQuakeFov = 75.0f;
uint8_t g_bQuakeHl1Sounds = 0;
float g_fQuakeSoundVolume = 1.0f;
uint8_t g_bQuakeWarpAllies = 0;
uint8_t g_bQuakeRocketLauncher = 1;
float g_fQuakeExplosionPower = 20.0f;
float g_fQuakeMouseSensitivity = 1.0f;
float g_fQuakeRightStickSensitivity = 2.0f;

uint8_t g_bQuakeNoclip = 0;
uint8_t g_bQuakeMovementApplied = 0;
uint8_t g_bQuakeMovementSuspended = 0;
// Another first-person module loaded before this one keeps its own presets; ours are hidden for the run.
uint8_t g_bForeignFirstPersonModule = kit::IsModuleLoaded("Marrowick.asi");
uint8_t g_bQuakePedCollisionHook = 0;
CVector3 g_vQuakeVelocity = {0.0f, 0.0f, 0.0f};
uint8_t g_bQuakeJumpHeld = 0;
uint8_t g_bQuakePadButtonK = 0;

// ---- velocity operations ----

bool QuakeMovementAddVelocity(float x, float y, float z) {
  if (!g_bQuakeMovementEnabled) return false;
  g_vQuakeVelocity.AddInPlace({x, y, z});
  return true;
}

void QuakeMovementResetVelocity() { g_vQuakeVelocity = {0.0f, 0.0f, 0.0f}; }

void QuakeMovementNegateVelocity() { g_vQuakeVelocity = g_vQuakeVelocity.Negated(); }

// ---- presets: each sets only its own column; the combined ones start from another ----

void ApplyHL1Preset() {
  g_nQuakeJumpMode = 0;
  g_fQuakeMoveSpeed = 320.0f;
  g_fQuakeSprintSpeed = 120.0f;  // a walk key
  g_fQuakeJumpHeight = 45.0f;
  g_fSvGravity = 800.0f;
  g_fSvAirAccelerate = 10.0f;
  g_fSvFriction = 4.0f;
  g_fClBob = 0.01f;
  g_fClBobCycle = 0.8f;
  g_fClBobUp = 0.5f;
  g_bQuakeGoldSrcWeaponMovement = 1;
  g_bQuakeSourceWeaponMovement = 0;
  g_bQuakeSourceSpWeaponLag = 0;
  g_bQuakeSourceMpWeaponLag = 0;
  g_bQuakeHl1Sounds = 1;
}

void ApplyHL2Preset() {
  g_nQuakeJumpMode = 2;
  g_fQuakeMoveSpeed = 190.0f;
  g_fQuakeSprintSpeed = 320.0f;
  g_fQuakeJumpHeight = 21.0f;
  g_fSvGravity = 600.0f;
  g_fSvAccelerate = 10.0f;
  g_fSvAirAccelerate = 10.0f;
  g_fSvFriction = 4.0f;
  g_fClBob = 0.0f;
  g_bQuakeGoldSrcWeaponMovement = 0;
  g_bQuakeSourceWeaponMovement = 1;
  g_bQuakeSourceSpWeaponLag = 1;
  g_bQuakeSourceMpWeaponLag = 0;
  g_bQuakeHl1Sounds = 0;
}

void ApplyHL2BHopPreset() {
  ApplyHL2Preset();
  g_nQuakeJumpMode = 0;
}

void ApplyHL1MixedPreset() {
  ApplyHL1Preset();
  g_nQuakeJumpMode = 3;
}

void ApplyHL2MixedPreset() {
  ApplyHL2Preset();
  g_nQuakeJumpMode = 3;
}

void ApplyCSBHopPreset() {
  ApplyHL2BHopPreset();
  g_fQuakeMoveSpeed = 250.0f;
  g_fQuakeSprintSpeed = 250.0f;
  g_fSvGravity = 800.0f;
  g_fSvAirAccelerate = 1000.0f;
  g_bQuakeSourceSpWeaponLag = 0;
  g_bQuakeSourceMpWeaponLag = 1;
}

// ---- footsteps ----

const CFootstepSoundRow g_aFootstepSoundsHl1[15] = {
    {0, "hl1/pl_step", 4},  {1, "hl1/pl_metal", 4},  {2, "hl1/pl_dirt", 4},   {3, "hl1/pl_duct", 4},
    {4, "hl1/pl_dirt", 4},  {5, "hl1/pl_dirt", 4},   {6, "hl1/pl_ladder", 4}, {7, "hl1/pl_metal", 4},
    {8, "hl1/pl_grate", 4}, {9, "hl1/pl_dirt", 4},   {10, "hl1/pl_dirt", 4},  {11, "hl1/pl_slosh", 4},
    {12, "hl1/pl_tile", 5}, {13, "hl1/pl_wade", 4},  {16, "hl1/pl_fallpain", 1}};

const CFootstepSoundRow g_aFootstepSoundsHl2[17] = {
    {0, "hl2/concrete", 4},  {1, "hl2/chainlink", 4},    {2, "hl2/dirt", 4},        {3, "hl2/duct", 4},
    {4, "hl2/grass", 4},     {5, "hl2/gravel", 4},       {6, "hl2/ladder", 4},      {7, "hl2/metal", 4},
    {8, "hl2/metalgrate", 4}, {9, "hl2/mud", 4},         {10, "hl2/sand", 4},       {11, "hl2/slosh", 4},
    {12, "hl2/tile", 4},     {13, "hl2/wade", 8},        {14, "hl2/wood", 4},       {15, "hl2/woodpanel", 4},
    {16, "hl2/pl_fallpain", 2}};

const char* GetFootstepSoundPath(int surface, bool hl1) {
  static char path[96];
  // Four-variant steps of the first table go left, right, left...: variants 1 or 2 one foot, 3 or 4 the other.
  static bool leftFoot = false;
  const std::span<const CFootstepSoundRow> table =
      hl1 ? std::span<const CFootstepSoundRow>(g_aFootstepSoundsHl1) : std::span<const CFootstepSoundRow>(g_aFootstepSoundsHl2);
  const CFootstepSoundRow* row = &table.front();
  for (const CFootstepSoundRow& candidate : table)
    if (candidate.id == surface) {
      row = &candidate;
      break;
    }
  int variant = 1;
  if (row->variants == 4 && hl1) {
    leftFoot = !leftFoot;
    const bool second = RuntimeRand() % 2 != 0;
    variant = (second ? 2 : 1) + (leftFoot ? 0 : 2);
  } else if (row->variants != 1) {
    variant = RuntimeRand() % row->variants + 1;
  }
  std::snprintf(path, sizeof path, "VelmoraAssets/%s%d.wav", row->baseName, variant);
  return path;
}

namespace QuakeMovement {

// ---- derived quantities ----

float GetMoveSpeed() { return static_cast<float>(InchesToMetres(g_fQuakeMoveSpeed * kMoveSpeedScale)); }
float GetSprintSpeed() { return static_cast<float>(InchesToMetres(g_fQuakeSprintSpeed * kMoveSpeedScale)); }
float GetJumpHeight() { return static_cast<float>(InchesToMetres(g_fQuakeJumpHeight * kJumpHeightScale)); }
double GetGravity() { return InchesToMetres(g_fSvGravity); }
float GetAirSpeedCap() { return static_cast<float>(kAirWishSpeedCap); }
float GetJumpSpeed() { return static_cast<float>(std::sqrt(2.0 * GetGravity() * GetJumpHeight())); }
bool UsesJumpBoost() { return g_nQuakeJumpMode >= 1 && g_nQuakeJumpMode <= 3; }

void ClampSettings() {
  if (g_fQuakeFov < 1.0f) g_fQuakeFov = 1.0f;
  if (g_fQuakeFov > 179.0f) g_fQuakeFov = 179.0f;
  if (g_nQuakePhysicsSteps < kQuakeMinPhysicsSteps) g_nQuakePhysicsSteps = kQuakeMinPhysicsSteps;
  if (g_nQuakePhysicsSteps > kQuakeMaxPhysicsSteps) g_nQuakePhysicsSteps = kQuakeMaxPhysicsSteps;
  // The jump mode wraps, as the menu's steps do.
  if (g_nQuakeJumpMode < 0) g_nQuakeJumpMode = 3;
  if (g_nQuakeJumpMode > 3) g_nQuakeJumpMode = 0;
  if (!g_bQuakeMovementEnabled) g_bQuakeNoclip = 0;
}

// ---- sounds ----

constexpr float kSoundVolumePercent = 50.0f;

void PlayFootstep(float volume, int surface) {
  PlaySoundFile(GetFootstepSoundPath(surface, g_bQuakeHl1Sounds), 0, volume * kSoundVolumePercent * g_fQuakeSoundVolume);
}

void PlayFallPain() {
  PlaySoundFile(GetFootstepSoundPath(kFootstepSurfaceFallPain, g_bQuakeHl1Sounds), 0,
                kSoundVolumePercent * g_fQuakeSoundVolume);
}

}  // namespace QuakeMovement
