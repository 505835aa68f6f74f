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
// Each method table redirected, with the Reset its slot held before. A resolution change makes a new device, whose
// table may be another.
struct RedirectedTable {
  HostAddr table;
  HostAddr reset;
};
std::vector<RedirectedTable>& Redirected() {
  static auto* tables = new std::vector<RedirectedTable>;
  return *tables;
}

HostAddr SavedReset(HostAddr table) {
  for (const RedirectedTable& redirected : Redirected())
    if (redirected.table == table) return redirected.reset;
  return 0;
}

// The module's objects in the default pool must go before the reset, or it fails; they come back after it.
int32_t KIT_STDCALL DeviceResetRedirect(HostAddr device, HostAddr presentParameters) {
  for (auto* callback : BeforeReset()) callback();
  const HostAddr reset = SavedReset(Read<HostAddr>(device));
  const int32_t result = CallHostAddress<DeviceResetForm>(reset, "DeviceReset", device, presentParameters);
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

// Once a table: another plug-in may redirect the slot after us and call on to our routine; taking the slot again
// would then run in a circle.
void WatchDeviceResets() {
  const HostAddr device = kHostD3DDeviceWord.Read();
  if (device == 0) return;
  const HostAddr table = Read<HostAddr>(device);
  if (table == 0 || SavedReset(table) != 0) return;
  // The method table stands in the system library's read-only data: the code writer lifts the protection.
  const HostAddr slot = table + kDeviceResetSlot * 4;
  Redirected().push_back({table, Read<HostAddr>(slot)});
  WriteCode<HostAddr>(slot, backend::RoutineAddress<CallForm<DeviceResetForm>::convention>(&DeviceResetRedirect, "DeviceReset"));
}

}  // namespace kit
