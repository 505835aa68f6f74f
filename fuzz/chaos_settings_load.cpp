// The chaos settings loader on arbitrary files: a load never stops the game, and what a save writes after any
// load is a fixed point (loading it and saving again writes the same bytes).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "chaos/chaos_settings.h"
#include "chaos/chat_bridge.h"
#include "chaos/effect_lists.h"
#include "chaos/scheduler.h"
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

void ResetRecords() {
  const std::vector<CChaosEffect*> all = AllRecords();
  for (size_t i = 0; i < all.size(); ++i) {
    const RecordSettings& r = g_Registered[i];
    all[i]->m_nDuration = r.duration;
    all[i]->m_bEnabled = r.enabled;
    all[i]->m_bCheatEnabled = r.cheatEnabled;
    all[i]->m_bSubEnabled = r.subEnabled;
  }
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  kit::ReadWholeFile(path, bytes);
  return bytes;
}

class WorkingIn {
 public:
  explicit WorkingIn(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingIn() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Saves flush to disk; a memory file system keeps that cheap.
  const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : ".";
  std::string pattern = (base / "chaos-settings-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  g_Folder = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(g_Folder, ec);
  });
  std::snprintf(g_szGameDirectory, sizeof g_szGameDirectory, "%s", g_Folder.c_str());
  sim::Boot();
  InitChaosEffects();
  for (CChaosEffect* e : AllRecords())
    g_Registered.push_back({e->m_nDuration, e->m_bEnabled, e->m_bCheatEnabled, e->m_bSubEnabled});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string settings = GetChaosSettingsPath();
  ResetRecords();
  g_bChaosEnabled = false;
  g_bChatConnected = true;  // a channel in the file must not open a chat session here

  // The module's paths mix both separators: written through the module's own file layer.
  if (!kit::ReplaceFileContents(settings, input)) std::abort();
  std::string saved, again;
  {
    // The write test of the chaos switch writes into the current directory, the game folder in the game. (An
    // input that crashes in here is written there too, into the temporary folder.)
    const WorkingIn folder(g_Folder);
    LoadChaosSettings();
    SaveChaosSettingsAsIs();
    saved = ReadFile(settings);
    LoadChaosSettings();
    SaveChaosSettingsAsIs();
    again = ReadFile(settings);
  }
  if (again != saved) std::abort();
  return 0;
}
