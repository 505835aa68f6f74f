// The two host methods only the first-person movement's sync calls: the ped's flag action (counted, its meaning the
// host's) and the camera's script near clip (kept for the camera's process).
#include "kit/host_first_person.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

// The ped stands up: his crouch bit goes.
void PedFlagAction(HostAddr ped) {
  ++Log().pedFlagActions;
  kPedFlags158.Write(ped, static_cast<uint8_t>(kPedFlags158.Read(ped) & ~kPedCrouching));
}

void BindFirstPersonRoutines() {
  kPedFlagAction.Simulate(PedFlagAction);
  // The script's near clip: kept, and drawn with from the camera's next process until a camera restore.
  kCameraSetParam.Simulate([](HostAddr, float value) {
    Log().cameraParam = value;
    SetScriptNearClip(value);
  });
}

const BootStep kBoot{"first-person routines", &BindFirstPersonRoutines};

}  // namespace
}  // namespace sim::detail
