#pragma once
// The runner's session scripts: one command a line, '#' comments, blank lines ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace runner {

struct Command {
  enum Kind {
    kFrames, kKeyDown, kKeyUp, kKey, kPad, kWheel, kUtc, kScreenshot, kPrint, kWhere, kEntities, kChat,
    kCreate, kPlayer, kCamera, kCameraFollow, kFov, kProfile, kSet, kChaos, kMouse, kTwitch, kSub, kReward,
    kCall, kPoke, kAutosave, kFileAppend, kFilePrint, kGeometry, kStick, kPause, kGet, kRadio, kTraffic, kAlly,
    kFire, kSave, kLoad, kNewGame, kFailedLoad, kMission, kMaxWanted, kPadMode, kDensities, kRandomCars, kGarage, kPlayerControl, kTrain, kAircraft, kMissionCar, kCutscene, kAdrenaline, kFrontEnd, kFade,
    kSkin, kWreck, kResolution, kHudText, kPlugin, kPlugins, kRadioChannel, kMusicMode, kSounds, kArrest,
    kScriptPass, kLoadCollision, kIsland, kCrane, kPassenger, kSaveZone, kFailMission, kCarProofs, kWarpInto,
  } kind;
  int line = 0;
  int number = 0;   // frames, key code, pad index, wheel direction (+1 / -1)
  int count = 1;    // frames a key or button is held
  uint16_t buttons = 0;  // pad button bits held together
  bool leftTrigger = false, rightTrigger = false;
  bool hasNumber = false;  // `call NAME NUMBER`: the routine takes `number`
  std::string text;  // file name, print type, chat user, entity kind, set type, chaos action, channel
  std::string text2;  // chat text, model, global's or action's name, minigame's name, a file's line, chat server
  std::vector<float> values;  // positions, heading, camera points, field of view, set value, mouse movement, screen size
  uint32_t addr = 0;
  int weaponInfo = -1;  // print, poke: the weapon info record of this type, `addr` then the offset into it
  bool playerCar = false;  // print, poke: the vehicle the player's ped names, `addr` then the offset into it
  bool playerPed = false;  // print, poke: the player's ped, `addr` then the offset into it
  int pedSlot = -1;  // print, poke: the ped in this slot of the ped pool, `addr` then the offset into it
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::vector<Command> pass;  // scriptpass: the game commands, in order
};

struct ParseError {
  int line;
  std::string message;
};

// Parses a whole script; the first bad line gives an error.
bool ParseScript(const std::string& source, std::vector<Command>& out, ParseError& error);

// A key name or code: decimal, 0x.., or a name (F1, A, RETURN, NUMPAD0, LBUTTON, ...). Nothing when unknown.
std::optional<int> ParseKey(const std::string& text);

}  // namespace runner
