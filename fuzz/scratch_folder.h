#pragma once
// The folder a fuzz target writes its files in: on the memory file system when there is one (saves flush to disk,
// which it keeps cheap), removed when the run ends. WorkingIn moves the current directory into it for a scope, for
// code that reads and writes the game folder's relative paths, and leaves the fuzzer's own paths as they were.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz_support {

inline std::string& ScratchFolderPath() {
  static std::string path;
  return path;
}

inline const std::string& MakeScratchFolder(const char* name) {
  const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : ".";
  std::string pattern = (base / (std::string(name) + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) std::abort();
  ScratchFolderPath() = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(ScratchFolderPath(), ec);
  });
  return ScratchFolderPath();
}

class WorkingIn {
 public:
  explicit WorkingIn(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingIn() { std::filesystem::current_path(previous_); }
  WorkingIn(const WorkingIn&) = delete;
  WorkingIn& operator=(const WorkingIn&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace fuzz_support
