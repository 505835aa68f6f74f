#pragma once
// The simulated host: a small game of our own behind the kit, driven by tests and the runner.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/host_input.h"
#include "kit/host_memory.h"
#include "kit/platform.h"

namespace sim {

// Reserves host memory and writes the boot image. Runs on first use of host memory; calling it again does nothing.
void Boot();

struct Options {
  int width = 640;
  int height = 480;
  int fps = 30;
};
// Screen size and frame rate; the screen record and the frame buffer follow.
void Configure(const Options& options);
// The screen record's second size pair (+0x0C/+0x10) apart from the first (+0x04/+0x08, the frame buffer's), so
// that a mix-up of the two shows; 0 by 0 makes it follow the first again.
void SetSecondScreenSize(int width, int height);
const Options& CurrentOptions();

// The game version the host's version words announce: 100, 110, 120 (Steam) or 0 (none); the kit detects it
// again, so tests run the 1.1 and Steam paths. The boot image stays 1.0's.
void SetGameVersion(int version);

// The kit refuses unconfirmed declarations (kSimChoice) as the Windows backend does: every one, or only the one
// of this name, so that the rest of the simulated host runs on (its own use of that declaration is refused too).
// Until AcceptUnconfirmed; both can be called at any time.
void RefuseUnconfirmed(const char* name = nullptr);
void AcceptUnconfirmed();

// ---- frame loop ----
void RunFrames(int count);
uint64_t FrameCount();

// ---- input ----
void KeyDown(int virtualKey);
void KeyUp(int virtualKey);
bool IsKeyHeld(int virtualKey);
// Whether the game window is in front; the foreground window handle follows.
void SetGameInForeground(bool inFront);
uint32_t GameWindowHandle();
// The pad's button bits, as the XInput state reports them.
enum PadButton : uint16_t {
  kPadUp = kit::kXInputDpadUp, kPadDown = kit::kXInputDpadDown, kPadLeft = kit::kXInputDpadLeft,
  kPadRight = kit::kXInputDpadRight, kPadStart = kit::kXInputStart, kPadBack = kit::kXInputBack,
  kPadLS = kit::kXInputLeftThumb, kPadRS = kit::kXInputRightThumb, kPadLB = kit::kXInputLeftShoulder,
  kPadRB = kit::kXInputRightShoulder, kPadA = kit::kXInputA, kPadB = kit::kXInputB, kPadX = kit::kXInputX,
  kPadY = kit::kXInputY,
};
void SetPadConnected(int pad, bool connected);
void SetPadState(int pad, const kit::XInputGamepad& gamepad);
kit::XInputGamepad PadState(int pad);
// A connected pad that answers this error code instead of its state (0: it answers normally).
void SetPadFailure(int pad, uint32_t error);
// The controller configuration the player picks in the game's menu: pad 0's mode word (+0xD4), 0 at boot. The game
// reads its camera button by it (Select, or the D-pad's up in mode 1).
void SetPadMode(int16_t mode);
// Runs every frame right after the game made its pad words again, in the game's process before the module's step:
// a stand-in for what else the game writes there (its scripts, another plug-in). Empty to stop; the test fixture
// stops it after each test.
void SetGamePadWriter(std::function<void()> write);
// Counts the XInputGetState calls made for a pad (so tests can see the module's retry timers).
int PadPollCount(int pad);
// Mouse wheel: positive up, negative down; lands in the host mouse record at the next frame's input update.
void MoveMouseWheel(int notches);
// Mouse movement: lands in the host mouse record's movement at the next frame's input update, for that frame.
void MoveMouse(float dx, float dy);

// ---- clocks ----
// Virtual time: the performance counter, UTC and local time advance with each frame by 1/fps seconds.
void SetUtc(const kit::SystemTime& utc);
void SetLocalOffsetMinutes(int minutes);
void AdvanceClock(double seconds);
// The game's time (`TimeInMilliseconds`) jumps ahead, the frames between not run: what the game times by it (a
// ped's flee from a fire) comes due at the next game process.
void SkipGameTime(uint32_t ms);
double VirtualSeconds();

// ---- events that the host reaches on demand ----
// The host resets its device through the device's Reset method (its method-table slot, as the game does; the
// kit's notifications run around it once the module redirected the slot). False when the reset failed
// (default-pool objects still alive): the device stays lost and the second notification is not sent.
bool FireDeviceReset();
// The player picks another resolution in the game's menu, between frames: RenderWare is shut down (its call at
// ShutdownRenderWareSite), its engine ends with its device, the screen record takes the new size, a new engine makes
// a new device at a new address, and its start (the call at InitialiseRenderWareSite) makes a new render camera and
// frame raster at that size. False, with nothing done, for a side outside kMinScreenSide to kMaxScreenSide.
inline constexpr int kMinScreenSide = 64, kMaxScreenSide = 4096;
bool ChangeResolution(int width, int height);
void ReachAutosaveTrigger();
void ReachSaveMenu();
// A ped drops money: runs the money-pickup site with the host's amount.
void DropMoney(float x, float y, float z, uint32_t amount);
// A command of the host's running script reads its parameters: through `ScriptParametersSite`, inside the host's
// command routine (the frame loop does it once a frame while the host's scripts run).
void ReachScriptParameterRead();

// ---- libraries ----
// Loads the library of a .dll name from this file instead (a missing file: the library is missing).
void SetLibraryFile(std::string_view dllName, std::string path);

// ---- threads ----
// Waits until every thread kit::StartThread started has ended (the module's chat session: it ends once its server
// is gone), at most `limitSeconds`; false when one still runs then. A program that unloads the module and the chat
// library while it goes on must wait for them first, as the game frees the module only after its last thread.
bool JoinStartedThreads(int limitSeconds);

// ---- memory and faults ----
// Makes host code [addr, addr + size) a range whose page protection cannot be lifted (for this run): the code
// writers then write nothing there and log it, as on Windows when the protection cannot be changed.
void SetCodeUnwritable(HostAddr addr, uint32_t size);
// Whether host memory [addr, addr + size) is mapped (sim/HOST.md, regions), and writable too (not code): any other
// access faults as it would in the game.
bool HostReadable(HostAddr addr, uint32_t size);
bool HostWritable(HostAddr addr, uint32_t size);
// The calls the real host would have crashed on and the simulated host counted instead (stale or foreign script
// handles, a model set or created before it is loaded, weapon info outside its table, an entity added to the world
// twice): each counter that is not 0, by name.
struct FaultCount {
  const char* name;
  int count;
};
std::vector<FaultCount> HostFaults();
// Sets every such counter back to 0.
void ClearHostFaults();

// ---- process ----
// Tests intercept the module's ExitProcess: it throws this instead of ending the process.
struct ProcessExit {
  uint32_t code;
};

// ---- frame cost ----
// Runs frames while timing them with the monotonic clock: the whole frames, and within them the host's own code,
// the module's own code, the simulated device's drawing done for each, and the host routines the module calls;
// besides, the processor time of the other threads. Seconds over all the frames.
struct FrameCost {
  int frames = 0;
  double total = 0;  // real time of the game thread, which the next three split
  double host = 0, module = 0;
  double hostDrawing = 0, moduleDrawing = 0;
  // The host's routines the module called (its texts, rectangles, lookups), their drawing included.
  double hostForModule = 0;
  // Processor time of every thread but the game thread: the module's chat session, saves, model imports and the
  // filters' tile tasks.
  double otherThreads = 0;
};
FrameCost ProfileFrames(int frames);

// ---- screenshots ----
bool SaveScreenshot(const std::string& pngPath);

}  // namespace sim
