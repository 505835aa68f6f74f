#pragma once
// The host sites that the plug-in redirects (1.0 addresses, used as they stand), with the call made there.
// A jump site's signature carries what its trampoline takes from registers, then where the host resumes and
// how many bytes of host instructions the jump displaces.
#include "kit/code_writer.h"

inline constexpr HostSite<void()> kWorld3DRenderSite{0x48E03A, "World3DRenderSite", kGiven};
inline constexpr HostSite<int32_t(int32_t type, HostAddr matrix)> kSetTransformSites[] = {
    {0x5B98A8, "SetTransformSites", kGiven}, {0x5B9967, "SetTransformSites", kGiven}};
inline constexpr HostSite<void()> kAutosaveTriggerSite{0x44D821, "AutosaveTriggerSite", kGiven};
inline constexpr HostSite<int32_t()> kSaveMenuSite{0x591F10, "SaveMenuSite", kGiven};
// Jump over the call of the respawn restore (host 0x4382E0).
inline constexpr HostJumpSite<void()> kPlayerRespawnSite{0x43DAB9, "PlayerRespawnSite", kGiven, 0x43DABE, 5};
inline constexpr HostSite<void()> kPostRenderSite{0x48E642, "PostRenderSite", kGiven};
inline constexpr HostSite<void()> kTimedDecaySite{0x4A42D6, "TimedDecaySite", kGiven};
inline constexpr HostSite<void()> kEntityScalingSite{0x5A61EC, "EntityScalingSite", kGiven};
// Calls of the pad's query methods: the pad in ECX.
inline constexpr HostSite<ThisCall<int16_t(HostAddr pad)>> kPadHydraulicsFBSite{0x52DE18, "PadOverrideSites", kGiven};
inline constexpr HostSite<ThisCall<int16_t(HostAddr pad)>> kPadHydraulicsLRSite{0x52DDFA, "PadOverrideSites", kGiven};
inline constexpr HostSite<ThisCall<int16_t(HostAddr pad)>> kPadRadioDownSite{0x57D700, "PadOverrideSites", kGiven};
inline constexpr HostSite<ThisCall<int16_t(HostAddr pad)>> kPadHornSite{0x43E47D, "PadOverrideSites", kGiven};
// Jump over the device's SetTexture call (method-table slot 61): device in EAX, stage in ESI, texture in ECX.
inline constexpr HostJumpSite<void(void* device, uint32_t stage, void* texture)> kSetTextureSite{
    0x5B5030, "SetTextureSite", kGiven, 0x5B503B, 11};
inline constexpr HostSite<void(float x, float y, float z, uint32_t type, uint8_t flag, uint32_t amount)>
    kMoneyPickupSite{0x433643, "MoneyPickupSite", kGiven};
// The call of the text table's lookup method: the table in ECX, the key on the stack; answers the wide text.
inline constexpr HostSite<ThisCall<HostAddr(HostAddr table, HostAddr key)>> kTextLookupSite{0x52C5A5, "TextLookupSite", kGiven};
// Jump over 8 bytes that load the gas pedal onto the x87 stack.
inline constexpr HostJumpSite<void()> kVehicleGasPedalSite{0x531BB3, "VehicleGasPedalSite", kGiven, 0x531BBB, 8};
// The calls of the vehicle's driver update (host 0x552BB0): the vehicle in ECX, one argument on the stack.
inline constexpr HostSite<ThisCall<void(HostAddr vehicle, uint32_t value)>> kVehicleDriverSites[] = {
    {0x534233, "VehicleDriverSites", kGiven}, {0x53424E, "VehicleDriverSites", kGiven}, {0x534309, "VehicleDriverSites", kGiven}};
inline constexpr HostSite<void()> kFrameSite{0x48E126, "FrameSite", kGiven};
inline constexpr HostSite<void()> kGameProcessSite{0x48C95C, "GameProcessSite", kGiven};
// Jump over the tail of the camera routine (mov ecx, camera; call CameraQueryC; pop edi; pop esi; pop ebx;
// ret): the trampoline returns to the routine's caller with the worker's x87 result.
inline constexpr HostJumpSite<float()> kCameraProcessSite{0x46EE29, "CameraProcessSite", kGiven, 0, 14};
