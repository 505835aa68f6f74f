#include "movement/iv_controls.h"

#include "kit/host_routines.h"

CIVControlsSettings g_IVControls;

// While the scheme is off the host's own answer stands; the scheme's keys come with its settings.
namespace IVControls {
int16_t KIT_THISCALL HydraulicsFrontBackAxis(HostAddr pad) { return kPadAxisHydraulicsFB(pad); }
int16_t KIT_THISCALL HydraulicsLeftRightAxis(HostAddr pad) { return kPadAxisHydraulicsLR(pad); }
int16_t KIT_THISCALL RadioDownButton(HostAddr pad) { return kPadRadioDownButton(pad); }
int16_t KIT_THISCALL HornButton(HostAddr pad) { return kPadHornButton(pad); }
void Process(CIVControlsSettings*) {}
void LoadKeys(const char*) {}
void SaveKeys(CIVControlsSettings*, const char*) {}
}  // namespace IVControls
