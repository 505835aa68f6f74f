#include "chaos/running_effects.h"

#include <cstdio>
#include <cstring>

#include "chaos/chaos_settings.h"
#include "chaos/scheduler.h"
#include "chaos/timer_bar.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/module.h"
#include "core/script_commands.h"
#include "core/script_fires.h"
#include "core/settings.h"
#include "kit/files.h"
#include "kit/platform.h"

std::array<CActiveEffectSlot, kMaxActiveEffects> g_ActiveEffects;
uint32_t g_nActiveEffectSlotChanges = 0;

namespace {

constexpr char kEffectLogName[] = "PandrelEffectLog.log";
constexpr double kLongRemainingSeconds = 10.0;
constexpr int32_t kEndingCheckMinDurationMs = 5000;

const char* NameOrEmpty(const char* name) { return name != nullptr ? name : ""; }

void WriteEffectLogLine(const char* prefix, const char* name) {
  char line[1024];
  std::snprintf(line, sizeof line, "%s%s", prefix, NameOrEmpty(name));
  WriteEffectLog(line);
}

bool IsCountedRun(const CActiveEffectSlot& slot, bool excludeCheat) {
  return slot.IsUsed() && !(excludeCheat && slot.m_Effect.m_bStartedByCheat);
}

}  // namespace

void CActiveEffectSlot::Assign(CChaosEffect* record) {
  m_pSource = record;
  ++g_nActiveEffectSlotChanges;
  m_Effect = *record;
  m_Effect.m_pSource = record;
}

void CActiveEffectSlot::EndEffect() {
  if (!IsUsed()) return;
  WriteEffectLogLine("Ending effect ", m_Effect.m_szName);
  m_Effect.m_dElapsed = kForcedEndElapsed;
  if (m_Effect.m_pTick != nullptr) m_Effect.m_pTick(&m_Effect);
  Release();
}

void CActiveEffectSlot::Release() {
  // However the run ended, no fire, blip or hold of the wanted cap of its own outlives it.
  RemoveFiresOf(&m_Effect);
  RemoveBlipsOf(&m_Effect);
  g_MaxWantedLevelHold.LetGo(&m_Effect);
  m_pSource = nullptr;
  ++g_nActiveEffectSlotChanges;
}

void CActiveEffectSlot::Rename(const char* name) {
  if (!IsUsed()) return;
  if (!m_pNameBuffer) m_pNameBuffer = std::make_unique<char[]>(kRunningNameBufferSize);
  std::snprintf(m_pNameBuffer.get(), kRunningNameBufferSize, "%s", NameOrEmpty(name));
  m_Effect.m_szName = m_pNameBuffer.get();
}

CActiveEffectSlot* StartEffect(CChaosEffect* record) {
  // A start during a replay's playback would act on the replay's world, which the playback's end writes over: the
  // scheduler waits for it (chaos cannot run meanwhile), and nothing else starts one either.
  if (record == nullptr || IsReplayPlayingBack()) return nullptr;
  CActiveEffectSlot* slot = nullptr;
  for (CActiveEffectSlot& candidate : g_ActiveEffects) {
    if (!candidate.IsUsed()) {
      slot = &candidate;
      break;
    }
  }
  if (slot == nullptr) return nullptr;

  WriteEffectLogLine("Starting effect ", record->m_szName);
  slot->Assign(record);
  CChaosEffect& copy = slot->m_Effect;
  if (!copy.CanBeDisabled() && copy.m_nDuration < copy.m_nDefaultDuration) copy.m_nDuration = copy.m_nDefaultDuration;
  // At Ultra-Nightmare every run has its registered length, whatever the settings or the editor set.
  if (IsUltraNightmare()) copy.m_nDuration = copy.m_nDefaultDuration;
  copy.m_dElapsed = 0.0;
  copy.PlayStartSound();
  if (copy.m_pStart != nullptr) copy.m_pStart(&copy);
  SavePersistentEffects();
  return slot;
}

int CountActiveEffects(bool ignoreGate, bool onlyLongRemaining, bool excludeCheat) {
  if (!ignoreGate && !CanChaosRunNow()) return 0;
  int count = 0;
  for (const CActiveEffectSlot& slot : g_ActiveEffects) {
    if (!IsCountedRun(slot, excludeCheat)) continue;
    if (onlyLongRemaining && slot.m_Effect.GetRemainingSeconds() < kLongRemainingSeconds) continue;
    ++count;
  }
  return count;
}

int CountActiveEffectsByName(const char* name, bool ignoreGate, bool skipEnding, bool excludeCheat) {
  if (name == nullptr || (!ignoreGate && !CanChaosRunNow())) return 0;
  int count = 0;
  for (const CActiveEffectSlot& slot : g_ActiveEffects) {
    if (!IsCountedRun(slot, excludeCheat)) continue;
    const char* sourceName = slot.GetSourceName();
    if (sourceName == nullptr || std::strcmp(sourceName, name) != 0) continue;
    const CChaosEffect& run = slot.m_Effect;
    if (skipEnding && run.m_nDuration > kEndingCheckMinDurationMs && run.GetRemainingSeconds() < kLongRemainingSeconds)
      continue;
    ++count;
  }
  return count;
}

bool IsEffectActive(const char* name, bool ignoreGate, bool skipEnding, bool excludeCheat) {
  return CountActiveEffectsByName(name, ignoreGate, skipEnding, excludeCheat) != 0;
}

bool CChaosEffect::IsActive() const {
  if (!CanChaosRunNow()) return false;
  for (const CActiveEffectSlot& slot : g_ActiveEffects)
    if (slot.m_pSource == this) return true;
  return false;
}

void CChaosEffect::ReplaceWithRandom() {
  m_nUserValue = 1;
  // Over at its next tick, which is then its last.
  m_dElapsed = kForcedEndElapsed;
  StartEffect(PickRandomEffect(true));
}

void WriteEffectLog(const char* text) {
  // Opened (and emptied) by the first line of the run and kept open; a file that cannot be opened drops the
  // lines and the effects run on.
  static std::FILE* file = [] {
    // Before the first frame the game folder is not known yet: the current directory is the game folder then.
    const std::string path = g_szGameDirectory[0] != '\0' ? MakeGamePath(kEffectLogName) : kEffectLogName;
    return kit::OpenFile(path, "w");
  }();
  if (file == nullptr) return;
  const kit::SystemTime now = kit::GetLocalTime();
  std::fprintf(file, "[%u:%02u:%02u] %s\n", unsigned{now.hour}, unsigned{now.minute}, unsigned{now.second},
               NameOrEmpty(text));
  std::fflush(file);
}

void TickRunningEffects(int phase) {
  // The list's layout needs the number of rows before the first; the other phases draw nothing.
  int count = 0;
  if (phase == EFFECT_PHASE_HUD)
    for (const CActiveEffectSlot& slot : g_ActiveEffects) count += slot.IsUsed() ? 1 : 0;

  int row = 0;
  for (CActiveEffectSlot& slot : g_ActiveEffects) {
    if (!slot.IsUsed()) continue;
    CChaosEffect& run = slot.m_Effect;
    // The list's rows are where every running clock advances, whatever the run's own phase.
    if (phase == EFFECT_PHASE_HUD) DrawActiveEffectRow(&run, &row, count);
    if (run.m_nPhase != phase) continue;
    if (!run.IsRunning()) WriteEffectLogLine("Ending effect ", run.m_szName);
    if (run.m_pTick != nullptr) run.m_pTick(&run);
    run.m_dFrameTime = 0.0;
    if (run.m_dElapsed < 0.0) run.m_dElapsed = 0.0;
    // A tick that moved its clock back during its last call keeps its slot; one that ended itself is gone.
    if (!run.IsRunning() && slot.IsUsed()) {
      slot.Release();
      SavePersistentEffects();
    }
  }
}
