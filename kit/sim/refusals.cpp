// Which declarations the kit may use in the simulated host: all of them, unless a test makes it refuse the
// unconfirmed ones as the Windows backend does (every one, or one by its name, so that the rest of the simulated
// host runs on while the module goes without that one).
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "kit/host_memory.h"
#include "sim/sim.h"

namespace {

std::atomic<bool> g_refusing{false};  // any refusal at all: the common case answers without a lock
std::mutex g_lock;
bool g_refuseAll = false;
std::vector<const char*> g_refusedNames;

}  // namespace

namespace sim {

void RefuseUnconfirmed(const char* name) {
  std::lock_guard guard(g_lock);
  if (name == nullptr) g_refuseAll = true;
  else g_refusedNames.push_back(name);
  g_refusing.store(true, std::memory_order_release);
}

void AcceptUnconfirmed() {
  std::lock_guard guard(g_lock);
  g_refuseAll = false;
  g_refusedNames.clear();
  g_refusing.store(false, std::memory_order_release);
}

}  // namespace sim

namespace kit {

bool MayUse(Provenance provenance, const char* name) {
  if (IsConfirmed(provenance) || !g_refusing.load(std::memory_order_acquire)) return true;
  std::lock_guard guard(g_lock);
  if (g_refuseAll) return false;
  for (const char* refused : g_refusedNames)
    if (name != nullptr && std::strcmp(refused, name) == 0) return false;
  return true;
}

}  // namespace kit
