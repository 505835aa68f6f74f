#pragma once
// The simulated host's side of script commands. Each command's handler is bound by opcode with a decoder made
// from the declaration's signature: the interpreter (sim/script/interpreter.cpp) reads the command number at the
// record's instruction pointer, and the decoder takes the arguments from the bytes after it as the game
// collects them (by their type bytes; text keys by the declaration), calls the handler, then stores its outputs in
// the record's local variables and its answer in the condition flag.
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "kit/host_script.h"
#include "kit/script_code.h"

namespace kit::detail {

// Reads one command's arguments from host memory, as the game's parameter reader does.
class ScriptReader {
 public:
  ScriptReader(HostAddr script, HostAddr at) : script_(script), at_(at) {}

  // The next argument's 32 bits: an int sign-extended, a float as the game keeps it, a variable's value.
  int32_t Param();
  // The next argument as a text key (8 raw bytes); `out` holds it with a terminator.
  void TextKey(std::array<char, script::kTextKeySize + 1>& out);
  // Where the next output goes: a local or global variable's address.
  HostAddr OutputSlot();
  // The outputs read so far.
  int Outputs() const { return outputs_; }
  void UpdateCompareFlag(bool answer);

  // Whether a type byte was one the argument cannot take (the game would read garbage).
  bool Bad() const { return bad_; }
  HostAddr At() const { return at_; }

 private:
  template <class T>
  T Take() {
    const T v = Read<T>(at_);
    at_ += sizeof(T);
    return v;
  }
  HostAddr script_, at_;
  int outputs_ = 0;
  bool bad_ = false;
};

template <ScriptPool P>
HostAddr EntityOfHandle(int32_t handle) {
  if constexpr (P == ScriptPool::kPeds) return kPedOfHandle(handle);
  else if constexpr (P == ScriptPool::kVehicles) return kVehicleOfHandle(handle);
  else return kObjectOfHandle(handle);
}
template <ScriptPool P>
int32_t HandleOfEntity(HostAddr entity) {
  if (entity == 0) return -1;
  if constexpr (P == ScriptPool::kPeds) return kPedHandle(entity);
  else if constexpr (P == ScriptPool::kVehicles) return kVehicleHandle(entity);
  else return kObjectHandle(entity);
}

// One argument of a handler, decoded from the bytecode; outputs are stored back after the handler ran.
template <class T>
struct ScriptArg {
  explicit ScriptArg(ScriptReader& in) {
    if constexpr (std::is_same_v<T, float>) value = std::bit_cast<float>(in.Param());
    else value = static_cast<T>(in.Param());
  }
  T Get() { return value; }
  void Store(ScriptReader&) {}
  T value;
};

template <>
struct ScriptArg<const char*> {
  explicit ScriptArg(ScriptReader& in) { in.TextKey(key); }
  const char* Get() { return key.data(); }
  void Store(ScriptReader&) {}
  std::array<char, script::kTextKeySize + 1> key{};
};

template <ScriptPool P>
struct ScriptArg<ScriptEntity<P>> {
  explicit ScriptArg(ScriptReader& in) : value(EntityOfHandle<P>(in.Param())) {}
  ScriptEntity<P> Get() { return value; }
  void Store(ScriptReader&) {}
  ScriptEntity<P> value;
};

template <class T>
struct ScriptArg<T*> {
  explicit ScriptArg(ScriptReader& in) : slot(in.OutputSlot()) {
    if (slot == 0) return;
    if constexpr (std::is_same_v<T, ScriptPed> || std::is_same_v<T, ScriptVehicle> || std::is_same_v<T, ScriptObject>) {
      value = EntityOfHandle<T::kPool>(Read<int32_t>(slot));
    } else {
      value = Read<T>(slot);
    }
  }
  T* Get() { return &value; }
  void Store(ScriptReader&) {
    if (slot == 0) return;
    if constexpr (std::is_same_v<T, ScriptPed> || std::is_same_v<T, ScriptVehicle> || std::is_same_v<T, ScriptObject>) {
      Write<int32_t>(slot, HandleOfEntity<T::kPool>(value));
    } else {
      Write<T>(slot, value);
    }
  }
  HostAddr slot;
  T value{};
};

}  // namespace kit::detail

namespace kit::backend {

template <class R, class... A>
void BindScriptCommand(uint16_t opcode, const char* name, std::function<R(A...)> handler) {
  std::function<void(detail::ScriptReader&)> run = [handler = std::move(handler)](detail::ScriptReader& in) {
    std::tuple<detail::ScriptArg<A>...> args{detail::ScriptArg<A>(in)...};  // braces: read in argument order
    if (in.Bad()) return;
    auto call = [&](auto&... arg) { return handler(arg.Get()...); };
    if constexpr (std::is_same_v<R, bool>) in.UpdateCompareFlag(std::apply(call, args));
    else std::apply(call, args);
    std::apply([&](auto&... arg) { (arg.Store(in), ...); }, args);
  };
  detail::BindScriptCommand(opcode, detail::MakeRoutine(std::move(run), name));
}

}  // namespace kit::backend
