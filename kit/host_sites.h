#pragma once
// The host sites that the plug-in redirects (1.0 addresses, used as they stand), with the call made there and the
// host code the kit expects there: the routine a call site's near call reaches (0 where it is not known), and the
// instructions a jump displaces. A kept call's form is what its worker sees: the host's own arguments pass through
// to the routine it reaches, which the module never calls itself.
// A jump site's signature carries what its trampoline takes from registers, then where the host resumes.
#include "kit/code_writer.h"
#include "kit/host_routines.h"
#include "kit/host_vehicles.h"

inline constexpr HostSite<void()> kWorld3DRenderSite{0x48E03A, "World3DRenderSite", kGiven, kWorld3DRender.addr};
inline constexpr HostSite<int32_t(int32_t type, HostAddr matrix)> kSetTransformSites[] = {
    {0x5B98A8, "SetTransformSites", kGiven, kDeviceSetTransform.addr},
    {0x5B9967, "SetTransformSites", kGiven, kDeviceSetTransform.addr}};
// Reaches the audio engine's music-mode change (a method with one byte on the stack).
inline constexpr HostSite<void()> kAutosaveTriggerSite{0x44D821, "AutosaveTriggerSite", kGiven, 0x57CCF0};
// Inside the save routine: reaches its plain routine of the game's own work before a save, which answers nothing.
inline constexpr HostSite<void()> kSaveMenuSite{0x591F10, "SaveMenuSite", kGiven, 0x591AE0};
// Jump over a call inside one of the host's script-command routines (0x43D530) with which a command reads its
// parameters (the script record in ECX, the arguments already pushed): the call is replayed as it stands.
inline constexpr HostJumpSite<void()> kScriptParametersSite{
    0x43DAB9, "ScriptParametersSite", kGiven, 0x43DABE, {CallTo(kScriptCollectParameters.addr)}, kGiven};
inline constexpr HostSite<void()> kPostRenderSite{0x48E642, "PostRenderSite", kGiven};
// Inside the radar drawing: reaches the drawing of the radar's map (a plain routine, no arguments).
inline constexpr HostSite<void()> kTimedDecaySite{0x4A42D6, "TimedDecaySite", kGiven, 0x4A6C20};
// Inside RenderWare's code, in the scene's drawing: neither the routine its call reaches nor what that takes on the
// stack (and who pops it) is known, so only a kept call that goes on by a jump may stand here.
inline constexpr HostSite<void()> kEntityScalingSite{0x5A61EC, "EntityScalingSite", kGiven};
// Calls of the pad's query methods: the pad in ECX.
inline constexpr HostSite<ThisCall<int16_t(HostAddr pad)>> kPadHydraulicsFBSite{0x52DE18, "PadOverrideSites", kGiven,
                                                                                kPadAxisHydraulicsFB.addr};
inline constexpr HostSite<ThisCall<int16_t(HostAddr pad)>> kPadHydraulicsLRSite{0x52DDFA, "PadOverrideSites", kGiven,
                                                                                kPadAxisHydraulicsLR.addr};
inline constexpr HostSite<ThisCall<bool(HostAddr pad)>> kPadRadioDownSite{0x57D700, "PadOverrideSites", kGiven,
                                                                          kPadRadioDownButton.addr};
inline constexpr HostSite<ThisCall<bool(HostAddr pad)>> kPadHornSite{0x43E47D, "PadOverrideSites", kGiven,
                                                                     kPadHornButton.addr};
inline constexpr HostSite<void(float x, float y, float z, uint32_t type, uint8_t flag, uint32_t amount)>
    kMoneyPickupSite{0x433643, "MoneyPickupSite", kGiven, kGenerateMoneyPickup.addr};
// The call of the text table's lookup method: the table in ECX, the key on the stack; answers the wide text.
inline constexpr HostSite<ThisCall<HostAddr(HostAddr table, HostAddr key)>> kTextLookupSite{
    0x52C5A5, "TextLookupSite", kGiven, kTextLookup.addr};
// Jump over the 8 bytes that load the gas pedal onto the x87 stack: lea esi,[ebp+0x24]; fldz; fld dword [esi+8].
inline constexpr HostJumpSite<void()> kVehicleGasPedalSite{
    0x531BB3, "VehicleGasPedalSite", kGiven, 0x531BBB, {0x8D, 0x75, 0x24, 0xD9, 0xEE, 0xD9, 0x46, 0x08}, kGiven};
// The calls of the vehicle's driver update: the vehicle in ECX, one argument on the stack.
inline constexpr HostSite<ThisCall<void(HostAddr vehicle, uint32_t value)>> kVehicleDriverSites[] = {
    {0x534233, "VehicleDriverSites", kGiven, kVehicleDriverUpdate.addr},
    {0x53424E, "VehicleDriverSites", kGiven, kVehicleDriverUpdate.addr},
    {0x534309, "VehicleDriverSites", kGiven, kVehicleDriverUpdate.addr}};
inline constexpr HostSite<void()> kFrameSite{0x48E126, "FrameSite", kGiven};
// Inside the game's process routine (0x48C850): reaches the cranes' update (a plain routine, no arguments).
inline constexpr HostSite<void()> kGameProcessSite{0x48C95C, "GameProcessSite", kGiven, 0x5439E0};
// Inside the game's process routine (0x48C850): its call of the camera's process, the camera in ECX. The camera step
// runs after that call returns, so that what it sets stands until the frame is drawn.
inline constexpr HostSite<ThisCall<void(HostAddr camera)>> kCameraProcessCallSite{0x48C9B5, "CameraProcessCallSite", kDocumented,
                                                                              kCameraProcess.addr};
// Inside the camera's process (0x46D3F0): its call of the derivation of the camera's values, right before it sets
// the drawn field of view itself. The module writes nothing there: a field of view set there would not stand.
inline constexpr HostSite<ThisCall<void(HostAddr camera)>> kCameraDeriveSite{0x46E922, "CameraDeriveSite", kDocumented,
                                                                             kCameraDeriveValues.addr};
// Inside the game's load of a save during play (0x590A00): its call of the work after a successful load, once the
// radar's traces, the ped, vehicle and object pools and every other record of the save are back (1.1 0x591BA5,
// Steam 0x591A95; the plug-in redirects at 1.0 addresses only).
inline constexpr HostSite<void()> kAfterLoadSite{0x5918E5, "AfterLoadSite", kDocumented, kAfterSaveLoaded.addr};
// Inside the game's start again after its teardown (0x48C740): its call of ReInitGameObjectVariables, reached once at
// every load (before the save's records come back) and every failed load, never at the pause menu's new game, with
// every ped, vehicle and object of the world before already deleted (1.1 0x48C8BE, Steam 0x48C84E; the plug-in
// redirects at 1.0 addresses only).
inline constexpr HostSite<void()> kRestartSite{0x48C7BE, "RestartSite", kDocumented, kReInitGameObjectVariables.addr};
// Inside the game's shutdown (0x48C3A0): its one call of CPools::ShutDown, reached at every new game from the pause
// menu and at the game's exit, with every entity of the world deleted and the pools not yet freed; a new game then
// makes them again, every slot's id back to 0 (1.1 0x48C581, Steam 0x48C511; the plug-in redirects at 1.0 addresses
// only).
inline constexpr HostSite<void()> kPoolsShutDownSite{0x48C491, "PoolsShutDownSite", kDocumented, kPoolsShutDown.addr};
// Jump over the entry of the host routine that takes a new ped's model index as its first stack argument:
// mov eax,[esp+4]; push ebx; push ebp; push eax. Its trampoline hands the worker that argument's address.
inline constexpr HostJumpSite<void(HostAddr firstArgument)> kPedModelSite{
    0x4C52A0, "PedModelSite", kGiven, 0x4C52A7, {0x8B, 0x44, 0x24, 0x04, 0x53, 0x55, 0x50}, kGiven};
// Jump over the host's wheel step where it makes a wheel's reading, EAX := the dword at [esp+8] x 128 + ECX:
// mov eax,[esp+8]; shl eax,7; add eax,ecx (the bytes are assumed).
inline constexpr HostJumpSite<uint32_t(uint32_t stackWord, uint32_t ecx)> kWheelReadSite{
    0x55532A, "WheelReadSite", kGiven, 0x555333, {0x8B, 0x44, 0x24, 0x08, 0xC1, 0xE0, 0x07, 0x03, 0xC1}, kSimChoice};
// Inside the routine that makes one random traffic car (0x4165F0): its call of the automobile's constructor, the
// new car's memory in ECX, the model and who made it on the stack. The game's other car makers (missions, garages,
// saved and remote-control cars) reach the constructor without it.
inline constexpr HostSite<ThisCall<void(HostAddr vehicle, int32_t model, uint8_t createdBy)>> kRandomTrafficCarSite{
    0x416C9E, "RandomTrafficCarSite", kDocumented, kAutomobileConstructor.addr};
// The first instruction of Terminate3D (0x48D540): its call of ShutdownRenderWare, before RenderWare's engine ends with
// its Direct3D device (a resolution change, the game's exit) (1.1 0x48D640, Steam 0x48D5D0; the plug-in redirects at
// 1.0 addresses only).
inline constexpr HostSite<void()> kShutdownRenderWareSite{0x48D540, "ShutdownRenderWareSite", kDocumented,
                                                          kShutdownRenderWare.addr};
// Inside Initialise3D (0x48D520): its call of InitialiseRenderWare, once a new engine stands with a new device, before
// the new camera and frame raster are made (the game's start, a resolution change) (1.1 0x48D62F, Steam 0x48D5BF).
inline constexpr HostSite<void()> kInitialiseRenderWareSite{0x48D52F, "InitialiseRenderWareSite", kDocumented,
                                                            kInitialiseRenderWare.addr};

// The host's line-of-sight routine over one sector of the world (a plain routine of 12 arguments, run for every
// line test: shots, the camera, the peds' sight): its entry and its two exits, written by the first-person
// movement's switch, so that an entity's collision bit can be set for line tests alone.
// Entry: push ebx; push esi; push edi; push ebp; sub esp, 8.
inline constexpr HostJumpSite<void()> kLineOfSightSectorEntrySite{
    0x4B0A80, "LineOfSightSectorEntrySite", kGiven, 0x4B0A87, {0x53, 0x56, 0x57, 0x55, 0x83, 0xEC, 0x08}, kGiven};
// Exits that end the routine (no resume): mov al, 1 and the epilogue; the epilogue keeping the result.
inline constexpr HostJumpSite<void()> kLineOfSightSectorExitTrueSite{
    0x4B0C55, "LineOfSightSectorExitTrueSite", kGiven, 0, {0xB0, 0x01, 0x5D, 0x5F, 0x5E, 0x5B, 0xC3}, kGiven};
inline constexpr HostJumpSite<void()> kLineOfSightSectorExitSite{
    0x4B0C65, "LineOfSightSectorExitSite", kGiven, 0, {0x5D, 0x5F, 0x5E, 0x5B, 0xC3}, kGiven};
