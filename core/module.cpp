/*
 * Keeps the process-exit flag and the game folder's path, whose empty first byte means not yet
 * taken.
 */
#include "core/module.h"

char g_szGameDirectory[260] = {};

namespace {
bool g_bProcessExiting = false;
}  // namespace

void SetProcessExiting(bool exiting) { g_bProcessExiting = exiting; }
bool IsProcessExiting() { return g_bProcessExiting; }

bool IsGameDirectorySet() { return g_szGameDirectory[0] != '\0'; }

kit::LibraryHandle GetOwnModuleHandle() {
  // Any address inside the module would do; this function's own is always at hand.
  return kit::ModuleHandleFromAddress(reinterpret_cast<const void*>(&GetOwnModuleHandle));
}
