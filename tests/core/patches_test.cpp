// The byte switches at host routine entries and branches: each writes its bytes whatever the state, and
// switching off puts the host's own bytes back exactly.
#include <gtest/gtest.h>

#include <vector>

#include "core/patches.h"
#include "kit/host_memory.h"
#include "kit/host_records.h"
#include "tests/support/sim_fixture.h"

namespace {

using PatchesTest = testing_support::SimTest;

std::vector<uint8_t> BytesAt(HostAddr at, size_t n) {
  const uint8_t* p = kit::HostPtr<const uint8_t>(at);
  return {p, p + n};
}

TEST_F(PatchesTest, EachSwitchWritesItsBytesAndOffRestoresTheHostsOwn) {
  struct Site {
    HostAddr at;
    std::vector<uint8_t> own, patched;
  };
  struct Case {
    const char* name;
    void (*set)(bool on);
    std::vector<Site> sites;
  } cases[] = {
      {"mission scripts", SetMissionScriptsSuspended, {{0x439040, {0x53}, {0xC3}}}},
      {"save list", SetSaveListPatch, {{0x592125, {0x74}, {0xEB}}}},
      {"pause", SetPauseBlocked, {{0x485100, {0x53}, {0xC3}}}},
      {"no physical water",
       [](bool on) {
         g_bNoPhysicalWater = !on;  // the toggle flips: start from the other state so it lands on `on`
         ToggleNoWaterPhysics();
       },
       {{0x555440, {0xD9, 0x05, 0xB0}, {0xB0, 0x00, 0xC3}}, {0x5552C0, {0x53, 0x83, 0xEC}, {0xB0, 0x00, 0xC3}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Site& s : c.sites) EXPECT_EQ(BytesAt(s.at, s.own.size()), s.own) << "the host's own at boot";
    for (bool on : {true, true, false, false}) {
      c.set(on);
      for (const Site& s : c.sites) EXPECT_EQ(BytesAt(s.at, s.own.size()), on ? s.patched : s.own) << on;
    }
  }
}

TEST_F(PatchesTest, PauseBlockClearsTheFrontEndMenuEitherWay) {
  for (bool blocked : {true, false}) {
    kFrontEndMenuOpen.Write(kFrontEndMenu, 1);
    SetPauseBlocked(blocked);
    EXPECT_EQ(kFrontEndMenuOpen.Read(kFrontEndMenu), 0) << blocked;
  }
}

}  // namespace
