/*
 * Builds one script command as bytecode behind a zeroed record in host memory, lets the game's
 * interpreter process it, and reads the results from that same record. The constructor picks a
 * record by nesting depth and writes the opcode, Entity and Output append arguments, and Run
 * points the record at the code and starts it; NextOutput, EntityOf and Condition make sense after
 * that. An argument that cannot be passed marks the code writer as failed, and Run reports it
 * instead of running. All calls share the slots and the depth counter, so they must end in the
 * reverse order of their construction.
 */
#include "kit/script_runner.h"

#include <cstring>

#include "kit/pools.h"
#include "kit/refusals.h"

namespace kit::script {
namespace {

// Commands run inside commands at most this deep.
constexpr int kDepths = 4;
constexpr char kRecordName[] = "trennic";

// Filled on the first command at its depth and kept for later ones, so the arena is asked once per
// depth.
struct Slot {
  HostAddr record = 0, code = 0;
};
Slot g_slots[kDepths];
int g_depth = 0;  // commands run on the game's thread only

HostPool PoolOf(ScriptPool pool) {
  switch (pool) {
    case ScriptPool::kPeds: return PedPool();
    case ScriptPool::kVehicles: return VehiclePool();
    case ScriptPool::kObjects: break;
  }
  return ObjectPool();
}

const HostFunction<int32_t(HostAddr)>& HandleRoutine(ScriptPool pool) {
  switch (pool) {
    case ScriptPool::kPeds: return kPedHandle;
    case ScriptPool::kVehicles: return kVehicleHandle;
    case ScriptPool::kObjects: break;
  }
  return kObjectHandle;
}

const HostFunction<HostAddr(int32_t)>& EntityRoutine(ScriptPool pool) {
  switch (pool) {
    case ScriptPool::kPeds: return kPedOfHandle;
    case ScriptPool::kVehicles: return kVehicleOfHandle;
    case ScriptPool::kObjects: break;
  }
  return kObjectOfHandle;
}

// The handle of anything else would name another entity of the pool, or none, and the game would use it.
const char* NotLive(ScriptPool pool) {
  switch (pool) {
    case ScriptPool::kPeds: return "a ped argument that is not a live ped";
    case ScriptPool::kVehicles: return "a vehicle argument that is not a live vehicle";
    case ScriptPool::kObjects: break;
  }
  return "an object argument that is not a live object";
}

}  // namespace

ScriptCall::ScriptCall(uint16_t command, const char* name) : command_(command), name_(name) {
  // A refused call takes a depth too, because the destructor gives one back in either case. Depths
  // 0 to 3 have slots; a fifth nested command gets 4 and leaves before g_slots is indexed.
  const int depth = g_depth++;
  if (depth >= kDepths) {
    ReportScriptRefused(name, "run inside too many other commands");
    return;
  }
  usable_ = kScriptProcessOneCommand.Available() && kScriptSpace.Available();
  if (!usable_) return;
  Slot& slot = g_slots[depth];
  if (slot.record == 0) {
    slot.record = HostArenaAlloc(kScriptRecordSize + kCodeSize, 8);
    slot.code = slot.record + kScriptRecordSize;
  }
  record_ = slot.record;
  code_at_ = slot.code;
  // A fresh record each time, and zeros after the arguments.
  std::memset(HostPtr(record_), 0, kScriptRecordSize + kCodeSize);
  std::memcpy(HostPtr(kScriptName.Addr(record_)), kRecordName, sizeof kRecordName);
  kScriptDeathArrestCheck.Write(record_, 1);
  code_ = CodeWriter(code_at_, kCodeSize);
  code_.Command(command);
}

ScriptCall::~ScriptCall() { --g_depth; }

void ScriptCall::Entity(ScriptPool pool, HostAddr entity) {
  if (!usable_) return;
  // Null is answered before the pool is looked at, so it can be passed even where the pool is not
  // known.
  if (entity == 0) return code_.Int32(-1);
  const HostPool entities = PoolOf(pool);
  if (!entities.Valid()) return code_.Fail("an entity argument, and its pool is not known here");
  if (!entities.Contains(entity)) return code_.Fail(NotLive(pool));
  const auto& handle = HandleRoutine(pool);
  // This ends the call without a failure text, so Run returns false and reports nothing itself.
  if (!handle.Available()) {
    usable_ = false;
    return;
  }
  code_.Int32(handle(entity));
}

void ScriptCall::Output(int32_t initial) {
  if (!usable_) return;
  // Outputs take locals 0, 1, 2 and so on in call order, the order NextOutput reads them back in.
  const uint16_t index = outputs_++;
  if (index >= kScriptLocalCount) return code_.Fail("more outputs than the record's 16 local variables");
  kit::Write<int32_t>(kScriptLocals.At(record_, index), initial);
  code_.Local(index);
}

bool ScriptCall::Run() {
  if (!usable_) return false;
  if (code_.Failure() != nullptr) {
    ReportScriptRefused(name_, code_.Failure());
    return false;
  }
  // The record holds an offset from the script space, not an address: with the space at 0x2000 and
  // the code at 0x5000 it would store 0x3000.
  kScriptIp.Write(record_, code_at_ - kScriptSpace.Addr());
  kScriptNotFlag.Write(record_, (command_ & kNotFlag) != 0 ? 1 : 0);
  kScriptProcessOneCommand(record_);
  return true;
}

// Each call moves on by one local, so ReadBack calls it for a null output pointer too; skipping it
// would shift the later outputs.
int32_t ScriptCall::NextOutput() { return kit::Read<int32_t>(kScriptLocals.At(record_, read_++)); }

// Any negative handle is no entity: the game would index before the pool's slots.
HostAddr ScriptCall::EntityOf(ScriptPool pool, int32_t handle) const {
  if (handle < 0) return 0;
  const auto& entity = EntityRoutine(pool);
  return entity.Available() ? entity(handle) : 0;
}

bool ScriptCall::Condition() const { return kScriptCondResult.Read(record_) != 0; }

}  // namespace kit::script
