/*
 * Runs the lawn-defence minigame from start to payout. A starter sets up the level and refills
 * g_Lawn; UpdateLawnDefence then advances one frame at a time through score tables, seed
 * selection, pause, tutorial and play, where each earlier stage can return before the later ones.
 * Level settings must stand in g_LawnDefenceLevel before ResetLawnDefence, which reads its
 * starting values from them. Chat lines only queue requests in g_Lawn, and SpawnLawnChatEnemies
 * turns them into enemies later. Game over leads to a score table or straight to EndLawnDefence,
 * which grants results and resumes the game.
 */
#include "minigames/lawn/lawn_game.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "chaos/achievements.h"
#include "chaos/chat_lines.h"
#include "chaos/minigame_rewards.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/input.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "core/sounds.h"
#include "core/texture_swap.h"
#include "kit/audio.h"
#include "kit/virtual_keys.h"
#include "minigames/lawn/lawn_field.h"
#include "minigames/lawn/lawn_plants.h"
#include "minigames/lawn/lawn_projectiles.h"
#include "minigames/minigame_effects.h"
#include "minigames/minigame_flags.h"
#include "minigames/minigame_services.h"
#include "minigames/minigame_steps.h"
#include "minigames/score_table.h"
#include "movement/quake_movement.h"

// ResetLawnDefence assigns this as a whole, so anything that must survive the start of a game has
// to be set after that call.
LawnState g_Lawn;
// 0 means no stream; StopLawnMusic and the pause functions test for it.
uint32_t g_hLawnMusic = 0;
uint8_t g_bLawnMusicPaused = 0;
// 1 while the score tables still wait for their rows; the first UpdateLawnDefence fills them and
// sets it to 0.
uint8_t g_bLawnScoresSeeded = 1;

namespace {

// Also the value the tutorial puts back while nothing has been planted.
constexpr double kCountdownSeconds = 15.0;
constexpr double kFirstWaveSeconds = 5.0;
constexpr int32_t kSkyPoints = 25;
constexpr int kChoicesPerRow = 7;
// Per kill, so 4 kills make the one second promised on the first tutorial page.
constexpr int kKillRewardMs = 250;
constexpr float kLawnMusicVolume = 50.0f;
// Candidates for the pool level's choice screen, in display order; IsOffered still drops those
// that do not suit the level.
constexpr int32_t kPoolSeedIds[] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26};

constexpr CScoreSeed kNormalSeeds[] = {
    {"Gardener", 2368}, {"Hedgehog", 2350}, {"Sprinkler", 2057}, {"Rake", 1660},
    {"Compost", 1541},  {"Trowel", 1530},   {"Seedling", 558},   {"Weed", 49},
};
constexpr CScoreSeed kHardcoreSeeds[] = {{"Lifeguard", 1070}};

float Inv() { return static_cast<float>(GetInverseAspectRatio()); }
bool PadLast() { return GetLastInputDevice() == 1; }

bool RawOrPad(int key, int button) { return IsRawKeyJustPressed(key) || IsPadButtonJustPressed(button); }

void Text(float x, float y, float scale, const char* text, bool centre = true) {
  CTextStyle style;
  style.centre = centre;
  style.scale = scale;
  QueueStyledText(&style, x, y, text);
}

CScoreTable& ModeTable() { return g_LawnDefenceLevel.hardcoreTable ? g_PVZScoresHardcore : g_PVZScores; }

// In each table the built-in rows go in before Load. UpdateLawnDefence calls this once, even if no
// game is running yet.
void SeedTables() {
  g_PVZScores.AddSeedRows(kNormalSeeds);
  g_PVZScores.Load();
  g_PVZScoresHardcore.AddSeedRows(kHardcoreSeeds);
  g_PVZScoresHardcore.Load();
}

void DrawBackground() {
  static constexpr const char* kBackgrounds[] = {"bg", "bg2", "bg3", "bg4", "bg5", "bg6"};
  const int32_t index = g_LawnDefenceLevel.background;
  // Numbers outside 1 to 5, 0 included, fall back to "bg", so the array is never read out of
  // range; background 3 gives "bg4".
  const char* name = index >= 1 && index <= 5 ? kBackgrounds[index] : kBackgrounds[0];
  DrawLawnPicture(LawnPicture(name), 0.5f, 0.5f, 2.4f * Inv(), 1.0f, 255, 255, 255, 255);
}

void DrawPointsCounter() {
  if (!g_LawnDefenceLevel.showPoints) return;
  const float x = LawnAspectX(-0.26f);
  DrawLawnPicture(LawnPicture("WICKED"), x, 0.07f, 0.1f * Inv(), 0.1f, 255, 255, 255, 255);
  Text(x, 0.13f, 2.0f, std::to_string(g_Lawn.nLawnPoints).c_str());
}

// Steps the selected packet and wraps at both ends: with 6 packets, previous from 0 gives 5 and
// next from 5 gives 0. An empty bar resets the selection to 0, as there is no last packet to wrap
// to.
void SelectSeed() {
  RenumberLawnSeedBar();
  const int32_t count = static_cast<int32_t>(g_Lawn.LawnSeedBar.size());
  if (count == 0) {
    g_Lawn.nLawnSelectedPacket = 0;
    return;
  }
  int32_t& selected = g_Lawn.nLawnSelectedPacket;
  if (IsLawnPrevSeedPressed()) selected = selected > 0 ? selected - 1 : count - 1;
  if (IsLawnNextSeedPressed()) selected = selected < count - 1 ? selected + 1 : 0;
}

// The remainder of a negative number is negative in C++, hence the added count: Wrap(-1, 9) is (-1
// + 9) % 9 = 8. count must not be 0.
int32_t Wrap(int32_t value, int32_t count) { return (value % count + count) % count; }

void MoveCursor() {
  // While the boss lives the cursor is kept out of the two rightmost columns. The wrap runs every
  // frame, so a cursor left on column 8 when the limit drops to 7 moves to column 1.
  const int32_t columns = GetLawnBoss() != nullptr ? 7 : kLawnGridColumns;
  if (IsMinigameLeftPressed()) --g_Lawn.nLawnCursorColumn;
  if (IsMinigameRightPressed()) ++g_Lawn.nLawnCursorColumn;
  if (IsMinigameUpPressed()) --g_Lawn.nLawnCursorLane;
  if (IsMinigameDownPressed()) ++g_Lawn.nLawnCursorLane;
  g_Lawn.nLawnCursorColumn = Wrap(g_Lawn.nLawnCursorColumn, columns);
  g_Lawn.nLawnCursorLane = Wrap(g_Lawn.nLawnCursorLane, g_Lawn.nLawnLanes);
}

// Has two phases: before zero it shows and lowers the countdown, afterwards it adds to the
// playtime and draws the status line. The frame that reaches zero still returns early, so playtime
// starts one frame later.
void RunCountdown() {
  const double dt = GetLawnGameSpeed();
  if (g_Lawn.dLawnCountdown > 0.0) {
    if (!g_LawnDefenceLevel.hideCountdown) {
      char text[32];
      // Rounded up, so 14.2 seconds left reads 15 and the number 0 is not shown while time
      // remains.
      std::snprintf(text, sizeof text, "%.0f", std::ceil(g_Lawn.dLawnCountdown));
      Text(0.5f, 0.35f, 10.0f, text);
      if (!g_LawnDefenceLevel.noTutorial) {
        const std::string tip = std::string("Pro Tip: Press the ") + (PadLast() ? "Y button" : "I key") +
                                " at any time to view the tutorial!";
        Text(0.5f, 0.6f, 2.0f, tip.c_str());
      }
    }
    g_Lawn.dLawnCountdown -= dt;
    if (g_Lawn.dLawnCountdown <= 0.0) PlayLawnSound("awooga.ogg");
    return;
  }
  g_Lawn.dLawnPlaytime += dt;
  char status[64];
  std::snprintf(status, sizeof status, "%sPlaytime: %.0f, Kills: %d", g_LawnDefenceLevel.hudPrefix.c_str(),
                g_Lawn.dLawnPlaytime, g_Lawn.nLawnKills);
  Text(LawnAspectX(0.77f), 0.91f, 2.0f, status);
}

// Pays points from the sky whenever the timer runs out. It is called during the countdown too, so
// points can arrive before the first wave.
void RunSky() {
  g_Lawn.dLawnSkyTimer -= GetLawnGameSpeed();
  if (g_Lawn.dLawnSkyTimer > 0.0 || !g_LawnDefenceLevel.skyPoints) return;
  AddLawnPoints(kSkyPoints);
  // Whole seconds from 0 to maxSkySeconds - 1; a draw of 0 pays again on the next frame. The test
  // also avoids a remainder by zero.
  g_Lawn.dLawnSkyTimer = g_LawnDefenceLevel.maxSkySeconds > 0 ? RuntimeRand() % g_LawnDefenceLevel.maxSkySeconds : 0;
}

// Darkens the field between lightning flashes. dStormFlash falls from 1 to 0 in one second, and
// dStormClock measures the time since the last flash.
void RunStorm() {
  if (!g_LawnDefenceLevel.storm) return;
  const double dt = GetLawnGameSpeed();
  g_Lawn.dStormFlash = std::max(0.0, g_Lawn.dStormFlash - dt);
  g_Lawn.dStormClock += dt;
  // Alpha rises as the flash fades: flash 1 gives 0 (clear view), 0.5 gives 127, and 0 is capped
  // at 245, which leaves the field faintly visible.
  const int alpha = static_cast<int>(std::min(245.0, (1.0 - g_Lawn.dStormFlash) * 255.0));
  DrawLawnRectCentred(0.5f, 0.5f, 1.0f, 1.0f, 0, 0, 0, alpha);
  if (g_Lawn.dStormClock > g_Lawn.dStormNextFlash) {
    g_Lawn.dStormClock = 0.0;
    g_Lawn.dStormFlash = 1.0;
    // 0 to 4.9 seconds in steps of 0.1. A gap under one second restarts the flash before it has
    // faded.
    g_Lawn.dStormNextFlash = (RuntimeRand() % 50) * 0.1;
    PlayLawnSound("thunder.ogg");
  }
}

void DrawSeedBar() {
  DrawPointsCounter();
  for (CLawnSeedPacket& packet : g_Lawn.LawnSeedBar) UpdateLawnSeedPacket(packet);
}

// A plant tied to night, pool or roof needs a level with that same property, and one with several
// ties needs them all. A roof level also refuses plants marked notOnRoof. The id indexes
// g_LawnPlantTypes directly, so it must be valid and the types already built.
bool IsOffered(int32_t id) {
  const CLawnDefenceLevel& level = g_LawnDefenceLevel;
  const CLawnPlantType& type = g_LawnPlantTypes[id];
  return (level.nightLevel || !type.nightOnly) && (level.poolLevel || !type.poolOnly) &&
         (level.roofLevel || !type.roofOnly) && (!level.roofLevel || !type.notOnRoof);
}

// Whether the bar holds the plant the level cannot do without. A needed pot is tested first, and
// then the pad is not looked at.
bool SeedRequirementMet() {
  if (g_LawnDefenceLevel.needPot) return FindLawnSeedPacket(kLawnPotPlant) != nullptr;
  if (g_LawnDefenceLevel.needPad) return FindLawnSeedPacket(kLawnPadPlant) != nullptr;
  return true;
}

// Left and right move by one across row ends; up and down move a whole row, but only if the target
// exists. With 22 choices, down from 10 gives 17, while down from 16 would be 23 and does nothing.
void MoveSeedChoice() {
  const int32_t count = static_cast<int32_t>(g_Lawn.LawnSeedChoices.size());
  int32_t& choice = g_Lawn.nLawnSeedChoice;
  if (IsLawnPrevSeedPressed() || IsMinigameLeftPressed()) --choice;
  if (IsLawnNextSeedPressed() || IsMinigameRightPressed()) ++choice;
  if (IsMinigameUpPressed() && choice - kChoicesPerRow >= 0) choice -= kChoicesPerRow;
  if (IsMinigameDownPressed() && choice + kChoicesPerRow < count) choice += kChoicesPerRow;
  // The inner max keeps the upper bound at 0 for an empty list, since clamp needs a lower bound no
  // greater than the upper one.
  choice = std::clamp(choice, 0, std::max(count - 1, 0));
}

// Indexed by page number, with nullptr for an unused line. DrawTutorialPage ties pictures and
// extra texts to fixed indices, so inserting or moving a page means changing its page tests and
// the page count in DrawLawnDefenceTutorial.
const char* const kTutorialPages[][5] = {
    {"Welcome to Pepegas vs Zombies!", "Your goal is to kill as many enemies as possible",
     "using the tools given to you,", "while not letting any enemies cross the screen!", nullptr},
    {"The list up top is your available plants.", nullptr, nullptr, nullptr, nullptr},
    {"This plant shoots any enemies in the lane it's placed in.",
     "It's recommended to stack many of these in all lanes", "to kill many enemies effectively.", nullptr, nullptr},
    {"This plant slowly generates points for you.",
     "Points are required to place plants. You can see your current points in the top left.",
     "It's recommended to place at least one column of these.", nullptr, nullptr},
    {"This plant is a landmine.", "Any enemies that step on it will set off an explosion, killing them.",
     "It will disappear after being set off, so use it wisely.", nullptr, nullptr},
    {"This plant is an explosive.",
     "It will explode shortly after being placed, killing enemies in a large radius.", nullptr, nullptr, nullptr},
    {"This plant is a wall.",
     "It has a ton of health, so it will stall any enemies in that lane that reach it.", nullptr, nullptr, nullptr},
    {"If you let an enemy reach the end of the level, don't worry!",
     "There's one Widega in every lane that serves as a final line of defense.",
     "If an enemy reaches it, the Widega will kill every enemy in that lane.",
     "Note that this only works once per lane, so if the Widega is used up, be extra careful!", nullptr},
    {"The game's difficulty increases with time, so be careful!", "At the start, only a few weak enemies spawn.",
     "Make sure to use this period to set everything up!", nullptr, nullptr},
    {"If you see this guy, you're fucked.", nullptr, nullptr, nullptr, nullptr},
};

void DrawTutorialPage(int32_t page) {
  const char* texts[5];
  // Works on a copy because some lines depend on the input device or on whether the game is
  // rewarded; the table itself is constant.
  std::copy(std::begin(kTutorialPages[page]), std::end(kTutorialPages[page]), texts);
  const bool pad = PadLast();
  if (page == 0 && g_bChaosEnabled && !g_Lawn.bLawnDefenceUnrewarded)
    texts[4] = "You get one second of no chaos for every 4 enemies you kill.";
  if (page == 1) {
    texts[1] = pad ? "You can choose between them by pressing LB or RB"
                   : "You can choose between them by pressing Q or E";
    texts[2] = pad ? "and then place them by pressing A." : "and then place them by pressing Enter.";
    texts[3] = pad ? "You can remove a placed plant by pressing B." : "You can remove a placed plant by pressing Delete.";
    DrawSeedBar();
  }
  const float inv = Inv();
  const auto plant = [inv](int32_t id) {
    DrawLawnPicture(g_LawnPlantTypes[id].pictures.empty() ? nullptr : g_LawnPlantTypes[id].pictures[0], 0.5f, 0.3f,
                    0.1f * inv, 0.1f, 255, 255, 255, 255);
  };
  // Pages 2 to 6 present plant ids 0 to 4, so page 4 shows plant 2. A type without pictures passes
  // null, which draws nothing.
  if (page >= 2 && page <= 6) plant(page - 2);
  if (page == 3) DrawPointsCounter();
  if (page == 7) DrawLawnDefenders();
  if (page == 9)
    DrawLawnPicture(LawnPicture("SpawnExtremeGrieferJesus"), 0.5f, 0.3f, 0.1f * inv, 0.1f, 255, 0, 0, 255);
  for (int line = 0; line < 5; ++line)
    if (texts[line] != nullptr) Text(0.5f, 0.4f + 0.05f * line, 2.0f, texts[line]);
}

bool IsChatNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

// Whether chat may send the type now (in the level's mode).
bool ChatMaySpawn(int32_t type, const std::vector<int32_t>& spawnable) {
  if (g_Lawn.LawnEnemyTypes[type].chatName.empty()) return false;
  return g_LawnDefenceLevel.chatUnrestricted || std::find(spawnable.begin(), spawnable.end(), type) != spawnable.end();
}

// Clearing the flag stops UpdateLawnDefence from holding the game again on the next frame; only
// then is it resumed.
void FinishLawnDefence() {
  g_Lawn.bLawnDefenceRunning = 0;
  ResumeGameAfterMinigame();
}

}  // namespace

bool IsLawnPrevSeedPressed() { return RawOrPad('Q', kPadButtonLeftShoulder); }
bool IsLawnNextSeedPressed() { return RawOrPad('E', kPadButtonRightShoulder); }
bool IsLawnPlacePressed() { return RawOrPad(kVkReturn, kPadButtonA); }
// Shares Enter with placing and Start with pausing, so callers rely on early returns to keep one
// press from doing two things.
bool IsLawnContinuePressed() { return RawOrPad(kVkReturn, kPadButtonStart); }
bool IsLawnRemovePressed() {
  return IsRawKeyJustPressed(kVkBackspace) || IsRawKeyJustPressed(kVkDelete) || IsPadButtonJustPressed(kPadButtonB);
}
bool IsLawnTutorialPressed() { return RawOrPad('I', kPadButtonY); }
bool IsLawnPausePressed() { return RawOrPad(kVkEscape, kPadButtonStart); }

// Called at the reset and again on every running frame, because the movement suspension lasts for
// one frame only. The texture swaps are switched off each time too, so one turned on meanwhile
// does not last.
void HoldGameForLawnDefence() {
  PauseGameForMinigame();
  g_bSwapTexGigachad = g_bSwapTexFreeze = g_bSwapTexMorb = g_bSwapTexPepega = g_bSwapTexUnaware = 0;
  g_bSwapTexMissing = 0;
  QuakeMovement::SuspendForThisFrame();
}

void StartLawnMusic() {
  // Stops the old stream first; overwriting its handle would leave it playing with nothing able to
  // stop it.
  StopLawnMusic();
  if (!g_LawnDefenceLevel.musicOn || g_LawnDefenceLevel.music.empty()) return;
  g_bLawnMusicPaused = 0;
  g_hLawnMusic = PlayLawnMusic(g_LawnDefenceLevel.music.c_str());
}

void StopLawnMusic() {
  if (g_hLawnMusic != 0) StopAndFreeSound(g_hLawnMusic);
  g_hLawnMusic = 0;
  g_bLawnMusicPaused = 0;
}

// Called on every paused frame; the flag makes only the first call act.
void PauseLawnMusic() {
  if (g_hLawnMusic == 0 || g_bLawnMusicPaused) return;
  ControlSound(g_hLawnMusic, kSoundPause, false);
  g_bLawnMusicPaused = 1;
}

void ResumeLawnMusic() {
  if (g_hLawnMusic == 0 || !g_bLawnMusicPaused) return;
  g_bLawnMusicPaused = 0;
  // The volume is worked out again from the current master volume, so a change made during the
  // pause counts.
  SetSoundVolume(g_hLawnMusic, kLawnMusicVolume * g_fMasterVolume);
  ControlSound(g_hLawnMusic, kSoundPlay, false);
}

void KeepLawnMusicPlaying() {
  // A stream paused on purpose is left alone; ResumeLawnMusic is what brings it back.
  if (!g_LawnDefenceLevel.musicOn || g_bLawnMusicPaused) return;
  // A stream that played out has freed itself: its position is an error, and the music starts again.
  if (kit::BASS_ChannelGetPosition(g_hLawnMusic, 0) == static_cast<uint64_t>(-1))
    g_hLawnMusic = PlayLawnMusic(g_LawnDefenceLevel.music.c_str());
}

// Starts a fresh game from the current g_LawnDefenceLevel, which the caller must have filled. The
// order matters: g_Lawn is replaced first, and the geometry, type tables and field are then built
// into the new state.
void ResetLawnDefence() {
  AddChatListener(&OnLawnDefenceChatLine);
  g_Lawn = {.bLawnDefenceRunning = 1,
            .bLawnSeedSelectionPending = 1,
            .nLawnPoints = g_LawnDefenceLevel.startPoints,
            .dLawnCountdown = kCountdownSeconds,
            .dLawnSkyTimer = static_cast<double>(g_LawnDefenceLevel.firstSkySeconds),
            .dLawnWaveTimer = kFirstWaveSeconds};
  SetLawnGridGeometry();
  BuildLawnPlantTypes();
  BuildLawnEnemyTypes();
  ResetLawnField();
  // Needs the lane count from SetLawnGridGeometry. On a five-lane level lanes 0 to 4 open and lane
  // 5 stays closed.
  for (int lane = 0; lane < kLawnGridLanes; ++lane) g_Lawn.LawnSpawnPacing.laneOpen[lane] = lane < g_Lawn.nLawnLanes;
  // Fills the bar with the lowest plant ids, one per slot: 6 slots give ids 0 to 5. A level with
  // its own choice of seeds empties the bar again afterwards.
  for (int32_t id = 0; id < g_LawnDefenceLevel.seedSlots && id < kLawnPlantTypeCount; ++id) AddLawnSeedPacket(id);
  // Must follow BuildLawnEnemyTypes, which sets up the table this writes to.
  if (!g_LawnDefenceLevel.progression) g_Lawn.LawnEnemyTypes[kLawnXdd].spawnAllowed = 1;
  HoldGameForLawnDefence();
}

void StartLawnDefence() {
  if (!MayStartMinigame(nullptr)) return;
  ResetLawnDefenceLevel();
  ResetLawnDefence();
  // Set after the reset, which would otherwise wipe it. A game started directly earns nothing;
  // LaunchLawnDefence clears the flag again.
  g_Lawn.bLawnDefenceUnrewarded = 1;
}

bool IsLawnDefenceRunning() { return g_Lawn.bLawnDefenceRunning; }

// Starts a game that counts for rewards. The flag is cleared last because both starters set it.
void LaunchLawnDefence(bool pool) {
  if (pool) StartLawnDefencePool();
  else StartLawnDefence();
  g_Lawn.bLawnDefenceUnrewarded = 0;
}

// As StartLawnDefence, but with the pool settings laid over the default level before the reset
// reads them, and with a bar the player fills.
void StartLawnDefencePool() {
  if (!MayStartMinigame(nullptr)) return;
  ResetLawnDefenceLevel();
  ApplyLawnPoolLevel();
  ResetLawnDefence();
  g_Lawn.bLawnDefenceUnrewarded = 1;
  g_Lawn.LawnSeedChoices.clear();
  // Runs after ResetLawnDefence because IsOffered reads the plant types built there.
  for (int32_t id : kPoolSeedIds)
    if (IsOffered(id)) g_Lawn.LawnSeedChoices.push_back(id);
  g_Lawn.nLawnSeedChoice = 0;
  // Drops the packets the reset put in, so that every slot is the player's own pick.
  g_Lawn.LawnSeedBar.clear();
}

// One frame of the minigame. Each stage that takes over the screen returns, which freezes
// everything below it: no timer runs and no enemy moves during seed selection, pause or tutorial.
void UpdateLawnDefence() {
  if (g_bLawnScoresSeeded) {
    SeedTables();
    g_bLawnScoresSeeded = 0;
  }
  if (!g_Lawn.bLawnDefenceRunning) return;
  HoldGameForLawnDefence();
  // Loaded on the first running frame, and before DrawBackground, which already asks for a
  // picture.
  if (!g_bLawnTexturesLoaded) {
    LoadLawnPictures();
    g_bLawnTexturesLoaded = 1;
  }
  DrawBackground();
  // Comes before anything that reads GetLawnGameSpeed, and before the early returns, so the timer
  // is updated in paused and menu frames as well.
  g_LawnTimer.Update();
  // A true result from either table ends the frame here, with only the background drawn and the
  // game not advanced.
  if (g_PVZScores.Update(g_Lawn.nLawnKills, 0, false)) return;
  if (g_PVZScoresHardcore.Update(g_Lawn.nLawnKills, 0, false)) return;
  if (g_Lawn.bLawnSeedSelectionPending) {
    if (g_LawnDefenceLevel.seedSelection) {
      DrawLawnSeedSelection();
      // Returning matters even when the player has just confirmed: Start also pauses, and the same
      // press would otherwise reach the pause test below.
      return;
    }
    g_Lawn.bLawnSeedSelectionPending = 0;
    StartLawnMusic();
  }
  // Ignored while the tutorial is open, where the same key closes the tutorial instead.
  if (!g_Lawn.bLawnTutorialOpen && IsLawnPausePressed()) {
    g_Lawn.bLawnPaused = !g_Lawn.bLawnPaused;
    if (!g_Lawn.bLawnPaused) ResumeLawnMusic();
  }
  if (g_Lawn.bLawnPaused) {
    PauseLawnMusic();
    DrawPointsCounter();
    DrawLawnDefenders();
    for (const CLawnSeedPacket& packet : g_Lawn.LawnSeedBar) DrawLawnSeedPacket(packet);
    Text(0.5f, 0.35f, 10.0f, "PAUSED");
    return;
  }
  KeepLawnMusicPlaying();
  if (!g_LawnDefenceLevel.noTutorial) {
    if (IsLawnTutorialPressed()) g_Lawn.bLawnTutorialOpen = !g_Lawn.bLawnTutorialOpen;
    if (g_Lawn.bLawnTutorialOpen) {
      DrawLawnDefenceTutorial();
      // The return also keeps the Enter press that closes the last page from placing a plant in
      // the same frame.
      return;
    }
    // Reached only with the tutorial closed, so it opens on its first page each time.
    g_Lawn.nLawnTutorialPage = 0;
  }
  RunCountdown();
  SelectSeed();
  MoveCursor();
  if (IsLawnPlacePressed()) PlaceLawnPlant();
  if (g_LawnDefenceLevel.canRemove && IsLawnRemovePressed()) RemoveLawnPlantAtCursor();
  RunSky();
  UpdateLawnSpawnPacing();
  UnlockLawnEnemyTypes();
  DrawLawnGrid();
  RunLawnDefender();
  UpdateLawnProjectiles();
  UpdateLawnEnemies();
  // Tested after RunCountdown has lowered the value, so spawning can begin in the very frame the
  // countdown ends.
  if (g_Lawn.dLawnCountdown <= 0.0) SpawnLawnEnemies();
  // Called after the field and before the seed bar, so the darkness is queued over the plants and
  // enemies but the bar comes after it.
  RunStorm();
  DrawSeedBar();
  if (!g_Lawn.bLawnGameOver) return;
  // Cleared so that the ending is handled once. With a score table the minigame stays running and
  // the table is merely marked as shown; without one it ends at once.
  g_Lawn.bLawnGameOver = 0;
  StopLawnMusic();
  if (g_LawnDefenceLevel.scoreTable)
    ModeTable().shown = 1;
  else
    EndLawnDefence();
}

void DrawLawnSeedSelection() {
  const CLawnDefenceLevel& level = g_LawnDefenceLevel;
  const int32_t count = static_cast<int32_t>(g_Lawn.LawnSeedChoices.size());
  MoveSeedChoice();
  // Taken before this frame's pick is handled. The Enter press that fills the last slot therefore
  // cannot also confirm the selection; the prompt to continue appears on the next frame.
  const bool full = static_cast<int32_t>(g_Lawn.LawnSeedBar.size()) >= level.seedSlots;
  if (!full) {
    Text(0.5f, 0.8f, 3.0f, "Pick your seeds!");
  } else if (SeedRequirementMet()) {
    Text(0.5f, 0.8f, 3.0f, PadLast() ? "Press START to continue." : "Press ENTER to continue.");
    if (IsLawnContinuePressed()) {
      g_Lawn.bLawnSeedSelectionPending = 0;
      StartLawnMusic();
    }
  } else {
    Text(0.5f, 0.8f, 3.0f,
         level.needPot ? "A TABLE is required for this level!" : "An OMEGALUL is required for this level!");
  }
  if (!level.expectedEnemies.empty()) {
    std::string names;
    for (int32_t id : level.expectedEnemies) {
      // Ids outside the type table and types without a display name are left out of the list.
      if (id < 0 || id >= kLawnEnemyTypeCount || g_Lawn.LawnEnemyTypes[id].displayName.empty()) continue;
      if (!names.empty()) names += ", ";
      names += g_Lawn.LawnEnemyTypes[id].displayName;
    }
    Text(0.5f, 0.9f, 1.5f, ("Expected enemies: " + names).c_str());
  }
  for (int32_t k = 0; k < count; ++k) {
    const int32_t row = k / kChoicesPerRow;
    const int32_t id = g_Lawn.LawnSeedChoices[k];
    // Seven to a row: choice 9 is row 1, column 2, so x is -0.09 + 0.34 = 0.25 before the aspect
    // correction and y is 0.4.
    const float cx = LawnAspectX(-0.09f + 0.17f * static_cast<float>(k - kChoicesPerRow * row));
    const float cy = 0.2f + 0.2f * static_cast<float>(row);
    if (k == g_Lawn.nLawnSeedChoice) {
      DrawLawnPlantHighlight(cx, cy, 1.0f);
      // Each plant can be picked once, and only while a slot is free.
      if (IsLawnPlacePressed() && !full && FindLawnSeedPacket(id) == nullptr) {
        AddLawnSeedPacket(id);
        PlayLawnSound("tap.ogg");
      } else if ((IsLawnRemovePressed() || IsRawKeyJustPressed(kVkBackspace)) && !g_Lawn.LawnSeedBar.empty()) {
        // Takes back the latest pick, whichever plant is highlighted.
        g_Lawn.LawnSeedBar.pop_back();
        PlayLawnSound("tap.ogg");
      }
      Text(0.5f, 0.7f, 3.0f, g_LawnPlantTypes[id].description.c_str());
    }
    DrawLawnPlantIcon(id, cx, cy, true, true);
  }
  // Renumbered after the loop, since a pick or a removal may just have changed the bar.
  RenumberLawnSeedBar();
  for (const CLawnSeedPacket& packet : g_Lawn.LawnSeedBar) DrawLawnSeedPacket(packet, false);
}

void DrawLawnDefenceTutorial() {
  // Applies only before the first wave. Once a plant stands, or the countdown is over, opening the
  // tutorial just stops the clock and restores nothing.
  if (g_Lawn.dLawnCountdown > 0.0) {
    bool planted = false;
    for (int column = 0; column < kLawnGridColumns; ++column)
      for (int lane = 0; lane < kLawnGridLanes; ++lane) planted |= g_Lawn.LawnGrid[column][lane].HasPlant();
    if (!planted) {  // reading the tutorial before the first plant costs nothing
      g_Lawn.dLawnCountdown = kCountdownSeconds;
      g_Lawn.dLawnSkyTimer = g_LawnDefenceLevel.firstSkySeconds;
      g_Lawn.nLawnPoints = g_LawnDefenceLevel.startPoints;
    }
  }
  // The tenth page exists only after its enemy has been seen in this game.
  const int32_t pages = g_Lawn.bLawnExtremeJesusSeen ? 10 : 9;
  if (IsLawnRemovePressed() || IsLawnPausePressed()) {
    g_Lawn.bLawnTutorialOpen = 0;
    return;
  }
  if (IsMinigameLeftPressed() || IsLawnPrevSeedPressed()) g_Lawn.nLawnTutorialPage = std::max(g_Lawn.nLawnTutorialPage - 1, 0);
  if (IsMinigameRightPressed() || IsLawnNextSeedPressed()) ++g_Lawn.nLawnTutorialPage;
  if (IsLawnPlacePressed()) {
    // On the last page the place button closes the tutorial instead of turning the page.
    if (g_Lawn.nLawnTutorialPage >= pages - 1) {
      g_Lawn.bLawnTutorialOpen = 0;
      return;
    }
    ++g_Lawn.nLawnTutorialPage;
  }
  // Needed because the right key and the seed key step without a limit, and the number goes on to
  // index the page table.
  g_Lawn.nLawnTutorialPage = std::clamp(g_Lawn.nLawnTutorialPage, 0, pages - 1);
  char number[32];
  std::snprintf(number, sizeof number, "< %d / %d >", g_Lawn.nLawnTutorialPage + 1, pages);
  Text(0.5f, 0.35f, 2.0f, number);
  DrawTutorialPage(g_Lawn.nLawnTutorialPage);
}

// Parses "Z (line) (type)" and queues a request; nothing spawns here. "Z 3 XDD!" becomes lane 2
// and the name "xdd". Whether the type and lane suit the level is decided in SpawnLawnChatEnemies.
void OnLawnDefenceChatLine(const char* user, const char* line) {
  if (!g_Lawn.bLawnDefenceRunning || line == nullptr) return;
  std::string text(line);
  // The first four characters tested here all count as name characters, so the cut below never
  // falls before position 4 and substr(4) stays in range.
  if (text.size() < 5 || text[0] != 'Z' || text[1] != ' ' || text[2] < '1' || text[2] > '6' || text[3] != ' ') return;
  size_t end = 0;
  while (end < text.size() && IsChatNameChar(text[end])) ++end;
  text.resize(end);
  const std::string name = ChatLowerCase(std::string_view(text).substr(4));
  for (int32_t type = 0; type < kLawnEnemyTypeCount; ++type) {
    // Types without a chat name are skipped first, so an empty name, as from "Z 1 !", cannot match
    // them.
    if (g_Lawn.LawnEnemyTypes[type].chatName.empty() || g_Lawn.LawnEnemyTypes[type].chatName != name) continue;
    // Requests beyond the limit are dropped without a message.
    if (g_Lawn.LawnChatQueue.size() < kLawnChatQueueLimit)
      g_Lawn.LawnChatQueue.push_back({text[2] - '1', type, user != nullptr ? user : ""});
    return;
  }
}

// Draws the chat instructions and then turns the queued requests into enemies. The list of
// spawnable types is taken once, so the names on screen and the requests accepted follow the same
// rule.
void SpawnLawnChatEnemies() {
  const CLawnDefenceLevel& level = g_LawnDefenceLevel;
  const std::vector<int32_t> spawnable = ListSpawnableLawnTypes();
  std::string available;
  for (int32_t type = 0; type < kLawnEnemyTypeCount; ++type) {
    if (!ChatMaySpawn(type, spawnable)) continue;
    if (!available.empty()) available += ", ";
    available += g_Lawn.LawnEnemyTypes[type].chatName;
  }
  Text(0.01f, 0.88f, 2.0f, "Spawn enemies through chat! Format: Z (line) (type)", false);
  Text(0.01f, 0.912f, 2.0f, "e.g. \"Z 1 xdd\" spawns an xdd in the topmost lane!", false);
  Text(0.01f, 0.944f, 2.0f, ("Available enemy types: " + available).c_str(), false);
  if (!level.chatUnrestricted) {
    // Checked once a frame: the lines of one frame all come, even past the cap.
    int32_t onLawn = GetLawnBoss() != nullptr ? 1 : 0;
    // Converted enemies fight for the player and do not count; a living boss adds one.
    for (const CLawnEnemy& enemy : g_Lawn.LawnEnemies) onLawn += !enemy.converted;
    if (onLawn >= level.chatCap) {
      // Requests made while the lawn is full are discarded, not kept for later.
      g_Lawn.LawnChatQueue.clear();
      return;
    }
  }
  for (const CLawnChatRequest& request : g_Lawn.LawnChatQueue) {
    if (!ChatMaySpawn(request.type, spawnable)) continue;
    // An unrestricted level asks only whether the type can use the lane; otherwise the
    // stricter-named spawn test decides. A refused request is lost, as the queue is emptied below.
    const bool laneOk = level.chatUnrestricted ? CanLawnTypeUseLane(request.type, request.lane)
                                               : CanLawnTypeSpawnInLane(request.type, request.lane);
    if (laneOk) SpawnLawnEnemy(request.lane, request.type, request.user.c_str());
  }
  g_Lawn.LawnChatQueue.clear();
}

// Results are granted only with chaos enabled and in a rewarded game, but the minigame is closed
// in every case. Granting comes first, while the game is still held.
void EndLawnDefence() {
  if (g_bChaosEnabled && !g_Lawn.bLawnDefenceUnrewarded) {
    UnlockAchievement("play_minigame");
    GrantLawnDefenceResults();
  }
  FinishLawnDefence();
}

void GrantLawnDefenceResults() {
  if (g_Lawn.bLawnJesusSeen) UnlockAchievement("pvz_jesus");
  if (g_Lawn.bLawnExtremeJesusSeen) UnlockAchievement("pvz_superjesus");
  // No kills at all bring a punishment instead of a reward: the forced geoguessr effect if it can
  // run now, otherwise the kill-player effect. If the first has no record, nothing happens.
  if (g_Lawn.nLawnKills == 0) {
    CChaosEffect* geoguessr = kForcedGeoguessrEffect.Record();
    if (geoguessr == nullptr) return;
    CChaosEffect* punishment = geoguessr->CanRun(true) ? geoguessr : kKillPlayerEffect.Record();
    if (punishment != nullptr) StartEffect(punishment);
    return;
  }
  char name[64];
  std::snprintf(name, sizeof name, "Plants vs Zombies %d Kills", g_Lawn.nLawnKills);
  // 12 kills offer 12 * 250 = 3000 ms.
  OfferMinigameReward(g_Lawn.nLawnKills * kKillRewardMs, name);
}

bool LoadBungeeScreamSound() {
  // Checked on the first call only; later calls return the stored answer, even if the file has
  // appeared or gone since.
  static const bool kCanPlay = CanPlaySoundFile("VelmoraAssets/pvz/bungee_scream.ogg");
  return kCanPlay;
}
