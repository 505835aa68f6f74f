// The text effects through the simulated host: each started as the scheduler starts it, then what the HUD's text
// lookup gives, what the host prints (its font width and where), and the chains called as their callers call them.
#include "effects/text_hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "chaos/running_effects.h"
#include "core/print_guard.h"
#include "core/runtime_random.h"
#include "kit/host_font.h"
#include "kit/host_vars.h"
#include "sim/draw_log.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"

namespace {

std::u16string Wide(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }
std::u16string_view HostText(HostAddr text) { return kit::HostPtr<const char16_t>(text); }

class TextEffectsTest : public testing_support::EffectTest {
 protected:
  // What the HUD shows for its text key this frame.
  static std::u16string HudText() { return sim::Log().lastLookedUpText; }
  // The host's own lookup of a key, redirected to the chain as every host lookup is.
  static std::u16string LookUp(const std::string& key) {
    static HostBuffer<char[64]> buffer;
    std::snprintf(*buffer, 64, "%s", key.c_str());
    return std::u16string(HostText(TextLookupHook(kTheText.Addr(), buffer.Addr())));
  }
  // The table's texts a random pick may give: shorter than 64 characters.
  static std::set<std::u16string> ShortTableTexts() {
    std::set<std::u16string> texts;
    const HostAddr table = kTheText.Addr();
    for (int32_t i = 0; i < kTextTableCount.Read(table); ++i) {
      const HostAddr text = kTextEntryText.Read(kTextTableEntries.Read(table) + static_cast<uint32_t>(i) * kTextEntrySize);
      if (HostText(text).size() < 64) texts.emplace(HostText(text));
    }
    return texts;
  }
  // One host print through the guarded printer, as every print site makes it; the draw it made.
  static sim::DrawEntry Print(float x, float y) {
    GuardedPrintString(x, y, u"Print");
    return sim::DrawLog().back();
  }
};

TEST_F(TextEffectsTest, EachSwitchEffectRewritesTheHostsTextsWhileItRunsAndGivesTheMenusSwitchBackAtItsEnd) {
  sim::SetHostText("FEC_MOU", u"Turn left at the rail line");
  struct Case {
    const char* name;
    uint8_t* flag;
    bool (*shows)(const std::u16string& hud);
  } const cases[] = {
      {"Shoutouts to Quillarbo", &g_bShoutoutsText, [](const std::u16string& t) { return t == u"Shoutouts to Quillarbo"; }},
      {"Trans Rights", &g_bTransRightsText, [](const std::u16string& t) { return t == u"Trans Rights"; }},
      {"Sprocketjaw", &g_bSprocketjaw, [](const std::u16string& t) { return t.find(u"utt") != std::u16string::npos; }},
      {"Pepega Text", &g_bPepegaText, [](const std::u16string& t) { return t != u"Turn left at the rail line"; }},
      {"UwUify", &g_bUwuify, [](const std::u16string& t) { return t == u"Tuwn weft at the waiw wine"; }},
      {"Neko Text", &g_bNyaify, [](const std::u16string& t) { return t == u"Turny left at the rail linye"; }},
      {"Randomize All Text", &g_bRandomizeAllText, [](const std::u16string& t) { return ShortTableTexts().count(t) == 1; }},
  };
  for (const Case& c : cases) {
    for (const uint8_t menu : {0, 1}) {  // as the menu's toggle leaves it
      SCOPED_TRACE(std::string(c.name) + (menu ? ", on by the menu" : ", off"));
      *c.flag = menu;
      CChaosEffect* run = Start(c.name);
      ASSERT_NE(run, nullptr);
      RunFrames(2);
      EXPECT_EQ(*c.flag, 1);
      EXPECT_TRUE(c.shows(HudText())) << std::string(HudText().begin(), HudText().end());
      RunOut(run);
      EXPECT_FALSE(Running(c.name));
      EXPECT_EQ(*c.flag, menu) << "what the menu had set";
      if (menu) {
        EXPECT_TRUE(c.shows(HudText()));
      } else {
        EXPECT_EQ(HudText(), u"Turn left at the rail line");
      }
    }
    *c.flag = 0;
  }
  sim::SetHostText("FEC_MOU", u"MOUSE SETTINGS");
}

TEST_F(TextEffectsTest, TransRightsWinsOverShoutoutsAndThenPassesTheReplacers) {
  Start("Shoutouts to Quillarbo");
  Start("Trans Rights");
  RunFrames(2);
  EXPECT_EQ(HudText(), u"Trans Rights");
  Start("UwUify");
  RunFrames(2);
  EXPECT_EQ(HudText(), u"Twans Wights");
}

// Fixed texts first, then Sprocketjaw, the random words, UwUify and Nyaify, each on what the one before gave.
TEST_F(TextEffectsTest, TheChainsRunTheirReplacersInOrder) {
  const auto both = [](const char* text, bool transRights, const std::string& expected) {
    SCOPED_TRACE(text);
    RuntimeSrand(1);
    EXPECT_STREQ(ApplyNarrowTextEffects(text, false, transRights), expected.c_str());
    RuntimeSrand(1);
    EXPECT_EQ(HostText(ApplyWideTextEffects(KeepWideText(Wide(text)), false, transRights)), Wide(expected));
  };
  g_bUwuify = 1;
  both("Some text", true, "Twans Wights");
  g_bSprocketjaw = 1;
  both("Butt Chonglers", false, "Butt Chongwews");  // left whole by Sprocketjaw, before UwUify changes it
  g_bSprocketjaw = 0;
  g_bPepegaText = 1;
  both("Clear", false, "Sadge");  // an interface word for the random words, before UwUify makes it "Cweaw"
}

// Each running copy of "Sprocketjaw" adds one pass to the host's texts, each on the last one's result; the
// module's own texts get one.
TEST_F(TextEffectsTest, SeveralSprocketjawsRunSeveralPassesOnHostTexts) {
  std::vector<CChaosEffect*> runs;
  for (int i = 0; i < 3; ++i) runs.push_back(Start("Sprocketjaw"));
  ASSERT_EQ(std::count(runs.begin(), runs.end(), nullptr), 0);
  RunFrames(1);
  RuntimeSrand(1);  // passes pick word 1, then word 0, then word 0 again
  EXPECT_EQ(HostText(ApplyWideTextEffects(KeepWideText(u"uno dos"), false, false)), u"butt butt");
  RuntimeSrand(1);
  EXPECT_STREQ(ApplyNarrowTextEffects("uno dos", false, false), "uno butt");
  End(runs[0]);
  End(runs[1]);
  RunFrames(1);
  RuntimeSrand(1);
  EXPECT_EQ(HostText(ApplyWideTextEffects(KeepWideText(u"tres dos"), false, false)), u"tres butt");
}

TEST_F(TextEffectsTest, RandomizeAllTextGivesEachKeyOneShortTableTextForGood) {
  CChaosEffect* run = Start("Randomize All Text");
  RunFrames(1);
  const std::u16string first = HudText();
  const std::set<std::u16string> texts = ShortTableTexts();
  EXPECT_EQ(texts.count(first), 1u);
  RunFrames(5);
  EXPECT_EQ(HudText(), first);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(texts.count(LookUp("KEY" + std::to_string(i))), 1u) << i;
  const std::u16string other = LookUp("KEY7");
  RunOut(run);
  EXPECT_EQ(HudText(), u"MOUSE SETTINGS");
  EXPECT_EQ(LookUp("KEY7"), u"KEY7 missing") << "the game's text for a key it does not hold";
  // A key seen in an earlier run keeps its text.
  Start("Randomize All Text");
  RunFrames(1);
  EXPECT_EQ(HudText(), first);
  EXPECT_EQ(LookUp("KEY7"), other);
}

// A table the random pick cannot take a text from (empty, only long or missing texts, or a short one only past
// what rand() reaches): the key keeps the host's own text, and nothing waits for ever.
TEST_F(TextEffectsTest, RandomizeAllTextKeepsTheHostsTextWhenTheTableHasNoneToGive) {
  const HostAddr table = kTheText.Addr();
  const HostAddr entries = kTextTableEntries.Read(table);
  const int32_t count = kTextTableCount.Read(table);
  const int32_t kBeyondRand = 40000;
  const HostAddr odd = kit::HostArenaAlloc(kBeyondRand * kTextEntrySize, 4);
  std::memset(kit::HostPtr(odd), 0, kBeyondRand * kTextEntrySize);
  kTextEntryText.Write(odd + 5 * kTextEntrySize, KeepWideText(std::u16string(64, u'x')));
  kTextEntryText.Write(odd + 39000 * kTextEntrySize, KeepWideText(u"Short, but rand() never reaches it"));
  g_bRandomizeAllText = 1;
  struct Case {
    HostAddr entries;
    int32_t count;
  } const cases[] = {{entries, 0}, {odd, 6}, {odd, kBeyondRand}};
  static int n = 0;  // keys of their own each time the test runs: the table of random texts keeps them all
  const std::string first = "NONE" + std::to_string(n);
  for (const Case& c : cases) {
    kTextTableEntries.Write(table, c.entries);
    kTextTableCount.Write(table, c.count);
    const std::string key = "NONE" + std::to_string(n++);
    EXPECT_EQ(LookUp(key), Wide(key + " missing"));  // the host's answer for a key it does not hold
    EXPECT_EQ(PickRandomTextNoLonger(0, 64), 0u);
  }
  kTextTableEntries.Write(table, entries);
  kTextTableCount.Write(table, count);
  // Once the table has texts again, those keys get theirs.
  EXPECT_EQ(ShortTableTexts().count(LookUp(first)), 1u);
}

// Both width effects act on the width in force at each host print, the last call after the end included.
TEST_F(TextEffectsTest, WidthEffectsScaleTheFontAtEveryHostPrintAndOnceMoreAtTheEnd) {
  struct Case {
    const char* name;
    float factor;
  } const cases[] = {{"W I D E T E X T", 4.0f}, {"ThinText", 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChaosEffect* run = Start(c.name);
    kFontSetScale(0.75f, 1.0f);
    EXPECT_FLOAT_EQ(Print(100, 100).scaleX, 0.75f * c.factor);
    EXPECT_FLOAT_EQ(Print(100, 100).scaleX, 0.75f * c.factor * c.factor);
    run->SetElapsed(static_cast<float>(run->m_nDuration) / 1000.0f);
    kFontSetScale(0.75f, 1.0f);
    EXPECT_FLOAT_EQ(Print(100, 100).scaleX, 0.75f * c.factor);
    EXPECT_FALSE(Running(c.name));
    EXPECT_FLOAT_EQ(Print(100, 100).scaleX, 0.75f * c.factor);
  }
}

TEST_F(TextEffectsTest, StepTextPhysicsFallsAndBouncesOffTheScreensEdges) {
  struct Case {
    float x, y, vx, vy;
    float x1, y1, vx1, vy1;
  } const cases[] = {
      {320, 100, -0.01f, 0.0f, 313.856f, 104.608f, -0.0096f, 0.0096f},  // falls and slows
      {320, 460, 0.0f, 0.1f, 320, 463, 0, -0.1056f},                      // the floor at 480 x 0.965, truncated
      {2, 100, -0.01f, 0.0f, 0, 104.608f, 0.0096f, 0.0096f},             // the left edge
      {638, 100, 0.01f, 0.0f, 640, 104.608f, -0.0096f, 0.0096f},         // the right edge
      {320, 1, 0.0f, -0.1f, 320, 0, 0, 0.0864f},                          // the top
  };
  for (const Case& c : cases) {
    g_fGuardedPrintX = c.x;
    g_fGuardedPrintY = c.y;
    float vx = c.vx, vy = c.vy;
    StepTextPhysics(&vx, &vy);
    EXPECT_NEAR(g_fGuardedPrintX, c.x1, 1e-3f);
    EXPECT_NEAR(g_fGuardedPrintY, c.y1, 1e-3f);
    EXPECT_NEAR(vx, c.vx1, 1e-6f);
    EXPECT_NEAR(vy, c.vy1, 1e-6f);
  }
}

// After 10 s of the effect a text is simulated 300 steps from where the host put it; the screen's left quarter
// stays put; the end leaves texts where the host puts them.
TEST_F(TextEffectsTest, TextPhysicsMovesEachTextAlongTheSamePathFromItsPlace) {
  CChaosEffect* run = Start("Text Physics");
  run->SetElapsed(10.0f);
  const sim::DrawEntry left = Print(150, 100);
  EXPECT_FLOAT_EQ(left.left, 150);
  EXPECT_FLOAT_EQ(left.top, 100);
  const auto simulated = [](float x, float y, int steps) {
    g_fGuardedPrintX = x;
    g_fGuardedPrintY = y;
    float vx = -0.01f, vy = 0.0f;
    for (int k = 0; k < steps; ++k) StepTextPhysics(&vx, &vy);
    return std::pair(g_fGuardedPrintX, g_fGuardedPrintY);
  };
  const sim::DrawEntry moved = Print(400, 100);
  EXPECT_EQ(std::pair(moved.left, moved.top), simulated(400, 100, 300));
  // By then the text has come to rest on the floor; a second in, it is still on its way.
  run->SetElapsed(1.0f);
  const sim::DrawEntry early = Print(400, 100);
  EXPECT_EQ(std::pair(early.left, early.top), simulated(400, 100, 30));
  EXPECT_NE(std::pair(early.left, early.top), simulated(400, 100, 29));
  EXPECT_NE(std::pair(early.left, early.top), simulated(400, 100, 31));
  RunOut(run);
  const sim::DrawEntry after = Print(400, 100);
  EXPECT_FLOAT_EQ(after.left, 400);
  EXPECT_FLOAT_EQ(after.top, 100);
}

// The effect list's names pass the narrow chain when the chaos settings ask for it.
TEST_F(TextEffectsTest, TheEffectListShowsItsNamesRewritten) {
  g_bDisplayButtable = 1;
  Start("UwUify");
  Start("Neko Text");
  Start("Randomize All Text");
  RunFrames(2);
  const std::vector<std::string> shown = sim::DrawnTexts();
  const auto shows = [&](const std::string& text) {
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  };
  EXPECT_TRUE(shows("UwUify"));
  EXPECT_TRUE(shows("NYeko Text"));
  EXPECT_TRUE(shows("Wanydomize Aww Text"));  // UwUify, then Nyaify
}

}  // namespace
