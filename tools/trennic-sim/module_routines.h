#pragma once
// The loaded module's routines, reached through the table it exports (core/module_routines.h), never by symbol
// names of its own.
#include <dlfcn.h>

#include <string_view>

#include "core/module_routines.h"

namespace runner {

// The routine of that name and shape in the module's table; null when the module has no such routine.
template <class Sig>
Sig* ModuleRoutineNamed(void* module, std::string_view name) {
  const auto* table = static_cast<const ModuleRoutineTable*>(dlsym(module, "g_TrennicRoutines"));
  const ModuleRoutine* row = table ? FindModuleRoutine(*table, name) : nullptr;
  return row ? RoutineOfShape<Sig>(*row) : nullptr;
}

}  // namespace runner
