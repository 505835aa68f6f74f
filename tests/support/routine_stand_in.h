#pragma once
// Puts a stand-in into a slot of the module's routine table (core/module_routines.h) for the helper's lifetime;
// the module calls the stand-in there instead of its own routine.
#include <gtest/gtest.h>

#include "core/module_routines.h"

namespace testing_support {

template <class Sig>
class RoutineStandIn {
 public:
  RoutineStandIn(const char* name, Sig* standIn) : slot_(RoutineSlotNamed<Sig>(g_TrennicRoutines, name)) {
    if (slot_ == nullptr) {
      ADD_FAILURE() << "the module's routine table has no slot '" << name << "' of that shape";
      return;
    }
    previous_ = slot_->routine;
    slot_->routine = standIn;
  }
  ~RoutineStandIn() {
    if (slot_ != nullptr) slot_->routine = previous_;
  }
  RoutineStandIn(const RoutineStandIn&) = delete;
  RoutineStandIn& operator=(const RoutineStandIn&) = delete;

 private:
  RoutineSlot<Sig>* slot_;
  Sig* previous_ = nullptr;
};

}  // namespace testing_support
