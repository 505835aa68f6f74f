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
#include "core/host_holds.h"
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
#include "kit/refusals.h"
#include "kit/trampolines.h"
#include "kit/version.h"
#include "movement/iv_controls.h"
#include "plugin/device_objects.h"
#include "plugin/game_logic.h"
#include "plugin/hook_bodies.h"
#include "plugin/restart.h"
#include "plugin/saves.h"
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
  // A site whose code is only assumed is left alone on a backend that refuses it: it cannot stop the rest.
  const auto check = [&](const auto& site) {
    if (!differing && kit::MayRelyOnDeclaredCode(site) && !kit::HoldsDeclaredCode(site))
      differing = SiteRef{site.name, site.addr};
  };
  // A kept call calls on whatever its call names: another plug-in that redirected it first runs beside the module.
  const auto checkKept = [&](const auto& site) {
    if (!differing && !kit::HoldsKeptCall(site)) differing = SiteRef{site.name, site.addr};
  };
  check(kWorld3DRenderSite);
  for (const auto& site : kSetTransformSites) check(site);
  checkKept(kAutosaveTriggerSite);
  checkKept(kSaveMenuSite);
  checkKept(kPostRenderSite);
  checkKept(kTimedDecaySite);
  checkKept(kEntityScalingSite);
  for (const auto* site : {&kPadHydraulicsFBSite, &kPadHydraulicsLRSite}) check(*site);
  for (const auto* site : {&kPadRadioDownSite, &kPadHornSite}) check(*site);
  check(kMoneyPickupSite);
  check(kTextLookupSite);
  check(kVehicleGasPedalSite);
  checkKept(kFrameSite);
  checkKept(kGameProcessSite);
  checkKept(kCameraProcessCallSite);
  checkKept(kRestartSite);
  checkKept(kPoolsShutDownSite);
  checkKept(kShutdownRenderWareSite);
  checkKept(kInitialiseRenderWareSite);
  for (int i = 0; i < kDrawTextCallSiteCount; ++i) check(DrawTextCallSite(i));
  for (const auto& site : kVehicleDriverSites) check(site);
  return differing;
}

// What the player sees for a few seconds when the module stays off on a game whose code is not what it expects.
constexpr char kStayOffNotice[] = "Trennic is off: this game's code is not what it expects (see VelmoraLog.txt)";
constexpr int32_t kStayOffNoticeMs = 5000;
HostAddr g_nNoticeSiteDest = 0;
HostAddr g_nNoticeStub = 0;
const HostSite<void()>* g_pNoticeSite = nullptr;
bool g_bStayOffNoticeShown = false;

// Shows the notice from the first frame the game plays, then gives the site back its own call. A plug-in loaded
// after the module may have put its own call there meanwhile, keeping the stub as the call it makes in turn:
// writing over it would take that plug-in out for good, so the stub then stays in its chain and only passes on.
void ShowStayOffNotice() {
  if (!g_bStayOffNoticeShown) ShowTimedMessage(kStayOffNotice, kStayOffNoticeMs);
  g_bStayOffNoticeShown = true;
  if (kit::HoldsCall(g_pNoticeSite->addr, g_nNoticeStub)) kit::InstallCall(g_pNoticeSite->addr, g_nNoticeSiteDest);
}

// Logs why the module stays off and has the notice shown once. It needs a frame call that holds its declared code
// (the game's process step, else the frame's 2D work), borrowed for one frame; with none, the log alone says it.
void StayOff(const std::string& why) {
  AppendToLog(why);
  for (const HostSite<void()>* site : {&kGameProcessSite, &kFrameSite}) {
    if (!kit::HoldsKeptCall(*site)) continue;
    g_pNoticeSite = site;
    g_nNoticeStub = kit::KeptCallTrampoline(*site, &ShowStayOffNotice, &g_nNoticeSiteDest);
    g_nNoticeSiteDest = InstallCallHook(site->addr, g_nNoticeStub);
    return;
  }
}

// What the player sees once, when a part of the module that is off in this game is first met: the log names them.
constexpr char kPartsOffNotice[] = "Trennic: some of its parts are off in this game (see VelmoraLog.txt)";
bool g_bPartsOffAtStart = false;  // a redirection every frame needs was refused
size_t g_nRefusalsAtStart = 0;
bool g_bPartsOffTold = false;

// A part off is met when a redirection every frame needs was refused at the start, when a declaration is refused
// since (a feature reached something this game does not have), or when a texture swap is switched on that the
// game's binds never reach.
void TellPartsOffOnceMet() {
  if (g_bPartsOffTold) return;
  if (!g_bPartsOffAtStart && kit::RefusedDeclarationCount() == g_nRefusalsAtStart && !IsTextureSwapRefused()) return;
  g_bPartsOffTold = true;
  ShowTimedMessage(kPartsOffNotice, kStayOffNoticeMs);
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
  // Every redirection and patch is written at its 1.0 address: the code there differs on the other versions. The
  // game's message display is known at 1.0 only, so there the log alone says it.
  if (const int version = kit::HostVersion(); version != 100) {
    AppendToLog(std::string("The game is ") + VersionName(version) + ": Trennic runs on version 1.0 only and stays off");
    return;
  }
  // One site holding other code than expected (another build of the game, another plug-in's jump or patch) and
  // nothing is written at all: a module half installed is worse than one that stays off.
  if (const auto site = FirstSiteNotAsDeclared()) {
    char address[16];
    std::snprintf(address, sizeof address, "0x%06X", site->addr);
    StayOff(std::string("Host site ") + site->name + " at " + address +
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
  g_nSaveMenuDest = kit::InstallKeptCall(kSaveMenuSite, &SaveMenuHook);
  ApplyScreenFilterPatches();
  // Nothing at ScriptParametersSite: its call reads a script command's parameters, it restores no player. Player 0
  // has no ped there only before the game's own scripts make him, and one made then would leave him twice.
  g_nPostRenderDest =
      InstallCallHook(kPostRenderSite.addr, kit::KeptCallTrampoline(kPostRenderSite, &PostRenderStep, &g_nPostRenderDest));
  g_nTimedDecayDest =
      InstallCallHook(kTimedDecaySite.addr, kit::KeptCallTrampoline(kTimedDecaySite, &RadarZoomStep, &g_nTimedDecayDest));
  // The entities are drawn through their render matrices behind this call, so the scaling comes first; the call
  // goes on by a jump, since what its routine takes on the stack is not known.
  g_nEntityScalingDest = InstallCallHook(
      kEntityScalingSite.addr, kit::KeptCallTrampoline(kEntityScalingSite, &ApplyEntityScaling, &g_nEntityScalingDest));
  kit::InstallCall(kPadHydraulicsFBSite, &IVControls::HydraulicsFrontBackAxis);
  kit::InstallCall(kPadHydraulicsLRSite, &IVControls::HydraulicsLeftRightAxis);
  kit::InstallCall(kPadRadioDownSite, &IVControls::RadioDownButton);
  kit::InstallCall(kPadHornSite, &IVControls::HornButton);
  // Its first bytes are not declared: the kit reads them from the game (the swap stays off where it cannot).
  const size_t refusalsBeforeTextureBind = kit::RefusedDeclarationCount();
  g_nSetTextureOriginal = kit::InstallEntryJump(kRwD3D8SetTexture, &SetTextureHook);
  const size_t textureBindRefusals = kit::RefusedDeclarationCount() - refusalsBeforeTextureBind;
  kit::InstallCall(kMoneyPickupSite, &MoneyPickupHook);
  kit::InstallCall(kTextLookupSite, &TextLookupHook);
  kit::InstallJump(kVehicleGasPedalSite, kit::JumpTrampoline(kVehicleGasPedalSite, &ForceFullGasPedal));
  g_nFrameDest = InstallCallHook(kFrameSite.addr, kit::KeptCallTrampoline(kFrameSite, &ProcessFrame, &g_nFrameDest));
  g_nGameProcessDest =
      InstallCallHook(kGameProcessSite.addr, kit::KeptCallTrampoline(kGameProcessSite, &GameProcessStep, &g_nGameProcessDest));
  // After the camera's whole process, which sets the drawn field of view itself: what the step sets stands.
  g_nCameraProcessDest = InstallCallHook(
      kCameraProcessCallSite.addr, kit::WorkerAfterCallTrampoline(kCameraProcessCallSite, &CameraStep, &g_nCameraProcessDest));
  // At every load and failed load, and at every new game from the pause menu (and the game's exit), the world before
  // torn down, before anything starts again.
  g_nRestartDest =
      InstallCallHook(kRestartSite.addr, kit::KeptCallTrampoline(kRestartSite, &ForgetWorldAtRestart, &g_nRestartDest));
  g_nPoolsShutDownDest = InstallCallHook(
      kPoolsShutDownSite.addr, kit::KeptCallTrampoline(kPoolsShutDownSite, &ForgetWorldAtRestart, &g_nPoolsShutDownDest));
  // Around the new engine of a resolution change (and at the game's start and exit): what the module made on the
  // device goes before RenderWare ends it, and the overlay moves to the new one.
  g_nShutdownRenderWareDest = InstallCallHook(
      kShutdownRenderWareSite.addr,
      kit::KeptCallTrampoline(kShutdownRenderWareSite, &OnRenderWareShutdown, &g_nShutdownRenderWareDest));
  g_nInitialiseRenderWareDest = InstallCallHook(
      kInitialiseRenderWareSite.addr,
      kit::KeptCallTrampoline(kInitialiseRenderWareSite, &OnRenderWareStart, &g_nInitialiseRenderWareDest));
  g_nRefusalsAtStart = kit::RefusedDeclarationCount();
  // The texture bind's refusal is met only once a swap is switched on; any other from the start stops a redirection
  // every frame needs.
  g_bPartsOffAtStart = g_nRefusalsAtStart > textureBindRefusals;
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
  RestartedHold::TakeEveryOwnAfresh();
  PutHeldValuesBackAfterSave();
  ClearQueuedTexts();
  ClearQueuedPanels();
  if (g_bFirstFrame) {
    FirstFrameInit();
    InstallPrintStringGuards();
    g_bFirstFrame = 0;
  }
  ProcessInputAndMenu();
  TellPartsOffOnceMet();
  if (g_nQueuedImages > 0) {
    InitOverlayImGui();
    DrawOverlayRectPasses();
    DrawQueuedImages();
    ClearQueuedImages();
    EndOverlayFrame();
  }
  DrawQueuedTexts(TextLayer::kFrame);
  // The menu the player works lies above all the frame drew: its panels, then its texts.
  DrawQueuedPanels();
  DrawQueuedTexts(TextLayer::kInterface);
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

void MoneyPickupHook(float x, float y, float z, uint32_t type, uint8_t flag, uint32_t amount) {
  if (kAllPedsDropNothingEffect.IsActive()) amount = 0;
  if (kAllPedsDropMostEffect.IsActive()) amount = 32767;
  kGenerateMoneyPickup(x, y, z, type, flag, amount);
}

