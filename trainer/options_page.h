#pragma once
// "Options": the page's own values, and the options the hook bodies read (plugin/hook_bodies.cpp). Its other
// options live with the features that read them.
#include <cstdint>

// "Add Money": the amount and its typed text (at most 8 characters, a minus allowed).
extern int32_t g_nMoneyAmount;
extern char g_szMoneyAmountText[9];

// "Constant FOV Override" and "FOV Multiplier".
extern uint8_t CamFOVConstantOn;
extern int32_t CamFOVConstant;
extern uint8_t CamFOVMultOn;
extern float CamFOVMult;
// "Radar Zoom Multiplier".
extern uint8_t g_bRadarZoomMultiplier;
extern float g_fRadarZoomMultiplier;
// "Mobile Radio" (trainer/patch_toggles.h): the station it keeps playing on foot.
extern int32_t MobileRadioStation;
// "Mirror Screen": the frame drawn mirrored.
extern uint8_t g_bMirrorScreen;
void SetMirrorScreen(bool on);
