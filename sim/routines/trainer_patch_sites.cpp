// The host's own code where the trainer's patch toggles write, and the radio routines they reach.
#include <cstdint>
#include <cstring>

#include "kit/host_patches.h"
#include "kit/host_radio.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

// movzx eax, byte [MusicManager + 3]; ret: the station the music manager holds.
constexpr uint8_t kRadioStationRoutine[] = {0x0F, 0xB6, 0x05, 0x67, 0x39, 0x8F, 0x00, 0xC3};

// A stand-in for the host's radar drawing code: bytes that are never run, none of them a no-operation.
uint8_t RadarCodeByte(uint32_t i) {
  const uint8_t byte = static_cast<uint8_t>(0x51 + 7 * i);
  return byte == 0x90 ? 0x91 : byte;
}

void WriteTrainerPatchSites() {
  kit::WriteBytes(kVehicleExitBranch, kVehicleExitBranchOwn);
  kit::WriteBytes(kVehicleExitQuery, kVehicleExitQueryOwn);
  kit::WriteBytes(kWaterRenderEntry, kWaterRenderEntryOwn);
  for (HostAddr entry : kDepthLimitEntries) kit::WriteBytes(entry, kDepthLimitEntryOwn);
  uint8_t radar[kRadarTextureCodeLength];
  for (uint32_t i = 0; i < kRadarTextureCodeLength; ++i) radar[i] = RadarCodeByte(i);
  kit::WriteBytes(kRadarTextureCode, radar);
  kit::WriteBytes(kModelQualityEntry, kModelQualityEntryOwn);
  kit::WriteBytes(kRadioAllowedEntry, kRadioAllowedEntryOwn);
  kit::WriteBytes(kRadioStationSite.addr, kRadioStationRoutine);

  kRadioReset.Simulate([](HostAddr) {
    RecordEvent("host RadioReset");
    ++Log().radioResets;
  });
}

const BootStep kBoot{"trainer patch sites", &WriteTrainerPatchSites};

}  // namespace
}  // namespace sim::detail
