// The chaos settings loader on arbitrary files: a load never stops the game, and what a save writes after any
// load is a fixed point (loading it and saving again writes the same bytes). The documents stay in memory and
// the lists hold a few records, so a run gets through thousands of inputs a second; a few inputs also go
// through the file, and must write what the memory path gave.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chaos/chaos_settings.h"
#include "chaos/chat_bridge.h"
#include "chaos/effect_lists.h"
#include "chaos/scheduler.h"
#include "core/ini_file.h"
#include "fuzz/ini_text.h"
#include "fuzz/scratch_folder.h"
#include "kit/files.h"
#include "plugin/plugin.h"
#include "sim/sim.h"

namespace {

std::string g_Folder;

// What a load may change in the records, kept so that every input starts from the registry's values.
struct RecordSettings {
  int32_t duration;
  uint8_t enabled, cheatEnabled, subEnabled;
};
std::vector<RecordSettings> g_Registered;

std::vector<CChaosEffect*> AllRecords() {
  std::vector<CChaosEffect*> all = g_ChaosEffects;
  all.insert(all.end(), g_CheatOnlyEffects.begin(), g_CheatOnlyEffects.end());
  return all;
}

// The built-in settings, as a save wrote them before the first input.
CIniFile& BuiltInSettings() {
  static CIniFile document("", false);
  return document;
}

// Every input starts from the built-in values, so that what it writes depends on it alone.
void ResetSettings() {
  const std::vector<CChaosEffect*> all = AllRecords();
  for (size_t i = 0; i < all.size(); ++i) {
    const RecordSettings& r = g_Registered[i];
    all[i]->m_nDuration = r.duration;
    all[i]->m_bEnabled = r.enabled;
    all[i]->m_bCheatEnabled = r.cheatEnabled;
    all[i]->m_bSubEnabled = r.subEnabled;
  }
  g_bChaosEnabled = false;
  ApplyChaosSettings(BuiltInSettings());
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  kit::ReadWholeFile(path, bytes);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_Folder = fuzz_support::MakeScratchFolder("chaos-settings-fuzz");
  std::snprintf(g_szGameDirectory, sizeof g_szGameDirectory, "%s", g_Folder.c_str());
  sim::Boot();
  InitChaosEffects();
  // Every record is read and written by the same lines: a few of the main list (those the seeds name, and the
  // one whose key differs most from its name) and the chat-only ones are enough, and keep a save small.
  std::vector<CChaosEffect*> kept;
  for (const char* name : {"Portrait Mode", "Fake Lag", "Anti-Portrait Mode", "Double Subs", "Give Armor",
                           "[Not shown to streamer] 16 Minute Fadeout"}) {
    CChaosEffect* record = FindEffectByName(name);
    if (!record) std::abort();
    kept.push_back(record);
  }
  g_ChaosEffects = kept;
  NoteEffectListsChanged();
  for (CChaosEffect* e : AllRecords())
    g_Registered.push_back({e->m_nDuration, e->m_bEnabled, e->m_bCheatEnabled, e->m_bSubEnabled});
  g_bChatConnected = true;  // a channel in a file must not open a chat session here
  WriteChaosSettings(BuiltInSettings(), false);
  return 0;
}

namespace {

// The load and the save on a document in memory, as they act on the file: the text the save writes. The save
// starts from the file as it stands, the text just loaded, so one document serves both.
std::string LoadAndSave(std::string_view text) {
  CIniFile document("", false);
  document.Parse(text);
  {
    // The write test of the chaos switch writes into the current directory, the game folder in the game. (An
    // input that crashes in here is written there too, into the temporary folder.)
    const fuzz_support::WorkingIn folder(g_Folder);
    ApplyChaosSettings(document);
  }
  WriteChaosSettings(document, g_bChaosEnabled);
  return document.Serialise();
}

// The same through the file, as the menu's rows do it.
std::string LoadAndSaveOnDisk(std::string_view text) {
  const std::string settings = GetChaosSettingsPath();
  // The module's paths mix both separators: written through the module's own file layer.
  if (!kit::ReplaceFileContents(settings, text)) std::abort();
  {
    const fuzz_support::WorkingIn folder(g_Folder);
    LoadChaosSettings();
    SaveChaosSettingsAsIs();
  }
  return ReadFile(settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  ResetSettings();
  const std::string saved = LoadAndSave(input);
  if (!fuzz_support::HasUnwritableKey(input) && LoadAndSave(saved) != saved) std::abort();
  // One input in 64 (the same ones every run) also goes through the file: what the memory path checked is what
  // the menu's rows do.
  if (std::hash<std::string_view>{}(input) % 64 == 0) {
    ResetSettings();
    if (LoadAndSaveOnDisk(input) != saved) std::abort();
  }
  return 0;
}
