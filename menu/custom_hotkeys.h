#pragma once
// Custom hotkeys: a key, or a held key and a pressed key, that replays a stored path through the trainer
// menu; and the names of key codes shown in menus.
#include <cstdint>

// A stored path holds one selected row for each of the menu's 16 levels.
inline constexpr int kCustomHotkeyMenuLevels = 16;

struct CCustomHotkey {
  int32_t MenuAmount = 0;                      // levels in the stored path (0..16); 0 for an empty record
  int32_t Menu[kCustomHotkeyMenuLevels] = {};  // selected row of each level along the path, level 0 first
  uint8_t UsesMultiple = 0;
  int32_t Key1 = 0;
  int32_t Key2 = 0;
  uint8_t UseSubtitle = 0;
  char Subtitle[128] = {};

  bool IsValid() const { return MenuAmount > 0 && Key1 != 0; }
};

inline constexpr int kCustomHotkeyCount = 256;
extern CCustomHotkey g_aCustomHotkeys[kCustomHotkeyCount];

// The first slot that is not valid, else -1.
int FindFreeCustomHotkey();
// Writes the slot's keys into Velmora/CustomHotkeys.ini, every other slot of the file kept.
void SaveCustomHotkey(int slot);
// Reads every slot from the file when it exists. The two flags are only raised and a non-empty subtitle is
// only replaced, so loading again never clears them; the keys and the path are replaced.
void LoadCustomHotkeys();
// "Unbound" for 0, "Unknown" for a code without a name.
const char* GetKeyName(int code);
// Stores the code of a pad button or key just pressed this frame; false (and *out unchanged) when none. Called
// once a frame while a capture runs; in the first frame of a capture nothing is taken, so the press that
// started it is not bound.
bool CaptureKeyPress(int* out);
