/*
 * Keeps one line for each thing the kit would not use and hands it to a log when one is set. The
 * reporting functions pass a key and a way to build the line to one template, which records both
 * under a single lock and logs after letting it go. Script command lines have a list of their own
 * and stay out of the declaration count. Lines that came before the log are replayed by
 * SetRefusalLog.
 */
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
  // Compared by address, not by text: the same words at another address make a new key.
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

// Records a refusal the first time its key is seen: its line goes into the list (or the script list) and to the
// log, which is called outside the lock.
template <class Key, class MakeLine>
void Report(std::set<Key> Refusals::*seen, const Key& key, bool script, MakeLine makeLine) {
  Refusals& r = R();
  void (*log)(const char*) = nullptr;
  std::string line;
  {
    std::lock_guard guard(r.lock);
    if (!(r.*seen).insert(key).second) return;
    // Built only for a new key, and with the lock held, so makeLine must not report anything
    // itself.
    line = makeLine();
    if (script) {
      r.scriptLines.push_back(line);
    } else {
      r.lines.push_back(line);
      r.count.store(r.lines.size(), std::memory_order_release);
    }
    log = r.log;
  }
  // The mutex is not recursive: a log that asked for the refusals from inside its call would
  // otherwise hang.
  if (log) log(line.c_str());
}

std::string Hex(HostAddr addr) {
  char at[16];
  std::snprintf(at, sizeof at, "0x%06X", addr);
  return at;
}

}  // namespace

void ReportRefused(const char* name, const char* why) {
  Report(&Refusals::reported, std::pair<const void*, const void*>{name, why}, false,
         [&] { return std::string("Host declaration ") + name + " is " + why + ": what needs it stays off"; });
}

void ReportUnwritable(HostAddr addr) {
  Report(&Refusals::unwritable, addr, false, [&] {
    return "Host code at " + Hex(addr) + " could not be made writable: nothing is written there";
  });
}

// The name alone is the key, so the same name with another entry address is not reported again.
void ReportUnmovableEntry(const char* name, HostAddr entry, std::span<const uint8_t> code) {
  Report(&Refusals::unmovable, static_cast<const void*>(name), false, [&] {
    std::string line = std::string("Host routine ") + name + " at " + Hex(entry) +
                       " starts with code the kit does not move (";
    for (size_t i = 0; i < code.size(); ++i) {
      char byte[4];
      std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", code[i]);
      line += byte;
    }
    return line + "): what needs it stays off";
  });
}

void ReportScriptRefused(const char* command, const char* why) {
  Report(&Refusals::scriptsReported, std::pair<const void*, const void*>{command, why}, true,
         [&] { return std::string("Script command ") + command + " not run: " + why; });
}

std::vector<std::string> RefusedScriptCommands() {
  std::lock_guard guard(R().lock);
  return R().scriptLines;
}

void SetRefusalLog(void (*log)(const char* line)) {
  std::vector<std::string> earlier;
  {
    std::lock_guard guard(R().lock);
    // Setting the log and copying the lines under one lock means that a line reported meanwhile
    // reaches the new log once, from the copy or from Report.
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

// The block is reserved at the first call; later calls give the same address.
HostAddr RefusedObjectSink() {
  static const HostAddr sink = HostArenaAlloc(0x10000, 16);
  return sink;
}

}  // namespace kit
