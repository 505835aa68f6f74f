// "Memory Editing" (level 1): the host's weapon info records and its front-end settings, edited in place. The
// module saves none of it; the host keeps the values until it reloads or overwrites them.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/host_holds.h"
#include "kit/host_frontend.h"
#include "kit/host_weapon_info.h"
#include "menu/menu_engine.h"
#include "trainer/menu_pages.h"
#include "trainer/spawning.h"

namespace {

char g_szMemoryLabel[128];

struct NumberField {
  const char* label;
  uint32_t offset;
  bool isFloat;
};
constexpr NumberField Field(const char* label, HostField<float> field) { return {label, field.offset, true}; }
constexpr NumberField Field(const char* label, HostField<int32_t> field) { return {label, field.offset, false}; }

// Fields 1..19 of the record, in the record's order.
constexpr NumberField kNumberFields[] = {
    Field("Range", kWeaponInfoRange),
    Field("Firing Rate", kWeaponInfoFiringRate),
    Field("Reload Time", kWeaponInfoReloadTime),
    Field("Clip Size", kWeaponInfoClipSize),
    Field("Damage", kWeaponInfoDamage),
    Field("Speed", kWeaponInfoSpeed),
    Field("Radius", kWeaponInfoRadius),
    Field("Lifespan", kWeaponInfoLifespan),
    Field("Spread", kWeaponInfoSpread),
    Field("Fire Offset X", kWeaponInfoFireOffsetX),
    Field("Fire Offset Y", kWeaponInfoFireOffsetY),
    Field("Fire Offset Z", kWeaponInfoFireOffsetZ),
    Field("Animation", kWeaponInfoAnimation),
    Field("Animation 2", kWeaponInfoAnimation2),
    Field("Anim Loop Start", kWeaponInfoAnimLoopStart),
    Field("Anim Loop End", kWeaponInfoAnimLoopEnd),
    Field("Anim Frame Fire", kWeaponInfoAnimFrameFire),
    Field("Anim 2 Frame Fire", kWeaponInfoAnim2FrameFire),
    Field("Model Index", kWeaponInfoModelIndex),
};
constexpr int kNumberFieldCount = sizeof kNumberFields / sizeof kNumberFields[0];

// What is typed into each number field; refilled from the record while its field is not open.
char g_aszWeaponFieldText[kNumberFieldCount][128];

struct FlagBit {
  const char* label;
  HostField<uint8_t> byte;
  uint8_t bit;
};
constexpr FlagBit kWeaponFlags[] = {
    {"Use Gravity", kWeaponInfoFlagsA, 0},  {"Slows Down", kWeaponInfoFlagsA, 1}, {"Dissipates", kWeaponInfoFlagsA, 2},
    {"Random Speed", kWeaponInfoFlagsA, 3}, {"Expands", kWeaponInfoFlagsA, 4},    {"Explodes", kWeaponInfoFlagsA, 5},
    {"Can Aim", kWeaponInfoFlagsA, 6},      {"Can Aim With Arm", kWeaponInfoFlagsA, 7},
    {"First Person", kWeaponInfoFlagsB, 0}, {"Heavy", kWeaponInfoFlagsB, 1},      {"Thrown", kWeaponInfoFlagsB, 2},
};

constexpr const char* kFireTypeNames[] = {"MELEE", "INSTANT_HIT", "PROJECTILE", "AREA_EFFECT", "USE"};
constexpr uint32_t kLastFireType = 4;

void FireTypeRow(HostAddr record) {
  const int32_t fireType = kWeaponInfoFireType.Read(record);
  // A value the host holds outside the names shows as its number.
  char number[16];
  const char* name = number;
  if (static_cast<uint32_t>(fireType) <= kLastFireType)
    name = kFireTypeNames[fireType];
  else
    FormatMenuLabel(number, sizeof number, "%d", fireType);
  FormatMenuLabel(g_szMemoryLabel, sizeof g_szMemoryLabel, "Fire Type < %s >", name);
  if (!MenuValueRow(3, g_szMemoryLabel, nullptr)) return;
  const int delta = GetMenuValueDelta();
  if (delta == 0) return;
  uint32_t stepped = static_cast<uint32_t>(fireType) + static_cast<uint32_t>(delta);
  if (stepped > kLastFireType) stepped = kLastFireType;
  kWeaponInfoFireType.Write(record, static_cast<int32_t>(stepped));
}

// The row shows the field; opened, it is a number field on the field's own text, and "Set" writes the record.
void NumberFieldRow(HostAddr record, int index) {
  const NumberField& field = kNumberFields[index];
  char* text = g_aszWeaponFieldText[index];
  const HostAddr at = record + field.offset;
  if (field.isFloat) {
    const float value = kit::Read<float>(at);
    FormatMenuLabel(g_szMemoryLabel, sizeof g_szMemoryLabel, "%s: %g%s", field.label, static_cast<double>(value),
                    GetBlinkingEllipsis());
    if (MenuSubmenuRow(3, g_szMemoryLabel, nullptr)) {
      float typed = value;
      MenuFloatInputRow(4, text, 128, &typed);
      if (std::memcmp(&typed, &value, sizeof typed) != 0) kit::Write(at, typed);
    } else {
      FormatMenuLabel(text, 128, "%g", static_cast<double>(value));
    }
  } else {
    const int32_t value = kit::Read<int32_t>(at);
    FormatMenuLabel(g_szMemoryLabel, sizeof g_szMemoryLabel, "%s: %d%s", field.label, value, GetBlinkingEllipsis());
    if (MenuSubmenuRow(3, g_szMemoryLabel, nullptr)) {
      int typed = value;
      MenuIntInputRow(4, text, 128, &typed);
      if (typed != value) kit::Write<int32_t>(at, typed);
    } else {
      FormatMenuLabel(text, 128, "%d", value);
    }
  }
}

void WeaponFlagsPage(HostAddr record) {
  for (const FlagBit& flag : kWeaponFlags) {
    const uint8_t bits = flag.byte.Read(record);
    const auto mask = static_cast<uint8_t>(1u << flag.bit);
    if (MenuFlagToggleRow(4, flag.label, (bits & mask) != 0, nullptr)) {
      flag.byte.Write(record, static_cast<uint8_t>(bits ^ mask));
      g_nMenuDepth -= 1;
    }
  }
  MenuEndLevel(4);
}

// Types past the host's table have no record: the host would read beyond it, so they are never asked.
HostAddr WeaponInfoOf(int type) { return type < kWeaponInfoTypes ? kGetWeaponInfo(type) : 0; }

void WeaponInfoRecordPage(int type) {
  SetMenuPageStep(0);
  const HostAddr record = WeaponInfoOf(type);
  if (record == 0) {
    MenuActionRow(3, "Weapon info not found", nullptr, nullptr);
  } else {
    FireTypeRow(record);
    // While a range effect holds the ranges, the "Range" row reads and sets the player's own.
    g_WeaponRangesHold.ChangeOwn([record] {
      for (int i = 0; i < kNumberFieldCount; ++i) NumberFieldRow(record, i);
    });
    if (MenuSubmenuRow(3, "Weapon Flags", nullptr)) WeaponFlagsPage(record);
  }
  MenuEndLevel(3);
}

void WeaponInfoPage() {
  SetMenuPageStep(10);
  for (int type = 0; type < 256; ++type) {
    char name[64] = "";
    if (IsNextMenuRowVisible(2)) GetWeaponSlotName(type, name);
    if (MenuSubmenuRow(2, name, nullptr)) WeaponInfoRecordPage(type);
  }
  MenuEndLevel(2);
}

// A value row over a host word: the step is added without bounds, wrapping as the host's own add would.
template <class T>
bool StepRow(const char* format, const HostWord<T>& word, T step) {
  const T value = word.Read();
  if constexpr (std::is_floating_point_v<T>)
    FormatMenuLabel(g_szMemoryLabel, sizeof g_szMemoryLabel, format, static_cast<double>(value));
  else
    FormatMenuLabel(g_szMemoryLabel, sizeof g_szMemoryLabel, format, static_cast<int>(value));
  if (!MenuValueRow(2, g_szMemoryLabel, nullptr)) return false;
  const int delta = GetMenuValueDelta();
  if (delta == 0) return false;
  if constexpr (std::is_floating_point_v<T>)
    word.Write(value + step * static_cast<T>(delta));
  else
    word.Write(static_cast<T>(static_cast<uint32_t>(value) + static_cast<uint32_t>(step) * static_cast<uint32_t>(delta)));
  return true;
}

void OptionsPage() {
  StepRow("Vibration < %d  >", kMenuVibration, uint8_t{1});
  if (StepRow("VSync < %d  >", kMenuVSync, uint8_t{1})) kMenuVSyncApplied.Write(kMenuVSync.Read());
  StepRow("Frame Limiter < %d  >", kMenuFrameLimiter, uint8_t{1});
  StepRow("Subtitles < %d  >", kMenuSubtitles, uint8_t{1});
  StepRow("Speakers Configuration < %d  >", kMenuSpeakers, uint8_t{1});
  StepRow("Control Method < %d  >", kMenuControlMethod, uint8_t{1});
  StepRow("Dynamic Acoustic Modeling < %d  >", kMenuAcoustics, uint8_t{1});
  StepRow("Brightness < %d  >", kMenuBrightness, int32_t{1});
  StepRow("Draw Distance < %.2f  >", kMenuDrawDistance, 0.01f);
  if (StepRow("SFX Volume < %d  >", kMenuSfxVolume, int32_t{1}))
    kAudioSetEffectsVolume(kAudioEngine.Addr(), static_cast<uint8_t>(kMenuSfxVolume.Read()));
  if (StepRow("Music Volume < %d  >", kMenuMusicVolume, int32_t{1}))
    kAudioSetMusicVolume(kAudioEngine.Addr(), static_cast<uint8_t>(kMenuMusicVolume.Read()));
  MenuEndLevel(2);
}

}  // namespace

void BuildMemoryEditingPage() {
  if (MenuSubmenuRow(1, "Weapon Info", nullptr)) WeaponInfoPage();
  if (MenuSubmenuRow(1, "Options", nullptr)) OptionsPage();
  MenuEndLevel(1);
}
