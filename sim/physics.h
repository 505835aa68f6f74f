#pragma once
// The simulated host's physics: every frame, after the module's game-logic step, the host moves each ped,
// vehicle and object by its move speed and turns it by its turn speed over the frame's time step (units per
// 1/50 s, the host's own). There is no gravity, friction or collision; a vehicle of the host's cheap traffic
// handling (status 2) keeps its place whatever its speed. Vehicles know whether their wheels touch the ground.
#include <cstdint>
#include <vector>

#include "kit/host_memory.h"
#include "sim/world.h"

namespace sim {

// The status bits (3-7) of an entity's type byte: 2 cheap traffic handling, 3 full physics, 5 wrecked.
void SetEntityStatus(HostAddr entity, uint8_t status);
uint8_t EntityStatus(HostAddr entity);

// What the host's physics and vehicle routines were asked to do, in call order.
struct PhysicsLog {
  std::vector<HostAddr> hydraulicsSteps;  // VehicleHydraulics
  std::vector<HostAddr> leftSimplified;   // VehicleLeaveSimplified
  struct TurnForce {
    HostAddr entity;
    Vec3 force, point;
  };
  std::vector<TurnForce> turnForces;  // EntityApplyTurnForce
  std::vector<HostAddr> weaponChanges;  // PedSetCurrentWeapon
};
PhysicsLog& Physics();

// What every vehicle weighs at creation (+0xC4); its centre of mass lies on its position.
inline constexpr float kVehicleMass = 1500.0f;

namespace detail {
// The host's physics step of one frame (routines/physics.cpp).
void StepPhysics();
// Whether the vehicle's wheels touch the ground, into its +0x590 (4 or 0): after every physics step, and
// whenever a vehicle is made or moved.
void UpdateWheels(HostAddr vehicle);
// Turns an entity to a heading about the up axis (radians, 0 facing +y), keeping its position.
void SetHeading(HostAddr entity, float heading);
}  // namespace detail

}  // namespace sim
