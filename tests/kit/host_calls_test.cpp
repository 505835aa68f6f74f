/*
 * Checks that typed declarations of host fields, routines, methods, virtual slots and call sites
 * reach the simulated host as the game would be reached. The basic tests bind a lambda to an
 * unused address with Simulate, then call the declaration itself or run a patched site with
 * RunSite and compare the result. Later tests aim wrongly shaped declarations at addresses of
 * bound routines and expect the process to die, which gtest observes in a child process, so the
 * parent goes on. The last test checks the virtual clock that RunFrames advances.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "kit/code_writer.h"
#include "kit/host_calls.h"
#include "kit/host_font.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_world_effects.h"
#include "kit/pools.h"
#include "sim/sim.h"
#include "sim/state.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"

namespace {

using HostCallsTest = testing_support::SimTest;

// Addresses in the game image that no declaration of the module uses.
constexpr HostAddr kFreeRoutine = 0x5F0000;
// Tests take offsets 0, 0x20 and 0x40 from here, so the five bytes of one site's call or jump
// never reach the next site.
constexpr HostAddr kFreeSite = 0x5F0100;

TEST_F(HostCallsTest, FieldsReadAndWriteTheHostRecordAtTheirOffset) {
  const HostAddr ped = sim::PlayerPed();
  ASSERT_NE(ped, 0u);
  kPedArmour.Write(ped, 42.5f);
  EXPECT_EQ(kit::Read<float>(ped + 0x2C4), 42.5f);
  EXPECT_FLOAT_EQ(kEntityPosition.Read(ped), sim::kPlayerStart.x);
  // The low three bits hold the entity type; the mask drops the rest of the value before the
  // comparison.
  EXPECT_EQ(kEntityTypeStatus.Read(ped) & 7, kEntityTypePed);
  // Slot 2 starts two slots of 24 bytes past the array at 0x35C, and the ammo field lies 0x0C into
  // it: 0x35C + 48 + 0x0C = 0x398 from the ped.
  EXPECT_EQ(kWeaponSlotTotalAmmo.Addr(kPedWeaponSlots.At(ped, 2, kPedWeaponSlotSize)), ped + 0x35C + 48 + 0x0C);
}

TEST_F(HostCallsTest, RoutinesReachTheirHandlerWithTheArgumentsGiven) {
  constexpr HostFunction<int32_t(int32_t, float, HostAddr)> routine{kFreeRoutine, "Probe", kSimChoice};
  routine.Simulate([](int32_t a, float b, HostAddr c) { return a + static_cast<int32_t>(b * 10) + static_cast<int32_t>(c); });
  // 1 + 25 + 100: the float arrives as 2.5 and is scaled to 25 by the handler, so a swapped or
  // converted argument would change the sum.
  EXPECT_EQ(routine(1, 2.5f, 100), 126);

  constexpr HostMethod<float(HostAddr, int32_t)> method{kFreeRoutine + 0x10, "ProbeMethod", kSimChoice};
  method.Simulate([](HostAddr self, int32_t n) { return static_cast<float>(self) + n; });
  EXPECT_EQ(method(1000, 5), 1005.0f);
}

TEST_F(HostCallsTest, VirtualSlotsCallThroughTheObjectsMethodTable) {
  const HostAddr table = 0x5F1000, object = 0x5F1100, impl = kFreeRoutine + 0x20;
  // Table entries are four bytes wide, so slot 3 lies 12 bytes in. The object's first word then
  // points to the table, which is the path the call follows.
  kit::Write<uint32_t>(table + 3 * 4, impl);
  kit::Write<uint32_t>(object, table);
  constexpr HostVirtual<int32_t(HostAddr, int32_t)> slot3{3, "Slot3", kSimChoice};
  // A virtual declaration carries a slot index and no address, so the handler is bound to the
  // address that the table entry names.
  slot3.SimulateAt(impl, [](HostAddr self, int32_t n) { return static_cast<int32_t>(self) + n; });
  EXPECT_EQ(slot3(object, 7), static_cast<int32_t>(object) + 7);
}

TEST_F(HostCallsTest, BytesAtARoutinesEntryAreHonoured) {
  constexpr HostFunction<int32_t()> routine{kFreeRoutine + 0x30, "Patched", kSimChoice};
  routine.Simulate([] { return 77; });
  EXPECT_EQ(routine(), 77);
  kit::WriteBytes(routine.addr, {0xB0, 0x05, 0xC3});  // mov al,5; ret
  EXPECT_EQ(routine(), 5);
  // This replaces the first byte alone. A bare return yields 0, so the 5 of the previous patch
  // does not linger as a result.
  kit::WriteBytes(routine.addr, {0xC3});  // ret
  EXPECT_EQ(routine(), 0);
  // The handler stayed bound all along: with the entry bytes put back, 77 comes again without a
  // second Simulate.
  kit::WriteBytes(routine.addr, {0x53, 0x83, 0xEC});  // the host's own bytes again
  EXPECT_EQ(routine(), 77);
}

int g_workerRuns = 0;
// A global because the trampoline is a plain function and can capture nothing. It must hold the
// old destination before the site runs.
HostAddr g_savedDestination = 0;
int32_t KeptCallTrampoline(int32_t n) {
  ++g_workerRuns;
  return kit::CallAt<int32_t, int32_t>(g_savedDestination, "saved", n);
}

TEST_F(HostCallsTest, InstallCallReturnsThePreviousDestinationAndAKeptCallReachesIt) {
  constexpr HostFunction<int32_t(int32_t)> original{kFreeRoutine + 0x40, "Original", kSimChoice};
  original.Simulate([](int32_t n) { return n * 2; });
  // The site needs a call in place first, since InstallCall reads the old destination out of it.
  sim::detail::WriteCall(kFreeSite, original.addr);

  const HostAddr thunk = kit::ModuleRoutine(&KeptCallTrampoline, "KeptCallTrampoline");
  EXPECT_GE(thunk, 0x01000000u) << "module routines live outside the game image";
  // The same function gives the same address again, even under another name.
  EXPECT_EQ(kit::ModuleRoutine(&KeptCallTrampoline, "again"), thunk);
  g_savedDestination = kit::InstallCall(kFreeSite, thunk);
  EXPECT_EQ(g_savedDestination, original.addr);

  const uint8_t* bytes = kit::HostPtr<uint8_t>(kFreeSite);
  EXPECT_EQ(bytes[0], 0xE8);
  // A near call stores its distance from the end of the five-byte instruction. For a thunk at
  // 0x01000000 that would be 0x01000000 - 0x5F0105 = 0xA0FEFB.
  EXPECT_EQ(kit::Read<uint32_t>(kFreeSite + 1), thunk - (kFreeSite + 5));

  const HostSite<int32_t(int32_t)> site{kFreeSite, "ProbeSite", kSimChoice};
  // The site calls the trampoline, which counts the run and passes 21 on to the original; its
  // doubling gives 42.
  EXPECT_EQ(sim::detail::RunSite(site, 21), 42);
  EXPECT_EQ(g_workerRuns, 1);
}

TEST_F(HostCallsTest, AJumpSiteRunsItsOwnInstructionsUntilRedirected) {
  const HostSite<int32_t()> site{kFreeSite + 0x20, "ProbeJumpSite", kSimChoice};
  // A three-byte and a two-byte instruction, together exactly the five bytes that the jump
  // replaces.
  kit::WriteBytes(site.addr, {0x8D, 0x75, 0x24, 0xD9, 0xEE});
  // The function passed in stands for the site's own instructions. It runs while the bytes are
  // unchanged; after InstallJump the closure's 2 comes back instead.
  EXPECT_EQ(sim::detail::RunSite(site, std::function<int32_t()>([] { return 1; })), 1);
  kit::InstallJump(site.addr, kit::ModuleClosure(std::function<int32_t()>([] { return 2; }), "JumpTrampoline"));
  EXPECT_EQ(kit::HostPtr<uint8_t>(site.addr)[0], 0xE9);
  EXPECT_EQ(sim::detail::RunSite(site, std::function<int32_t()>([] { return 1; })), 2);
}

TEST_F(HostCallsTest, PoolWalksVisitOnlyOccupiedSlots) {
  const HostAddr a = sim::CreateVehicle(90, {0, 0, 0});
  const HostAddr b = sim::CreateVehicle(91, {1, 0, 0});
  const HostAddr c = sim::CreateVehicle(92, {2, 0, 0});
  // Removing the middle vehicle leaves a hole, so the walk must step over a free slot and still
  // reach the one behind it.
  sim::RemoveEntity(b);
  std::vector<HostAddr> seen;
  VehiclePool().ForEach([&](HostAddr v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<HostAddr>{a, c}));
  EXPECT_TRUE(VehiclePool().Contains(a));
  EXPECT_FALSE(VehiclePool().Contains(b));
  // An address inside an occupied slot is not an entity; Contains accepts the slot's start.
  EXPECT_FALSE(VehiclePool().Contains(a + 4));
  EXPECT_FALSE(PedPool().Contains(a));
}

TEST_F(HostCallsTest, ACallWithoutHandlerAbortsNamingTheRoutine) {
  constexpr HostFunction<void()> unbound{0x5F7770, "NobodyHome", kSimChoice};
  EXPECT_DEATH(unbound(), "NobodyHome at 0x5F7770");
  constexpr HostFunction<void(int32_t)> wrong{kFreeRoutine + 0x50, "WrongShape", kSimChoice};
  // Binds a handler without parameters at the address that `wrong` declares with one, so the call
  // finds a handler but of another shape.
  HostFunction<void()>{kFreeRoutine + 0x50, "WrongShape", kSimChoice}.Simulate([] {});
  EXPECT_DEATH(wrong(1), "WrongShape");
}

// The simulated host binds each routine with its declaration's convention and signature: a call of another
// shape, as a wrong declaration of the game's routine would make, stops the process as the game would crash.
TEST_F(HostCallsTest, ARoutineCalledWithAnotherConventionOrShapeStops) {
  const HostAddr ped = sim::PlayerPed();
  const HostRgba white{255, 255, 255, 255};
  // Each entry declares a bound routine's address anew with a wrong convention, parameter list or
  // result. The message is a pattern matched against what the dying process prints.
  const struct {
    const char* name;
    std::function<void()> wrong;
    const char* message;
  } cases[] = {
      {"field of view with a camera", [] { HostMethod<void(HostAddr, float)>{kCameraSetFov.addr, "CameraSetFov", kGiven}(1, 70.0f); },
       "CameraSetFov"},
      {"far clip as a method", [] { HostMethod<void(HostAddr, float)>{kCameraSetFarClip.addr, "CameraSetFarClip", kGiven}(1, 9.0f); },
       "CameraSetFarClip"},
      {"world add as a method", [ped] { HostMethod<void(HostAddr)>{kWorldAdd.addr, "WorldAdd", kGiven}(ped); },
       "called as thiscall but bound as cdecl"},
      {"station choice without its object", [] { HostFunction<uint8_t()>{kRadioStationChoice.addr, "RadioStationChoice", kGiven}(); },
       "RadioStationChoice"},
      {"colour by value", [white] { HostFunction<void(HostRgba)>{kFontSetColour.addr, "FontSetColour", kGiven}(white); },
       "FontSetColour"},
      {"width without its second argument",
       [] { HostFunction<float(const char16_t*)>{kFontMeasureText.addr, "FontMeasureText", kGiven}(u"a b"); },
       "FontMeasureText"},
      {"derived values as a float", [] { HostMethod<float(HostAddr)>{kCameraDeriveValues.addr, "CameraDeriveValues", kGiven}(1); },
       "CameraDeriveValues"},
      {"parameter reader as a plain routine", [] { HostFunction<void()>{kScriptCollectParameters.addr, "ScriptCollectParameters", kGiven}(); },
       "ScriptCollectParameters"},
      {"a site calling world add as a method",
       [ped] { sim::detail::RunSite(HostSite<ThisCall<void(HostAddr)>>{kProjectileWorldAddSite.addr, "OldSite", kGiven}, ped); },
       "called as thiscall but bound as cdecl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(c.wrong(), c.message);
  }
  // The declarations as they stand reach the same routines.
  kCameraSetFov(70.0f);
  // The camera goes in as an ordinary argument and comes back as the result, so any recognisable
  // number will do.
  EXPECT_EQ(kCameraSetFarClip(0x1234, 900.0f), 0x1234u);
  kFontSetColour(&white);
  // The flag must reach the routine: the same text measures wider with true than with false.
  EXPECT_GT(kFontMeasureText(u"a b", true), kFontMeasureText(u"a b", false));
  kCameraDeriveValues(kTheCamera.Addr());
}

// The game's button queries answer a bool in AL; the rest of EAX is not theirs. Read as a 16-bit word, one stops
// the process, and so does a call of the two redirected ones through a site declared with a word.
TEST_F(HostCallsTest, AButtonQueryReadAsAWordStops) {
  const HostAddr pad = kPads.Addr();
  const HostMethod<bool(HostAddr)>* const queries[] = {&kPadHornButton, &kPadButtonK, &kPadButtonG,
                                                       &kPadButtonH,    &kPadButtonE, &kPadRadioDownButton};
  for (const auto* query : queries) {
    SCOPED_TRACE(query->name);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_DEATH((HostMethod<int16_t(HostAddr)>{query->addr, query->name, kGiven}(pad)),
                 std::string(query->name) + " at 0x[0-9A-F]+ called as");
    EXPECT_FALSE((*query)(pad)) << "as declared, nothing held";
  }
  for (const auto* site : {&kPadHornSite, &kPadRadioDownSite}) {
    SCOPED_TRACE(site->name);
    EXPECT_DEATH(sim::detail::RunSite(HostSite<ThisCall<int16_t(HostAddr)>>{site->addr, site->name, kGiven}, pad),
                 "called as");
    EXPECT_FALSE(sim::detail::RunSite(*site, pad)) << "as declared";
  }
}

// The game's routines are its game thread's: one called from a task of the module's races the game, and the
// simulated host counts it with the faults the game would corrupt itself on.
TEST_F(HostCallsTest, AHostRoutineCalledOffTheGameThreadIsAHostFault) {
  ExpectHostFaults();
  // The same call as the one on the thread below, so a fault there can come from the thread alone.
  kCameraGetState(kTheCamera.Addr());
  EXPECT_TRUE(sim::HostFaults().empty()) << "on the game thread";
  // Joined before the faults are read, so the call has finished and been counted.
  std::thread([] { kCameraGetState(kTheCamera.Addr()); }).join();
  const auto faults = sim::HostFaults();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_STREQ(faults[0].name, "host routines called off the game thread");
  EXPECT_EQ(faults[0].count, 1);
}

// A module routine stands at a site with the site's convention; reached through a site of another, it stops too.
void ModuleAdd(HostAddr) {}
TEST_F(HostCallsTest, AModuleRoutineKeepsTheConventionOfItsSite) {
  const HostAddr entity = sim::PlayerPed();
  const HostSite<void(HostAddr)> site{kFreeSite + 0x40, "CdeclSite", kSimChoice};
  // Puts a call instruction at the site for InstallCall to redirect; its destination of 0 is
  // replaced before the site runs.
  sim::detail::WriteCall(site.addr, 0);
  kit::InstallCall(site.addr, kit::backend::RoutineAddress<kit::Convention::kCdecl>(&ModuleAdd, "ModuleAdd"));
  sim::detail::RunSite(site, entity);
  // The same address under another convention: the bytes are unchanged, and the declaration alone
  // makes the call stop.
  const HostSite<ThisCall<void(HostAddr)>> other{site.addr, "ThisCallSite", kSimChoice};
  EXPECT_DEATH(sim::detail::RunSite(other, entity), "called as thiscall but bound as cdecl");
}

}  // namespace

namespace {

using SimClockTest = testing_support::SimTest;

// Thirty frames make one second. Adding a rounded thirtieth per frame could drift, so 90 frames
// must still give 3.0 to within a few units in the last place.
TEST_F(SimClockTest, FramesAdvanceTheClockBySecondsThatAddUpExactly) {
  const double start = sim::VirtualSeconds();
  sim::RunFrames(30);
  EXPECT_DOUBLE_EQ(sim::VirtualSeconds() - start, 1.0);
  sim::RunFrames(60);
  EXPECT_DOUBLE_EQ(sim::VirtualSeconds() - start, 3.0);
}

}  // namespace
