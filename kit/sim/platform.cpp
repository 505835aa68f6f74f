// Platform services of the simulated host: input, clocks, libraries and the process.
#include "kit/platform.h"

#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/sleeps.h"
#include "sim/state.h"

namespace {

kit::SystemTime Split(int64_t epochSeconds, int milliseconds) {
  const std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return kit::SystemTime{static_cast<uint16_t>(tm.tm_year + 1900), static_cast<uint16_t>(tm.tm_mon + 1),
                         static_cast<uint16_t>(tm.tm_wday),        static_cast<uint16_t>(tm.tm_mday),
                         static_cast<uint16_t>(tm.tm_hour),        static_cast<uint16_t>(tm.tm_min),
                         static_cast<uint16_t>(tm.tm_sec),         static_cast<uint16_t>(milliseconds)};
}

int64_t UtcSeconds() {
  const auto& s = sim::detail::S();
  return s.utcEpochAtBoot + s.nanos / 1'000'000'000;
}

int Milliseconds() { return static_cast<int>((sim::detail::S().nanos / 1'000'000) % 1000); }

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// "halvex_twitch.dll" -> "libhalvex_twitch.so"; other names are used as given.
// Where tests have put a library of a .dll name instead (sim::SetLibraryFile).
std::map<std::string, std::string>& LibraryFiles() {
  static std::map<std::string, std::string> files;
  return files;
}

std::string SharedObjectName(std::string_view fileName) {
  const auto placed = LibraryFiles().find(Lower(fileName));
  if (placed != LibraryFiles().end()) return placed->second;
  std::string name(fileName);
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".dll") {
    const auto slash = name.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    const std::string base = name.substr(dir.size(), name.size() - dir.size() - 4);
    name = dir + "lib" + base + ".so";
    // The build puts our own libraries beside the host library, as the game's folder holds them: looked up there
    // by path, since a sanitizer's dlopen searches its own run path, not the host library's.
    if (dir.empty()) {
      Dl_info self{};
      if (dladdr(reinterpret_cast<void*>(&SharedObjectName), &self) != 0 && self.dli_fname != nullptr) {
        const auto beside = std::filesystem::path(self.dli_fname).parent_path() / name;
        if (std::filesystem::exists(beside)) return beside.string();
      }
    }
  }
  return name;
}

// The threads StartThread started that nobody has joined yet. A Windows thread's handle is closed at once; these
// stay joinable so that the tests' fresh load knows when the last one has left the module and the chat library.
struct StartedThreads {
  std::mutex mutex;
  std::vector<pthread_t> threads;
};

StartedThreads& Started() {
  static StartedThreads started;
  return started;
}

}  // namespace

namespace sim {

bool JoinStartedThreads(int limitSeconds) {
  std::vector<pthread_t> threads;
  {
    std::lock_guard lock(Started().mutex);
    threads.swap(Started().threads);
  }
  timespec until{};
  clock_gettime(CLOCK_REALTIME, &until);
  until.tv_sec += limitSeconds;
  std::vector<pthread_t> running;
  for (pthread_t thread : threads)
    if (pthread_timedjoin_np(thread, nullptr, &until) != 0) running.push_back(thread);
  std::lock_guard lock(Started().mutex);
  Started().threads.insert(Started().threads.end(), running.begin(), running.end());
  return running.empty();
}

void SetLibraryFile(std::string_view dllName, std::string path) { LibraryFiles()[Lower(dllName)] = std::move(path); }

void SetUtc(const kit::SystemTime& utc) {
  std::tm tm{};
  tm.tm_year = utc.year - 1900;
  tm.tm_mon = utc.month - 1;
  tm.tm_mday = utc.day;
  tm.tm_hour = utc.hour;
  tm.tm_min = utc.minute;
  tm.tm_sec = utc.second;
  detail::S().utcEpochAtBoot = static_cast<int64_t>(timegm(&tm)) - detail::S().nanos / 1'000'000'000;
}

void SetLocalOffsetMinutes(int minutes) { detail::S().localOffsetMinutes = minutes; }
void AdvanceClock(double seconds) { detail::S().nanos += static_cast<int64_t>(seconds * 1e9); }
double VirtualSeconds() { return static_cast<double>(detail::S().nanos) / 1e9; }
Sleeps GameThreadSleeps() { return {detail::S().gameThreadSleeps, detail::S().gameThreadSleptMs}; }

}  // namespace sim

namespace kit {

HostAddr GameImageBase() { return 0x400000; }

int16_t GetAsyncKeyState(int vk) {
  return (vk > 0 && vk < 256 && sim::detail::S().keys[vk]) ? static_cast<int16_t>(0x8000) : 0;
}

uint32_t GetForegroundWindow() { return sim::detail::S().gameInForeground ? sim::GameWindowHandle() : 0x00020040; }

uint32_t XInputGetState(uint32_t pad, XInputState* state) {
  auto& s = sim::detail::S();
  if (pad > 3) return kErrorDeviceNotConnected;
  ++s.padPolls[pad];
  if (!s.padConnected[pad]) return kErrorDeviceNotConnected;
  if (s.padError[pad] != kErrorSuccess) return s.padError[pad];
  state->packetNumber = s.padPackets[pad];
  state->gamepad = s.pads[pad];
  return kErrorSuccess;
}

int64_t QueryPerformanceFrequency() { return 10'000'000; }
int64_t QueryPerformanceCounter() { return 1'000'000'000 + sim::detail::S().nanos / 100; }

SystemTime GetSystemTime() { return Split(UtcSeconds(), Milliseconds()); }
SystemTime GetLocalTime() {
  return Split(UtcSeconds() + sim::detail::S().localOffsetMinutes * 60LL, Milliseconds());
}
int64_t Time() { return UtcSeconds(); }

// Background tasks sleep for real, the virtual clock moving with the frames; the game thread's sleep is recorded
// and moves the virtual clock, so no test waits for a frozen picture.
void Sleep(uint32_t milliseconds) {
  auto& s = sim::detail::S();
  if (std::this_thread::get_id() != s.gameThread) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  ++s.gameThreadSleeps;
  s.gameThreadSleptMs += milliseconds;
  s.nanos += static_cast<int64_t>(milliseconds) * 1'000'000;
}

LibraryHandle LoadLibrary(std::string_view fileName) {
  return dlopen(SharedObjectName(fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
}

int ProcessorCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  return std::max(1, CPU_COUNT(&set));
}

bool StartThread(void (*routine)(void*), void* argument) {
  struct Start {
    void (*routine)(void*);
    void* argument;
  };
  auto* start = new Start{routine, argument};
  std::lock_guard lock(Started().mutex);
  // Those that have ended are joined now, so that a long run of chat sessions keeps no ended threads.
  std::erase_if(Started().threads, [](pthread_t t) { return pthread_tryjoin_np(t, nullptr) == 0; });
  pthread_t thread;
  const int failed = pthread_create(
      &thread, nullptr,
      [](void* p) -> void* {
        const Start s = *static_cast<Start*>(p);
        delete static_cast<Start*>(p);
        s.routine(s.argument);
        return nullptr;
      },
      start);
  if (failed) {
    delete start;
    return false;
  }
  Started().threads.push_back(thread);
  return true;
}

void FreeLibraryAndExitThread(LibraryHandle library, uint32_t) {
  FreeLibrary(library);
  pthread_exit(nullptr);
}

void* GetProcAddress(LibraryHandle library, const char* name) { return library ? dlsym(library, name) : nullptr; }

void FreeLibrary(LibraryHandle library) {
  if (library) dlclose(library);
}

bool IsModuleLoaded(std::string_view fileName) {
  struct Search {
    std::string wanted;
    bool found = false;
  } search{Lower(SharedObjectName(fileName)), false};
  const auto slash = search.wanted.find_last_of('/');
  if (slash != std::string::npos) search.wanted = search.wanted.substr(slash + 1);
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        std::string path = info->dlpi_name ? Lower(info->dlpi_name) : "";
        const auto cut = path.find_last_of('/');
        if (cut != std::string::npos) path = path.substr(cut + 1);
        if (path == s->wanted) s->found = true;
        return s->found ? 1 : 0;
      },
      &search);
  return search.found;
}

LibraryHandle ModuleHandleFromAddress(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return nullptr;
  return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

void ExitProcess(uint32_t code) { throw sim::ProcessExit{code}; }

void RunShellCommand(std::string_view command) {
  sim::RecordEvent("shell " + std::string(command));
  std::fprintf(stderr, "simulated host: shell command recorded: %.*s\n", static_cast<int>(command.size()),
               command.data());
}


}  // namespace kit
