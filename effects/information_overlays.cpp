#include "effects/information_overlays.h"

#include <iterator>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/queues.h"
#include "core/runtime_random.h"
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
// The trainer's car labels do the drawing; the last tick switches them off (over the user's own switch). Every
// detail line is on; they stay on after the run.
void CarWallhackTick(CChaosEffect* effect) {
  SetCarWallhack(effect->IsRunning());
  ShowEveryCarWallhackDetail();
}
