/*
 * Holds the state and rules of a single effect: its clock, whether it may be picked, how it is
 * shown and the names derived from its title. CanRun joins the enable switch, availability,
 * content filters and difficulty, and IsPickable adds the used and active tests. The on-hold flag
 * links clock, display and sound: it hides the timer bar and delays the start sound until
 * SetRunningFlag clears it. Derived names live in static buffers, one per deriving method, so a
 * result lasts only until the next call of that method on any effect.
 */
#include "chaos/chaos_effect.h"

#include <cstring>
#include <string_view>

#include "chaos/chaos_settings.h"
#include "chaos/scheduler.h"
#include "core/print_guard.h"
#include "core/sounds.h"
#include "trainer/autosave.h"

namespace {

constexpr int kChatCodeOverrideSize = 256;
constexpr float kStartSoundVolume = 20.0f;
constexpr const char* kEffectSoundFolder = "VelmoraAssets\\CustomEffectSounds\\";

// The name copied character by character into `buffer`: characters of `removed` are dropped, those of
// `underscored` become '_'. A missing name gives the empty text; a name too long for the buffer is cut,
// leaving room for `suffix`.
char* DeriveName(char* buffer, const char* name, std::string_view removed, std::string_view underscored,
                 std::string_view suffix = {}) {
  // Counts kept characters, not those read. With ".mp3" the limit is the buffer size less 5: four
  // for the suffix and one for the terminator. A suffix that does not fit the buffer would make
  // this unsigned subtraction wrap.
  const size_t limit = kEffectNameBufferSize - 1 - suffix.size();
  size_t length = 0;
  for (const char* c = name; c != nullptr && *c != '\0' && length < limit; ++c) {
    // Removal is tested first, so a character in both sets is dropped.
    if (removed.find(*c) != std::string_view::npos) continue;
    buffer[length++] = underscored.find(*c) != std::string_view::npos ? '_' : *c;
  }
  // string_view's copy adds no terminator, so the next line writes it.
  suffix.copy(buffer + length, suffix.size());
  buffer[length + suffix.size()] = '\0';
  return buffer;
}

// C-locale lower case: only A-Z change, every other byte (non-ASCII included) stays.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The text phase runs before the host prints a text of its own, while chaos may run.
void RunTextPhase() {
  if (CanChaosRunNow()) ProcessChaosPhase(EFFECT_PHASE_TEXT);
}
// The comma expression registers the phase while the module's globals are initialised; the
// constant exists only for that side effect.
[[maybe_unused]] const bool kTextPhaseSet = (SetPrintTextPhase(&RunTextPhase), true);

}  // namespace

// Durations from 1000 ms get a quarter second extra: 30000 becomes 30250, while 999 stays 999. The
// default duration is copied from the lengthened value, so m_nDuration must be declared before it
// in the class. The clock starts at -1, which means IsRunning is already true for a fresh record
// with a duration of 0 or more.
CChaosEffect::CChaosEffect(int32_t durationMs, EffectCallback start, EffectCallback tick, const char* name,
                           int32_t phase, uint32_t flags, int32_t userValue, const char* chatCodeOverride)
    : m_nDuration(durationMs < 1000 ? durationMs : durationMs + 250),
      m_nDefaultDuration(m_nDuration),
      m_pStart(start),
      m_pTick(tick),
      m_szName(name),
      m_szRegisteredName(name),
      m_nPhase(phase),
      m_nUserValue(userValue),
      m_bEnabled(1),
      m_bCheatEnabled(1),
      m_bSubEnabled(1),
      m_bAvailable(1),
      m_bAvailable2(1),
      m_bSyncable(1),
      m_bUsed(0),
      m_bRepeatable(0),
      m_nFlags(flags),
      m_szChatCode(nullptr),
      m_nWeight(1),
      m_bStartedByCheat(0),
      m_bSoundPending(0),
      m_dFrameTime(0.0),
      m_pSource(nullptr),
      m_dElapsed(-1.0) {
  if (chatCodeOverride != nullptr) {
    // Never freed: every running copy shares the buffer with its record for the life of the module.
    m_szChatCode = new char[kChatCodeOverrideSize];
    // strncpy leaves out the terminator when the text fills the whole count, so the last byte is
    // set by hand. Longer codes are cut to 255 characters.
    std::strncpy(m_szChatCode, chatCodeOverride, kChatCodeOverrideSize - 1);
    m_szChatCode[kChatCodeOverrideSize - 1] = '\0';
  }
}

// The duration is in milliseconds and the clock in seconds: 30250 ends the effect at 30.25.
bool CChaosEffect::IsRunning() const { return m_dElapsed < m_nDuration * 0.001; }

float CChaosEffect::GetRemainingSeconds() const { return static_cast<float>(m_nDuration * 0.001 - m_dElapsed); }

// Not clamped: it is below 0 while the clock is negative and above 1 past the end.
float CChaosEffect::GetProgress() const { return static_cast<float>(m_dElapsed / (m_nDuration * 0.001)); }

bool CChaosEffect::SetRunningFlag(bool running) {
  if (!running) {
    m_nFlags |= EFFECT_FLAG_ON_HOLD;
    return false;
  }
  // The flag must be cleared before the sound is played, or PlayStartSound would only postpone it
  // again.
  m_nFlags &= ~EFFECT_FLAG_ON_HOLD;
  if (m_bSoundPending) {
    PlayStartSound();
    m_bSoundPending = 0;
  }
  return true;
}

// Meant for one call per frame, after the frame's time was added: 10.016 less 0.016 gives 10.0. A
// second paused call in that frame would take the time off twice.
bool CChaosEffect::SetClockRunning(bool running) {
  SetRunningFlag(running);
  // Taking back this frame's time keeps the clock where it stood.
  if (!running) m_dElapsed -= m_dFrameTime;
  return running;
}

bool CChaosEffect::ShowsWhenHidden() const { return g_bDisplayHiddenEffects && (m_nFlags & EFFECT_FLAG_ON_HOLD); }

bool CChaosEffect::HasTimerBar() const {
  return !(m_nFlags & (EFFECT_FLAG_ON_HOLD | EFFECT_FLAG_NO_TIMER_BAR)) &&
         (m_pTick != nullptr || (m_nFlags & EFFECT_FLAG_TIMED));
}

// The counterpart of HasTimerBar for effects on hold. The two need opposite states of the on-hold
// flag, so they are never both true.
bool CChaosEffect::ShowsHiddenTimer() const {
  return g_bDisplayHiddenEffectTimers && (m_nFlags & EFFECT_FLAG_ON_HOLD) && !(m_nFlags & EFFECT_FLAG_NO_TIMER_BAR) &&
         (m_pTick != nullptr || (m_nFlags & EFFECT_FLAG_TIMED));
}

bool CChaosEffect::IsUnstable() const {
  return (m_nFlags & EFFECT_FLAG_UNSTABLE) || ((m_nFlags & EFFECT_FLAG_UNSTABLE_SAVE_MENU) && g_bAutosaveEnabled);
}

// A flag counts only while its own switch is on, and one matching pair is enough to exclude the
// effect.
bool CChaosEffect::IsFilteredOut() const {
  return (g_bChaosStableOnly && IsUnstable()) ||
         (g_bChaosStreamStableEffectsOnly && (m_nFlags & EFFECT_FLAG_STREAM_UNSTABLE)) ||
         (g_bChaosNonControversialOnly && (m_nFlags & EFFECT_FLAG_CONTROVERSIAL)) ||
         (g_bChaosNonDMCAEffectsOnly && (m_nFlags & EFFECT_FLAG_COPYRIGHTED_MUSIC)) ||
         (g_bChaosNoUnfairEffects && (m_nFlags & EFFECT_FLAG_UNFAIR)) ||
         (g_bChaosDisableScreenEffectsSA && (m_nFlags & EFFECT_FLAG_SCREEN_EFFECT));
}

// Flags add up: medium-up together with not-ultra leaves levels 1 to 3. Hard-up alone excludes
// levels 0 and 1.
bool CChaosEffect::IsExcludedByDifficulty() const {
  const int d = g_nDifficulty;
  return ((m_nFlags & EFFECT_FLAG_ONLY_VERY_EASY) && d != 0) || ((m_nFlags & EFFECT_FLAG_MEDIUM_UP) && d < 1) ||
         ((m_nFlags & EFFECT_FLAG_HARD_UP) && d < 2) || ((m_nFlags & EFFECT_FLAG_EXTREME_UP) && d < 3) ||
         ((m_nFlags & EFFECT_FLAG_ONLY_ULTRA) && d < 4) || ((m_nFlags & EFFECT_FLAG_NOT_ULTRA) && d == 4);
}

bool CChaosEffect::CanRun(bool respectEnabled) const {
  // This level overrides only the player's own choice of effects; availability, filters and
  // difficulty below still apply.
  if (IsUltraNightmare()) respectEnabled = false;
  if (CanBeDisabled() && !m_bEnabled && respectEnabled) return false;
  if (!m_bAvailable || !m_bAvailable2) return false;
  return !IsFilteredOut() && !IsExcludedByDifficulty();
}

// A repeatable effect may be picked again after use, but not while it is still active.
bool CChaosEffect::IsPickable() const { return CanRun(true) && (m_bRepeatable || !m_bUsed) && !IsActive(); }

// Spaces and square brackets become underscores: "Lock all Cars" gives "Lock_all_Cars". Changing
// this rule would change the key under which an effect is looked up.
const char* CChaosEffect::GetIniKey() const {
  static char buffer[kEffectNameBufferSize];
  return DeriveName(buffer, m_szName, {}, " []");
}

// An override is returned as it stands; otherwise spaces and punctuation are dropped, so "Lock all
// Cars" gives "LockallCars".
char* CChaosEffect::GetChatCode() const {
  static char buffer[kEffectNameBufferSize];
  if (!HasChatCode()) return nullptr;
  if (m_szChatCode != nullptr) return m_szChatCode;
  return DeriveName(buffer, m_szName, " ()!.,-'\"/:", {});
}

// Works in place on what GetChatCode returned, so an override stays in lower case afterwards, for
// every copy sharing its buffer.
char* CChaosEffect::GetChatCodeLower() const {
  char* code = GetChatCode();
  if (code == nullptr) return nullptr;
  for (char* c = code; *c != '\0'; ++c) *c = LowerAscii(*c);
  return code;
}

bool CChaosEffect::MatchesChatCode(const char* text) const {
  if (text == nullptr) return false;
  const char* code = GetChatCodeLower();
  if (code == nullptr) return false;
  // Codes are shorter than the 8192-byte chat-line buffer, so a line too long for it never matches anyway.
  size_t i = 0;
  for (; code[i] != '\0'; ++i)
    if (LowerAscii(text[i]) != code[i]) return false;
  // The line must end where the code ends, so "lockallcarsnow" does not match "lockallcars". A
  // shorter line already failed in the loop, where its terminator differs from the code's letter.
  return text[i] == '\0';
}

const char* CChaosEffect::GetSoundFileName(bool wav) const {
  static char buffer[kEffectNameBufferSize];
  return DeriveName(buffer, m_szName, " .,!?+()[]&-'\"/:", {}, wav ? ".wav" : ".mp3");
}

// Copying into a string at once matters, because the .mp3 and .wav names share one static buffer.
std::string CChaosEffect::GetSoundPath(bool wav) const { return std::string(kEffectSoundFolder) + GetSoundFileName(wav); }

void CChaosEffect::PlayStartSound() {
  // On hold the sound is only noted; SetRunningFlag plays it when the effect resumes.
  if (m_nFlags & EFFECT_FLAG_ON_HOLD) {
    m_bSoundPending = 1;
    return;
  }
  // An effect may have an .mp3, a .wav or both; a missing file plays nothing.
  PlaySoundFile(GetSoundPath(false).c_str(), 0, kStartSoundVolume);
  PlaySoundFile(GetSoundPath(true).c_str(), 0, kStartSoundVolume);
}
