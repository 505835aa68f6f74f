// "Experimental" (level 1): the host's texts by key, model names by index, and the host's own pad and mouse
// records as they stand this frame.
#include <cstdint>
#include <cstring>
#include <string>

#include "core/host_helpers.h"
#include "core/settings.h"
#include "kit/host_input.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pad_words.h"
#include "menu/menu_engine.h"
#include "trainer/menu_pages.h"

char g_szGxtKey[64] = {};
int g_nModelIndexLookup = 0;
char g_szModelIndexText[9] = {};

namespace {

char g_szExperimentalLabel[512];

void TextRow(const char* text) { MenuActionRow(2, text, nullptr, nullptr); }

// The game's keys have 1 to 7 characters; it builds the text of a key it does not hold in a small stack buffer
// that a long key overruns, so a longer key is never handed to it.
constexpr size_t kGxtKeyMaxLength = 7;

void GxtEntriesPage() {
  MenuTypedTextRow(2, g_szGxtKey);
  const size_t length = strnlen(g_szGxtKey, sizeof g_szGxtKey);
  if (length > kGxtKeyMaxLength) {
    TextRow("Not looked up: keys are 7 characters at most");
  } else if (length > 0) {
    // The host reads the key from its own memory.
    static HostBuffer<char[sizeof g_szGxtKey]> key;
    std::memcpy(*key, g_szGxtKey, sizeof g_szGxtKey);
    const HostAddr text = kTextLookup(kTheText.Addr(), key.Addr());
    const std::string value = text != 0 ? NarrowFromWide(kit::HostPtr<const char16_t>(text)) : std::string();
    if (!value.empty()) {
      FormatMenuLabel(g_szExperimentalLabel, sizeof g_szExperimentalLabel, "Value: %s", value.c_str());
      TextRow(g_szExperimentalLabel);
    }
  }
  MenuEndLevel(2);
}

void ModelIndexPage() {
  FormatMenuLabel(g_szExperimentalLabel, sizeof g_szExperimentalLabel, "Model Index: %d%s", g_nModelIndexLookup,
                  GetBlinkingEllipsis());
  if (MenuValueRow(2, g_szExperimentalLabel, nullptr) &&
      EditTextWithKeyboard(g_szModelIndexText, sizeof g_szModelIndexText, kTextTypeInteger, true)) {
    int index = TypedInt(g_szModelIndexText);
    if (index < 0) {
      index = 0;
      g_szModelIndexText[0] = '\0';
    } else if (index > kModelIndexCount - 1) {
      index = kModelIndexCount - 1;
      FormatMenuLabel(g_szModelIndexText, sizeof g_szModelIndexText, "%d", index);
    }
    g_nModelIndexLookup = index;
  }
  const HostAddr info = GetModelInfo(g_nModelIndexLookup);
  if (info != 0) {
    // A model name fills at most its 24-byte field.
    const char* name = kit::HostPtr<const char>(kModelInfoName.Addr(info));
    FormatMenuLabel(g_szExperimentalLabel, sizeof g_szExperimentalLabel, "Name: %.*s",
                    static_cast<int>(strnlen(name, kModelInfoNameSize)), name);
    TextRow(g_szExperimentalLabel);
  }
  MenuEndLevel(2);
}

// The pad's 16-bit control words, each row named by its button, in the page's order.
using namespace pad_words;
constexpr PadWord kPadWordRows[] = {
    kFire,   kGasOrSprint,   kBrakeOrJump,      kEnterExit, kDpadDown,   kDpadLeft,       kDpadRight,
    kDpadUp, kLeftShoulder1, kLookLeft,         kStickX,    kStickY,     kAimOrHandbrake, kLookRight,
    kLookX,  kLookY,         kChangeCameraView, kHorn,      kLookBehind, kPause,          kChatIndicated,
};

void ControllerInfoPage() {
  const HostAddr pad = GetLocalPlayerPad();
  for (const PadWord word : kPadWordRows) {
    const int value = pad != 0 ? Word(pad, word) : 0;
    FormatMenuLabel(g_szExperimentalLabel, sizeof g_szExperimentalLabel, "%s: %d", kPadWords[word].name, value);
    TextRow(g_szExperimentalLabel);
  }
  MenuEndLevel(2);
}

struct MouseByteRow {
  const char* name;
  HostField<uint8_t> field;
};
constexpr MouseByteRow kMouseByteRows[] = {
    {"LMB", kMouseLeftButton},     {"RMB", kMouseRightButton},     {"MMB", kMouseMiddleButton},
    {"MXB1", kMouseExtraButton1},  {"MXB2", kMouseExtraButton2},   {"Wheel Up", kMouseWheelUp},
    {"Wheel Down", kMouseWheelDown},
};

void MouseInfoPage() {
  for (const MouseByteRow& row : kMouseByteRows) {
    FormatMenuLabel(g_szExperimentalLabel, sizeof g_szExperimentalLabel, "%s: %d", row.name,
                    row.field.Read(kMouseRecord));
    TextRow(g_szExperimentalLabel);
  }
  FormatMenuLabel(g_szExperimentalLabel, sizeof g_szExperimentalLabel, "X: %g",
                  static_cast<double>(kMouseMoveX.Read(kMouseRecord)));
  TextRow(g_szExperimentalLabel);
  FormatMenuLabel(g_szExperimentalLabel, sizeof g_szExperimentalLabel, "Y: %g",
                  static_cast<double>(kMouseMoveY.Read(kMouseRecord)));
  TextRow(g_szExperimentalLabel);
  MenuEndLevel(2);
}

}  // namespace

void BuildExperimentalPage() {
  if (MenuSubmenuRow(1, "GXT Entries", nullptr)) GxtEntriesPage();
  if (MenuSubmenuRow(1, "Model Index to Name", nullptr)) ModelIndexPage();
  if (MenuSubmenuRow(1, "Controller Info", nullptr)) ControllerInfoPage();
  if (MenuSubmenuRow(1, "Mouse Info", nullptr)) MouseInfoPage();
  MenuEndLevel(1);
}
