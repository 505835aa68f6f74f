#pragma once
// Host routines over entities, peds and matrices that spawning and model changes reach (1.0 addresses and
// method-table slots).
#include "kit/host_calls.h"

// Method-table slots of every entity.
inline constexpr HostVirtual<void(HostAddr entity, int32_t model)> kEntitySetModelIndex{3, "EntitySetModelIndex", kGiven};
inline constexpr HostVirtual<void(HostAddr entity)> kEntityReleaseModelObject{6, "EntityReleaseModelObject", kGiven};

// Replaces the matrix by the rotation (radians); the caller writes the position back afterwards.
inline constexpr HostMethod<void(HostAddr matrix, float x, float y, float z)> kMatrixSetRotation{0x4B93A0, "MatrixSetRotation", kGiven};
// Rotates the whole matrix, position included (radians); callers put the position back.
inline constexpr HostMethod<void(HostAddr matrix, float x, float y, float z)> kMatrixRotate{0x4B9770, "MatrixRotate", kGiven};
// Rotates the whole matrix about z (radians), position included; callers put the position back.
inline constexpr HostMethod<void(HostAddr matrix, float angle)> kMatrixRotateZ{0x4B9640, "MatrixRotateZ", kGiven};
// CMatrix::UpdateRW: the RenderWare matrix a matrix points at (its +0x40, the entity's +0x44) := the matrix's rows.
inline constexpr HostMethod<void(HostAddr matrix)> kMatrixUpdateRW{ByVersion{0x4B8EC0, 0x4B8FB0, 0x4B8F40}, "MatrixUpdateRW",
                                                                   kDocumented};
// CEntity::UpdateRwFrame: the entity's RenderWare frame takes up its changed matrix; the game draws and collides a
// resting object from that frame.
inline constexpr HostMethod<void(HostAddr entity)> kEntityUpdateRwFrame{0x474330, "EntityUpdateRwFrame", kDocumented};
inline constexpr HostMethod<void(HostAddr vector)> kVectorNormalise{0x4BA560, "VectorNormalise", kGiven};

inline constexpr HostMethod<void(HostAddr ped, int32_t objective)> kPedSetObjective{0x4D82C0, "PedSetObjective", kGiven};
inline constexpr int32_t kObjectiveFollowLeader = 12;
inline constexpr HostMethod<void(HostAddr ped, HostAddr leader)> kPedSetLeader{0x4D72C0, "PedSetLeader", kGiven};
// Steps a follower towards his leader (kPedLeader) out of the camera's sight, as the game does for a taxi's passenger
// left behind: nothing while the camera sees him or within 3 s of its last call on him; else at most ten steps of
// 2 m, each only onto a spot unseen, in a clear line to the leader and free of collision. So 20 m at most. True when
// he moved.
inline constexpr HostMethod<bool(HostAddr ped)> kPedWarpToNearLeaderOffScreen{ByVersion{0x4E52A0, 0x4E5350, 0x4E52E0},
                                                                              "WarpPedToNearLeaderOffScreen", kDocumented};
inline constexpr float kWarpToLeaderReach = 20.0f;  // metres: ten steps of 2

// Hands the vehicle to the player-info record whose remote-vehicle field lies at `remoteField`.
inline constexpr HostMethod<void(HostAddr vehicle, HostAddr remoteField)> kGiveRemoteControl{0x4A7480, "GiveRemoteControl", kGiven};
// Points the camera at an entity: (camera, entity, mode, switch, controller).
inline constexpr HostMethod<void(HostAddr camera, HostAddr entity, int16_t mode, int16_t switchType, int32_t controller)>
    kCameraTakeControl{0x471500, "CameraTakeControl", kGiven};
inline constexpr int16_t kCameraModeRemoteCar = 18;

// Turns the entity to a heading (radians about the up axis), keeping its position.
inline constexpr HostMethod<void(HostAddr entity, float heading)> kEntitySetHeading{0x49FA00, "EntitySetHeading", kGiven};
// Adds the turn a force at a point (relative to the position) gives the entity.
inline constexpr HostMethod<void(HostAddr entity, float fx, float fy, float fz, float px, float py, float pz)>
    kEntityApplyTurnForce{0x495A10, "EntityApplyTurnForce", kGiven};
inline constexpr HostMethod<void(HostAddr ped, uint8_t slot)> kPedSetCurrentWeapon{0x4F2560, "PedSetCurrentWeapon", kGiven};
// The host ped's handling of its pad (aiming and firing from a vehicle while kPadActionVehicle is set).
inline constexpr HostMethod<void(HostAddr ped, HostAddr pad)> kPedHandlePad{0x4F1EF0, "PedHandlePad", kGiven};
// Starts an animation of a group on a clump, blending it in at the rate; answers the animation's record.
inline constexpr HostFunction<HostAddr(HostAddr clump, int32_t group, int32_t animation, float blend)> kPlayAnimation{
    0x403710, "PlayAnimation", kGiven};
// The two ped methods the host runs after starting a ped's weapon animation.
inline constexpr HostMethod<void(HostAddr ped)> kPedAnimStepA{0x4C6A50, "PedAnimStepA", kGiven};
inline constexpr HostMethod<void(HostAddr ped)> kPedAnimStepB{0x4C64F0, "PedAnimStepB", kGiven};
inline constexpr HostMethod<void(HostAddr ped, int32_t slot)> kPedSelectWeaponSlot{0x4CFA60, "PedSelectWeaponSlot", kGiven};
// Whether the weapon of a ped's weapon slot is a melee weapon.
inline constexpr HostMethod<bool(HostAddr weaponSlot)> kWeaponIsMeleeType{0x563FB0, "WeaponIsMeleeType", kGiven};
// Loads the world around a point before a far teleport; the host reads the position only during the call.
inline constexpr HostFunction<void(HostAddr position)> kPreloadArea{0x40A6D0, "PreloadArea", kGiven};
// With 0 on the player's ped: his wanted level goes.
inline constexpr HostMethod<void(HostAddr ped, int32_t value)> kPedFrameCall{0x4F3190, "PedFrameCall", kGiven};
// Non-zero for a ped the entity labels leave out (the player's own ped is labelled whatever it answers).
inline constexpr HostMethod<uint8_t(HostAddr ped)> kPedLabelQuery{0x4D48E0, "PedLabelQuery", kGiven};
