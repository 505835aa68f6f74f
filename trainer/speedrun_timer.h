#pragma once
// The speedrun timer: a run clock on the HUD that starts by itself on a new game, can leave out loading and
// pause time or count in full real time on a task of its own, and records a split each time the host passes
// its autosave point. Configured only through Velmora/SpeedrunTimer.ini, where the clock and the split index
// are kept too, so a run continues after the game is restarted.
#include <cstdint>
#include <mutex>

#include "core/frame_timer.h"

// Keys of the section Settings of Velmora/SpeedrunTimer.ini.
extern uint8_t g_bSpeedrunEnabled;       // Enabled
extern uint8_t g_bSpeedrunLoadless;      // Loadless: the clock stands still while the game loads or is paused
extern uint8_t g_bSpeedrunFullRealTime;  // FullRealTime: only the task advances the clock, every 10 ms
extern uint8_t g_bSpeedrunPrintSplits;   // PrintSplits
extern uint8_t g_bSpeedrunSaveOnSplits;  // SaveOnSplits
extern uint8_t g_bSpeedrunSaveAlways;    // SaveAlways: every frame once 5 s of game time have passed
extern float g_fSpeedrunXPos;            // XPos
extern float g_fSpeedrunYPos;            // YPos
extern float g_fSpeedrunYSpacing;        // YSpacing: the split line sits this x Size above the clock
extern float g_fSpeedrunSize;            // Size
extern double g_dSpeedrunTime;           // Time: the run clock, seconds
extern int32_t g_nSpeedrunCurrentSplit;  // CurrentSplit: the index of the next split

// Run state, under g_SpeedrunRunMutex like the clock and the split index.
extern double g_dSpeedrunLastSplitTime;   // the clock at the last split
extern double g_dSpeedrunSplitShowTime;   // timer seconds the last split stays on screen
extern CFrameTimer g_SpeedrunFrameTimer;  // real time, at most 1/15 s a step
extern double g_dSpeedrunSaveTimer;       // game seconds towards SaveAlways
extern bool g_bSpeedrunTaskPending;       // the task is started by the first frame

struct CSplitSlot {
  uint8_t valid = 0;
  double totalTime = 0.0;  // the run clock at the split
  double splitTime = 0.0;  // the time since the previous split
};
inline constexpr int kSplitSlots = 1024;
extern CSplitSlot g_aRunSplits[kSplitSlots];   // this run
extern CSplitSlot g_aGoldSplits[kSplitSlots];  // the best segment of each split
extern CSplitSlot g_aPbSplits[kSplitSlots];    // the personal-best run

// The run lock guards the run state, the frame timer and the split tables; the display lock is held while the
// timer is drawn or the task advances the clock. Always the run lock first.
extern std::mutex g_SpeedrunRunMutex;
extern std::mutex g_SpeedrunDisplayMutex;

// Per frame from the HUD step, which samples the host's loading state first; the first call starts the task.
void UpdateSpeedrunTimer();
// One pass of the task's loop: in full real time, one frame-timer step of the clock.
void RunSpeedrunTimerTaskStep();
// Stops the task and waits for it; it is not started again. The module's unload does this too.
void StopSpeedrunTimerTask();
// Adds the frame timer's last step to the clock, unless loading time is left out and the game loads. The caller
// holds both locks, or the run lock on the game thread outside full real time.
void AdvanceSpeedrunTime();
// The game thread, each frame: takes the camera's fade status and the two host pause bytes for IsGameLoading.
void SampleGameLoading();
// The camera's loading state, or either host pause byte, as last sampled: the task asks it too.
bool IsGameLoading();
// A new game: no mission attempted yet, a player ped, and no mission running.
bool CanStartSpeedrun();

// One split, from the autosave hook.
void RecordSpeedrunSplit();
// These four expect the run lock held.
void RecordSplitTimes(int i);
void StampSplit(CSplitSlot& slot);
double GetSplitDelta();
// Null outside 0..1023 or when the slot is not valid.
CSplitSlot* GetGoldSplit(int i);
CSplitSlot* GetPbSplit(int i);

void DrawSpeedrunTimer();
void DrawSpeedrunTime(double seconds, float yOffset, int red, int green, int blue);

// The start-up load calls it last; without the file's Settings section nothing changes. Also reads the split
// files back.
void LoadSpeedrunSettings();
void SaveSpeedrunSettings();
// Every slot of the table as sections "0" to "1023" of a new file.
void SaveSplitFile(const CSplitSlot* table, const char* fileName);
// The golds file, and the personal-best file when the run has beaten or gone past the personal best.
void FinishSplitFiles();
