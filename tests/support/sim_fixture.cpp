#include "tests/support/sim_fixture.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "core/mission_request.h"
#include "core/script_commands.h"
#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "minigames/deals/distribution_deals.h"
#include "plugin/plugin.h"
#include "sim/script/script_world.h"
#include "tests/support/fresh_load.h"

namespace testing_support {
namespace {

// The tests' loader: the module is linked into the test program, and its entry runs once the program's
// globals are built, before the first test, as the game's loader calls it after mapping the module.
class ModuleLoader : public ::testing::Environment {
 public:
  void SetUp() override {
    sim::Boot();
    DllMain(nullptr, kDllProcessAttach, nullptr);
  }
};
[[maybe_unused]] ::testing::Environment* const g_loader = ::testing::AddGlobalTestEnvironment(new ModuleLoader);

// Every test starts from the module and the host as the program's start loaded them, whatever its fixture (a plain
// test may read the module's tables too). ctest runs each test in a process of its own; a whole run, a filter, a
// repeat or a shuffle runs many in one, and a test before may have left the module and the host changed. The
// listener runs before the fixture is built, since its members may hand the module routines or records of their own.
class FreshLoadPerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    if (ended_) ReloadModuleAndHost();
  }
  void OnTestEnd(const ::testing::TestInfo&) override { ended_ = true; }

 private:
  bool ended_ = false;
};
[[maybe_unused]] const bool g_freshLoads = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshLoadPerTest);
  return true;
}();

std::map<uint32_t, int16_t>& HeldPadWords() {
  static std::map<uint32_t, int16_t> words;
  return words;
}

}  // namespace

void HoldPadWord(uint32_t offset, int16_t value) {
  HeldPadWords()[offset] = value;
  sim::SetGamePadWriter([] {
    for (const auto& [at, word] : HeldPadWords()) kit::Write<int16_t>(GetLocalPlayerPad() + at, word);
  });
}

void ReleasePadWords() {
  HeldPadWords().clear();
  sim::SetGamePadWriter({});
}

void OpenPauseMenuWithStart() {
  sim::SetPadState(0, kit::XInputGamepad{sim::kPadStart, 0, 0, 0, 0, 0, 0});
  sim::RunFrames(1);
  sim::SetPadState(0, kit::XInputGamepad{});
  sim::RunFrames(1);
  EXPECT_NE(kFrontEndMenuOpen.Read(kFrontEndMenu), 0) << "Start opens the game's pause menu";
}

void SimTest::SetUp() {
  previousDir_ = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "trennic-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  gameDir_ = pattern;
  std::filesystem::current_path(gameDir_);
  // A voting window made by a test stays off the desktop of whoever runs the tests.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  sim::Boot();
}

void SimTest::TearDown() {
  ReleasePadWords();
  if (!hostFaultsExpected_) {
    for (const sim::FaultCount& f : sim::HostFaults())
      ADD_FAILURE() << "the game would have crashed: " << f.name << ": " << f.count;
  }
  std::filesystem::current_path(previousDir_);
  std::error_code ec;
  std::filesystem::remove_all(gameDir_, ec);
}

void SimTest::StartMissionAndWait(int32_t mission) {
  ScriptStartMission(mission);
  RunFrames(2);
}

void SimTest::SettleMissions() {
  sim::Script().missionIgnoresFail = false;
  g_Deals.forcedActive = g_Deals.minigameActive = 0;
  ScriptFailMission();
  RunFrames(2);
  ASSERT_FALSE(sim::Script().missionRunning);
  ASSERT_EQ(GetWaitingMission(), -1);
  ASSERT_EQ(kFailCurrentMission.Read(), 0);
  sim::Script().calls.clear();
  sim::ShownMessages().clear();
}

void SimTest::WriteGameFile(const std::string& relative, const std::string& contents) {
  const auto path = gameDir_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << contents;
}

std::string SimTest::ReadGameFile(const std::string& relative) const {
  std::ifstream in(gameDir_ / relative, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace testing_support
