// The chaos settings file and the persistent-effects file through the simulated host: what a save writes, what
// a load of a hand-edited file gives, the lengths and enable bytes of the effects, the runs that come back after
// a restart, and a game folder that refuses writes.
#include "chaos/chaos_settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "chaos/chat_bridge.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/sounds.h"
#include "sim/draw_log.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/screen.h"

namespace {

using testing_support::Shows;

constexpr char kSettingsFile[] = "Velmora/Velmora_Chaos.ini";
constexpr char kPersistentFile[] = "Velmora/Velmora_Chaos_PersistentEffects.ini";

// Every key of [ChaosSettings] with its global, the value a missing key gives, and another value that
// survives the file (written as `text`).
struct Key {
  const char* key;
  std::variant<uint8_t*, bool*, int32_t*, uint32_t*, float*> global;
  double missing;
  double other;
  const char* text;
};
const Key kKeys[] = {
    {"VotingEnabled", &g_bVotingEnabled, 0, 1, "1"},
    {"VotingProportional", &g_bVotingProportional, 0, 1, "1"},
    {"VotesOnMainScreen", &g_bVotesOnMainScreen, 0, 1, "1"},
    {"MainScreenOutlines", &g_bMainScreenOutlines, 1, 0, "0"},
    {"MainScreenXOffset", &g_fMainScreenXOffset, 0, 0.25, "0.25"},
    {"MainScreenYOffset", &g_fMainScreenYOffset, 0, 0.75, "0.75"},
    {"MainScreenSize", &g_fMainScreenSize, 1, 1.5, "1.5"},
    {"MainScreenTextSize", &g_fMainScreenTextSize, 1, 0.5, "0.5"},
    {"AlternateVoteCommand", &g_bAlternateVoteCommand, 0, 1, "1"},
    {"VoteCommandAlternating", &g_bVoteCommandAlternating, 0, 1, "1"},
    {"VotingHTML", &g_bVotingHTML, 0, 1, "1"},
    {"VotingMarkEffects", &g_bVotingMarkEffects, 0, 1, "1"},
    {"VotingNumEffectsPerVote", &g_nVotingNumEffectsPerVote, 4, 3, "3"},  // alternating commands stay legal
    {"VotingDisplayRed", &g_nVotingDisplayRed, 190, 1, "1"},
    {"VotingDisplayGreen", &g_nVotingDisplayGreen, 10, 2, "2"},
    {"VotingDisplayBlue", &g_nVotingDisplayBlue, 10, 3, "3"},
    {"VotingDisplayAlpha", &g_nVotingDisplayAlpha, 180, 4, "4"},
    {"VotingDisplayBarRed", &g_nVotingDisplayBarRed, 127, 5, "5"},
    {"VotingDisplayBarGreen", &g_nVotingDisplayBarGreen, 127, 6, "6"},
    {"VotingDisplayBarBlue", &g_nVotingDisplayBarBlue, 127, 7, "7"},
    {"VotingDisplayBarAlpha", &g_nVotingDisplayBarAlpha, 180, 8, "8"},
    {"VotingDisplayTextLightness", &g_nVotingDisplayTextLightness, 255, 9, "9"},
    {"m_nTimeBetweenEffects", &g_nTimeBetweenEffects, 30000, 45000, "45000"},
    {"ChaosStableOnly", &g_bChaosStableOnly, 0, 1, "1"},
    {"ChaosNonControversialOnly", &g_bChaosNonControversialOnly, 0, 1, "1"},
    {"ChaosNonDMCAEffectsOnly", &g_bChaosNonDMCAEffectsOnly, 0, 1, "1"},
    {"ChaosDisableDMCAMusic", &g_bChaosDisableDMCAMusic, 0, 1, "1"},
    {"ChaosNoUnfairEffects", &g_bChaosNoUnfairEffects, 1, 0, "0"},
    {"ChaosDisableScreenEffectsSA", &g_bChaosDisableScreenEffectsSA, 0, 1, "1"},
    {"ChaosDisableStoryProgressionSA", &g_bChaosDisableStoryProgressionSA, 0, 1, "1"},
    {"ChaosStreamStableEffectsOnly", &g_bChaosStreamStableEffectsOnly, 0, 1, "1"},
    {"ChaosBarColorRandom", &g_bChaosBarColorRandom, 1, 0, "0"},
    {"ChaosBarColorCycling", &g_bChaosBarColorCycling, 0, 1, "1"},
    {"ChaosBarColor", &g_nChaosBarColor, 0, 5, "5"},
    {"ChaosAudioVolume", &g_fMasterVolume, 1, 0.239, "0.239"},
    {"ChaosOnDuringCutscenes", &g_bChaosOnDuringCutscenes, 0, 1, "1"},
    {"ChaosIgnoreConditions", &g_bChaosIgnoreConditions, 0, 1, "1"},
    {"m_fDisplayPosX", &g_fDisplayPosX, 0.5, -0.58, "-0.58"},
    {"m_fDisplayPosY", &g_fDisplayPosY, 0.05, 0.4, "0.4"},
    {"m_fDisplaySize", &g_fDisplaySize, 1, 2, "2"},
    {"m_fDisplayTextSize", &g_fDisplayTextSize, 1, 3, "3"},
    {"m_fDisplayTextOffset", &g_fDisplayTextOffset, 0, 0.125, "0.125"},
    {"m_fTimerBarSize", &g_fTimerBarSize, 1, 100000000, "1e+08"},
    {"m_fTimerBarY", &g_fTimerBarY, 0, 0.00001, "1e-05"},
    {"m_nDisplayJustify", &g_nDisplayJustify, 1, 2, "2"},
    {"m_bSeparatedDisplay", &g_bSeparatedDisplay, 0, 1, "1"},
    {"m_bSeparatedDisplayInv", &g_bSeparatedDisplayInv, 0, 1, "1"},
    {"m_bDisplayBackgroundRect", &g_bDisplayBackgroundRect, 0, 1, "1"},
    {"m_bDisplayGoUp", &g_bDisplayGoUp, 0, 1, "1"},
    {"m_nDisplayRed", &g_nDisplayRed, 54, 200, "200"},
    {"m_nDisplayGreen", &g_nDisplayGreen, 104, 201, "201"},
    {"m_nDisplayBlue", &g_nDisplayBlue, 44, 202, "202"},
    {"m_nDisplayAlpha", &g_nDisplayAlpha, 200, 255, "255"},
    {"m_fDisplayRectSizeX", &g_fDisplayRectSizeX, 1, 0.75, "0.75"},
    {"m_fDisplayRectSizeY", &g_fDisplayRectSizeY, 1, 0.65, "0.65"},
    {"g_bSubEffects", &g_bSubEffects, 0, 1, "1"},
    {"g_nNumSubEffects", &g_nNumSubEffects, 1, 50, "50"},
    {"g_bAutoReconnect", &g_bAutoReconnect, 1, 0, "0"},
    {"g_bVotingWindow", &g_bVotingWindow, 1, 0, "0"},
    {"m_bDisplayButtable", &g_bDisplayButtable, 0, 1, "1"},
    {"m_bDisplayHiddenEffects", &g_bDisplayHiddenEffects, 0, 1, "1"},
    {"m_bDisplayHiddenEffectTimers", &g_bDisplayHiddenEffectTimers, 0, 1, "1"},
    {"m_bUseTriggerEffectKeybind", &g_bUseTriggerEffectKeybind, 0, 1, "1"},
    {"m_nTriggerEffectKeybind", &g_nTriggerEffectKeybind, 107, -2147483647, "-2147483647"},
    {"m_nDifficulty", &g_nDifficulty, 3, 1, "1"},
};

double Get(const Key& k) {
  return std::visit([](auto* p) { return static_cast<double>(*p); }, k.global);
}
void Set(const Key& k, double value) {
  std::visit([value](auto* p) { *p = static_cast<std::remove_pointer_t<decltype(p)>>(value); }, k.global);
}
bool IsFloat(const Key& k) { return std::holds_alternative<float*>(k.global); }
// The global holds `value` as its own type holds it.
void ExpectHolds(const Key& k, double value, const std::string& why) {
  if (IsFloat(k)) {
    EXPECT_EQ(Get(k), static_cast<float>(value)) << k.key << " " << why;
  }
  else EXPECT_EQ(Get(k), value) << k.key << " " << why;
}
// A value no key of the table takes by itself.
void Scramble() {
  for (const Key& k : kKeys) Set(k, std::holds_alternative<uint8_t*>(k.global) || std::holds_alternative<bool*>(k.global) ? 1 - Get(k) : 77);
}

class ChaosSettingsTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::Configure({320, 240, 30});
    RunFrames(1);  // the first frame takes the game folder and fills the effect lists
  }

  // "key=value" as the file holds it, or "" when the key is not there.
  std::string Line(const char* file, const std::string& key) const {
    const std::string text = "\n" + ReadGameFile(file);
    const auto at = text.find("\n" + key + "=");
    if (at == std::string::npos) return "";
    return text.substr(at + 1, text.find('\r', at) - at - 1);
  }

  void LoadSettingsLines(const std::string& lines) {
    WriteGameFile(kSettingsFile, "[ChaosSettings]\r\n" + lines);
    LoadChaosSettings();
  }

  static CChaosEffect& Effect(const char* name) {
    CChaosEffect* e = FindEffectByName(name);
    EXPECT_NE(e, nullptr) << name;
    return *e;
  }

};

TEST_F(ChaosSettingsTest, EverySettingSurvivesASaveAndALoad) {
  for (const Key& k : kKeys) Set(k, k.other);
  SaveChaosSettings(false);
  for (const Key& k : kKeys) EXPECT_EQ(Line(kSettingsFile, k.key), std::string(k.key) + "=" + k.text);
  EXPECT_EQ(Line(kSettingsFile, "ChaosEnabled"), "ChaosEnabled=0");
  EXPECT_EQ(Line(kSettingsFile, "ConnectToTwitch"), "ConnectToTwitch=0");
  EXPECT_EQ(Line(kSettingsFile, "m_bEnableByDefault"), "m_bEnableByDefault=0");

  Scramble();
  LoadChaosSettings();
  for (const Key& k : kKeys) ExpectHolds(k, k.other, "after the load");
  EXPECT_FALSE(g_bChaosEnabled);
}

TEST_F(ChaosSettingsTest, AMissingKeyTakesItsMissingValueAndAMissingSectionKeepsEverySetting) {
  Scramble();
  std::vector<double> before;
  for (const Key& k : kKeys) before.push_back(Get(k));
  WriteGameFile(kSettingsFile, "[Other]\r\nVotingEnabled=1\r\n");
  LoadChaosSettings();
  for (size_t i = 0; i < std::size(kKeys); ++i) ExpectHolds(kKeys[i], before[i], "without the section");

  LoadSettingsLines("Unrelated=1\r\n");
  for (const Key& k : kKeys) ExpectHolds(k, k.missing, "missing");
  // Not the built-in values: the offsets of the vote boxes and the controversial filter.
  EXPECT_EQ(g_fMainScreenXOffset, 0.0f);
  EXPECT_EQ(g_bChaosNonControversialOnly, 0);
}

TEST_F(ChaosSettingsTest, HandEditedValuesNeverStopTheLoad) {
  struct Case {
    const char* line;
    double expected;
    const Key* key;
  };
  const auto key = [](const char* name) {
    for (const Key& k : kKeys)
      if (std::strcmp(k.key, name) == 0) return &k;
    return static_cast<const Key*>(nullptr);
  };
  const Case cases[] = {
      {"m_nDifficulty=2abc", 2, key("m_nDifficulty")},
      {"m_nDifficulty=abc", 3, key("m_nDifficulty")},  // not a number: as if missing
      {"m_nDifficulty=   ", 3, key("m_nDifficulty")},
      {"m_nDifficulty=", 3, key("m_nDifficulty")},
      {"m_nDifficulty=0x10", 0, key("m_nDifficulty")},
      // Held to the five difficulties, 0 "Very Easy" to 4 "Ultra-Nightmare".
      {"m_nDifficulty=4", 4, key("m_nDifficulty")},
      {"m_nDifficulty=5", 4, key("m_nDifficulty")},
      {"m_nDifficulty=9", 4, key("m_nDifficulty")},
      {"m_nDifficulty=-1", 0, key("m_nDifficulty")},
      {"m_nDifficulty=99999999999999999999", 4, key("m_nDifficulty")},
      {"m_nDifficulty=-99999999999", 0, key("m_nDifficulty")},
      {"m_nTimeBetweenEffects=4294967295", 4294967295.0, key("m_nTimeBetweenEffects")},
      {"m_nTimeBetweenEffects=99999999999", 4294967295.0, key("m_nTimeBetweenEffects")},
      {"m_nTimeBetweenEffects=-1", 4294967295.0, key("m_nTimeBetweenEffects")},  // the scheduler clamps it
      {"VotingEnabled=-1", 1, key("VotingEnabled")},
      {"VotingEnabled=2", 1, key("VotingEnabled")},
      {"VotingEnabled=0x1", 0, key("VotingEnabled")},
      {"VotingEnabled=true", 0, key("VotingEnabled")},
      {"ChaosOnDuringCutscenes=7", 1, key("ChaosOnDuringCutscenes")},
      {"m_fDisplayPosX=0.25xyz", 0.25, key("m_fDisplayPosX")},
      {"m_fDisplayPosX=nan", 0.5, key("m_fDisplayPosX")},
      {"m_fDisplayPosX=inf", 0.5, key("m_fDisplayPosX")},
      {"m_fDisplayPosX=1e40", 0.5, key("m_fDisplayPosX")},
      {"m_fDisplayPosX=-1e38", -1e38, key("m_fDisplayPosX")},
      {"m_fDisplayPosX=.", 0.5, key("m_fDisplayPosX")},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.key, nullptr) << c.line;
    Set(*c.key, 12);
    LoadSettingsLines(std::string(c.line) + "\r\n");
    ExpectHolds(*c.key, c.expected, c.line);
  }
}

TEST_F(ChaosSettingsTest, TheChannelIsSavedAsItsFirstWordAndCutToItsBufferWhenLoaded) {
  std::snprintf(g_szTwitchChannel, sizeof g_szTwitchChannel, "%s", "my channel");
  SaveChaosSettingsAsIs();
  EXPECT_EQ(Line(kSettingsFile, "TwitchChannel"), "TwitchChannel=my");
  LoadChaosSettings();
  EXPECT_STREQ(g_szTwitchChannel, "my");

  // Lines are read up to 255 characters: a channel of 200 fills the 127 characters of the buffer.
  const std::string longName(200, 'x');
  LoadSettingsLines("TwitchChannel=" + longName + "\r\n");
  EXPECT_EQ(std::string(g_szTwitchChannel), longName.substr(0, 127));
  LoadSettingsLines("Unrelated=1\r\n");
  EXPECT_STREQ(g_szTwitchChannel, "") << "a missing channel is an empty one";
}

TEST_F(ChaosSettingsTest, ChaosEnabledSwitchesChaosOnButNeverOff) {
  ASSERT_FALSE(g_bChaosEnabled);
  SaveChaosSettingsWithChaosOn();
  EXPECT_EQ(Line(kSettingsFile, "ChaosEnabled"), "ChaosEnabled=1") << "the wizard's save, chaos off";
  EXPECT_FALSE(g_bChaosEnabled);
  LoadChaosSettings();
  EXPECT_TRUE(g_bChaosEnabled);
  LoadChaosSettings();
  EXPECT_TRUE(g_bChaosEnabled) << "already on: not switched again";

  SaveChaosSettings(false);
  LoadChaosSettings();
  EXPECT_TRUE(g_bChaosEnabled);
  SaveChaosSettingsAsIs();
  EXPECT_EQ(Line(kSettingsFile, "ChaosEnabled"), "ChaosEnabled=1");
}

TEST_F(ChaosSettingsTest, AStoredLengthIsTakenOnlyForTheRegisteredLengthItWasStoredWith) {
  CChaosEffect& subs = Effect("Double Subs");  // registered 240000, which runs 240250
  ASSERT_EQ(subs.m_nDefaultDuration, 240250);
  const std::string key = subs.GetIniKey();
  struct Case {
    const char* why;
    std::string file;
    int32_t expected;
  } const cases[] = {
      {"matching default", "[ChaosEffectsDefaultTimerLengths]\r\n" + key + "=240250\r\n[ChaosEffectsTimerLengths]\r\n" + key + "=60000\r\n", 60000},
      {"another default", "[ChaosEffectsDefaultTimerLengths]\r\n" + key + "=30250\r\n[ChaosEffectsTimerLengths]\r\n" + key + "=60000\r\n", 240250},
      {"999 ms", "[ChaosEffectsDefaultTimerLengths]\r\n" + key + "=240250\r\n[ChaosEffectsTimerLengths]\r\n" + key + "=999\r\n", 240250},
      {"1000 ms", "[ChaosEffectsDefaultTimerLengths]\r\n" + key + "=240250\r\n[ChaosEffectsTimerLengths]\r\n" + key + "=1000\r\n", 1000},
      {"not a number", "[ChaosEffectsDefaultTimerLengths]\r\n" + key + "=240250\r\n[ChaosEffectsTimerLengths]\r\n" + key + "=long\r\n", 240250},
      {"no lengths section", "[ChaosEffectsDefaultTimerLengths]\r\n" + key + "=240250\r\n", 240250},
      // Without the defaults the length is compared with itself.
      {"no defaults, length equals default", "[ChaosEffectsTimerLengths]\r\n" + key + "=240250\r\n", 240250},
      {"no defaults, other length", "[ChaosEffectsTimerLengths]\r\n" + key + "=60000\r\n", 240250},
  };
  for (const Case& c : cases) {
    subs.m_nDuration = subs.m_nDefaultDuration;
    WriteGameFile(kSettingsFile, c.file);
    LoadChaosSettings();
    EXPECT_EQ(subs.m_nDuration, c.expected) << c.why;
  }
}

TEST_F(ChaosSettingsTest, EnableBytesAndLengthsOfBothListsRoundTrip) {
  ASSERT_FALSE(g_CheatOnlyEffects.empty());
  CChaosEffect& main = *g_ChaosEffects[5];
  CChaosEffect& cheat = *g_CheatOnlyEffects[0];
  main.m_bEnabled = 0;
  main.m_bSubEnabled = 0;
  main.m_nDuration = 45000;
  cheat.m_bCheatEnabled = 0;
  cheat.m_nDuration = 12000;
  SaveChaosSettings(false);
  const std::string mainKey = main.GetIniKey(), cheatKey = std::string("ChatCheat_") + cheat.GetIniKey();
  EXPECT_EQ(Line(kSettingsFile, mainKey), mainKey + "=0");
  EXPECT_EQ(Line(kSettingsFile, mainKey + "_CheatEnabled"), mainKey + "_CheatEnabled=1");
  EXPECT_EQ(Line(kSettingsFile, mainKey + "_SubEnabled"), mainKey + "_SubEnabled=0");
  EXPECT_EQ(Line(kSettingsFile, cheatKey + "_CheatEnabled"), cheatKey + "_CheatEnabled=0");

  main.m_bEnabled = main.m_bSubEnabled = cheat.m_bCheatEnabled = 1;
  main.m_nDuration = main.m_nDefaultDuration;
  cheat.m_nDuration = cheat.m_nDefaultDuration;
  LoadChaosSettings();
  EXPECT_EQ(main.m_bEnabled, 0);
  EXPECT_EQ(main.m_bCheatEnabled, 1);
  EXPECT_EQ(main.m_bSubEnabled, 0);
  EXPECT_EQ(cheat.m_bCheatEnabled, 0);
  EXPECT_EQ(main.m_nDuration, main.m_nDefaultDuration >= 1000 ? 45000 : main.m_nDefaultDuration);
  EXPECT_EQ(cheat.m_nDuration, cheat.m_nDefaultDuration >= 1000 ? 12000 : cheat.m_nDefaultDuration);

  // A section without the record's keys turns everything on.
  WriteGameFile(kSettingsFile, "[ChaosEffects]\r\nUnrelated=0\r\n");
  LoadChaosSettings();
  EXPECT_EQ(main.m_bEnabled, 1);
  EXPECT_EQ(main.m_bSubEnabled, 1);
  EXPECT_EQ(cheat.m_bCheatEnabled, 1);
}

TEST_F(ChaosSettingsTest, ALoadedDisabledEffectIsNeverDrawnAndALoadedLengthIsHowLongItRuns) {
  // Every effect but two disabled in the file; one of the two runs 5 seconds.
  // Two effects that need no chat session (without one the voting and subscription effects are unavailable).
  CChaosEffect& a = Effect("Give A LOT of health");
  CChaosEffect& b = Effect("HESOYAM");
  a.m_bRepeatable = b.m_bRepeatable = 1;
  for (CChaosEffect* e : g_ChaosEffects) e->m_bEnabled = e == &a || e == &b;
  a.m_nDuration = 5000;
  SaveChaosSettingsWithChaosOn();
  for (CChaosEffect* e : g_ChaosEffects) e->m_bEnabled = 1;
  a.m_nDuration = a.m_nDefaultDuration;

  LoadChaosSettings();
  ASSERT_TRUE(g_bChaosEnabled);
  FindEffectByName("Sprocketjaw")->m_bAvailable = 0;  // the chat bot's own roll ignores the draw
  for (int i = 0; i < 200; ++i) {
    const CChaosEffect* drawn = PickRandomEffect(true);
    ASSERT_TRUE(drawn == &a || drawn == &b) << (drawn ? drawn->m_szName : "nothing");
  }
  CActiveEffectSlot* run = StartEffect(&a);
  ASSERT_NE(run, nullptr);
  RunFrames(5 * 30 - 10);
  EXPECT_TRUE(run->IsUsed());
  RunFrames(20);
  EXPECT_FALSE(run->IsUsed()) << "ended after its 5 seconds";
}

TEST_F(ChaosSettingsTest, ThePersistentFileMirrorsThePersistentRunsOfTheLastStartOrNaturalEnd) {
  ToggleChaos();
  RunFrames(1);
  CChaosEffect& subs = Effect("Double Subs");
  CChaosEffect& shortOne = Effect("Add One More Voting Option");
  CChaosEffect filler(60000, nullptr, nullptr, "Filler", EFFECT_PHASE_PROCESS, 0);
  for (int i = 0; i < 3; ++i) ASSERT_NE(StartEffect(&filler), nullptr);
  CActiveEffectSlot* slot = StartEffect(&subs);
  ASSERT_EQ(slot, &g_ActiveEffects[3]);
  EXPECT_EQ(ReadGameFile(kPersistentFile), "[3]\r\nCheatCode=0\r\nEffect=Double Subs\r\nName=Double Subs\r\n");

  // A forced end keeps the file; the next start rewrites it.
  slot->EndEffect();
  EXPECT_NE(ReadGameFile(kPersistentFile), "");
  shortOne.m_nDuration = 1000;
  CActiveEffectSlot* other = StartEffect(&shortOne);
  ASSERT_NE(other, nullptr);
  const int otherIndex = static_cast<int>(other - g_ActiveEffects.data());
  EXPECT_EQ(ReadGameFile(kPersistentFile), "[" + std::to_string(otherIndex) +
                                               "]\r\nCheatCode=0\r\nEffect=Add One More Voting Option\r\n"
                                               "Name=Add One More Voting Option\r\n");
  // A natural end rewrites it.
  RunFrames(40);
  EXPECT_FALSE(other->IsUsed());
  EXPECT_EQ(ReadGameFile(kPersistentFile), "");
}

TEST_F(ChaosSettingsTest, StoredRunsStartAgainFromTheBeginningOnceChaosRuns) {
  // Slot 3 holds Double Subs, slot 9 a chat cheat's renamed run of it, slot 20 an effect that no longer exists.
  WriteGameFile(kPersistentFile,
                "[3]\r\nEffect=Double Subs\r\nName=Double Subs\r\nCheatCode=0\r\n"
                "[9]\r\nEffect=Double Subs\r\nName=Double Subs (viewer42)\r\nCheatCode=1\r\n"
                "[20]\r\nEffect=Gone Since Last Version\r\nName=Gone\r\nCheatCode=0\r\n");
  RunFrames(30);
  EXPECT_EQ(CountActiveEffects(true, false, false), 0) << "nothing before chaos is on";
  ToggleChaos();
  RunFrames(1);
  ASSERT_TRUE(g_ActiveEffects[0].IsUsed());
  ASSERT_TRUE(g_ActiveEffects[1].IsUsed());
  EXPECT_FALSE(g_ActiveEffects[2].IsUsed());
  const CChaosEffect& first = g_ActiveEffects[0].m_Effect;
  const CChaosEffect& second = g_ActiveEffects[1].m_Effect;
  EXPECT_STREQ(first.m_szName, "Double Subs");
  EXPECT_EQ(first.m_bStartedByCheat, 0);
  EXPECT_STREQ(second.m_szName, "Double Subs (viewer42)");
  EXPECT_EQ(second.m_bStartedByCheat, 1);
  EXPECT_LT(first.m_dElapsed, 0.1) << "from the start of its duration";
  EXPECT_EQ(ReadGameFile(kPersistentFile),
            "[0]\r\nCheatCode=0\r\nEffect=Double Subs\r\nName=Double Subs\r\n"
            "[1]\r\nCheatCode=1\r\nEffect=Double Subs\r\nName=Double Subs (viewer42)\r\n");

  // Once per process: switching chaos off and on again brings nothing back.
  ToggleChaos();
  ToggleChaos();
  RunFrames(2);
  EXPECT_EQ(CountActiveEffects(true, false, false), 0);
}

// A hand-edited file: copies of one effect start at most as often as the scheduler could have had it running (a
// run of 240.25 s at a 60 s interval overlaps at most 5 of its own starts), names no effect has start nothing, and
// a stored name that is not the effect's own (nor its own with a note in brackets) leaves the record's name.
TEST_F(ChaosSettingsTest, AHandEditedFileStartsNoMoreThanTheSchedulerCould) {
  std::string file;
  for (int i = 0; i < 512; ++i) {
    const bool unknown = i % 2 == 1;
    file += "[" + std::to_string(i) + "]\r\nEffect=" + (unknown ? "No Such Effect " + std::to_string(i) : "Double Subs") +
            "\r\nName=" + (i == 0 ? "Clear Active Effects" : i == 2 ? "Double Subs (viewer42)" : "Double Subs") +
            "\r\nCheatCode=0\r\n";
  }
  WriteGameFile(kPersistentFile, file);
  g_nTimeBetweenEffects = 60000;
  ToggleChaos();
  RunFrames(1);
  EXPECT_EQ(CountActiveEffects(true, false, false), 5);
  EXPECT_EQ(CountActiveEffectsByName("Double Subs", true, false, false), 5);
  EXPECT_STREQ(g_ActiveEffects[0].m_Effect.m_szName, "Double Subs") << "not the name of another effect";
  EXPECT_STREQ(g_ActiveEffects[1].m_Effect.m_szName, "Double Subs (viewer42)");
}

TEST_F(ChaosSettingsTest, AStoredNameLongerThanTheBufferIsCut) {
  // The document reads lines up to 255 characters, so a long name reaches the run cut by the reader already;
  // a rename of any length keeps to the slot's buffer.
  ToggleChaos();
  RunFrames(1);
  CActiveEffectSlot* slot = StartEffect(&Effect("Double Subs"));
  ASSERT_NE(slot, nullptr);
  const std::string huge(10000, 'n');
  slot->Rename(huge.c_str());
  EXPECT_EQ(std::strlen(slot->m_Effect.m_szName), static_cast<size_t>(kRunningNameBufferSize - 1));
  EXPECT_STREQ(slot->GetSourceName(), "Double Subs");
}

// A game folder in which every write fails, as a read-only one does (the tests run as a user whom permissions
// do not stop, so the file-size limit stands in for them).
class RefusedWrites {
 public:
  RefusedWrites() {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~RefusedWrites() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(ChaosSettingsTest, TheWriteTestPassesInAWritableFolderAndLeavesNothingBehind) {
  EXPECT_TRUE(TestSettingsWritable());
  EXPECT_FALSE(std::filesystem::exists(GameDir() / "Pandrel_PermissionsTest.ini"));
  ToggleChaos();
  RunFrames(1);
  EXPECT_FALSE(Shows("WARNING!!! Settings can't be saved!!!"));
}

TEST_F(ChaosSettingsTest, AFolderThatRefusesWritesShowsTheWarningAndLosesNothing) {
  SaveChaosSettings(false);
  const std::string saved = ReadGameFile(kSettingsFile);
  ASSERT_FALSE(saved.empty());
  // A test file an earlier failed test left behind reads back as if this one had been written.
  WriteGameFile("Pandrel_PermissionsTest.ini", "[a]\r\nb=c\r\n");
  {
    RefusedWrites refused;
    EXPECT_FALSE(TestSettingsWritable());
    g_nDifficulty = 1;
    SaveChaosSettings(true);
    ToggleChaos();
  }
  EXPECT_EQ(ReadGameFile(kSettingsFile), saved) << "the old file stays whole";
  RunFrames(1);
  EXPECT_TRUE(Shows("WARNING!!! Settings can't be saved!!!"));
  RunFrames(9 * 30);
  EXPECT_TRUE(Shows("WARNING!!! Settings can't be saved!!!"));
  RunFrames(2 * 30);
  EXPECT_FALSE(Shows("WARNING!!! Settings can't be saved!!!")) << "for 10 seconds";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GameDir()))
    EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file left behind: " << entry.path();
}

}  // namespace
