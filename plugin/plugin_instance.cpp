// The single plug-in object. The runtimes build a module's globals in link order on ELF and in the reverse
// order with mingw, so the plug-in object is not one of them: the loader's call of the module entry builds it,
// after the C runtime has built every global of the module (Windows calls DllMain only then; the simulated
// host's loader calls it after dlopen, and the tests' loader before the first test).
#include <cstdio>
#include <cstdlib>

#include "core/log.h"
#include "kit/refusals.h"
#include "plugin/plugin.h"

namespace {

// Built by the runtime's static initialisation like every other global; the entry checks it.
struct GlobalsBuilt {
  volatile bool built = false;
  GlobalsBuilt() { built = true; }
} g_GlobalsBuilt;

}  // namespace

void StartTrainerPlugin() {
  if (!g_GlobalsBuilt.built) {
    std::fputs("Trennic: the module entry ran before the module's globals were built\n", stderr);
    std::abort();
  }
  // Host declarations this backend or game version cannot use are named in the general log.
  kit::SetRefusalLog([](const char* line) { AppendToLog(line); });
  static CTrainerPlugin plugin;
  (void)plugin;
}

extern "C" int KIT_STDCALL DllMain(void*, uint32_t reason, void* reserved) {
  if (reason == kDllProcessAttach) StartTrainerPlugin();
  if (reason == kDllProcessDetach) SetProcessExiting(reserved != nullptr);
  return 1;
}
