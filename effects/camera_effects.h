#pragma once
// Camera effects: field of view, distortions of the rendered camera, look kicks, the trainer's camera views
// and camera rotations.

struct CChaosEffect;

// Whether a car-camera module of another author is loaded ("SACarCam" or "LCSCarCam", as .asi or .dll).
bool IsCarCameraModuleLoaded();

// "Good luck"'s divisors of the frame's right, up and at rows, and "Jell-o"'s of its right and up rows: kept
// between runs.
extern float g_afGoodLuckFactors[3];
extern float g_afJelloFactors[2];

// Registry callbacks, in registry order.
void TrackManiaCanyonCameraTick(CChaosEffect* effect);
void QuakeProTick(CChaosEffect* effect);
void LowFovTick(CChaosEffect* effect);
void ResetCameraStart(CChaosEffect* effect);
void FlipScreenTick(CChaosEffect* effect);
void ItsEasierToAimTheySaidTick(CChaosEffect* effect);
void IsItEasierToAimYetTick(CChaosEffect* effect);
void NightmareFuelTick(CChaosEffect* effect);
void GoodLuckTick(CChaosEffect* effect);
void JelloTick(CChaosEffect* effect);
void ChangeCameraStart(CChaosEffect* effect);
void ShakyHandsTick(CChaosEffect* effect);
void AustraliaModeTick(CChaosEffect* effect);
void TallBoisTick(CChaosEffect* effect);
void PiracyTick(CChaosEffect* effect);
void TrackManiaStadiumCameraTick(CChaosEffect* effect);
void AimPunchTick(CChaosEffect* effect);
void FreeCameraTick(CChaosEffect* effect);
void Gta2Tick(CChaosEffect* effect);
void GtaMinus2Tick(CChaosEffect* effect);
void RollingCameraTick(CChaosEffect* effect);
void SpinningCameraTick(CChaosEffect* effect);
void TiltedCameraTick(CChaosEffect* effect);
void SidewaysCameraTick(CChaosEffect* effect);
