// The chaos settings file saved and loaded by its menu rows while effects hold values it keeps ("30 Second Timer"
// the interval, "Familiar Chaos UI" the list's look): the file takes the player's own values, and the lengths his
// own interval gives the voting effects; a file loaded meanwhile gives his own values, which stand once the
// effects end, while the effects' values stay in force until then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "chaos/effect_lists.h"
#include "chaos/scheduler.h"
#include "menu/menu_engine.h"
#include "sim/sim.h"
#include "tests/support/effect_fixture.h"

namespace {

constexpr char kSettingsFile[] = "Velmora/Velmora_Chaos.ini";
constexpr int kVkMenuToggle = 118, kVkDown = 98, kVkEnter = 101;
// "Chaos Mod" on the top level, and its "Load settings from .ini" and "Save settings to .ini".
constexpr int kChaosModRow = 9, kLoadRow = 4, kSaveRow = 5;

void Tap(int vk) {
  sim::KeyDown(vk);
  sim::RunFrames(1);
  sim::KeyUp(vk);
  sim::RunFrames(1);
}

// The row of "Chaos Mod" pressed from the menu opened afresh: the press acts in the last frame run.
void PressChaosModRow(int row) {
  g_bMenuOpen = 0;
  g_nMenuDepth = 0;
  for (int level = 0; level < kMenuLevels; ++level) g_anMenuSelection[level] = g_anMenuScroll[level] = 0;
  Tap(kVkMenuToggle);
  for (int i = 0; i < kChaosModRow; ++i) Tap(kVkDown);
  Tap(kVkEnter);
  for (int i = 0; i < row; ++i) Tap(kVkDown);
  Tap(kVkEnter);
}

std::string Text(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// One key of one section, as "section/key=value".
using Line = std::string;

struct HeldSetting {
  const char* what;
  std::vector<const char*> effects;  // started one after another
  std::function<void()> own;         // the player's own values before they start
  std::vector<Line> saved;           // lines a save during the runs writes
  std::string loaded;                // the [ChaosSettings] keys of a file loaded during the runs
  std::function<std::string()> state;
  std::string held;       // while the effects run, whether the file was saved or loaded meanwhile
  std::string afterLoad;  // once they end after the load
};

void PrintTo(const HeldSetting& setting, std::ostream* out) { *out << setting.what; }

void SetOwnLook() {
  g_fDisplayPosX = 0.1f;
  g_nDisplayRed = 10;
  g_nDisplayJustify = 0;
  g_bSeparatedDisplay = 0;
}
std::string Interval() { return Text("interval %g", g_nTimeBetweenEffects); }
std::string Look() {
  return Text("x %g red %g justify %g separated %g", g_fDisplayPosX, g_nDisplayRed, g_nDisplayJustify,
              g_bSeparatedDisplay);
}
// The voting effects' lengths at the player's 60 s interval: 3.1, 2.1, 3.1, 1 and 3.1 intervals.
const std::vector<Line> kVotingLengthsAt60s = {
    "ChaosEffectsTimerLengths/Proportional_Voting=186000", "ChaosEffectsTimerLengths/No_Voting=126000",
    "ChaosEffectsTimerLengths/Least_Voted_Effect_Wins=186000", "ChaosEffectsTimerLengths/Cheat_Code_Voting=60000",
    "ChaosEffectsTimerLengths/Add_One_More_Voting_Option=186000"};

std::vector<Line> With(std::vector<Line> lines, const std::vector<Line>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

const HeldSetting kHeldSettings[] = {
    {"the interval under 30 Second Timer", {"30 Second Timer"}, [] {},
     With({"ChaosSettings/m_nTimeBetweenEffects=60000"}, kVotingLengthsAt60s), "m_nTimeBetweenEffects=45000\r\n",
     Interval, "interval 30000", "interval 45000"},
    {"the list's look under Familiar Chaos UI", {"Familiar Chaos UI"}, SetOwnLook,
     {"ChaosSettings/m_fDisplayPosX=0.1", "ChaosSettings/m_nDisplayRed=10", "ChaosSettings/m_nDisplayJustify=0",
      "ChaosSettings/m_bSeparatedDisplay=0"},
     "m_fDisplayPosX=0.3\r\nm_nDisplayRed=20\r\nm_nDisplayJustify=1\r\nm_bSeparatedDisplay=0\r\n", Look,
     "x 0.8 red 200 justify 2 separated 1", "x 0.3 red 20 justify 1 separated 0"},
    {"both under both effects, the look's run started first", {"Familiar Chaos UI", "30 Second Timer"}, SetOwnLook,
     With({"ChaosSettings/m_nTimeBetweenEffects=60000", "ChaosSettings/m_fDisplayPosX=0.1",
           "ChaosSettings/m_nDisplayRed=10"},
          kVotingLengthsAt60s),
     "m_nTimeBetweenEffects=45000\r\nm_fDisplayPosX=0.3\r\nm_nDisplayRed=20\r\nm_nDisplayJustify=1\r\n",
     [] { return Interval() + " " + Look(); }, "interval 30000 x 0.8 red 200 justify 2 separated 1",
     "interval 45000 x 0.3 red 20 justify 1 separated 0"},
};

// Every line of a settings file, as "section/key=value".
std::vector<Line> LinesOf(const std::string& file) {
  std::vector<Line> lines;
  std::istringstream in(file);
  std::string section;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') section = line.substr(1, line.size() - 2);
    else if (line.find('=') != std::string::npos) lines.push_back(section + "/" + line);
  }
  return lines;
}

bool Has(const std::vector<Line>& lines, const Line& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class HeldSettingsFileTest : public testing_support::EffectTest, public testing::WithParamInterface<HeldSetting> {
 protected:
  std::vector<CChaosEffect*> StartAll() {
    std::vector<CChaosEffect*> runs;
    for (const char* name : GetParam().effects) {
      runs.push_back(Start(name));
      EXPECT_NE(runs.back(), nullptr) << name;
      RunFrames(1);
    }
    RunFrames(1);  // a voting update at the held interval
    return runs;
  }
  static void RunOutAll(const std::vector<CChaosEffect*>& runs) {
    for (CChaosEffect* run : runs) RunOut(run);
  }
  // The voting effects' lengths in force: the held interval's while it is held.
  static std::string VotingLengths() {
    std::string lengths;
    for (const char* name : {"Proportional Voting", "No Voting", "Least Voted Effect Wins", "Cheat Code Voting",
                             "Add One More Voting Option"})
      lengths += Text("%g ", FindEffectByName(name)->m_nDuration);
    return lengths;
  }
};

TEST_P(HeldSettingsFileTest, ASaveWritesThePlayersOwnValues) {
  const HeldSetting& setting = GetParam();
  setting.own();
  RunFrames(1);
  const std::string own = setting.state();
  const std::vector<CChaosEffect*> runs = StartAll();
  const std::string lengthsInForce = VotingLengths();
  PressChaosModRow(kSaveRow);
  const std::vector<Line> lines = LinesOf(ReadGameFile(kSettingsFile));
  for (const Line& line : setting.saved) EXPECT_TRUE(Has(lines, line)) << line;
  EXPECT_EQ(setting.state(), setting.held) << "the effects' values stay in force";
  EXPECT_EQ(VotingLengths(), lengthsInForce) << "and the lengths they give";
  // The row's save itself, as in the middle of its frame: the next effect may start before the voting update.
  SaveChaosSettingsAsIs();
  EXPECT_EQ(VotingLengths(), lengthsInForce) << "right after the save";
  RunOutAll(runs);
  EXPECT_EQ(setting.state(), own);
}

TEST_P(HeldSettingsFileTest, ALoadedValueStandsOnceTheEffectsEnd) {
  const HeldSetting& setting = GetParam();
  setting.own();
  RunFrames(1);
  const std::vector<CChaosEffect*> runs = StartAll();
  WriteGameFile(kSettingsFile, "[ChaosSettings]\r\n" + setting.loaded);
  PressChaosModRow(kLoadRow);
  EXPECT_EQ(setting.state(), setting.held) << "the effects' values stay in force";
  RunOutAll(runs);
  EXPECT_EQ(setting.state(), setting.afterLoad);
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldSettingsFileTest, testing::ValuesIn(kHeldSettings),
                         [](const testing::TestParamInfo<HeldSetting>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c != '\0'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

class HeldIntervalTest : public testing_support::EffectTest {};

// A hand-edited interval loaded under "30 Second Timer" is held to the range as any interval is: the player's own,
// which his row shows and a save writes, as well as what comes back.
TEST_F(HeldIntervalTest, ALoadedIntervalOutOfRangeIsHeldToItWhileTheTimerRuns) {
  CChaosEffect* run = Start("30 Second Timer");
  RunFrames(2);
  WriteGameFile(kSettingsFile, "[ChaosSettings]\r\nm_nTimeBetweenEffects=200000\r\n");
  PressChaosModRow(kLoadRow);
  PressChaosModRow(kSaveRow);
  EXPECT_TRUE(Has(LinesOf(ReadGameFile(kSettingsFile)), "ChaosSettings/m_nTimeBetweenEffects=90000"));
  EXPECT_EQ(g_nTimeBetweenEffects, 30000u);
  RunOut(run);
  EXPECT_EQ(g_nTimeBetweenEffects, 90000u);
}

}  // namespace
