#include "effects/text_hook.h"

#include <cmath>

#include "chaos/chaos_effect.h"
#include "chaos/engine_effects.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/print_guard.h"
#include "kit/host_font.h"

namespace {

// The chain runs the two random replacers once more for every extra copy of their effect; chat cheats start up to
// 16 and 4. Counted again only when a slot was taken or freed, as the chain asks at every host text.
TextPassCounts CountTextPasses() {
  static uint32_t countedAt = ~g_nActiveEffectSlotChanges;
  static TextPassCounts counts;
  if (countedAt != g_nActiveEffectSlotChanges) {
    countedAt = g_nActiveEffectSlotChanges;
    counts.sprocketjaw = kSprocketjawEffect.CountRuns({.ignoreGate = true});
    counts.pepegaText = kPepegaTextEffect.CountRuns({.ignoreGate = true});
  }
  return counts;
}
[[maybe_unused]] const bool kPassCounterSet = (SetTextPassCounter(&CountTextPasses), true);

// The switch on while the run runs; after the last run holding it, what the menu had set.
template <uint8_t& kSwitch>
void HoldSwitch(const CChaosEffect* run) {
  GlobalHold<kSwitch>().Hold(run, 1);
}

void ScaleFontWidth(float factor) {
  const HostAddr font = kFontDetails.Addr();
  kFontDetailsScaleX.Write(font, kFontDetailsScaleX.Read(font) * factor);
}

}  // namespace

// ---- the seven switches: each replacer or fixed text is on while its effect runs, and as the menu had it after
// the last run ----

// ---- "Shoutouts to Quillarbo": every game text reads "Shoutouts to Quillarbo".
void ShoutoutsToQuillarboTick(CChaosEffect* run) { HoldSwitch<g_bShoutoutsText>(run); }
// ---- "Trans Rights": every game text reads "Trans Rights".
void TransRightsTick(CChaosEffect* run) { HoldSwitch<g_bTransRightsText>(run); }
// ---- "Sprocketjaw": random words of every text become "butt".
void SprocketjawTick(CChaosEffect* run) { HoldSwitch<g_bSprocketjaw>(run); }
// ---- "Pepega Text": random words of every text become emote words.
void PepegaTextTick(CChaosEffect* run) { HoldSwitch<g_bPepegaText>(run); }
// ---- "Randomize All Text": every text shows another of the game's texts, the same one each time.
void RandomizeAllTextTick(CChaosEffect* run) { HoldSwitch<g_bRandomizeAllText>(run); }
// ---- "UwUify": every r and l of the texts becomes w.
void UwuifyTick(CChaosEffect* run) { HoldSwitch<g_bUwuify>(run); }
// ---- "Neko Text": every n of the texts becomes ny.
void NekoTextTick(CChaosEffect* run) { HoldSwitch<g_bNyaify>(run); }

// ---- "W I D E T E X T" and "ThinText": before each host print, the host's text width in force is stretched or
// squeezed; the host sets it again for its next text. The call after the end stretches once more, as every call.
constexpr float kWideTextFactor = 4.0f;
constexpr float kThinTextFactor = 0.5f;

void WideTextTick(CChaosEffect*) { ScaleFontWidth(kWideTextFactor); }
void ThinTextTick(CChaosEffect*) { ScaleFontWidth(kThinTextFactor); }

// ---- "Text Physics": every host text right of the screen's first quarter falls from where the host put it,
// bouncing off the screen's edges; the longer the effect has run, the further along the same path.
constexpr double kTextPhysicsStillLeftOf = 0.25;  // of the screen width
constexpr double kTextPhysicsStepsPerSecond = 30.0;
constexpr float kTextPhysicsStartSpeedX = -0.01f;  // screen widths a step

void StepTextPhysics(float* vx, float* vy) {
  int32_t w = 0, h = 0;
  GetScreenSize(w, h);
  *vy = static_cast<float>(*vy + 0.01);
  *vx = static_cast<float>(*vx * 0.96);
  *vy = static_cast<float>(*vy * 0.96);
  g_fGuardedPrintX += static_cast<float>(w) * *vx;
  g_fGuardedPrintY += static_cast<float>(h) * *vy;
  const int32_t floor = static_cast<int32_t>(h * 0.965);
  if (g_fGuardedPrintY < 0) {
    g_fGuardedPrintY = 0;
    *vy = std::fabs(*vy);
  }
  if (g_fGuardedPrintY > floor) {
    g_fGuardedPrintY = static_cast<float>(floor);
    *vx = static_cast<float>(*vx * 0.95);
    *vy = -std::fabs(*vy);
  }
  if (g_fGuardedPrintX < 0) {
    g_fGuardedPrintX = 0;
    *vx = std::fabs(*vx);
  }
  if (g_fGuardedPrintX > w) {
    g_fGuardedPrintX = static_cast<float>(w);
    *vx = -std::fabs(*vx);
  }
}

void TextPhysicsTick(CChaosEffect* run) {
  if (!run->IsRunning()) return;
  int32_t w = 0, h = 0;
  GetScreenSize(w, h);
  if (g_fGuardedPrintX < w * kTextPhysicsStillLeftOf) return;
  float vx = kTextPhysicsStartSpeedX, vy = 0.0f;
  const double steps = run->GetElapsed() * kTextPhysicsStepsPerSecond;
  for (int k = 0; k < steps; ++k) StepTextPhysics(&vx, &vy);
}
