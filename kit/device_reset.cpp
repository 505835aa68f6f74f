// The device-reset notifications, on both backends: the host device's Reset is redirected through its
// method-table slot to a routine of the kit's, which runs the notifications around the device's own Reset.
#include <vector>

#include "kit/code_writer.h"
#include "kit/device.h"
#include "kit/platform.h"

namespace kit {
namespace {

// Game thread only, like the device itself.
std::vector<void (*)()>& BeforeReset() {
  static auto* callbacks = new std::vector<void (*)()>;
  return *callbacks;
}
std::vector<void (*)()>& AfterReset() {
  static auto* callbacks = new std::vector<void (*)()>;
  return *callbacks;
}
HostAddr g_deviceReset = 0;  // the Reset the slot held before; 0 until the slot is redirected

// The module's objects in the default pool must go before the reset, or it fails; they come back after it.
int32_t KIT_STDCALL DeviceResetRedirect(HostAddr device, HostAddr presentParameters) {
  for (auto* callback : BeforeReset()) callback();
  const int32_t result = CallHostAddress<DeviceResetForm>(g_deviceReset, "DeviceReset", device, presentParameters);
  if (Succeeded(result)) {
    for (auto* callback : AfterReset()) callback();
  }
  return result;
}

}  // namespace

void SubscribeBeforeDeviceReset(void (*callback)()) {
  BeforeReset().push_back(callback);
  WatchDeviceResets();
}

void SubscribeAfterDeviceReset(void (*callback)()) {
  AfterReset().push_back(callback);
  WatchDeviceResets();
}

// Once only: another plug-in may redirect the slot after us and call on to our routine; taking the slot again
// would then run in a circle.
void WatchDeviceResets() {
  if (g_deviceReset != 0) return;
  const HostAddr device = kHostD3DDeviceWord.Read();
  if (device == 0) return;
  // The method table stands in the system library's read-only data: the code writer lifts the protection.
  const HostAddr slot = Read<HostAddr>(device) + kDeviceResetSlot * 4;
  g_deviceReset = Read<HostAddr>(slot);
  WriteCode<HostAddr>(slot, backend::RoutineAddress<CallForm<DeviceResetForm>::convention>(&DeviceResetRedirect, "DeviceReset"));
}

}  // namespace kit
