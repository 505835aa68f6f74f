#pragma once
// The simulated host's physics: every frame, after the module's game-logic step (and not while the host is
// paused), the host walks the player from the pad or drives his vehicle, walks peds to their objective, then moves
// each ped, vehicle and object by its move speed and turns it by its turn speed over the frame's time step (units
// per 1/50 s, the host's own). Peds on foot and vehicles fall with the host's gravity and stand on the map and the
// buildings (sim/geometry.h), stepping up what is no higher than a step; walls stop them. Objects neither fall
// nor collide. A vehicle of the host's cheap traffic handling (status 2) keeps its place whatever its speed.
// A vehicle whose collision bit (+0x51 bit 0) is clear falls through the map and the buildings.
// Vehicles know whether their wheels touch the ground.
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
inline constexpr float kVehicleMass = 1200.0f;      // +0xC0
inline constexpr float kVehicleTurnMass = 1500.0f;  // +0xC4

// The host's gravity: units per time-step unit, gained every time-step unit.
inline constexpr float kGravity = 0.008f;
// What a ped or vehicle steps up onto without a jump, and how close above a surface it stands on it.
inline constexpr float kStepHeight = 0.6f;
inline constexpr float kRestHeight = 0.02f;
// The host's jump: the upward speed a ped standing on its feet leaves the ground with (units per time-step unit;
// about 0.9 units high under kGravity).
inline constexpr float kJumpSpeed = 0.12f;
// A ped in water deeper than it stands in swims at the surface, its position this far below the water's level.
inline constexpr float kSwimDepth = 0.5f;
// Water above a ped's position drowns him, every frame he is processed: this much health a time-step unit, the
// player a third of it (about 50 a second at any frame rate); a car's occupants drown at the car's position.
inline constexpr float kDrownPerStep = 3.0f;
inline constexpr float kPlayerDrownShare = 1.0f / 3.0f;
// Faces whose normal rises more steeply than this are ground; the others are walls.
inline constexpr float kWalkableNormalZ = 0.7f;
// The player on foot, from the pad (units per second at full stick; degrees per second at full right stick, and
// per unit of mouse movement). He jumps when the jump word (+0x1C) is pressed while he stands.
inline constexpr float kWalkSpeed = 4.0f, kSprintSpeed = 7.0f;
inline constexpr float kStickTurnRate = 180.0f, kMouseTurn = 0.2f;
// Peds walking to their objective's target (run: "RUN_TO_AREA"), and how near they stop.
inline constexpr float kPedRunSpeed = 7.0f;
inline constexpr float kPedStopNearPed = 1.5f, kPedStopNearLeader = 2.5f, kPedStopAtPoint = 0.5f;
// The player's vehicle: pedals and steering from the pad, then the host's simple car (units per time-step unit).
inline constexpr float kMaxSteering = 0.6f;  // radians at full stick; positive turns left
inline constexpr float kCarAcceleration = 0.008f, kCarBraking = 0.02f, kCarReverse = 0.004f;
inline constexpr float kCarDrag = 0.0133f, kCarHandbrakeDrag = 0.08f, kCarTurn = 0.12f;

// The host's own physics and control (gravity, contact, the player's walking and driving from the pad, peds
// walking to their objective; on at boot). Off, every entity moves by its speeds alone and the pedals stay as
// they are set: for tests that measure a push of the module's to the last digit.
void SetHostPhysics(bool on);

// The point a ped walks to while its objective is one of the "GOTO_AREA" kinds (20 any means, 21 on foot, 22 run).
void SetPedTargetPoint(HostAddr ped, Vec3 point);
// The ped another walks to ("GOTO_CHAR_ON_FOOT", 11; mission-script command 465 sets both).
inline constexpr int32_t kObjectiveGotoCharOnFoot = 11;
void SetPedTargetPed(HostAddr ped, HostAddr target);

namespace detail {
// The host's physics step of one frame (routines/physics.cpp).
void StepPhysics();
// A car the host's hydraulics marked drives and collides with the player record's one shared model, which the
// last hydraulics call on the player's own car copied that car's collision into: its box, where it has one.
bool SharedCollisionBox(HostAddr entity, Vec3& min, Vec3& max);
// Whether the vehicle's wheels touch the ground, into its +0x590 (4 or 0): after every physics step, and
// whenever a vehicle is made or moved.
void UpdateWheels(HostAddr vehicle);
// The host's control of the frame (routines/control.cpp): the player walks, peds walk to their targets.
void ControlPlayer(float dt);
void WalkPedsToObjectives(float dt);
// The pedals and the steering of the player's vehicle from the pad, before the gas-pedal site; after it, the host
// drives the car with what they hold.
void SetPedalsFromPad(HostAddr vehicle);
void DriveFromPedals(HostAddr vehicle, float dt);
bool HostPhysicsOn();
// The height a ped's position floats at over (x, y), kSwimDepth below the water's level; false where there is none.
bool SwimLine(float x, float y, float& z);
// Whether a ped swims: its position at the swim line, above what it would stand on.
bool Swimming(HostAddr ped);
// Moves on the projectiles in flight: one that reaches the ground or flies 300 units explodes and is gone.
void StepProjectiles();
// Every projectile in flight gone, exploding nowhere (a respawn's clearing).
void RemoveAllProjectiles();
// Turns an entity to a heading about the up axis (radians, 0 facing +y), keeping its position.
void SetHeading(HostAddr entity, float heading);
float HeadingOf(HostAddr entity);
}  // namespace detail

}  // namespace sim
