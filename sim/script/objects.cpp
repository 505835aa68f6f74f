// Script commands on objects.
#include "kit/host_records.h"
#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/state.h"
#include "sim/streaming.h"

namespace sim::script {
namespace {

// Any model of the table that is neither a ped nor a vehicle, once loaded.
void CreateObjectCommand(int32_t model, float x, float y, float z, ScriptObject* out) {
  Record(263, model, x, y, z);
  const int type = ModelType(model);
  if (type < 0 || type == kModelInfoPed || type == kModelInfoVehicle || !IsModelLoaded(model)) {
    ++Script().faults;
    return;
  }
  // The game takes a slot without looking whether the pool is full.
  if (!ObjectPool().HasFreeSlot()) {
    ++Script().poolFaults;
    return;
  }
  const HostAddr object = CreateObject(static_cast<int16_t>(model), {x, y, z});
  if (object != 0) *out = Returned(object);
}

void SetObjectCoords(HostAddr object, float x, float y, float z) {
  Record(444, Entity{object}, x, y, z);
  const HostAddr o = Resolve(object, kObjects);
  if (o == 0) return;
  MoveEntity(o, {x, y, z});
  ClearSpaceAround(o);
}

template <uint16_t kOpcode>
void SetFlag(HostAddr object, uint8_t value) {
  Record(kOpcode, Entity{object}, value);
  if (const HostAddr o = Resolve(object, kObjects)) SetState(o, kOpcode, value);
}

// SET_OBJECT_DYNAMIC: 0 makes the object static and takes it off the moving list (the physics then leave it
// where it is, whatever its speed), 1 puts it back.
void SetDynamic(HostAddr object, uint8_t value) {
  SetFlag<914>(object, value);
  const HostAddr o = Resolve(object, kObjects);
  if (o == 0) return;
  const uint8_t flags = kEntityFlags.Read(o);
  kEntityFlags.Write(o, static_cast<uint8_t>(value == 0 ? flags | kEntityStatic : flags & ~kEntityStatic));
}

void BindObjectCommands() {
  kScriptCreateObject.Simulate(CreateObjectCommand);
  kScriptSetObjectCoords.Simulate(SetObjectCoords);
  kScriptObjectSetFlagA.Simulate(SetDynamic);
  kScriptObjectSetFlagB.Simulate(SetFlag<898>);
}

const detail::BootStep kBoot{"script: objects", &BindObjectCommands};

}  // namespace
}  // namespace sim::script
