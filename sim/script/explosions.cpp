// The game's explosion records (kit/host_first_person.h), filled by the script commands' explosions: each burns
// for a while, its counter byte beside the one-byte flag counting its steps.
#include "kit/host_first_person.h"
#include "sim/script/runner.h"
#include "sim/state.h"

namespace sim {
namespace {

constexpr float kRadius = 5.0f;  // every type alike
constexpr uint8_t kExplosionSteps = 30;  // game-process steps an explosion stays active

HostAddr RecordAt(uint32_t i) { return kExplosionTable.Addr() + i * kExplosionRecordSize; }

}  // namespace

void AddExplosion(Vec3 at, int32_t type) {
  Script().explosions.push_back({at, type});
  for (uint32_t i = 0; i < kExplosionRecords; ++i) {
    const HostAddr record = RecordAt(i);
    if (kExplosionActive.Read(record) != 0) continue;
    kExplosionKind.Write(record, type);
    kit::Write(kExplosionPosition.Addr(record), at);
    kExplosionRadius.Write(record, kRadius);
    kExplosionActive.Write(record, 1);
    kExplosionCounter.Write(record, 1);
    return;
  }
}

void EndExplosionsNear(Vec3 at, float radius) {
  for (uint32_t i = 0; i < kExplosionRecords; ++i) {
    const HostAddr record = RecordAt(i);
    const Vec3 p = kit::Read<Vec3>(kExplosionPosition.Addr(record));
    const float dx = p.x - at.x, dy = p.y - at.y;
    if (kExplosionActive.Read(record) != 0 && dx * dx + dy * dy <= radius * radius) kExplosionActive.Write(record, 0);
  }
}

// An explosion that has run its steps goes out; its counter keeps the count.
void AgeExplosions() {
  for (uint32_t i = 0; i < kExplosionRecords; ++i) {
    const HostAddr record = RecordAt(i);
    if (kExplosionActive.Read(record) == 0) continue;
    const uint8_t steps = kExplosionCounter.Read(record);
    if (steps >= kExplosionSteps) kExplosionActive.Write(record, 0);
    else kExplosionCounter.Write(record, static_cast<uint8_t>(steps + 1));
  }
}

}  // namespace sim
