#include "effects/screen_overlays.h"

#include "chaos/scheduler.h"

int32_t g_nGeoguessrTarget = -1;
double g_dGeoguessrSavedTime = 0.0;
uint8_t g_bGeoguessrRunning = 0;
uint8_t g_bDvdCornerHit = 0;

// The effects of this family come with their own issue; until then their callbacks do nothing.
void PortraitModeTick(CChaosEffect*) {}
void DvdScreensaverStart(CChaosEffect*) {}
void DvdScreensaverTick(CChaosEffect*) {}
void BlindTick(CChaosEffect*) {}
void NothingStart(CChaosEffect*) {}
void NothingTick(CChaosEffect*) {}
void FakeLagTick(CChaosEffect*) {}
void AntiPortraitModeTick(CChaosEffect*) {}
void SleepyModeTick(CChaosEffect*) {}
void RainbowPlsTick(CChaosEffect*) {}
void FakeCrashStart(CChaosEffect*) {}
void FourKRtxRealisticEnbSimulatorTick(CChaosEffect*) {}
void FadingOutTick(CChaosEffect*) {}
void QuantVModeTick(CChaosEffect*) {}
void NoHudTick(CChaosEffect*) {}
void ZoomedOutRadarTick(CChaosEffect*) {}
void FuckUpWorldTick(CChaosEffect*) {}
void SimplifiedRadarStart(CChaosEffect*) {}
void SimplifiedRadarTick(CChaosEffect*) {}
void CreateRadarBlipStart(CChaosEffect*) {}
void CreateLargeRadarBlipStart(CChaosEffect*) {}
void Windows98HudTick(CChaosEffect*) {}
void ZoomedInRadarTick(CChaosEffect*) {}
void SixteenMinuteFadeoutStart(CChaosEffect*) {}
void SixteenMinuteFadeoutTick(CChaosEffect*) {}
void ForcedGeoguessrTick(CChaosEffect*) {}
void PepegaWorldTick(CChaosEffect*) {}
void UnawareTick(CChaosEffect*) {}
void ItsMorbinTimeTick(CChaosEffect*) {}
void ForgotToInstallCssTick(CChaosEffect*) {}
void GigachadTick(CChaosEffect*) {}
void CreateLargeRadarBlipSomewhereStart(CChaosEffect*) {}
void CreateFiveLargeRadarBlipsSomewhereStart(CChaosEffect*) {}

void UpdateDvdViewport() {}

namespace {
[[maybe_unused]] const bool kDvdStepSet = (SetHudPhaseOverlayStep(&UpdateDvdViewport), true);
}  // namespace
