#pragma once
// The host sites that the plug-in redirects (1.0 addresses), with the signature of the call made there.
// A jump site's signature carries what the real trampoline takes from registers.
#include "kit/code_writer.h"

inline constexpr HostSite<void()> kWorld3DRenderSite{0x48E03A, "World3DRenderSite"};
inline constexpr HostSite<int32_t(int32_t type, HostAddr matrix)> kSetTransformSites[] = {
    {0x5B98A8, "SetTransformSites"}, {0x5B9967, "SetTransformSites"}};
inline constexpr HostSite<void()> kAutosaveTriggerSite{0x44D821, "AutosaveTriggerSite"};
inline constexpr HostSite<int32_t()> kSaveMenuSite{0x591F10, "SaveMenuSite"};
inline constexpr HostSite<void()> kPlayerRespawnSite{0x43DAB9, "PlayerRespawnSite"};  // jump, resumes 0x43DABE
inline constexpr HostSite<void()> kPostRenderSite{0x48E642, "PostRenderSite"};
inline constexpr HostSite<void()> kTimedDecaySite{0x4A42D6, "TimedDecaySite"};
inline constexpr HostSite<void()> kEntityScalingSite{0x5A61EC, "EntityScalingSite"};
inline constexpr HostSite<int16_t(HostAddr pad)> kPadHydraulicsFBSite{0x52DE18, "PadOverrideSites"};
inline constexpr HostSite<int16_t(HostAddr pad)> kPadHydraulicsLRSite{0x52DDFA, "PadOverrideSites"};
inline constexpr HostSite<int16_t(HostAddr pad)> kPadRadioDownSite{0x57D700, "PadOverrideSites"};
inline constexpr HostSite<int16_t(HostAddr pad)> kPadHornSite{0x43E47D, "PadOverrideSites"};
// Jump over the device's SetTexture call: device in EAX, stage in ESI, texture in ECX; resumes 0x5B503B.
inline constexpr HostSite<void(void* device, uint32_t stage, void* texture)> kSetTextureSite{0x5B5030, "SetTextureSite"};
inline constexpr HostSite<void(float x, float y, float z, uint32_t type, uint8_t flag, uint32_t amount)>
    kMoneyPickupSite{0x433643, "MoneyPickupSite"};
inline constexpr HostSite<HostAddr(HostAddr table, HostAddr key)> kTextLookupSite{0x52C5A5, "TextLookupSite"};
// Jump over 8 bytes that load the gas pedal onto the x87 stack; resumes 0x531BBB.
inline constexpr HostSite<void()> kVehicleGasPedalSite{0x531BB3, "VehicleGasPedalSite"};
inline constexpr HostSite<void()> kFrameSite{0x48E126, "FrameSite"};
inline constexpr HostSite<void()> kGameProcessSite{0x48C95C, "GameProcessSite"};
// Jump over the tail of the camera routine: the CameraQueryC call and the epilogue; returns its x87 result.
inline constexpr HostSite<float()> kCameraProcessSite{0x46EE29, "CameraProcessSite"};
