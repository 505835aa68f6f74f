// The effect record: construction, its clock and hold, the draw judgement and the names derived from it.
#include "chaos/chaos_effect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "chaos/chaos_settings.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "effects/registry.h"
#include "sim/audio.h"
#include "tests/support/chaos_gate_double.h"
#include "tests/support/sim_fixture.h"
#include "trainer/autosave.h"

namespace {

// Checks single effect records, mostly without running frames: a test builds a record, sets its
// clock, flags or the global chaos settings, and compares what its methods answer. The draw tests
// also start effects, which places them in the shared slots, and they open or close the chaos gate
// with a double. The name tests follow one display name to its settings key, chat code and sound
// file. The sound tests put real files in the game folder and count live audio streams. This empty
// function serves as the tick, since several answers depend on whether a record has one.
void SomeTick(CChaosEffect*) {}

// A record of the test's own. The module's records live as long as the module and never free their chat-code
// override; this one gives it back.
struct TestRecord : CChaosEffect {
  using CChaosEffect::CChaosEffect;
  // The destructor frees the chat-code buffer, so two copies sharing it would free it twice.
  TestRecord(const TestRecord&) = delete;
  TestRecord& operator=(const TestRecord&) = delete;
  // Without an override the pointer is null and delete[] does nothing.
  ~TestRecord() { delete[] m_szChatCode; }
};

TEST(ChaosEffect, ConstructionAddsAQuarterSecondFromOneSecondUp) {
  const struct {
    int registered;
    int stored;
  } cases[] = {{0, 0}, {200, 200}, {749, 749}, {999, 999}, {1000, 1250}, {30000, 30250}, {1200000, 1200250}};
  // Durations are in milliseconds. 999 is stored as it is, while 1000 gets 250 added and becomes
  // 1250.
  for (const auto& c : cases) {
    const CChaosEffect e(c.registered, nullptr, SomeTick, "Name", EFFECT_PHASE_HUD, 0x900);
    EXPECT_EQ(e.m_nDuration, c.stored) << c.registered;
    EXPECT_EQ(e.m_nDefaultDuration, c.stored) << c.registered;
  }
  const TestRecord e(30000, nullptr, SomeTick, "Name", EFFECT_PHASE_HUD, 0x900, 7, "Override");
  // Compares the pointers, not the text: both names start out as the very same string.
  EXPECT_EQ(e.m_szRegisteredName, e.m_szName);
  EXPECT_EQ(e.m_nPhase, EFFECT_PHASE_HUD);
  EXPECT_EQ(e.m_nUserValue, 7);
  EXPECT_EQ(e.m_nFlags, 0x900u);
  EXPECT_STREQ(e.m_szChatCode, "Override");
  EXPECT_EQ(e.m_nWeight, 1);
  // A new record's clock stands at -1, which keeps it apart from an effect just started at 0.
  EXPECT_EQ(e.m_dElapsed, -1.0);
  EXPECT_EQ(e.m_pSource, nullptr);
  const uint8_t set[] = {e.m_bEnabled, e.m_bCheatEnabled, e.m_bSubEnabled, e.m_bAvailable, e.m_bAvailable2, e.m_bSyncable};
  for (uint8_t byte : set) EXPECT_EQ(byte, 1);
  EXPECT_EQ(e.m_bUsed + e.m_bRepeatable + e.m_bStartedByCheat + e.m_bSoundPending, 0);

  // The override is copied into a buffer of its own, bounded to 256 bytes.
  const std::string longCode(300, 'x');
  const TestRecord bounded(30000, nullptr, nullptr, "Name", 0, 0, 0, longCode.c_str());
  // 255 characters and the terminating zero fill the 256 bytes.
  EXPECT_EQ(std::string(bounded.m_szChatCode), longCode.substr(0, 255));
}

TEST(ChaosEffect, ClockAndHold) {
  // 1000 ms is stored as 1250, so the effect lasts 1.25 s and every figure below is measured
  // against that.
  CChaosEffect e(1000, nullptr, SomeTick, "Name", EFFECT_PHASE_PROCESS, 0);
  e.SetElapsed(0.0f);
  EXPECT_TRUE(e.IsRunning());
  EXPECT_FLOAT_EQ(e.GetRemainingSeconds(), 1.25f);
  e.AddElapsed(0.5f);
  // Progress is elapsed time over the stored duration: 0.5 / 1.25 = 0.4.
  EXPECT_FLOAT_EQ(e.GetProgress(), 0.4f);
  // The end itself no longer counts as running, although the remaining time is exactly zero and
  // not yet negative.
  e.SetElapsed(1.25f);
  EXPECT_FALSE(e.IsRunning());
  EXPECT_FLOAT_EQ(e.GetRemainingSeconds(), 0.0f);
  e.AddElapsed(9999.0f);  // how an effect ends itself
  // The clock is not held at the end: 1.25 + 9999 leaves the remaining time far below zero.
  EXPECT_LT(e.GetRemainingSeconds(), -1.0f);

  CChaosEffect zero(0, nullptr, SomeTick, "Zero", EFFECT_PHASE_PROCESS, 0);
  zero.SetElapsed(0.0f);
  // With no duration the clock is at its end from the start, so such an effect never counts as
  // running at 0.
  EXPECT_FALSE(zero.IsRunning());

  // On hold the frame's time is taken back: the clock stands still and the effect is hidden.
  e.SetElapsed(0.5f);
  // The frame's length is handed over apart from the clock, so that a hold knows how much to take
  // back: 0.5 + 0.25 - 0.25 = 0.5.
  e.AddFrameTime(0.25f);
  e.AddElapsed(0.25f);
  EXPECT_FALSE(e.SetClockRunning(false));
  EXPECT_DOUBLE_EQ(e.GetElapsed(), 0.5);
  EXPECT_FALSE(e.IsShown());
  EXPECT_TRUE(e.SetClockRunning(true));
  // Letting the clock run again neither adds time nor takes any back.
  EXPECT_DOUBLE_EQ(e.GetElapsed(), 0.5);
  EXPECT_TRUE(e.IsShown());
  EXPECT_FALSE(e.SetRunningFlag(false));
  EXPECT_DOUBLE_EQ(e.GetElapsed(), 0.5);  // the flag alone leaves the clock
  EXPECT_FALSE(e.IsShown());
}

TEST(ChaosEffect, TimerBarsAndHiddenRows) {
  struct Case {
    const char* what;
    bool tick;
    uint32_t flags;
    bool showHidden, showHiddenTimers;
    bool bar, hiddenRow, hiddenTimer;
  };
  // A bar needs a tick or the timed flag, and neither the no-bar flag nor a hold. The hidden row
  // and hidden timer apply only to a record on hold, each with its own display switch. So "on
  // hold, timed" shows the timer without the row, and "on hold, no bar" shows the row without the
  // timer.
  const Case cases[] = {
      {"tick", true, 0, false, false, true, false, false},
      {"no tick", false, 0, false, false, false, false, false},
      {"no tick, timed", false, EFFECT_FLAG_TIMED, false, false, true, false, false},
      {"no timer bar", true, EFFECT_FLAG_NO_TIMER_BAR, true, true, false, false, false},
      {"on hold", true, EFFECT_FLAG_ON_HOLD, false, false, false, false, false},
      {"on hold, shown", true, EFFECT_FLAG_ON_HOLD, true, true, false, true, true},
      {"on hold, timed", false, EFFECT_FLAG_ON_HOLD | EFFECT_FLAG_TIMED, false, true, false, false, true},
      {"on hold, no bar", true, EFFECT_FLAG_ON_HOLD | EFFECT_FLAG_NO_TIMER_BAR, true, true, false, true, false},
  };
  for (const Case& c : cases) {
    // A null tick is a valid record, and its duration alone earns it no bar.
    const CChaosEffect e(30000, nullptr, c.tick ? SomeTick : nullptr, "Name", 0, c.flags);
    g_bDisplayHiddenEffects = c.showHidden;
    g_bDisplayHiddenEffectTimers = c.showHiddenTimers;
    EXPECT_EQ(e.HasTimerBar(), c.bar) << c.what;
    EXPECT_EQ(e.ShowsWhenHidden(), c.hiddenRow) << c.what;
    EXPECT_EQ(e.ShowsHiddenTimer(), c.hiddenTimer) << c.what;
  }
  // Both switches are globals, so they are cleared once the table is done.
  g_bDisplayHiddenEffects = g_bDisplayHiddenEffectTimers = 0;
}

// The settings a draw depends on, at their built-in values; each case changes what it needs.
struct DrawSettings {
  // Difficulty runs from 0 to 4 in the cases below. At 3, "extreme up" already passes and "ultra
  // only" does not yet.
  int difficulty = 3;
  bool stableOnly = false, streamStableOnly = false, nonControversialOnly = true, nonDmcaOnly = false;
  bool noUnfair = true, noScreenEffects = false, autosave = false;
  // Writes every setting of the struct, not just the changed ones, so nothing from the case before
  // carries over.
  void Apply() const {
    g_nDifficulty = difficulty;
    g_bChaosStableOnly = stableOnly;
    g_bChaosStreamStableEffectsOnly = streamStableOnly;
    g_bChaosNonControversialOnly = nonControversialOnly;
    g_bChaosNonDMCAEffectsOnly = nonDmcaOnly;
    g_bChaosNoUnfairEffects = noUnfair;
    g_bChaosDisableScreenEffectsSA = noScreenEffects;
    g_bAutosaveEnabled = autosave;
  }
};

using ChaosEffectDrawTest = testing_support::SimTest;

TEST_F(ChaosEffectDrawTest, WhetherARecordMayBeDrawn) {
  struct Case {
    const char* what;
    uint32_t flags;
    std::function<void(DrawSettings&, CChaosEffect&)> set;
    // canRun is the judgement by flags and settings. pickable is narrower: it also turns down a
    // record used in this cycle, unless repeatable, and one that is running.
    bool canRun, pickable;
  };
  const auto none = [](DrawSettings&, CChaosEffect&) {};
  // The difficulty flags are tried on both sides of their limits, such as "medium up" at 0 and at
  // 1. At difficulty 4 the enabled byte no longer counts, and the always-enabled flag overrides it
  // at 3 as well. The save-menu flag blocks a record only when stable-only and autosave are both
  // on. Controversial and unfair records are turned down without any change, because those two
  // filters are on in the built-in settings.
  const Case cases[] = {
      {"plain", 0, none, true, true},
      {"disabled", 0, [](DrawSettings&, CChaosEffect& e) { e.m_bEnabled = 0; }, false, false},
      {"disabled at difficulty 4", 0,
       [](DrawSettings& s, CChaosEffect& e) { s.difficulty = 4, e.m_bEnabled = 0; }, true, true},
      {"disabled, always enabled", EFFECT_FLAG_ALWAYS_ENABLED, [](DrawSettings&, CChaosEffect& e) { e.m_bEnabled = 0; },
       true, true},
      {"unavailable", 0, [](DrawSettings&, CChaosEffect& e) { e.m_bAvailable = 0; }, false, false},
      {"second availability off", 0, [](DrawSettings&, CChaosEffect& e) { e.m_bAvailable2 = 0; }, false, false},
      {"not ultra at 3", EFFECT_FLAG_NOT_ULTRA, none, true, true},
      {"not ultra at 4", EFFECT_FLAG_NOT_ULTRA, [](DrawSettings& s, CChaosEffect&) { s.difficulty = 4; }, false, false},
      {"very easy only at 0", EFFECT_FLAG_ONLY_VERY_EASY, [](DrawSettings& s, CChaosEffect&) { s.difficulty = 0; }, true,
       true},
      {"very easy only at 1", EFFECT_FLAG_ONLY_VERY_EASY, [](DrawSettings& s, CChaosEffect&) { s.difficulty = 1; },
       false, false},
      {"medium up at 0", EFFECT_FLAG_MEDIUM_UP, [](DrawSettings& s, CChaosEffect&) { s.difficulty = 0; }, false, false},
      {"medium up at 1", EFFECT_FLAG_MEDIUM_UP, [](DrawSettings& s, CChaosEffect&) { s.difficulty = 1; }, true, true},
      {"hard up at 1", EFFECT_FLAG_HARD_UP, [](DrawSettings& s, CChaosEffect&) { s.difficulty = 1; }, false, false},
      {"extreme up at 2", EFFECT_FLAG_EXTREME_UP, [](DrawSettings& s, CChaosEffect&) { s.difficulty = 2; }, false, false},
      {"extreme up at 3", EFFECT_FLAG_EXTREME_UP, none, true, true},
      {"ultra only at 3", EFFECT_FLAG_ONLY_ULTRA, none, false, false},
      {"ultra only at 4", EFFECT_FLAG_ONLY_ULTRA, [](DrawSettings& s, CChaosEffect&) { s.difficulty = 4; }, true, true},
      {"unstable, stable only", EFFECT_FLAG_UNSTABLE, [](DrawSettings& s, CChaosEffect&) { s.stableOnly = true; },
       false, false},
      {"unstable", EFFECT_FLAG_UNSTABLE, none, true, true},
      {"save-menu unstable, autosave on", EFFECT_FLAG_UNSTABLE_SAVE_MENU,
       [](DrawSettings& s, CChaosEffect&) { s.stableOnly = s.autosave = true; }, false, false},
      {"save-menu unstable, autosave off", EFFECT_FLAG_UNSTABLE_SAVE_MENU,
       [](DrawSettings& s, CChaosEffect&) { s.stableOnly = true; }, true, true},
      {"stream unstable", EFFECT_FLAG_STREAM_UNSTABLE,
       [](DrawSettings& s, CChaosEffect&) { s.streamStableOnly = true; }, false, false},
      {"controversial (filtered by default)", EFFECT_FLAG_CONTROVERSIAL, none, false, false},
      {"controversial, filter off", EFFECT_FLAG_CONTROVERSIAL,
       [](DrawSettings& s, CChaosEffect&) { s.nonControversialOnly = false; }, true, true},
      {"copyrighted music", EFFECT_FLAG_COPYRIGHTED_MUSIC, [](DrawSettings& s, CChaosEffect&) { s.nonDmcaOnly = true; },
       false, false},
      {"unfair (filtered by default)", EFFECT_FLAG_UNFAIR, none, false, false},
      {"screen effect", EFFECT_FLAG_SCREEN_EFFECT, none, true, true},
      {"screen effect, no screen effects", EFFECT_FLAG_SCREEN_EFFECT,
       [](DrawSettings& s, CChaosEffect&) { s.noScreenEffects = true; }, false, false},
      {"used in this cycle", 0, [](DrawSettings&, CChaosEffect& e) { e.m_bUsed = 1; }, true, false},
      {"used, repeatable", 0, [](DrawSettings&, CChaosEffect& e) { e.m_bUsed = e.m_bRepeatable = 1; }, true, true},
      {"running", 0, [](DrawSettings&, CChaosEffect& e) { StartEffect(&e); }, true, false},
  };
  // Holds the answer to whether chaos may run at yes for as long as the object lives. The block
  // further down puts a second one over it that answers no.
  const testing_support::ChaosGateDouble gate(true);
  for (const Case& c : cases) {
    CChaosEffect e(30000, nullptr, SomeTick, "Drawn", EFFECT_PHASE_PROCESS, c.flags);
    DrawSettings settings;
    // The case may change the settings and the record, so it has to run before the settings are
    // applied and the two questions are asked.
    c.set(settings, e);
    settings.Apply();
    EXPECT_EQ(e.CanRun(true), c.canRun) << c.what;
    EXPECT_EQ(e.IsPickable(), c.pickable) << c.what;
    // The record ends with this pass of the loop, so no slot may go on pointing at it. This also
    // keeps a started effect from affecting the next case.
    for (CActiveEffectSlot& slot : g_ActiveEffects) slot.EndEffect();
  }
  // The last case may have left other values in the globals, so the built-in ones are put back for
  // the checks that follow.
  DrawSettings().Apply();

  // A running record counts as running only while chaos may run.
  CChaosEffect running(30000, nullptr, SomeTick, "Drawn", EFFECT_PHASE_PROCESS, 0);
  StartEffect(&running);
  EXPECT_FALSE(running.IsPickable());
  {
    const testing_support::ChaosGateDouble closed(false);
    EXPECT_FALSE(running.IsActive());
    // The record is still started, but with the gate closed it does not count as active, and that
    // was all that barred it from the draw.
    EXPECT_TRUE(running.IsPickable());
  }

  // Without respecting the enabled byte only the other rules count.
  CChaosEffect disabled(30000, nullptr, SomeTick, "Disabled", EFFECT_PHASE_PROCESS, 0);
  disabled.m_bEnabled = 0;
  // The same record gives false when CanRun is asked with true, as the "disabled" case shows.
  EXPECT_TRUE(disabled.CanRun(false));
}

TEST(ChaosEffect, NamesDerivedFromTheDisplayName) {
  struct Case {
    const char* name;
    const char* override;
    const char* iniKey;
    const char* chatCode;  // as lower-cased for matching
    const char* soundMp3;
  };
  // The settings key turns blanks and square brackets into underscores and keeps the rest. The
  // chat code drops blanks, quotes, dots and colons but keeps signs such as & and +. The sound
  // name drops those signs too. So "Up & Down" gives "Up_&_Down", "up&down" and "UpDown.mp3". An
  // override replaces the chat code alone, as the taxi row shows, and a null name behaves like an
  // empty one.
  const Case cases[] = {
      {"It's Raining Men", nullptr, "It's_Raining_Men", "itsrainingmen", "ItsRainingMen.mp3"},
      {"Taxi Bug (Taxis Everywhere)", "TaxiBug", "Taxi_Bug_(Taxis_Everywhere)", "taxibug", "TaxiBugTaxisEverywhere.mp3"},
      {"Quake/Half-Life Movement", "QuakeMovement", "Quake/Half-Life_Movement", "quakemovement",
       "QuakeHalfLifeMovement.mp3"},
      {"[Not shown to streamer] 16 Minute Fadeout", nullptr, "_Not_shown_to_streamer__16_Minute_Fadeout",
       "[notshowntostreamer]16minutefadeout", "Notshowntostreamer16MinuteFadeout.mp3"},
      {"Create 5 Large Radar Blips... somewhere", nullptr, "Create_5_Large_Radar_Blips..._somewhere",
       "create5largeradarblipssomewhere", "Create5LargeRadarBlipssomewhere.mp3"},
      {"Teleport + No Replays + L + Ratio", nullptr, "Teleport_+_No_Replays_+_L_+_Ratio", "teleport+noreplays+l+ratio",
       "TeleportNoReplaysLRatio.mp3"},
      {"Up & Down", nullptr, "Up_&_Down", "up&down", "UpDown.mp3"},
      {"i?u?i u?i?u", nullptr, "i?u?i_u?i?u", "i?u?iu?i?u", "iuiuiu.mp3"},
      {"Forgot to install CS:S", nullptr, "Forgot_to_install_CS:S", "forgottoinstallcss", "ForgottoinstallCSS.mp3"},
      {"\"Quoted\" W I D E", nullptr, "\"Quoted\"_W_I_D_E", "quotedwide", "QuotedWIDE.mp3"},
      // Bytes outside ASCII pass through every rule unchanged, also through the lower-casing.
      {"Caf\xC3\xA9 Cr\xC3\xA8me", nullptr, "Caf\xC3\xA9_Cr\xC3\xA8me", "caf\xC3\xA9" "cr\xC3\xA8me",
       "Caf\xC3\xA9" "Cr\xC3\xA8me.mp3"},
      {"", nullptr, "", "", ".mp3"},
      {nullptr, nullptr, "", "", ".mp3"},
  };
  for (const Case& c : cases) {
    TestRecord e(30000, nullptr, SomeTick, c.name, EFFECT_PHASE_PROCESS, 0, 0, c.override);
    const std::string what = c.name ? c.name : "(null)";
    EXPECT_STREQ(e.GetIniKey(), c.iniKey) << what;
    EXPECT_STREQ(e.GetChatCodeLower(), c.chatCode) << what;
    EXPECT_STREQ(e.GetSoundFileName(false), c.soundMp3) << what;
    // The expected .wav name is the .mp3 name with its last four characters exchanged. That works
    // even for the empty name, which is just the extension.
    const std::string wav = std::string(c.soundMp3).replace(std::string(c.soundMp3).size() - 4, 4, ".wav");
    EXPECT_STREQ(e.GetSoundFileName(true), wav.c_str()) << what;
    EXPECT_EQ(e.GetSoundPath(true), "VelmoraAssets\\CustomEffectSounds\\" + wav) << what;
  }

  // Case is kept in the code itself; an override ends lower-cased in its own buffer.
  CChaosEffect raining(60000, nullptr, SomeTick, "It's Raining Men", 0, 0);
  EXPECT_STREQ(raining.GetChatCode(), "ItsRainingMen");
  TestRecord taxi(120000, nullptr, SomeTick, "Taxi Bug (Taxis Everywhere)", 0, 0, 0, "TaxiBug");
  // This has to be asked before the lower-casing, which overwrites the override's own buffer and
  // loses the capitals for good.
  EXPECT_STREQ(taxi.GetChatCode(), "TaxiBug");
  taxi.GetChatCodeLower();
  EXPECT_STREQ(taxi.m_szChatCode, "taxibug");

  // No chat code at all with 0x100, override or not.
  TestRecord silent(30000, nullptr, SomeTick, "Cheat Code Voting", 0, 0x4300, 0, "Override");
  EXPECT_EQ(silent.GetChatCode(), nullptr);
  EXPECT_EQ(silent.GetChatCodeLower(), nullptr);
  EXPECT_STREQ(silent.GetIniKey(), "Cheat_Code_Voting");

  // A name longer than the buffers is cut; the sound name keeps its extension.
  const std::string longName(700, 'N');
  CChaosEffect longOne(30000, nullptr, SomeTick, longName.c_str(), 0, 0);
  // One byte of the buffer goes to the terminating zero.
  EXPECT_EQ(std::string(longOne.GetIniKey()), longName.substr(0, kEffectNameBufferSize - 1));
  // Five bytes are set aside here, four for the extension and one for the terminating zero, so it
  // is the name that is cut and never the extension.
  EXPECT_EQ(std::string(longOne.GetSoundFileName(true)), longName.substr(0, kEffectNameBufferSize - 5) + ".wav");
}

TEST(ChaosEffect, ChatLinesMatchTheCodeInAnyCase) {
  CChaosEffect raining(60000, nullptr, SomeTick, "It's Raining Men", 0, 0);
  TestRecord taxi(120000, nullptr, SomeTick, "Taxi Bug (Taxis Everywhere)", 0, 0, 0, "TaxiBug");
  // 0x810100 contains the bit 0x100, so this record has no chat code and no line can match it.
  CChaosEffect silent(30000, nullptr, SomeTick, "Kill Player", 0, 0x810100);
  CChaosEffect cafe(30000, nullptr, SomeTick, "Caf\xC3\xA9", 0, 0);
  // The line has to equal the whole code, and nothing is stripped from it: the display name with
  // its blanks fails, and so does a trailing blank or a mere beginning. Case is ignored for ASCII
  // letters only, so the last line, whose accented letter is a capital with a different second
  // byte, does not match. With an override, the code made from the display name is no longer
  // accepted.
  const struct {
    const CChaosEffect* effect;
    const char* line;
    bool matches;
  } cases[] = {
      {&raining, "ITSRAININGMEN", true},   {&raining, "itsrainingmen", true},  {&raining, "It's Raining Men", false},
      {&raining, "ItsRainingMen ", false}, {&raining, "ItsRaining", false},    {&raining, "", false},
      {&raining, nullptr, false},          {&taxi, "TAXIBUG", true},           {&taxi, "TaxiBugTaxisEverywhere", false},
      {&silent, "KillPlayer", false},      {&cafe, "CAF\xC3\xA9", true},       {&cafe, "CAF\xC3\x89", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.effect->MatchesChatCode(c.line), c.matches) << c.effect->m_szName << " / " << (c.line ? c.line : "null");
  // The line begins with the right 13 characters but is 9013 long. Cutting it to a shorter buffer
  // must not turn it into a match.
  const std::string tooLong = "ItsRainingMen" + std::string(9000, ' ');
  EXPECT_FALSE(raining.MatchesChatCode(tooLong.c_str()));
}

TEST(ChaosEffect, ARenameMovesEveryDerivedName) {
  CChaosEffect e(30000, nullptr, SomeTick, "Proportional Voting", 0, 0);
  // The getters work from m_szName as it stands when they are called, so assigning a new name is
  // enough. The registered name is a separate pointer and keeps the old text.
  e.m_szName = "Majority Voting";
  EXPECT_STREQ(e.GetIniKey(), "Majority_Voting");
  EXPECT_STREQ(e.GetChatCode(), "MajorityVoting");
  EXPECT_STREQ(e.GetSoundFileName(false), "MajorityVoting.mp3");
  EXPECT_TRUE(e.MatchesChatCode("majorityvoting"));
  EXPECT_STREQ(e.m_szRegisteredName, "Proportional Voting");
}

class EffectSoundTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    std::filesystem::create_directories(GameDir() / "VelmoraAssets/CustomEffectSounds");
    const auto sample = std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets/turbo.wav";
    // The files are laid out for two situations: one effect has only a .wav, the other has both
    // kinds. The .mp3 is the same wave sample under another name, which will do because the test
    // only counts streams.
    std::filesystem::copy_file(sample, GameDir() / "VelmoraAssets/CustomEffectSounds/UpDown.wav");
    std::filesystem::copy_file(sample, GameDir() / "VelmoraAssets/CustomEffectSounds/ItsRainingMen.mp3");
    std::filesystem::copy_file(sample, GameDir() / "VelmoraAssets/CustomEffectSounds/ItsRainingMen.wav");
  }
};

TEST_F(EffectSoundTest, TheStartSoundWaitsForTheHoldToEnd) {
  CChaosEffect upAndDown(5000, nullptr, SomeTick, "Up & Down", 0, EFFECT_FLAG_ON_HOLD);
  // On hold the request is only noted in m_bSoundPending, and no stream is opened.
  upAndDown.PlayStartSound();
  EXPECT_EQ(sim::LiveAudioStreams(), 0);
  EXPECT_EQ(upAndDown.m_bSoundPending, 1);
  // Confirming the hold must not release the waiting sound; only the clock running again does.
  upAndDown.SetClockRunning(false);
  EXPECT_EQ(sim::LiveAudioStreams(), 0);
  upAndDown.SetClockRunning(true);
  EXPECT_EQ(sim::LiveAudioStreams(), 1);  // only the .wav exists
  EXPECT_EQ(upAndDown.m_bSoundPending, 0);
  // The pending mark was cleared when the sound played, so a further frame with the clock running
  // starts nothing.
  upAndDown.SetClockRunning(true);  // played once
  EXPECT_EQ(sim::LiveAudioStreams(), 1);

  // Both files play.
  CChaosEffect raining(60000, nullptr, SomeTick, "It's Raining Men", 0, 0);
  raining.PlayStartSound();
  // One stream from before plus two new ones, the .mp3 and the .wav, makes three.
  EXPECT_EQ(sim::LiveAudioStreams(), 3);
  // Nothing to play is silent.
  CChaosEffect quiet(30000, nullptr, SomeTick, "No Such Sound", 0, 0);
  // Neither file exists for this name, so the count stays where it was.
  quiet.PlayStartSound();
  EXPECT_EQ(sim::LiveAudioStreams(), 3);
}

}  // namespace
