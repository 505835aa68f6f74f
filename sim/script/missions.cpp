// Script commands on missions, big messages, credits and the save menu.
#include "kit/host_records.h"
#include "kit/host_script.h"
#include "kit/host_vars.h"
#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/sim.h"
#include "sim/state.h"

namespace sim::script {
namespace {

HostAddr g_mainScript = 0, g_missionScript = 0;
// The mission whose marker the player stands in, for the scripts' next run without a mission; -1 none.
int32_t g_nMarkerMission = -1;

// FAIL_CURRENT_MISSION's value: the script process lowers it once a run, and a mission reads 1 as its fail.
constexpr uint8_t kFailAsked = 2;

// The main script's header as the game leaves it in the script space: only the words the game reads for its
// missions are written (the rest of the header stays 0). The sizes are choices; the count is the game's 80.
constexpr uint32_t kVariableSpaceSize = 0x2000;
constexpr uint32_t kMissionSegmentAt = kVariableSpaceSize + 0x100;
constexpr uint32_t kMainScriptBytes = 0x10000;
constexpr uint32_t kLargestMissionBytes = 0x4000;
constexpr int32_t kMissionScripts = 80;
int32_t g_missionScripts = 0;  // the count the game took from the header at its start

void WriteMainScriptHeader(int32_t missions) {
  const HostAddr space = kScriptSpace.Addr();
  kMainScriptVariableSpaceSize.Write(space, kVariableSpaceSize);
  kMainScriptMissionSegment.Write(space + kVariableSpaceSize, kMissionSegmentAt);
  kMainScriptSize.Write(space + kMissionSegmentAt, kMainScriptBytes);
  kLargestMissionScriptSize.Write(space + kMissionSegmentAt, kLargestMissionBytes);
  kNumberOfMissionScripts.Write(space + kMissionSegmentAt, static_cast<uint16_t>(missions));
  g_missionScripts = missions;
}

// The game's table of mission offsets holds the header's count; past it the launch reads no mission of the game's.
bool LaunchReadsPastTheTable(int32_t mission) {
  if (mission >= 0 && mission < g_missionScripts) return false;
  ++Script().missionCountFaults;
  return true;
}

// A running mission puts its script at the head of the host's running-script list and sets the on-mission flag and
// the game's running-mission byte; its end takes them back. The main script runs from boot to the end.
void SetMissionRunning(bool running) {
  Script().missionRunning = running;
  kRunningScripts.Write(running ? g_missionScript : g_mainScript);
  kOnMissionFlag.Write(running ? 1 : 0);
  kAlreadyRunningAMissionScript.Write(running ? 1 : 0);
}

void MakeRunningScripts() {
  WriteMainScriptHeader(kMissionScripts);
  g_mainScript = detail::HeapAlloc(kScriptRecordSize, 4);
  g_missionScript = detail::HeapAlloc(kScriptRecordSize, 4);
  kScriptNext.Write(g_missionScript, g_mainScript);
  kScriptIsMission.Write(g_missionScript, 1);
  SetMissionRunning(false);
}

void BindMissionCommands() {
  MakeRunningScripts();
  // The host's mission-pass path runs inside the command: it passes the autosave point.
  kScriptMissionPassedSignal.Simulate([](int32_t value) {
    Record(916, value);
    Script().passedSignals.push_back(value);
    ReachAutosaveTrigger();
  });
  kScriptPrintBig.Simulate([](const char* key, int32_t ms, int32_t style) {
    Record(186, key, ms, style);
    Script().bigMessages.push_back({key ? key : "", -1, ms, style});
  });
  kScriptPrintWithNumberBig.Simulate([](const char* key, int32_t number, int32_t ms, int32_t style) {
    Record(483, key, number, ms, style);
    Script().bigMessages.push_back({key ? key : "", number, ms, style});
  });
  // Only asks: the mission's record ends when the scripts next run (EndFailedMission).
  kScriptFailMission.Simulate([] {
    Record(1116);
    kFailCurrentMission.Write(kFailAsked);
  });
  // Into the game's one mission space: over a mission whose record still runs it would overwrite that record's code.
  kScriptLoadMission.Simulate([](int32_t mission) {
    Record(1047, mission);
    if (LaunchReadsPastTheTable(mission)) return;
    if (Script().missionRunning) {
      ++Script().faults;
      return;
    }
    Script().missionsStarted.push_back(mission);
    SetMissionRunning(true);
  });
  kScriptRollCredits.Simulate([] {
    Record(1076);
    Script().creditsRolling = true;
  });
  kScriptQueryD.Simulate([] {
    Record(745);
    return Script().missionRunning;
  });
  // ACTIVATE_SAVE_MENU only asks: the menu's next process opens the save page.
  kScriptOpenSaveMenu.Simulate([] {
    Record(984);
    ++Script().saveMenusOpened;
    kFrontEndSaveMenuActive.Write(kFrontEndMenu, 1);
  });
}

const detail::BootStep kBoot{"script: missions", &BindMissionCommands};

}  // namespace
}  // namespace sim::script

namespace sim {

void StartMissionAsPlayerAtScriptsRun(int32_t mission) { script::g_nMarkerMission = mission; }

bool StartMissionAsPlayer(int32_t mission) {
  if (Script().missionRunning || script::LaunchReadsPastTheTable(mission)) return false;
  Script().missionsStarted.push_back(mission);
  script::SetMissionRunning(true);
  return true;
}

void DeclareMissionScripts(int32_t count) { script::WriteMainScriptHeader(count); }

int32_t DeclaredMissionScripts() { return script::g_missionScripts; }

}  // namespace sim

namespace sim::detail {

void SetMissionRunning(bool running) { script::SetMissionRunning(running); }

void StartMissionInMarker() {
  if (script::g_nMarkerMission < 0 || Script().missionRunning) return;
  StartMissionAsPlayer(script::g_nMarkerMission);
  script::g_nMarkerMission = -1;
}

// The script process lowers the fail byte by one each run; a mission one call deep that reads 1 takes its fail path
// (one deeper in its subroutines misses it: `missionIgnoresFail`). With no mission running the fail is gone after
// two runs.
void EndFailedMission() {
  const uint8_t fail = kFailCurrentMission.Read();
  if (fail == 0) return;
  kFailCurrentMission.Write(fail - 1);
  if (fail - 1 != 1 || !Script().missionRunning || Script().missionIgnoresFail) return;
  ++Script().missionsFailed;
  script::SetMissionRunning(false);
}

}  // namespace sim::detail
