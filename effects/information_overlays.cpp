#include "effects/information_overlays.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/maths.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "core/sounds.h"
#include "trainer/entity_label_displays.h"
#include "trainer/entity_labels.h"
#include "trainer/info_displays.h"
#include "trainer/info_formatters.h"

namespace {

// ---- what "Too Much Information" needs ----

// Drawn once a program: every run scatters the lines over the same places.
constexpr int kTmiPositionCount = 512;
float g_afTmiPositionX[kTmiPositionCount], g_afTmiPositionY[kTmiPositionCount];
bool g_bTmiTakePositions = true;

struct InfoLine {
  void (*format)(int, const char*, int, int, char*);
  int wheel = 0;
  const char* wheelLabel = nullptr;
};
constexpr InfoLine kTmiLines[] = {
    {FormatInfoHealth}, {FormatInfoArmour}, {FormatInfoWeapon}, {FormatInfoAmmo}, {FormatInfoAmmoInClip},
    {FormatInfoControlFlags}, {FormatInfoInCar}, {FormatInfoWantedLevel}, {FormatInfoMaxWantedLevel},
    {FormatInfoInAir}, {FormatInfoNeverTired}, {FormatInfoStamina},
    {FormatInfoCarExists}, {FormatInfoRemoteCarExists}, {FormatInfoCarHealth}, {FormatInfoCarGear},
    {FormatInfoCarFlipped}, {FormatInfoModelMin}, {FormatInfoModelMax}, {FormatInfoGasPedal},
    {FormatInfoBrakePedal}, {FormatInfoSteering}, {FormatInfoSteeringRatio}, {FormatInfoCarSpeed},
    {FormatInfoWheelSurface, 0, "LF"}, {FormatInfoWheelSurface, 1, "RF"},
    {FormatInfoWheelSurface, 2, "LR"}, {FormatInfoWheelSurface, 3, "RR"},
    {FormatInfoWheelDistance, 0, "LF"}, {FormatInfoWheelDistance, 1, "RF"},
    {FormatInfoWheelDistance, 2, "LR"}, {FormatInfoWheelDistance, 3, "RR"},
    {FormatInfoWheelSpeed, 0, "LF"}, {FormatInfoWheelSpeed, 1, "RF"},
    {FormatInfoWheelSpeed, 2, "LR"}, {FormatInfoWheelSpeed, 3, "RR"},
    {FormatInfoGameTimer}, {FormatInfoTimestep}, {FormatInfoCameraPointer}, {FormatInfoPlayerInfoPointer},
    {FormatInfoPlayerPedPointer}, {FormatInfoPlayerCarPointer}, {FormatInfoPlayerId},
    {FormatInfoClock}, {FormatInfoMsPerMinute}, {FormatInfoWeather}, {FormatInfoPedCount}, {FormatInfoCarCount},
    {FormatInfoObjectCount}, {FormatInfoBuildingCount}, {FormatInfoCameraFov}, {FormatInfoBlipCount},
    {FormatInfoWaterDistance},
};
static_assert(std::size(kTmiLines) == 53 && std::size(kTmiLines) <= kTmiPositionCount);

float RandomScreenFraction() { return static_cast<float>(RuntimeRand() % 100) * 0.01f; }

// ---- what "Ped Wallhack" needs ----

// Every living ped the camera sees: health, armour, weapon and ammo, model, proofs, headshots, accuracy, state
// and objective.
constexpr PedLabelLines kPedWallhackLines{.aliveOnly = true, .hp = true, .armour = true, .weapon = true,
                                          .ammo = true, .modelName = true, .proofs = true, .crits = true,
                                          .accuracy = true, .state = true, .objective = true};

}  // namespace

// ---- "Ped Wallhack": every ped labelled through walls with its health, weapon, state and more.
void PedWallhackTick(CChaosEffect*) { DrawPedLabels(kPedWallhackLines); }

// ---- "Too Much Information": the trainer's information lines scattered over the screen.
// Draws in the run's last tick too: it does not ask whether the run goes on.
void TooMuchInformationTick(CChaosEffect*) {
  if (g_bTmiTakePositions) {
    for (int i = 0; i < kTmiPositionCount; ++i) {
      g_afTmiPositionX[i] = RandomScreenFraction();
      g_afTmiPositionY[i] = RandomScreenFraction();
    }
    g_bTmiTakePositions = false;
  }
  const float scaleX = g_fInfoDisplaySize * static_cast<float>(GetInverseAspectRatio());
  int n = 0;
  for (const InfoLine& line : kTmiLines) {
    char text[64] = {};
    line.format(line.wheel, line.wheelLabel, 0, 0, text);
    text[sizeof text - 1] = '\0';
    QueueText(kHudOutlined, g_afTmiPositionX[n], g_afTmiPositionY[n], scaleX, g_fInfoDisplaySize, 255, text);
    ++n;
  }
}

// ---- "Car Wallhack": every vehicle labelled with every detail the trainer's car labels know.
// The trainer's car labels do the drawing, held on; after the last run the player's own switch comes back. Every
// detail line is on; they stay on after the run.
void CarWallhackTick(CChaosEffect* effect) {
  GlobalHold<g_bCarWallhack, SetCarWallhack>().Hold(effect, 1);
  ShowEveryCarWallhackDetail();
}

// ---- "Brambolt": a fake leak of the player's network details, one line sliding in every second.
constexpr int kBramboltLines = 12;
constexpr std::array<const char*, kBramboltLines> kBramboltText = {
    "IP: 87.143.206.19",     "N: 51.2214",           "S: -3.8841",          "Ss number: 4402918736510042",
    "DMZ: 10.48.211.7",      "MAC: 3C:91:E4:5A:0B:72", "DNS: 84.17.44.190", "ALT: DNS 84.17.46.2",
    "WAN: 172.31.88.240",    "WAN TYPE: private Nat", "GATEWAY: 192.168.7.1", "UPNP: ENABLED"};
namespace {
struct BramboltState {
  bool playSound = true, dealLines = true;
  std::array<double, kBramboltLines> progress{};  // 0..1 each
  std::array<uint8_t, kBramboltLines> kind{};     // how the line comes in: 0 left, 1 right, 2 below, 3 grows
};
BramboltState g_Brambolt;
constexpr float kBramboltSoundVolume = 15.0f;
constexpr float kBramboltTop = 0.2f, kBramboltLineStep = 0.05f;
constexpr float kSlidingTextSize = 3.0f, kOffScreenY = 1.5f;

void DrawSlidingText(double progress, int kind, const char* text, float y) {
  const float t = static_cast<float>(progress);
  float x = 0.5f, size = kSlidingTextSize;
  if (t < 1.0f) {
    switch (kind) {
      case 0:
        x = Lerp(-0.5f, 0.5f, t);
        if (x <= 0.0f) y = kOffScreenY;
        break;
      case 1:
        x = Lerp(1.5f, 0.5f, t);
        if (x >= 1.0f) y = kOffScreenY;
        break;
      case 2: y = Lerp(1.2f, y, t); break;
      case 3: size = Lerp(0.001f, kSlidingTextSize, t); break;
    }
  }
  QueueText(kNoticeOutlined, x, y, static_cast<float>(size * GetInverseAspectRatio()), size, 255, text);
}
}  // namespace

void BramboltTick(CChaosEffect* effect) {
  const bool running = effect->IsRunning();
  if (g_Brambolt.playSound) {
    PlaySoundFile("VelmoraAssets\\dorvic.mp3", 0, kBramboltSoundVolume);
    g_Brambolt.playSound = false;
  }
  if (!running) g_Brambolt.playSound = true;
  if (g_Brambolt.dealLines) {
    g_Brambolt.progress.fill(0.0);
    for (uint8_t& kind : g_Brambolt.kind) kind = static_cast<uint8_t>(RuntimeRand() % 4);
    g_Brambolt.dealLines = false;
  }
  for (double& progress : g_Brambolt.progress) {
    if (progress >= 1.0) continue;
    progress = std::min(1.0, progress + GetFrameSeconds());
    break;
  }
  for (int i = 0; i < kBramboltLines; ++i)
    DrawSlidingText(g_Brambolt.progress[i], g_Brambolt.kind[i], kBramboltText[i], kBramboltTop + kBramboltLineStep * i);
  if (!running) g_Brambolt.dealLines = true;
}
