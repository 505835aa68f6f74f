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

// ---- "Too Much Information" ----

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

// ---- "Ped Wallhack" ----

// Every living ped the camera sees: health, armour, weapon and ammo, model, proofs, headshots, accuracy, state
// and objective.
constexpr PedLabelLines kPedWallhackLines{.aliveOnly = true, .hp = true, .armour = true, .weapon = true,
                                          .ammo = true, .modelName = true, .proofs = true, .crits = true,
                                          .accuracy = true, .state = true, .objective = true};

// ---- "Car Wallhack" ----

// The trainer's car label lines it switches on; they stay on after the run. The two filters stay the user's.
uint8_t* const kCarWallhackDetails[] = {
    &g_bCarWH_CarType, &g_bCarWH_ModelName, &g_bCarWH_Model, &g_bCarWH_DoorLock, &g_bCarWH_HP,
    &g_bCarWH_Proofs, &g_bCarWH_CanVisibleDamage, &g_bCarWH_Colors, &g_bCarWH_Gear, &g_bCarWH_DistPly,
    &g_bCarWH_DistCam, &g_bCarWH_Status, &g_bCarWH_Ptr,
};

}  // namespace

void PedWallhackTick(CChaosEffect*) { DrawPedLabels(kPedWallhackLines); }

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

// The trainer's car labels do the drawing; the last tick switches them off (over the user's own switch).
void CarWallhackTick(CChaosEffect* effect) {
  g_bCarWallhack = effect->IsRunning() ? 1 : 0;
  for (uint8_t* detail : kCarWallhackDetails) *detail = 1;
}
