#pragma once
// The trainer options that change host code: each toggle flips its option byte, then writes its patch or the
// host's own bytes back. The start-up load calls a toggle once for a non-zero settings key.
#include <array>
#include <cstdint>

#include "core/host_holds.h"
#include "kit/conventions.h"
#include "kit/host_patches.h"

extern uint8_t g_bInstantVehicleExit;      // InstantVehExit
extern uint8_t g_bNoVisualWater;           // NoWaterVisual
extern uint8_t g_bNoDepthLimit;            // NoDepthLimit
extern uint8_t g_bNoRadarTexture;          // NoRadarTexture
extern uint8_t g_bVehicleQualityOverride;  // CarQualityOverride
extern uint8_t g_bPedQualityOverride;      // PedQualityOverride
extern uint8_t g_bMobileRadio;             // MobileRadio
// The host's radar code that "No Radar Texture" covered with no-operations.
extern uint8_t g_abRadarCodeBackup[kRadarTextureCodeLength];
// A switch made while an effect held the radar code backed up the effect's no-operations: the backup takes the
// host's code instead. A backup of anything else stays.
void MendRadarCodeBackup(const std::array<uint8_t, kRadarTextureCodeLength>& hostCode);

void ToggleInstantVehicleExit();
void ToggleNoVisualWater();
void ToggleNoDepthLimit();
void ToggleNoRadarTexture();
// Both overrides write the host's own byte back whichever way they switch; the game-logic step writes the
// patch every frame while either is on.
void ToggleVehicleQualityOverride();
void TogglePedQualityOverride();
// On: the radio plays everywhere, the host radio is reset and the station choice goes to the module for good.
void ToggleMobileRadio();
// The switch under the option, shared with the "Mobile Radio" effect. On: the host's "player in a car" check is
// replaced whole by the module's, which answers yes unless he has no vehicle while a mission's station waits (the
// game's own bytes there are kept). Off: those bytes go back (whatever the option holds), the radio asks its station
// anew, and the station choice stays with the module.
void SetRadioEverywhere(bool on);
// Whether the host's check is the module's, whoever switched it.
bool IsRadioEverywhere();
// While the switch holds, a mission's station waiting for the player's next car (SET_RADIO_CHANNEL) is taken at once,
// so that the radio plays on foot again: into the car he sits in, as the game would put it there, and asked anew; or
// dropped on foot or in a police car (music only). Run at every switch-on and every game step.
void SettleScriptedRadioStation();
// That switch as the "Mobile Radio" effect holds it; the option switched meanwhile goes under the effect and
// stands at its end. It is switched (and the radio reset) only when it changes.
extern SharedHostValue<bool> g_RadioEverywhereHold;

// The module's answer to the host's radio-station choice (the hook body, which also sees the "Mobile Radio"
// effect), set by the plug-in object when it is built.
using RadioStationRoutine = kit::RoutineFor<ThisCall<uint8_t(HostAddr musicManager)>>;
void SetRadioStationRoutine(RadioStationRoutine routine);
// Puts that answer in place of the host's choice (a jump at its entry). It stays there and answers for the
// option being off too; the toggle and the "Mobile Radio" effect share this.
void InstallRadioStationRoutine();
