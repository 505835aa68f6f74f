/*
 * Drives the loaded module through the simulated host and checks the bytes it wrote at its sites,
 * then the work that still gets done behind them. Most cases set host state, run frames, then read
 * the result from the module's globals, host memory or the live record behind sim::Log(). The
 * first frame is special: it takes the game folder, reads the settings and seeds the generator, so
 * whatever it depends on must be set before the first RunFrames call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "chaos/running_effects.h"
#include "core/settings.h"
#include "core/input.h"
#include "core/overlay.h"
#include "core/runtime_random.h"
#include "core/texture_swap.h"
#include "effects/text_hook.h"
#include "kit/code_writer.h"
#include "kit/device.h"
#include "kit/files.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "movement/flying_handling.h"
#include "movement/iv_controls.h"
#include "plugin/device_objects.h"
#include "plugin/plugin.h"
#include "plugin/trampolines.h"
#include "sim/device/device.h"
#include "sim/state.h"
#include "sim/world.h"
#include "tests/support/chaos_gate_double.h"
#include "tests/support/event_order.h"
#include "tests/support/screen.h"
#include "tests/support/sim_fixture.h"
#include "trainer/info_displays.h"

namespace {

using PluginTest = testing_support::SimTest;

// The signature is deduced from the pointer, so hooks of different types can share one table
// column as plain addresses.
template <class R, class... A>
HostAddr Thunk(R (*fn)(A...)) {
  return kit::ModuleRoutine(fn, "lookup");
}
// A register-saving trampoline made for its site by the kit.
constexpr HostAddr kTrampoline = 1;

// On x86, 0xE8 is a near call and 0xE9 a near jump, both followed by a relative displacement. The
// opcode and the decoded destination are therefore checked separately: a right opcode alone could
// still lead to the wrong routine.
TEST_F(PluginTest, EverySiteHoldsItsCallOrJumpAfterLoad) {
  struct Row {
    HostAddr site;
    uint8_t opcode;
    HostAddr target;
  } rows[] = {
      {0x48E03A, 0xE8, Thunk(&World3DRenderHook)},
      {0x5B98A8, 0xE8, Thunk(&SetTransformHook)},
      {0x5B9967, 0xE8, Thunk(&SetTransformHook)},
      {0x44D821, 0xE8, kTrampoline},
      {0x591F10, 0xE8, Thunk(&SaveMenuHook)},
      {0x48E642, 0xE8, kTrampoline},
      {0x4A42D6, 0xE8, kTrampoline},
      {0x5A61EC, 0xE8, kTrampoline},
      {0x52DE18, 0xE8, Thunk(&IVControls::HydraulicsFrontBackAxis)},
      {0x52DDFA, 0xE8, Thunk(&IVControls::HydraulicsLeftRightAxis)},
      {0x57D700, 0xE8, Thunk(&IVControls::RadioDownButton)},
      {0x43E47D, 0xE8, Thunk(&IVControls::HornButton)},
      {0x5B53A0, 0xE9, kTrampoline},  // the texture bind's entry
      {0x433643, 0xE8, Thunk(&MoneyPickupHook)},
      {0x52C5A5, 0xE8, Thunk(&TextLookupHook)},
      {0x531BB3, 0xE9, kTrampoline},
      {0x48E126, 0xE8, kTrampoline},
      {0x48C95C, 0xE8, kTrampoline},
      {0x48C9B5, 0xE8, kTrampoline},
      {0x48C7BE, 0xE8, kTrampoline},
      {0x48C491, 0xE8, kTrampoline},
      {0x48D540, 0xE8, kTrampoline},
      {0x48D52F, 0xE8, kTrampoline},
  };
  // Destinations met so far; insert reports false in its second member when two sites share one.
  std::set<HostAddr> trampolines;
  for (const auto& r : rows) {
    EXPECT_EQ(kit::Read<uint8_t>(r.site), r.opcode) << std::hex << r.site;
    // The value 1 only marks a row and is not compared as an address. A trampoline's address is
    // not known to the table, so those rows are tested for range and uniqueness instead.
    if (r.target != kTrampoline) {
      EXPECT_EQ(kit::BranchDestination(r.site), r.target) << std::hex << r.site;
      continue;
    }
    const HostAddr trampoline = kit::BranchDestination(r.site);
    // The range is half open: an address equal to kThunkEnd is already outside.
    EXPECT_TRUE(trampoline >= sim::detail::kThunkStart && trampoline < sim::detail::kThunkEnd) << std::hex << r.site;
    EXPECT_TRUE(trampolines.insert(trampoline).second) << "each site has a trampoline of its own: " << std::hex << r.site;
  }
  // The twelve kept calls remember where the host's calls went; the texture bind where the game's own routine goes on.
  EXPECT_EQ(g_nCameraProcessDest, kCameraProcess.addr);
  EXPECT_EQ(g_nRestartDest, kReInitGameObjectVariables.addr);
  EXPECT_EQ(g_nPoolsShutDownDest, kPoolsShutDown.addr);
  EXPECT_EQ(g_nShutdownRenderWareDest, kShutdownRenderWare.addr);
  EXPECT_EQ(g_nInitialiseRenderWareDest, kInitialiseRenderWare.addr);
  EXPECT_EQ(kit::BranchDestination(kAfterLoadSite.addr), kAfterSaveLoaded.addr) << "nothing is left to do after a load";
  // This saved address is tested by calling through it: the result 1 shows that the routine still
  // runs from where the entry jump leaves off.
  EXPECT_EQ(kit::CallHostAddress<int32_t(HostAddr, uint32_t)>(g_nSetTextureOriginal, "RwD3D8SetTexture", 0u, 0u), 1);
  EXPECT_EQ(g_nAutosaveTriggerDest, sim::detail::kAutosaveTriggerRoutine);
  EXPECT_EQ(g_nSaveMenuDest, sim::detail::kSaveMenuRoutine);
  EXPECT_EQ(g_nPostRenderDest, sim::detail::kPostRenderRoutine);
  EXPECT_EQ(g_nTimedDecayDest, sim::detail::kTimedDecayRoutine);
  EXPECT_EQ(g_nEntityScalingDest, sim::detail::kEntityRenderRoutine);
  EXPECT_EQ(g_nFrameDest, sim::detail::kFrameEndRoutine);
  EXPECT_EQ(g_nGameProcessDest, sim::detail::kCranesRoutine);
}

TEST_F(PluginTest, TheHostStillDoesItsOwnWorkThroughEveryRedirectedSite) {
  kit::XInputGamepad pad{};
  // -128 * 256 is -32768, the lowest value a signed 16-bit stick axis can hold; divided by 256 it
  // gives the -128 expected in hydraulicsFB below.
  pad.thumbLX = -128 * 256;  // the steering word at -128
  pad.thumbRY = -256;        // the right stick's y word at 1
  sim::SetPadConnected(0, true);
  sim::SetPadState(0, pad);
  RunFrames(3);
  const sim::HostLog& log = sim::Log();
  EXPECT_EQ(log.gameProcess, 3);
  EXPECT_EQ(log.worldRenders, 3);
  EXPECT_EQ(log.postRenders, 3);
  EXPECT_EQ(log.timedDecays, 3);
  EXPECT_EQ(log.entityRenders, 3);
  EXPECT_EQ(log.frameEnds, 3);
  // Two derivations a frame over three frames make 6; a count of 3 would mean that one of the two
  // was lost.
  EXPECT_EQ(log.cameraDerivations, 6) << "the camera routine's own derivation, then the camera step's";
  EXPECT_EQ(log.scriptParameterReads, 3);
  EXPECT_EQ(log.hydraulicsFB, -128);
  EXPECT_TRUE(log.horn);
  EXPECT_EQ(log.lastLookedUpText, u"MOUSE SETTINGS");
  // The loop below would pass on an empty list without checking anything, so at least one bound
  // texture is required first.
  ASSERT_FALSE(log.boundTextures.empty());
  for (void* texture : log.boundTextures) EXPECT_TRUE(sim::IsHostWorldTexture(texture)) << texture;

  sim::ReachAutosaveTrigger();
  EXPECT_EQ(log.autosaveTriggers, 1);
  // 0xEB is a short unconditional jump and 0x74 a short jump if equal. Writing the first
  // beforehand makes the restore visible; otherwise the final check could pass on a byte nobody
  // had touched.
  kit::WriteBytes(kSaveListBranch, {0xEB});
  sim::ReachSaveMenu();
  EXPECT_EQ(log.saveMenus, 1);
  EXPECT_EQ(kit::Read<uint8_t>(kSaveListBranch), 0x74) << "the save menu puts the host's branch back";
}

TEST_F(PluginTest, ViewAndProjectionAreCapturedAndOtherTransformsPassedOn) {
  // Clearing the matrix first means that a match afterwards must come from this frame's capture.
  // The 64 bytes compared are sixteen 4-byte floats.
  std::memset(g_mCapturedView, 0, sizeof g_mCapturedView);
  RunFrames(1);
  const sim::HostLog& log = sim::Log();
  EXPECT_EQ(0, std::memcmp(g_mCapturedView, log.transforms.at(kit::kTransformView).data(), 64));
  EXPECT_EQ(0, std::memcmp(g_mCapturedProjection, log.transforms.at(kit::kTransformProjection).data(), 64));
  ASSERT_GE(log.transformCounts.at(kit::kTransformWorld), 1) << "world transforms still reach the device";
  // The world matrix must differ from the captured view, which shows that a later world transform
  // did not overwrite it.
  EXPECT_NE(0, std::memcmp(g_mCapturedView, log.transforms.at(kit::kTransformWorld).data(), 64));
}

// The call at ScriptParametersSite reads a script command's parameters: the module writes nothing there, and a
// script running while player 0 has no ped (as the game's own do before they make him) gets no ped made for him.
TEST_F(PluginTest, AScriptsParameterReadIsLeftAsTheHostsOwn) {
  const std::vector<uint8_t> own(kScriptParametersSite.Code().begin(), kScriptParametersSite.Code().end());
  // Reads the site's memory afresh at each call, over exactly the displaced length, so it can be
  // compared with the recorded bytes after a frame has run.
  const auto held = [] {
    return std::vector<uint8_t>(kit::HostPtr<uint8_t>(kScriptParametersSite.addr),
                                kit::HostPtr<uint8_t>(kScriptParametersSite.addr) + kScriptParametersSite.displaced);
  };
  const int reads = sim::Log().scriptParameterReads;
  RunFrames(1);
  EXPECT_EQ(held(), own);
  EXPECT_EQ(sim::Log().scriptParameterReads, reads + 1);

  const HostAddr ped = sim::PlayerPed();
  // The ped's address is taken before the player pointer is cleared, as the entity could not be
  // found through it afterwards.
  sim::RemoveEntity(ped);
  sim::SetPlayerPed(0);
  RunFrames(1);
  EXPECT_EQ(sim::PlayerPed(), 0u);
  EXPECT_EQ(sim::Log().scriptParameterReads, reads + 2);
}

TEST_F(PluginTest, MoneyDropsFollowTheTwoMoneyEffects) {
  struct Case {
    bool zero, max;
    // The amount dropped is 250, so the first row shows it passing unchanged. With both effects
    // running the result is 32767: the maximum wins over zero.
    uint32_t expected;
  } cases[] = {{false, false, 250}, {true, false, 0}, {false, true, 32767}, {true, true, 32767}};
  const testing_support::ChaosGateDouble gate(true);
  CChaosEffect zero(30000, nullptr, nullptr, "All Peds Drop $0", EFFECT_PHASE_PROCESS, 0);
  CChaosEffect max(30000, nullptr, nullptr, "All Peds Drop $32767", EFFECT_PHASE_PROCESS, 0);
  for (const auto& c : cases) {
    // Ends what the previous row started. Without this the zero effect of the second row would
    // still be running in the third, which is meant to test the maximum alone.
    for (CActiveEffectSlot& slot : g_ActiveEffects) slot.EndEffect();
    if (c.zero) StartEffect(&zero);
    if (c.max) StartEffect(&max);
    sim::DropMoney(1.0f, 2.0f, 3.0f, 250);
    // Each pass drops once, so the newest pickup belongs to the current row.
    const sim::MoneyPickup& p = sim::Log().pickups.back();
    EXPECT_EQ(p.amount, c.expected) << c.zero << c.max;
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.z, 3.0f);
    EXPECT_EQ(p.type, 3u);
  }
}

TEST_F(PluginTest, TheFirstFrameTakesTheGameFolderOnce) {
  EXPECT_EQ(g_bFirstFrame, 1);
  RunFrames(1);
  EXPECT_EQ(g_bFirstFrame, 0);
  EXPECT_EQ(std::string(g_szGameDirectory), kit::GetCurrentDirectory());
  EXPECT_EQ(std::filesystem::path(g_szGameDirectory), GameDir());
  // Moves the working directory away after the folder was taken; a second frame that read it again
  // would now store the temporary folder.
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  RunFrames(1);
  EXPECT_EQ(std::filesystem::path(g_szGameDirectory), GameDir()) << "taken at the first frame only";
}

// Game time drives the pad retries and the framerate line: the pad polled only after a second of game time is
// polled then, the framerate display shows the frame rate, and 0 while the clock stands.
TEST_F(PluginTest, GameTimeDrivesThePadRetriesAndTheFramerateLine) {
  RunFrames(1);
  // Restarts the wait for pad 3, and the poll count is taken before any further frame, so later
  // polls are measured from here.
  g_adPadRetryTimer[3] = 0.0;
  sim::SetPadConnected(3, true);
  const int polls = sim::PadPollCount(3);
  g_bFramerateDisplay = 1;
  // At about 30 frames a second, 25 frames are some 0.83 s, still short of the one-second retry.
  // The 10 frames further down bring it to 35, about 1.17 s, past it.
  RunFrames(25);
  EXPECT_EQ(sim::PadPollCount(3), polls);
  EXPECT_TRUE(testing_support::Shows("FPS: 30") || testing_support::Shows("FPS: 29"));
  RunFrames(10);
  EXPECT_GT(sim::PadPollCount(3), polls);
  // With a scale of 0 no game time passes between frames, so the rate has no interval to divide by
  // and the display must fall back to 0. The scale and the switch are put back at the end.
  kTimeScale.Write(0.0f);  // the game's clock stands
  RunFrames(2);
  EXPECT_TRUE(testing_support::Shows("FPS: 0"));
  kTimeScale.Write(1.0f);
  g_bFramerateDisplay = 0;
}

// A game folder named with a letter outside ASCII: its name is 8-bit text in the system's code page (on Windows
// the ANSI one; 0xE9 is its "e" with an acute accent), kept byte for byte in every path built from it, so the
// settings are read from it and the folders made in it.
TEST_F(PluginTest, AGameFolderWithALetterOutsideAsciiKeepsItsSettings) {
  // The space after \xE9 ends the hex escape; a hex digit directly behind it would be read as part
  // of the same character.
  const std::filesystem::path folder = GameDir() / "Caf\xE9 Games";
  std::filesystem::create_directories(folder);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the frame reads it. Binary mode keeps the \r\n endings as written.
  std::ofstream(folder / "Trennic.ini", std::ios::binary) << "[Options]\r\nFlyingHandling=1\r\n";
  std::filesystem::current_path(folder);
  RunFrames(1);
  EXPECT_EQ(std::string(g_szGameDirectory), folder.native());
  EXPECT_EQ(g_Flying.bFlyingHandling, 1) << "read from the file in that folder";
  // The test itself creates only the outer folder, so this one must have been made during the
  // first frame.
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Velmora"));
  EXPECT_TRUE(kit::FileExists(MakeGamePath("Trennic.ini")));
  // A path built with the host's backslash must name the same file as one joined with the native
  // separator.
  EXPECT_EQ(kit::NativePath(MakeGamePath("Velmora\\TrainerSettings.ini")), folder / "Velmora/TrainerSettings.ini");
  g_Flying.bFlyingHandling = 0;
}

TEST_F(PluginTest, TheFirstFrameSeedsTheRuntimeGeneratorFromTheCounter) {
  // Read before the frame that seeds from it. Seeding again with this value and drawing once must
  // repeat the number drawn after the frame, which also requires that the frame itself drew none.
  const auto counter = static_cast<uint32_t>(kit::QueryPerformanceCounter());
  RunFrames(1);
  const int32_t drawn = RuntimeRand();
  RuntimeSrand(counter);
  EXPECT_EQ(drawn, RuntimeRand());
}

// A reset is sent both before the first frame and after several, so neither order may bring the
// overlay into being.
TEST_F(PluginTest, DeviceResetsAndFramesWithoutImagesNeverCreateTheOverlay) {
  sim::FireDeviceReset();
  RunFrames(5);
  sim::FireDeviceReset();
  EXPECT_FALSE(IsOverlayCreated());
}

TEST_F(PluginTest, ScreenFilterPatchesAreInPlaceAfterLoad) {
  EXPECT_EQ(kFilterFlagA.Read(), 1u);
  EXPECT_EQ(kFilterFlagB.Read(), 1u);
  EXPECT_EQ(kFilterFlagC.Read(), 1u);
  // The instruction's operand holds an address rather than the flag itself, so it takes two reads:
  // first the pointer, then the 1 stored where it points.
  const HostAddr one = kit::Read<uint32_t>(kFilterFlagPointerOperand);
  EXPECT_EQ(kit::Read<uint32_t>(one), 1u);
  for (HostAddr site : kFilterNopSites) {
    // 0x90 is the one-byte no-operation; every byte of the stretch is checked, since a leftover
    // one would be decoded as an instruction.
    for (uint32_t i = 0; i < kFilterNopLength; ++i) EXPECT_EQ(kit::Read<uint8_t>(site + i), 0x90);
  }
}

}  // namespace
