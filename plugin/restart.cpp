#include "plugin/restart.h"

#include "core/host_holds.h"
#include "core/patches.h"
#include "core/mission_request.h"
#include "core/player_skin.h"
#include "core/script_commands.h"
#include "core/script_fires.h"
#include "effects/minigame_launchers.h"
#include "effects/ped_pool_effects.h"
#include "effects/player_gifts.h"
#include "effects/player_vehicle_effects.h"
#include "effects/vehicle_effect_helpers.h"
#include "minigames/deals/distribution_deals.h"
#include "movement/flying_handling.h"
#include "movement/quake_movement.h"
#include "trainer/bodyguards.h"
#include "trainer/entity_scaling.h"
#include "trainer/hydraulics.h"
#include "trainer/menu_actions.h"
#include "trainer/object_camera.h"
#include "trainer/player_options.h"
#include "trainer/spawning.h"
#include "trainer/vehicle_ohko.h"

namespace {

// The module's switches that stop the game's own work where a world started again needs it, each given back to the
// game's own code at the restart, before the new world's first script pass (a new game's, a failed load's) and its
// first frame. Whoever holds one writes it again at its next step, in the new world: "Suspend Mission Flow" while it
// runs, the god event's last scene, the first-person movement once it drives the new player. The others (the pause
// menu's process, what the game draws, the answers of its water and vehicle queries) stop nothing a new world needs
// and stay with their effect or option.
constexpr void (*kStoppingPatchLifts[])() = {
    // The scripts' process: its first pass makes the player, and the camera's process after it needs him.
    [] { SetMissionScriptsSuspended(false); },
    // The game's own movement of the player.
    QuakeMovement::LiftPlayerCodeBranchAtRestart,
};

}  // namespace

// Every handle is dropped without a command to the game (no delete, no blip or fire removal): what it names now is
// the new game's or the save's. Runs and features go on in the world started again without what they had.
void ForgetWorldAtRestart() {
  // The deletion queues, and the script wrappers' blips held to what their traces held; the module's fires.
  ForgetHandlesAtRestart();
  FreeModuleFiresAfterRestart();
  // A mission waiting to load would load into the new game or the save: it is dropped, with a word.
  DropMissionRequestAtRestart();
  // Chaos effects: the vehicles runs keep ("Launch into Narnia", "Collider? I hardly know her", "Which way do I go
  // again?"), the car "Rota(to)ry Engines" turns, the dead marks of "Mitosis on Ped Death", the car of "Big Rigs
  // Handling"; "Pacifist" counts the kills from what the new game or the save has.
  ForgetKeptVehiclesAtRestart();
  ForgetRotaryCarAtRestart();
  ForgetMitosisMarksAtRestart();
  ForgetBigRigsCarAtRestart();
  RetakePacifistCountsAtRestart();
  // The trainer: the bodyguards it keeps with the player, spawned objects, the saved car, the object the camera is
  // held on, the one-hit-kill records, the player's own health One Hit KO keeps, the immunity and car proofs god
  // mode holds, the cars its hydraulics marked, the frame's vehicles of their own scale.
  ForgetBodyguardsAtRestart();
  ForgetSpawnedObjectsAtRestart();
  ForgetPendingPlayerSkinAtRestart();
  ForgetSavedCarAtRestart();
  ForgetAttachedObjectAtRestart();
  ForgetVehicleOhkoRecordsAtRestart();
  ForgetOneHitKoOwnAtRestart();
  ForgetPlayerImmunityAtRestart();
  ForgetHydraulicsCarsAtRestart();
  ForgetOneVehicleStretchesAtRestart();
  // The deals game: vans, customers and their blips.
  ForgetDealsEntitiesAtRestart();
  // Movement: the vehicle the first-person movement stands on, the flying handling's copy of the vehicle's motion.
  QuakeMovement::ForgetWorldAtRestart();
  FlyingHandling::ForgetStateAtRestart();
  // Every hold's own value is the world's before: each takes it afresh from what the new game or the save writes,
  // before its holders' value goes in again (the densities, which the module cannot read, are the game's 1.0 again).
  ForgetSentDensitiesAtRestart();
  RestartedHold::MarkEveryOwnAtRestart();
  for (const auto lift : kStoppingPatchLifts) lift();
}
