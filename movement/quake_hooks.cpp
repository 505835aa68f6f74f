// The first-person movement's switch and what it writes into the host: the three jumps of the line-of-sight
// hooks, the branch at 0x505428 that follows the applied flag frame by frame, the camera floats, and the camera's
// own near clip given back once the movement no longer drives the player.
#include "core/host_helpers.h"
#include "kit/code_writer.h"
#include "kit/host_first_person.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/trampolines.h"
#include "movement/quake_movement.h"

namespace {

constexpr uint8_t kProofBit = 1 << 1;  // of kEntityProofFlags
constexpr float kFirstPersonCameraFloat = 0.5f;

void SetBits(HostField<uint8_t> field, HostAddr entity, uint8_t bits, bool on) {
  const uint8_t value = field.Read(entity);
  field.Write(entity, static_cast<uint8_t>(on ? value | bits : value & ~bits));
}

// Written on every toggle, whichever way it went: with the hook flag off the workers change nothing, so the
// jumps may stay for the rest of the run. While the flag is set the player, whom the movement moves itself, has
// his collision bit only inside the host's line tests: shots and sight still find him.
void WritePedCollisionHooks() {
  static const HostAddr entry = kit::JumpTrampoline(kLineOfSightSectorEntrySite, &QuakeMovement::SetPedFlagOnHook);
  static const HostAddr exitTrue =
      kit::JumpTrampoline(kLineOfSightSectorExitTrueSite, &QuakeMovement::ClearPedFlagOnHook);
  static const HostAddr exit = kit::JumpTrampoline(kLineOfSightSectorExitSite, &QuakeMovement::ClearPedFlagOnHook);
  kit::InstallJump(kLineOfSightSectorEntrySite, entry);
  kit::InstallJump(kLineOfSightSectorExitTrueSite, exitTrue);
  kit::InstallJump(kLineOfSightSectorExitSite, exit);
}

}  // namespace

void ToggleQuakeMovement() {
  g_Quake.bQuakeMovementEnabled = !g_Quake.bQuakeMovementEnabled;
  WritePedCollisionHooks();
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  // As the movement leaves the ped when it stops driving it: visible, no explosion proof, no proof.
  SetBits(kEntityFlagsB, ped, kEntityVisible, true);
  SetBits(kEntityFlagsB, ped, kEntityExplosionProof, false);
  SetBits(kEntityProofFlags, ped, kProofBit, false);
}

SharedHostValue<bool>& QuakeMovementHold() {
  static SharedHostValue<bool> hold{[] { return g_Quake.bQuakeMovementEnabled != 0; }, [](const bool& on) {
                                      if ((g_Quake.bQuakeMovementEnabled != 0) != on) ToggleQuakeMovement();
                                    }};
  return hold;
}

void SetHlMovementBranchPatch(bool on) {
  static constexpr uint8_t kJumpOver[] = {0xE9, 0x3B, 0x0A, 0x00, 0x00, 0x90, 0x90, 0x90};  // jmp 0x505E68
  kit::SwitchCode("HlMovementBranch", kHlMovementBranch, kHlMovementBranchOwn, kJumpOver, on);
}

namespace QuakeMovement {

void LiftPlayerCodeBranchAtRestart() {
  g_Quake.bQuakeMovementApplied = 0;
  SetHlMovementBranchPatch(false);
}

void SetPedFlagOnHook() {
  const HostAddr ped = g_Quake.bQuakePedCollisionHook ? GetLocalPlayerPed() : 0;
  if (ped != 0) SetBits(kEntityFlags, ped, kEntityUsesCollision, true);
}

void ClearPedFlagOnHook() {
  const HostAddr ped = g_Quake.bQuakePedCollisionHook ? GetLocalPlayerPed() : 0;
  if (ped != 0) SetBits(kEntityFlags, ped, kEntityUsesCollision, false);
}

void RestorePedCollisionFlag() {
  if (!g_Quake.bQuakePedCollisionHook) return;
  if (const HostAddr ped = GetLocalPlayerPed(); ped != 0) SetBits(kEntityFlags, ped, kEntityUsesCollision, !IsPlayerInVehicle());
  g_Quake.bQuakePedCollisionHook = 0;
}

void FinishFrame() {
  SetHlMovementBranchPatch(g_Quake.bQuakeMovementApplied);
  const HostAddr camera = kTheCamera.Addr();
  if (!g_Quake.bQuakeMovementApplied) {
    // The host keeps a script's near clip until a camera restore: left set, it would cover every camera mode's own
    // (the player's car and nearby walls cut away). What stood before comes back, a mission's own clip included.
    if (g_Quake.bQuakeNearClipSet) {
      kCameraUseNearClipScript.Write(camera, g_Quake.bQuakeNearClipFlagBefore);
      kCameraNearClipScript.Write(camera, g_Quake.fQuakeNearClipBefore);
    }
    g_Quake.bQuakeNearClipSet = false;
    return;
  }
  kCameraFirstPersonFloatA.Write(camera, kFirstPersonCameraFloat);
  kCameraFirstPersonFloatB.Write(camera, kFirstPersonCameraFloat);
}

}  // namespace QuakeMovement
