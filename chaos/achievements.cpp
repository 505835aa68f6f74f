/*
 * Keeps the achievement records, unlocks them and carries their state to and from the ini file.
 * InitAchievements fills g_Achievements from the file and then seeds five running counters from
 * the records' progress. UnlockAchievement marks a record, queues its pop-up under
 * g_AchievementMutex and saves on the calling thread, while an async request hands a copy to one
 * worker thread. Both kinds of save go through TakeSnapshot and WriteSnapshot, so the worker never
 * reads the changing fields of the records. g_AchievementFileMutex puts loads and writes in
 * sequence, and the snapshot numbers settle which copy wins.
 */
#include "chaos/achievements.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "chaos/scheduler.h"
#include "core/ini_file.h"
#include "core/module.h"
#include "core/settings.h"
#include "kit/files.h"
#include "kit/platform.h"

// clang-format off
std::array<CAchievement, kAchievementCount> g_Achievements{{
    {"geoguessr_expire", "Time Wasted Successfully", "Let Forced Geoguessr run out without reaching the target", 0.8f},
    {"big_debt", "Money Broke", "Reach 3 million in debt"},
    {"butt_rights", "Butt Rights", "Butt Rights"},
    {"all_text_replacers", "Is this even English?", "Have all text modifiers active at once"},
    {"many_jesus", "Reach out and touch faith", "Have 5 or more Jesuses on the map at once"},
    {"big_rigs_fast", "WE'VE GONE TO PLAID", "Reach 1000km/h with Big Rigs Handling active"},
    {"sabotage_godmode", "EZ Dodge", "Survive an Kill Player attempt because of Godmode", 0.85f},
    {"nfs_survived", "Shut up and pull a wire", "Survive Need for Speed"},
    {"double_flip", "Back to Normal", "Get Australia Mode while Flip Screen is active"},
    {"chance_blown", "It Finally Happened!", "Get killed by a 1% chance effect"},
    {"portrait_ception", "Blind", "Get Portrait Mode and Anti-Portrait Mode at once", 0.9f},
    {"the_corner", "IT DID THE THING!!!", "Get the DVD Screensaver to hit the corner"},
    {"many_effects", "WHAT ARE YOU GUYS DRINKING?!?!", "Have 20 effects active simultaneously"},
    {"bhop_fast", "Too much for kelder", "Reach 300km/h with Half-Life movement"},
    {"many_tables", "System of a Down fan", "Have 25 or more tables on the map"},
    {"many_butts", "Butt butt butt butt", "Get 4 or more Sprocketjaws simultaneously"},
    {"all_trucks", "You've been struck by", "Get both TRUCK effects in under 5 minutes", 0.9f},
    {"geoguessr_restart", "Not getting out that easy", "Restart the game with Forced Geoguessr active", 0.95f},
    {"very_high", "Liberty City Space Program", "Get flung 3km above the map"},
    {"takedamage_kill", "Deadly on Rare Occasions", "Get killed by Take Damage"},
    {"many_effects_disabled", "Malding Intensifies", "Disable 5 or more effects"},
    {"busted_condition_1", "Skill Issue", "Get busted"},
    {"many_blips", "Radar malfunction", "Have 10 or more large radar blips at once"},
    {"no_shooting_failed", "Forgot To Read", "Get killed by No Shooting Allowed"},
    {"playtime_1h", "A Taste of Things to Come", "Reach 1 hour of playtime"},
    {"playtime_10h", "Slowrun", "Reach 10 hours of playtime"},
    {"playtime_30h", "Longplay", "Reach 30 hours of playtime"},
    {"playtime_69h", "We did it, chat!", "Reach 69 hours of playtime"},
    {"deaths_50", "Hospital Tourist", "Die 50 times"},
    {"deaths_100", "Hospital Frequenter", "Die 100 times"},
    {"deaths_250", "Hospital Veteran", "Die 250 times"},
    {"deaths_500", "Jesus would be proud", "Die 500 times"},
    {"busted_10", "Major Skill Issue", "Get arrested 10 times"},
    {"flying_cars_10km", "Flight School Complete", "Travel 10km with Flying Cars"},
    {"flying_cars_50km", "Frequent Flyer", "Travel 50km with Flying Cars"},
    {"travel_100km", "Sightseeing Tour", "Travel 100km"},
    {"travel_1000km", "Around The World", "Travel 1000km"},
    {"missiontry_500", "Keep trying, you'll get it", "Attempt 500 missions"},
    {"very_very_wide", "W I D E R", "Get W I D E while Wide Player is active"},
    {"stationary_60min", "Take Your Time", "Spend 60 minutes completely stationary"},
    {"win_pong", "Back to the 70s", "Win a game of Pong"},
    {"win_pong_ace", "Pong Master", "Win a game of Pong in one hit"},
    {"win_pong_hardcore", "God Gamer", "Win a game of Hardcore Pong"},
    {"win_pong_hardcore_ace", "I applaud you, holy fuck", "Win a game of Hardcore Pong in one hit"},
    {"tetris_level10", "Grand Master", "Get to Level 10 in Tetris"},
    {"tetris_chat_level", "Competent Chat", "Get 10 lines in Chat Controls Tetris"},
    {"guitarhero_fc", "Legend of Rock", "Hit all notes in Guitar Hero"},
    {"guitarhero_minus1", "-1 King", "Miss only one note in Guitar Hero"},
    {"snake_50", "Snake? SNAAAAAKE!!!", "Get 50 points in Snake"},
    {"pvz_jesus", "Pepegas vs Jesus", "Meet Jesus in Plants vs Zombies"},
    {"pvz_superjesus", "Rigged from the Start", "Meet Super Jesus in Plants vs Zombies"},
    {"distribution_10", "Good luck, you'll need it", "Reach 10 deals in Forced Distribution"},
    {"distribution_50", "Asset Completed", "Finish Forced Distribution"},
    {"distribution_1h", "A Taste of Cherry", "Reach 1 hour of playtime in Distribution"},
    {"distribution_total_500", "Missed Opportunities", "Reach 500 total deals in Distribution"},
    {"distribution_total_1000", "Full-Time Job", "Reach 1000 total deals in Distribution"},
    {"distribution_failed_near_50", "Unfortunate", "Fail Forced Distribution with less than 10 deals left"},
    {"hlmov_noclip", "tovrinCD", "Enable noclip"},
    {"jesus_found_after_long_time", "Delayed Salvation", "Find Immortal Snail Jesus over 2 hours after he spawned"},
    {"play_minigame", "The Rabbithole", "Play a Chaos minigame"},
    {"minigame_record", "Record Setter", "Set a high score on a minigame leaderboard"},
}};
// clang-format on

std::vector<CAchievement*> g_AchievementPopups;
std::mutex g_AchievementMutex;
std::mutex g_AchievementFileMutex;

namespace {

constexpr const char* kAchievementsFolder = "Pandrel";
constexpr const char* kAchievementsFile = "Pandrel/Achievements.ini";

// What a save writes: every record's state as it was when the save was asked for. Copies are numbered in the
// order they are taken, so a slow periodic save never puts an older state over a newer one.
struct AchievementState {
  bool done;
  uint64_t timestamp;
  double progress;
};
struct AchievementSnapshot {
  // Real copies are numbered from 1, so 0 stands below every one of them.
  uint64_t sequence = 0;
  std::array<AchievementState, kAchievementCount> records{};
};

// A plain integer with no lock: two threads taking snapshots at once could give out the same
// number.
uint64_t g_nSnapshotsTaken = 0;  // the game thread's count
// It starts at 0, so the first copy, number 1, passes the age test in WriteSnapshot.
uint64_t g_nNewestSavedSnapshot = 0;  // under g_AchievementFileMutex

// Must run on the thread that changes the records. The copy is complete before the worker sees it,
// so later changes to the records wait for the next save.
AchievementSnapshot TakeSnapshot() {
  AchievementSnapshot snapshot;
  snapshot.sequence = ++g_nSnapshotsTaken;
  for (int i = 0; i < kAchievementCount; ++i) {
    const CAchievement& record = g_Achievements[i];
    snapshot.records[i] = {record.done, record.timestamp, record.progress};
  }
  return snapshot;
}

// The lock covers the age test, the write and the update of the newest number, so two saves cannot
// interleave. Example: copy 7 waits for the worker while an unlock writes copy 8 directly; when 7
// gets the lock, 7 < 8 and it returns without touching the file.
void WriteSnapshot(const AchievementSnapshot& snapshot) {
  std::lock_guard lock(g_AchievementFileMutex);
  // Before the first frame has loaded the file (and taken the game folder) a save would replace it.
  if (snapshot.sequence < g_nNewestSavedSnapshot || !IsGameDirectorySet()) return;
  CIniFile ini(MakeGamePath(kAchievementsFile), false);
  for (int i = 0; i < kAchievementCount; ++i) {
    const AchievementState& state = snapshot.records[i];
    // Untouched records get no section, and LoadAchievements leaves a record without a section as
    // it is. Written as a negated comparison, the test also treats a NaN progress as nothing to
    // keep.
    if (!state.done && !(state.progress > 0.0)) continue;
    // The snapshot holds no ids: position i ties a state to its record, so the order of
    // g_Achievements must not change while the program runs.
    ini.SelectSection(g_Achievements[i].id);
    ini.SetBool("Done", state.done);
    ini.SetUInt64("Timestamp", state.timestamp);
    ini.SetDouble("Progress", state.progress);
  }
  // Without its folder no unlock would ever be kept.
  kit::CreateDirectory(MakeGamePath(kAchievementsFolder));
  // The number moves on only after a successful save. If copy 8 fails, a waiting copy 7 can still
  // be written, which is better than keeping neither.
  if (ini.Save()) g_nNewestSavedSnapshot = snapshot.sequence;
}

// One thread writes the periodic saves, the newest request first: a request made while a write is under way
// replaces any older one still waiting. It is started on first use and joined when the module goes (not at process
// exit: LeftAtProcessExit).
class AchievementSaveThread {
 public:
  // The flag is set under the mutex so that Run cannot miss it between testing its condition and
  // going to sleep. The lock is released before the join because Run needs it to wake up and
  // finish.
  ~AchievementSaveThread() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    // Without a single async request no thread was started, and joining one that is not joinable
    // would throw.
    if (thread_.joinable()) thread_.join();
  }

  void Request(const AchievementSnapshot& snapshot) {
    {
      // A thread started here blocks on this mutex at the top of Run until the block ends. It then
      // finds pending_ already set, so it needs no notification; the one below is for a thread
      // that is already asleep.
      std::lock_guard lock(mutex_);
      pending_ = snapshot;
      if (!thread_.joinable()) thread_ = std::thread(&AchievementSaveThread::Run, this);
    }
    wake_.notify_all();
  }

  // Returns at once when nothing was ever requested. Both conditions are needed, because Run
  // empties pending_ before the write begins. A write that failed also counts as finished.
  void WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return pending_ || stopping_; });
      // Reached with nothing pending only when stopping, so this is the loop's one way out.
      // Testing pending_ rather than stopping_ is what lets the last request through.
      if (!pending_) return;  // a request made before the stop is still written
      // Copied out so that a new Request can fill pending_ while this one is being written.
      const AchievementSnapshot snapshot = *pending_;
      pending_.reset();
      // Set under the same hold of the lock that emptied pending_, so WaitUntilIdle never sees a
      // moment when both look idle before the write.
      writing_ = true;
      // The lock is dropped for the slow file work; otherwise the thread calling Request would
      // wait for the disk.
      lock.unlock();
      WriteSnapshot(snapshot);
      lock.lock();
      writing_ = false;
      // Sent after each write, even if a newer request is already waiting; the waiter tests its
      // condition again and goes back to sleep in that case.
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<AchievementSnapshot> pending_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

// Built after the records and the file lock, so it is joined before they go.
LeftAtProcessExit<AchievementSaveThread> g_AchievementSaveThread;

// The file is edited by hand: a value that is not a number reads as the built-in 0, and a progress that is
// not a finite count (negative, infinite, NaN) as 0, since every counter only grows from it.
bool ReadDone(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10) != 0; }

uint64_t ReadTimestamp(const std::string& text) {
  const char* start = text.c_str();
  while (*start == ' ' || *start == '\t') ++start;
  // strtoull accepts a minus sign and wraps the value, so "-1" would become the largest 64-bit
  // number. Insisting on a digit first turns that, a plus sign and plain words into 0.
  if (*start < '0' || *start > '9') return 0;
  // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would spoil
  // a good value.
  errno = 0;
  const unsigned long long value = std::strtoull(start, nullptr, 10);
  return errno == ERANGE ? 0 : value;
}

// strtod understands "inf" and "nan" and gives infinity for "1e999", so the result is tested
// rather than the text. "12.5" stays 12.5, while "-3" and "abc" become 0.
double ReadProgress(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

// Converting a double beyond the range of uint32_t is undefined, hence the cap: 5000000000 becomes
// 4294967295. Fractions are cut, so 49.9 gives 49. Negative and NaN values must be kept out
// beforehand, as ReadProgress does for values from the file.
uint32_t CounterFromProgress(double progress) {
  constexpr double kMax = std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(std::min(progress, kMax));
}

}  // namespace

bool AreAchievementsEnabled() { return g_bChaosEnabled && g_bAchievementsOn; }

// The match is exact and case-sensitive. The pointer leads into the global array, so it stays
// valid in the pop-up queue, which holds these pointers and not copies.
CAchievement* FindAchievement(const char* id) {
  if (id == nullptr) return nullptr;
  for (CAchievement& record : g_Achievements) {
    if (std::strcmp(record.id, id) == 0) return &record;
  }
  return nullptr;
}

// The done test makes repeated calls harmless: a condition that stays true for many frames queues
// one pop-up and writes one save.
void UnlockAchievement(const char* id) {
  if (!AreAchievementsEnabled()) return;
  CAchievement* record = FindAchievement(id);
  if (record == nullptr || record->done) return;
  record->done = true;
  record->timestamp = static_cast<uint64_t>(kit::Time());
  {
    // Held only for the push, so the file write below does not block the pop-up code.
    std::lock_guard lock(g_AchievementMutex);
    g_AchievementPopups.push_back(record);
  }
  // Comes after done and timestamp are set, since the snapshot is taken inside this call, and it
  // writes before returning.
  RequestAchievementSave(false);
}

int CountDoneAchievements() {
  return static_cast<int>(std::count_if(g_Achievements.begin(), g_Achievements.end(),
                                        [](const CAchievement& record) { return record.done; }));
}

void InitAchievements() {
  // Must come first: the counters are copied from the progress values this call reads.
  LoadAchievements();
  RestoreAchievementCounters();
}

void LoadAchievements() {
  std::lock_guard lock(g_AchievementFileMutex);
  CIniFile ini(MakeGamePath(kAchievementsFile), true);
  for (CAchievement& record : g_Achievements) {
    if (!ini.HasSection(record.id)) continue;
    record.done = ReadDone(ini.GetString("Done", "0"));
    record.timestamp = ReadTimestamp(ini.GetString("Timestamp", "0"));
    record.progress = ReadProgress(ini.GetString("Progress", "0"));
  }
}

// Writes whatever the switches say; the test for them is in RequestAchievementSave.
void SaveAchievements() { WriteSnapshot(TakeSnapshot()); }

void RequestAchievementSave(bool async) {
  if (!AreAchievementsEnabled()) return;
  if (async) {
    g_AchievementSaveThread->Request(TakeSnapshot());
  } else {
    SaveAchievements();
  }
}

void WaitForAchievementSaves() { g_AchievementSaveThread->WaitUntilIdle(); }

// Families with several goals are read from their highest one, such as 69 hours or 500 deaths, not
// from the lower steps. Any other record of the family is ignored here, even if its progress is
// larger.
void RestoreAchievementCounters() {
  auto progressOf = [](const char* id) {
    const CAchievement* record = FindAchievement(id);
    return record ? record->progress : 0.0;
  };
  g_dPlaytimeSeconds = progressOf("playtime_69h");
  g_dDistributionPlaytime = progressOf("distribution_1h");
  g_dStationarySeconds = progressOf("stationary_60min");
  g_nDeathCount = CounterFromProgress(progressOf("deaths_500"));
  g_nArrestCount = CounterFromProgress(progressOf("busted_10"));
}

void RestartTruckTimerStruck() { g_dTruckTimerStruck = 0.0; }
void RestartTruckTimerEuro() { g_dTruckTimerEuro = 0.0; }
