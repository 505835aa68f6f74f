// The module's entry on a game it must leave alone: each test boots the simulated host as it needs and only then
// calls the entry, as the game's loader does (this program has no loader of its own). Nothing may change in the
// host's code: the module stays off with one line in its log. And the entry's detach at process exit.
// The host boots once in a process and the entry builds the plug-in object once, so each test runs in a process of
// its own, forked from the test program (which boots nothing itself): the program passes run whole, filtered,
// shuffled or repeated, and a test that crashes fails alone.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/sanitizers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/module.h"
#include "core/texture_swap.h"
#include "kit/code_writer.h"
#include "kit/host_memory.h"
#include "kit/host_routines.h"
#include "kit/host_save.h"
#include "kit/host_sites.h"
#include "plugin/plugin.h"
#include "sim/device/device.h"
#include "sim/sim.h"
#include "sim/saves.h"
#include "sim/world.h"
#include "tests/support/event_order.h"

namespace {

constexpr HostAddr kCodeStart = 0x401000, kCodeEnd = 0x5F0000;

std::vector<uint8_t> Code() { return {kit::HostPtr<uint8_t>(kCodeStart), kit::HostPtr<uint8_t>(kCodeEnd)}; }

// Runs the test's body in a child process with the game folder as its current directory: the host booted there
// first. Its failures are printed as it meets them; it ends with status 0 only when it met none.
void InOwnProcess(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    sim::Boot();
    body();
    std::fflush(nullptr);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the test's process ended by signal " << WTERMSIG(status);
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the test's process met a failure (above)";
  }
}

class ModuleEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "trennic-entry-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Loads the module and plays a few frames; what the host's code holds afterwards. As another version the
  // simulated host plays no frames (its own world stands on 1.0 addresses); nothing of the module would run in
  // them anyway, with nothing redirected.
  static std::vector<uint8_t> CodeAfterLoading(bool frames = true) {
    DllMain(nullptr, kDllProcessAttach, nullptr);
    if (frames) sim::RunFrames(3);
    return Code();
  }
  std::vector<std::string> LogLines() const {
    std::ifstream in(dir_ / "VelmoraLog.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path dir_;
};

// On another version the module writes nothing, not even for a notice: the game's message display is known at
// 1.0 only (at its 1.0 address another version has other code), so the log alone says it.
TEST_F(ModuleEntryTest, OnVersion1Point1NothingIsWrittenNorShown) {
  InOwnProcess([&] {
    sim::SetGameVersion(110);
    sim::ShownMessages().clear();
    const auto before = Code();
    EXPECT_TRUE(CodeAfterLoading(false) == before);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"The game is version 1.1: Trennic runs on version 1.0 only and stays off"});
    EXPECT_TRUE(sim::ShownMessages().empty());
  });
}

TEST_F(ModuleEntryTest, OnTheSteamVersionNothingIsWrittenNorShown) {
  InOwnProcess([&] {
    sim::SetGameVersion(120);
    sim::ShownMessages().clear();
    const auto before = Code();
    EXPECT_TRUE(CodeAfterLoading(false) == before);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"The game is the Steam version: Trennic runs on version 1.0 only and stays off"});
    EXPECT_TRUE(sim::ShownMessages().empty());
  });
}

// The camera's process call is the last redirection checked: site by site, every other one would be in place.
// The player is told on screen once, for five seconds, from the first frame the game plays; the call borrowed for it
// is given back, so the game's code is as it was.
TEST_F(ModuleEntryTest, OneSiteHoldingOtherCodeKeepsEveryRedirectionAndPatchOut) {
  InOwnProcess([&] {
    kit::WriteBytes(kCameraProcessCallSite.addr, {0xE9});  // a jump where the call stood, as another plug-in may leave it
    sim::ShownMessages().clear();
    const auto before = Code();
    EXPECT_TRUE(CodeAfterLoading() == before);
    EXPECT_EQ(LogLines(), std::vector<std::string>{
                              "Host site CameraProcessCallSite at 0x48C9B5 holds other code than expected: Trennic installs "
                              "nothing and stays off"});
    ASSERT_EQ(sim::ShownMessages().size(), 1u);
    EXPECT_EQ(sim::ShownMessages()[0].text,
              u"Trennic is off: this game's code is not what it expects (see VelmoraLog.txt)");
    EXPECT_EQ(sim::ShownMessages()[0].ms, 5000u);
    kit::WriteBytes(kCameraProcessCallSite.addr, {0xE8});
  });
}

// With the game's process step not as declared either (a jump where its call stood, as another plug-in may leave
// it), the notice borrows the frame's 2D work instead.
TEST_F(ModuleEntryTest, TheNoticeFindsAnotherFrameCallWhenTheProcessStepDiffers) {
  InOwnProcess([&] {
    kit::WriteBytes(kGameProcessSite.addr, {0xE9});
    sim::ShownMessages().clear();
    const auto before = Code();
    EXPECT_TRUE(CodeAfterLoading() == before);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(LogLines()[0].find("Host site GameProcessSite at 0x48C95C holds other code"), 0u) << LogLines()[0];
    EXPECT_EQ(sim::ShownMessages().size(), 1u);
    EXPECT_EQ(kit::BranchDestination(kFrameSite.addr), 0x48E430u) << "the host's own call is back";
    kit::WriteBytes(kGameProcessSite.addr, {0xE8});
  });
}

// A plug-in loaded after the module (one built on the plug-in SDK) puts its own call at the frame call the notice
// borrowed, keeping the module's stub as the call it makes in turn. The notice is shown once all the same, the other
// plug-in's call stays where it put it, and frames later it still runs, the game's own routine after it.
struct BorrowedCallCase {
  const char* offSite;  // holds a jump where its call stood: the module stays off
  HostAddr offAddr;
  const char* borrowed;  // the frame call the notice borrows, where the other plug-in then puts its call
  HostAddr borrowedAddr;
  const char* gamesRoutine;
};

const BorrowedCallCase kBorrowedCallCases[] = {
    {"CameraProcessCallSite", kCameraProcessCallSite.addr, "GameProcessSite", kGameProcessSite.addr, "host UpdateCranes"},
    {"GameProcessSite", kGameProcessSite.addr, "FrameSite", kFrameSite.addr, "host FrameEnd"},
};

TEST_F(ModuleEntryTest, APluginLoadedAfterTheModuleKeepsItsCallAtTheCallTheNoticeBorrowed) {
  for (const BorrowedCallCase& c : kBorrowedCallCases) {
    SCOPED_TRACE(c.borrowed);
    InOwnProcess([&] {
      static HostAddr before = 0;
      static const char* name = nullptr;
      name = c.borrowed;
      kit::WriteBytes(c.offAddr, {0xE9});
      sim::ShownMessages().clear();
      DllMain(nullptr, kDllProcessAttach, nullptr);
      const HostAddr other = kit::ModuleClosure(std::function<void()>([] {
                                                  sim::RecordEvent(std::string("other plug-in ") + name);
                                                  kit::CallAt<void>(before, name);
                                                }),
                                                "OtherPlugin");
      before = kit::InstallCall(c.borrowedAddr, other);
      sim::RunFrames(1);
      EXPECT_EQ(sim::ShownMessages().size(), 1u) << "the notice, from the first frame";
      sim::RunFrames(2);
      EXPECT_EQ(kit::BranchDestination(c.borrowedAddr), other) << "the other plug-in's call stands";
      EXPECT_TRUE(testing_support::InOrder(sim::Events(), {std::string("other plug-in ") + c.borrowed, c.gamesRoutine}));
      EXPECT_EQ(sim::ShownMessages().size(), 1u) << "and the notice was shown once";
      ASSERT_EQ(LogLines().size(), 1u);
      EXPECT_EQ(LogLines()[0].find(std::string("Host site ") + c.offSite), 0u) << LogLines()[0];
      EXPECT_TRUE(sim::HostFaults().empty());
      kit::WriteBytes(c.offAddr, {0xE8});
    });
  }
}

// Another plug-in (one built on the plug-in SDK, loaded first) has redirected a call the module keeps to its own
// code, which calls what the call named before. The module keeps whatever the call names: both run, the module's
// worker first (it was installed last), then the other plug-in, then the game's own routine.
struct OtherPluginCase {
  const char* site;
  HostAddr addr;
  const char* gamesRoutine;  // its event
  void (*reach)();           // plays until the game reaches the call
};

void PlayFrames() { sim::RunFrames(2); }
void NewGame() { sim::NewGame(); }
void LoadASave() {
  kSaveGameToSlot(kSaveManager.Addr(), 0);
  ASSERT_TRUE(sim::LoadSave(0));
}

const OtherPluginCase kOtherPluginCases[] = {
    {"FrameSite", kFrameSite.addr, "host FrameEnd", PlayFrames},
    {"GameProcessSite", kGameProcessSite.addr, "host UpdateCranes", PlayFrames},
    {"RestartSite", kRestartSite.addr, "host ReInitGameObjectVariables", LoadASave},
    {"PoolsShutDownSite", kPoolsShutDownSite.addr, "host CPools::ShutDown", NewGame},
};

TEST_F(ModuleEntryTest, AnotherPluginsCallAtAKeptCallRunsBesideTheModule) {
  for (const OtherPluginCase& c : kOtherPluginCases) {
    SCOPED_TRACE(c.site);
    InOwnProcess([&] {
      static HostAddr before = 0;
      static const char* name = nullptr;
      name = c.site;
      const HostAddr other = kit::ModuleClosure(std::function<void()>([] {
                                                  sim::RecordEvent(std::string("other plug-in ") + name);
                                                  kit::CallAt<void>(before, name);
                                                }),
                                                "OtherPlugin");
      before = kit::InstallCall(c.addr, other);
      sim::ShownMessages().clear();
      CodeAfterLoading();
      for (const std::string& line : LogLines()) EXPECT_EQ(line.find("stays off"), std::string::npos) << line;
      EXPECT_TRUE(sim::ShownMessages().empty()) << "nothing is off";
      EXPECT_NE(kit::BranchDestination(c.addr), other) << "the module's call in front";
      EXPECT_NE(kit::BranchDestination(kCameraProcessCallSite.addr), kCameraProcess.addr) << "the rest is written";
      c.reach();
      EXPECT_TRUE(testing_support::InOrder(sim::Events(), {std::string("worker ") + c.site,
                                                          std::string("other plug-in ") + c.site, c.gamesRoutine}));
      EXPECT_TRUE(sim::HostFaults().empty());
    });
  }
}

// A jump where a print call stood (the simulated host still reaches the printer through it, to draw the notice).
TEST_F(ModuleEntryTest, APrintSiteHoldingOtherCodeKeepsEverythingOut) {
  InOwnProcess([&] {
    kit::WriteBytes(0x5098D6, {0xE9});
    const auto before = Code();
    EXPECT_TRUE(CodeAfterLoading() == before);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(LogLines()[0].find("Host site DrawTextCallSites at 0x5098D6 holds other code"), 0u) << LogLines()[0];
  });
}

TEST_F(ModuleEntryTest, OnVersion1Point0WithTheDeclaredCodeEverySiteIsWritten) {
  InOwnProcess([&] {
    sim::ShownMessages().clear();
    const auto before = Code();
    const auto after = CodeAfterLoading();
    EXPECT_NE(kit::BranchDestination(kCameraProcessCallSite.addr), kCameraProcess.addr);
    EXPECT_EQ(kit::Read<uint8_t>(kRwD3D8SetTexture.addr), 0xE9) << "the texture bind's entry";
    EXPECT_NE(kit::BranchDestination(0x5098D6), 0x500F50u) << "the print sites at the first frame";
    EXPECT_FALSE(after == before);
    EXPECT_TRUE(sim::ShownMessages().empty()) << "nothing refused, nothing to tell";
  });
}

// As on Windows, where the declarations only the simulated host chose are refused (those
// scripts/refused-declarations.txt lists): none of them is needed at the start, so everything is written and nothing
// told; the player hears of it once a feature meets one ("Fullbright", whose flag is not known of the game), and only
// once.
TEST_F(ModuleEntryTest, ARefusedPartIsToldOnceWhenAFeatureMeetsIt) {
  InOwnProcess([&] {
    for (const char* name : {"FullbrightFlag", "WheelReadSite", "RadioStationSite"}) sim::RefuseUnconfirmed(name);
    sim::ShownMessages().clear();
    CodeAfterLoading();
    sim::RunFrames(30);
    EXPECT_NE(kit::BranchDestination(kCameraProcessCallSite.addr), kCameraProcess.addr) << "the camera step";
    EXPECT_EQ(kit::Read<uint8_t>(kRwD3D8SetTexture.addr), 0xE9) << "the texture swap";
    EXPECT_NE(kit::BranchDestination(0x5098D6), 0x500F50u) << "the print sites";
    EXPECT_TRUE(sim::ShownMessages().empty()) << "nothing is off at the start";

    g_bChaosEnabled = true;
    g_nTimeBetweenEffects = 600000;
    for (int i = 0; i < 2; ++i) {
      StartEffect(FindEffectByName("Fullbright"));
      sim::RunFrames(30);
    }
    ASSERT_EQ(sim::ShownMessages().size(), 1u);
    EXPECT_EQ(sim::ShownMessages()[0].text, u"Trennic: some of its parts are off in this game (see VelmoraLog.txt)");
    EXPECT_EQ(sim::ShownMessages()[0].ms, 5000u);
    const auto lines = LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Host declaration FullbrightFlag is unconfirmed: what needs it stays off"),
              lines.end());
    sim::AcceptUnconfirmed();
  });
}

// Another plug-in's call at the texture bind's entry (or any code the kit's decoder does not fully know): nothing is
// written there and the log says why; the rest installs. The player is told once a swap is switched on, which then
// shows nothing: the game's textures stay.
TEST_F(ModuleEntryTest, ATextureBindEntryTheKitCannotMoveKeepsTheSwapOff) {
  InOwnProcess([&] {
    const std::vector<uint8_t> entry = {0xE8, 0x10, 0x00, 0x00, 0x00, 0x90, 0x90, 0x90};
    kit::WriteBytes(kRwD3D8SetTexture.addr, entry);
    sim::ShownMessages().clear();
    CodeAfterLoading();
    sim::RunFrames(30);
    EXPECT_TRUE(kit::HoldsCode(kRwD3D8SetTexture.addr, entry));
    EXPECT_NE(kit::BranchDestination(kCameraProcessCallSite.addr), kCameraProcess.addr) << "the rest is written";
    const auto lines = LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Host routine RwD3D8SetTexture at 0x5B53A0 starts with code the kit does not move "
                        "(E8 10 00 00 00 90 90 90): what needs it stays off"),
              lines.end());
    EXPECT_TRUE(sim::ShownMessages().empty());

    g_bSwapTexGigachad = 1;
    sim::RunFrames(2);
    ASSERT_EQ(sim::ShownMessages().size(), 1u);
    EXPECT_EQ(sim::ShownMessages()[0].text, u"Trennic: some of its parts are off in this game (see VelmoraLog.txt)");
    for (void* texture : sim::Log().boundTextures) EXPECT_TRUE(sim::IsHostWorldTexture(texture)) << texture;
    g_bSwapTexGigachad = 0;
  });
}

// At process exit the system has ended the module's threads before the entry hears of it, and a lock one of them
// held stays held: the owners of the threads are then left alone. At an unload they are destroyed (and join).
TEST_F(ModuleEntryTest, AtProcessExitTheThreadsOwnersAreLeftAlone) {
  InOwnProcess([&] {
    struct WaitsForALock {
      // Spelled out: clang builds no aggregate from parentheses.
      WaitsForALock(std::mutex& lock, bool& destroyed) : lock(lock), destroyed(destroyed) {}
      std::mutex& lock;
      bool& destroyed;
      ~WaitsForALock() {
        std::lock_guard wait(lock);
        destroyed = true;
      }
    };
    std::mutex held;
    bool destroyed = false;
    std::optional<LeftAtProcessExit<WaitsForALock>> owner(std::in_place, held, destroyed);
    DllMain(nullptr, kDllProcessDetach, nullptr);  // an unload
    owner.reset();
    EXPECT_TRUE(destroyed);

    destroyed = false;
    {
  #ifdef TRENNIC_ASAN
      const __lsan::ScopedDisabler leftOnPurpose;
  #endif
      owner.emplace(held, destroyed);
    }
    held.lock();  // as a thread the system ended would leave it
    int processExit = 1;
    DllMain(nullptr, kDllProcessDetach, &processExit);
    owner.reset();  // would wait for the lock for good
    EXPECT_FALSE(destroyed);
    held.unlock();
    SetProcessExiting(false);  // this program goes on: its own globals are destroyed as at an unload
  });
}

}  // namespace
