#include "trainer/speedrun_timer.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <string>
#include <thread>

#include "core/clock_parts.h"
#include "core/host_helpers.h"
#include "core/ini_file.h"
#include "core/module.h"
#include "core/queues.h"
#include "core/script_commands.h"
#include "core/settings.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"

uint8_t g_bSpeedrunEnabled = 0;
uint8_t g_bSpeedrunLoadless = 1;
uint8_t g_bSpeedrunFullRealTime = 0;
uint8_t g_bSpeedrunPrintSplits = 1;
uint8_t g_bSpeedrunSaveOnSplits = 1;
uint8_t g_bSpeedrunSaveAlways = 0;
float g_fSpeedrunXPos = 0.2f;
float g_fSpeedrunYPos = 0.9f;
float g_fSpeedrunYSpacing = 0.016f;
float g_fSpeedrunSize = 2.5f;
double g_dSpeedrunTime = 0.0;
int32_t g_nSpeedrunCurrentSplit = 0;

double g_dSpeedrunLastSplitTime = 0.0;
double g_dSpeedrunSplitShowTime = 0.0;
CFrameTimer g_SpeedrunFrameTimer;
double g_dSpeedrunSaveTimer = 0.0;
bool g_bSpeedrunTaskPending = true;

CSplitSlot g_aRunSplits[kSplitSlots];
CSplitSlot g_aGoldSplits[kSplitSlots];
CSplitSlot g_aPbSplits[kSplitSlots];

std::mutex g_SpeedrunRunMutex;
std::mutex g_SpeedrunDisplayMutex;

namespace {

constexpr const char* kSettingsFile = "Velmora/SpeedrunTimer.ini";
constexpr const char* kGoldsFile = "Velmora/SpeedrunTimer_Splits_Golds.ini";
constexpr const char* kPbFile = "Velmora/SpeedrunTimer_Splits_PB.ini";
constexpr const char* kSettingsSection = "Settings";

// What the last split found, for the split files (run lock).
bool g_bRunSplitsStamped = false;  // the run table holds splits of this run
bool g_bNewGold = false;
bool g_bAheadOfPb = false;
bool g_bRunFinished = false;  // the run has reached the personal best's last split
int g_nLastRecordedSplit = -1;

// The host's loading state as the game thread last saw it, each frame: the task reads this and never the host,
// whose routines and bytes belong to the game thread.
std::atomic<bool> g_bSampledGameLoading{false};

// The task: until the module goes (or a test stops it), every 10 ms one step. A task left running in unloaded
// code would crash the game, so the module's unload stops and joins it (not at process exit: LeftAtProcessExit).
class SpeedrunTask {
 public:
  ~SpeedrunTask() { Stop(); }

  void Start() {
    std::lock_guard lock(mutex_);
    if (!stopped_ && !thread_.joinable()) thread_ = std::thread(&SpeedrunTask::Run, this);
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    while (!stopped_) {
      lock.unlock();
      RunSpeedrunTimerTaskStep();
      lock.lock();
      wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stopped_; });
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopped_ = false;
  std::thread thread_;
};

// Built after the state it reads, so it is stopped before any of it goes.
LeftAtProcessExit<SpeedrunTask> g_SpeedrunTask;

void ResetRun() {
  g_dSpeedrunTime = 0.0;
  g_dSpeedrunLastSplitTime = 0.0;
  g_nSpeedrunCurrentSplit = 0;
  if (g_bRunSplitsStamped) {
    std::fill(std::begin(g_aRunSplits), std::end(g_aRunSplits), CSplitSlot{});
    g_bRunSplitsStamped = false;
  }
}

// The run lock is held.
void WriteSettingsFile() {
  CIniFile ini(kSettingsFile, true);
  ini.SelectSection(kSettingsSection);
  ini.SetBool("Enabled", g_bSpeedrunEnabled);
  ini.SetBool("Loadless", g_bSpeedrunLoadless);
  ini.SetBool("FullRealTime", g_bSpeedrunFullRealTime);
  ini.SetBool("PrintSplits", g_bSpeedrunPrintSplits);
  ini.SetBool("SaveOnSplits", g_bSpeedrunSaveOnSplits);
  ini.SetBool("SaveAlways", g_bSpeedrunSaveAlways);
  ini.SetFloat("XPos", g_fSpeedrunXPos);
  ini.SetFloat("YPos", g_fSpeedrunYPos);
  ini.SetFloat("YSpacing", g_fSpeedrunYSpacing);
  ini.SetFloat("Size", g_fSpeedrunSize);
  ini.SetDouble("Time", g_dSpeedrunTime);
  ini.SetInt("CurrentSplit", g_nSpeedrunCurrentSplit);
  ini.Save();
}

// The file is edited by hand: a value that is not a number (or not a finite one) leaves the key's default.
void ReadByte(const CIniFile& ini, const char* key, uint8_t fallback, uint8_t& target) {
  int32_t value = fallback;
  ParseInt(ini.GetString(key, "").c_str(), value);
  target = value != 0;
}
void ReadFloat(const CIniFile& ini, const char* key, float fallback, float& target) {
  float value = fallback;
  target = ParseFloat(ini.GetString(key, "").c_str(), value) && std::isfinite(value) ? value : fallback;
}
double ReadTime(const CIniFile& ini, const char* key) {
  double value = 0.0;
  return ParseDouble(ini.GetString(key, "").c_str(), value) && std::isfinite(value) ? value : 0.0;
}

void ReadSplitFile(CSplitSlot* table, const char* fileName) {
  CIniFile ini(fileName, true);
  for (int i = 0; i < kSplitSlots; ++i) {
    CSplitSlot& slot = table[i];
    slot = {};
    if (!ini.HasSection(std::to_string(i))) continue;
    uint8_t valid = 0;
    ReadByte(ini, "Valid", 0, valid);
    slot.splitTime = ReadTime(ini, "SplitTime");
    slot.totalTime = ReadTime(ini, "TotalTime");
    slot.valid = valid;
  }
}

void CopyRunOverPb() {
  // Only the slots this run stamped: splits from before a restart of the game are not in the run table, and the
  // personal best keeps its own for them.
  for (int i = 0; i < kSplitSlots; ++i)
    if (g_aRunSplits[i].valid) g_aPbSplits[i] = g_aRunSplits[i];
}

}  // namespace

void UpdateSpeedrunTimer() {
  SampleGameLoading();
  if (g_bSpeedrunTaskPending) {
    g_SpeedrunTask->Start();
    g_bSpeedrunTaskPending = false;
  }
  std::lock_guard run(g_SpeedrunRunMutex);
  if (!g_bSpeedrunFullRealTime) g_SpeedrunFrameTimer.Update();
  if (g_bSpeedrunEnabled) {
    if (!g_bSpeedrunFullRealTime) AdvanceSpeedrunTime();
    // Holds the clock at 0 on every frame of a fresh new game, so it counts from the first frame after.
    if (CanStartSpeedrun()) ResetRun();
    if (g_bSpeedrunSaveAlways) {
      // Never reset: past 5 s the file is written on every frame.
      g_dSpeedrunSaveTimer += GetFrameSeconds();
      if (g_dSpeedrunSaveTimer > 5.0) WriteSettingsFile();
    }
    DrawSpeedrunTimer();
  } else {
    g_dSpeedrunTime = 0.0;
    g_dSpeedrunSplitShowTime = 0.0;
    g_dSpeedrunLastSplitTime = 0.0;
    g_nSpeedrunCurrentSplit = 0;
  }
}

void RunSpeedrunTimerTaskStep() {
  std::lock_guard run(g_SpeedrunRunMutex);
  if (!g_bSpeedrunEnabled || !g_bSpeedrunFullRealTime) return;
  std::lock_guard display(g_SpeedrunDisplayMutex);
  g_SpeedrunFrameTimer.Update();
  AdvanceSpeedrunTime();
}

void StopSpeedrunTimerTask() {
  g_SpeedrunTask->Stop();
  g_bSpeedrunTaskPending = false;
}

void AdvanceSpeedrunTime() {
  if (g_bSpeedrunLoadless && IsGameLoading()) return;
  const double delta = g_SpeedrunFrameTimer.delta;
  g_dSpeedrunTime += delta;
  if (g_dSpeedrunSplitShowTime > 0.0) g_dSpeedrunSplitShowTime -= delta;
}

void SampleGameLoading() {
  g_bSampledGameLoading = kCameraGetState(kTheCamera.Addr()) == 2 || kUserPause.Read() != 0 || kCodePause.Read() != 0;
}

bool IsGameLoading() { return g_bSampledGameLoading; }

bool CanStartSpeedrun() { return GetMissionAttemptCount() == 0 && GetLocalPlayerPed() != 0 && !ScriptQueryD(); }

void RecordSpeedrunSplit() {
  std::lock_guard run(g_SpeedrunRunMutex);
  if (g_bSpeedrunPrintSplits) {
    const int i = g_nSpeedrunCurrentSplit;
    // A hand-edited index at the top of the range stays there rather than wrapping round.
    if (i < INT32_MAX) g_nSpeedrunCurrentSplit = i + 1;
    g_bNewGold = false;
    RecordSplitTimes(i);
    g_dSpeedrunLastSplitTime = g_dSpeedrunTime;
    g_dSpeedrunSplitShowTime = 5.0;
    // With the timer off the clock stands at 0: such a split is no run's, and a gold of 0 s in the file could
    // never be beaten once the timer is switched on.
    if (i >= 0 && i < kSplitSlots && g_bSpeedrunEnabled) {
      g_nLastRecordedSplit = i;
      FinishSplitFiles();
    }
  }
  if (g_bSpeedrunSaveOnSplits) WriteSettingsFile();
}

void RecordSplitTimes(int i) {
  if (i < 0 || i >= kSplitSlots) return;
  CSplitSlot& gold = g_aGoldSplits[i];
  if (!gold.valid) {
    StampSplit(gold);
    g_bNewGold = true;
  }
  const double split = GetSplitDelta();
  const CSplitSlot* pb = GetPbSplit(i);
  if (GetGoldSplit(i) != nullptr && pb != nullptr) {
    if (gold.splitTime > split) {
      StampSplit(gold);
      g_bNewGold = true;
    }
    g_bAheadOfPb = pb->totalTime > g_dSpeedrunTime;
  } else {
    g_bAheadOfPb = true;
  }
  g_bRunFinished = pb != nullptr && GetPbSplit(i + 1) == nullptr;
  StampSplit(g_aRunSplits[i]);
  g_bRunSplitsStamped = true;
}

void StampSplit(CSplitSlot& slot) {
  slot.valid = 1;
  slot.totalTime = g_dSpeedrunTime;
  slot.splitTime = GetSplitDelta();
}

double GetSplitDelta() { return g_dSpeedrunTime - g_dSpeedrunLastSplitTime; }

CSplitSlot* GetGoldSplit(int i) {
  return i >= 0 && i < kSplitSlots && g_aGoldSplits[i].valid ? &g_aGoldSplits[i] : nullptr;
}

CSplitSlot* GetPbSplit(int i) { return i >= 0 && i < kSplitSlots && g_aPbSplits[i].valid ? &g_aPbSplits[i] : nullptr; }

void DrawSpeedrunTimer() {
  if (!g_bSpeedrunEnabled) return;
  std::lock_guard display(g_SpeedrunDisplayMutex);
  if (g_dSpeedrunSplitShowTime > 0.0)
    DrawSpeedrunTime(g_dSpeedrunLastSplitTime, -g_fSpeedrunYSpacing, 87, 87, 87);
  DrawSpeedrunTime(g_dSpeedrunTime, 0.0f, 255, 255, 255);
}

void DrawSpeedrunTime(double seconds, float yOffset, int red, int green, int blue) {
  // The parts of the magnitude behind the sign: parts of a negative time would each carry their own minus.
  const CClockParts clock = SplitSecondsToClock(std::fabs(seconds));
  const int hundredths = clock.milliseconds / 10;
  const char* sign = seconds < 0.0 ? "-" : "";
  auto pad = [](int value) { return value < 10 ? "0" : ""; };
  char text[64];
  if (clock.hours == 0)
    std::snprintf(text, sizeof text, "%s%s%d:%s%d.%s%d", sign, pad(clock.minutes), clock.minutes, pad(clock.seconds),
                  clock.seconds, pad(hundredths), hundredths);
  else
    std::snprintf(text, sizeof text, "%s%d:%s%d:%s%d.%s%d", sign, clock.hours, pad(clock.minutes), clock.minutes,
                  pad(clock.seconds), clock.seconds, pad(hundredths), hundredths);
  CTextStyle style;
  style.red = red;
  style.green = green;
  style.blue = blue;
  style.scale = g_fSpeedrunSize;
  QueueStyledText(&style, g_fSpeedrunXPos, yOffset * g_fSpeedrunSize + g_fSpeedrunYPos, text);
}

void LoadSpeedrunSettings() {
  std::lock_guard run(g_SpeedrunRunMutex);
  ReadSplitFile(g_aGoldSplits, kGoldsFile);
  ReadSplitFile(g_aPbSplits, kPbFile);
  CIniFile ini(kSettingsFile, true);
  if (!ini.HasSection(kSettingsSection)) return;
  ReadByte(ini, "Enabled", 0, g_bSpeedrunEnabled);
  ReadByte(ini, "Loadless", 1, g_bSpeedrunLoadless);
  ReadByte(ini, "FullRealTime", 0, g_bSpeedrunFullRealTime);
  ReadByte(ini, "PrintSplits", 1, g_bSpeedrunPrintSplits);
  ReadByte(ini, "SaveOnSplits", 1, g_bSpeedrunSaveOnSplits);
  ReadByte(ini, "SaveAlways", 0, g_bSpeedrunSaveAlways);
  ReadFloat(ini, "XPos", 0.2f, g_fSpeedrunXPos);
  ReadFloat(ini, "YPos", 0.9f, g_fSpeedrunYPos);
  ReadFloat(ini, "YSpacing", 0.016f, g_fSpeedrunYSpacing);
  ReadFloat(ini, "Size", 1.0f, g_fSpeedrunSize);
  g_dSpeedrunTime = ReadTime(ini, "Time");
  int32_t split = 0;
  ParseInt(ini.GetString("CurrentSplit", "").c_str(), split);
  g_nSpeedrunCurrentSplit = split;
}

void SaveSpeedrunSettings() {
  std::lock_guard run(g_SpeedrunRunMutex);
  WriteSettingsFile();
}

void SaveSplitFile(const CSplitSlot* table, const char* fileName) {
  CIniFile ini(fileName, false);
  for (int i = 0; i < kSplitSlots; ++i) {
    ini.SelectSection(std::to_string(i));
    ini.SetBool("Valid", table[i].valid != 0);
    ini.SetDouble("SplitTime", table[i].splitTime);
    ini.SetDouble("TotalTime", table[i].totalTime);
  }
  ini.Save();
}

void FinishSplitFiles() {
  if (g_bNewGold) SaveSplitFile(g_aGoldSplits, kGoldsFile);
  // The personal best is this run once it has gone past the personal best's last split, or reached that split
  // ahead of it.
  if (g_bAheadOfPb && (GetPbSplit(g_nLastRecordedSplit) == nullptr || g_bRunFinished)) {
    CopyRunOverPb();
    SaveSplitFile(g_aPbSplits, kPbFile);
  }
}
