// "External Functions": the options other plug-ins add through the module's exports, one row each.
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>

#include "menu/menu_engine.h"
#include "trainer/external_options.h"
#include "trainer/menu_pages.h"

namespace {

// A row's callback is plug-in code that may remove its own record, or others, through the exports. The rows
// hand the menu a stand-in that only notes which callback to run, and it runs once the walk over the list is
// over: no list position is held while a plug-in's code runs.
void (*g_pfnRowCallback)() = nullptr;
void (*g_pfnActivatedCallback)() = nullptr;

void NoteActivatedCallback() { g_pfnActivatedCallback = g_pfnRowCallback; }

using Callback = void (*)();
Callback RunAfterWalk(Callback callback) {
  g_pfnRowCallback = callback;
  return callback != nullptr ? &NoteActivatedCallback : nullptr;
}

const char* Text(const char* text) { return text != nullptr ? text : ""; }

// The plug-in's toggle is a bool it owns; reading it as a byte takes any value it stored as on or off.
uint8_t* ToggleByte(bool* toggle) { return reinterpret_cast<uint8_t*>(toggle); }

void NumberRow(const CExternalOption& option) {
  char label[64];
  FormatMenuLabel(label, sizeof label, "%s < %d >", Text(option.name), *option.number);
  if (!MenuValueRow(1, label, option.description)) return;
  // The minimum is inclusive and the maximum exclusive.
  int64_t value = int64_t{*option.number} + GetMenuValueDelta();
  if (option.hasMin && value < option.min) value = option.min;
  if (option.hasMax && value >= option.max) value = int64_t{option.max} - 1;
  *option.number = static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void OptionRow(const CExternalOption& option) {
  if (option.toggle != nullptr && option.callback != nullptr)
    MenuCallbackToggleRow(1, Text(option.name), *ToggleByte(option.toggle) != 0, RunAfterWalk(option.callback),
                          option.description);
  else if (option.toggle != nullptr)
    MenuToggleRow(1, Text(option.name), ToggleByte(option.toggle), option.description);
  else if (option.number != nullptr)
    NumberRow(option);
  else
    MenuActionRow(1, Text(option.name), RunAfterWalk(option.callback), option.description);
}

}  // namespace

void BuildExternalOptionsPage() {
  // Held while the callback runs too, so a plug-in that removed its options from another thread is never
  // called after its remove returned.
  std::lock_guard guard(g_ExternalOptionsMutex);
  if (g_ExternalOptions.empty()) return;
  if (!MenuSubmenuRow(0, "External Functions", "Options added by other plugins")) return;
  g_pfnActivatedCallback = nullptr;
  for (const CExternalOption& option : g_ExternalOptions) OptionRow(option);
  MenuEndLevel(1);
  if (const Callback callback = std::exchange(g_pfnActivatedCallback, nullptr)) callback();
}
