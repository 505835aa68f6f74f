#include "plugin/plugin.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "chaos/achievements.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/backends/imgui_impl_dx8.h"
#include "core/host_helpers.h"
#include "core/input.h"
#include "core/log.h"
#include "core/models.h"
#include "core/overlay.h"
#include "core/patches.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "core/texture_swap.h"
#include "effects/screen_filters.h"
#include "effects/text_hook.h"
#include "effects/world_effects.h"
#include "kit/code_writer.h"
#include "kit/files.h"
#include "kit/host_font.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "kit/trampolines.h"
#include "kit/version.h"
#include "movement/iv_controls.h"
#include "plugin/game_logic.h"
#include "plugin/hook_bodies.h"
#include "plugin/settings_load.h"
#include "plugin/trampolines.h"
#include "trainer/patch_toggles.h"

uint8_t g_bFirstFrame = 1;
float g_mCapturedView[16] = {};
float g_mCapturedProjection[16] = {};

namespace {

struct SiteRef {
  const char* name;
  HostAddr addr;
};

// The first site the plug-in writes (its redirections, the print sites of the first frame, the driver-update
// calls of the game-logic step) whose host code is not what the kit declares for it; none when all are.
std::optional<SiteRef> FirstSiteNotAsDeclared() {
  std::optional<SiteRef> differing;
  const auto check = [&](const auto& site) {
    if (!differing && !kit::HoldsDeclaredCode(site)) differing = SiteRef{site.name, site.addr};
  };
  check(kWorld3DRenderSite);
  for (const auto& site : kSetTransformSites) check(site);
  check(kAutosaveTriggerSite);
  check(kSaveMenuSite);
  check(kPlayerRespawnSite);
  check(kPostRenderSite);
  check(kTimedDecaySite);
  check(kEntityScalingSite);
  for (const auto* site : {&kPadHydraulicsFBSite, &kPadHydraulicsLRSite, &kPadRadioDownSite, &kPadHornSite}) check(*site);
  check(kSetTextureSite);
  check(kMoneyPickupSite);
  check(kTextLookupSite);
  check(kVehicleGasPedalSite);
  check(kFrameSite);
  check(kGameProcessSite);
  check(kCameraProcessSite);
  for (int i = 0; i < kDrawTextCallSiteCount; ++i) check(DrawTextCallSite(i));
  for (const auto& site : kVehicleDriverSites) check(site);
  return differing;
}

const char* VersionName(int version) {
  switch (version) {
    case 110: return "version 1.1";
    case 120: return "the Steam version";
    default: return "a version it does not recognise";
  }
}

}  // namespace

CTrainerPlugin::CTrainerPlugin() {
  // Every redirection and patch is written at its 1.0 address: the code there differs on the other versions.
  if (const int version = kit::HostVersion(); version != 100) {
    AppendToLog(std::string("The game is ") + VersionName(version) + ": Trennic runs on version 1.0 only and stays off");
    return;
  }
  // One site holding other code than expected (another build of the game, another plug-in's redirection) and
  // nothing is written at all: a module half installed is worse than one that stays off.
  if (const auto site = FirstSiteNotAsDeclared()) {
    char address[16];
    std::snprintf(address, sizeof address, "0x%06X", site->addr);
    AppendToLog(std::string("Host site ") + site->name + " at " + address +
                " holds other code than expected: Trennic installs nothing and stays off");
    return;
  }
  kit::SubscribeBeforeDeviceReset(&OnDeviceLost);
  kit::SubscribeAfterDeviceReset(&OnDeviceReset);
  // Written by the "Mobile Radio" toggle and effect, not here.
  SetRadioStationRoutine(&SelectRadioStation);

  kit::InstallCall(kWorld3DRenderSite, &World3DRenderHook);
  for (const auto& site : kSetTransformSites) kit::InstallCall(site, &SetTransformHook);
  g_nAutosaveTriggerDest = InstallCallHook(
      kAutosaveTriggerSite.addr, kit::KeptCallTrampoline(kAutosaveTriggerSite, &OnAutosaveTrigger, &g_nAutosaveTriggerDest));
  g_nSaveMenuDest = kit::InstallCall(kSaveMenuSite, &SaveMenuHook);
  ApplyScreenFilterPatches();
  kit::InstallJump(kPlayerRespawnSite, kit::JumpTrampoline(kPlayerRespawnSite, &EnsurePlayerExists));
  g_nPostRenderDest =
      InstallCallHook(kPostRenderSite.addr, kit::KeptCallTrampoline(kPostRenderSite, &PostRenderStep, &g_nPostRenderDest));
  g_nTimedDecayDest =
      InstallCallHook(kTimedDecaySite.addr, kit::KeptCallTrampoline(kTimedDecaySite, &RadarZoomStep, &g_nTimedDecayDest));
  g_nEntityScalingDest = InstallCallHook(
      kEntityScalingSite.addr, kit::CallThenReturnTrampoline(kEntityScalingSite, &ApplyEntityScaling, &g_nEntityScalingDest));
  kit::InstallCall(kPadHydraulicsFBSite, &IVControls::HydraulicsFrontBackAxis);
  kit::InstallCall(kPadHydraulicsLRSite, &IVControls::HydraulicsLeftRightAxis);
  kit::InstallCall(kPadRadioDownSite, &IVControls::RadioDownButton);
  kit::InstallCall(kPadHornSite, &IVControls::HornButton);
  kit::InstallJump(kSetTextureSite, kit::TextureBindTrampoline(kSetTextureSite, &SwapBoundTexture, &g_pTextureToBind));
  kit::InstallCall(kMoneyPickupSite, &MoneyPickupHook);
  kit::InstallCall(kTextLookupSite, &TextLookupHook);
  kit::InstallJump(kVehicleGasPedalSite, kit::JumpTrampoline(kVehicleGasPedalSite, &ForceFullGasPedal));
  g_nFrameDest = InstallCallHook(kFrameSite.addr, kit::KeptCallTrampoline(kFrameSite, &ProcessFrame, &g_nFrameDest));
  g_nGameProcessDest =
      InstallCallHook(kGameProcessSite.addr, kit::KeptCallTrampoline(kGameProcessSite, &GameProcessStep, &g_nGameProcessDest));
  kit::InstallJump(kCameraProcessSite, kit::FloatTailTrampoline(kCameraProcessSite, &CameraStep));
}

void OnDeviceLost() {
  if (IsOverlayCreated()) ImGui_ImplDX8_InvalidateDeviceObjects();
  ReleaseModelBuffers();
}

void OnDeviceReset() {
  if (IsOverlayCreated()) ImGui_ImplDX8_CreateDeviceObjects();
}

void ProcessFrame() {
  kit::WatchDeviceResets();  // the game makes its device after it loads the module
  ClearQueuedTexts();
  if (g_bFirstFrame) {
    FirstFrameInit();
    InstallPrintStringGuards();
    g_bFirstFrame = 0;
  }
  ProcessInputAndMenu();
  if (g_nQueuedImages > 0) {
    InitOverlayImGui();
    DrawOverlayRectPasses();
    DrawQueuedImages();
    ClearQueuedImages();
    EndOverlayFrame();
  }
  DrawQueuedTexts();
  NoteFrameEnd();
}

void FirstFrameInit() {
  const std::string directory = kit::GetCurrentDirectory();
  std::snprintf(g_szGameDirectory, sizeof g_szGameDirectory, "%s", directory.c_str());
  RuntimeSrand(static_cast<uint32_t>(kit::QueryPerformanceCounter()));
  LoadAllSettings();
  InitAchievements();
  InitChaosEffects();
}

int32_t SetTransformHook(int32_t type, HostAddr matrix) {
  if (type == 2) std::memcpy(g_mCapturedView, kit::HostPtr(matrix), sizeof g_mCapturedView);
  else if (type == 3) std::memcpy(g_mCapturedProjection, kit::HostPtr(matrix), sizeof g_mCapturedProjection);
  return kDeviceSetTransform(type, matrix) != 0 ? 1 : 0;
}

void EnsurePlayerExists() {
  if (kPlayerInfoPed.Read(kPlayerInfoArray) == 0) ScriptCreatePlayerAt(0, 888.5625f, -308.375f, 9.0f);
}

void MoneyPickupHook(float x, float y, float z, uint32_t type, uint8_t flag, uint32_t amount) {
  if (kAllPedsDropNothingEffect.IsActive()) amount = 0;
  if (kAllPedsDropMostEffect.IsActive()) amount = 32767;
  kGenerateMoneyPickup(x, y, z, type, flag, amount);
}

