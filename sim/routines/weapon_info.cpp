// The host's weapon info records: a table of one per weapon type in the host heap, its address in the host's word.
#include <array>

#include "kit/host_weapon_info.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

constexpr uint32_t kRecordSize = 0x54;

struct WeaponStats {
  int32_t fireType;
  float range;
  int32_t firingRate, reloadTime, clipSize, damage;
  float speed, radius, lifespan, spread;
  int32_t modelIndex;
  uint8_t flagsA, flagsB;
};

constexpr WeaponStats kStats[kWeaponInfoTypes] = {
    {0, 1.5f, 0, 300, 0, 8, 0.0f, 0.0f, 0.0f, 0.0f, -1, 0x00, 0x00},      // Unarmed
    {0, 2.0f, 0, 300, 0, 21, 0.0f, 0.0f, 0.0f, 0.0f, 172, 0x00, 0x00},    // BaseballBat
    {1, 30.0f, 250, 1000, 12, 25, 0.0f, 0.0f, 0.0f, 0.0f, 173, 0x40, 0x00},  // Colt45
    {1, 45.0f, 100, 1200, 25, 20, 0.0f, 0.0f, 0.0f, 1.0f, 174, 0x40, 0x00},  // Uzi
    {1, 20.0f, 1000, 1300, 1, 80, 0.0f, 0.0f, 0.0f, 4.0f, 175, 0x40, 0x00},  // Shotgun
    {1, 50.0f, 150, 1400, 30, 30, 0.0f, 0.0f, 0.0f, 1.5f, 176, 0xC0, 0x00},  // AK47
    {1, 90.0f, 120, 1400, 60, 35, 0.0f, 0.0f, 0.0f, 1.0f, 177, 0xC0, 0x00},  // M16
    {1, 100.0f, 1400, 1400, 1, 125, 0.0f, 0.0f, 0.0f, 0.0f, 178, 0x40, 0x01},  // SniperRifle
    {2, 55.0f, 1200, 1200, 1, 75, 1.5f, 6.0f, 3.0f, 0.0f, 179, 0x20, 0x03},   // RocketLauncher
    {3, 5.1f, 50, 1500, 500, 25, 0.5f, 1.0f, 0.6f, 0.1f, 181, 0x06, 0x02},    // FlameThrower
    {2, 25.0f, 1000, 1000, 1, 75, 0.6f, 2.5f, 4.0f, 0.0f, 180, 0x21, 0x04},   // Molotov
    {2, 25.0f, 1000, 1000, 1, 75, 0.6f, 5.0f, 3.0f, 0.0f, 170, 0x21, 0x04},   // Grenade
    {4, 0.0f, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, 291, 0x00, 0x00},           // Detonator
    {1, 60.0f, 50, 0, 1000, 200, 0.0f, 0.0f, 0.0f, 2.0f, -1, 0x00, 0x02},      // HeliCannon
};

HostAddr Record(int32_t type) { return kWeaponInfoTable.Read() + static_cast<uint32_t>(type) * kRecordSize; }

void WriteRecord(HostAddr record, const WeaponStats& s) {
  kWeaponInfoFireType.Write(record, s.fireType);
  kWeaponInfoRange.Write(record, s.range);
  kWeaponInfoFiringRate.Write(record, s.firingRate);
  kWeaponInfoReloadTime.Write(record, s.reloadTime);
  kWeaponInfoClipSize.Write(record, s.clipSize);
  kWeaponInfoDamage.Write(record, s.damage);
  kWeaponInfoSpeed.Write(record, s.speed);
  kWeaponInfoRadius.Write(record, s.radius);
  kWeaponInfoLifespan.Write(record, s.lifespan);
  kWeaponInfoSpread.Write(record, s.spread);
  kWeaponInfoModelIndex.Write(record, s.modelIndex);
  kWeaponInfoFlagsA.Write(record, s.flagsA);
  kWeaponInfoFlagsB.Write(record, s.flagsB);
}

// The real host indexes its table without a check: a type past it is counted as a fault here.
HostAddr GetWeaponInfo(int32_t type) {
  if (type < 0 || type >= kWeaponInfoTypes) {
    ++Log().weaponInfoFaults;
    return 0;
  }
  return Record(type);
}

void BootWeaponInfo() {
  kWeaponInfoTable.Write(HeapAlloc(kRecordSize * kWeaponInfoTypes, 4));
  for (int32_t type = 0; type < kWeaponInfoTypes; ++type) WriteRecord(Record(type), kStats[type]);
  // The two animation groups with a reload animation: the Uzi's and the AK47's.
  kWeaponInfoAnimation.Write(Record(3), 49);
  kWeaponInfoAnimation.Write(Record(5), 50);
  kGetWeaponInfo.Simulate(GetWeaponInfo);
}

const BootStep kBoot{"weapon info", &BootWeaponInfo};

}  // namespace
}  // namespace sim::detail
