#pragma once
// The fixture of the effect-family tests: chaos on with its lists filled and a long interval, effects started as
// the scheduler starts them, runs ended by the menu's stop or by their clock.
#include "chaos/chaos_effect.h"
#include "tests/support/sim_fixture.h"

namespace testing_support {

class EffectTest : public SimTest {
 public:
  // Starts the record of that display name now; the running copy, or null when no slot is free.
  static CChaosEffect* Start(const char* name);
  // Whether a run of that name counts, whatever the chaos gate says.
  static bool Running(const char* name);
  // A forced end, as the menu's stop or "Clear Active Effects" makes it.
  static void End(const CChaosEffect* run);
  // Ends a run by its clock: what is left of it, and its last tick, in the frames after.
  static void RunOut(CChaosEffect* run);
  // Seeds the runtime random numbers so that the first draw, modulo 100, is `roll` (an effect's percent roll).
  static void SeedFirstRoll(int roll);

 protected:
  void SetUp() override;
  // The effects started since the module loaded, as its effect log counts them.
  int EffectStarts() const;
};

}  // namespace testing_support
