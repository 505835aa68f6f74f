// "Too Much Information", the wallhacks and "Brambolt" through the simulated host: each started as the scheduler
// starts it, a camera looking down the street with entities in front of it, then the texts the host printed (a
// queued text's underscores print as blanks and its last blank is dropped).
#include "effects/information_overlays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "chaos/chaos_effect.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "sim/draw_log.h"
#include "sim/physics.h"
#include "sim/sim.h"
#include "sim/streaming.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/entity_labels.h"

namespace {

using Lines = std::vector<std::string>;

// The camera stands at the origin, 10 up, looking along +y; the player stands behind it, out of its view.
constexpr sim::Vec3 kCamera{0, 0, 10}, kAhead{0, 20, 10};

class InformationOverlaysTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    sim::SetHostPhysics(false);  // a still scene in the air
    sim::FixCamera(kCamera, {0, 100, 10});
    sim::MoveEntity(sim::PlayerPed(), {0, -5, 10});
  }
  static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
  static std::vector<sim::DrawEntry> Texts() {
    std::vector<sim::DrawEntry> texts;
    for (const sim::DrawEntry& entry : sim::DrawLog())
      if (entry.kind == sim::DrawKind::kText) texts.push_back(entry);
    return texts;
  }
  // The label lines right of and under the middle of the screen, where everything straight ahead at the
  // camera's height is labelled (the chaos HUD's texts lie elsewhere).
  static Lines Labels() {
    Lines lines;
    const float width = static_cast<float>(sim::CurrentOptions().width);
    const float height = static_cast<float>(sim::CurrentOptions().height);
    for (const sim::DrawEntry& entry : Texts())
      if (entry.top > 0.5f * height && entry.top < 0.85f * height && entry.left > 0.5f * width &&
          entry.left < 0.6f * width)
        lines.push_back(Narrow(entry.text));
    return lines;
  }
  static const sim::DrawEntry* Drawn(const std::string& text) {
    static std::vector<sim::DrawEntry> texts;
    texts = Texts();
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const sim::DrawEntry& e) { return Narrow(e.text) == text; });
    return it == texts.end() ? nullptr : &*it;
  }
};

// ---- "Too Much Information" ----

TEST_F(InformationOverlaysTest, TooMuchInformationScattersTheLinesOverTheSamePlacesEveryRun) {
  CChaosEffect* run = Start("Too Much Information");
  ASSERT_NE(run, nullptr);
  RunFrames(1);
  // On foot, the lines that need a car say so (the wheel lines in their own words).
  const char* const expected[] = {"Health: 100", "Car not found", "Remote car not found", "Player ID: 0",
                                  "Peds: 1 /140", "FOV: 70"};
  for (const char* line : expected) EXPECT_NE(Drawn(line), nullptr) << line;
  const auto count = [](const std::string& prefix) {
    int n = 0;
    for (const sim::DrawEntry& entry : Texts()) n += Narrow(entry.text).rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(count("Not in car"), 11);
  EXPECT_EQ(count("Not in Car"), 12);
  const sim::DrawEntry* health = Drawn("Health: 100");
  ASSERT_NE(health, nullptr);
  const float left = health->left, top = health->top;
  EXPECT_NE(health->dropShadow, 0) << "shadowed";

  // The last tick draws too; a later run puts every line where it was.
  RunOut(run);
  EXPECT_FALSE(Running("Too Much Information"));
  run = Start("Too Much Information");
  RunFrames(1);
  health = Drawn("Health: 100");
  ASSERT_NE(health, nullptr);
  EXPECT_EQ(health->left, left);
  EXPECT_EQ(health->top, top);

  // In a car the same places show what the car does.
  ScriptWarpPedIntoVehicle(sim::PlayerPed(), sim::CreateVehicle(90, kAhead));
  RunFrames(1);
  EXPECT_EQ(count("Not in"), 0);
  EXPECT_EQ(count("LF "), 3) << "surface, distance and speed";
  EXPECT_NE(Drawn("Car Exists"), nullptr);
  health = Drawn("Health: 100");
  ASSERT_NE(health, nullptr);
  EXPECT_EQ(health->left, left);
  ScriptPedLeaveVehicle(kPedVehicle.Read(sim::PlayerPed()));
}

TEST_F(InformationOverlaysTest, TooMuchInformationDrawsInItsLastTick) {
  CChaosEffect* run = Start("Too Much Information");
  RunFrames(1);
  run->SetElapsed(static_cast<float>(run->m_nDuration) / 1000.0f);
  RunFrames(1);
  EXPECT_NE(Drawn("Not in car"), nullptr);
  RunFrames(1);
  EXPECT_EQ(Drawn("Not in car"), nullptr);
}

// ---- "Ped Wallhack" ----

TEST_F(InformationOverlaysTest, PedWallhackWritesABlockUnderEveryLivingPedInView) {
  const struct {
    const char* what;
    std::function<void()> make;  // the ped, straight ahead
    Lines lines;
  } cases[] = {
      {"no armour, empty hand", [] { sim::CreatePed(5, kAhead); },
       {"100 HP", "Unarmed", "ped05", "Accuracy 0%", "NONE", "NONE"}},
      {"armour, weapon, proofs, no headshots, state and objective",
       [] {
         const HostAddr p = sim::CreatePed(5, kAhead);
         kPedArmour.Write(p, 50.0f);
         ScriptGiveWeapon(p, 2, 60);
         kWeaponSlotClip.Write(kPedWeaponSlots.At(p, 2, kPedWeaponSlotSize), 17);
         kEntityProofFlags.Write(p, 0x09);  // bullet and melee
         kPedFlags15C.Write(p, 0x02);
         kPedWeaponAccuracy.Write(p, 60);
         kPedState.Write(p, 29);
         kPedObjective.Write(p, 11);
       },
       {"100 HP", "50 Armor", "Colt45", "Ammo 43 17", "ped05", "Bullet Melee", "No Headshots", "Accuracy 60%",
        "BUY ICECREAM", "GOTO CHAR ON FOOT"}},
      {"state 57 names nothing",
       [] {
         const HostAddr p = sim::CreatePed(5, kAhead);
         kPedState.Write(p, 57);
       },
       {"100 HP", "Unarmed", "ped05", "Accuracy 0%", "NONE"}},
      {"dead", [] { kPedHealth.Write(sim::CreatePed(5, kAhead), 0.0f); }, {}},
      {"rejected by the host's label query",
       [] { sim::EntityRoutines().labelQueryPeds.insert(sim::CreatePed(5, kAhead)); }, {}},
      {"the player, though the query rejects him",
       [] {
         sim::MoveEntity(sim::PlayerPed(), kAhead);
         sim::EntityRoutines().labelQueryPeds.insert(sim::PlayerPed());
       },
       {"100 HP", "Unarmed", "player", "Accuracy 0%", "NONE", "NONE"}},
      {"behind the camera", [] { sim::CreatePed(5, {0, -3, 10}); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    CChaosEffect* run = Start("Ped Wallhack");
    RunFrames(1);
    EXPECT_EQ(Labels(), c.lines);
    End(run);
    sim::EntityRoutines().labelQueryPeds.clear();
    PedPool().ForEach([](HostAddr ped) {
      if (ped != sim::PlayerPed()) sim::RemoveEntity(ped);
    });
    sim::MoveEntity(sim::PlayerPed(), {0, -5, 10});
  }
}

// ---- "Car Wallhack" ----

// The trainer's car label options, put back after the test that changes them.
uint8_t* const kCarOptions[] = {
    &g_bCarWallhack, &g_bCarWH_AliveOnly, &g_bCarWH_MissionOnly, &g_bCarWH_CarType, &g_bCarWH_ModelName,
    &g_bCarWH_Model, &g_bCarWH_DoorLock, &g_bCarWH_HP, &g_bCarWH_Proofs, &g_bCarWH_CanVisibleDamage,
    &g_bCarWH_Colors, &g_bCarWH_Gear, &g_bCarWH_DistPly, &g_bCarWH_DistCam, &g_bCarWH_Status, &g_bCarWH_Ptr,
};

TEST_F(InformationOverlaysTest, CarWallhackSwitchesTheCarLabelsOnAndLeavesTheDetailsOn) {
  uint8_t saved[std::size(kCarOptions)];
  for (size_t i = 0; i < std::size(kCarOptions); ++i) saved[i] = *kCarOptions[i];
  g_bCarWallhack = 0;
  g_bCarWH_AliveOnly = 1;
  g_bCarWH_MissionOnly = 0;
  g_bCarWH_HP = g_bCarWH_ModelName = 0;
  sim::CreateVehicle(90, kAhead);
  CChaosEffect* run = Start("Car Wallhack");
  RunFrames(1);
  EXPECT_EQ(g_bCarWallhack, 1);
  const Lines labels = Labels();
  EXPECT_NE(std::find(labels.begin(), labels.end(), "car090"), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "1000 HP"), labels.end());
  RunOut(run);
  EXPECT_EQ(g_bCarWallhack, 0) << "the last tick switches the labels off";
  for (const uint8_t* detail : std::span(kCarOptions).subspan(3)) EXPECT_EQ(*detail, 1) << "the details stay on";
  EXPECT_EQ(g_bCarWH_AliveOnly, 1) << "the filters stay the user's";
  EXPECT_EQ(g_bCarWH_MissionOnly, 0);
  EXPECT_TRUE(Labels().empty());
  for (size_t i = 0; i < std::size(kCarOptions); ++i) *kCarOptions[i] = saved[i];
}

// "Brambolt": twelve lines, each coming in over one second, the twelfth in its place 12 s after the start.
TEST_F(InformationOverlaysTest, BramboltLinesComeInOneASecond) {
  int width = 0, height = 0;
  GetScreenSize(width, height);
  const auto line = [](const std::string& text) -> const sim::DrawEntry* {
    for (const sim::DrawEntry& e : sim::DrawLog())
      if (e.kind == sim::DrawKind::kText && std::string(e.text.begin(), e.text.end()) == text) return &e;
    return nullptr;
  };
  // In its place: at its height and at the full size of a line that has arrived.
  const auto inPlace = [&](const std::string& text, int index, float fullScale) {
    const sim::DrawEntry* e = line(text);
    return e != nullptr && std::fabs(e->top / static_cast<float>(height) - (0.2f + 0.05f * index)) < 0.02f &&
           std::fabs(e->scaleY - fullScale) < 1e-4f;
  };
  CChaosEffect* run = Start("Brambolt");
  EXPECT_EQ(run->m_nDuration, 15250);
  RunFrames(45);  // 1.5 s
  const sim::DrawEntry* first = line("IP: 87.143.206.19");
  ASSERT_NE(first, nullptr);
  const float full = first->scaleY;
  EXPECT_TRUE(inPlace("IP: 87.143.206.19", 0, full));
  EXPECT_FALSE(inPlace("S: -3.8841", 2, full)) << "the third line has not begun";
  RunFrames(10 * 30 + 9);  // 11.8 s
  EXPECT_TRUE(inPlace("GATEWAY: 192.168.7.1", 10, full));
  EXPECT_FALSE(inPlace("UPNP: ENABLED", 11, full)) << "the twelfth still on its way";
  // A second of frame steps may add up to a hair under 1: a line can take one frame more.
  RunFrames(20);  // 12.5 s
  EXPECT_TRUE(inPlace("UPNP: ENABLED", 11, full));
}

}  // namespace
