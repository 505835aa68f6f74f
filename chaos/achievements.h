#pragma once
// Achievements: 61 fixed records with their progress, the per-frame checks that count and unlock them, the
// unlock pop-up queue and the file Pandrel/Achievements.ini. Nothing counts, unlocks or saves unless chaos and
// the achievements switch are both on; loading and the pop-ups are not gated.
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "trainer/trainer_settings_globals.h"

struct CAchievement {
  const char* id;  // the section name in the file and the key callers pass
  const char* title;
  const char* description;
  float descriptionScale = 1.0f;
  bool done = false;
  uint64_t timestamp = 0;  // seconds since 1970 of the unlock
  double progress = 0.0;   // the counter of a counting achievement; shown nowhere, kept in the file
  bool counted = true;     // counts towards the pop-up's total
};

inline constexpr int kAchievementCount = 61;
extern std::array<CAchievement, kAchievementCount> g_Achievements;

// The switch g_bAchievementsOn is a trainer setting (trainer/trainer_settings_globals.h).

// The unlocked records waiting for their pop-up, oldest first, under g_AchievementMutex.
extern std::vector<CAchievement*> g_AchievementPopups;
extern std::mutex g_AchievementMutex;
// Held for the whole of a load or a save of the file.
extern std::mutex g_AchievementFileMutex;
extern double g_dAchievementPopupTimer;  // game seconds the first pop-up has been on screen
extern int32_t g_nAchievementsCounted;

// Counters of the per-frame checks; five of them continue from the file's progress.
extern double g_dPlaytimeSeconds;
extern double g_dStationarySeconds;
extern double g_dDistributionPlaytime;  // the deals game's playtime; nothing here adds to it
extern uint32_t g_nDeathCount;
extern uint32_t g_nArrestCount;
extern int32_t g_nLastMissionAttempts;
extern bool g_bWasDeadLastFrame;
extern bool g_bWasBustedLastFrame;
// Game seconds since "You've been struck by" and "Euro Truck Simulator" last started (their starts zero them).
extern double g_dTruckTimerStruck;
extern double g_dTruckTimerEuro;
void RestartTruckTimerStruck();
void RestartTruckTimerEuro();
extern double g_dAchievementFrameSeconds;  // real seconds of the last frame, at most 1/15
extern double g_dAchievementSaveTimer;     // real seconds since the last periodic save

bool AreAchievementsEnabled();
// The first record with exactly this id; null for an id no record has.
CAchievement* FindAchievement(const char* id);
// Marks the record done, queues its pop-up and saves at once; an unknown or done id does nothing.
void UnlockAchievement(const char* id);
int CountDoneAchievements();

// Loads the file, then restores the counters; once, from the first frame.
void InitAchievements();
void LoadAchievements();
void SaveAchievements();
// Nothing unless achievements are enabled. The records are copied on the calling thread; with async the copy
// is written by the save thread. A copy older than one already written is never written over it.
void RequestAchievementSave(bool async);
void RestoreAchievementCounters();
// Waits until every requested save has been written: the unload and the tests wait here.
void WaitForAchievementSaves();


// The pop-up of the oldest unlock, once per HUD pass while no minigame is on screen.
void UpdateAchievementPopups();
void DrawAchievementPopup(const CAchievement* record);
