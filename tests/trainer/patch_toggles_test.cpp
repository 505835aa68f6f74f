// The trainer's patch toggles: each switch writes its patch or the host's own bytes, and switching back and
// forth leaves the host's code as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/code_writer.h"
#include "kit/host_memory.h"
#include "kit/host_routines.h"
#include "kit/refusals.h"
#include "plugin/hook_bodies.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"
#include "trainer/options_page.h"
#include "trainer/patch_toggles.h"

namespace {

using PatchTogglesTest = testing_support::SimTest;
using Bytes = std::vector<uint8_t>;

Bytes BytesAt(HostAddr at, size_t n) {
  const uint8_t* p = kit::HostPtr<const uint8_t>(at);
  return {p, p + n};
}

// The code writes at these sites recorded since the last frame began, as "write 0xADDRESS SIZE".
std::vector<std::string> CodeWrites(std::initializer_list<const char*> sites) {
  std::vector<std::string> writes;
  for (const auto& event : sim::Events())
    for (const char* site : sites)
      if (event.rfind(std::string("write ") + site + " ", 0) == 0) writes.push_back(event);
  return writes;
}

TEST_F(PatchTogglesTest, EachToggleWritesItsPatchAndOffPutsTheHostsOwnBytesBack) {
  struct Site {
    HostAddr at;
    Bytes own, patched;
  };
  struct Case {
    const char* name;
    void (*toggle)();
    uint8_t* option;
    std::vector<Site> sites;
  } cases[] = {
      {"instant vehicle exit",
       ToggleInstantVehicleExit,
       &g_bInstantVehicleExit,
       {{0x4A026C, {0x0F, 0x85, 0x95, 0x06, 0x00, 0x00}, {0x90, 0x90, 0x90, 0x90, 0x90, 0x90}},
        {0x5523C0, {0x89, 0xCA, 0x56}, {0xB0, 0x01, 0xC3}}}},
      {"no visual water", ToggleNoVisualWater, &g_bNoVisualWater, {{0x5554E0, {0x53}, {0xC3}}}},
      {"no depth limit", ToggleNoDepthLimit, &g_bNoDepthLimit, {{0x4B4060, {0x53}, {0xC3}}, {0x4B4170, {0x53}, {0xC3}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Site& s : c.sites) ASSERT_EQ(BytesAt(s.at, s.own.size()), s.own) << "the host's own at boot";
    for (bool on : {true, false, true, false}) {
      c.toggle();
      EXPECT_EQ(*c.option, on ? 1 : 0);
      for (const Site& s : c.sites) EXPECT_EQ(BytesAt(s.at, s.own.size()), on ? s.patched : s.own) << on;
    }
  }
}

TEST_F(PatchTogglesTest, InstantVehicleExitPatchesTheBranchFirstAndRestoresItLast) {
  RunFrames(1);  // a fresh event log
  ToggleInstantVehicleExit();
  ToggleInstantVehicleExit();
  EXPECT_EQ(CodeWrites({"0x4A026C", "0x5523C0"}), (std::vector<std::string>{"write 0x4A026C 6", "write 0x5523C0 3", "write 0x5523C0 3",
                                                     "write 0x4A026C 6"}));
}

TEST_F(PatchTogglesTest, NoRadarTextureKeepsTheHostsCodeAndPutsItBackExactly) {
  const Bytes own = BytesAt(kRadarTextureCode, kRadarTextureCodeLength);
  ASSERT_EQ(std::count(own.begin(), own.end(), 0x90), 0);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ToggleNoRadarTexture();
    EXPECT_EQ(BytesAt(kRadarTextureCode, kRadarTextureCodeLength), Bytes(kRadarTextureCodeLength, 0x90));
    EXPECT_EQ(Bytes(g_abRadarCodeBackup, g_abRadarCodeBackup + kRadarTextureCodeLength), own);
    EXPECT_EQ(BytesAt(kRadarTextureCode - 1, 1), Bytes{0x00}) << "nothing before the patch";
    EXPECT_NE(BytesAt(kRadarTextureCode + kRadarTextureCodeLength, 1), Bytes{0x90}) << "nothing after it";
    ToggleNoRadarTexture();
    EXPECT_EQ(BytesAt(kRadarTextureCode, kRadarTextureCodeLength), own);
    EXPECT_EQ(Bytes(g_abRadarCodeBackup, g_abRadarCodeBackup + kRadarTextureCodeLength), own);
  }
}

// The overrides only ever write the host's own byte; the game-logic step writes the patch while one is on.
TEST_F(PatchTogglesTest, QualityOverridesWriteTheHostsOwnByteWhicheverWayTheySwitch) {
  for (void (*toggle)() : {ToggleVehicleQualityOverride, TogglePedQualityOverride, ToggleVehicleQualityOverride,
                           TogglePedQualityOverride}) {
    kit::WriteBytes(kModelQualityEntry, {0xC3});  // as the per-frame step leaves it
    toggle();
    EXPECT_EQ(BytesAt(kModelQualityEntry, 1), Bytes{0xD9});
  }
  EXPECT_EQ(g_bVehicleQualityOverride, 0);
  EXPECT_EQ(g_bPedQualityOverride, 0);
}

// Switched on, the option puts the module's answer in place of the host's station choice, so the chosen
// station plays on foot; switched off, the host's check gets its bytes back and the answer stays in place,
// giving the host's own silence on foot.
TEST_F(PatchTogglesTest, MobileRadioPlaysTheChosenStationOnFoot) {
  RunFrames(1);
  EXPECT_EQ(sim::Log().radioStation, 11) << "the host's own choice on foot: none";
  MobileRadioStation = 7;
  ToggleMobileRadio();
  EXPECT_EQ(kit::BranchDestination(kRadioStationChoice.addr), kit::backend::RoutineAddress(&SelectRadioStation, ""));
  RunFrames(1);
  EXPECT_EQ(sim::Log().radioStation, 7);

  ToggleMobileRadio();
  EXPECT_EQ(BytesAt(0x57E4B0, 3), (Bytes{0x83, 0xEC, 0x08}));
  EXPECT_EQ(kit::BranchDestination(kRadioStationChoice.addr), kit::backend::RoutineAddress(&SelectRadioStation, ""));
  RunFrames(1);
  EXPECT_EQ(sim::Log().radioStation, 11);
}

// Mobile radio replaces the host's "player in a car" check whole by a jump to the module's check over the entry's first
// whole instructions, as the game's code stands (the given sub esp, 8 and what the decoder reads after it), and gives
// those bytes back exactly when switched off. Other code at the entry is left alone: the radio stays the game's.
TEST_F(PatchTogglesTest, MobileRadioReplacesTheHostsCarCheckAndGivesItsOwnCodeBack) {
  const HostAddr entry = 0x57E4B0;
  ASSERT_EQ(BytesAt(entry, 6), (Bytes{0x83, 0xEC, 0x08, 0x53, 0x8B, 0xD9})) << "the host's own at boot";
  struct Case {
    const char* name;
    Bytes code;
    size_t covered;      // the bytes the jump takes; 0: refused
    const char* logged;  // the refusal's line
  } cases[] = {
      {"as the game boots", {0x83, 0xEC, 0x08, 0x53, 0x8B, 0xD9}, 6, nullptr},
      {"other instructions after the given one", {0x83, 0xEC, 0x08, 0x56, 0x57, 0x8B, 0xF1}, 5, nullptr},
      {"another plug-in's jump", {0xE9, 0x00, 0x10, 0x00, 0x00, 0x90}, 0, "RadioPlayerInCar is holding other code than declared"},
      {"a call after the given instruction", {0x83, 0xEC, 0x08, 0xE8, 0x00, 0x10, 0x00, 0x00}, 0,
       "RadioPlayerInCar at 0x57E4B0 starts with code the kit does not move (83 EC 08 E8 00 10 00 00)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::WriteBytes(entry, c.code);
    for (int round = 0; round < 2; ++round) {
      ToggleMobileRadio();
      if (c.covered == 0) {
        EXPECT_EQ(BytesAt(entry, c.code.size()), c.code) << "nothing written";
        EXPECT_FALSE(IsRadioEverywhere());
      } else {
        EXPECT_TRUE(IsRadioEverywhere());
        EXPECT_EQ(BytesAt(entry, 1), Bytes{0xE9});
        EXPECT_EQ(BytesAt(entry + 5, c.covered - 5), Bytes(c.covered - 5, 0x90));
        EXPECT_EQ(BytesAt(entry + c.covered, c.code.size() - c.covered), Bytes(c.code.begin() + c.covered, c.code.end()));
      }
      ToggleMobileRadio();
      EXPECT_EQ(BytesAt(entry, c.code.size()), c.code);
      EXPECT_FALSE(IsRadioEverywhere());
    }
    if (c.logged != nullptr) {
      const std::vector<std::string> log = kit::RefusedDeclarations();
      EXPECT_TRUE(std::ranges::any_of(log, [&](const std::string& line) { return line.find(c.logged) != std::string::npos; }));
    }
  }

  // Another plug-in's jump written over the module's while it plays: it stays when mobile radio goes off.
  kit::WriteBytes(entry, cases[0].code);
  ToggleMobileRadio();
  const Bytes theirs{0xE9, 0x00, 0x20, 0x00, 0x00, 0x90};
  kit::WriteBytes(entry, theirs);
  ToggleMobileRadio();
  EXPECT_EQ(BytesAt(entry, 6), theirs);
}

TEST_F(PatchTogglesTest, MobileRadioResetsTheHostRadioWhenSwitchedOn) {
  ToggleMobileRadio();
  EXPECT_EQ(sim::Log().radioResets, 1);
  ToggleMobileRadio();
  EXPECT_EQ(sim::Log().radioResets, 1) << "switching off resets nothing";
  ToggleMobileRadio();
  EXPECT_EQ(sim::Log().radioResets, 2);
}

}  // namespace
