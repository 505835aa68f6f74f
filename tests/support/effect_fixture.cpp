/*
 * Set-up runs a frame to fill the lists that Start searches by name, and only then turns chaos on.
 * The run Start returns is what End and RunOut take.
 */
#include "tests/support/effect_fixture.h"

#include <string>

#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/runtime_random.h"

namespace testing_support {

void EffectTest::SetUp() {
  SimTest::SetUp();
  sim::Configure({640, 480, 30});
  RunFrames(1);  // the first frame fills the effect lists
  g_bChaosEnabled = true;
  RunFrames(1);  // and the persistent effects of a last session come back (none here)
  g_nTimeBetweenEffects = 60000;
  g_fChaosTimer = 0.0f;
}

CChaosEffect* EffectTest::Start(const char* name) {
  CActiveEffectSlot* slot = StartEffect(FindEffectByName(name));
  return slot ? slot->GetEffect() : nullptr;
}

bool EffectTest::Running(const char* name) { return IsEffectActive(name, true, false, false); }

void EffectTest::End(const CChaosEffect* run) {
  for (CActiveEffectSlot& slot : g_ActiveEffects)
    if (slot.GetEffect() == run) slot.EndEffect();
}

void EffectTest::RunOut(CChaosEffect* run) {
  // The duration is in milliseconds and the elapsed time in seconds: 30000 becomes 30.0.
  run->SetElapsed(static_cast<float>(run->m_nDuration) / 1000.0f);
  sim::RunFrames(2);
}

int EffectTest::EffectStarts() const {
  const std::string log = ReadGameFile("PandrelEffectLog.log");
  int n = 0;
  for (size_t at = log.find("Starting effect"); at != std::string::npos; at = log.find("Starting effect", at + 1)) ++n;
  return n;
}

void EffectTest::SeedFirstRoll(int roll) {
  // Tries seeds from 1 upwards until one gives the roll. A roll of 100 or more never matches, so
  // the loop would not end.
  for (uint32_t seed = 1;; ++seed) {
    RuntimeSrand(seed);
    if (RuntimeRand() % 100 == roll) {
      // Seeds again, because the trial draw has used up the number the test wants first.
      RuntimeSrand(seed);
      return;
    }
  }
}

}  // namespace testing_support
