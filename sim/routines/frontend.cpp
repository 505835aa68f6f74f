// The host's front-end settings at boot, the audio calls that apply its two volumes, and the pause menu: its
// process opening and shutting it, and what the screen shows while it is open.
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "kit/host_font.h"
#include "kit/host_frontend.h"
#include "kit/host_input.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_save.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pad_words.h"
#include "sim/cutscenes.h"
#include "sim/font.h"
#include "sim/saves.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

constexpr uint32_t kFrontEndBackdrop = 0xFF202838u;  // the menu's backdrop, dark slate (sim choice)

void SetEffectsVolume(HostAddr, uint8_t volume) { Log().effectsVolumes.push_back(volume); }
void SetMusicVolume(HostAddr, uint8_t volume) { Log().musicVolumes.push_back(volume); }

// Both pads' words, this frame's and last frame's, and the keyboard and mouse records, as the game clears them
// when its menu shuts: no key held into the menu counts as pressed after it.
void ClearInputRecords() {
  for (uint32_t index = 0; index < kPadRecordCount; ++index)
    std::memset(kit::HostPtr(kPads.Addr() + index * kPadSize), 0, 2 * kPadPreviousWords);
  std::memset(kit::HostPtr(kKeyboardState), 0, kKeyboardStateSize);
  std::memset(kit::HostPtr(kMouseRecord), 0, kMouseRecordSize);
  std::memset(kit::HostPtr(kMouseRecordPrev), 0, kMouseRecordSize);
}

// The game's screen stands faded in: no fade under way and none standing.
bool ScreenFadedIn() { return !S().cameraBusy && S().cameraState == 0 && !S().screenFullyFaded; }

void ShutMenu(HostAddr menu) {
  kFrontEndMenuOpen.Write(menu, 0);
  kUserPause.Write(0);
  RecordEvent("host menu shut");
  ClearInputRecords();
}

// The menu's process: at a script's request for its save menu it opens the save page (the request cleared, the menu
// open, the player's pause started), even under a fade; at its start-up request, or a new press of the pause key (pad
// 0's Start), it opens the menu and starts the player's pause; the pause key while it is open shuts it, ends the pause
// and clears the input records. Nothing else opens it: a menu byte written by itself shows the menu and pauses
// nothing. While the screen is not faded in (and no save menu is asked or open) it returns at its start: a request
// waits, a press of the pause key is lost.
void MenuProcess(HostAddr menu) {
  const HostAddr pad = kPads.Addr();
  const bool pauseKey =
      pad_words::Word(pad, pad_words::kPause) != 0 && pad_words::PreviousWord(pad, pad_words::kPause) == 0;
  if (ProcessSavePage(menu, pauseKey)) return;
  if (!ScreenFadedIn()) return;
  const bool requested = kFrontEndStartUpRequested.Read() != 0;
  if (!pauseKey && !requested) return;
  kFrontEndStartUpRequested.Write(0);
  const bool wasOpen = kFrontEndMenuOpen.Read(menu) != 0;
  const bool open = requested || !wasOpen;
  if (open == wasOpen) return;
  if (!open) return ShutMenu(menu);
  kFrontEndMenuOpen.Write(menu, 1);
  kUserPause.Write(1);
  RecordEvent("host menu opened");
}

}  // namespace

// The save page: the slot the player chose is saved as the menu's process saves (its work before a save, then the
// save), and the page shuts; the pause key leaves it without a save (how the game's page is left is not modelled).
bool ProcessSavePage(HostAddr menu, bool pauseKey) {
  SaveLog& saves = Saves();
  if (!saves.savePageOpen) {
    if (kFrontEndSaveMenuActive.Read(menu) == 0) return false;
    kFrontEndSaveMenuActive.Write(menu, 0);
    kFrontEndMenuOpen.Write(menu, 1);
    kUserPause.Write(1);
    RecordEvent("host save page opened");
    saves.savePageOpen = true;
    if (saves.safehouseWaiting) saves.visit.pageOpened = true;
    else if (std::exchange(saves.requestLeftBehind, false)) ++saves.savePagesOpenedLate;
    return true;
  }
  if (const std::optional<int32_t> slot = std::exchange(saves.savePageSlot, std::nullopt)) {
    kSaveGameToSlot(kSaveManager.Addr(), *slot);
    if (saves.safehouseWaiting) saves.visit.saved = true;
  } else if (!pauseKey) {
    return true;
  }
  saves.savePageOpen = false;
  ShutMenu(menu);
  return true;
}

namespace {

void BootFrontEnd() {
  kMenuVibration.Write(0);
  kMenuVSync.Write(1);
  kMenuVSyncApplied.Write(1);
  kMenuFrameLimiter.Write(1);
  kMenuSubtitles.Write(1);
  kMenuSpeakers.Write(0);
  kMenuControlMethod.Write(0);
  kMenuAcoustics.Write(0);
  kMenuBrightness.Write(256);
  kMenuDrawDistance.Write(1.2f);
  kMenuSfxVolume.Write(102);
  kMenuMusicVolume.Write(102);
  kAudioSetEffectsVolume.Simulate(SetEffectsVolume);
  kAudioSetMusicVolume.Simulate(SetMusicVolume);
  HostMethod<void(HostAddr menu)>{kPauseEntry, "MenuProcess", kSimChoice}.Simulate(MenuProcess);
}

const BootStep kBoot{"front end", &BootFrontEnd};

}  // namespace

// While a cutscene is processed, or the code pause stands, the game does not process its menu.
void RunMenuProcess() {
  if (!CutscenePlays() && kCodePause.Read() == 0) kit::CallAt<void>(kPauseEntry, "MenuProcess", kFrontEndMenu);
}

bool FrontEndHidesTheWorld() { return kFrontEndMenuOpen.Read(kFrontEndMenu) != 0 || S().screenFullyFaded; }

// In place of the world: black while the screen is fully faded, else the menu's backdrop and its first entries,
// printed with the font's own routine (no call site of the HUD's).
void DrawFrontEnd() {
  if (S().screenFullyFaded) {
    ClearFrameBuffer(0xFF000000u);
    return;
  }
  ClearFrameBuffer(kFrontEndBackdrop);
  // The save page's first entries in place of the menu's (a choice: the game's page lists its slots).
  const bool savePage = Saves().savePageOpen;
  const auto& o = S().options;
  const float w = static_cast<float>(o.width), h = static_cast<float>(o.height);
  const float scaleX = 0.8f * w / 640.0f, scaleY = 2.0f * h / 480.0f;
  const HostRgba colour{235, 170, 50, 255};
  static const HostAddr key = HeapAlloc(8, 4);
  float y = h * 0.35f;
  const std::initializer_list<const char*> menuEntries = {"FEM_RES", "FEM_OPT", "FEM_QUI"};
  const std::initializer_list<const char*> savePageEntries = {"FEM_SAV", "FEM_BCK"};
  for (const char* entry : savePage ? savePageEntries : menuEntries) {
    std::memcpy(kit::HostPtr(key), entry, std::strlen(entry) + 1);
    const std::u16string text = kit::HostPtr<const char16_t>(kTextLookup(kTheText.Addr(), key));
    kFontSetScale(scaleX, scaleY);
    kFontModeCOff();
    kFontSetColour(&colour);
    kFontSetDropShadow(0);
    kFontDrawText((w - MeasureHostText(text, scaleX)) / 2.0f, y, text.c_str());
    y += h * 0.09f;
  }
}

}  // namespace sim::detail
