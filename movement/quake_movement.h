#pragma once
// First-person ("Quake/Half-Life") movement: its settings, presets, menu page and host hooks, the velocity
// operations effects call, and the entry points the frame drivers call. Settings are in inches ("hu") as the
// menu shows them; the movement's state is in host metres.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/host_holds.h"
#include "core/maths.h"
#include "kit/host_memory.h"

// ---- units ----
constexpr double InchesToMetres(double inches) { return inches * 0.0254; }
constexpr double MetresToInches(double metres) { return metres / 0.0254; }
// The first argument wins ties.
constexpr double MinDouble(double a, double b) { return b < a ? b : a; }
constexpr double MaxDouble(double a, double b) { return b > a ? b : a; }

inline constexpr const char* kQuakeJumpModeNames[] = {"BHop", "Old Engine Jump Boost", "New Engine ABH",
                                                      "Mixed (BHop + ABH)"};
inline constexpr int32_t kQuakeMinPhysicsSteps = 1, kQuakeMaxPhysicsSteps = 8;
inline constexpr uint32_t kQuakeExplosionLatches = 48;  // one per host explosion record

// One sample of the view for the multiplayer weapon lag.
struct CQuakeViewSample {
  double time;  // seconds of the movement clock
  CMatrix4 view;
};

inline constexpr CMatrix4 kQuakeIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// Everything the first-person movement keeps, settings and state: a fresh value is the movement as the module
// loads it. The rest of the module reads it and changes it only through the functions below.
struct CQuakeMovementState {
  // ---- settings (in memory only: every run starts from these defaults) ----
  uint8_t bQuakeMovementEnabled = 0;  // flipped only by ToggleQuakeMovement
  int32_t nQuakePhysicsSteps = 5;     // sub-steps per frame, 1..8
  int32_t nQuakeJumpMode = 0;         // 0..3, see kQuakeJumpModeNames
  uint8_t bQuakeAutoHop = 1;
  uint8_t bQuakeViewmodels = 1;
  uint8_t bQuakeGoldSrcWeaponMovement = 0;
  uint8_t bQuakeSourceWeaponMovement = 1;
  uint8_t bQuakeSourceSpWeaponLag = 1;
  uint8_t bQuakeSourceMpWeaponLag = 0;
  float fQuakeViewmodelFov = 75.0f;  // degrees
  uint8_t bQuakeViewPunch = 1;
  uint8_t bQuakeWater = 1;
  uint8_t bQuakeAttachments = 1;
  uint8_t bQuakeFallDamage = 0;
  uint8_t bQuakeDoubleSidedCollisions = 0;
  uint8_t bQuakeNoclipKey = 1;
  uint8_t bQuakeVelocityCounter = 1;
  uint8_t bQuakeHorizontalVelocityCounter = 0;
  uint8_t bQuakeUseSpeedCap = 0;
  float fQuakeSpeedCap = 3500.0f;  // inches per second
  float fSvAccelerate = 10.0f;
  float fSvAirAccelerate = 14.0f;
  float fSvGravity = 600.0f;  // inches per second squared
  float fSvFriction = 4.0f;
  float fClBob = 0.0f;
  float fClBobCycle = 0.8f;  // seconds
  float fClBobUp = 0.5f;
  float fQuakeMoveSpeed = 190.0f;    // inches per second
  float fQuakeSprintSpeed = 320.0f;  // inches per second; below Move Speed it is a walk key
  float fQuakeJumpHeight = 21.0f;    // inches
  float fQuakeFov = 75.0f;           // degrees, 1..179
  uint8_t bQuakeHl1Sounds = 0;
  float fQuakeSoundVolume = 1.0f;
  uint8_t bQuakeWarpAllies = 0;
  uint8_t bQuakeRocketLauncher = 1;
  float fQuakeExplosionPower = 20.0f;
  float fQuakeMouseSensitivity = 1.0f;
  float fQuakeRightStickSensitivity = 2.0f;

  // ---- state other subsystems read ----
  uint8_t bQuakeNoclip = 0;                      // forced off whenever the movement is off
  uint8_t bQuakeMovementApplied = 0;             // the movement drove the player ped in this frame
  uint8_t bQuakeMovementSuspended = 0;           // set during a frame to skip the movement for it
  uint8_t bQuakePedCollisionHook = 0;            // the ped's collision bit is set only inside the host's routine
  bool bQuakeNearClipSet = false;                // the host camera keeps the movement's near clip
  // The camera's script near clip as it stood before the movement set its own (a mission's, or none): its flag and
  // its value, put back when the movement stops.
  uint8_t bQuakeNearClipFlagBefore = 0;
  float fQuakeNearClipBefore = 0.9f;
  CVector3 vQuakeVelocity = {0.0f, 0.0f, 0.0f};  // metres per second
  // Copied from the host pad by the game-logic step while the movement is on.
  uint8_t bQuakeJumpHeld = 0;
  uint8_t bQuakePadButtonK = 0;

  // ---- the frame and its sub-steps (metres, metres per second, seconds) ----
  CVector3 vQuakePosition = {0.0f, 0.0f, 10.0f};  // the feet
  bool bQuakeInAir = false;                       // also while swimming and in noclip
  bool bQuakeCrouch = false;
  bool bQuakeSprint = false;
  double dQuakeCrouchFraction = 0.0;  // 0 standing .. 1 crouched
  bool bQuakeFullyCrouched = false;   // on above 0.99, off below 0.01
  double dQuakeJumpCooldown = 0.0;
  bool bQuakeJumpPressed = false;
  bool bLastJumpHeld = false;  // the jump key at the end of the previous frame
  float fQuakeForwardMove = 0.0f, fQuakeSideMove = 0.0f;
  float fQuakeSpeedFactor = 1.0f;
  float fQuakeMaxSpeed = static_cast<float>(InchesToMetres(190));
  double dQuakeEyeHeight = 1.8;
  double dQuakeStepTime = 1.0;
  double dQuakeMovementClock = 0.0;
  int32_t nQuakeStepIndex = 0;
  float fQuakeBobOffset = 0.0f;
  CVector3 vQuakeBobVelocity = {0.0f, 0.0f, 0.0f};  // relative to the reference frame at the start of the sub-step
  double dQuakeFallDamage = 0.0;                    // of the frame's sub-steps
  bool bQuakePlayerAlive = true;
  // Where the sync last put the player ped (a metre above the feet): a ped found far from it next frame was moved
  // by someone else (a teleport, a warp, a respawn), and the movement goes on from there.
  CVector3 vQuakePedPlacedAt = {0.0f, 0.0f, 0.0f};
  double dIdleTimer = 0.0;           // seconds since the player last sat in a vehicle, while not driven
  HostAddr QuakeAttachedEntity = 0;  // the host vehicle stood on, or 0
  CMatrix4 mQuakeReferenceFrame = kQuakeIdentity, mQuakePrevReferenceFrame = kQuakeIdentity;
  CVector3 vQuakeReferenceVelocity = {0.0f, 0.0f, 0.0f};
  bool bFirstSubStep = true;
  bool abInsideExplosion[kQuakeExplosionLatches] = {};  // the player was inside it at the previous sub-step
  // The first-person view (right, forward, up, position): the move directions come from it.
  CMatrix4 mQuakeView = kQuakeIdentity;

  // ---- the view's own look (while "Rocket Launcher" is on), radians ----
  double dQuakePitch = 0.0, dQuakeYaw = 0.0;
  double dQuakeRocketTimer = 0.0;  // seconds since the last own rocket

  // ---- feel ----
  CVector3 vQuakePunchAngle = {0.0f, 0.0f, 0.0f};     // degrees
  CVector3 vQuakePunchVelocity = {0.0f, 0.0f, 0.0f};  // degrees per second
  double dQuakeStepSoundTimer = 0.0;                  // milliseconds to the next footstep
  double dBobTime = 0.0;
  float fBobAmount = 0.0f;  // inches; kept while in noclip
  int32_t nWadeCounter = 0;
  bool bFootstepLeftFoot = false;  // the Half-Life 1 sounds' left/right latch

  // ---- collision ----
  CVector3 vQuakeTarget = {0.0f, 0.0f, 0.0f};        // where the sub-step moves to, corrected by the rays
  CVector3 vQuakeClipVelocity = {0.0f, 0.0f, 0.0f};  // the velocity as clipped so far in this pass
  CVector3 vClipOutput = {0.0f, 0.0f, 0.0f};
  float fBestHitDistance = 9999.0f;
  std::vector<CVector3> aQuakeTouchedNormals;
  double dQuakeAirTime = 0.0;

  // ---- the weapon model's lag and bob ----
  std::deque<std::unique_ptr<CQuakeViewSample>> aQuakeViewHistory;  // oldest at the front
  CVector3 vQuakeLastFacing = {0.0f, 0.0f, 0.0f};
  bool bLastFacingSet = false;
  double dWeaponBobTime = 0.0, dWeaponBobLastClock = 0.0;
  float fWeaponBobVertical = 0.0f, fWeaponBobLateral = 0.0f;  // metres
};

extern CQuakeMovementState g_Quake;
extern uint8_t g_bForeignFirstPersonModule;  // another first-person module was loaded before this one

// ---- velocity operations for effects ----
// While the movement is on, adds metres per second to the velocity; answers whether it is on.
bool QuakeMovementAddVelocity(float x, float y, float z);
// Both act whether or not the movement is on.
void QuakeMovementResetVelocity();
void QuakeMovementNegateVelocity();

// ---- switching and presets (menu actions) ----
// Flips the movement and writes the three host jumps of the ped-collision hooks, whichever way it went.
void ToggleQuakeMovement();
// The switch as the "Quake/Half-Life Movement" effect holds it and the player's row sets it (core/host_holds.h);
// switched only through the toggle.
SharedHostValue<bool>& QuakeMovementHold();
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

// Skips the movement for the current frame (a game drawn over the world holds it); cleared at the frame's end.
void SuspendForThisFrame();
// The game-logic step's copy of the host pad's jump word and sprint query, while the movement is on.
void CapturePadButtons(bool jumpHeld, bool sprintHeld);

void Update();
// At the game's restart (a new game or a load): the vehicle stood on is of the world before and is let go, and the
// ped stands where the new game or the save put him: the next driven frame goes on from there, at rest. The vehicle
// he last sat in is the world's before too: he is not just out of one.
void ForgetWorldAtRestart();
// At the game's restart: the movement drove the ped of the world before, so the game's own movement of the player
// (the branch at 0x505428) comes back until the movement drives the new one, at its next frame.
void LiftPlayerCodeBranchAtRestart();
void DrawViewmodel();
void DrawHud(float scale);
// The submenu row "Quake/Half-Life Movement" at the level and, entered, its pages one level deeper. The
// caller ignores whether the row is entered, so nothing is returned.
void BuildMenuPage(int level);
}  // namespace QuakeMovement
