#pragma once
// The host's weapon info records, one per weapon type (1.0 addresses). Field n of a record is the 4-byte value
// at +4n; two flag bytes follow the twenty fields.
#include "kit/host_calls.h"
#include "kit/host_memory.h"

// Answers the record of a weapon type. The host indexes its table without a check, so only types below
// kWeaponInfoTypes may be asked: what is past the table is other host data.
inline constexpr HostFunction<HostAddr(int32_t type)> kGetWeaponInfo{0x564FD0, "GetWeaponInfo", kGiven};
inline constexpr int32_t kWeaponInfoTypes = 14;
// The word that holds the table's address.
inline constexpr HostWord<HostAddr> kWeaponInfoTable{0x6503EC, "WeaponInfoTable", kDocumented};

inline constexpr HostField<int32_t> kWeaponInfoFireType{0x00, kGiven};  // 0 melee .. 4 use
inline constexpr HostField<float> kWeaponInfoRange{0x04, kGiven};
inline constexpr HostField<int32_t> kWeaponInfoFiringRate{0x08, kGiven};
inline constexpr HostField<int32_t> kWeaponInfoReloadTime{0x0C, kGiven};  // ms
inline constexpr HostField<int32_t> kWeaponInfoClipSize{0x10, kGiven};
inline constexpr HostField<int32_t> kWeaponInfoDamage{0x14, kGiven};
inline constexpr HostField<float> kWeaponInfoSpeed{0x18, kGiven};
inline constexpr HostField<float> kWeaponInfoRadius{0x1C, kGiven};
inline constexpr HostField<float> kWeaponInfoLifespan{0x20, kGiven};
inline constexpr HostField<float> kWeaponInfoSpread{0x24, kGiven};
inline constexpr HostField<float> kWeaponInfoFireOffsetX{0x28, kGiven};
inline constexpr HostField<float> kWeaponInfoFireOffsetY{0x2C, kGiven};
inline constexpr HostField<float> kWeaponInfoFireOffsetZ{0x30, kGiven};
inline constexpr HostField<int32_t> kWeaponInfoAnimation{0x34, kGiven};  // the animation group
inline constexpr HostField<int32_t> kWeaponInfoAnimation2{0x38, kGiven};
inline constexpr HostField<float> kWeaponInfoAnimLoopStart{0x3C, kGiven};
inline constexpr HostField<float> kWeaponInfoAnimLoopEnd{0x40, kGiven};
inline constexpr HostField<float> kWeaponInfoAnimFrameFire{0x44, kGiven};
inline constexpr HostField<float> kWeaponInfoAnim2FrameFire{0x48, kGiven};
inline constexpr HostField<int32_t> kWeaponInfoModelIndex{0x4C, kGiven};
// Bits 0-7: gravity, slows down, dissipates, random speed, expands, explodes, can aim, can aim with arm.
inline constexpr HostField<uint8_t> kWeaponInfoFlagsA{0x50, kGiven};
// Bits 0-2: first person, heavy, thrown.
inline constexpr HostField<uint8_t> kWeaponInfoFlagsB{0x51, kGiven};
