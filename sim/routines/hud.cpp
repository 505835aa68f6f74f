// The host's HUD: a few texts printed each frame through some of the string printer's call sites, each print
// setting its font scale and justification first, as the host does, and the timed message while it lasts.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/host_clock.h"
#include "kit/host_font.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "sim/cutscenes.h"
#include "sim/font.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

// Which call sites the simulated HUD reaches (sim/HOST.md).
constexpr DrawTextSite kMoneySite{0x505F82, "DrawTextCallSites", kGiven};
constexpr DrawTextSite kHelpTextSite{0x5065DA, "DrawTextCallSites", kGiven};
constexpr DrawTextSite kMessageSite{0x5098D6, "DrawTextCallSites", kGiven};
constexpr DrawTextSite kClockPrintSite{0x5077CA, "DrawTextCallSites", kGiven};

constexpr HostRgba kShadowBlack{0, 0, 0, 255};

// Every print sets the font state it needs, its justification too: the module's texts, printed after the HUD,
// leave the state as their last one set it.
void PrintAt(const DrawTextSite& site, float x, float y, float scaleX, float scaleY, HostRgba colour, const std::u16string& text) {
  kFontSetScale(scaleX, scaleY);
  kFontModeCOff();
  kFontSetColour(&colour);
  kFontSetDropShadow(1);
  kFontSetDropColour(&kShadowBlack);
  RunSite(site, x, y, text.c_str());
}

void Box(float left, float top, float right, float bottom, HostRgba colour) {
  const HostRect rect{left, bottom, right, top};
  kDrawRect(&rect, &colour);
}

// The last message handed over, while its game time lasts, centred low on the screen. It is read from the
// buffer the host was given, as the host keeps reading it, not from the copy made at the call.
void DrawShownMessage(float w, float h, float sx, float sy) {
  const auto& messages = ShownMessages();
  if (messages.empty() || ShownMessageTakenOff()) return;
  const ShownMessage& message = messages.back();
  if (kTimeInMilliseconds.Read() - message.shownAt >= message.ms) return;
  const std::u16string text = message.buffer ? std::u16string(kit::HostPtr<const char16_t>(message.buffer)) : message.text;
  const float scaleX = 0.6f * sx, scaleY = 1.8f * sy;
  PrintAt(kMessageSite, (w - MeasureHostText(text, scaleX)) / 2.0f, h * 0.80f, scaleX, scaleY,
          HostRgba{225, 225, 225, 255}, text);
}

// The clock's 8-bit text and the wide text it is printed from, in the host's heap.
HostAddr g_ClockText = 0, g_ClockWide = 0;
constexpr uint32_t kClockTextSize = 200;

// The game clock, "HH:MM", printed as the host prints it: its text widened through one call site and its
// colour set through another, so that the module can change either.
void DrawClock(float w, float h, float sx, float sy) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", kClockHours.Read(), kClockMinutes.Read());
  std::memcpy(kit::HostPtr<char>(g_ClockText), text, std::strlen(text) + 1);
  RunSite(kClockTextSite, g_ClockText, g_ClockWide);
  kFontSetScale(0.9f * sx, 2.2f * sy);
  kFontModeCOff();
  kFontSetDropShadow(1);
  kFontSetDropColour(&kShadowBlack);
  const HostRgba clockColour{200, 170, 110, 255};
  RunSite(kClockColourSite, &clockColour);
  RunSite(kClockPrintSite, w * 0.57f, h * 0.06f, kit::HostPtr<const char16_t>(g_ClockWide));
}

void TextAsciiToWide(HostAddr text, HostAddr output) {
  const auto* from = kit::HostPtr<const char>(text);
  auto* to = kit::HostPtr<char16_t>(output);
  uint32_t i = 0;
  for (; i + 1 < kClockTextSize && from[i] != '\0'; ++i) to[i] = static_cast<unsigned char>(from[i]);
  to[i] = u'\0';
}

// The host shows its HUD from boot; the show-HUD byte at 0 hides all of it, the timed message too.
const BootStep kBoot{"hud", [] {
                       kShowHud.Write(1);
                       g_ClockText = HeapAlloc(kClockTextSize);
                       g_ClockWide = HeapAlloc(kClockTextSize * 2);
                       kTextAsciiToWide.Simulate(TextAsciiToWide);
                       WriteCall(kClockTextSite.addr, kClockTextSite.callee);
                       WriteCall(kClockColourSite.addr, kClockColourSite.callee);
                     }};

}  // namespace

void DrawHostHud(const std::u16string& lookedUpText) {
  if (kShowHud.Read() == 0) return;
  const auto& o = S().options;
  const float w = static_cast<float>(o.width), h = static_cast<float>(o.height);
  const float sx = w / 640.0f, sy = h / 480.0f;
  // A cutscene plays between wide-screen borders.
  if (CutscenePlays()) {
    Box(0.0f, 0.0f, w, h * 0.125f, HostRgba{0, 0, 0, 255});
    Box(0.0f, h * 0.875f, w, h, HostRgba{0, 0, 0, 255});
  }

  // The health bar: a dark frame and a red fill as long as the player's health (100 fills it).
  const HostAddr ped = PlayerPed();
  const float health = ped ? std::clamp(kPedHealth.Read(ped), 0.0f, 100.0f) : 0.0f;
  Box(w * 0.70f, h * 0.14f, w * 0.90f, h * 0.17f, HostRgba{0, 0, 0, 160});
  Box(w * 0.705f, h * 0.147f, w * (0.705f + 0.19f * health / 100.0f), h * 0.163f, HostRgba{200, 40, 40, 255});

  char money[16];
  std::snprintf(money, sizeof money, "$%08d", kPlayerInfoMoney.Read(kPlayerInfoArray));
  PrintAt(kMoneySite, w * 0.70f, h * 0.06f, 0.9f * sx, 2.2f * sy, HostRgba{90, 170, 90, 255},
          std::u16string(money, money + std::char_traits<char>::length(money)));
  if (S().hudTextLine)
    PrintAt(kHelpTextSite, w * 0.04f, h * 0.88f, 0.6f * sx, 1.6f * sy, HostRgba{225, 225, 225, 255}, lookedUpText);
  DrawClock(w, h, sx, sy);
  DrawShownMessage(w, h, sx, sy);
}

}  // namespace sim::detail
