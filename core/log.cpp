#include "core/log.h"

#include <cstdio>
#include <mutex>

#include "kit/files.h"

namespace {

struct GeneralLog {
  std::mutex lock;
  std::FILE* file = nullptr;
};

// Built once on first use, even when two threads log their first line at the same moment; never closed,
// so lines written during shutdown still land.
GeneralLog& Log() {
  static GeneralLog* log = [] {
    auto* made = new GeneralLog;
    made->file = kit::OpenFile("VelmoraLog.txt", "w");
    return made;
  }();
  return *log;
}

}  // namespace

void OpenLogFile() { Log(); }

void AppendToLog(std::string_view line) {
  GeneralLog& log = Log();
  std::lock_guard guard(log.lock);
  if (!log.file) return;
  std::fwrite(line.data(), 1, line.size(), log.file);
  std::fputc('\n', log.file);
  std::fflush(log.file);
}
