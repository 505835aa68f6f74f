#include "effects/camera_effects.h"

// The effects of this family come with their own issue; until then their callbacks do nothing.
void TrackManiaCanyonCameraTick(CChaosEffect*) {}
void QuakeProTick(CChaosEffect*) {}
void LowFovTick(CChaosEffect*) {}
void ResetCameraStart(CChaosEffect*) {}
void FlipScreenTick(CChaosEffect*) {}
void ItsEasierToAimTheySaidTick(CChaosEffect*) {}
void IsItEasierToAimYetTick(CChaosEffect*) {}
void NightmareFuelTick(CChaosEffect*) {}
void GoodLuckTick(CChaosEffect*) {}
void JelloTick(CChaosEffect*) {}
void ChangeCameraStart(CChaosEffect*) {}
void ShakyHandsTick(CChaosEffect*) {}
void AustraliaModeTick(CChaosEffect*) {}
void TallBoisTick(CChaosEffect*) {}
void PiracyTick(CChaosEffect*) {}
void TrackManiaStadiumCameraTick(CChaosEffect*) {}
void AimPunchTick(CChaosEffect*) {}
void FreeCameraTick(CChaosEffect*) {}
void Gta2Tick(CChaosEffect*) {}
void GtaMinus2Tick(CChaosEffect*) {}
void RollingCameraTick(CChaosEffect*) {}
void SpinningCameraTick(CChaosEffect*) {}
void TiltedCameraTick(CChaosEffect*) {}
void SidewaysCameraTick(CChaosEffect*) {}
