// Script commands on vehicles.
#include <algorithm>
#include <vector>

#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/state.h"
#include "sim/streaming.h"
#include "sim/traffic.h"
#include "sim/world.h"

namespace sim::script {
namespace {

void CreateVehicleCommand(int32_t model, float x, float y, float z, ScriptVehicle* out) {
  Record(165, model, x, y, z);
  if (ModelType(model) != kModelInfoVehicle || !IsModelLoaded(model)) {
    ++Script().faults;
    return;
  }
  // The game takes a slot without looking whether the pool is full.
  if (!VehiclePool().HasFreeSlot()) {
    ++Script().poolFaults;
    return;
  }
  // The game's script cars come from the automobile's constructor, not from its random traffic.
  const HostAddr vehicle = detail::AllocateVehicle();
  if (vehicle == 0) return;
  kAutomobileConstructor(vehicle, model, kCreatedByScript);
  MoveEntity(vehicle, {x, y, z});
  Script().carColours.erase(ScriptHandle(vehicle));
  *out = Returned(vehicle);
}

// No script needs it any more: it is random traffic from now on, counted once.
void Release(HostAddr vehicle) {
  Record(451, Entity{vehicle});
  const HostAddr v = Resolve(vehicle, kVehicles);
  if (v == 0) return;
  std::vector<int32_t>& released = Script().released;
  if (std::find(released.begin(), released.end(), ScriptHandle(v)) == released.end()) ++Log().randomCars;
  released.push_back(ScriptHandle(v));
  kVehicleOwnership.Write(v, kCreatedByRandomTraffic);
}

void DeleteVehicle(HostAddr vehicle) {
  Record(166, Entity{vehicle});
  if (const HostAddr v = Resolve(vehicle, kVehicles)) DeleteEntity(v);
}

void SetColours(HostAddr vehicle, int32_t colour1, int32_t colour2) {
  Record(553, Entity{vehicle}, colour1, colour2);
  const HostAddr v = Resolve(vehicle, kVehicles);
  if (v == 0) return;
  Script().carColours[ScriptHandle(v)] = {colour1, colour2};
  // The host's command sets the record's own colours, which the 3D pass paints.
  kVehicleColour1.Write(v, static_cast<uint8_t>(colour1));
  kVehicleColour2.Write(v, static_cast<uint8_t>(colour2));
}

void GetColours(HostAddr vehicle, int32_t* colour1, int32_t* colour2) {
  Record(1011, Entity{vehicle});
  const HostAddr v = Resolve(vehicle, kVehicles);
  if (v == 0) return;
  auto it = Script().carColours.find(ScriptHandle(v));
  const std::pair<int32_t, int32_t> colours = it != Script().carColours.end() ? it->second : std::pair{0, 0};
  *colour1 = colours.first;
  *colour2 = colours.second;
}

// Bullet, fire, explosion, collision, melee: kept, and written into the entity's proof bits where 683 writes a ped's.
void WriteProofs(HostAddr v, uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e) {
  SetState(v, 684, a, b, c, d, e);
  const auto bit = [](uint8_t on, uint8_t mask) { return static_cast<uint8_t>(on ? mask : 0); };
  const uint8_t proofs = kEntityProofFlags.Read(v) & ~kEntityOtherProofs;
  kEntityProofFlags.Write(v, static_cast<uint8_t>(proofs | bit(a, kEntityBulletProof) | bit(b, kEntityFireProof) |
                                                  bit(d, kEntityCollisionProof) | bit(e, kEntityMeleeProof)));
  const uint8_t flagsB = kEntityFlagsB.Read(v) & ~kEntityExplosionProof;
  kEntityFlagsB.Write(v, static_cast<uint8_t>(flagsB | bit(c, kEntityExplosionProof)));
}

void SetProofs(HostAddr vehicle, uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e) {
  Record(684, Entity{vehicle}, a, b, c, d, e);
  if (const HostAddr v = Resolve(vehicle, kVehicles)) WriteProofs(v, a, b, c, d, e);
}

// The game's 523 runs the car's own BlowUpCar.
void Explode(HostAddr vehicle) {
  Record(523, Entity{vehicle});
  if (const HostAddr v = Resolve(vehicle, kVehicles)) BlowUpCar(v);
}

void BindVehicleCommands() {
  kScriptCreateVehicle.Simulate(CreateVehicleCommand);
  kScriptReleaseVehicle.Simulate(Release);
  kScriptDeleteVehicle.Simulate(DeleteVehicle);
  kScriptSetCarColours.Simulate(SetColours);
  kScriptGetCarColours.Simulate(GetColours);
  kScriptSetVehicleProofs.Simulate(SetProofs);
  kScriptExplodeVehicle.Simulate(Explode);
}

const detail::BootStep kBoot{"script: vehicles", &BindVehicleCommands};

}  // namespace
}  // namespace sim::script

namespace sim {

void SetCarProofsByScript(HostAddr vehicle, uint8_t bullet, uint8_t fire, uint8_t explosion, uint8_t collision,
                          uint8_t melee) {
  script::WriteProofs(vehicle, bullet, fire, explosion, collision, melee);
}

// No health, wrecked since now, and an explosion where it stood.
void BlowUpVehicle(HostAddr vehicle) {
  kVehicleHealth.Write(vehicle, 0.0f);
  kEntityTypeStatus.Write(vehicle,
                          static_cast<uint8_t>((kEntityTypeStatus.Read(vehicle) & 7) | (script::kStatusWrecked << 3)));
  kVehicleTimeOfDeath.Write(vehicle, kTimeInMilliseconds.Read());
  AddExplosion(EntityPosition(vehicle), script::kVehicleExplosion);
}

// The game's BlowUpCar: nothing while the car's own bCanBeDamaged is clear; else the car is wrecked, drawn scorched,
// with an explosion and a fire on the wreck, and everyone seated in it dies past every immunity and proof (the game's
// SetDead checks nothing); the seated but the player are flagged for removal, gone at the next world step. Peds
// getting in or out, whom the game knocks down, are not modelled.
void BlowUpCar(HostAddr vehicle) {
  if ((kVehicleFlags1F7.Read(vehicle) & kVehicleCanBeDamaged) == 0) return;
  ++Log().carsBlownUp;
  BlowUpVehicle(vehicle);
  kEntityFlagsB.Write(vehicle, static_cast<uint8_t>(kEntityFlagsB.Read(vehicle) | kVehicleRenderScorched));
  StartGameFireOn(vehicle);
  auto killSeated = [&](HostAddr ped) {
    if (ped == 0 || VehicleSatIn(ped) != vehicle) return;
    kPedHealth.Write(ped, 0.0f);
    if (ped != PlayerPed()) Log().pedsToRemove.push_back({ped, ScriptHandle(ped)});
  };
  killSeated(kVehicleDriver.Read(vehicle));
  for (uint32_t seat = 0; seat < kPassengerSeats; ++seat) killSeated(kit::Read<HostAddr>(kVehiclePassengers.At(vehicle, seat)));
}

// The game's SetAllCarsCanBeDamaged, as its MakePlayerSafe calls it: every vehicle's own bCanBeDamaged.
void SetAllCarsCanBeDamaged(bool can) {
  VehiclePool().ForEach([can](HostAddr vehicle) {
    const uint8_t flags = kVehicleFlags1F7.Read(vehicle);
    kVehicleFlags1F7.Write(vehicle, static_cast<uint8_t>(can ? flags | kVehicleCanBeDamaged : flags & ~kVehicleCanBeDamaged));
  });
}

}  // namespace sim
