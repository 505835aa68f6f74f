#pragma once
// A chaos effect referred to by handle, declared once by the family that owns it (or by the engine, for the effects
// it asks about itself): `kMobileRadioEffect.IsActive()`. Its record is looked up by display name on first use and
// kept until the lists change; a name that two rows share means the first of them, as the lists' own lookup gives, and the record that
// goes by two names (the voting mode) is found under either. A renamed effect fails the handles' test, instead of
// silently no longer being asked about.
#include "chaos/chaos_effect.h"

// How runs are counted: by default only while chaos can run, ending runs and chat cheat runs included.
struct EffectQuery {
  bool ignoreGate = false;    // count even while chaos cannot run
  bool skipEnding = false;    // leave out a long run in its last seconds
  bool excludeCheat = false;  // leave out runs started by chat cheats
};

class EffectHandle {
 public:
  constexpr explicit EffectHandle(const char* name, const char* otherName = nullptr) : names_{name, otherName} {}

  // The record, or null while the lists do not hold it (before the first frame fills them).
  CChaosEffect* Record() const;
  const char* Name() const { return names_[0]; }
  // The second name of a record that goes by two; null for the others.
  const char* OtherName() const { return names_[1]; }
  // Whether `name` is one of the effect's names.
  bool IsNamed(const char* name) const;
  // The runs under the effect's names, counted as IsEffectActive counts them.
  int CountRuns(EffectQuery query = {}) const;
  bool IsActive(EffectQuery query = {}) const { return CountRuns(query) != 0; }

 private:
  const char* names_[2];
  mutable CChaosEffect* record_ = nullptr;
  mutable uint32_t generation_ = 0;  // of the lists the record was found in
};
