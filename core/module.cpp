#include "core/module.h"

char g_szGameDirectory[260] = {};

kit::LibraryHandle GetOwnModuleHandle() {
  return kit::ModuleHandleFromAddress(reinterpret_cast<const void*>(&GetOwnModuleHandle));
}
