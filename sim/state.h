#pragma once
// Internal state of the simulated host, shared by its files.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <type_traits>
#include <string>
#include <thread>
#include <vector>

#include "kit/host_calls.h"
#include "kit/code_writer.h"
#include "kit/host_sites.h"
#include "sim/device/host_textures.h"
#include "sim/sim.h"
#include "sim/world.h"

namespace sim::detail {

// Host routines that the simulated host places where the module does not call them itself: the routines the kept
// calls reach (at the sites' declared routines where the kit names one), and the game's process routine.
inline constexpr HostAddr kGameProcessRoutine = 0x48C850;
inline constexpr HostAddr kFrameEndRoutine = 0x48E430;
inline constexpr HostAddr kPostRenderRoutine = 0x4A5A80;
inline constexpr HostAddr kEntityRenderRoutine = 0x5A6100;
inline constexpr HostAddr kCranesRoutine = kGameProcessSite.callee;
inline constexpr HostAddr kTimedDecayRoutine = kTimedDecaySite.callee;
inline constexpr HostAddr kAutosaveTriggerRoutine = kAutosaveTriggerSite.callee;
inline constexpr HostAddr kSaveMenuRoutine = kSaveMenuSite.callee;

// Regions of the 32-bit space: the game image, the host heap, module thunks, the module arena, the frame buffer.
inline constexpr HostAddr kHeapStart = 0x01000000, kHeapEnd = 0x0F000000;
inline constexpr HostAddr kThunkStart = 0x10001000, kThunkEnd = 0x10FFF000;
inline constexpr HostAddr kArenaStart = 0x20000000, kArenaEnd = 0x30000000;
inline constexpr HostAddr kFrameBufferAddr = 0x40000000, kFrameBufferEnd = 0x44000000;  // 64 MiB: 4096 x 4096
// The regions mapped readable and writable; every other host address faults (the code range is made read-only
// after boot).
struct Region {
  HostAddr start, end;
};
// A raster lock with rows wider than the frame buffer's hands out a copy here (routines/raster_routines.cpp).
inline constexpr HostAddr kLockedRasterStart = 0x60000000, kLockedRasterEnd = 0x80000000;
inline constexpr Region kMappedRegions[] = {
    {0x00400000, 0x01000000},  // the game image: its code and data
    {kHeapStart, kHeapEnd},     {kThunkStart, kThunkEnd}, {kArenaStart, kArenaEnd},
    {kFrameBufferAddr, kFrameBufferEnd},      {kLockedRasterStart, kLockedRasterEnd},
};
// Whether every byte of [addr, addr + size) lies in a mapped region.
bool Mapped(HostAddr addr, uint32_t size);
// The game image's code: read-only after boot; only the kit's code writers lift it.
inline constexpr HostAddr kCodeStart = 0x00401000, kCodeEnd = 0x005F0000;

struct State {
  Options options;
  int secondScreenWidth = 0, secondScreenHeight = 0;  // sim::SetSecondScreenSize
  uint64_t frame = 0;

  // One virtual clock: nanoseconds since boot; UTC at boot; local offset. Atomic, since the module's own
  // threads read the performance counter too.
  std::atomic<int64_t> nanos{0};
  // Game time runs beside it at the host's time scale (the scale the time step was last worked out for); the
  // pause-mode clock runs as game time does and on through a pause.
  int64_t gameNanos = 0;
  int64_t pauseModeNanos = 0;
  float appliedTimeScale = 1.0f;
  bool stepPaused = false;  // the time step was last worked out for a paused game (0)
  int64_t utcEpochAtBoot = 1767268800;  // 2026-01-01T12:00:00Z
  int localOffsetMinutes = 60;
  // The thread that booted the host plays the game; its sleeps are recorded, not waited.
  std::thread::id gameThread;
  int gameThreadSleeps = 0;
  int64_t gameThreadSleptMs = 0;

  std::array<bool, 256> keys{};
  bool gameInForeground = true;
  std::array<kit::XInputGamepad, 4> pads{};
  std::array<bool, 4> padConnected{};
  std::array<uint32_t, 4> padPackets{};
  std::array<int, 4> padPolls{};
  std::array<uint32_t, 4> padError{};
  std::function<void()> gamePadWriter;  // sim::SetGamePadWriter
  int pendingWheel = 0;
  float pendingMouseX = 0.0f, pendingMouseY = 0.0f;
  bool cameraBusy = false;
  int32_t cameraState = 0;
  bool screenFullyFaded = false;  // sim::SetScreenFullyFaded
  bool hudTextLine = false;       // sim::ShowHudTextLine

  HostAddr heapTop = kHeapStart;
};

State& S();

// Host heap: zeroed, never freed.
HostAddr HeapAlloc(uint32_t size, uint32_t align = 16);
// One past the highest slot the host has handed out of the pool whose record this is (0 when none): loops over
// live entities stop there.
int32_t PoolHighWater(HostAddr pool);
// Writes the near call / jump bytes of a host instruction.
void WriteCall(HostAddr site, HostAddr target);

// The plain signature of a site declaration.
template <class Site>
struct SiteSignatureOf;
template <class Form>
struct SiteSignatureOf<HostSite<Form>> {
  using type = typename kit::CallForm<Form>::Signature;
};
template <class Form>
struct SiteSignatureOf<HostJumpSite<Form>> {
  using type = typename kit::CallForm<Form>::Signature;
};
template <class Site>
using SiteSignature = typename SiteSignatureOf<Site>::type;
// The calling convention of the call a site makes (of the routine a jump site's routine replacement stands for).
template <class Site>
struct SiteFormOf;
template <class Form>
struct SiteFormOf<HostSite<Form>> {
  using type = Form;
};
template <class Form>
struct SiteFormOf<HostJumpSite<Form>> {
  using type = Form;
};
template <class Site>
inline constexpr int SiteConvention = static_cast<int>(kit::CallForm<typename SiteFormOf<Site>::type>::convention);
template <class Site>
inline constexpr bool IsJumpSite = false;
template <class Form>
inline constexpr bool IsJumpSite<HostJumpSite<Form>> = true;

template <class Sig>
struct SiteRunner;
template <class R, class... A>
struct SiteRunner<R(A...)> {
  static R Run(bool jumpSite, int convention, HostAddr addr, const char* name, const std::function<R(A...)>& original,
               A... args) {
    RecordEvent("site ", name);
    // A jump site runs its own instructions (a call among them too) until a jump is written over them.
    const HostAddr dest = jumpSite && kit::Read<uint8_t>(addr) != 0xE9 ? 0 : kit::BranchDestination(addr);
    // For a trampoline at a jump site: the site's own code, which it runs in place of the displaced bytes.
    const kit::detail::DisplacedCode outer = kit::detail::t_displacedCode;
    kit::detail::t_displacedCode = {&typeid(R(A...)), original ? &original : nullptr};
    struct Restore {
      kit::detail::DisplacedCode saved;
      ~Restore() { kit::detail::t_displacedCode = saved; }
    } restore{outer};
    if constexpr (std::is_void_v<R>) {
      if (dest != 0) kit::CallWith<R, A...>(convention, dest, name, args...);
      else original(args...);
    } else {
      const R result = dest != 0 ? kit::CallWith<R, A...>(convention, dest, name, args...) : original(args...);
      if constexpr (std::is_arithmetic_v<R>) RecordEvent(std::string(name) + " returned " + std::to_string(result));
      return result;
    }
  }
};

// Runs the code at a site as the processor would: a call or jump there runs its destination with the site's
// values and the site's calling convention (checked against the routine reached); any other bytes are the site's
// own instructions, `original`. Each run goes into the event log, with what the site gave back when that is a
// number.
template <class Site, class... Args>
auto RunSite(const Site& site, const std::function<SiteSignature<Site>>& original, Args... args) {
  return SiteRunner<SiteSignature<Site>>::Run(IsJumpSite<Site>, SiteConvention<Site>, site.addr, site.name, original,
                                              args...);
}
template <class Site, class... Args>
auto RunSite(const Site& site, Args... args) {
  return SiteRunner<SiteSignature<Site>>::Run(IsJumpSite<Site>, SiteConvention<Site>, site.addr, site.name, {},
                                              args...);
}

// Empties the event log (sim::Events) as a frame starts.
void ClearEvents();

// Boot steps, in order.
void ReserveMemory();
// Where the reservation starts, for the kit's host addresses (kit/sim/memory.cpp).
void SetMemoryBase(std::byte* base);
// Makes the code range read-only (the last boot step); CodeProtected() tells whether it is.
void ProtectCode();
bool CodeProtected();
void WriteBootImage();
// While the user pause or the code pause is set, the host's world stands still: no scripts, game-logic step,
// physics, camera process or game time; the 3D and 2D passes go on.
bool HostPaused();
// The host's vehicle processing: every vehicle reaches one of the driver-update sites.
void RunVehicleDriverUpdates();
// A damaged engine's drain on its car's health, and a burning car blown up when its time runs out
// (routines/world_routines.cpp).
void ProcessDamagedEngines();
// Screen record, frame buffer and time step from the current options.
void ApplyOptions();
// The most the host's time step grows to in one frame (3.0: 60 ms of game time), whatever the frame took.
inline constexpr float kMaxTimeStep = 3.0f;
// The host's time step from the frame rate and the applied time scale, at most kMaxTimeStep; 0 while paused.
void WriteTimeStep();

uint32_t GameWindow();
// Each area of the simulated host (sim/routines/, sim/script/, ...) registers what it adds at boot with a
// static BootStep in its own file: `const sim::detail::BootStep kBoot{"fonts", &BindFontRoutines};`.
// Steps run after the core boot image (pools, records, player, sites), in registration order.
struct BootStep {
  BootStep(const char* name, void (*step)());
};
void RunBootSteps();
// The simulated host's own frame routines, in frame order (frame.cpp).
void RunOneFrame();
// The field of view the frame is drawn with (CDraw's own, which CameraSetFov sets), in degrees across the screen
// width. The camera's process (routines/camera_routines.cpp) sets it from the active sub-camera's each frame.
float DrawnFov();
// The camera's view as its last derivation (`CameraDeriveValues`) worked it out from the camera's matrix: the rows
// right (to the viewer's left), forward and up, and the position. The frame's screen projection (`WorldToScreen`)
// looks through it, so a camera moved after the derivation is not where the frame's sprites are placed from.
struct CameraView {
  Vec3 right, forward, up, position;
};
const CameraView& DerivedCameraView();
// Whether the frame's camera sees any of the sphere: it reaches in front of the camera and inside the drawn field of
// view across the screen's width and, by the screen's shape, its height (no near or far clip). Radius 0: the point.
bool SeenByCamera(Vec3 centre, float radius);
// The near clip plane the frame draws with, in metres: each camera process sets the host's own, then the script's
// while one is kept. `CameraSetParam` keeps a script's (from the next process on); a camera restore lets it go.
// The script's near clip stands in the camera's own fields (+0x64 flag, +0x138 value).
float CameraNearClip();
void SetScriptNearClip(float metres);
void RestoreCamera();
// As the camera's Init at a restart: the value 0.9, the flag clear.
void InitialiseCameraNearClip();
// The 3D pass (routines/world_render.cpp): the render-list scan takes the far clip standing, the game sets its own
// again from its time cycle, then the render camera's update begins (the frame cleared to the sky, the view and
// projection transforms set through their sites from the render camera's frame) and the scene is drawn through
// World3DRenderSite, with the far clip standing then.
void Run3DPass();
// The pause menu's process (in the game's process, before anything that the pause holds), whether the menu or a
// full fade hides the world this frame, and what the screen shows instead.
void RunMenuProcess();
bool FrontEndHidesTheWorld();
void DrawFrontEnd();
// The render camera's update begins: the frame is cleared to the sky and the view and projection transforms are
// set from the render camera's frame.
void BeginCameraUpdate();
// Binds a RenderWare texture to stage 0 as the host's renderer does: through RenderWare's texture-bind routine
// (routines/texture_bind.cpp). The host's own textures as RenderWare textures.
void BindHostTexture(HostAddr texture);
HostAddr HostRwTexture(device::HostTextureId id);
// The game's music service after its process (routines/music_routines.cpp): the radio asks its station when the
// player "just got in"; a music mode change makes the next answer of its check a "just got in"; a load drops a
// mission's station waiting. A created vehicle's own station.
void ServiceMusic();
void MusicModeChanged();
void ResetMusicAfterReload();
// The game commands put into the scripts' pass, run inside it; the collision update's island change right after the
// pass (routines/script_pass.cpp). Both service the audio when the level changes.
void RunScriptPassCommands();
void UpdateCollisionIsland();
uint8_t RadioStationOfModel(int16_t model);
// The host's replay after the world's frame (routines/replay_routines.cpp): it records the player's place, or
// plays a playback on.
void StepReplay();
// A playback is under way: the game's process runs its scripts and the game step's part (the cranes' call, where
// the module's game-logic step runs, and the world's step) only without.
bool ReplayPlaying();
// A new game or a load tears the world down: the playback under way ends there, the replay recording again.
void DropPlayback();
// The game's process runs (from its menu's process to its camera's).
bool InGameProcess();
// The radar's zoom the host works out for the frame, before its timed decay.
inline constexpr float kHostRadarZoom = 180.0f;
// The host's HUD prints (routines/hud.cpp).
void DrawHostHud(const std::u16string& lookedUpText);
// The game's drive-by (routines/drive_by.cpp): the camera's process takes its look flags from pad 0's look words
// (both or neither: no side); the world step fires from the player's car by the flags of the last process.
void TakeCameraLookFlags();
void DoDriveByShootings();

// The entity's render matrix := its own matrix, as the host does for whatever moves before it draws.
void RefreshRenderMatrix(HostAddr entity);
// An object's RenderWare frame: the matrix the game draws and collides a resting object with. It takes up the render
// matrix only at `UpdateRwFrame` (the object's teleport calls it; so does the game's own step of an object in motion).
// Peds and vehicles, which the game steps every frame, draw and collide with their matrices as they stand.
void UpdateRwFrame(HostAddr entity);
// The matrix the 3D pass draws the entity with and the line test meets it at: an object's frame, any other
// entity's render matrix.
HostAddr DrawnMatrix(HostAddr entity);
HostAddr CollisionMatrix(HostAddr entity);
// The map's water: rectangles with a level; the water query answers from the highest that holds the point.
struct WaterRect {
  float minX, minY, maxX, maxY, level;
};
std::vector<WaterRect>& Water();
// The water level at (x, y): the highest rectangle holding it; false where there is none.
bool WaterLevelAt(float x, float y, float& level);
// A ped that becomes a player gets a wanted record; the game clock runs at the game process (routines/world_routines.cpp).
void AttachWantedRecord(HostAddr ped);
void AdvanceGameClock();
// Sets the clock; its next minute is a whole game minute away.
void SetGameClock(int32_t hours, int32_t minutes);
// Moves the clock on by whole minutes at once, counting the days it passes (World().daysPassed); its next minute
// stays where it was due.
void PassGameClock(int32_t minutes);
// A wasted or busted player respawns as the game's does, and one whose critical mission failed (597) stands again
// once its time is up (routines/respawn.cpp).
void RespawnPlayerIfDown();
// SET_PLAYER_CONTROL's delay (script/players.cpp): a new game or a load makes the next 436 with 1 only start a count
// of 50 script passes, each scripts' run lowers it, and its end makes the player unsafe (the game's
// MakePlayerSafe(false)). The game's resurrection makes him unsafe too, unless that count runs.
void DelayMakingPlayerUnsafeAtNextControl();
void CountDownToMakePlayerUnsafe();
void MakePlayerUnsafeAtResurrection();
// The host's scripts run: a mission asked to fail ends its record, and the fail byte clears (script/missions.cpp).
void EndFailedMission();
// A mission script runs or none does: the running-script list, the on-mission word and the running-mission byte
// follow (script/missions.cpp).
void SetMissionRunning(bool running);
// Every building a script swapped takes back the model it had before its first swap (script/world_commands.cpp).
void UndoBuildingSwaps();
// The game's time, in nanoseconds (`TimeInMilliseconds` follows).
void SetGameTime(int64_t nanos);
// The game's time starts again at a restart: the timed message shown then goes off the screen until the next one
// (routines/screen_routines.cpp).
void TakeShownMessageOff();
bool ShownMessageTakenOff();
// Every record the save into the slot keeps comes back, as the game's load gives them (routines/save_routines.cpp).
void GiveBackSave(int32_t slot);
// The pause menu's process, first in the game's process (routines/restart_routines.cpp): a new game chosen there sets
// the menu's restart flag.
void ProcessFrontEndMenu();
// Whether the menu's restart flag is set: the game then draws nothing more of the frame it was set in (unless its 2D
// pass set it) and starts the new game between that frame and the next (StartNewGameBetweenFrames).
bool NewGameAsked();
// The start script of a new game, first in the scripts' process: the first pass that runs after the new game makes
// the player (routines/restart_routines.cpp).
void RunStartScript();
void StartNewGameBetweenFrames();
// The ped, vehicle and object pools made again, as a new game makes them: every slot free, its id 0 (world.cpp).
void MakePoolsAgain();
// The model information a new game builds again from the data files: every model's name as at the start (a special
// model's rename gone), and model 0, the player's, loaded under it (routines/model_routines.cpp); the special models
// asked for and worn are forgotten with the peds that asked them (script/special_models.cpp).
void BuildModelInfoAgain();
void ForgetSpecialModels();
// What the game starts again of the values a save stores (routines/save_routines.cpp). Between frames, before any
// restart (a new game, a load, a failed load), its cheats are reset: the weather released, the time scale 1.0.
void ResetCheatsBeforeRestart();
// The clock at 12:00 with a game minute of 1000 ms and the weather as at boot: the game's initialise (a new game)
// and its ReInitGameObjectVariables (a load, a failed load) both do it. The wanted cap is left: nothing of the
// game's but a load sets it back.
void StartClockAndWeatherAgain();
// Then a mission whose marker the player stands in starts, when no mission runs (script/missions.cpp).
void StartMissionInMarker();

// What the host paints a vehicle with as it draws it, ARGB: its model's two paints, each painted anew from the car
// colour table only when the vehicle's colour index differs from the one the model was last painted with (+0x1D6
// for the first, +0x1D7 for the second; routines/vehicle_routines.cpp). The body shows the first, the roof the second.
struct VehiclePaint {
  uint32_t first, second;
};
VehiclePaint PaintVehicle(HostAddr vehicle);
// The model's collision box, where the host has one (routines/world_render.cpp).
bool ModelBox(int16_t model, Vec3& min, Vec3& max);
// The method table of an entity type, and the handling record of a vehicle model (sim/routines/).
HostAddr EntityMethodTable(uint8_t type);
HostAddr HandlingRecord(int16_t model);
// A free slot of the vehicle pool taken (0: none), and the record of a car of the model built in it where it stands
// (world.cpp): what sim::CreateVehicle does, in the two steps the host's car makers take around its constructor.
HostAddr AllocateVehicle();
void BuildVehicle(HostAddr vehicle, int16_t model, Vec3 position);

// Frame buffer (BGRA) of the current screen size.
uint32_t* FrameBuffer();
// The render camera's raster takes the frame buffer's size (routines/raster_routines.cpp).
void WriteFrameRasterSize();
// RenderWare's end destroys the scene's camera and its frame raster: nothing names them any more. A new engine's
// start makes a new camera, with its frame and a frame raster of the screen's size, at new addresses.
void DestroyRenderCamera();
void MakeRenderCamera();
// A new engine's RenderWare has bound no texture on any stage yet (routines/texture_bind.cpp).
void ForgetBoundTextures();
void ClearFrameBuffer(uint32_t bgra);

}  // namespace sim::detail
