#pragma once
// The benchmarks' loader: boots the simulated host and runs the module entry, as the game's loader would.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "plugin/plugin.h"
#include "sim/sim.h"

inline void LoadModuleIntoHost() {
  sim::Boot();
  DllMain(nullptr, kDllProcessAttach, nullptr);
}

// A fresh temporary game folder as the current directory, so what the module writes lands there; removed at exit.
inline void EnterTemporaryGameFolder(const char* name) {
  static std::vector<std::string> folders;
  std::string folder = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  if (!mkdtemp(folder.data())) std::abort();
  std::filesystem::current_path(folder);
  if (folders.empty()) {
    std::atexit([] {
      std::error_code ec;
      std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
      for (const std::string& made : folders) std::filesystem::remove_all(made, ec);
    });
  }
  folders.push_back(folder);
}
