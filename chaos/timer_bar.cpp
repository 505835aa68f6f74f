#include "chaos/timer_bar.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "chaos/vote_displays.h"
#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/queues.h"
#include "core/screen.h"
#include "core/text_chain.h"
#include "menu/menu_palette.h"

bool g_bChaosUiPreview = false;

namespace {

constexpr char kDisableChaosUi[] = "Disable Chaos UI";
constexpr float kTimerBarHeight = 0.025f;
constexpr int kSampleDurationMs = 30000;

// The list's measures for this frame: row height h, bar height bh, text scale t, text offset and the factor k
// the bars' widths shrink by.
struct ListLayout {
  float t, h, bh, off, k;
};

ListLayout MeasureList(int rowCount) {
  float s = g_fDisplaySize;
  ListLayout l{};
  l.k = 1.0f;
  const auto measure = [&] {
    l.t = 2.0f * s;
    l.h = 0.02f * l.t;
    l.bh = l.h * g_fDisplayRectSizeY;
    l.off = s * g_fDisplayTextOffset;
  };
  measure();
  // Shrunk until the whole list fits into the upper half of the screen. An infinite size from a hand-edited
  // settings file would never fit: it is drawn as it is.
  while (static_cast<float>(rowCount) * l.h + 0.5f * l.h > 0.5f && std::isfinite(l.h)) {
    s *= 0.9f;
    l.k *= 0.9f;
    measure();
  }
  return l;
}

// Every row of a frame asks with the same count and settings (512 rows take 35 shrinking steps each): measured
// again only when they change.
ListLayout LayOutList(int rowCount) {
  static int lastCount = -1;
  static float lastSize, lastRectSizeY, lastTextOffset;
  static ListLayout layout;
  if (rowCount != lastCount || g_fDisplaySize != lastSize || g_fDisplayRectSizeY != lastRectSizeY ||
      g_fDisplayTextOffset != lastTextOffset) {
    layout = MeasureList(rowCount);
    lastCount = rowCount;
    lastSize = g_fDisplaySize;
    lastRectSizeY = g_fDisplayRectSizeY;
    lastTextOffset = g_fDisplayTextOffset;
  }
  return layout;
}

void DrawRowBar(const CChaosEffect& run, const ListLayout& l, int row, float dir, bool sep, float dx, float used) {
  const float half = sep ? l.k * 0.05f : l.k * 0.2f;
  const float x = ScaleForAlignment(g_fDisplayPosX + dx, g_nDisplayJustify);
  const float y = static_cast<float>(row) * l.h * dir + g_fDisplayPosY + 0.5f * l.h;
  const float full = 2.0f * half * g_fDisplayRectSizeX;
  const float width = AdjustWidthForAspect(Lerp(full, 0.0f, used) * 0.9f);
  // A hidden effect's bar is drawn at half alpha.
  const float a = run.HasTimerBar() ? 1.0f : 0.5f;
  if (g_bDisplayBackgroundRect)
    DrawCenteredRect(x, y, AdjustWidthForAspect(full * 0.9f), l.bh, 0, 0, 0, static_cast<int>(127.0f * a));
  DrawCenteredRect(x, y, width, l.bh, g_nDisplayRed, g_nDisplayGreen, g_nDisplayBlue,
                   static_cast<int>(static_cast<float>(g_nDisplayAlpha) * a));
}

void DrawRowName(const CChaosEffect& run, const ListLayout& l, int row, float dir, bool sep) {
  const float x = ScaleForAlignment(g_fDisplayPosX, g_nDisplayJustify);
  const char* text = run.m_szName;
  if (g_bDisplayButtable) text = ApplyNarrowTextEffects(text, false, false);
  uint8_t grey = 255;
  if (run.m_nFlags & EFFECT_FLAG_ON_HOLD) {
    static std::string hidden;
    hidden = "(Hidden) ";
    hidden += text;
    text = hidden.c_str();
    grey = 127;
  }
  const float y = static_cast<float>(row) * l.h * dir + g_fDisplayPosY + l.off;
  const float scaleY = l.t * g_fDisplayTextSize;
  const auto scaleX = static_cast<float>(l.t * GetInverseAspectRatio() * g_fDisplayTextSize);
  const CTextLook look{.centre = !sep, .modeC = g_bSeparatedDisplay && !g_bSeparatedDisplayInv, .edgeB = 1};
  QueueText(look, x, y, scaleX, scaleY, grey, text);
}

// Whether "Disable Chaos UI" runs. Every row asks, so the slots are searched again only after they changed.
bool IsChaosUiDisabled() {
  static uint32_t searchedAt = UINT32_MAX;
  static bool running = false;
  if (searchedAt != g_nActiveEffectSlotChanges) {
    searchedAt = g_nActiveEffectSlotChanges;
    running = CountActiveEffectsByName(kDisableChaosUi, true, false, false) > 0;
  }
  return running && CanChaosRunNow();
}

// The preview's records: built on first use, kept for the whole run.
std::vector<CChaosEffect>& SampleEffects() {
  static std::vector<CChaosEffect> samples = [] {
    std::vector<CChaosEffect> s;
    const std::pair<const char*, uint32_t> rows[] = {
        {"Chaos Effect", 0},
        {"Chaos Effect with Full Timer", EFFECT_FLAG_TIMED},
        {"Chaos Effect with Partial Timer", EFFECT_FLAG_TIMED},
        {"A Really Long Effect Name for Testing Purposes", 0},
        {"Sneaky Chaos Effect", EFFECT_FLAG_ON_HOLD},
        {"Sneaky Chaos Effect with Timer", EFFECT_FLAG_ON_HOLD | EFFECT_FLAG_TIMED},
    };
    s.reserve(std::size(rows));
    for (const auto& [name, flags] : rows) s.emplace_back(kSampleDurationMs, nullptr, nullptr, name, 0, flags);
    return s;
  }();
  return samples;
}

// The partial-timer sample always shows half of its bar used.
void ResetSampleClocks(std::vector<CChaosEffect>& samples) {
  for (CChaosEffect& sample : samples) sample.m_dElapsed = 0.0;
  samples[2].m_dElapsed = 15.0;
}

}  // namespace

void DrawChaosTimerBar(float progress) {
  if (g_pBarPalette == nullptr) BuildBarPalette();
  const float y0 = g_fTimerBarY;
  const float y1 = y0 + g_fTimerBarSize * kTimerBarHeight;
  const int n = g_nBarPaletteSize;
  const float step = 1.0f / static_cast<float>(n);
  // Each stripe reaches to the right edge; the next covers it from its own left edge.
  for (int i = 0; i < n; ++i) {
    const HostRgba colour = g_pBarPalette[i];
    if (g_bChaosBarColorCycling && g_bRainbowCyclingAllowed) UpdateBarRainbowColour();
    DrawRectFromCorners(static_cast<float>(i) * step, y0, 1.0f, y1, colour.red, colour.green, colour.blue, 255);
  }
  DrawRectFromCorners(progress, y0, 1.0f, y1, 0, 0, 0, 255);
}

void DrawActiveEffectRow(CChaosEffect* effect, int* row, int rowCount) {
  CChaosEffect& run = *effect;
  // The share of the run used up before this frame.
  const float used = static_cast<float>(run.m_dElapsed * 1000.0) / static_cast<float>(run.m_nDuration);
  const auto seconds = static_cast<float>(GetFrameSeconds());
  if (!AreEffectTimersStopped()) run.AddElapsed(seconds);
  run.AddFrameTime(seconds);

  const ListLayout l = LayOutList(rowCount);
  // "Disable Chaos UI" hides the list but its own row; the hidden rows' clocks have advanced all the same.
  if (std::strcmp(run.m_szName, kDisableChaosUi) != 0 && IsChaosUiDisabled()) return;

  const bool sep = g_bSeparatedDisplay || g_bSeparatedDisplayInv;
  const float dir = g_bDisplayGoUp ? -1.0f : 1.0f;
  const float dx = !sep ? 0.0f : g_bSeparatedDisplayInv ? -0.1f : 0.1f;
  bool drawn = false;
  if ((run.HasTimerBar() || run.ShowsHiddenTimer()) && !AreEffectTimersStopped()) {
    DrawRowBar(run, l, *row, dir, sep, dx, used);
    drawn = true;
  }
  if (run.IsShown() || run.ShowsWhenHidden()) {
    DrawRowName(run, l, *row, dir, sep);
    drawn = true;
  }
  if (drawn) ++*row;
}

void DrawChaosUiPreview() {
  // The live list is on screen then.
  if (CanChaosRunNow() && !g_bChaosWizardRunning) return;
  if (g_bVotesOnMainScreen) DrawOnScreenVotes(true);
  DrawChaosTimerBar(1.0f);
  std::vector<CChaosEffect>& samples = SampleEffects();
  const uint8_t sprocketjaw = g_bSprocketjaw;
  g_bSprocketjaw = 1;
  int row = 0;
  for (CChaosEffect& sample : samples) {
    sample.m_szName = sample.m_szRegisteredName;
    if (g_bDisplayButtable) {
      const char* narrow = SprocketjawTextNarrow(sample.m_szRegisteredName);
      if (narrow != nullptr) sample.m_szName = narrow;
    }
    // Set again before every row, so the samples never run out.
    ResetSampleClocks(samples);
    DrawActiveEffectRow(&sample, &row, static_cast<int>(samples.size()));
  }
  g_bSprocketjaw = sprocketjaw;
  g_bChaosUiPreview = false;
}
