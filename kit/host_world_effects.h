#pragma once
// Host code, routines and words that the world and vehicle effects reach (1.0 addresses): the drawing switches,
// the render camera's far clip, point lights, projectiles and their refresh, a new game.
#include "kit/code_writer.h"
#include "kit/host_calls.h"

// Byte switches in the host's drawing code: the switch's address and the host's own byte there.
inline constexpr HostAddr kSkyRenderEntry = 0x4F7F00;  // C3 draws no sky
inline constexpr uint8_t kSkyRenderEntryOwn[] = {0x53};
inline constexpr HostAddr kPedRenderEntry = 0x4D03F0;  // C3 draws no peds
inline constexpr uint8_t kPedRenderEntryOwn[] = {0x80};
inline constexpr HostAddr kVehicleRenderEntry = 0x539EA0;  // C3 draws no vehicles
inline constexpr uint8_t kVehicleRenderEntryOwn[] = {0x53};
inline constexpr HostAddr kRenderOperand = 0x4BA37C;  // an operand of the host's matrix code: 08 breaks the world
inline constexpr uint8_t kRenderOperandOwn[] = {0x04};
inline constexpr HostAddr kLodBranch = 0x527FD5;  // EB always takes the low-detail models
inline constexpr uint8_t kLodBranchOwn[] = {0x74};

// The built-in cheat's switch: non-zero lights every face fully.
inline constexpr HostVar<uint8_t> kFullbrightFlag{0x8F7044, "FullbrightFlag", kSimChoice};
// Handed to every point light as the host's own lights pass it.
inline constexpr HostVar<int32_t> kPointLightArg{0x8F2A00, "PointLightArg", kGiven};

// Sets a render camera's far clip (the one at `GameCamera` +0x7A0; 1000.0 normal) and answers that camera: a plain
// routine taking the camera as its first argument.
inline constexpr HostFunction<HostAddr(HostAddr renderCamera, float distance)> kCameraSetFarClip{0x5A5140, "CameraSetFarClip",
                                                                                                kGiven};
// A coloured light for this frame: (entity, kind, PointLightArg, the position's 3 floats, front x, front y, side x,
// side y, intensity, red, green, blue, z distance, scale, draw distance, temporary, up distance).
inline constexpr HostFunction<void(HostAddr entity, uint8_t kind, int32_t argument, HostAddr position, float frontX,
                                   float frontY, float sideX, float sideY, int16_t intensity, uint8_t red,
                                   uint8_t green, uint8_t blue, float zDistance, float scale, float drawDistance,
                                   uint8_t temporary, float upDistance)>
    kAddPointLight{0x5130A0, "AddPointLight", kGiven};
// Fires a projectile of the weapon type from the position along the owner's forward row (weapon 8: a rocket); the
// position is passed by value.
inline constexpr HostFunction<void(HostAddr owner, int32_t weapon, float x, float y, float z, float speed)>
    kFireProjectileAt{0x55B030, "FireProjectileAt", kGiven};
inline constexpr int32_t kWeaponRocket = 8;
// Adds a new entity to the world, once its matrix is set (a plain routine, the entity its argument). Only for an
// entity not yet in it: a second add of the same entity corrupts the world's lists.
inline constexpr HostFunction<void(HostAddr entity)> kWorldAdd{0x4AE930, "WorldAdd", kGiven};
// Inside FireProjectileAt: the add of the new projectile, once its matrix and speed are set.
inline constexpr HostSite<void(HostAddr projectile)> kProjectileWorldAddSite{0x55B6A3, "ProjectileWorldAddSite", kGiven,
                                                                             kWorldAdd.addr};
// Plays the last seconds back: (camera mode, x, y, z, load the scene).
inline constexpr HostFunction<void(uint8_t cameraMode, float x, float y, float z, uint8_t loadScene)>
    kReplayTriggerPlayback{0x596030, "ReplayTriggerPlayback", kGiven};
// The game's restart pair, which its load runs between frames (a plain routine each, nothing in or out): the first
// deletes every ped, vehicle and object of the world, the second starts it again (through `kRestartSite`). The module
// never calls them itself: called from inside a frame they leave the world half made.
inline constexpr HostFunction<void()> kShutDownForRestart{0x48C6B0, "ShutDownForRestart", kGiven};
inline constexpr HostFunction<void()> kInitialiseWhenRestarting{0x48C740, "InitialiseWhenRestarting", kGiven};
