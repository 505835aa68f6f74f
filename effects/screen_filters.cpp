#include "effects/screen_filters.h"

#include "kit/code_writer.h"
#include "kit/host_patches.h"

namespace {
// The host reads this dword through the pointer written into its code, so it lives in host memory.
HostBuffer<uint32_t> g_nFilterFlagOne;
}  // namespace

void ApplyScreenFilterPatches() {
  kFilterFlagA.Write(1);
  kFilterFlagB.Write(1);
  kFilterFlagC.Write(1);
  *g_nFilterFlagOne = 1;
  kit::WriteCode<uint32_t>(kFilterFlagPointerOperand, g_nFilterFlagOne.Addr());
  for (HostAddr site : kFilterNopSites) kit::WriteNops(site, kFilterNopLength);
}

void ApplyScreenFilters() {}

// The effects of this family come with their own issue; until then their callbacks do nothing.
void MirroredTick(CChaosEffect*) {}
void TryhardModeTick(CChaosEffect*) {}
void MirroredWorldTick(CChaosEffect*) {}
void NegativeTick(CChaosEffect*) {}
void VirtualBoyTick(CChaosEffect*) {}
void ColorsTick(CChaosEffect*) {}
void PurpleTick(CChaosEffect*) {}
void EnbSimulatorTick(CChaosEffect*) {}
void LsdTripTick(CChaosEffect*) {}
void MurderGpuInColdBloodTick(CChaosEffect*) {}
void NoireTick(CChaosEffect*) {}
void IsThisAJoJoReferenceTick(CChaosEffect*) {}
void LowResGamingTick(CChaosEffect*) {}
void CreepypastaModeTick(CChaosEffect*) {}
