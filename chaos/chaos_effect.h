#pragma once
// One chaos effect: the record the registry builds at load, the lists point at and an active slot copies to
// run it. The registry record keeps the settings (enable bytes, durations, marks); the running copy keeps
// the clock. Effect callbacks always receive the running copy.
#include <cstdint>
#include <string>

// A forced end sets a run's clock far past any duration (INT32_MAX ms at most), so its next tick is its last.
inline constexpr float kForcedEndElapsed = 9999999.0f;

struct CChaosEffect;
using EffectCallback = void (*)(CChaosEffect* effect);

// Which per-frame chaos phase runs a record's tick.
enum eEffectPhase : int32_t {
  EFFECT_PHASE_PROCESS = 0,  // the game-logic step
  EFFECT_PHASE_HUD = 1,      // the HUD pass; the effect clocks advance here
  EFFECT_PHASE_CAMERA = 2,   // the camera step
  EFFECT_PHASE_FILTER = 3,   // the post-render step, before the frame-buffer filters
  EFFECT_PHASE_RADAR = 4,    // the radar-zoom step
  EFFECT_PHASE_TEXT = 5,     // before every host text print (many times a frame)
};
inline constexpr int kEffectPhaseCount = 6;

// The flag word, bit by bit.
inline constexpr uint32_t EFFECT_FLAG_ON_HOLD = 0x1;  // waits for its condition: hidden, clock still, sound deferred
inline constexpr uint32_t EFFECT_FLAG_TIMED = 0x2;    // a timer bar although there is no tick
inline constexpr uint32_t EFFECT_FLAG_UNSTABLE = 0x4;
inline constexpr uint32_t EFFECT_FLAG_STREAM_UNSTABLE = 0x8;
inline constexpr uint32_t EFFECT_FLAG_NO_TIMER_BAR = 0x10;
inline constexpr uint32_t EFFECT_FLAG_CHEAT_STACKS = 0x20;  // chat cheats may start many at once
inline constexpr uint32_t EFFECT_FLAG_CONTROVERSIAL = 0x40;
inline constexpr uint32_t EFFECT_FLAG_COPYRIGHTED_MUSIC = 0x80;
inline constexpr uint32_t EFFECT_FLAG_NO_CHAT_CODE = 0x100;
inline constexpr uint32_t EFFECT_FLAG_WINS_VOTE = 0x200;  // wins outright when it is the most voted option
inline constexpr uint32_t EFFECT_FLAG_UNFAIR = 0x400;
inline constexpr uint32_t EFFECT_FLAG_NO_SUB_TRIGGER = 0x800;   // not for subscription events or the trigger key
inline constexpr uint32_t EFFECT_FLAG_NO_MENU_TRIGGER = 0x1000;  // no "Trigger Effect" row in the effect editor
inline constexpr uint32_t EFFECT_FLAG_ALWAYS_ENABLED = 0x2000;  // enabled byte ignored; never shorter than default
inline constexpr uint32_t EFFECT_FLAG_PERSISTENT = 0x4000;      // written to the persistent-effects file
inline constexpr uint32_t EFFECT_FLAG_ONLY_VERY_EASY = 0x8000;
inline constexpr uint32_t EFFECT_FLAG_MEDIUM_UP = 0x10000;
inline constexpr uint32_t EFFECT_FLAG_HARD_UP = 0x20000;
inline constexpr uint32_t EFFECT_FLAG_EXTREME_UP = 0x40000;
inline constexpr uint32_t EFFECT_FLAG_ONLY_ULTRA = 0x80000;
inline constexpr uint32_t EFFECT_FLAG_NOT_ULTRA = 0x100000;
inline constexpr uint32_t EFFECT_FLAG_UNSTABLE_SAVE_MENU = 0x200000;  // unstable while the autosave is on
inline constexpr uint32_t EFFECT_FLAG_SCREEN_EFFECT = 0x400000;
// 0x800000 is carried by many registry rows and read by nothing.

// The derived names live in buffers of this size; a longer name is cut to fit.
inline constexpr int kEffectNameBufferSize = 512;

struct CChaosEffect {
  int32_t m_nDuration;         // ms of a run
  int32_t m_nDefaultDuration;  // ms as registered
  EffectCallback m_pStart;     // once when a run starts
  EffectCallback m_pTick;      // every frame of its phase while running, and once more after the end
  const char* m_szName;        // display name; every lookup and derived name follows it
  const char* m_szRegisteredName;
  int32_t m_nPhase;      // eEffectPhase
  int32_t m_nUserValue;  // free for the effect's own callbacks
  uint8_t m_bEnabled;
  uint8_t m_bCheatEnabled;
  uint8_t m_bSubEnabled;
  uint8_t m_bAvailable;
  uint8_t m_bAvailable2;
  uint8_t m_bSyncable;
  uint8_t m_bUsed;  // drawn in the current draw cycle
  uint8_t m_bRepeatable;
  uint32_t m_nFlags;
  char* m_szChatCode;  // 256-byte chat-code override, shared by every copy; null when none
  int32_t m_nWeight;   // tickets in the random draw
  uint8_t m_bStartedByCheat;
  uint8_t m_bSoundPending;  // the start sound waits until the effect leaves its hold
  alignas(8) double m_dFrameTime;  // s added to the clock since the last tick in its phase
  CChaosEffect* m_pSource;  // on a running copy: the record it was copied from
  alignas(8) double m_dElapsed;    // s of the run; -1.0 before any

  // Durations from one second up get 250 ms more, so a registered 30000 runs 30.25 s.
  CChaosEffect(int32_t durationMs, EffectCallback start, EffectCallback tick, const char* name, int32_t phase,
               uint32_t flags, int32_t userValue = 0, const char* chatCodeOverride = nullptr);

  // Clock.
  bool IsRunning() const;
  float GetRemainingSeconds() const;
  float GetProgress() const;
  double GetElapsed() const { return m_dElapsed; }
  void SetElapsed(float seconds) { m_dElapsed = seconds; }
  void AddElapsed(float seconds) { m_dElapsed += seconds; }
  void AddFrameTime(float seconds) { m_dFrameTime += seconds; }
  // Clears or sets the hold; leaving the hold plays a deferred start sound. Returns `running`.
  bool SetRunningFlag(bool running);
  // Effects that apply only under a condition call this every frame: while false the clock stands still.
  bool SetClockRunning(bool running);

  // Flag predicates.
  bool IsShown() const { return !(m_nFlags & EFFECT_FLAG_ON_HOLD); }
  bool ShowsWhenHidden() const;
  bool HasTimerBar() const;
  bool ShowsHiddenTimer() const;
  bool HasChatCode() const { return !(m_nFlags & EFFECT_FLAG_NO_CHAT_CODE); }
  bool IsSubEligible() const { return !(m_nFlags & EFFECT_FLAG_NO_SUB_TRIGGER); }
  bool CanTriggerFromMenu() const { return !(m_nFlags & EFFECT_FLAG_NO_MENU_TRIGGER); }
  bool CanBeDisabled() const { return !(m_nFlags & EFFECT_FLAG_ALWAYS_ENABLED); }
  bool IsPersistent() const { return (m_nFlags & EFFECT_FLAG_PERSISTENT) != 0; }
  bool WinsVoteOutright() const { return (m_nFlags & EFFECT_FLAG_WINS_VOTE) != 0; }
  bool IsUnstable() const;
  bool IsStreamUnstable() const { return (m_nFlags & EFFECT_FLAG_STREAM_UNSTABLE) != 0; }
  // Excluded by one of the chaos settings' filters.
  bool IsFilteredOut() const;
  bool IsExcludedByDifficulty() const;
  // May start now. At the highest difficulty the enabled byte is ignored.
  bool CanRun(bool respectEnabled) const;
  // May be drawn: it can run, is not used up in this cycle and is not running.
  bool IsPickable() const;

  // Running state, kept by the active slots.
  bool IsActive() const;
  // For a start callback that finds nothing to act on: ends this copy and starts a random effect instead.
  void ReplaceWithRandom();

  // Names derived from the display name. Each returns its own static buffer, overwritten by the next call.
  const char* GetIniKey() const;
  char* GetChatCode() const;       // null without a chat code; the override itself when there is one
  char* GetChatCodeLower() const;  // lower-cases in place, so a stored override stays lower case
  bool MatchesChatCode(const char* text) const;
  const char* GetSoundFileName(bool wav) const;
  std::string GetSoundPath(bool wav) const;
  void PlayStartSound();
};

// The host process is 32-bit: there the record has its original 80-byte layout (doubles on 8 bytes).
static_assert(sizeof(void*) != 4 || sizeof(CChaosEffect) == 80, "CChaosEffect is 80 bytes on the 32-bit host");
