#pragma once
// Mission-script commands, run at once on the calling thread through the game's own interpreter: the command is
// written as the game's bytecode behind a running-script record of the module's own, the interpreter runs it,
// and its outputs and condition answer are read back from the record. The same on both backends.
//
// A declaration's signature says how each argument travels: integers as 32-bit (int32_t), 16-bit or 8-bit
// (uint8_t) values; floats as the game's sixteenths; `const char*` as an 8-byte text key; `ScriptPed`,
// `ScriptVehicle` and `ScriptObject` as the handle of a live entity of that pool (null as -1); a pointer as an
// output, a local variable of the record that the kit reads back (outputs come after the inputs). A `bool`
// result is the command's condition answer.
//
// A command that cannot be passed as the game reads it is not run, answering zero, with one line in the log per
// command and reason: a number outside the game's float range, a text key longer than 7 characters, an entity
// argument that is not a live entity of the command's pool.
#include <bit>
#include <cstdint>
#include <iterator>
#include <functional>
#include <type_traits>

#include "kit/host_script.h"
#include "kit/script_code.h"
#if KIT_BACKEND_SIM
#include "kit_backend/script_binding.h"
#endif

namespace kit::script {

// One command on a record of the module's own. A command may run module code that runs another (the host's
// work reaching a hook): each depth has a record and bytecode of its own.
class ScriptCall {
 public:
  ScriptCall(uint16_t command, const char* name);
  ~ScriptCall();
  ScriptCall(const ScriptCall&) = delete;
  ScriptCall& operator=(const ScriptCall&) = delete;

  CodeWriter& Code() { return code_; }
  void Entity(ScriptPool pool, HostAddr entity);
  // Writes the next local variable as an output; it holds `initial` until the command stores there.
  void Output(int32_t initial);
  // Runs the command; false when it was not run (logged).
  bool Run();
  // The outputs, in order, after the run.
  int32_t NextOutput();
  HostAddr EntityOf(ScriptPool pool, int32_t handle) const;
  bool Condition() const;

 private:
  uint16_t command_;
  const char* name_;
  bool usable_ = false;  // the interpreter and the handle routines are there (refusals logged by them)
  HostAddr record_ = 0, code_at_ = 0;
  CodeWriter code_{0, 0};
  uint16_t outputs_ = 0, read_ = 0;
};

template <class T>
inline constexpr bool kIsEntity = false;
template <ScriptPool P>
inline constexpr bool kIsEntity<ScriptEntity<P>> = true;

template <class T>
void Write(ScriptCall& call, T arg) {
  if constexpr (std::is_same_v<T, const char*>) {
    call.Code().TextKey(arg);
  } else if constexpr (kIsEntity<T>) {
    call.Entity(T::kPool, arg.addr);
  } else if constexpr (std::is_pointer_v<T>) {
    using Out = std::remove_pointer_t<T>;
    if constexpr (kIsEntity<Out>) call.Output(-1);
    else call.Output(arg != nullptr ? std::bit_cast<int32_t>(*arg) : 0);
  } else if constexpr (std::is_same_v<T, float>) {
    call.Code().Float(arg);
  } else if constexpr (std::is_integral_v<T> && sizeof(T) == 1) {
    call.Code().Int8(static_cast<int8_t>(arg));
  } else if constexpr (std::is_integral_v<T> && sizeof(T) == 2) {
    call.Code().Int16(static_cast<int16_t>(arg));
  } else {
    static_assert(std::is_integral_v<T> && sizeof(T) == 4, "a script argument the game's bytecode has no form for");
    call.Code().Int32(static_cast<int32_t>(arg));
  }
}

template <class T>
void ReadBack(ScriptCall& call, T arg) {
  if constexpr (std::is_pointer_v<T> && !std::is_same_v<T, const char*>) {
    using Out = std::remove_pointer_t<T>;
    const int32_t value = call.NextOutput();
    if (arg == nullptr) return;
    if constexpr (kIsEntity<Out>) *arg = call.EntityOf(Out::kPool, value);
    else *arg = std::bit_cast<Out>(value);
  }
}

template <class... A>
constexpr bool OutputsLast() {
  constexpr bool output[] = {false, (std::is_pointer_v<A> && !std::is_same_v<A, const char*>)...};
  for (size_t i = 2; i < std::size(output); ++i) {
    if (output[i - 1] && !output[i]) return false;
  }
  return true;
}

}  // namespace kit::script

// A mission-script command by its decimal opcode.
template <class Sig>
struct ScriptCommand;

template <class R, class... A>
struct ScriptCommand<R(A...)> {
  static_assert(std::is_void_v<R> || std::is_same_v<R, bool>, "a script command answers a condition or nothing");
  static_assert(kit::script::OutputsLast<A...>(), "the game stores outputs after it has read the inputs");

  uint16_t opcode;
  const char* name;
  Provenance provenance;

  R operator()(A... args) const {
    if constexpr (std::is_same_v<R, bool>) {
      bool answer = false;
      Run(&answer, args...);
      return answer;
    } else {
      Run(nullptr, args...);
    }
  }
  // The same run, telling whether the command ran at all: false when it was refused (and logged). A command that
  // only makes sense after another ran asks this of the first.
  bool TryRun(A... args) const { return Run(nullptr, args...); }
#if KIT_BACKEND_SIM
  // Binds the simulated host's handler: the interpreter decodes the arguments for it.
  void Simulate(std::function<R(A...)> handler) const {
    kit::backend::BindScriptCommand<R, A...>(opcode, name, std::move(handler));
  }
#endif

 private:
  bool Run(bool* answer, A... args) const {
    if (provenance != kGiven && !kit::MayUse(provenance, name)) {
      kit::ReportRefused(name, "unconfirmed");
      return false;
    }
    kit::script::ScriptCall call(opcode, name);
    (kit::script::Write<A>(call, args), ...);
    if (!call.Run()) return false;
    (kit::script::ReadBack<A>(call, args), ...);
    if (answer != nullptr) *answer = call.Condition();
    return true;
  }
};
