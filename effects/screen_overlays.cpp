#include "effects/screen_overlays.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/ini_file.h"
#include "core/maths.h"
#include "core/queues.h"
#include "core/rainbow_cycle.h"
#include "core/runtime_random.h"
#include "core/screen.h"
#include "core/script_commands.h"
#include "core/textures.h"
#include "core/texture_swap.h"
#include "effects/effect_toolkit.h"
#include "kit/code_writer.h"
#include "kit/files.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/platform.h"
#include "pictures/canvas.h"
#include "pictures/clock_glyphs.h"
#include "pictures/win98_pictures.h"
#include "trainer/patch_toggles.h"

double g_dDvdX = 0.5, g_dDvdY = 0.5;
double g_dDvdWidth = 0.5;
uint8_t g_bDvdMovingRight = 0, g_bDvdMovingDown = 0;
uint8_t g_bDvdDrawn = 0;
uint8_t g_bDvdCornerHit = 0;

double g_dSleepyPhase = 0.0;
double g_dSleepySpeed = 1.0;
float g_fRainbowPlsRed = 0.0f, g_fRainbowPlsGreen = 0.0f, g_fRainbowPlsBlue = 0.0f;
int32_t g_nRainbowPlsStage = 0;
double g_dFadeOutTimer = -1.0;

int32_t g_nGeoguessrTarget = -1;
double g_dGeoguessrSavedTime = 0.0;
uint8_t g_bGeoguessrRunning = 0;
double g_dGeoguessrSaveTimer = 0.0;

namespace {

using RadarCode = std::array<uint8_t, kRadarTextureCodeLength>;
constexpr RadarCode kRadarNops = [] {
  RadarCode nops{};
  nops.fill(0x90);
  return nops;
}();
// The trainer's "No Radar Texture" keeps the host's code in a backup of its own while it is on: the host's code is
// there then, and the code stays no-operations until the trainer switches it off.
RadarCode ReadRadarCode() {
  RadarCode code;
  const uint8_t* from = g_bNoRadarTexture ? g_abRadarCodeBackup : kit::HostPtr<uint8_t>(kRadarTextureCode);
  std::memcpy(code.data(), from, code.size());
  return code;
}
// Only a change is written: the page protection is lifted once, not on every tick. A trainer switch made while a
// run held the radar backed up the run's no-operations; it gets the host's code instead.
void WriteRadarCode(const RadarCode& code) {
  RadarCode wanted = code;
  if (g_bNoRadarTexture) {
    MendRadarCodeBackup(code);
    wanted = kRadarNops;
  }
  if (std::memcmp(wanted.data(), kit::HostPtr(kRadarTextureCode), wanted.size()) != 0)
    kit::WriteBytes(kRadarTextureCode, wanted);
}
SharedHostValue<RadarCode> g_RadarCodeHold{ReadRadarCode, WriteRadarCode};

void DrawFullScreen(int red, int green, int blue, int alpha) {
  DrawCenteredRect(0.5f, 0.5f, 1.0f, 1.0f, red, green, blue, alpha);
}

// An effect that covers the screen while it runs and leaves nothing at its end.
void CoverWhileRunning(const CChaosEffect* effect, int red, int green, int blue, int alpha) {
  if (effect->IsRunning()) DrawFullScreen(red, green, blue, alpha);
}

// A black cover over the whole screen: the game draws its HUD after the frame work, so it is hidden while the
// cover runs, or it would stand clear on top of the black.
void HideHudUnderCover(const CChaosEffect* effect) { g_ShowHudHold.Hold(effect, 0); }

float PlayerDistanceTo(const CVector3& point) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return 1e30f;
  float distance = 0.0f;
  Distance(GetEntityPosition(player), point, distance);
  return distance;
}

// ---- what "Forced Geoguessr" needs ----

struct GeoguessrTarget {
  CVector3 point;
  const char* picture;
};
constexpr int kGeoguessrTargetCount = 2;
constexpr GeoguessrTarget kGeoguessrTargets[kGeoguessrTargetCount] = {
    {{1128.0f, -1170.0f, 11.0f}, "VelmoraAssets\\targetArea1.jpg"},
    {{874.0f, -210.0f, 4.0f}, "VelmoraAssets\\targetArea2.jpg"},
};
kit::D3DTexture* g_aGeoguessrTextures[kGeoguessrTargetCount] = {};
constexpr const char* kSaveFile = "Pandrel/Save.ini";
constexpr float kEndNow = 9999.0f;  // a clock this far past the duration ends the run at its next tick

// Loads the pictures not loaded yet: false when one fails; `loaded` is set when one was loaded now.
bool LoadGeoguessrPictures(bool& loaded) {
  for (int i = 0; i < kGeoguessrTargetCount; ++i) {
    if (g_aGeoguessrTextures[i] != nullptr) continue;
    if (!LoadTextureFromFile(kGeoguessrTargets[i].picture, &g_aGeoguessrTextures[i], nullptr, nullptr)) return false;
    loaded = true;
  }
  return true;
}

void DrawGeoguessrTarget(CChaosEffect* effect) {
  const GeoguessrTarget& target = kGeoguessrTargets[g_nGeoguessrTarget];
  const auto aspect = static_cast<float>(GetAspectRatio());
  QueueImageByEdges(g_aGeoguessrTextures[g_nGeoguessrTarget], 0.013541667f * 1.7777777f / aspect,
                    0.3234375f * 1.7777777f / aspect, 0.42777777f, 0.73703706f, 255, 255, 255, 255);
  const float remaining = effect->GetRemainingSeconds();
  const bool minutes = remaining > 300.0f;
  char text[64];
  std::snprintf(text, sizeof text, "Get here in %.0f %s! All missions fail until then!",
                minutes ? remaining / 60.0f : remaining, minutes ? "mins" : "secs");
  const auto inverse = static_cast<float>(GetInverseAspectRatio());
  QueueText(kNoticeOutlined, 0.5f, 0.8f, 3.0f * inverse, 3.0f, 255, text);
  if (PlayerDistanceTo(target.point) < 20.0f) {
    effect->SetElapsed(kEndNow);
    ShowTimedMessage("Objective successful!", 5000);
    g_nGeoguessrTarget = -1;
  } else {
    ScriptFailMission("Forced Geoguessr");
  }
}

// The "Geoguessr" section of the save file, the file's other sections kept. The folder is made first: without it
// the chase would never survive a reload.
void SaveGeoguessr(bool running) {
  CIniFile save(kSaveFile, true);
  save.SelectSection("Geoguessr");
  if (running) {
    save.SetInt("ID", g_nGeoguessrTarget);
    char timer[64];
    std::snprintf(timer, sizeof timer, "%f", g_dGeoguessrSavedTime);
    save.SetText("Timer", timer);
  } else {
    save.SetText("ID", "-1");
    save.SetText("Timer", "-1");
  }
  kit::CreateDirectory("Pandrel");
  save.Save();
  g_dGeoguessrSaveTimer = 0.0;
}

// ---- what "Windows 98 HUD" needs ----

void DrawWin98TaskbarBackground() {
  DrawCanvasRect(0, 453, 640, 480, 212, 208, 200, 255);
  DrawCanvasRect(0, 454, 640, 455, 255, 255, 255, 255);
}

void DrawWin98WindowBackground() { DrawCanvasRectRightAnchored(293, 46, 640, 158, 212, 208, 200, 255); }

}  // namespace

void ReleaseGeoguessrPictures() {
  for (kit::D3DTexture*& picture : g_aGeoguessrTextures) {
    if (picture != nullptr) kit::TextureRelease(picture);
    picture = nullptr;
  }
}

// ---- the DVD viewport ----

namespace {

// One axis of the viewport: its edge moves 0.3 of the screen a second and turns at either side; true on a turn.
bool BounceAxis(double& edge, double size, uint8_t& forward, double seconds) {
  if (forward) {
    edge += seconds * 0.3;
    if (edge + size >= 1.0) {
      forward = 0;
      return true;
    }
    return false;
  }
  edge -= seconds * 0.3;
  if (edge <= 0.0) {
    forward = 1;
    return true;
  }
  return false;
}

}  // namespace

void UpdateDvdViewport() {
  g_dDvdWidth = GetInverseAspectRatio() * kDvdHeight;
  const double seconds = GetFrameSeconds();
  const bool horizontal = BounceAxis(g_dDvdX, g_dDvdWidth, g_bDvdMovingRight, seconds);
  const bool vertical = BounceAxis(g_dDvdY, kDvdHeight, g_bDvdMovingDown, seconds);
  if (g_bDvdDrawn && horizontal && vertical) g_bDvdCornerHit = 1;
  g_bDvdDrawn = 0;
}

void DrawDvdFrame() {
  g_bDvdDrawn = 1;
  const int green = g_bDvdCornerHit ? 200 : 0;
  const auto x = static_cast<float>(g_dDvdX), y = static_cast<float>(g_dDvdY);
  const auto width = static_cast<float>(g_dDvdWidth), height = static_cast<float>(kDvdHeight);
  DrawCenteredRect(0.5f, y / 2.0f, 1.0f, y, 0, green, 0, 255);
  DrawCenteredRect(0.5f, 1.0f - (1.0f - y - height) / 2.0f, 1.0f, 1.0f - y - height, 0, green, 0, 255);
  DrawCenteredRect(x / 2.0f, 0.5f, x, 1.0f, 0, green, 0, 255);
  DrawCenteredRect(1.0f - (1.0f - x - width) / 2.0f, 0.5f, 1.0f - x - width, 1.0f, 0, green, 0, 255);
}

// ---- the fake desktop's parts ----

void DrawWin98Clock(int32_t hour, int32_t minute) {
  const bool pm = hour >= 12;
  if (pm) hour -= 12;
  if (hour == 0) hour = 12;
  constexpr int32_t kRow = 464;
  if (hour < 10) {
    DrawClockDigit(582, kRow, hour);
  } else {
    DrawClockDigit(575, kRow, hour / 10);
    DrawClockDigit(582, kRow, hour % 10);
  }
  DrawClockDigit(592, kRow, minute / 10);
  DrawClockDigit(598, kRow, minute % 10);
  DrawClockAmPmGlyph(607, kRow, pm ? 1 : 0);
}

void DrawWin98HealthBars(float health, float armour, int healthRed, int healthGreen, int healthBlue, int armourRed,
                         int armourGreen, int armourBlue) {
  health = std::clamp(health, 0.0f, 1.0f);
  armour = std::clamp(armour, 0.0f, 1.0f);
  DrawCanvasRectRightAnchored(309, 85, Lerp(309, 623, health), 102, healthRed, healthGreen, healthBlue, 255);
  DrawCanvasRectRightAnchored(309, 120, Lerp(309, 623, armour), 137, armourRed, armourGreen, armourBlue, 255);
}

// ---- the effects ----

// ---- "Portrait Mode": black bars at both sides, a portrait picture in the middle.
void PortraitModeTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  DrawCenteredRect(0.0f, 0.5f, 0.6666667f, 1.0f, 0, 0, 0, 255);
  DrawCenteredRect(1.0f, 0.5f, 0.6666667f, 1.0f, 0, 0, 0, 255);
}

// ---- "Anti-Portrait Mode": a black bar down the middle of the picture.
void AntiPortraitModeTick(CChaosEffect* effect) {
  if (effect->IsRunning()) DrawCenteredRect(0.5f, 0.5f, 0.33333334f, 1.0f, 0, 0, 0, 255);
}

// ---- "Blind": the screen black.
void BlindTick(CChaosEffect* effect) {
  HideHudUnderCover(effect);
  CoverWhileRunning(effect, 0, 0, 0, 255);
}
// ---- "4K RTX Realistic ENB Simulator": the screen almost black.
void FourKRtxRealisticEnbSimulatorTick(CChaosEffect* effect) { CoverWhileRunning(effect, 0, 0, 0, 200); }
// ---- "QuantV Mode": a thick turquoise film over the screen.
void QuantVModeTick(CChaosEffect* effect) { CoverWhileRunning(effect, 70, 255, 200, 210); }

// ---- "Fading Out": the screen fades to black over the run.
void FadingOutTick(CChaosEffect* effect) {
  HideHudUnderCover(effect);
  CoverWhileRunning(effect, 0, 0, 0, static_cast<int>(effect->GetProgress() * 255.0f));
}

// ---- "Sleepy Mode": the screen keeps blinking shut and opening, at random speeds.
void SleepyModeTick(CChaosEffect* effect) {
  HideHudUnderCover(effect);
  if (!effect->IsRunning()) return;
  g_dSleepyPhase += GetFrameSeconds() * 0.5 * g_dSleepySpeed;
  if (g_dSleepyPhase >= 1.0) {
    g_dSleepyPhase = 0.0;
    g_dSleepySpeed = (RuntimeRand() % 1000 + 250) / 500.0;
  }
  DrawFullScreen(0, 0, 0, static_cast<int>((1.0 - g_dSleepyPhase) * 255.0));
}

// ---- "RainbowPls": a faint film over the screen, cycling through the rainbow.
void RainbowPlsTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  AdvanceRainbowCycle(g_nRainbowPlsStage, g_fRainbowPlsRed, g_fRainbowPlsGreen, g_fRainbowPlsBlue,
                      static_cast<float>(GetFrameSeconds() * 1024.0));
  DrawFullScreen(static_cast<int>(g_fRainbowPlsRed), static_cast<int>(g_fRainbowPlsGreen),
                 static_cast<int>(g_fRainbowPlsBlue), 32);
}

// ---- "DVD Screensaver": the game seen through a small box bouncing about a black screen.
void DvdScreensaverStart(CChaosEffect*) { g_bDvdCornerHit = 0; }

void DvdScreensaverTick(CChaosEffect* effect) {
  if (effect->IsRunning()) DrawDvdFrame();
  else g_bDvdCornerHit = 0;
}

// ---- "Nothing": nothing, under a made-up name for its first ten seconds.
void NothingStart(CChaosEffect* effect) {
  static const char* const kDisguises[] = {"Spawn Air",
                                           "Teleport to Current Location",
                                           "Fake Effect",
                                           "Delete All Camels",
                                           "Ignite All Burning Peds",
                                           "Godmode for All Invincible Peds"};
  if (!effect->m_bStartedByCheat) effect->m_szName = kDisguises[RuntimeRand() % 6];
}

void NothingTick(CChaosEffect* effect) {
  if (effect->GetElapsed() > 10.0) effect->m_szName = "Nothing";
}

// ---- "Fake Crash": the game freezes for two and a half seconds.
void FakeCrashStart(CChaosEffect*) { kit::Sleep(2500); }

// ---- "Fake Lag": the game stutters, every frame 100 ms late.
void FakeLagTick(CChaosEffect* effect) {
  if (effect->IsRunning()) kit::Sleep(100);
}

// ---- "No HUD": the HUD hidden.
void NoHudTick(CChaosEffect* effect) { g_ShowHudHold.Hold(effect, 0); }

// ---- "Zoomed Out Radar": the radar zoomed far out.
void ZoomedOutRadarTick(CChaosEffect* effect) {
  if (effect->IsRunning()) kRadarZoom.Write(kRadarZoom.Read() * 10.0f);
}

// ---- "Zoomed In Radar": the radar zoomed far in.
void ZoomedInRadarTick(CChaosEffect* effect) {
  if (effect->IsRunning()) kRadarZoom.Write(kRadarZoom.Read() / 10.0f);
}

// ---- "Simplified Radar": no-operations over the radar's texture code; the host's code back when the last run ends.
void SimplifiedRadarStart(CChaosEffect* effect) { SimplifiedRadarTick(effect); }
void SimplifiedRadarTick(CChaosEffect* effect) { g_RadarCodeHold.Hold(effect, kRadarNops); }

// ---- the texture swaps, each held on while its run runs; "Fuck Up World" is the trainer's option too ----

// ---- "Fuck Up World": after the first few of each frame, every texture drawn as one and the same.
void FuckUpWorldTick(CChaosEffect* effect) { GlobalHold<g_bSwapTexFreeze>().Hold(effect, 1); }
// ---- "Pepega World": the world's textures replaced with an emote.
void PepegaWorldTick(CChaosEffect* effect) { GlobalHold<g_bSwapTexPepega>().Hold(effect, 1); }
// ---- "It's Morbin' Time": the world's textures replaced with a Morbius picture.
void ItsMorbinTimeTick(CChaosEffect* effect) { GlobalHold<g_bSwapTexMorb>().Hold(effect, 1); }
// ---- "GIGACHAD": the world's textures replaced with the Gigachad picture.
void GigachadTick(CChaosEffect* effect) { GlobalHold<g_bSwapTexGigachad>().Hold(effect, 1); }
// ---- "Forgot to install CS:S": the world's textures replaced with the missing-texture checkerboard.
void ForgotToInstallCssTick(CChaosEffect* effect) { GlobalHold<g_bSwapTexMissing>().Hold(effect, 1); }
// ---- "Unaware": the world's textures replaced with an animated meme, frame by frame.
void UnawareTick(CChaosEffect* effect) { GlobalHold<g_bSwapTexUnaware>().Hold(effect, 1); }

// ---- "Create Radar Blip": a radar blip where the player stands, for as long as the effect runs.
void CreateRadarBlipStart(CChaosEffect* effect) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  const CVector3 at = GetEntityPosition(player);
  KeepBlipFor(effect, ScriptAddBlipForCoord(at.x, at.y, at.z));
}

// ---- "Create Large Radar Blip": a large radar blip where the player stands, for as long as the effect runs.
constexpr float kLargeBlipSize = 15.0f;
void CreateLargeRadarBlipStart(CChaosEffect* effect) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  const CVector3 at = GetEntityPosition(player);
  KeepBlipFor(effect, AddRadarBlip(at.x, at.y, at.z, kLargeBlipSize));
}

// ---- "Create Large Radar Blip... somewhere": a large radar blip somewhere on the map, for as long as it runs.
void CreateLargeRadarBlipSomewhereStart(CChaosEffect* effect) {
  const float x = RandomFloat(-2000.0f, 2000.0f);
  const float y = RandomFloat(-2000.0f, 2000.0f);
  const float z = RandomFloat(0.0f, 100.0f);
  KeepBlipFor(effect, AddRadarBlip(x, y, z, kLargeBlipSize));
}

// ---- "Create 5 Large Radar Blips... somewhere": five large radar blips somewhere on the map.
void CreateFiveLargeRadarBlipsSomewhereStart(CChaosEffect* effect) {
  for (int i = 0; i < 5; ++i) CreateLargeRadarBlipSomewhereStart(effect);
}

// ---- "Windows 98 HUD": the HUD as a desktop of the late nineties: taskbar, clock, a window with health bars.
void Windows98HudTick(CChaosEffect*) {
  DrawWin98TaskbarBackground();
  DrawWin98WindowBackground();
  DrawWin98TaskbarPicture();
  DrawWin98WindowPicture();
  DrawWin98Clock(kClockHours.Read(), kClockMinutes.Read());
  const HostAddr player = GetLocalPlayerPed();
  const float health = player != 0 ? kPedHealth.Read(player) : 0.0f;
  const float armour = player != 0 ? kPedArmour.Read(player) : 0.0f;
  DrawWin98HealthBars(health / 100.0f, armour / 100.0f, 54, 104, 44, 20, 25, 200);
}

// ---- "[Not shown to streamer] 16 Minute Fadeout": a slow fade of the screen, under a shorter name.
void SixteenMinuteFadeoutStart(CChaosEffect* effect) {
  effect->m_szName = "16 Minute Fadeout";
  effect->m_nDuration = 10000;
  g_dFadeOutTimer = 0.0;
}

// The run lasts exactly as long as the fade the HUD step draws: its clock follows the fade's progress.
void SixteenMinuteFadeoutTick(CChaosEffect* effect) {
  HideHudUnderCover(effect);
  effect->m_nDuration = 10000;
  if (!effect->IsRunning()) g_dFadeOutTimer = -1.0;
  if (g_dFadeOutTimer > 0.0) effect->SetElapsed(static_cast<float>(g_dFadeOutTimer * 10.0));
}

bool IsGeoguessrTarget(long target) { return target >= 0 && target < kGeoguessrTargetCount; }

// ---- "Forced Geoguessr": a picture of a place; the effect ends only when the player gets there (or it runs out).
void ForcedGeoguessrTick(CChaosEffect* effect) {
  bool running = effect->IsRunning();
  if (!running && effect->GetRemainingSeconds() > -1.0f) UnlockAchievement("geoguessr_expire");
  if (!IsGeoguessrTarget(g_nGeoguessrTarget)) g_nGeoguessrTarget = RuntimeRand() % kGeoguessrTargetCount;
  effect->m_szName = "Forced Geoguessr";
  effect->m_pSource->m_bAvailable = 0;
  bool loaded = false;
  if (!LoadGeoguessrPictures(loaded)) {
    effect->SetElapsed(kEndNow);
    return;
  }
  if (running) DrawGeoguessrTarget(effect);
  // A run that reached its target ended in this call, and the engine calls a run that ended itself no more: this
  // call is its last.
  running = effect->IsRunning();
  g_bGeoguessrRunning = running;
  const float remaining = effect->GetRemainingSeconds();
  g_dGeoguessrSavedTime = remaining < 10.0f ? -1.0 : remaining;
  if (!running) g_nGeoguessrTarget = -1;
  g_dGeoguessrSaveTimer += GetFrameSeconds();
  if (g_dGeoguessrSaveTimer > 5.0 || !running || loaded) SaveGeoguessr(running);
}

namespace {
[[maybe_unused]] const bool kDvdStepSet = (SetHudPhaseOverlayStep(&UpdateDvdViewport), true);
}  // namespace
