// The host's own code where the trainer's patch toggles write, and the radio routines they reach.
#include <cstdint>
#include <cstring>

#include "kit/host_patches.h"
#include "kit/host_radio.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

// A stand-in for the host's radar drawing code: bytes that are never run, none of them a no-operation.
// The instructions after the radio check's given first one (a choice): push ebx; mov ebx, ecx. A jump's five bytes
// cut the second.
constexpr uint8_t kRadioPlayerInCarFollowing[] = {0x53, 0x8B, 0xD9};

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
  // The radio's check: sub esp, 8 as given, then push ebx; mov ebx, ecx (a choice), the simulated host's own check
  // answering in their place.
  kit::WriteBytes(kRadioPlayerInCar.addr, kRadioPlayerInCarStart);
  kit::WriteBytes(kRadioPlayerInCar.addr + sizeof kRadioPlayerInCarStart, kRadioPlayerInCarFollowing);
  // movzx eax, byte [MusicManager + 3] as the kit declares it, then ret: the station the music manager holds.
  kit::WriteBytes(kRadioStationSite.addr, kRadioStationSite.Code());
  kit::WriteBytes(kRadioStationSite.addr + kRadioStationSite.displaced, {0xC3});

  kRadioReset.Simulate([](HostAddr) {
    RecordEvent("host RadioReset");
    ++Log().radioResets;
  });
}

const BootStep kBoot{"trainer patch sites", &WriteTrainerPatchSites};

}  // namespace
}  // namespace sim::detail
