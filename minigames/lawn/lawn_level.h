#pragma once
// The lawn-defence game's level record, its pictures and its sounds. Only the default level and the pool level are
// built in; the record also holds the switches further levels may use (chat spawns, a boss, night, roof, storm).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/device.h"

struct CLawnDefenceLevel {
  uint8_t lowDetail = 0;  // 16 dancing and 1 triple-shooter picture instead of 64 and 60
  uint8_t chatSpawns = 0;  // with the chat up, enemies come only from chat
  uint8_t chatUnrestricted = 0;  // any chat-named type into any lane it can use, without a cap
  int32_t chatCap = 30;  // chat spawns are dropped while this many unconverted enemies stand on the lawn
  uint8_t showChatNames = 0;
  uint8_t bossLevel = 0;
  float bossHealth = 0.0f;
  uint8_t nightLevel = 0;
  int32_t maxSkySeconds = 15;
  int32_t firstSkySeconds = 15;
  float sizeFactor = 1.0f;
  float speedFactor = 1.0f;
  float healthFactor = 1.0f;
  uint8_t poolLevel = 0;  // 6 lanes, lanes 2 and 3 water
  uint8_t roofLevel = 0;  // a sloped lawn, pots needed
  int32_t startPoints = 100;
  uint8_t skyPoints = 1;
  uint8_t plantsProduce = 1;
  uint8_t showSeedBar = 1;
  uint8_t showPoints = 1;
  uint8_t canRemove = 1;
  uint8_t hideCountdown = 0;
  uint8_t noTutorial = 0;
  uint8_t noAutoSpawns = 0;
  uint8_t noWaterEnemies = 0;
  uint8_t progression = 1;
  uint8_t scoreTable = 1;
  uint8_t hardcoreTable = 0;
  uint8_t musicOn = 0;
  std::string music = "grasswalk.mp3";
  std::string hudPrefix;
  int32_t background = 0;  // 1 to 5 "bg2" to "bg6", any other "bg"
  uint8_t seedSelection = 0;
  uint8_t storm = 0;
  int32_t seedSlots = 5;
  uint8_t needPad = 0;
  uint8_t needPot = 0;
  std::vector<int32_t> expectedEnemies;
};

// Chosen by a start before the game's record is made from it (ResetLawnDefence).
extern CLawnDefenceLevel g_LawnDefenceLevel;

// The default level.
void ResetLawnDefenceLevel();
// The pool level's seven changes to the default.
void ApplyLawnPoolLevel();

// A picture under "VelmoraAssets/pvz/", named without folder and extension. The entry of a name stays where it is
// for the rest of the process, so tables may hold it before the pictures are loaded; a picture that could not be
// loaded keeps a null texture and is not drawn.
struct CLawnPicture {
  std::string name;
  kit::D3DTexture* texture = nullptr;
};
const CLawnPicture* LawnPicture(std::string_view name);
// Numbered pictures: the name followed by the decimal number.
const CLawnPicture* LawnPicture(std::string_view name, int number);
extern uint8_t g_bLawnTexturesLoaded;
// Every picture of the game, in the game's order; once per device.
void LoadLawnPictures();
// Before the host ends its device: every picture is released (the entries stay) and the game loads them again at
// its next frame.
void ReleaseLawnPictures();

// Plays "VelmoraAssets/pvz/" + name once at half volume (times the master volume); a file that cannot play is skipped.
void PlayLawnSound(const char* name);
// The game's music the same way; its handle, 0 when it cannot play.
uint32_t PlayLawnMusic(const char* name);
// One of splat.ogg, splat2.ogg, splat3.ogg.
void PlayLawnSplat();
