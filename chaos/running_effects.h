#pragma once
// The running chaos effects: 512 fixed slots, each holding a running copy of an effect record. Every query,
// the effect list on screen and the persistent-effects file read the slots; there is no other store.
#include <array>
#include <cstdint>
#include <memory>

#include "chaos/chaos_effect.h"

inline constexpr int kMaxActiveEffects = 512;
// A running copy's own display name (a chat cheat's, a restored one) is cut to fit this buffer.
inline constexpr int kRunningNameBufferSize = 4096;

struct CActiveEffectSlot {
  CChaosEffect* m_pSource = nullptr;  // the record this slot runs; null = free
  CChaosEffect m_Effect{0, nullptr, nullptr, nullptr, EFFECT_PHASE_PROCESS, 0};  // the running copy

  // Copies the whole record in place; the copy's m_pSource points back at the record.
  void Assign(CChaosEffect* record);
  bool IsUsed() const { return m_pSource != nullptr; }
  CChaosEffect* GetEffect() { return IsUsed() ? &m_Effect : nullptr; }
  const char* GetSourceName() const { return IsUsed() ? m_pSource->m_szName : nullptr; }
  // Forced end now: the tick runs once with the clock at kForcedEndElapsed, whatever the phase; the slot is freed.
  void EndEffect();
  void Release();
  // Gives the running copy a display name of its own, kept in this slot's buffer until the slot runs another.
  void Rename(const char* name);

 private:
  std::unique_ptr<char[]> m_pNameBuffer;  // made at the first rename, kept for the slot's later runs
};

// Scanned in index order everywhere; a new run takes the lowest free index and keeps it until it ends.
extern std::array<CActiveEffectSlot, kMaxActiveEffects> g_ActiveEffects;
// Grows whenever a slot is taken or freed, so a per-row question about the slots can be answered once per change.
extern uint32_t g_nActiveEffectSlotChanges;

// Starts a run of the record in the lowest free slot. Null for a null record or when every slot is in use
// (then nothing is logged and nothing starts).
CActiveEffectSlot* StartEffect(CChaosEffect* record);

// Occupied slots; 0 while chaos cannot run unless ignoreGate. onlyLongRemaining keeps runs with 10 s or more
// left; excludeCheat leaves out runs started by chat cheats.
int CountActiveEffects(bool ignoreGate, bool onlyLongRemaining, bool excludeCheat);
// Runs whose source record has this display name (a renamed running copy still counts under its record's
// name). skipEnding leaves out runs longer than 5 s that have less than 10 s left.
int CountActiveEffectsByName(const char* name, bool ignoreGate, bool skipEnding, bool excludeCheat);
// The common form is IsEffectActive(name, false, false, false): false whenever chaos cannot run.
bool IsEffectActive(const char* name, bool ignoreGate, bool skipEnding, bool excludeCheat);

// One line of PandrelEffectLog.log, stamped with the local time of day ("[9:05:03] ").
void WriteEffectLog(const char* text);

// The last step of a chaos phase: in the HUD phase every running clock advances (with the effect list's rows);
// the copies of this phase tick, and a run whose clock has passed its duration gets one last tick and ends.
void TickRunningEffects(int phase);
