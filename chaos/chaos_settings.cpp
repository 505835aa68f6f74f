#include "chaos/chaos_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <cstdio>
#include <string_view>
#include <variant>

#include "chaos/chat_bridge.h"
#include "chaos/chat_votes.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_holds.h"
#include "core/ini_file.h"
#include "core/module.h"
#include "core/settings.h"
#include "core/sounds.h"
#include "kit/files.h"

uint8_t g_bChaosStableOnly = 0;
uint8_t g_bChaosStreamStableEffectsOnly = 0;
uint8_t g_bChaosNonControversialOnly = 1;
uint8_t g_bChaosNonDMCAEffectsOnly = 0;
uint8_t g_bChaosNoUnfairEffects = 1;
uint8_t g_bChaosDisableScreenEffectsSA = 0;
uint8_t g_bChaosDisableDMCAMusic = 0;
uint8_t g_bChaosDisableStoryProgressionSA = 0;
uint8_t g_bChaosOnDuringCutscenes = 0;
uint8_t g_bChaosIgnoreConditions = 0;


float g_fDisplayPosX = 0.5f;
float g_fDisplayPosY = 0.05f;
float g_fDisplaySize = 1.0f;
float g_fDisplayTextSize = 1.0f;
float g_fDisplayTextOffset = 0.0f;
float g_fTimerBarSize = 1.0f;
float g_fTimerBarY = 0.0f;
int32_t g_nDisplayJustify = 1;
uint8_t g_bSeparatedDisplay = 0;
uint8_t g_bSeparatedDisplayInv = 0;
uint8_t g_bDisplayBackgroundRect = 0;
uint8_t g_bDisplayGoUp = 0;
int32_t g_nDisplayRed = 54;
int32_t g_nDisplayGreen = 104;
int32_t g_nDisplayBlue = 44;
int32_t g_nDisplayAlpha = 200;
float g_fDisplayRectSizeX = 1.0f;
float g_fDisplayRectSizeY = 1.0f;
uint8_t g_bDisplayButtable = 0;
uint8_t g_bDisplayHiddenEffects = 0;
uint8_t g_bDisplayHiddenEffectTimers = 0;

uint8_t g_bVotingEnabled = 0;
uint8_t g_bVotingProportional = 0;
uint8_t g_bAlternateVoteCommand = 0;
uint8_t g_bVoteCommandAlternating = 0;
uint8_t g_bVotingMarkEffects = 0;
int32_t g_nVotingNumEffectsPerVote = 4;
uint8_t g_bSubEffects = 0;
int32_t g_nNumSubEffects = 1;
uint8_t g_bAutoReconnect = 1;

uint8_t g_bVotesOnMainScreen = 0;
uint8_t g_bMainScreenOutlines = 1;
float g_fMainScreenXOffset = 0.064f;
float g_fMainScreenYOffset = 0.5f;
float g_fMainScreenSize = 1.0f;
float g_fMainScreenTextSize = 1.0f;
uint8_t g_bVotingHTML = 0;
uint8_t g_bVotingWindow = 1;
int32_t g_nVotingDisplayRed = 190;
int32_t g_nVotingDisplayGreen = 10;
int32_t g_nVotingDisplayBlue = 10;
int32_t g_nVotingDisplayAlpha = 180;
int32_t g_nVotingDisplayBarRed = 127;
int32_t g_nVotingDisplayBarGreen = 127;
int32_t g_nVotingDisplayBarBlue = 127;
int32_t g_nVotingDisplayBarAlpha = 180;
int32_t g_nVotingDisplayTextLightness = 255;

uint8_t g_bEnableByDefault = 0;

namespace {

constexpr const char* kSettingsSection = "ChaosSettings";
constexpr const char* kEnabledSection = "ChaosEffects";
constexpr const char* kDefaultLengthsSection = "ChaosEffectsDefaultTimerLengths";
constexpr const char* kLengthsSection = "ChaosEffectsTimerLengths";
constexpr const char* kCheatOnlyKeyPrefix = "ChatCheat_";
constexpr const char* kPermissionTestFile = "Pandrel_PermissionsTest.ini";
// A stored length below one second is never taken.
constexpr int32_t kMinStoredDuration = 1000;

// One key of [ChaosSettings]: the global it fills and the value it takes when the key is missing.
struct SettingKey {
  const char* key;
  std::variant<uint8_t*, bool*, int32_t*, uint32_t*, float*> target;
  float missing;
};

// Read and written in this order.
const SettingKey kSettingKeys[] = {
    {"VotingEnabled", &g_bVotingEnabled, 0},
    {"VotingProportional", &g_bVotingProportional, 0},
    {"VotesOnMainScreen", &g_bVotesOnMainScreen, 0},
    {"MainScreenOutlines", &g_bMainScreenOutlines, 1},
    {"MainScreenXOffset", &g_fMainScreenXOffset, 0},
    {"MainScreenYOffset", &g_fMainScreenYOffset, 0},
    {"MainScreenSize", &g_fMainScreenSize, 1},
    {"MainScreenTextSize", &g_fMainScreenTextSize, 1},
    {"AlternateVoteCommand", &g_bAlternateVoteCommand, 0},
    {"VoteCommandAlternating", &g_bVoteCommandAlternating, 0},
    {"VotingHTML", &g_bVotingHTML, 0},
    {"VotingMarkEffects", &g_bVotingMarkEffects, 0},
    {"VotingNumEffectsPerVote", &g_nVotingNumEffectsPerVote, 4},
    {"VotingDisplayRed", &g_nVotingDisplayRed, 190},
    {"VotingDisplayGreen", &g_nVotingDisplayGreen, 10},
    {"VotingDisplayBlue", &g_nVotingDisplayBlue, 10},
    {"VotingDisplayAlpha", &g_nVotingDisplayAlpha, 180},
    {"VotingDisplayBarRed", &g_nVotingDisplayBarRed, 127},
    {"VotingDisplayBarGreen", &g_nVotingDisplayBarGreen, 127},
    {"VotingDisplayBarBlue", &g_nVotingDisplayBarBlue, 127},
    {"VotingDisplayBarAlpha", &g_nVotingDisplayBarAlpha, 180},
    {"VotingDisplayTextLightness", &g_nVotingDisplayTextLightness, 255},
    {"m_nTimeBetweenEffects", &g_nTimeBetweenEffects, 30000},
    {"ChaosStableOnly", &g_bChaosStableOnly, 0},
    {"ChaosNonControversialOnly", &g_bChaosNonControversialOnly, 0},
    {"ChaosNonDMCAEffectsOnly", &g_bChaosNonDMCAEffectsOnly, 0},
    {"ChaosDisableDMCAMusic", &g_bChaosDisableDMCAMusic, 0},
    {"ChaosNoUnfairEffects", &g_bChaosNoUnfairEffects, 1},
    {"ChaosDisableScreenEffectsSA", &g_bChaosDisableScreenEffectsSA, 0},
    {"ChaosDisableStoryProgressionSA", &g_bChaosDisableStoryProgressionSA, 0},
    {"ChaosStreamStableEffectsOnly", &g_bChaosStreamStableEffectsOnly, 0},
    {"ChaosBarColorRandom", &g_bChaosBarColorRandom, 1},
    {"ChaosBarColorCycling", &g_bChaosBarColorCycling, 0},
    {"ChaosBarColor", &g_nChaosBarColor, 0},
    {"ChaosAudioVolume", &g_fMasterVolume, 1},
    {"ChaosOnDuringCutscenes", &g_bChaosOnDuringCutscenes, 0},
    {"ChaosIgnoreConditions", &g_bChaosIgnoreConditions, 0},
    {"m_fDisplayPosX", &g_fDisplayPosX, 0.5f},
    {"m_fDisplayPosY", &g_fDisplayPosY, 0.05f},
    {"m_fDisplaySize", &g_fDisplaySize, 1},
    {"m_fDisplayTextSize", &g_fDisplayTextSize, 1},
    {"m_fDisplayTextOffset", &g_fDisplayTextOffset, 0},
    {"m_fTimerBarSize", &g_fTimerBarSize, 1},
    {"m_fTimerBarY", &g_fTimerBarY, 0},
    {"m_nDisplayJustify", &g_nDisplayJustify, 1},
    {"m_bSeparatedDisplay", &g_bSeparatedDisplay, 0},
    {"m_bSeparatedDisplayInv", &g_bSeparatedDisplayInv, 0},
    {"m_bDisplayBackgroundRect", &g_bDisplayBackgroundRect, 0},
    {"m_bDisplayGoUp", &g_bDisplayGoUp, 0},
    {"m_nDisplayRed", &g_nDisplayRed, 54},
    {"m_nDisplayGreen", &g_nDisplayGreen, 104},
    {"m_nDisplayBlue", &g_nDisplayBlue, 44},
    {"m_nDisplayAlpha", &g_nDisplayAlpha, 200},
    {"m_fDisplayRectSizeX", &g_fDisplayRectSizeX, 1},
    {"m_fDisplayRectSizeY", &g_fDisplayRectSizeY, 1},
    {"g_bSubEffects", &g_bSubEffects, 0},
    {"g_nNumSubEffects", &g_nNumSubEffects, 1},
    {"g_bAutoReconnect", &g_bAutoReconnect, 1},
    {"g_bVotingWindow", &g_bVotingWindow, 1},
    {"m_bDisplayButtable", &g_bDisplayButtable, 0},
    {"m_bDisplayHiddenEffects", &g_bDisplayHiddenEffects, 0},
    {"m_bDisplayHiddenEffectTimers", &g_bDisplayHiddenEffectTimers, 0},
    {"m_bUseTriggerEffectKeybind", &g_bUseTriggerEffectKeybind, 0},
    {"m_nTriggerEffectKeybind", &g_nTriggerEffectKeybind, 107},
    {"m_nDifficulty", &g_nDifficulty, 3},
};

// A hand-edited value that is not a number (or not a finite one) reads as a missing key.
int32_t ReadInt(const CIniFile& ini, const char* key, int32_t missing) {
  int32_t value = missing;
  return ParseInt(ini.GetString(key, "").c_str(), value) ? value : missing;
}

// Written unsigned: read back whole, and a negative value wraps as it does in a 32-bit unsigned (the scheduler
// clamps the interval it is used for).
uint32_t ReadUInt(const CIniFile& ini, const char* key, uint32_t missing) {
  const std::string text = ini.GetString(key, "");
  char* end = nullptr;
  const long long parsed = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str()) return missing;
  return static_cast<uint32_t>(std::clamp<long long>(parsed, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<uint32_t>::max()));
}

float ReadFloat(const CIniFile& ini, const char* key, float missing) {
  float value = missing;
  return ParseFloat(ini.GetString(key, "").c_str(), value) && std::isfinite(value) ? value : missing;
}

struct SettingReader {
  const CIniFile& ini;
  const SettingKey& setting;
  int32_t Int() const { return ReadInt(ini, setting.key, static_cast<int32_t>(setting.missing)); }
  void operator()(uint8_t* target) const { *target = Int() != 0; }
  void operator()(bool* target) const { *target = Int() != 0; }
  void operator()(int32_t* target) const { *target = Int(); }
  void operator()(uint32_t* target) const { *target = ReadUInt(ini, setting.key, static_cast<uint32_t>(setting.missing)); }
  void operator()(float* target) const { *target = ReadFloat(ini, setting.key, setting.missing); }
};

struct SettingWriter {
  CIniFile& ini;
  const char* key;
  void operator()(const uint8_t* value) const { ini.SetBool(key, *value != 0); }
  void operator()(const bool* value) const { ini.SetBool(key, *value); }
  void operator()(const int32_t* value) const { ini.SetInt(key, *value); }
  void operator()(const uint32_t* value) const { ini.SetUInt(key, *value); }
  void operator()(const float* value) const { ini.SetFloat(key, *value); }
};

// Calls visit(record, key) for every record of the main list, then of the chat-only list, with the key its
// sections use.
template <typename Visit>
void ForEachEffectKey(Visit visit) {
  for (CChaosEffect* effect : g_ChaosEffects) visit(*effect, std::string(effect->GetIniKey()));
  for (CChaosEffect* effect : g_CheatOnlyEffects) visit(*effect, kCheatOnlyKeyPrefix + std::string(effect->GetIniKey()));
}

// The file keeps the player's own values of what effects hold for a while: while it is read or written they stand
// in their globals, and what the effects hold goes back in after (a value read is his, and stands once they end).
template <typename Work>
void WithPlayersOwnValues(Work work) {
  TimeBetweenEffectsHold().ChangeOwn([&] { ChaosDisplayLookHold().ChangeOwn(work); });
}

void ReadSettingsSection(CIniFile& ini) {
  if (!ini.HasSection(kSettingsSection)) return;
  WithPlayersOwnValues([&] {
    for (const SettingKey& setting : kSettingKeys) std::visit(SettingReader{ini, setting}, setting.target);
  });
  KeepVoteCommandsTypable();  // a hand-edited file is held to the voting page's rule
  // A hand-edited difficulty outside the five would be a name for the banner, another for the menu, and half
  // the rules: held to the nearest one, once, here.
  g_nDifficulty = std::clamp(g_nDifficulty, 0, kUltraNightmare);
  std::snprintf(g_szTwitchChannel, sizeof g_szTwitchChannel, "%s", ini.GetString("TwitchChannel", "").c_str());
  if (ReadInt(ini, "ConnectToTwitch", 0) != 0 && !g_bChatConnected) ConnectToChat();
  // Never off: a file saved with chaos off leaves a running chaos alone.
  if (ReadInt(ini, "ChaosEnabled", 0) != 0 && !g_bChaosEnabled) ToggleChaos();
}

// A stored length is taken only when it was stored for the registered length the record has now.
void ReadLengths(CIniFile& ini) {
  if (!ini.HasSection(kLengthsSection)) return;
  // Without the defaults section the stored defaults are looked up among the lengths themselves.
  const char* defaults = ini.HasSection(kDefaultLengthsSection) ? kDefaultLengthsSection : kLengthsSection;
  ForEachEffectKey([&](CChaosEffect& effect, const std::string& key) {
    ini.HasSection(defaults);
    if (ReadInt(ini, key.c_str(), 0) != effect.m_nDefaultDuration) return;
    ini.HasSection(kLengthsSection);
    const int32_t length = ReadInt(ini, key.c_str(), 0);
    if (length >= kMinStoredDuration) effect.m_nDuration = length;
  });
}

void ReadEnableBytes(CIniFile& ini) {
  if (!ini.HasSection(kEnabledSection)) return;
  ForEachEffectKey([&](CChaosEffect& effect, const std::string& key) {
    effect.m_bEnabled = ReadInt(ini, key.c_str(), 1) != 0;
    effect.m_bCheatEnabled = ReadInt(ini, (key + "_CheatEnabled").c_str(), 1) != 0;
    effect.m_bSubEnabled = ReadInt(ini, (key + "_SubEnabled").c_str(), 1) != 0;
  });
}

std::string PathInVelmoraFolder(const char* name) {
  kit::CreateDirectory(MakeGamePath("Velmora"));  // an existing folder is fine; a failure shows in the save
  return MakeGamePath(name);
}

// The persistent runs as the file holds them, one line each: whether the file needs writing again.
std::string PersistentRunsDigest() {
  std::string digest;
  for (size_t i = 0; i < g_ActiveEffects.size(); ++i) {
    const CActiveEffectSlot& slot = g_ActiveEffects[i];
    if (!slot.IsUsed() || !slot.m_Effect.IsPersistent()) continue;
    const CChaosEffect& run = slot.m_Effect;
    digest += std::to_string(i) + '\n' + (run.m_szRegisteredName ? run.m_szRegisteredName : "") + '\n' +
              (run.m_szName ? run.m_szName : "") + '\n' + (run.m_bStartedByCheat ? '1' : '0') + '\n';
  }
  return digest;
}

// The most runs of one record the scheduler can have going at once: the shared schedule may draw a record again at
// every interval while its earlier runs go on, so a run of duration d overlaps at most d / interval starts of its
// own (rounded up, itself included). The longer of the record's two durations, as a start may give either.
int MostRunsAtOnce(const CChaosEffect& record) {
  const int64_t interval = std::max(g_nTimeBetweenEffects, kMinTimeBetweenEffects);
  const int64_t duration = std::max({record.m_nDuration, record.m_nDefaultDuration, 1});
  return static_cast<int>(std::min<int64_t>((duration + interval - 1) / interval, kMaxActiveEffects));
}

int RunsOf(const CChaosEffect* record) {
  return static_cast<int>(std::count_if(g_ActiveEffects.begin(), g_ActiveEffects.end(),
                                        [&](const CActiveEffectSlot& slot) { return slot.m_pSource == record; }));
}

// A stored display name the run may take: the record's own, or the record's name with a note in brackets behind
// it, as a chat cheat ("Double Subs (viewer42)") or a reward names its run. Any other text is no name of this
// effect's, and the run keeps the record's.
bool IsStoredNameOf(const CChaosEffect& record, std::string_view name) {
  const std::string_view own = record.m_szName != nullptr ? record.m_szName : "";
  if (name == own) return true;
  return name.size() > own.size() + 3 && name.substr(0, own.size()) == own &&
         name.substr(own.size(), 2) == " (" && name.back() == ')';
}

// What this process last wrote to the persistent-effects file; nothing before its first save.
bool g_bPersistentFileWritten = false;
std::string g_PersistentFileDigest;
// Cleared by the first game-logic phase in which chaos runs.
bool g_bPersistentRestorePending = true;
// A run started or ended before that phase: the file still holds the last session's runs, written after the restore.
bool g_bPersistentSaveDeferred = false;

}  // namespace

std::string GetChaosSettingsPath() { return PathInVelmoraFolder("Velmora/Velmora_Chaos.ini"); }

std::string GetPersistentEffectsPath() { return PathInVelmoraFolder("Velmora/Velmora_Chaos_PersistentEffects.ini"); }

void LoadChaosSettings() {
  CIniFile ini(GetChaosSettingsPath(), true);
  ApplyChaosSettings(ini);
}

void ApplyChaosSettings(CIniFile& ini) {
  // Chaos is switched on before the lengths and enable bytes below apply.
  ReadSettingsSection(ini);
  ReadLengths(ini);
  ReadEnableBytes(ini);
}

void SaveChaosSettings(bool chaosEnabled) {
  CIniFile ini(GetChaosSettingsPath(), true);
  WriteChaosSettings(ini, chaosEnabled);
  // A save that fails keeps the old file whole; the write test warns when chaos is switched.
  ini.Save();
}

void WriteChaosSettings(CIniFile& ini, bool chaosEnabled) {
  // The voting effects' lengths follow the interval at the voting update: worked out for the interval written while
  // the file is written, and for the one in force again after.
  WithPlayersOwnValues([&] {
    ApplyEffectRules(RuleMoment::kVotingUpdate);
    ini.SelectSection(kSettingsSection);
    for (const SettingKey& setting : kSettingKeys) std::visit(SettingWriter{ini, setting.key}, setting.target);
    ini.SetBool("ConnectToTwitch", g_bChatConnected);
    ini.SetCString("TwitchChannel", g_szTwitchChannel);
    ini.SetBool("ChaosEnabled", chaosEnabled);
    ini.SetBool("m_bEnableByDefault", g_bEnableByDefault != 0);

    ini.SelectSection(kEnabledSection);
    ForEachEffectKey([&](const CChaosEffect& effect, const std::string& key) {
      ini.SetIntStdKey(key, effect.m_bEnabled);
      ini.SetIntStdKey(key + "_CheatEnabled", effect.m_bCheatEnabled);
      ini.SetIntStdKey(key + "_SubEnabled", effect.m_bSubEnabled);
    });
    ini.SelectSection(kDefaultLengthsSection);
    ForEachEffectKey(
        [&](const CChaosEffect& effect, const std::string& key) { ini.SetIntStdKey(key, effect.m_nDefaultDuration); });
    ini.SelectSection(kLengthsSection);
    ForEachEffectKey([&](const CChaosEffect& effect, const std::string& key) { ini.SetIntStdKey(key, effect.m_nDuration); });
  });
  ApplyEffectRules(RuleMoment::kVotingUpdate);
}

void SaveChaosSettingsAsIs() { SaveChaosSettings(g_bChaosEnabled); }

void SaveChaosSettingsWithChaosOn() { SaveChaosSettings(true); }

void SavePersistentEffects() {
  // Until the restore has read the last session's runs back, writing the file would lose them.
  if (g_bPersistentRestorePending) {
    g_bPersistentSaveDeferred = true;
    return;
  }
  // Every start and end asks; the file changes only when a persistent run came or went.
  std::string digest = PersistentRunsDigest();
  if (g_bPersistentFileWritten && digest == g_PersistentFileDigest) return;
  CIniFile ini(GetPersistentEffectsPath(), false);
  for (size_t i = 0; i < g_ActiveEffects.size(); ++i) {
    const CActiveEffectSlot& slot = g_ActiveEffects[i];
    if (!slot.IsUsed() || !slot.m_Effect.IsPersistent()) continue;
    const CChaosEffect& run = slot.m_Effect;
    ini.SelectSection(std::to_string(i));
    ini.SetText("Effect", run.m_szRegisteredName);
    ini.SetText("Name", run.m_szName);
    ini.SetBool("CheatCode", run.m_bStartedByCheat != 0);
  }
  g_bPersistentFileWritten = ini.Save();
  g_PersistentFileDigest = std::move(digest);
}

void RestorePersistentEffects() {
  // Waits for the game folder: chaos may run in the first frame's game-logic step, before the frame work takes it.
  if (!g_bPersistentRestorePending || !IsGameDirectorySet()) return;
  g_bPersistentRestorePending = false;
  CIniFile ini(GetPersistentEffectsPath(), true);
  bool restored = false;
  for (int i = 0; i < kMaxActiveEffects; ++i) {
    if (!ini.HasSection(std::to_string(i))) continue;
    // A name no effect has is skipped, and so is a copy beyond what the scheduler could have had running.
    CChaosEffect* record = FindEffectByName(ini.GetString("Effect", "").c_str());
    if (record == nullptr || RunsOf(record) >= MostRunsAtOnce(*record)) continue;
    CActiveEffectSlot* slot = StartEffect(record);
    if (slot == nullptr) continue;
    // A hand-edited entry without a name, or with a name that is not this effect's, keeps the record's.
    const std::string name = ini.GetString("Name", "");
    if (!name.empty() && IsStoredNameOf(*record, name)) slot->Rename(name.c_str());
    if (ini.GetString("CheatCode", "0") != "0") slot->m_Effect.m_bStartedByCheat = 1;
    restored = true;
  }
  // The starts wrote the file before the stored names and marks were back on the runs.
  if (restored || g_bPersistentSaveDeferred) SavePersistentEffects();
}

bool TestSettingsWritable() {
  bool saved = false;
  {
    CIniFile ini(kPermissionTestFile, true);
    ini.SelectSection("a");
    ini.SetText("b", "c");
    saved = ini.Save();
  }
  CIniFile check(kPermissionTestFile, true);
  // A test file left behind by an earlier failed test reads back whatever this save did.
  if (!saved || !check.HasSection("a") || check.GetString("b", "") != "c") return false;
  kit::RemoveFile(kPermissionTestFile);
  return true;
}

SharedHostValue<ChaosDisplayLook>& ChaosDisplayLookHold() {
  static SharedHostValue<ChaosDisplayLook> hold{CurrentChaosDisplayLook, SetChaosDisplayLook};
  return hold;
}

ChaosDisplayLook CurrentChaosDisplayLook() {
  return {g_fDisplayPosX,       g_fDisplayPosY,     g_fDisplaySize,  g_fDisplayTextSize, g_fDisplayTextOffset,
          g_nDisplayJustify,   g_bSeparatedDisplay, g_bSeparatedDisplayInv, g_bDisplayBackgroundRect, g_bDisplayGoUp,
          g_nDisplayRed,       g_nDisplayGreen,    g_nDisplayBlue,  g_nDisplayAlpha,
          g_fDisplayRectSizeX, g_fDisplayRectSizeY};
}

void SetChaosDisplayLook(const ChaosDisplayLook& look) {
  g_fDisplayPosX = look.posX;
  g_fDisplayPosY = look.posY;
  g_fDisplaySize = look.size;
  g_fDisplayTextSize = look.textSize;
  g_fDisplayTextOffset = look.textOffset;
  g_nDisplayJustify = look.justify;
  g_bSeparatedDisplay = look.separated != 0;
  g_bSeparatedDisplayInv = look.separatedInv != 0;
  g_bDisplayBackgroundRect = look.backgroundRect != 0;
  g_bDisplayGoUp = look.goUp != 0;
  g_nDisplayRed = look.red;
  g_nDisplayGreen = look.green;
  g_nDisplayBlue = look.blue;
  g_nDisplayAlpha = look.alpha;
  g_fDisplayRectSizeX = look.rectSizeX;
  g_fDisplayRectSizeY = look.rectSizeY;
}
