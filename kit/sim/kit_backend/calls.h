#pragma once
// The simulated host's side of host calls. A call first decodes the bytes at the routine's entry, as the
// processor would: C3 returns at once, B0 xx C3 returns xx, E9 rel32 continues at the jump's target; anything
// else runs the handler bound to that address. A call with no handler aborts naming the routine and its address.
// The handler gets the arguments as the declaration lists them; a call must match the bound routine's signature
// and, where both sides name one, its calling convention (a cdecl routine called as a method aborts, as the
// game would fault), so a site's form is checked against the routine behind it.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "kit/conventions.h"
#include "kit/host_memory.h"

#define KIT_BACKEND_SIM 1

namespace kit::detail {

// A convention the caller or the bound routine does not name (the simulated host's own closures, a trampoline
// replaying a call it only knows by its bytes): not checked.
inline constexpr int kAnyConvention = -1;

struct Routine {
  const std::type_info* signature = nullptr;
  int convention = kAnyConvention;  // a kit::Convention, or kAnyConvention
  std::shared_ptr<void> callable;  // std::function<signature>
  const char* name = "";
  bool module = false;  // a module routine (thunk), not the host's
};

// Frame-cost accounting of the simulated host: while the runner profiles frames, the time between entering and
// leaving a routine counts to the host or to the module, whichever routine runs innermost.
extern thread_local bool t_costing;
void EnterCall(bool module);
// A trampoline handing the host back its own work (a kept call's routine, a displaced call): the host's, though
// module code makes the call.
void EnterHostContinuation();
void LeaveCall();
struct CallScope {
  explicit CallScope(bool module) : active(t_costing) {
    if (active) EnterCall(module);
  }
  ~CallScope() {
    if (active) LeaveCall();
  }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;
  const bool active;
};
struct HostContinuationScope {
  HostContinuationScope() : active(t_costing) {
    if (active) EnterHostContinuation();
  }
  ~HostContinuationScope() {
    if (active) LeaveCall();
  }
  HostContinuationScope(const HostContinuationScope&) = delete;
  HostContinuationScope& operator=(const HostContinuationScope&) = delete;
  const bool active;
};

void BindRoutine(HostAddr addr, Routine routine);
// A copy, so a routine may be rebound while it runs.
bool FindRoutine(HostAddr addr, Routine& out);
void BindScriptCommand(uint16_t opcode, Routine routine);
bool FindScriptCommand(uint16_t opcode, Routine& out);
[[noreturn]] void MissingRoutine(const char* what, uint32_t addr, const char* name);
[[noreturn]] void WrongSignature(const char* what, uint32_t addr, const char* name, const std::type_info& wanted,
                                 const std::type_info& bound);
[[noreturn]] void WrongConvention(const char* what, uint32_t addr, const char* name, int wanted, int bound);

// The host's code is the game thread's, which the host boots on: a call from another thread races the game, and
// counts as a host fault (the first one's name goes to standard error).
extern thread_local bool t_onGameThread;
void CallOffGameThread(const char* what, uint32_t addr, const char* name);
int OffGameThreadCalls();
void ClearOffGameThreadCalls();

// Where the game is half torn down (the sites where the module only forgets), the simulated host bars calls of the
// game: each host routine or script command called from there counts as a host fault, until the game's own routine
// behind the site (`until`) is reached, which lifts the bar.
extern thread_local uint32_t t_hostCallsBarredUntil;  // 0: no bar
void CallWhileBarred(const char* what, uint32_t addr, const char* name);
int BarredCalls();
void ClearBarredCalls();

template <class R, class... A>
Routine MakeRoutine(std::function<R(A...)> fn, const char* name, int convention = kAnyConvention) {
  return Routine{&typeid(R(A...)), convention, std::make_shared<std::function<R(A...)>>(std::move(fn)), name};
}

template <class R, class... A>
R Invoke(const Routine& r, const char* what, uint32_t addr, const char* name, int convention, A... args) {
  if (*r.signature != typeid(R(A...))) WrongSignature(what, addr, name, typeid(R(A...)), *r.signature);
  if (convention != kAnyConvention && r.convention != kAnyConvention && convention != r.convention)
    WrongConvention(what, addr, name, convention, r.convention);
  if (!t_onGameThread) CallOffGameThread(what, addr, name);
  if (t_hostCallsBarredUntil != 0 && !r.module) {
    if (addr == t_hostCallsBarredUntil) t_hostCallsBarredUntil = 0;
    else CallWhileBarred(what, addr, name);
  }
  const CallScope scope(r.module);
  return (*static_cast<std::function<R(A...)>*>(r.callable.get()))(args...);
}

HostAddr RegisterModuleRoutine(const void* key, Routine routine);
// A host routine at a thunk address of its own (the moved entry of a routine the module stands in front of): its
// time counts as the host's.
HostAddr RegisterHostThunk(Routine routine);

// The simulated host's own code at the site it is running (what a jump there displaced, and what follows it up to
// the resume address), for a jump trampoline to run after its worker: a std::function of the site's signature, or
// null where the site has none.
struct DisplacedCode {
  const std::type_info* signature = nullptr;
  const void* code = nullptr;
};
extern thread_local DisplacedCode t_displacedCode;

}  // namespace kit::detail

namespace kit {

// Calls the code at a host address with the given signature, honouring the bytes written at its entry; with a
// convention (a kit::Convention) the routine reached must have been bound or installed with that one too.
template <class R, class... A>
R CallWith(int convention, HostAddr addr, const char* name, A... args) {
  const uint8_t* code = HostPtr<uint8_t>(addr);
  if (code[0] == 0xC3) {
    if constexpr (std::is_void_v<R>) return;
    else return R{};
  }
  if (code[0] == 0xB0 && code[2] == 0xC3) {
    if constexpr (std::is_void_v<R>) return;
    else if constexpr (std::is_arithmetic_v<R>) return static_cast<R>(code[1]);
    else return R{};
  }
  if (code[0] == 0xE9) {
    const HostAddr target = addr + 5 + Read<uint32_t>(addr + 1);
    return CallWith<R, A...>(convention, target, name, args...);
  }
  detail::Routine routine;
  if (!detail::FindRoutine(addr, routine)) detail::MissingRoutine("host routine", addr, name);
  return detail::Invoke<R, A...>(routine, "host routine", addr, name, convention, args...);
}
// The same without a convention to check.
template <class R, class... A>
R CallAt(HostAddr addr, const char* name, A... args) {
  return CallWith<R, A...>(detail::kAnyConvention, addr, name, args...);
}

// The host address of a module routine, so rel32 targets and previous destinations are real values.
// The same routine always gets the same address, with the convention it was first installed with.
template <class R, class... A>
HostAddr ModuleRoutine(R (*fn)(A...), const char* name, int convention = detail::kAnyConvention) {
  return detail::RegisterModuleRoutine(reinterpret_cast<const void*>(fn),
                                       detail::MakeRoutine(std::function<R(A...)>(fn), name, convention));
}

// A host address for a closure: the simulated host's form of a trampoline. Each call makes a new one.
template <class R, class... A>
HostAddr ModuleClosure(std::function<R(A...)> fn, const char* name) {
  return detail::RegisterModuleRoutine(nullptr, detail::MakeRoutine(std::move(fn), name));
}

}  // namespace kit

namespace kit::backend {

template <Convention C, class R, class... A>
R Call(HostAddr addr, const char* name, A... args) {
  return CallWith<R, A...>(static_cast<int>(C), addr, name, args...);
}

// Binds the simulated host's handler of a routine declared with convention C.
template <Convention C, class R, class... A>
void BindRoutine(HostAddr addr, const char* name, std::function<R(A...)> handler) {
  detail::BindRoutine(addr, detail::MakeRoutine(std::move(handler), name, static_cast<int>(C)));
}

// The host address at which a module routine stands, installed where a routine of convention C is called.
template <Convention C, class R, class... A>
HostAddr RoutineAddress(R (*fn)(A...), const char* name) {
  return ModuleRoutine(fn, name, static_cast<int>(C));
}
// The host address at which a module routine stands.
template <class R, class... A>
HostAddr RoutineAddress(R (*fn)(A...), const char* name) {
  return ModuleRoutine(fn, name);
}

}  // namespace kit::backend
