#pragma once
// Host routines, fields and words that the module's host helpers reach: the player, weapons, models,
// the archive directory, the screen projection, water, timed messages (1.0 addresses).
#include "kit/host_calls.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/pad_words.h"

// ---- routines ----
inline constexpr HostFunction<HostAddr(int32_t index)> kGetPad{0x492F60, "GetPad", kGiven};
inline constexpr HostFunction<HostAddr()> kGetPlayerPed{0x4A1150, "GetPlayerPed", kGiven};
// The vehicle the player ped sits in (0 on foot), and that vehicle or else the ped.
inline constexpr HostFunction<HostAddr()> kGetPlayerVehicle{0x4A10C0, "GetPlayerVehicle", kGiven};
inline constexpr HostFunction<HostAddr()> kGetPlayerEntity{0x4A10F0, "GetPlayerEntity", kGiven};
inline constexpr HostMethod<bool(HostAddr playerInfo)> kPlayerIsControllingRemote{0x4A0930, "PlayerIsControllingRemote", kGiven};
// Ends the local player's remote control of a car.
inline constexpr HostFunction<void()> kRemoteVehicleAction{0x435DA0, "RemoteVehicleAction", kGiven};
// Answers where the entity's x, y and z lie (its matrix's position row).
inline constexpr HostMethod<HostAddr(HostAddr entity)> kEntityGetPosition{0x4CBAC0, "EntityGetPosition", kGiven};
inline constexpr HostMethod<bool(HostAddr weaponSlot)> kWeaponSlotIsUsable{0x564B80, "WeaponSlotIsUsable", kGiven};
// Answers the model-info record of the named model (0 when none) and writes its index to outModelId.
inline constexpr HostFunction<HostAddr(HostAddr name, HostAddr outModelId)> kFindModelByName{0x50B860, "FindModelByName", kGiven};
inline constexpr HostMethod<bool(HostAddr directory, HostAddr name, HostAddr outOffset, HostAddr outSize)>
    kDirectoryFindEntry{0x4736E0, "DirectoryFindEntry", kGiven};
inline constexpr HostFunction<bool(HostAddr world, HostAddr outScreen, HostAddr outScaleX, HostAddr outScaleY, bool farClip)>
    kWorldToScreen{0x51C3A0, "WorldToScreen", kGiven};
inline constexpr HostFunction<bool(float x, float y, float z, HostAddr outLevel, uint8_t flag)> kWaterLevelQuery{
    kWaterLevelQueryB, "WaterLevelQuery", kGiven};  // "No Physical Water" makes its entry return false
// The host's line test from one position (three floats) to another: the nearest hit among what the four flags
// allow (the three after them are passed as 0). On a hit it fills the collision point record and the entity slot.
inline constexpr HostFunction<bool(HostAddr start, HostAddr end, HostAddr outPoint, HostAddr outEntity, bool buildings,
                                   bool vehicles, bool peds, bool objects, bool more1, bool more2, bool more3)>
    kTestLineOfSight{0x4AF970, "TestLineOfSight", kGiven};
inline constexpr HostField<float> kColPointPosition{0x00, kGiven};  // 3 floats
inline constexpr HostField<float> kColPointNormal{0x10, kGiven};    // 3 floats
// The host keeps the text pointer and reads it while the message shows.
inline constexpr HostFunction<void(HostAddr text, uint32_t ms, uint16_t flag)> kShowMessage{0x529A10, "ShowMessage", kGiven};
// Entity method-table slot 11: moves the entity to a position given by value.
inline constexpr HostVirtual<void(HostAddr entity, float x, float y, float z)> kEntityTeleport{11, "EntityTeleport", kGiven};

// The player's wanted level (a method of the ped's wanted record) and the highest level the host allows.
inline constexpr HostMethod<void(HostAddr wanted, int32_t level)> kSetWantedLevel{0x4ADA50, "SetWantedLevel", kGiven};
inline constexpr HostFunction<void(int32_t level)> kSetMaxWantedLevel{0x4ADAE0, "SetMaxWantedLevel", kGiven};
// Loads a map placement file by its name in the game folder; the host reads the name only during the call.
inline constexpr HostFunction<void(HostAddr fileName)> kLoadIplFile{0x478370, "LoadIplFile", kGiven};

// ---- words ----
inline constexpr HostWord<HostAddr> kArchiveDirectory{0x95CB90, "ArchiveDirectory", kGiven};

// ---- fields ----
inline constexpr HostField<uint8_t> kPedFlags156{0x156, kGiven};  // bit 6: the random mouse kick applies
inline constexpr HostField<int32_t> kWeaponSlotClip{0x08, kGiven};
inline constexpr HostField<HostAddr> kModelInfoCollision{0x1C, kGiven};
inline constexpr HostField<float> kCollisionBoxMin{0x14, kGiven};          // 3 floats
inline constexpr HostField<float> kCollisionBoxMax{0x20, kGiven};          // 3 floats
inline constexpr HostField<float> kMouseMoveX{0x08, kGiven};
inline constexpr HostField<float> kMouseMoveY{0x0C, kGiven};
// The host keyboard state (PadRecords): 12 words, 256 words, 44 words.
inline constexpr uint32_t kKeyboardStateSize = 624;
