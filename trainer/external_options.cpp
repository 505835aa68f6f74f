/*
 * Keeps the menu rows that other plug-ins register. Both add functions fill a blank record and
 * pass it to Append, which stores a copy under the lock and returns that copy's address. The
 * address is the caller's handle: it can change the row through it, and gives it to
 * RemoveMenuOption to take the row out.
 */
#include "trainer/external_options.h"

#include <cstdint>
#include <cstring>

std::list<CExternalOption> g_ExternalOptions;
std::recursive_mutex g_ExternalOptionsMutex;

#if INTPTR_MAX == INT32_MAX
static_assert(sizeof(CExternalOption) == 32, "the option record other plug-ins hold is 32 bytes");
#endif

namespace {

// Clearing the whole record makes every pointer a caller does not supply null and both limit flags
// 0.
CExternalOption BlankOption() {
  CExternalOption option;
  std::memset(&option, 0, sizeof option);
  option.min = -1;
  option.max = -1;
  return option;
}

CExternalOption* Append(const CExternalOption& option) {
  std::lock_guard guard(g_ExternalOptionsMutex);
  g_ExternalOptions.push_back(option);
  // Taken while the lock is still held, so back() is this record and not one another thread has
  // just added.
  return &g_ExternalOptions.back();
}

}  // namespace

CExternalOption* AddMenuOption(const char* name, const void*, bool* toggle, void (*callback)()) {
  CExternalOption option = BlankOption();
  option.name = name;
  option.toggle = toggle;
  option.callback = callback;
  return Append(option);
}

CExternalOption* AddMenuOptionNew(const char* name, const char* description, bool* toggle, void (*callback)(),
                                  int* number, uint8_t hasMin, uint8_t hasMax, int min, int max) {
  CExternalOption option = BlankOption();
  option.name = name;
  option.description = description;
  option.toggle = toggle;
  option.callback = callback;
  option.number = number;
  option.hasMin = hasMin;
  option.hasMax = hasMax;
  option.min = min;
  option.max = max;
  return Append(option);
}

int* GetVelmoraVersion(int* version, int* second) {
  if (version) *version = 230810;
  if (second) *second = 1;
  return version;
}

bool RemoveMenuOption(CExternalOption* option) {
  std::lock_guard guard(g_ExternalOptionsMutex);
  for (auto it = g_ExternalOptions.begin(); it != g_ExternalOptions.end(); ++it) {
    // Only addresses are compared and `option` is never read through, so a null pointer simply
    // matches nothing and gives false.
    if (&*it == option) {
      g_ExternalOptions.erase(it);
      return true;
    }
  }
  return false;
}
