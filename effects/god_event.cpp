/*
 * Runs a countdown of several days that ends by closing the game, as a state machine stepped by
 * UpdateGodEvent. Stage 0 waits for the mode effect, stage 1 offers the countdown effect to the
 * scheduler, and that effect's start callback moves to stage 2. From there the stage follows the
 * elapsed time up to stage 7, where a two-minute clock runs out into the final scene. Progress
 * lives in the globals below and is written to the save file about every five seconds, so a later
 * session resumes it.
 */
#include "effects/god_event.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chaos/chaos_effect.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/clock_parts.h"
#include "core/host_helpers.h"
#include "core/ini_file.h"
#include "core/input.h"
#include "core/patches.h"
#include "core/queues.h"
#include "core/settings.h"
#include "core/script_commands.h"
#include "core/texture_swap.h"
#include "effects/griefer_jesus.h"
#include "effects/screen_filters.h"
#include "kit/code_writer.h"
#include "kit/files.h"
#include "kit/host_clock.h"
#include "kit/host_frontend.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/platform.h"
#include "movement/quake_movement.h"
#include "trainer/object_camera.h"

// 0 waiting, 1 effect on offer, 2 to 6 counting the days, 7 the last day.
int32_t g_nCreepypastaStage = 0;
double g_dCreepypastaElapsed = 0.0;
double g_dCreepypastaCountdown = 0.0;
// Seconds left of the final scene; it also sets how far away the wall of figures stands.
double g_dCreepypastaFinalDelay = 0.0;
double g_dGodMessageTimer = 0.0;
uint8_t g_bGodDoneOnce = 0;
// Set until the first UpdateGodEvent has read the save, which must come before the first periodic
// save overwrites it.
uint8_t g_bGodLoadPending = 1;
double g_dGodSaveTimer = 0.0;
CChaosEffect* g_pGodEffectRecord = nullptr;

namespace {

constexpr const char* kSaveFolder = "Pandrel";
constexpr const char* kSaveFile = "Pandrel/Save.ini";
// One countdown day is 24 minutes of play.
constexpr double kDaySeconds = 1440.0;
constexpr int32_t kLastDay = 7;
// The last words before the game closes.
constexpr const char* kClosingText = "AND THE LIGHTS WENT OUT OVER THE CITY";

// Static because the text queue is handed the style's address, which then stays valid after the
// call returns.
const CTextStyle& GodTextStyle() {
  static const CTextStyle style = [] {
    CTextStyle s;
    s.red = 255;
    s.green = 0;
    s.blue = 0;
    s.edge = 1;
    s.centre = 1;
    s.scale = 2.0f;
    return s;
  }();
  return style;
}

void ShowGodText(const char* text) { QueueStyledText(&GodTextStyle(), 0.5f, 0.4f, text); }

// Writes keys of the "God" section, the file's other sections kept. The folder is made first: the event's state
// would otherwise be lost whenever it is missing.
void SaveGodSection(int time, const int* doneOnce) {
  kit::CreateDirectory(MakeGamePath(kSaveFolder));
  CIniFile save(MakeGamePath(kSaveFile), true);
  save.SelectSection("God");
  save.SetInt("Time", time);
  // A null doneOnce leaves the stored value as it was, so the periodic saves never clear it.
  if (doneOnce != nullptr) save.SetInt("DoneOnce", *doneOnce);
  save.Save();
}

// The 120 s and 30 s timers are not saved: a game resumed on the last day starts its two minutes
// again.
void StartCountdownAt(double elapsed) {
  g_nCreepypastaStage = 2;
  g_dCreepypastaElapsed = elapsed;
  g_dCreepypastaCountdown = 120.0;
  g_dCreepypastaFinalDelay = 30.0;
}

void LoadGodState() {
  CIniFile save(MakeGamePath(kSaveFile), true);
  if (!save.HasSection("God")) return;
  g_bGodDoneOnce = std::atoi(save.GetString("DoneOnce", "0").c_str()) != 0;
  g_dCreepypastaElapsed = std::atoi(save.GetString("Time", "0").c_str());
  // A time of 0 means no countdown was under way, so the stage stays 0 and the mode effect is
  // awaited again.
  if (g_dCreepypastaElapsed > 0.0) StartCountdownAt(g_dCreepypastaElapsed);
}

// Built on first use and kept, so the same record is registered each time.
CChaosEffect* GodEffectRecord() {
  if (g_pGodEffectRecord == nullptr)
    g_pGodEffectRecord = new CChaosEffect(30000, StartGodCountdown, nullptr, kGodEffectName, EFFECT_PHASE_PROCESS, 0x1200);
  return g_pGodEffectRecord;
}

// The stage rises just after each full day: 1440 s is still stage 2, 3000 s is past two days and
// gives 4, and anything over 7200 s gives 7.
int32_t StageForElapsed(double elapsed) {
  int32_t stage = 2;
  for (int32_t day = 1; day <= 5; ++day)
    if (elapsed > day * kDaySeconds) stage = 2 + day;
  return stage;
}

// Every frame of the final scene: the world held at midnight, nothing to escape into, the wall of figures closing
// in; then the state is saved and the game ends.
void RunFinalScene() {
  SetPauseBlocked(true);
  SetMissionScriptsSuspended(true);
  kReplaysEnabled.Write(0);
  LetCameraGoOfObject();
  g_bSwapTexGigachad = g_bSwapTexFreeze = g_bSwapTexMorb = g_bSwapTexPepega = g_bSwapTexUnaware =
      g_bSwapTexMissing = 0;
  QuakeMovement::SuspendForThisFrame();
  kAudioSetMusicVolume(kAudioEngine.Addr(), 0);
  g_bMenuOpen = 0;
  ScriptSetTimeOfDay(0, 0);
  ShowGodText("God is here");
  // The wall is drawn by the 3D pass alone (ShouldDrawCreepypastaScene): models are drawn only inside its bracket.
  if (g_dCreepypastaFinalDelay > 0.5) {
    g_dCreepypastaFinalDelay -= GetFrameSeconds();
    return;
  }
  const int doneOnce = 1;
  // Time 0 stops the next session from resuming, and DoneOnce lowers the effect's weight from then
  // on. This has to be written before the process exits, and it comes after any periodic save of
  // the same frame.
  SaveGodSection(0, &doneOnce);
  ShowGodText(kClosingText);
  kit::ExitProcess(0);
}

void UpdateCountdown() {
  InstallGodClockHooks();
  const double seconds = GetFrameSeconds();
  g_dCreepypastaElapsed += seconds;
  const int32_t stage = StageForElapsed(g_dCreepypastaElapsed);
  // A resumed game enters here too, since StartCountdownAt sets stage 2: with 3000 s saved the
  // stage jumps to 4 and the message reads "In 3 days" at once.
  if (stage != g_nCreepypastaStage) {
    g_nCreepypastaStage = stage;
    g_dGodMessageTimer = 5.0;
  }
  if (g_dGodMessageTimer > 0.0 && g_nCreepypastaStage != kLastDay) {
    g_dGodMessageTimer -= seconds;
    const int days = kLastDay - g_nCreepypastaStage;
    char text[64];
    std::snprintf(text, sizeof text, "In %d day%s, God is coming", days, days >= 2 ? "s" : "");
    ShowGodText(text);
    g_dCreepypastaCountdown = 120.0;
  }
  if (g_nCreepypastaStage == kLastDay) {
    g_dCreepypastaCountdown -= seconds;
    if (g_dCreepypastaCountdown > 0.0) {
      ShowGodText("God is coming");
    } else {
      EndCreepypastaCountdown();
      if (WorldAllowsEffects()) RunFinalScene();
      else return;
    }
  }
  // With the countdown under way the effect leaves the scheduler's list, so it cannot be drawn
  // again and restart the time from zero.
  if (CChaosEffect* listed = FindEffectByName(kGodEffectName)) UnregisterEffect(listed);
}

}  // namespace

bool IsCreepypastaCountdownOver() { return g_nCreepypastaStage == kLastDay && !(g_dCreepypastaCountdown > 0.0); }
bool ShouldDrawCreepypastaScene() { return IsCreepypastaCountdownOver(); }

void StartGodCountdown(CChaosEffect*) {
  StartCountdownAt(0.0);
  // Saves 1 rather than 0 because LoadGodState resumes only from a time above 0.
  SaveGodSection(1, nullptr);
}

void UpdateGodEvent() {
  if (g_bGodLoadPending) {
    LoadGodState();
    g_bGodLoadPending = 0;
  }
  g_dGodSaveTimer += GetFrameSeconds();
  if (g_dGodSaveTimer > 5.0) {
    SaveGodSection(static_cast<int>(g_dCreepypastaElapsed), nullptr);
    g_dGodSaveTimer = 0.0;
  }
  switch (g_nCreepypastaStage) {
    case 0:
      if (kCreepypastaModeEffect.IsActive()) g_nCreepypastaStage = 1;
      return;
    case 1: {
      // The list is left alone while the menu is open, and a record already listed is not
      // registered twice.
      if (g_bMenuOpen || FindEffectByName(kGodEffectName) != nullptr) return;
      CChaosEffect* record = GodEffectRecord();
      // Four times the weight until the event has once been played to its end.
      record->m_nWeight = g_bGodDoneOnce ? 1 : 4;
      RegisterEffect(record);
      return;
    }
    default:
      UpdateCountdown();
  }
}

// ---- the final scene ----

void DrawCreepypastaScene() {
  const HostAddr camera = GetCameraMatrix();
  const CMatrix4 view = kit::Read<CMatrix4>(camera);
  const CVector3 right = view.Axis(CMatrix4::kRight);
  CVector3 base{};
  // The wall's centre lies ten units ahead of the camera for each second left: 300 at the start, 5
  // at the end. It is worked out anew from the camera on each draw, so turning away does not help.
  VectorMulAdd(view.Axis(CMatrix4::kPosition), static_cast<float>(10.0 * g_dCreepypastaFinalDelay),
               view.Axis(CMatrix4::kForward), base);
  DrawGrieferJesusAt(base);
  // Eight figures on each side, 4 units apart, make 17 with the centre one and a row 64 units
  // wide.
  for (int k = 4; k <= 32; k += 4) {
    CVector3 side{};
    VectorMulAdd(base, static_cast<float>(k), right, side);
    DrawGrieferJesusAt(side);
    VectorMulAdd(base, static_cast<float>(-k), right, side);
    DrawGrieferJesusAt(side);
  }
}

// ---- the clock ----

void InstallGodClockHooks() {
  kit::InstallCall(kClockTextSite, &DrawGodCountdownClock);
  kit::InstallCall(kClockColourSite, &SetGodCountdownClockColour);
}

void DrawGodCountdownClock(HostAddr text, HostAddr output) {
  if (g_nCreepypastaStage == kLastDay) {
    int minutes = 0, seconds = 0;
    // Once the countdown has run out the clock stays at 00:00 instead of going negative.
    if (g_dCreepypastaCountdown > 0.0) {
      const CClockParts parts = SplitSecondsToClock(g_dCreepypastaCountdown);
      minutes = parts.minutes;
      seconds = parts.seconds;
    }
    // Overwrites the host's own clock text in place, so the conversion below picks up the
    // countdown; 75 seconds left reads 01:15.
    std::snprintf(kit::HostPtr<char>(text), 200, "%02d:%02d", minutes, seconds);
  }
  kTextAsciiToWide(text, output);
}

void SetGodCountdownClockColour(const HostRgba* colour) {
  if (g_nCreepypastaStage != kLastDay) return kFontSetColour(colour);
  // Only the colour is replaced; the caller's alpha is kept so the clock stays as transparent as
  // the host asked.
  const HostRgba red{255, 0, 0, colour->alpha};
  kFontSetColour(&red);
}
