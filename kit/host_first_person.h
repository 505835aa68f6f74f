#pragma once
// Host records the first-person movement alone reaches (1.0 addresses): the explosions that push the player and
// the ped bits it keeps while it drives him, the two host methods its sync calls.
#include "kit/host_calls.h"
#include "kit/host_memory.h"

// The host's explosions: 48 records of 60 bytes.
inline constexpr HostObject kExplosionTable{0x64E208, "ExplosionTable", kGiven};
inline constexpr uint32_t kExplosionRecords = 48, kExplosionRecordSize = 60;
inline constexpr HostField<int32_t> kExplosionKind{0x00, kGiven};
inline constexpr HostField<float> kExplosionPosition{0x04, kGiven};  // 3 floats
inline constexpr HostField<float> kExplosionRadius{0x10, kGiven};
inline constexpr HostField<uint8_t> kExplosionActive{0x24, kGiven};
inline constexpr HostField<uint8_t> kExplosionCounter{0x25, kDocumented};  // beside the flag, not part of it

// Ped state bits the movement writes while it drives the ped.
inline constexpr HostField<uint8_t> kPedFlags158{0x158, kGiven};  // bit 4: crouching
inline constexpr uint8_t kPedCrouching = 0x10;
inline constexpr HostField<uint8_t> kPedFlags15B{0x15B, kGiven};
inline constexpr HostField<float> kPedVector90{0x90, kGiven};  // 3 floats

// Called when the ped's crouch bit is set and the movement stands (the host's meaning).
inline constexpr HostMethod<void(HostAddr ped)> kPedFlagAction{0x4E4A30, "PedFlagAction", kGiven};
// The camera's script near clip (metres): the host keeps the value and a flag, and every camera process after sets
// its own near clip and then this one, until a camera restore clears the flag. A value set stays after its setter
// stops calling.
inline constexpr HostMethod<void(HostAddr camera, float value)> kCameraSetParam{0x46FD90, "CameraSetParam", kGiven};
// The near clip every camera process sets before the script's (metres).
inline constexpr float kCameraDefaultNearClip = 0.9f;
