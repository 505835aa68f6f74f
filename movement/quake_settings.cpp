// The first-person movement's settings with their defaults, the derived quantities, the presets, the
// velocity operations effects call and the footstep sound files.
#include <cmath>
#include <cstdio>
#include <span>

#include "core/runtime_random.h"
#include "core/sounds.h"
#include "kit/platform.h"
#include "movement/quake_movement.h"

// The one shared state behind settings and movement. Presets write raw values in game units here,
// and the getters below convert them on every call without caching, so a preset or a menu change
// counts from the next read.
CQuakeMovementState g_Quake;
// Evaluated once, during static initialisation; a module loaded later does not change it.
uint8_t g_bForeignFirstPersonModule = kit::IsModuleLoaded("Marrowick.asi");

// ---- velocity operations ----

bool QuakeMovementAddVelocity(float x, float y, float z) {
  // With the movement off the push is dropped, and false tells the caller so.
  if (!g_Quake.bQuakeMovementEnabled) return false;
  g_Quake.vQuakeVelocity.AddInPlace({x, y, z});
  return true;
}

void QuakeMovementResetVelocity() { g_Quake.vQuakeVelocity = {0.0f, 0.0f, 0.0f}; }

// Turns the vertical part round as well: a fall at -5 becomes a rise at 5.
void QuakeMovementNegateVelocity() { g_Quake.vQuakeVelocity = g_Quake.vQuakeVelocity.Negated(); }

namespace QuakeMovement {

void SuspendForThisFrame() { g_Quake.bQuakeMovementSuspended = 1; }

void CapturePadButtons(bool jumpHeld, bool sprintHeld) {
  g_Quake.bQuakeJumpHeld = jumpHeld ? 1 : 0;
  g_Quake.bQuakePadButtonK = sprintHeld ? 1 : 0;
}

}  // namespace QuakeMovement

// ---- presets: each sets only its own column; the combined ones start from another ----

void ApplyHL1Preset() {
  // Mode 0 lies outside the range UsesJumpBoost accepts, so this preset jumps without the boost.
  g_Quake.nQuakeJumpMode = 0;
  g_Quake.fQuakeMoveSpeed = 320.0f;
  g_Quake.fQuakeSprintSpeed = 120.0f;  // a walk key
  g_Quake.fQuakeJumpHeight = 45.0f;
  g_Quake.fSvGravity = 800.0f;
  g_Quake.fSvAirAccelerate = 10.0f;
  g_Quake.fSvFriction = 4.0f;
  g_Quake.fClBob = 0.01f;
  g_Quake.fClBobCycle = 0.8f;
  g_Quake.fClBobUp = 0.5f;
  g_Quake.bQuakeGoldSrcWeaponMovement = 1;
  g_Quake.bQuakeSourceWeaponMovement = 0;
  g_Quake.bQuakeSourceSpWeaponLag = 0;
  g_Quake.bQuakeSourceMpWeaponLag = 0;
  g_Quake.bQuakeHl1Sounds = 1;
}

// The bob cycle and bob-up values stay as they were; only the bob amount goes to zero.
void ApplyHL2Preset() {
  g_Quake.nQuakeJumpMode = 2;
  g_Quake.fQuakeMoveSpeed = 190.0f;
  g_Quake.fQuakeSprintSpeed = 320.0f;
  g_Quake.fQuakeJumpHeight = 21.0f;
  g_Quake.fSvGravity = 600.0f;
  g_Quake.fSvAccelerate = 10.0f;
  g_Quake.fSvAirAccelerate = 10.0f;
  g_Quake.fSvFriction = 4.0f;
  g_Quake.fClBob = 0.0f;
  g_Quake.bQuakeGoldSrcWeaponMovement = 0;
  g_Quake.bQuakeSourceWeaponMovement = 1;
  g_Quake.bQuakeSourceSpWeaponLag = 1;
  g_Quake.bQuakeSourceMpWeaponLag = 0;
  g_Quake.bQuakeHl1Sounds = 0;
}

// The base preset must run first, since it writes jump mode 2 and would undo the override.
void ApplyHL2BHopPreset() {
  ApplyHL2Preset();
  g_Quake.nQuakeJumpMode = 0;
}

void ApplyHL1MixedPreset() {
  ApplyHL1Preset();
  g_Quake.nQuakeJumpMode = 3;
}

void ApplyHL2MixedPreset() {
  ApplyHL2Preset();
  g_Quake.nQuakeJumpMode = 3;
}

// Friction 4, ground acceleration 10 and jump height 21 come from the HL2 preset, and jump mode 0
// from the hop preset; the lines below replace only what differs.
void ApplyCSBHopPreset() {
  ApplyHL2BHopPreset();
  g_Quake.fQuakeMoveSpeed = 250.0f;
  g_Quake.fQuakeSprintSpeed = 250.0f;
  g_Quake.fSvGravity = 800.0f;
  g_Quake.fSvAirAccelerate = 1000.0f;
  g_Quake.bQuakeSourceSpWeaponLag = 0;
  g_Quake.bQuakeSourceMpWeaponLag = 1;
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

// The result points into one static buffer that the next call overwrites, so use or copy it before
// asking for another path.
const char* GetFootstepSoundPath(int surface, bool hl1) {
  static char path[96];
  // Four-variant steps of the first table go left, right, left...: variants 1 or 2 one foot, 3 or 4 the other.
  const std::span<const CFootstepSoundRow> table =
      hl1 ? std::span<const CFootstepSoundRow>(g_aFootstepSoundsHl1) : std::span<const CFootstepSoundRow>(g_aFootstepSoundsHl2);
  // An unlisted surface falls back to the first row: 14 and 15, absent from the HL1 table, play
  // hl1/pl_step there.
  const CFootstepSoundRow* row = &table.front();
  for (const CFootstepSoundRow& candidate : table)
    if (candidate.id == surface) {
      row = &candidate;
      break;
    }
  int variant = 1;
  if (row->variants == 4 && hl1) {
    // One foot flag serves all surfaces, so the alternation carries on when the ground changes.
    g_Quake.bFootstepLeftFoot = !g_Quake.bFootstepLeftFoot;
    const bool second = RuntimeRand() % 2 != 0;
    // If the flag has just become 1, an odd draw gives 2 + 0 = 2; on the next step it is 0, and an
    // even draw gives 1 + 2 = 3. Two such steps in a row never share a variant.
    variant = (second ? 2 : 1) + (g_Quake.bFootstepLeftFoot ? 0 : 2);
  } else if (row->variants != 1) {
    // Any variant may repeat here; the five-variant HL1 tile row also takes this branch, without
    // touching the foot flag.
    variant = RuntimeRand() % row->variants + 1;
  }
  std::snprintf(path, sizeof path, "VelmoraAssets/%s%d.wav", row->baseName, variant);
  return path;
}

namespace QuakeMovement {

// ---- derived quantities ----

float GetMoveSpeed() { return static_cast<float>(InchesToMetres(g_Quake.fQuakeMoveSpeed * kMoveSpeedScale)); }
float GetSprintSpeed() { return static_cast<float>(InchesToMetres(g_Quake.fQuakeSprintSpeed * kMoveSpeedScale)); }
float GetJumpHeight() { return static_cast<float>(InchesToMetres(g_Quake.fQuakeJumpHeight * kJumpHeightScale)); }
double GetGravity() { return InchesToMetres(g_Quake.fSvGravity); }
float GetAirSpeedCap() { return static_cast<float>(kAirWishSpeedCap); }
// Take-off speed that just reaches the jump height, v = sqrt(2gh). Leaving the height scale aside,
// gravity 800 and height 45 give sqrt(72000), about 268 inches per second, converted to metres.
float GetJumpSpeed() { return static_cast<float>(std::sqrt(2.0 * GetGravity() * GetJumpHeight())); }
bool UsesJumpBoost() { return g_Quake.nQuakeJumpMode >= 1 && g_Quake.nQuakeJumpMode <= 3; }

void ClampSettings() {
  if (g_Quake.fQuakeFov < 1.0f) g_Quake.fQuakeFov = 1.0f;
  if (g_Quake.fQuakeFov > 179.0f) g_Quake.fQuakeFov = 179.0f;
  // The view update divides mouse movement by this count and applies the punch on the last step,
  // so it must stay in range.
  if (g_Quake.nQuakePhysicsSteps < kQuakeMinPhysicsSteps) g_Quake.nQuakePhysicsSteps = kQuakeMinPhysicsSteps;
  if (g_Quake.nQuakePhysicsSteps > kQuakeMaxPhysicsSteps) g_Quake.nQuakePhysicsSteps = kQuakeMaxPhysicsSteps;
  // The jump mode wraps, as the menu's steps do.
  if (g_Quake.nQuakeJumpMode < 0) g_Quake.nQuakeJumpMode = 3;
  if (g_Quake.nQuakeJumpMode > 3) g_Quake.nQuakeJumpMode = 0;
  // Noclip cannot outlast the movement: switching that off clears it here.
  if (!g_Quake.bQuakeMovementEnabled) g_Quake.bQuakeNoclip = 0;
}

// ---- sounds ----

constexpr float kSoundVolumePercent = 50.0f;

// Volume is a factor on the 50 percent base: 0.5 with the sound setting at 1 plays at 25. Each
// call may advance the foot flag, so call it once per step.
void PlayFootstep(float volume, int surface) {
  PlaySoundFile(GetFootstepSoundPath(surface, g_Quake.bQuakeHl1Sounds), 0,
                volume * kSoundVolumePercent * g_Quake.fQuakeSoundVolume);
}

void PlayFallPain() {
  PlaySoundFile(GetFootstepSoundPath(kFootstepSurfaceFallPain, g_Quake.bQuakeHl1Sounds), 0,
                kSoundVolumePercent * g_Quake.fQuakeSoundVolume);
}

}  // namespace QuakeMovement
