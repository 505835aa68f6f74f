// The chaos timer bar and the running-effects list as the draw log records them: stripes and fill, row bars and
// names, the shrinking list, the hidden kinds, "Disable Chaos UI", "No Effect Timers" and the sample list.
#include "chaos/timer_bar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "chaos/chaos_settings.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/queues.h"
#include "kit/host_font.h"
#include "menu/menu_palette.h"
#include "sim/draw_log.h"
#include "tests/support/drawn_rects.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr float kWidth = 1280, kHeight = 720;

using Rect = testing_support::ScreenRect;
using testing_support::DrawnScreenRects;

// The row bars: the list's own colour.
std::vector<Rect> RowBars() {
  std::vector<Rect> out;
  for (const Rect& r : DrawnScreenRects())
    if (r.colour.red == 54 && r.colour.green == 104 && r.colour.blue == 44) out.push_back(r);
  return out;
}

bool TimerBarDrawn() {
  for (const Rect& r : DrawnScreenRects())
    if (r.top == 0.0f && r.left == 0.0f && r.right == 1.0f) return true;
  return false;
}

std::vector<const CQueuedText*> QueuedTexts() {
  std::vector<const CQueuedText*> out;
  for (int i = 0; i < g_nQueuedTexts; ++i) out.push_back(&g_aQueuedTexts[i]);
  return out;
}

class TimerBarTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::Configure({static_cast<int>(kWidth), static_cast<int>(kHeight), 30});
    RunFrames(1);
  }

  // A record of the test's own: no callbacks, so only its flags decide what its row shows.
  CChaosEffect& Record(const char* name, uint32_t flags, int32_t durationMs = 30000) {
    return records_.emplace_back(durationMs, nullptr, nullptr, name, EFFECT_PHASE_PROCESS, flags);
  }

  // Draws the rows of these runs as the HUD phase does, on an empty draw log and text queue.
  int DrawRows(std::vector<CChaosEffect*> runs, int rowCount = -1) {
    sim::ClearDrawLog();
    ClearQueuedTexts();
    int row = 0;
    for (CChaosEffect* run : runs) DrawActiveEffectRow(run, &row, rowCount < 0 ? static_cast<int>(runs.size()) : rowCount);
    return row;
  }

 private:
  std::deque<CChaosEffect> records_;
};

TEST_F(TimerBarTest, TheBarShowsThePaletteUpToTheProgressAndBlackBeyond) {
  SetBarPalette(false, 5, false);  // four stripes
  ASSERT_EQ(g_nBarPaletteSize, 4);
  sim::ClearDrawLog();
  DrawChaosTimerBar(0.25f);
  const std::vector<Rect> rects = DrawnScreenRects();
  ASSERT_EQ(rects.size(), 5u);
  const HostRgba stripes[] = {{64, 64, 64, 255}, {163, 163, 163, 255}, {255, 255, 255, 255}, {128, 0, 128, 255}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(rects[i].left, 0.25f * i) << i;
    EXPECT_FLOAT_EQ(rects[i].right, 1.0f) << "every stripe reaches the right edge";
    EXPECT_EQ(rects[i].colour.red, stripes[i].red) << i;
    EXPECT_EQ(rects[i].colour.blue, stripes[i].blue) << i;
    EXPECT_EQ(rects[i].colour.alpha, 255);
  }
  EXPECT_FLOAT_EQ(rects[4].left, 0.25f);
  EXPECT_EQ(rects[4].colour.red + rects[4].colour.green + rects[4].colour.blue, 0) << "black beyond the progress";
  EXPECT_FLOAT_EQ(rects[4].top, 0.0f);
  EXPECT_NEAR(rects[4].bottom, 0.025f, 1e-6);

  g_fTimerBarY = 0.5f;
  g_fTimerBarSize = 2.0f;
  sim::ClearDrawLog();
  DrawChaosTimerBar(1.0f);
  EXPECT_NEAR(DrawnScreenRects().back().top, 0.5f, 1e-6);
  EXPECT_NEAR(DrawnScreenRects().back().bottom, 0.55f, 1e-6);
}

TEST_F(TimerBarTest, ARowsBarShrinksWithItsTimeAndOneShotsShowTheirNameOnly) {
  CChaosEffect& timed = Record("Timed", EFFECT_FLAG_TIMED);  // 30250 ms after the constructor's rule
  CChaosEffect& oneShot = Record("One Shot", 0);
  timed.m_dElapsed = 0.0;
  oneShot.m_dElapsed = 0.0;
  EXPECT_EQ(DrawRows({&timed, &oneShot}), 2);
  std::vector<Rect> bars = RowBars();
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_NEAR(bars[0].right - bars[0].left, 0.36f, 1e-4) << "2 x 0.2 x 0.9 on a 16:9 screen";
  EXPECT_NEAR((bars[0].left + bars[0].right) / 2, 0.5f, 1e-4);
  EXPECT_NEAR((bars[0].top + bars[0].bottom) / 2, 0.05f + 0.02f, 1e-4) << "centred on the first row";
  EXPECT_EQ(bars[0].colour.alpha, 200);
  const auto texts = QueuedTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_STREQ(texts[0]->text, "Timed");
  EXPECT_STREQ(texts[1]->text, "One Shot");
  EXPECT_NEAR(texts[1]->y - texts[0]->y, 0.04f, 1e-5) << "one row height apart";
  EXPECT_EQ(texts[0]->centre, 1);

  // Drawing is where the clock advances: one frame of game time per row.
  EXPECT_NEAR(timed.m_dElapsed, 1.0 / 30, 1e-4);
  timed.m_dElapsed = 15.125;
  DrawRows({&timed});
  EXPECT_NEAR(RowBars()[0].right - RowBars()[0].left, 0.18f, 1e-4) << "half of it after half the run";

  g_bDisplayGoUp = 1;
  timed.m_dElapsed = oneShot.m_dElapsed = 0.0;
  DrawRows({&oneShot, &timed});
  EXPECT_NEAR((RowBars()[0].top + RowBars()[0].bottom) / 2, 0.05f - 0.04f + 0.02f, 1e-4) << "the second row above";
}

TEST_F(TimerBarTest, ALongListShrinksIntoTheUpperHalf) {
  CChaosEffect& timed = Record("Timed", EFFECT_FLAG_TIMED);
  for (const auto& [rows, height] : {std::pair{12, 0.04f}, std::pair{13, 0.036f}}) {
    timed.m_dElapsed = 0.0;
    DrawRows({&timed}, rows);
    ASSERT_EQ(RowBars().size(), 1u);
    EXPECT_NEAR(RowBars()[0].bottom - RowBars()[0].top, height, 1e-5) << rows << " rows";
  }
  // A size no list fits in still draws, and comes back.
  g_fDisplaySize = std::numeric_limits<float>::infinity();
  DrawRows({&timed}, 13);
}

TEST_F(TimerBarTest, HiddenEffectsShowOnlyAsTheSettingsSay) {
  CChaosEffect& onHold = Record("Sneaky", EFFECT_FLAG_ON_HOLD | EFFECT_FLAG_TIMED);
  CChaosEffect& next = Record("Next", EFFECT_FLAG_TIMED);
  struct Case {
    uint8_t names, timers;
    int rows;
    std::vector<std::string> texts;
    std::vector<int> alphas;
  } const cases[] = {
      {0, 0, 1, {"Next"}, {200}},
      {1, 0, 2, {"(Hidden) Sneaky", "Next"}, {200}},
      {0, 1, 2, {"Next"}, {100, 200}},
  };
  for (const Case& c : cases) {
    g_bDisplayHiddenEffects = c.names;
    g_bDisplayHiddenEffectTimers = c.timers;
    onHold.m_dElapsed = next.m_dElapsed = 0.0;
    EXPECT_EQ(DrawRows({&onHold, &next}), c.rows);
    std::vector<std::string> texts;
    for (const CQueuedText* t : QueuedTexts()) texts.push_back(t->text);
    EXPECT_EQ(texts, c.texts);
    std::vector<int> alphas;
    for (const Rect& r : RowBars()) alphas.push_back(r.colour.alpha);
    EXPECT_EQ(alphas, c.alphas);
    // The next effect moves up into the place of a hidden one that draws nothing.
    EXPECT_NEAR(QueuedTexts().back()->y, 0.05f + 0.04f * (c.rows - 1), 1e-5);
  }
  g_bDisplayHiddenEffects = 1;
  DrawRows({&onHold});
  EXPECT_EQ(QueuedTexts()[0]->colour.red, 127) << "greyed";
}

TEST_F(TimerBarTest, DisableChaosUiAndNoEffectTimers) {
  ToggleChaos();
  g_dChaosBannerSeconds = 0.0;
  CChaosEffect& timed = Record("Timed", EFFECT_FLAG_TIMED);
  CActiveEffectSlot* run = StartEffect(&timed);
  RunFrames(1);
  EXPECT_TRUE(TimerBarDrawn());

  CActiveEffectSlot* disable = StartEffect(FindEffectByName("Disable Chaos UI"));
  ASSERT_NE(disable, nullptr);
  const double before = run->m_Effect.m_dElapsed;
  RunFrames(1);
  std::vector<std::string> texts;
  for (const std::string& t : sim::DrawnTexts())
    if (t == "Timed" || t == "Disable Chaos UI") texts.push_back(t);
  EXPECT_EQ(texts, std::vector<std::string>{"Disable Chaos UI"}) << "only its own row";
  EXPECT_FALSE(TimerBarDrawn());
  EXPECT_GT(run->m_Effect.m_dElapsed, before) << "the hidden rows' clocks run";
  disable->EndEffect();

  g_bNoEffectTimers = true;
  const double stopped = run->m_Effect.m_dElapsed;
  RunFrames(1);
  EXPECT_EQ(run->m_Effect.m_dElapsed, stopped);
  EXPECT_TRUE(RowBars().empty());
  bool listed = false;
  for (const std::string& t : sim::DrawnTexts()) listed |= t == "Timed";
  EXPECT_TRUE(listed);
}

// The separated list right-justifies its names. The module sets the host's font state before each queued text
// and leaves it as the last one set it, nothing more; the game draws its HUD right after the frame work and sets its
// own justification before it prints, so its money stays where it belongs.
TEST_F(TimerBarTest, TheLastRightJustifiedNameLeavesTheFontRightJustified) {
  g_bSeparatedDisplay = 1;
  g_nDisplayJustify = 2;
  ToggleChaos();
  g_dChaosBannerSeconds = 0.0;
  StartEffect(&Record("Timed", EFFECT_FLAG_TIMED));
  RunFrames(1);
  const auto& log = sim::DrawLog();
  const auto name = std::find_if(log.begin(), log.end(), [](const sim::DrawEntry& e) {
    return e.kind == sim::DrawKind::kText && e.text == u"Timed";
  });
  ASSERT_NE(name, log.end());
  EXPECT_EQ(name->modeC, 1);
  EXPECT_EQ(name->widthLimit, 9999.0f);
  // The next print is the game's money, left-justified at its own place.
  const auto money = std::find_if(name + 1, log.end(), [](const sim::DrawEntry& e) { return e.kind == sim::DrawKind::kText; });
  ASSERT_NE(money, log.end());
  EXPECT_EQ(money->text.front(), u'$');
  EXPECT_EQ(money->modeC, 0);
  EXPECT_FLOAT_EQ(money->left, kWidth * 0.70f);
  g_bSeparatedDisplay = 0;
  g_nDisplayJustify = 1;
}

TEST_F(TimerBarTest, ThePreviewShowsTheSamplesWhileChaosIsOff) {
  g_bChaosUiPreview = true;
  sim::ClearDrawLog();
  ClearQueuedTexts();
  DrawChaosUiPreview();
  EXPECT_FALSE(g_bChaosUiPreview);
  std::vector<std::string> texts;
  for (const CQueuedText* t : QueuedTexts()) texts.push_back(t->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Chaos Effect", "Chaos Effect with Full Timer",
                                             "Chaos Effect with Partial Timer",
                                             "A Really Long Effect Name for Testing Purposes"}));
  const std::vector<Rect> bars = RowBars();
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_NEAR(bars[0].right - bars[0].left, 0.36f, 1e-4);
  EXPECT_NEAR(bars[1].right - bars[1].left, 0.36f * (1 - 15 / 30.25f), 1e-4) << "the partial timer, 15 s used";
  EXPECT_FLOAT_EQ(DrawnScreenRects()[0].left, 0.0f) << "the full bar first";
  // Again and again: the samples never run out.
  for (int i = 0; i < 3; ++i) DrawChaosUiPreview();

  // With chaos running the live list is on screen instead.
  ToggleChaos();
  g_bChaosUiPreview = true;
  sim::ClearDrawLog();
  DrawChaosUiPreview();
  EXPECT_TRUE(DrawnScreenRects().empty());
  EXPECT_TRUE(g_bChaosUiPreview);
}

}  // namespace
