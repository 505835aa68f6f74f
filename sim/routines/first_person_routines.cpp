// The two host methods only the first-person movement's sync calls: counted or kept for tests, since their
// meaning is the host's.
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
  // The camera's near clip for the frame: the first-person view needs it close to draw a weapon in the hand.
  kCameraSetParam.Simulate([](HostAddr, float value) {
    Log().cameraParam = value;
    SetCameraNearClip(value);
  });
}

const BootStep kBoot{"first-person routines", &BindFirstPersonRoutines};

}  // namespace
}  // namespace sim::detail
