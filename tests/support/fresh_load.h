#pragma once
// The module and the simulated host loaded afresh between two tests of one process: each shared library is
// unloaded and loaded again in place, as dlclose and dlopen would (its finalisers run, its data goes back to what
// the loader mapped, its initialisers run again), without moving it, so the test program's links to it hold.
#include <functional>

namespace testing_support {

// Whether the libraries' first state was taken when the program started (false: there is no fresh load to go back
// to, and ReloadModuleAndHost would do nothing).
bool FreshLoadKept();

// Unloads the module as the game does when it frees it (and the libraries it loaded), the host after it, releases
// the host's memory, then loads both again: the environment as the program started, the host booted, the module's
// entry called, as at the program's start. `asTheModuleGoes`, when given, runs at the moment the module is freed,
// before anything of it or of the host goes: what a test checks of the unload.
void ReloadModuleAndHost(const std::function<void()>& asTheModuleGoes = {});

}  // namespace testing_support
