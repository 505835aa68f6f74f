// "Time & Weather" (level 1): the game clock, its speed and the weather, set or held.
#include <charconv>
#include <cstring>

#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/script_commands.h"
#include "kit/host_vars.h"
#include "menu/menu_engine.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"

uint8_t g_bNegativeManualTime = 0;
char g_szTimescaleText[10] = {};
char g_szTimerLengthText[16] = "1000";

namespace {

char g_szTimeLabel[64];

constexpr const char* kWeatherNames[] = {"SUNNY", "CLOUDY", "RAINY", "FOGGY"};
constexpr int kNamedWeathers = 4;
constexpr int kWeatherRows = 256;

void PresetPage() {
  for (const char* preset : {"12:00", "7:00", "0:00", "21:00"}) MenuActionRow(2, preset, SetTimePreset, nullptr);
  MenuEndLevel(2);
}

// One minute on or back whatever the size of the step; the frozen clock keeps the new time.
void StepClockOneMinute(int delta) {
  int hours = kClockHours.Read();
  int minutes = kClockMinutes.Read();
  if (delta > 0) {
    if (++minutes > 59) {
      minutes = 0;
      if (++hours > 23 && !g_bNegativeManualTime) hours = 0;
    }
  } else {
    if (--minutes < 0) {
      minutes = 59;
      if (--hours < 0 && !g_bNegativeManualTime) hours = 23;
    }
  }
  ScriptSetTimeOfDay(hours, minutes);
  g_nFreezeHours = kClockHours.Read();
  g_nFreezeMinutes = kClockMinutes.Read();
}

void ManualClockRow() {
  FormatMenuLabel(g_szTimeLabel, sizeof g_szTimeLabel, "Manual < %d:%d  >", kClockHours.Read(), kClockMinutes.Read());
  if (!MenuValueRow(1, g_szTimeLabel, nullptr)) return;
  const int delta = GetMenuValueDelta();
  if (delta != 0) StepClockOneMinute(delta);
}

// An empty text is normal speed; a text that is not a whole number (a lone point, two points) or a negative
// one changes nothing. The speed and the timer length are the player's own: while an effect holds them, the
// row reads and sets what comes back after it.
void TimescaleRow() {
  FormatMenuLabel(g_szTimeLabel, sizeof g_szTimeLabel, "Timescale: %g%s", static_cast<double>(g_TimeScaleHold.Own()),
                  GetBlinkingEllipsis());
  if (!MenuValueRow(1, g_szTimeLabel, nullptr)) return;
  if (!EditTextWithKeyboard(g_szTimescaleText, sizeof g_szTimescaleText, kTextTypeDecimal, false)) return;
  if (g_szTimescaleText[0] == '\0') {
    g_TimeScaleHold.SetOwn(1.0f);
    return;
  }
  const char* end = g_szTimescaleText + std::strlen(g_szTimescaleText);
  float scale = 0.0f;
  const auto [stop, error] = std::from_chars(g_szTimescaleText, end, scale);
  if (error == std::errc() && stop == end && scale >= 0.0f) g_TimeScaleHold.SetOwn(scale);
}

void WeatherRow() {
  const int weather = GetWeatherType();
  if (weather >= 0 && weather < kNamedWeathers)
    FormatMenuLabel(g_szTimeLabel, sizeof g_szTimeLabel, "Weather: %s", kWeatherNames[weather]);
  else
    FormatMenuLabel(g_szTimeLabel, sizeof g_szTimeLabel, "Weather: %d", weather);
  if (!MenuSubmenuRow(1, g_szTimeLabel, nullptr)) return;
  SetMenuPageStep(10);
  // The row index is the weather type.
  for (const char* name : kWeatherNames) MenuActionRow(2, name, SetWeatherFromList, nullptr);
  for (int type = kNamedWeathers; type < kWeatherRows; ++type) {
    if (IsNextMenuRowVisible(2)) FormatMenuLabel(g_szTimeLabel, sizeof g_szTimeLabel, "Weather %d", type);
    MenuActionRow(2, g_szTimeLabel, SetWeatherFromList, nullptr);
  }
  MenuEndLevel(2);
}

void TimerLengthRow() {
  FormatMenuLabel(g_szTimeLabel, sizeof g_szTimeLabel, "Timer Length: %d%s", g_GameMinuteHold.Own(),
                  GetBlinkingEllipsis());
  if (MenuValueRow(1, g_szTimeLabel, nullptr) &&
      EditTextWithKeyboard(g_szTimerLengthText, sizeof g_szTimerLengthText, kTextTypeInteger, false) &&
      g_szTimerLengthText[0] != '\0')
    g_GameMinuteHold.SetOwn(TypedInt(g_szTimerLengthText));
}

}  // namespace

void BuildTimeWeatherPage() {
  if (MenuSubmenuRow(1, "Preset", nullptr)) PresetPage();
  ManualClockRow();
  TimescaleRow();
  WeatherRow();
  TimerLengthRow();
  MenuCallbackToggleRow(1, "Freeze Time", g_bFreezeTime, ToggleFreezeTime, nullptr);
  MenuCallbackToggleRow(1, "Freeze Weather", g_bFreezeWeather, ToggleFreezeWeather, nullptr);
  MenuToggleRow(1, "Negative Manual Time", &g_bNegativeManualTime, nullptr);
  MenuCallbackToggleRow(1, "Sync with System Time", g_bSyncWithSystemTime, ToggleSyncWithSystemTime, nullptr);
  MenuEndLevel(1);
}
