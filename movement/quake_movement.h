#pragma once
// First-person ("Quake/Half-Life") movement: its settings, presets, menu page and host hooks, the velocity
// operations effects call, and the entry points the frame drivers call. Settings are in inches ("hu") as the
// menu shows them; the movement's state is in host metres.
#include <cstdint>

#include "core/maths.h"

// ---- settings (in memory only: every run starts from these defaults) ----
extern uint8_t g_bQuakeMovementEnabled;  // flipped only by ToggleQuakeMovement
extern int32_t g_nQuakePhysicsSteps;     // sub-steps per frame, 1..8
extern int32_t g_nQuakeJumpMode;         // 0..3, see kQuakeJumpModeNames
extern uint8_t g_bQuakeAutoHop;
extern uint8_t g_bQuakeViewmodels;
extern uint8_t g_bQuakeGoldSrcWeaponMovement;
extern uint8_t g_bQuakeSourceWeaponMovement;
extern uint8_t g_bQuakeSourceSpWeaponLag;
extern uint8_t g_bQuakeSourceMpWeaponLag;
extern float g_fQuakeViewmodelFov;  // degrees
extern uint8_t g_bQuakeViewPunch;
extern uint8_t g_bQuakeWater;
extern uint8_t g_bQuakeAttachments;
extern uint8_t g_bQuakeFallDamage;
extern uint8_t g_bQuakeDoubleSidedCollisions;
extern uint8_t g_bQuakeNoclipKey;
extern uint8_t g_bQuakeVelocityCounter;
extern uint8_t g_bQuakeHorizontalVelocityCounter;
extern uint8_t g_bQuakeUseSpeedCap;
extern float g_fQuakeSpeedCap;  // inches per second
extern float g_fSvAccelerate;
extern float g_fSvAirAccelerate;
extern float g_fSvGravity;  // inches per second squared
extern float g_fSvFriction;
extern float g_fClBob;
extern float g_fClBobCycle;  // seconds
extern float g_fClBobUp;
extern float g_fQuakeMoveSpeed;    // inches per second
extern float g_fQuakeSprintSpeed;  // inches per second; below Move Speed it is a walk key
extern float g_fQuakeJumpHeight;   // inches
extern float g_fQuakeFov;          // degrees, 1..179
extern uint8_t g_bQuakeHl1Sounds;
extern float g_fQuakeSoundVolume;
extern uint8_t g_bQuakeWarpAllies;
extern uint8_t g_bQuakeRocketLauncher;
extern float g_fQuakeExplosionPower;
extern float g_fQuakeMouseSensitivity;
extern float g_fQuakeRightStickSensitivity;

inline constexpr const char* kQuakeJumpModeNames[] = {"BHop", "Old Engine Jump Boost", "New Engine ABH",
                                                      "Mixed (BHop + ABH)"};
inline constexpr int32_t kQuakeMinPhysicsSteps = 1, kQuakeMaxPhysicsSteps = 8;

// ---- state other subsystems read or write ----
extern uint8_t g_bQuakeNoclip;              // forced off whenever the movement is off
extern uint8_t g_bQuakeMovementApplied;     // the movement drove the player ped in this frame
extern uint8_t g_bQuakeMovementSuspended;   // set during a frame to skip the movement for it
extern uint8_t g_bForeignFirstPersonModule; // another first-person module was loaded before this one
extern uint8_t g_bQuakePedCollisionHook;    // the ped's collision bit is set only inside the host's routine
extern CVector3 g_vQuakeVelocity;            // metres per second
// Copied from the host pad by the game-logic step while the movement is on.
extern uint8_t g_bQuakeJumpHeld;
extern uint8_t g_bQuakePadButtonK;

// ---- units ----
constexpr double InchesToMetres(double inches) { return inches * 0.0254; }
constexpr double MetresToInches(double metres) { return metres / 0.0254; }
// The first argument wins ties.
constexpr double MinDouble(double a, double b) { return b < a ? b : a; }
constexpr double MaxDouble(double a, double b) { return b > a ? b : a; }

// ---- velocity operations for effects ----
// While the movement is on, adds metres per second to the velocity; answers whether it is on.
bool QuakeMovementAddVelocity(float x, float y, float z);
// Both act whether or not the movement is on.
void QuakeMovementResetVelocity();
void QuakeMovementNegateVelocity();

// ---- switching and presets (menu actions) ----
// Flips the movement and writes the three host jumps of the ped-collision hooks, whichever way it went.
void ToggleQuakeMovement();
void ApplyHL1Preset();
void ApplyHL2Preset();
void ApplyHL2BHopPreset();
void ApplyHL1MixedPreset();
void ApplyHL2MixedPreset();
void ApplyCSBHopPreset();
// The host branch at 0x505428: jumped over (on) or the host's own bytes.
void SetHlMovementBranchPatch(bool on);

// ---- footsteps ----
struct CFootstepSoundRow {
  int32_t id;
  const char* baseName;  // under VelmoraAssets
  int32_t variants;
};
inline constexpr int32_t kFootstepSurfaceStep = 0, kFootstepSurfaceSlosh = 11, kFootstepSurfaceWade = 13,
                         kFootstepSurfaceFallPain = 16;
extern const CFootstepSoundRow g_aFootstepSoundsHl1[15];
extern const CFootstepSoundRow g_aFootstepSoundsHl2[17];
// The file of one step's sound ("VelmoraAssets/hl2/concrete3.wav"), in a buffer the next call overwrites.
const char* GetFootstepSoundPath(int surface, bool hl1);

namespace QuakeMovement {
// Fixed quantities, in metres (and metres per second) unless marked.
inline constexpr double kFatalFallSpeed = InchesToMetres(1024);
inline constexpr double kSafeFallSpeed = InchesToMetres(580);
inline constexpr double kLandingKickSpeed = InchesToMetres(350);
inline constexpr double kFallDamagePerSpeed = 100.0 / (kFatalFallSpeed - kSafeFallSpeed);
inline constexpr double kBodyRadius = InchesToMetres(16.5);
inline constexpr double kStandingHullHeight = InchesToMetres(73);
inline constexpr double kCrouchedHullHeight = InchesToMetres(37);
inline constexpr double kEyeBaseHeight = InchesToMetres(64);
inline constexpr double kStepHeight = InchesToMetres(18);
inline constexpr double kAirWishSpeedCap = InchesToMetres(30);
inline constexpr double kStopSpeed = InchesToMetres(100);
inline constexpr double kNoclipSpeed = InchesToMetres(1000);
inline constexpr double kNoclipAccelerate = 5.0;
inline constexpr double kSurfaceFriction = 1.0;
inline constexpr double kMoveSpeedScale = 1.0;
inline constexpr double kJumpHeightScale = 1.0;
inline constexpr double kJumpCooldown = 0.51;  // seconds

// Derived quantities: read the settings at the moment of the call.
float GetMoveSpeed();
float GetSprintSpeed();
float GetJumpHeight();
double GetGravity();
float GetAirSpeedCap();
float GetJumpSpeed();
bool UsesJumpBoost();

// At the start of every camera step: FOV, physics steps and jump mode into range; noclip off while off.
void ClampSettings();
// Camera-step frame start and end.
void RestorePedCollisionFlag();
void FinishFrame();
// Workers of the three host jumps: the ped's collision bit on for the host routine's run, off at its exits.
void SetPedFlagOnHook();
void ClearPedFlagOnHook();

// The module's sound player at volume x 50 x Sound Volume percent.
void PlayFootstep(float volume, int surface);
void PlayFallPain();

void Update();
void DrawViewmodel();
void DrawHud(float scale);
// The submenu row "Quake/Half-Life Movement" at the level and, entered, its pages one level deeper. The
// caller ignores whether the row is entered, so nothing is returned.
void BuildMenuPage(int level);
}  // namespace QuakeMovement
