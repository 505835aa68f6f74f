#pragma once
// The host's ped routines the player effects and the control scheme reach: weapon-slot selection, the melee
// query, the area preload before a far teleport, the pad handler, the weapon animations and the end of a reload,
// and the routine every new ped's model passes through (a jump site the module may hook).
#include <cstdint>
#include <string>
#include <vector>

#include "kit/host_memory.h"
#include "sim/world.h"

namespace sim {

struct PedRoutinesLog {
  std::vector<Vec3> preloadedAreas;   // PreloadArea, the point read during the call
  std::vector<HostAddr> slotSelections;  // PedSelectWeaponSlot, the ped
  // PedHandlePad: the ped, his forward row and heading during the call, the vehicle PadActionVehicle named.
  struct PadHandling {
    HostAddr ped, vehicle;
    Vec3 forward;
    float heading;
  };
  std::vector<PadHandling> padHandlings;
  // PlayAnimation ("PlayAnimation CLUMP GROUP ANIMATION BLEND"), PedAnimStepA and PedAnimStepB, in call order.
  std::vector<std::string> animationCalls;
};
PedRoutinesLog& PedRoutines();

// The player's own immunity (CPlayerPed +0x584, 0 = nothing hurts him and he does not die): the game sets it at a
// respawn, with SET_PLAYER_CONTROL 1 and in a load's new player, and clears it with SET_PLAYER_CONTROL 0 and at a
// cop's arrest. Whether damage reaches a ped: any but the player while it is 0.
void SetPlayerCanBeDamaged(HostAddr ped, bool can);
bool CanBeHurt(HostAddr ped);
// A cop arrests the player, at once (no cop walks up): the game's cop clears his immunity, and the game's logic finds
// him arrested, busted (player info +0xD8 2): the respawn at the police station follows in the next frame's world
// step, as for a busted state written by hand.
void CopArrestsPlayer();

// The player takes an adrenaline pill, as the game's pickup gives him one: for the next 20 s of game time the game
// writes a third into the time scale in every frame it is not paused, then 1 once; a respawn ends it.
void TakeAdrenaline();
bool AdrenalineRuns();

namespace detail {
// A new ped's model as the host's ped routine leaves it: through the code at its entry (the module's hook when
// one is installed), with the model as the routine's first stack argument.
int16_t PedModelThroughHost(int16_t model);
// The player's weapon in hand ends its reload once the game time reaches the reload's end: the clip filled from
// the rounds there are.
void FinishPlayerReload();
// The game's own process of its peds, after the physics of every frame it is not paused (routines/ped_process.cpp):
// a ped below the death threshold dies, the player on foot gets his chosen weapon back in hand, adrenaline writes
// the time scale.
void ProcessPeds();
// A respawn ends the player's adrenaline.
void EndAdrenaline();
// A stand-in for the host's clump of a ped in a pool slot (the same block for every ped the slot holds).
HostAddr PedClumpOfSlot(HostAddr ped);
}  // namespace detail

}  // namespace sim
