#pragma once
// The module's routines by name: one table, exported with C linkage (g_TrennicRoutines, plugin/module_routines.cpp),
// through which the runner reaches the module (its `call` command among others) and the tests put stand-ins in.
// Adding a routine is one row there.
#include <cstdint>
#include <string_view>
#include <variant>

struct CChaosEffect;
struct CActiveEffectSlot;

// A routine that the module itself calls through its row, so that a test can stand in for it; it reads like the
// routine it holds (`CanChaosRunNow()`).
template <class Sig>
struct RoutineSlot;
template <class R, class... A>
struct RoutineSlot<R(A...)> {
  R (*routine)(A...);
  R operator()(A... args) const { return routine(args...); }
};

// What the runner is shown of the chaos engine, one call per running effect or vote option: the effect's display
// name, its clock and duration in seconds; the option's number (from 1), its votes and its effect's name.
using RunningEffectVisitor = void (*)(const char* name, double elapsed, double duration);
using VoteOptionVisitor = void (*)(int32_t option, int32_t votes, const char* name);

// The shapes of routine the table holds: plain routines, and slots the module calls through.
template <class... Sigs>
using RoutineOf = std::variant<Sigs*..., RoutineSlot<Sigs>*...>;
using RoutinePointer = RoutineOf<void(), void(int32_t), void(bool), void(float), bool(), void(const char*),
                                 void(int32_t, const char*),
                                 CChaosEffect*(const char*), CChaosEffect*(const char*, int32_t),
                                 CActiveEffectSlot*(CChaosEffect*), void(RunningEffectVisitor),
                                 void(VoteOptionVisitor)>;

struct ModuleRoutine {
  const char* name;  // as `call` names it: "ToggleChaos", "FlyingHandling::Update"
  RoutinePointer routine;
};

struct ModuleRoutineTable {
  const ModuleRoutine* rows;
  uint32_t count;
};

extern "C" const ModuleRoutineTable g_TrennicRoutines;

// The row of that name in `table`, or null.
inline const ModuleRoutine* FindModuleRoutine(const ModuleRoutineTable& table, std::string_view name) {
  for (uint32_t i = 0; i < table.count; ++i)
    if (name == table.rows[i].name) return &table.rows[i];
  return nullptr;
}

// The routine a row holds now, if it has that shape; null otherwise.
template <class Sig>
Sig* RoutineOfShape(const ModuleRoutine& row) {
  if (auto* plain = std::get_if<Sig*>(&row.routine)) return *plain;
  if (auto* slot = std::get_if<RoutineSlot<Sig>*>(&row.routine)) return (*slot)->routine;
  return nullptr;
}

// The slot of that name and shape in `table` (where tests put stand-ins), or null.
template <class Sig>
RoutineSlot<Sig>* RoutineSlotNamed(const ModuleRoutineTable& table, std::string_view name) {
  const ModuleRoutine* row = FindModuleRoutine(table, name);
  if (row == nullptr) return nullptr;
  auto* slot = std::get_if<RoutineSlot<Sig>*>(&row->routine);
  return slot ? *slot : nullptr;
}
