#include "core/mission_request.h"

#include <algorithm>

#include "core/host_helpers.h"
#include "kit/host_vars.h"
#include "kit/script_commands.h"

namespace {

constexpr char kWaitingText[] = "Waiting for the current mission to end...";
constexpr char kNotEndedText[] = "Mission not started: the current mission did not end";
constexpr char kOtherStartedText[] = "Mission not started: another mission started";
// The notice is handed to the host anew in every frame work while it lasts, after the minigames, so that a message
// shown every frame by someone else (the deals game's hints) does not hide it; each time for two frames of game time,
// so that it lasts to the next step at any game speed and goes two frames after the last.
constexpr int32_t kNoticeMinMs = 50;
// How long a dropped request's message lasts, in game seconds: the module's usual one second.
constexpr double kDroppedNoticeSeconds = 1.0;

int32_t g_nRequestedMission = -1;
double g_dRequestWaited = 0.0;
// The space was free once since the request: a mission running after that is not the one it waited for.
bool g_bMissionSpaceWasFree = false;
const char* g_pszNotice = nullptr;
double g_dNoticeLeft = 0.0;
// A fail was asked with no mission running since the last step.
bool g_bFailAskedWithoutMission = false;

void Say(const char* text, double seconds) {
  g_pszNotice = text;
  g_dNoticeLeft = seconds;
}

void DropRequest(const char* why) {
  g_nRequestedMission = -1;
  Say(why, kDroppedNoticeSeconds);
}

// Loads the waiting mission, drops it, or lets it wait on.
void Decide(bool failAsked) {
  const bool running = IsMissionRunning();
  if (!running && kFailCurrentMission.Read() == 0 && !failAsked) {
    kScriptLoadMission(g_nRequestedMission);
    g_nRequestedMission = -1;
    g_pszNotice = nullptr;
    return;
  }
  // A mission the player started himself (or the game's own) once the old one had ended: never loaded over or
  // after it.
  if (running && g_bMissionSpaceWasFree) return DropRequest(kOtherStartedText);
  if (!running) g_bMissionSpaceWasFree = true;
  g_dRequestWaited += GetFrameSeconds();
  if (g_dRequestWaited >= kMissionRequestWaitSeconds) return DropRequest(kNotEndedText);
  Say(kWaitingText, 0.0);
}

void ShowNotice() {
  if (g_pszNotice == nullptr) return;
  ShowTimedMessage(g_pszNotice, std::max(kNoticeMinMs, static_cast<int32_t>(GetFrameSeconds() * 2000.0)));
  g_dNoticeLeft -= GetFrameSeconds();
  if (g_dNoticeLeft <= 0.0) g_pszNotice = nullptr;
}

}  // namespace

void RequestMission(int32_t mission) {
  g_nRequestedMission = mission;
  g_dRequestWaited = 0.0;
  g_bMissionSpaceWasFree = !IsMissionRunning();
  // Said at once: the game step that says it again runs only while the game is not paused.
  if (!g_bMissionSpaceWasFree) Say(kWaitingText, 0.0);
}

bool IsMissionRunning() { return kAlreadyRunningAMissionScript.Read() != 0; }

void FailRunningMission() {
  if (IsMissionRunning()) kScriptFailMission();
  else g_bFailAskedWithoutMission = true;
}

void UpdateMissionRequest() {
  const bool failAsked = g_bFailAskedWithoutMission;
  g_bFailAskedWithoutMission = false;
  if (g_nRequestedMission >= 0) Decide(failAsked);
}

void ShowMissionRequestNotice() { ShowNotice(); }

int32_t GetWaitingMission() { return g_nRequestedMission; }
