// The routine table: host routines, module routines (thunks) and script commands by address or opcode.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <shared_mutex>
#include <unordered_map>

#include "kit/code_writer.h"
#include "sim/state.h"

namespace kit::detail {
namespace {

// Keeps the process-wide tables that turn a host address or a script opcode into a callable
// routine, behind one reader-writer lock. Binding takes the lock exclusively; lookups share it and
// copy the entry out, so a handler runs with the lock released and may itself bind routines.
// Thunks get addresses from a range of their own but land in the same table as host routines, so a
// call by address finds both alike. Missing or mismatched routines abort, while calls off the game
// thread or under the bar are only counted.
struct Tables {
  std::shared_mutex lock;
  std::unordered_map<HostAddr, Routine> routines;
  std::unordered_map<uint16_t, Routine> scripts;
  std::unordered_map<const void*, HostAddr> moduleRoutines;
  HostAddr nextThunk = sim::detail::kThunkStart;
};

Tables& T() {
  static Tables tables;
  return tables;
}

}  // namespace

void BindRoutine(HostAddr addr, Routine routine) {
  std::unique_lock lock(T().lock);
  T().routines[addr] = std::move(routine);
}

bool FindRoutine(HostAddr addr, Routine& out) {
  std::shared_lock lock(T().lock);
  auto it = T().routines.find(addr);
  if (it == T().routines.end()) return false;
  out = it->second;
  return true;
}

void BindScriptCommand(uint16_t opcode, Routine routine) {
  std::unique_lock lock(T().lock);
  T().scripts[opcode] = std::move(routine);
}

bool FindScriptCommand(uint16_t opcode, Routine& out) {
  std::shared_lock lock(T().lock);
  auto it = T().scripts.find(opcode);
  if (it == T().scripts.end()) return false;
  out = it->second;
  return true;
}

void MissingRoutine(const char* what, uint32_t addr, const char* name) {
  std::fprintf(stderr, "simulated host: no handler for %s %s at 0x%X\n", what, name, addr);
  std::abort();
}

void WrongSignature(const char* what, uint32_t addr, const char* name, const std::type_info& wanted,
                    const std::type_info& bound) {
  std::fprintf(stderr, "simulated host: %s %s at 0x%X called as %s but bound as %s\n", what, name, addr,
               wanted.name(), bound.name());
  std::abort();
}

void WrongConvention(const char* what, uint32_t addr, const char* name, int wanted, int bound) {
  // Indexed by the numeric convention, so the order must match kit::Convention. Invoke skips the
  // check when either side is kAnyConvention, which keeps -1 from being used as an index here.
  static const char* const kNames[] = {"cdecl", "thiscall", "stdcall"};
  std::fprintf(stderr, "simulated host: %s %s at 0x%X called as %s but bound as %s\n", what, name, addr,
               kNames[wanted], kNames[bound]);
  std::abort();
}

thread_local DisplacedCode t_displacedCode;

thread_local bool t_onGameThread = false;
namespace {
std::atomic<int> g_offGameThreadCalls{0};
}  // namespace

void CallOffGameThread(const char* what, uint32_t addr, const char* name) {
  // The old count is tested, so only the first call since the last clear prints; later ones just
  // add to the total.
  if (g_offGameThreadCalls++ == 0)
    std::fprintf(stderr, "simulated host: %s %s at 0x%X called off the game thread\n", what, name, addr);
}
int OffGameThreadCalls() { return g_offGameThreadCalls; }
void ClearOffGameThreadCalls() { g_offGameThreadCalls = 0; }

thread_local uint32_t t_hostCallsBarredUntil = 0;
namespace {
int g_barredCalls = 0;
}  // namespace

void CallWhileBarred(const char* what, uint32_t addr, const char* name) {
  if (g_barredCalls++ == 0)
    std::fprintf(stderr, "simulated host: %s %s (0x%X) called where the game is torn down\n", what, name, addr);
}
int BarredCalls() { return g_barredCalls; }
void ClearBarredCalls() { g_barredCalls = 0; }

namespace {

HostAddr RegisterThunk(const void* key, Routine routine) {
  kit::HostBase();
  std::unique_lock lock(T().lock);
  if (key != nullptr) {
    auto it = T().moduleRoutines.find(key);
    // A key seen before keeps its address and first routine; the new routine, with its name and
    // convention, is dropped.
    if (it != T().moduleRoutines.end()) return it->second;
  }
  const HostAddr addr = T().nextThunk;
  if (addr >= sim::detail::kThunkEnd) MissingRoutine("thunk table full for", addr, routine.name);
  // Thunks stand 16 bytes apart, so a 5-byte E9 jump written at one entry cannot reach the next.
  T().nextThunk += 0x10;
  T().routines[addr] = std::move(routine);
  if (key != nullptr) T().moduleRoutines[key] = addr;
  return addr;
}

}  // namespace

HostAddr RegisterModuleRoutine(const void* key, Routine routine) {
  // Invoke reads this flag to exempt the routine from the bar and to charge its time to the
  // module.
  routine.module = true;
  return RegisterThunk(key, std::move(routine));
}

HostAddr RegisterHostThunk(Routine routine) {
  routine.module = false;
  // With a null key nothing is remembered, so each call takes a fresh address.
  return RegisterThunk(nullptr, std::move(routine));
}

}  // namespace kit::detail
