// Platform services on Windows: Win32, XInput (1.3 by ordinal 2, as the game's pads are read; else 1.4 or 9.1.0),
// the loader.
#include <windows.h>
// The kit's own names, not the API's narrow/wide macros.
#undef LoadLibrary
#undef GetPrivateProfileString

#include <cstdlib>
#include <ctime>
#include <string>

#include "kit/platform.h"
#include "kit/profile_string.h"
#include "kit/system_fonts.h"
#include "kit/window.h"

namespace kit {
namespace {

SystemTime FromNative(const SYSTEMTIME& t) {
  // The values go in by position, and SYSTEMTIME has the day of the week before the day of the
  // month, so SystemTime must keep that same order.
  return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

using XInputGetStateFn = DWORD(WINAPI*)(DWORD, void*);
// A library that has the entry stays loaded for good, because the returned pointer leads into it;
// one that lacks it is released before the next is tried.
XInputGetStateFn LoadXInput() {
  // XInput 1.3 first, its XInputGetState by ordinal 2 as the game's pads are read. A clean Windows 10 or 11 may
  // not have 1.3; 1.4 and 9.1.0 come with the system, and their entry is taken by name.
  if (HMODULE library = ::LoadLibraryA("xinput1_3.dll")) {
    if (FARPROC entry = ::GetProcAddress(library, MAKEINTRESOURCEA(2)))
      return reinterpret_cast<XInputGetStateFn>(reinterpret_cast<void*>(entry));
    ::FreeLibrary(library);
  }
  for (const char* name : {"xinput1_4.dll", "xinput9_1_0.dll"}) {
    HMODULE library = ::LoadLibraryA(name);
    if (library == nullptr) continue;
    if (FARPROC entry = ::GetProcAddress(library, "XInputGetState"))
      return reinterpret_cast<XInputGetStateFn>(reinterpret_cast<void*>(entry));
    ::FreeLibrary(library);
  }
  return nullptr;
}

// CreateThread hands over a single pointer, so the routine and its argument travel together in a
// heap block that the new thread owns once it runs.
struct ThreadStart {
  void (*routine)(void*);
  void* argument;
};
DWORD WINAPI RunThreadStart(LPVOID p) {
  // Copied and freed before the call, so that a routine that ends its thread without returning
  // leaves no block behind.
  const ThreadStart s = *static_cast<ThreadStart*>(p);
  delete static_cast<ThreadStart*>(p);
  s.routine(s.argument);
  return 0;
}

}  // namespace

// A null name means the executable that started the process, not the library this code may be
// linked into.
HostAddr GameImageBase() { return static_cast<HostAddr>(reinterpret_cast<uintptr_t>(::GetModuleHandleA(nullptr))); }

// The leading :: reaches the system's function; without it the name would resolve to this one and
// call itself without end.
int16_t GetAsyncKeyState(int virtualKey) { return ::GetAsyncKeyState(virtualKey); }
uint32_t GetForegroundWindow() { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(::GetForegroundWindow())); }

uint32_t XInputGetState(uint32_t pad, XInputState* state) {
  // Looked up on the first call only, and a failed search is remembered too.
  static const XInputGetStateFn getState = LoadXInput();
  if (getState == nullptr) return kErrorDeviceNotConnected;
  // The state goes through an untyped pointer, so only this check guards its layout: 4 bytes of
  // packet number and 12 of pad data.
  static_assert(sizeof(XInputState) == 16, "XINPUT_STATE");
  return getState(pad, state);
}

// Ticks, not time: 20,000,000 ticks apart at a frequency of 10,000,000 is two seconds.
int64_t QueryPerformanceCounter() {
  LARGE_INTEGER value;
  ::QueryPerformanceCounter(&value);
  return value.QuadPart;
}
int64_t QueryPerformanceFrequency() {
  LARGE_INTEGER value;
  ::QueryPerformanceFrequency(&value);
  return value.QuadPart;
}
SystemTime GetSystemTime() {
  SYSTEMTIME t;
  ::GetSystemTime(&t);
  return FromNative(t);
}
SystemTime GetLocalTime() {
  SYSTEMTIME t;
  ::GetLocalTime(&t);
  return FromNative(t);
}
int64_t Time() { return static_cast<int64_t>(std::time(nullptr)); }
void Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

// A string_view need not end in a zero, hence the std::string copy, which lives until the call
// returns.
LibraryHandle LoadLibrary(std::string_view fileName) { return ::LoadLibraryA(std::string(fileName).c_str()); }
void* GetProcAddress(LibraryHandle library, const char* name) {
  return library ? reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), name)) : nullptr;
}
void FreeLibrary(LibraryHandle library) {
  if (library) ::FreeLibrary(static_cast<HMODULE>(library));
}
bool IsModuleLoaded(std::string_view fileName) { return ::GetModuleHandleA(std::string(fileName).c_str()) != nullptr; }
// Accepts an address anywhere inside a module. The flag used also adds a reference to that module,
// which the caller gives back through FreeLibrary or FreeLibraryAndExitThread.
LibraryHandle ModuleHandleFromAddress(const void* address) {
  HMODULE module = nullptr;
  ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<LPCSTR>(address), &module);
  return module;
}
void ExitProcess(uint32_t code) { ::ExitProcess(code); }
bool StartThread(void (*routine)(void*), void* argument) {
  auto* start = new ThreadStart{routine, argument};
  HANDLE thread = ::CreateThread(nullptr, 0, RunThreadStart, start, 0, nullptr);
  if (thread == nullptr) {
    // The thread never began, so the block is still ours to free.
    delete start;
    return false;
  }
  ::CloseHandle(thread);
  return true;
}
int ProcessorCount() {
  DWORD_PTR process = 0, system = 0;
  if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) || process == 0) return 1;
  // One bit stands for each processor the process may run on: a mask of 0x0F gives 4.
  return __builtin_popcount(static_cast<uint32_t>(process));
}
// Unloading and leaving the thread must be one system call: after a separate FreeLibrary, the code
// to return to could already be unmapped.
void FreeLibraryAndExitThread(LibraryHandle library, uint32_t exitCode) {
  ::FreeLibraryAndExitThread(static_cast<HMODULE>(library), exitCode);
}
// Blocks the calling thread until the command has finished.
void RunShellCommand(std::string_view command) { std::system(std::string(command).c_str()); }

bool GetClientSize(uint32_t window, int32_t* width, int32_t* height) {
  RECT r;
  if (width == nullptr || height == nullptr || !::GetClientRect(reinterpret_cast<HWND>(static_cast<uintptr_t>(window)), &r))
    return false;
  *width = r.right - r.left;
  *height = r.bottom - r.top;
  return true;
}

std::string SystemFontFile(std::string_view windowsPath) { return std::string(windowsPath); }

uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer,
                                 uint32_t size, const char* fileName) {
  // The system would answer a null section or key with a list of names; here it gives an empty
  // text, and the default is not used.
  if (section == nullptr || key == nullptr) {
    if (size > 0) buffer[0] = '\0';
    return 0;
  }
  return ::GetPrivateProfileStringA(section, key, defaultText, buffer, size, fileName);
}

// Each key through the system's own service.
struct ProfileSnapshot::Keys {
  std::string fileName;
};

// Only the name is kept. Nothing is read yet, so each GetString sees the file as it is at that
// moment.
ProfileSnapshot::ProfileSnapshot(const char* fileName) : keys_(std::make_unique<Keys>()) {
  if (fileName != nullptr) keys_->fileName = fileName;
}

ProfileSnapshot::~ProfileSnapshot() = default;

uint32_t ProfileSnapshot::GetString(const char* section, const char* key, const char* defaultText, char* buffer,
                                    uint32_t size) const {
  return GetPrivateProfileString(section, key, defaultText, buffer, size, keys_->fileName.c_str());
}

}  // namespace kit
