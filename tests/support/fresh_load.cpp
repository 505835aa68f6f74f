#include "tests/support/fresh_load.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <vector>
#include <string>
#include <string_view>

#include "kit/host_memory.h"
#include "plugin/plugin.h"
#include "sim/sim.h"
#include "sim/voting_window.h"

#include "tests/support/sanitizers.h"

namespace testing_support {
namespace {

// What a library's fresh load is made of. Plain data, filled before any constructor of the program runs.
struct KeptLibrary {
  const char* name;                       // the file name the loader knows it by
  uintptr_t dataStart, dataEnd;           // its writable data after the relocations, .bss included
  std::byte* data;                        // that data as the loader left it, before the initialisers
  uintptr_t tlsImage;                     // its thread-local initial image, if it has one
  size_t tlsFileSize, tlsMemorySize;
  using Routine = void (*)();
  Routine* initialisers;
  size_t initialiserCount;
  Routine* finalisers;
  size_t finaliserCount;
  bool found;
};

// In load order: the host first, the module on top of it.
KeptLibrary g_libraries[] = {
    {"libtrennic_host.so", 0, 0, nullptr, 0, 0, 0, nullptr, 0, nullptr, 0, false},
    {"libtrennic_module_tests.so", 0, 0, nullptr, 0, 0, 0, nullptr, 0, nullptr, 0, false},
};

int KeepLibrary(dl_phdr_info* info, size_t, void*) {
  const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
  for (KeptLibrary& library : g_libraries) {
    const std::string_view name = library.name;
    if (path.size() < name.size() || path.substr(path.size() - name.size()) != name) continue;
    const uintptr_t base = info->dlpi_addr;
    uintptr_t loadStart = 0, loadEnd = 0, relroEnd = 0;
    const ElfW(Dyn)* dynamic = nullptr;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
      const ElfW(Phdr)& h = info->dlpi_phdr[i];
      if (h.p_type == PT_LOAD && (h.p_flags & PF_W)) {
        loadStart = base + h.p_vaddr;
        loadEnd = loadStart + h.p_memsz;
      } else if (h.p_type == PT_GNU_RELRO) {
        relroEnd = base + h.p_vaddr + h.p_memsz;
      } else if (h.p_type == PT_TLS) {
        library.tlsImage = base + h.p_vaddr;
        library.tlsFileSize = h.p_filesz;
        library.tlsMemorySize = h.p_memsz;
      } else if (h.p_type == PT_DYNAMIC) {
        dynamic = reinterpret_cast<const ElfW(Dyn)*>(base + h.p_vaddr);
      }
    }
    if (loadStart == 0 || dynamic == nullptr) return 0;
    // The part that stays read-only after the relocations (constant tables, the offset table) never changes.
    library.dataStart = std::clamp(relroEnd, loadStart, loadEnd);
    library.dataEnd = loadEnd;
    const size_t size = library.dataEnd - library.dataStart;
    library.data = static_cast<std::byte*>(std::malloc(size));
    if (library.data == nullptr) return 0;
    std::memcpy(library.data, reinterpret_cast<const void*>(library.dataStart), size);
    // The initialiser and finaliser arrays' entries are offsets from the load address (the loader does not adjust
    // them in place).
    for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d) {
      if (d->d_tag == DT_INIT_ARRAY) library.initialisers = reinterpret_cast<KeptLibrary::Routine*>(base + d->d_un.d_ptr);
      if (d->d_tag == DT_INIT_ARRAYSZ) library.initialiserCount = d->d_un.d_val / sizeof(KeptLibrary::Routine);
      if (d->d_tag == DT_FINI_ARRAY) library.finalisers = reinterpret_cast<KeptLibrary::Routine*>(base + d->d_un.d_ptr);
      if (d->d_tag == DT_FINI_ARRAYSZ) library.finaliserCount = d->d_un.d_val / sizeof(KeptLibrary::Routine);
    }
    library.found = true;
  }
  return 0;
}

// The environment the program started with (tests set variables for the module and the runner they start).
char** g_startEnvironment = nullptr;

void KeepEnvironment(char** environment) {
  if (environment == nullptr) return;
  size_t count = 0;
  while (environment[count] != nullptr) ++count;
  g_startEnvironment = static_cast<char**>(std::calloc(count + 1, sizeof(char*)));
  if (g_startEnvironment == nullptr) return;
  for (size_t i = 0; i < count; ++i) g_startEnvironment[i] = strdup(environment[i]);
}

void RestoreEnvironment() {
  if (g_startEnvironment == nullptr) return;
  clearenv();
  for (char** entry = g_startEnvironment; *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    setenv(std::string(text.substr(0, equals)).c_str(), std::string(text.substr(equals + 1)).c_str(), 1);
  }
}

// Runs before any library's initialisers (the loader runs an executable's pre-initialisers first), after the
// relocations: the data is as a fresh load has it. The loader hands it the program's arguments and environment.
void KeepFreshLoads(int, char**, char** environment) {
  dl_iterate_phdr(&KeepLibrary, nullptr);
  KeepEnvironment(environment);
}
[[gnu::section(".preinit_array"), gnu::used]] void (*const kKeepFreshLoads)(int, char**, char**) = &KeepFreshLoads;

// The library's thread-local data of this thread back to its initial image.
void ResetThreadLocals(const KeptLibrary& library) {
  if (library.tlsMemorySize == 0) return;
  void* handle = dlopen(library.name, RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return;
  void* block = nullptr;
  if (dlinfo(handle, RTLD_DI_TLS_DATA, &block) == 0 && block != nullptr) {
    std::memcpy(block, reinterpret_cast<const void*>(library.tlsImage), library.tlsFileSize);
    std::memset(static_cast<std::byte*>(block) + library.tlsFileSize, 0, library.tlsMemorySize - library.tlsFileSize);
  }
  dlclose(handle);
}

#ifdef TRENNIC_ASAN
// The leak check runs when the program ends. A fresh load drops the heap memory the load before still held, as a
// process of its own would at its exit, where that memory counts as reachable from the libraries' data. So the
// words of that data, as the finalisers left it, are kept where the check scans for pointers: a run of many tests
// then reports only the memory a test lost itself. Only the words that are not zero are kept; the data is mostly
// zero. Libraries the module loaded itself, which a fresh load unloads for good, are kept the same way. The data
// is read whole, the sanitizer's red zones between globals included.
__attribute__((no_sanitize("address"))) void KeepReachableForLeakCheck(uintptr_t dataStart, uintptr_t dataEnd) {
  constexpr size_t kChunkWords = size_t{1} << 21;  // 16 MiB of kept words a region
  static uintptr_t* chunk = nullptr;
  static size_t used = kChunkWords;
  const auto* word = reinterpret_cast<const uintptr_t*>((dataStart + sizeof(uintptr_t) - 1) & ~(sizeof(uintptr_t) - 1));
  const auto* end = reinterpret_cast<const uintptr_t*>(dataEnd & ~(sizeof(uintptr_t) - 1));
  for (; word < end; ++word) {
    if (*word == 0) continue;
    if (used == kChunkWords) {
      void* fresh = mmap(nullptr, kChunkWords * sizeof(uintptr_t), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (fresh == MAP_FAILED) return;
      chunk = static_cast<uintptr_t*>(fresh);
      used = 0;
      __lsan_register_root_region(chunk, kChunkWords * sizeof(uintptr_t));
    }
    chunk[used++] = *word;
  }
}
#else
void KeepReachableForLeakCheck(uintptr_t, uintptr_t) {}
#endif

// The libraries the module loaded itself from the program's folder (the chat library and its stand-ins) are
// unloaded for good, as the game's exit would: the next test's module loads them afresh.
struct LoadedByModule {
  std::string folder;
  std::vector<std::string> paths;
};

int FindLoadedByModule(dl_phdr_info* info, size_t, void* data) {
  auto& loaded = *static_cast<LoadedByModule*>(data);
  const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
  if (!path.starts_with(loaded.folder)) return 0;
  for (const KeptLibrary& library : g_libraries)
    if (path.ends_with(library.name)) return 0;
  loaded.paths.emplace_back(path);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& h = info->dlpi_phdr[i];
    if (h.p_type == PT_LOAD && (h.p_flags & PF_W))
      KeepReachableForLeakCheck(info->dlpi_addr + h.p_vaddr, info->dlpi_addr + h.p_vaddr + h.p_memsz);
  }
  return 0;
}

void UnloadLibrariesLoadedByModule() {
  std::error_code ec;
  LoadedByModule loaded{std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string() + "/", {}};
  if (ec) return;
  dl_iterate_phdr(&FindLoadedByModule, &loaded);
  for (const std::string& path : loaded.paths) {
    // Every open of it closed (the loop's own too), within a bound should one of them never let go.
    for (int opens = 0; opens < 64; ++opens) {
      void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
      if (handle == nullptr) break;
      dlclose(handle);
      dlclose(handle);
    }
  }
}


// The system's libraries (the video system's drivers, which the voting window's shutdown unloads, among them) stay
// loaded for the rest of the run, as they would in a process of its own: what they hold stays theirs, and the next
// voting window finds them loaded.
int PinSystemLibrary(dl_phdr_info* info, size_t, void* programFolder) {
  const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
  if (path.empty() || path.starts_with(*static_cast<const std::string*>(programFolder))) return 0;
  dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

void PinSystemLibraries() {
  std::error_code ec;
  const std::string folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string() + "/";
  if (!ec) dl_iterate_phdr(&PinSystemLibrary, const_cast<std::string*>(&folder));
}

}  // namespace

// How long a chat session takes at most to end once its server is gone (its connect and its login each give up
// after 10 s), with room for a loaded machine.
constexpr int kThreadEndSeconds = 120;

bool FreshLoadKept() {
  return std::all_of(std::begin(g_libraries), std::end(g_libraries), [](const KeptLibrary& l) { return l.found; });
}

void ReloadModuleAndHost(const std::function<void()>& asTheModuleGoes) {
  if (!FreshLoadKept()) return;
  std::byte* hostMemory = kit::HostBase();
  // The game frees the module only once its chat session has given back the module's reference: that thread may
  // still be in the chat library or the module, so both go only once it has ended (the test's chat servers have
  // gone with the test, so its session ends; connecting and logging in give up within seconds).
  if (!sim::JoinStartedThreads(kThreadEndSeconds)) {
    std::fputs("fresh load: a thread the module started still runs (a chat server left up?)\n", stderr);
    std::abort();
  }
  if (asTheModuleGoes) asTheModuleGoes();
  // As the game frees the module (not at its exit): its other threads stop, its hooks go.
  DllMain(nullptr, kDllProcessDetach, nullptr);
  // What was loaded on top of the host (the chat library, a test's own copy of the module) goes while the host
  // still answers: their finalisers may call it.
  UnloadLibrariesLoadedByModule();
  for (size_t i = std::size(g_libraries); i-- > 0;) {
    const KeptLibrary& library = g_libraries[i];
    for (size_t f = library.finaliserCount; f-- > 0;) library.finalisers[f]();
  }
  // The video system a voting window brought up goes too (a test that ends its own display shuts it before).
  PinSystemLibraries();
  sim::ShutDownVotingWindow();
  munmap(hostMemory, size_t{1} << 32);
  for (const KeptLibrary& library : g_libraries) {
    KeepReachableForLeakCheck(library.dataStart, library.dataEnd);
    std::memcpy(reinterpret_cast<void*>(library.dataStart), library.data, library.dataEnd - library.dataStart);
    ResetThreadLocals(library);
  }
  for (const KeptLibrary& library : g_libraries) {
    for (size_t i = 0; i < library.initialiserCount; ++i) library.initialisers[i]();
  }
  RestoreEnvironment();
  sim::Boot();
  DllMain(nullptr, kDllProcessAttach, nullptr);
}

}  // namespace testing_support
