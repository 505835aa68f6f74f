#include "core/mission_request.h"

#include <algorithm>
#include <cstdio>

#include "core/host_helpers.h"
#include "kit/host_script.h"
#include "kit/host_vars.h"
#include "kit/script_commands.h"

namespace {

constexpr char kWaitingText[] = "Waiting for the current mission to end...";
constexpr char kNotEndedText[] = "Mission not started: the current mission did not end";
constexpr char kOtherStartedText[] = "Mission not started: another mission started";
constexpr char kRestartedText[] = "Mission not started: a new game or a load came first";
constexpr char kFailerWaitingText[] = "Waiting: %s fails every mission...";
constexpr char kFailerDroppedText[] = "Mission not started: %s fails every mission";
constexpr char kNotInGameText[] = "Mission %d not started: this game has missions 0 to %d";
constexpr char kNoMissionsText[] = "Mission %d not started: this game has no missions";
constexpr char kCountUnknownText[] = "Mission %d not started: the game's mission count cannot be read";
// The notice is handed to the host anew in every frame work while it lasts, after the minigames, so that a message
// shown every frame by someone else (the deals game's hints) does not hide it; each time for two frames of game time,
// so that it lasts to the next step at any game speed and goes two frames after the last.
constexpr int32_t kNoticeMinMs = 50;
// How long a dropped or refused request's message lasts, in game seconds: the module's usual one second.
constexpr double kDroppedNoticeSeconds = 1.0;
// The fail byte once the scripts have run past a fail: their next run lowers it to 0 before any mission reads it,
// so a mission loaded now does not take it.
constexpr uint8_t kFailAlreadyRead = 1;
// What the fail command writes: the scripts have not run since it was asked, so no mission has taken it yet.
constexpr uint8_t kFailNotYetRead = 2;

int32_t g_nRequestedMission = -1;
double g_dRequestWaited = 0.0;
// The space was free once since the request: a mission running after that is not the one it waited for.
bool g_bMissionSpaceWasFree = false;
// A mission ran when the request was made, so its caller asked that mission to fail.
bool g_bRequestAskedFail = false;
char g_szNotice[128] = "";
bool g_bNoticeShown = false;
double g_dNoticeLeft = 0.0;
// A fail was asked with no mission running since the last step, and by whom when a feature keeps asking.
bool g_bFailAskedWithoutMission = false;
const char* g_pszFailer = nullptr;

void Say(const char* text, double seconds) {
  std::snprintf(g_szNotice, sizeof g_szNotice, "%s", text);
  g_bNoticeShown = true;
  g_dNoticeLeft = seconds;
}

// A dropped request takes back the fail it asked while no script run has read it yet (the mission scripts held
// still): else the player's own mission would fail the moment they run again.
void DropRequest(const char* why) {
  if (g_nRequestedMission >= 0 && g_bRequestAskedFail && kFailCurrentMission.Read() == kFailNotYetRead)
    kFailCurrentMission.Write(0);
  g_nRequestedMission = -1;
  Say(why, kDroppedNoticeSeconds);
}

// A notice with the values it names.
template <class... Args>
const char* Formatted(const char* format, Args... args) {
  static char text[sizeof g_szNotice];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// Loads the waiting mission, drops it, or lets it wait on.
void Decide(bool failAsked, const char* failer) {
  const bool running = IsMissionRunning();
  if (!running && kFailCurrentMission.Read() <= kFailAlreadyRead && !failAsked) {
    kScriptLoadMission(g_nRequestedMission);
    g_nRequestedMission = -1;
    g_bNoticeShown = false;
    return;
  }
  // A mission the player started himself (or the game's own) once the old one had ended: never loaded over or
  // after it.
  if (running && g_bMissionSpaceWasFree) return DropRequest(kOtherStartedText);
  if (!running) g_bMissionSpaceWasFree = true;
  g_dRequestWaited += GetFrameSeconds();
  // No mission holds the space, a feature failing every mission does: the notice names it.
  const bool failing = !running && failAsked && failer != nullptr;
  if (g_dRequestWaited >= kMissionRequestWaitSeconds) {
    return DropRequest(failing ? Formatted(kFailerDroppedText, failer) : kNotEndedText);
  }
  Say(failing ? Formatted(kFailerWaitingText, failer) : kWaitingText, 0.0);
}

void ShowNotice() {
  if (!g_bNoticeShown) return;
  ShowTimedMessage(g_szNotice, std::max(kNoticeMinMs, static_cast<int32_t>(GetFrameSeconds() * 2000.0)));
  g_dNoticeLeft -= GetFrameSeconds();
  if (g_dNoticeLeft <= 0.0) g_bNoticeShown = false;
}

}  // namespace

int32_t GetMissionScriptCount() {
  if (!kScriptSpace.Available()) return -1;
  const HostAddr space = kScriptSpace.Addr();
  // Each word read must lie inside the script space: the header's own words say where the next ones stand.
  const uint32_t variables = kMainScriptVariableSpaceSize.Read(space);
  if (variables > kScriptSpaceSize - (kMainScriptMissionSegment.offset + sizeof(uint32_t))) return -1;
  const uint32_t missions = kMainScriptMissionSegment.Read(space + variables);
  if (missions > kScriptSpaceSize - (kNumberOfMissionScripts.offset + sizeof(uint16_t))) return -1;
  return std::min<int32_t>(kNumberOfMissionScripts.Read(space + missions), kMultiScriptArrayEntries);
}

bool IsMissionInGame(int32_t mission) { return mission >= 0 && mission < GetMissionScriptCount(); }

void RefuseMission(int32_t mission) {
  const int32_t count = GetMissionScriptCount();
  if (count > 0) DropRequest(Formatted(kNotInGameText, mission, count - 1));
  else if (count == 0) DropRequest(Formatted(kNoMissionsText, mission));
  else DropRequest(Formatted(kCountUnknownText, mission));
}

void RequestMission(int32_t mission) {
  g_nRequestedMission = mission;
  g_dRequestWaited = 0.0;
  g_bMissionSpaceWasFree = !IsMissionRunning();
  g_bRequestAskedFail = !g_bMissionSpaceWasFree;
  // Said at once: the game step that says it again runs only while the game is not paused.
  if (!g_bMissionSpaceWasFree) Say(kWaitingText, 0.0);
}

bool IsMissionRunning() { return kAlreadyRunningAMissionScript.Read() != 0; }

void FailRunningMission(const char* failer) {
  if (IsMissionRunning()) {
    kScriptFailMission();
    return;
  }
  g_bFailAskedWithoutMission = true;
  if (failer != nullptr) g_pszFailer = failer;
}

void UpdateMissionRequest() {
  const bool failAsked = g_bFailAskedWithoutMission;
  const char* failer = g_pszFailer;
  g_bFailAskedWithoutMission = false;
  g_pszFailer = nullptr;
  if (g_nRequestedMission >= 0) Decide(failAsked, failer);
}

void ShowMissionRequestNotice() { ShowNotice(); }

int32_t GetWaitingMission() { return g_nRequestedMission; }

void DropMissionRequestAtRestart() {
  if (g_nRequestedMission >= 0) DropRequest(kRestartedText);
}
