// The start-up load with every settings file full (every Options and Keybinds key, 256 teleport slots, the
// weapon keys, the trainer settings and 256 custom hotkeys), beside a baseline that reads the same files' bytes,
// so the figure compares across machines as a ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/load_module.h"
#include "core/settings.h"
#include "kit/files.h"
#include "menu/custom_hotkeys.h"
#include "plugin/settings_load.h"

namespace {

// Fills a temporary game folder with four settings files and times two loops over it: one calls
// the module's whole settings load, the other only reads the files. The first call to GameFolder
// writes the files, and both benchmarks go through EnterGameFolder first, so that work falls
// outside the timed loops. Paths here are relative to the game folder. Their order matters,
// because GameFolder picks the file for each text by its index here, 0 to 3.
constexpr const char* kFiles[] = {"Trennic.ini", "NumberWeaponSelect.ini", "Velmora/TrainerSettings.ini",
                                  "Velmora/CustomHotkeys.ini"};

// Stops the whole run on a failed write, since a missing file would leave both loops with less
// work and the ratio would mean nothing.
void Write(const std::string& path, const std::string& text) {
  if (!kit::ReplaceFileContents(path, text)) std::abort();
}

std::string Line(const std::string& key, const std::string& value) { return key + "=" + value + "\r\n"; }

// A game folder holding full files, made once; the benchmarks run in it as the game does.
const std::string& GameFolder() {
  // The initialiser runs on the first call only, so later calls return the same folder without
  // rewriting anything.
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "settings-bench-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so from here on pattern holds the path of
    // the new folder.
    if (!mkdtemp(pattern.data())) std::abort();
    std::filesystem::create_directories(pattern + "/Velmora");
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(GameFolder(), ec);
    });

    // Toggle keys hold 0 so that every run of the load leaves the host's code alone.
    std::string main = "[Options]\r\n";
    for (const char* key : OptionKeyNames()) main += Line(key, "0");
    main += "[Keybinds]\r\n";
    for (const char* key : {"FreeCamUp", "FreeCamDn", "FreeCamForward", "FreeCamBack", "FreeCamLeft", "FreeCamRight",
                            "AirbreakUp", "AirbreakDn", "AirbreakForward", "AirbreakBack", "AirbreakLeft",
                            "AirbreakRight", "MenuUp", "MenuDn", "MenuLeft", "MenuRight", "MenuEnter", "MenuBack",
                            "MenuToggle", "AirbreakToggle", "MiddleMouseButton"})
      main += Line(key, "65");
    main += "[Teleports]\r\n";
    // Slots count from 1, so the keys run from TP1X to TP256Z, 768 lines in all.
    for (int slot = 1; slot <= 256; ++slot)
      for (const char* axis : {"X", "Y", "Z"}) main += Line("TP" + std::to_string(slot) + axis, "811.875000");
    Write(pattern + "/" + kFiles[0], main);

    std::string weapons = "[NumberWeaponSelect]\r\n";
    for (int slot = 1; slot <= kWeaponSlotCount; ++slot) weapons += Line("weaponSlot" + std::to_string(slot), "49");
    Write(pattern + "/" + kFiles[1], weapons);

    std::string trainer = "[TrainerSettings]\r\n";
    for (const char* key : {"Height", "Width", "XPos", "YPos", "MMBSpeed", "AirbreakSpeed", "RainbowSpeed", "Keybinds",
                            "CustomKeybinds", "MMB", "AffectRemoteCars", "TextSize", "CheckMenuKeysFocus",
                            "TrainerAspectOverride", "TrainerAspectValue", "ControllerSupport", "ScrollInterval",
                            "Hints", "OnScreenKeyboard", "OnScreenKeyboardWithoutController"})
      trainer += Line(key, "9");
    Write(pattern + "/" + kFiles[2], trainer);

    std::string hotkeys = "[CustomHotkeys]\r\n";
    for (int slot = 1; slot <= kCustomHotkeyCount; ++slot) {
      const std::string prefix = "Hotkey" + std::to_string(slot);
      // Each hotkey gets these six lines plus one for each menu level.
      hotkeys += Line(prefix + "UsesMultiple", "1") + Line(prefix + "UseSubtitle", "1") +
                 Line(prefix + "Subtitle", "Spawn a car") + Line(prefix + "Key1", "162") + Line(prefix + "Key2", "75") +
                 Line(prefix + "MenuAmount", "16");
      for (int level = 1; level <= kCustomHotkeyMenuLevels; ++level)
        hotkeys += Line(prefix + "Menu" + std::to_string(level), std::to_string(level));
    }
    Write(pattern + "/" + kFiles[3], hotkeys);
    return pattern;
  }();
  return folder;
}

// Sets both the working directory and the module's own folder path on every call, because other
// benchmarks in the same process may have moved them elsewhere.
void EnterGameFolder() {
  LoadModuleIntoHost();
  std::filesystem::current_path(GameFolder());
  std::snprintf(g_szGameDirectory, sizeof g_szGameDirectory, "%s", GameFolder().c_str());
}

void BM_StartUpLoad(benchmark::State& state) {
  EnterGameFolder();
  for (auto _ : state) {
    LoadAllSettings();
    // Index 255 is the last of the 256 hotkeys, written to the file as Hotkey256.
    benchmark::DoNotOptimize(g_aCustomHotkeys[255].Key1);
  }
}
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMillisecond);

void BM_BaselineReadTheSameFiles(benchmark::State& state) {
  EnterGameFolder();
  std::string bytes;
  for (auto _ : state) {
    // One iteration reads all four files, so its time can be set directly against one whole load.
    for (const char* file : kFiles) {
      kit::ReadWholeFile(MakeGamePath(file), bytes);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
}
BENCHMARK(BM_BaselineReadTheSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace
