#include "kit/refusals.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

#include "kit/code_writer.h"
#include "kit/host_memory.h"

namespace kit {
namespace {

struct Refusals {
  std::mutex lock;
  std::set<std::pair<const void*, const void*>> reported;  // name and reason: both string literals
  std::set<HostAddr> unwritable;                            // code addresses reported as not writable
  std::set<const void*> unmovable;                          // routines whose entries the kit would not move
  std::vector<std::string> lines;
  std::set<std::pair<const void*, const void*>> scriptsReported;
  std::vector<std::string> scriptLines;
  void (*log)(const char*) = nullptr;
  std::atomic<size_t> count{0};  // lines.size(), read without the lock
};

Refusals& R() {
  static Refusals refusals;
  return refusals;
}

}  // namespace

void ReportRefused(const char* name, const char* why) {
  Refusals& r = R();
  void (*log)(const char*) = nullptr;
  std::string line;
  {
    std::lock_guard guard(r.lock);
    if (!r.reported.insert({name, why}).second) return;
    line = std::string("Host declaration ") + name + " is " + why + ": what needs it stays off";
    r.lines.push_back(line);
    r.count.store(r.lines.size(), std::memory_order_release);
    log = r.log;
  }
  if (log) log(line.c_str());
}

void ReportUnwritable(HostAddr addr) {
  Refusals& r = R();
  void (*log)(const char*) = nullptr;
  std::string line;
  {
    std::lock_guard guard(r.lock);
    if (!r.unwritable.insert(addr).second) return;
    char at[16];
    std::snprintf(at, sizeof at, "0x%06X", addr);
    line = std::string("Host code at ") + at + " could not be made writable: nothing is written there";
    r.lines.push_back(line);
    r.count.store(r.lines.size(), std::memory_order_release);
    log = r.log;
  }
  if (log) log(line.c_str());
}

void ReportUnmovableEntry(const char* name, HostAddr entry, std::span<const uint8_t> code) {
  Refusals& r = R();
  void (*log)(const char*) = nullptr;
  std::string line;
  {
    std::lock_guard guard(r.lock);
    if (!r.unmovable.insert(name).second) return;
    char at[16];
    std::snprintf(at, sizeof at, "0x%06X", entry);
    line = std::string("Host routine ") + name + " at " + at + " starts with code the kit does not move (";
    for (size_t i = 0; i < code.size(); ++i) {
      char byte[4];
      std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", code[i]);
      line += byte;
    }
    line += "): what needs it stays off";
    r.lines.push_back(line);
    r.count.store(r.lines.size(), std::memory_order_release);
    log = r.log;
  }
  if (log) log(line.c_str());
}

void ReportScriptRefused(const char* command, const char* why) {
  Refusals& r = R();
  void (*log)(const char*) = nullptr;
  std::string line;
  {
    std::lock_guard guard(r.lock);
    if (!r.scriptsReported.insert({command, why}).second) return;
    line = std::string("Script command ") + command + " not run: " + why;
    r.scriptLines.push_back(line);
    log = r.log;
  }
  if (log) log(line.c_str());
}

std::vector<std::string> RefusedScriptCommands() {
  std::lock_guard guard(R().lock);
  return R().scriptLines;
}

void SetRefusalLog(void (*log)(const char* line)) {
  std::vector<std::string> earlier;
  {
    std::lock_guard guard(R().lock);
    R().log = log;
    earlier = R().lines;
    earlier.insert(earlier.end(), R().scriptLines.begin(), R().scriptLines.end());
  }
  if (log) {
    for (const auto& line : earlier) log(line.c_str());
  }
}

size_t RefusedDeclarationCount() { return R().count.load(std::memory_order_acquire); }

std::vector<std::string> RefusedDeclarations() {
  std::lock_guard guard(R().lock);
  return R().lines;
}

HostAddr RefusedObjectSink() {
  static const HostAddr sink = HostArenaAlloc(0x10000, 16);
  return sink;
}

}  // namespace kit
