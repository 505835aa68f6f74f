// The clock and weather rows: the time presets, the weather list, and the freezes and the real-time clock,
// which take the host's current values the moment they flip.
#include <iterator>

#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/script_commands.h"
#include "kit/host_vars.h"
#include "menu/menu_engine.h"
#include "trainer/menu_actions.h"

uint8_t g_bFreezeTime = 0;
uint8_t g_bFreezeWeather = 0;
uint8_t g_bSyncWithSystemTime = 0;

int32_t g_nFreezeHours = 0;
int32_t g_nFreezeMinutes = 0;
int32_t g_nFreezeWeatherType = 0;

namespace {

// The time presets' hours, by row.
constexpr int32_t kPresetHours[] = {12, 7, 0, 21};

void Flip(uint8_t& option) { option = !option; }

}  // namespace

void SetTimePreset() {
  const int row = MenuActivatedRowIndex();
  if (row < 0 || row >= static_cast<int>(std::size(kPresetHours))) return;
  ScriptSetTimeOfDay(kPresetHours[row], 0);
  g_nFreezeHours = kPresetHours[row];
  g_nFreezeMinutes = 0;
}

// The row index is the weather type, past the host's four named kinds too.
void SetWeatherFromList() {
  const int weather = MenuActivatedRowIndex();
  if (weather < 0) return;
  ScriptForceWeather(weather);
  g_nFreezeWeatherType = weather;
}

void ToggleFreezeTime() {
  Flip(g_bFreezeTime);
  g_nFreezeHours = kClockHours.Read();
  g_nFreezeMinutes = kClockMinutes.Read();
}

void ToggleFreezeWeather() {
  Flip(g_bFreezeWeather);
  g_nFreezeWeatherType = GetWeatherType();
}

// The per-frame step runs the clock at real time while the option is on; either way the host's rate comes back,
// under "Timelapse" once it ends.
void ToggleSyncWithSystemTime() {
  Flip(g_bSyncWithSystemTime);
  g_GameMinuteHold.SetOwn(1000);
}
