// "Audio Options": the master volume and a test row for each sample sound the game folder holds.
#include <string>

#include "chaos/chaos_menu.h"
#include "chaos/chaos_menu_rows.h"
#include "chaos/chaos_settings.h"
#include "core/settings.h"
#include "core/sounds.h"
#include "menu/menu_engine.h"

int g_nAudioTestRow = 0;

namespace {

struct AudioSample {
  const char* path;
  float volume;  // percent
};

// Samples of very different loudness, so the volume can be set against all of them.
constexpr AudioSample kAudioSamples[] = {
    {"VelmoraAssets\\truck.mp3", 100},         {"VelmoraAssets\\lift.mp3", 30},
    {"VelmoraAssets\\boowomp.mp3", 150},       {"VelmoraAssets\\shootingstars.mp3", 25},
    {"VelmoraAssets\\turbo.wav", 10},          {"VelmoraAssets\\jesuspreview.mp3", 50},
    {"VelmoraAssets\\nothing.mp3", 100},
};

}  // namespace

void ShowAudioOptions(int level) {
  MenuToggleRow(level, "Disable Copyrighted Music", &g_bChaosDisableDMCAMusic, nullptr);
  FloatSettingRow(level, "Audio Volume", g_fMasterVolume);
  g_nAudioTestRow = 0;
  for (const AudioSample& sample : kAudioSamples) AddAudioTestRow(level, sample.path, sample.volume);
}

void AddAudioTestRow(int level, const char* path, float volume) {
  const std::string fullPath = MakeGamePath(path);
  if (!CanPlaySoundFile(fullPath.c_str())) return;
  char label[32];
  FormatMenuLabel(label, sizeof label, "Audio Test %d", ++g_nAudioTestRow);
  if (MenuChoiceRow(level, label, nullptr)) PlaySoundFile(fullPath.c_str(), 0, volume);
}
