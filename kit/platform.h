#pragma once
// Platform services behind the kit: what the module asks of Windows, XInput and the loader. The simulated
// host answers them on Linux from its virtual clock, injected input and its own game folder.
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/host_memory.h"

namespace kit {

// Base of the game's executable image (0x400000 unless relocated).
HostAddr GameImageBase();

// ---- keyboard, mouse buttons and windows ----
// Like GetAsyncKeyState: bit 15 set while the key is down.
int16_t GetAsyncKeyState(int virtualKey);
// Window handles are 32-bit values, as the host stores them.
uint32_t GetForegroundWindow();

// ---- pads, in the XInputGetState shape ----
struct XInputGamepad {
  uint16_t buttons;
  uint8_t leftTrigger;
  uint8_t rightTrigger;
  int16_t thumbLX, thumbLY, thumbRX, thumbRY;
};
struct XInputState {
  uint32_t packetNumber;
  XInputGamepad gamepad;
};
inline constexpr uint32_t kErrorSuccess = 0;
inline constexpr uint32_t kErrorDeviceNotConnected = 1167;
uint32_t XInputGetState(uint32_t pad, XInputState* state);

// ---- clocks ----
int64_t QueryPerformanceCounter();
int64_t QueryPerformanceFrequency();
struct SystemTime {
  uint16_t year, month, dayOfWeek, day, hour, minute, second, milliseconds;
};
SystemTime GetSystemTime();  // UTC
SystemTime GetLocalTime();
int64_t Time();  // seconds since 1970, like time()
void Sleep(uint32_t milliseconds);

// ---- libraries and the process ----
using LibraryHandle = void*;
// A name ending in .dll maps to the matching shared object.
LibraryHandle LoadLibrary(std::string_view fileName);
void* GetProcAddress(LibraryHandle library, const char* name);
void FreeLibrary(LibraryHandle library);
// Whether a module of this file name is loaded in the process.
bool IsModuleLoaded(std::string_view fileName);
// The handle of the module that contains `address`, its load count raised by one.
LibraryHandle ModuleHandleFromAddress(const void* address);
[[noreturn]] void ExitProcess(uint32_t code);
// Runs routine(argument) on a new thread of its own; false when no thread could be started.
bool StartThread(void (*routine)(void*), void* argument);
// How many processors the process may run on (its affinity), at least 1.
int ProcessorCount();
// Ends the calling thread after giving up one load-count reference of `library`, in one step, so that a
// thread running inside that library is never left without it.
[[noreturn]] void FreeLibraryAndExitThread(LibraryHandle library, uint32_t exitCode);
// Runs a command of the system command shell ("start <url>" opens a page).
void RunShellCommand(std::string_view command);

// ---- Direct3D device reset notifications ----
// Each callback runs on the game thread: the first before every reset of the host's device, the second after
// every reset that succeeded.
void SubscribeBeforeDeviceReset(void (*callback)());
void SubscribeAfterDeviceReset(void (*callback)());
// The notifications come from the device's own Reset, whose method-table slot is redirected once a table, as soon
// as the host has made its device: the subscriptions ask for that, and the frame work asks again (the game makes its
// device after it loads the module, and a new one at each resolution change).
void WatchDeviceResets();

}  // namespace kit
