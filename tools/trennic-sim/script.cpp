#include "tools/trennic-sim/script.h"

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>

#include "kit/host_weapon_info.h"
#include "sim/script_pass.h"
#include "sim/sim.h"
#include "tools/trennic-sim/other_plugins.h"

namespace runner {
namespace {

const std::map<std::string, int>& KeyNames() {
  static const std::map<std::string, int> names = [] {
    std::map<std::string, int> m{
        {"LBUTTON", 0x01}, {"RBUTTON", 0x02}, {"MBUTTON", 0x04},  {"BACK", 0x08},     {"TAB", 0x09},
        {"RETURN", 0x0D},  {"SHIFT", 0x10},   {"CONTROL", 0x11},  {"ESCAPE", 0x1B},   {"SPACE", 0x20},
        {"PRIOR", 0x21},   {"NEXT", 0x22},    {"END", 0x23},      {"HOME", 0x24},     {"LEFT", 0x25},
        {"UP", 0x26},      {"RIGHT", 0x27},   {"DOWN", 0x28},     {"INSERT", 0x2D},   {"DELETE", 0x2E},
        {"MULTIPLY", 0x6A}, {"ADD", 0x6B},    {"SUBTRACT", 0x6D}, {"DECIMAL", 0x6E},  {"DIVIDE", 0x6F},
    };
    for (int i = 0; i < 10; ++i) {
      m[std::to_string(i)] = '0' + i;
      m["NUMPAD" + std::to_string(i)] = 0x60 + i;
    }
    for (char c = 'A'; c <= 'Z'; ++c) m[std::string(1, c)] = c;
    for (int i = 1; i <= 12; ++i) m["F" + std::to_string(i)] = 0x6F + i;
    return m;
  }();
  return names;
}

// The triggers are axes, not button bits.
constexpr uint16_t kLeftTriggerName = 0xFFFE, kRightTriggerName = 0xFFFF;

const std::map<std::string, uint16_t>& ButtonNames() {
  using namespace sim;
  static const std::map<std::string, uint16_t> names{
      {"A", kPadA},       {"B", kPadB},         {"X", kPadX},       {"Y", kPadY},
      {"LB", kPadLB},     {"RB", kPadRB},       {"LT", kLeftTriggerName}, {"RT", kRightTriggerName},
      {"BACK", kPadBack}, {"START", kPadStart}, {"LS", kPadLS},     {"RS", kPadRS},
      {"DOWN", kPadDown}, {"RIGHT", kPadRight}, {"LEFT", kPadLeft}, {"UP", kPadUp},
  };
  return names;
}

// Buttons held together, joined by '+' (LB+B); an empty string means success.
std::string ParseButtons(const std::string& text, Command& c) {
  size_t start = 0;
  while (true) {
    const size_t plus = text.find('+', start);
    const std::string name = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    const auto it = ButtonNames().find(name);
    if (it == ButtonNames().end()) return "unknown pad button '" + name + "'";
    if (it->second == kLeftTriggerName) c.leftTrigger = true;
    else if (it->second == kRightTriggerName) c.rightTrigger = true;
    else c.buttons |= it->second;
    if (plus == std::string::npos) return "";
    start = plus + 1;
  }
}

bool ParseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// Reads words [from, from + count) as numbers into c.values; false at the first that is not one.
bool ParseFloats(const std::vector<std::string>& w, size_t from, size_t count, Command& c) {
  for (size_t i = from; i < from + count; ++i) {
    float v;
    if (i >= w.size() || !ParseFloat(w[i], v)) return false;
    c.values.push_back(v);
  }
  return true;
}

// A place from word `from` on: x y z and an optional heading, the line's last words.
bool ParsePlace(const std::vector<std::string>& w, size_t from, Command& c) {
  return (w.size() == from + 3 || w.size() == from + 4) && ParseFloats(w, from, w.size() - from, c);
}

bool ParseInt(const std::string& text, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 0);
  return end && *end == '\0';
}

// What follows a host value's name: nothing, or `+OFFSET` bytes into it.
bool ParseNameOffset(const std::string& rest, uint32_t& offset) {
  long long n = 0;
  if (!rest.empty() && (rest[0] != '+' || !ParseInt(rest.substr(1), n) || n < 0 || n > 0xFFFF)) return false;
  offset = static_cast<uint32_t>(n);
  return true;
}

// A host value `print` reads by name, where it stands when the line runs: `WeaponInfo[N]` the weapon info record of
// type N, `Player` the player's ped, `PlayerCar` the vehicle his ped names (+0x310), `Ped[N]` the ped in slot N of
// the ped pool, `+OFFSET` bytes into any. False when the word is no such name.
bool ParseHostName(const std::string& word, Command& c) {
  const std::string car = "PlayerCar";
  if (word.rfind(car, 0) == 0) {
    if (!ParseNameOffset(word.substr(car.size()), c.addr)) return false;
    c.playerCar = true;
    return true;
  }
  const std::string player = "Player";
  if (word.rfind(player, 0) == 0) {
    if (!ParseNameOffset(word.substr(player.size()), c.addr)) return false;
    c.playerPed = true;
    return true;
  }
  const size_t close = word.find(']');
  const std::string ped = "Ped[";
  if (word.rfind(ped, 0) == 0 && close != std::string::npos) {
    long long slot = 0;
    if (!ParseInt(word.substr(ped.size(), close - ped.size()), slot) || slot < 0 || slot > 0xFFFF) return false;
    if (!ParseNameOffset(word.substr(close + 1), c.addr)) return false;
    c.pedSlot = static_cast<int>(slot);
    return true;
  }
  const std::string prefix = "WeaponInfo[";
  if (word.rfind(prefix, 0) != 0 || close == std::string::npos) return false;
  long long type = 0;
  if (!ParseInt(word.substr(prefix.size(), close - prefix.size()), type) || type < 0 || type >= kWeaponInfoTypes)
    return false;
  if (!ParseNameOffset(word.substr(close + 1), c.addr)) return false;
  c.weaponInfo = static_cast<int>(type);
  return true;
}

// Parses one line's words into a command; an empty string means success.
std::string ParseLine(const std::vector<std::string>& w, Command& c) {
  const std::string& verb = w[0];
  auto count = [&](size_t at, int& out) -> bool {
    if (w.size() <= at) return true;
    long long n;
    if (!ParseInt(w[at], n) || n < 1 || n > 1'000'000) return false;
    out = static_cast<int>(n);
    return true;
  };
  if (verb == "frames") {
    long long n;
    if (w.size() != 2 || !ParseInt(w[1], n) || n < 0 || n > 10'000'000) return "frames takes one count";
    c.kind = Command::kFrames;
    c.number = static_cast<int>(n);
  } else if (verb == "keydown" || verb == "keyup" || verb == "key") {
    const bool held = verb == "key";
    if (w.size() < 2 || w.size() > (held ? 3u : 2u)) return verb + " takes a key" + (held ? " and an optional count" : "");
    auto key = ParseKey(w[1]);
    if (!key) return "unknown key '" + w[1] + "'";
    c.kind = held ? Command::kKey : verb == "keydown" ? Command::kKeyDown : Command::kKeyUp;
    c.number = *key;
    if (held && !count(2, c.count)) return "bad frame count '" + w[2] + "'";
  } else if (verb == "pad") {
    long long pad;
    if (w.size() < 3 || w.size() > 4) return "pad takes a pad, buttons (A or LB+B) and an optional count";
    if (!ParseInt(w[1], pad) || pad < 0 || pad > 3) return "pad must be 0 to 3";
    if (std::string bad = ParseButtons(w[2], c); !bad.empty()) return bad;
    c.kind = Command::kPad;
    c.number = static_cast<int>(pad);
    if (!count(3, c.count)) return "bad frame count '" + w[3] + "'";
  } else if (verb == "padmode") {
    // The controller configuration the player picks in the game's menu.
    long long mode;
    if (w.size() != 2 || !ParseInt(w[1], mode) || mode < 0 || mode > 3) return "padmode takes a mode, 0 to 3";
    c.kind = Command::kPadMode;
    c.number = static_cast<int>(mode);
  } else if (verb == "stick") {
    // Pad P's two sticks, x right and y up as the pad reports them, -128 to 127.
    long long pad;
    if (w.size() < 6 || w.size() > 7) return "stick takes a pad, LX LY RX RY (-128 to 127) and an optional count";
    if (!ParseInt(w[1], pad) || pad < 0 || pad > 3) return "pad must be 0 to 3";
    for (size_t i = 2; i < 6; ++i) {
      long long v;
      if (!ParseInt(w[i], v) || v < -128 || v > 127) return "stick values are whole numbers, -128 to 127, not '" + w[i] + "'";
      c.values.push_back(static_cast<float>(v));
    }
    c.kind = Command::kStick;
    c.number = static_cast<int>(pad);
    if (!count(6, c.count)) return "bad frame count '" + w[6] + "'";
  } else if (verb == "pause" || verb == "frontend" || verb == "fade" || verb == "hudtext") {
    if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return verb + " takes on or off";
    c.kind = verb == "pause"      ? Command::kPause
             : verb == "frontend" ? Command::kFrontEnd
             : verb == "fade"     ? Command::kFade
                                  : Command::kHudText;
    c.number = w[1] == "on";
  } else if (verb == "get") {
    if (w.size() != 3 || (w[1] != "u8" && w[1] != "i32" && w[1] != "f32" && w[1] != "vec3"))
      return "get takes u8, i32, f32 or vec3 and a global's name";
    c.kind = Command::kGet;
    c.text = w[1];
    c.text2 = w[2];
  } else if (verb == "wheel") {
    if (w.size() != 2 || (w[1] != "up" && w[1] != "down")) return "wheel takes up or down";
    c.kind = Command::kWheel;
    c.number = w[1] == "up" ? 1 : -1;
  } else if (verb == "mouse") {
    if (w.size() != 3 || !ParseFloats(w, 1, 2, c)) return "mouse takes the movement dx dy";
    c.kind = Command::kMouse;
  } else if (verb == "utc") {
    if (w.size() != 2 || std::sscanf(w[1].c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &c.year, &c.month, &c.day, &c.hour,
                                     &c.minute, &c.second) != 6 ||
        c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.hour > 23 || c.minute > 59 || c.second > 59)
      return "utc takes YYYY-MM-DDTHH:MM:SS";
    c.kind = Command::kUtc;
  } else if (verb == "screenshot") {
    // "screenshot window FILE.png": the voting window's last picture instead of the game's frame.
    const bool window = w.size() == 3 && w[1] == "window";
    const std::string& file = w.back();
    if ((w.size() != 2 && !window) || file.size() < 5 || file.substr(file.size() - 4) != ".png")
      return "screenshot takes a file name ending in .png, or window and one";
    c.kind = Command::kScreenshot;
    c.text = file;
    c.text2 = window ? "window" : "";
  } else if (verb == "print") {
    long long addr;
    if (w.size() != 3) return "print takes a type and an address";
    const std::string& type = w[1];
    const bool known = type == "u8" || type == "u16" || type == "u32" || type == "i32" || type == "f32";
    long long bytes = 0;
    if (!known && !(type.rfind("bytes:", 0) == 0 && ParseInt(type.substr(6), bytes) && bytes >= 1 && bytes <= 4096))
      return "unknown print type '" + type + "'";
    c.kind = Command::kPrint;
    c.text = type;
    c.number = static_cast<int>(bytes);
    if (ParseHostName(w[2], c)) return "";
    if (!ParseInt(w[2], addr) || addr < 0 || addr > 0xFFFFFFFFLL) return "bad address '" + w[2] + "'";
    c.addr = static_cast<uint32_t>(addr);
  } else if (verb == "poke") {
    long long addr;
    if (w.size() != 4 || (w[1] != "u8" && w[1] != "u16" && w[1] != "u32" && w[1] != "i32" && w[1] != "f32") ||
        !ParseFloats(w, 3, 1, c))
      return "poke takes u8, u16, u32, i32 or f32, an address and a number";
    c.kind = Command::kPoke;
    c.text = w[1];
    if (ParseHostName(w[2], c)) return "";  // the host values print names, where they stand when the line runs
    if (!ParseInt(w[2], addr) || addr < 0 || addr > 0xFFFFFFFFLL) return "bad address '" + w[2] + "'";
    c.addr = static_cast<uint32_t>(addr);
  } else if (verb == "autosave") {
    if (w.size() != 1) return "autosave takes nothing";
    c.kind = Command::kAutosave;
  } else if (verb == "adrenaline") {
    if (w.size() != 1) return "adrenaline takes nothing";
    c.kind = Command::kAdrenaline;
  } else if (verb == "radio") {
    if (w.size() != 1) return "radio takes nothing";
    c.kind = Command::kRadio;
  } else if (verb == "radiochannel") {
    // The game's scripts tune the radio (SET_RADIO_CHANNEL, 1054), as a mission does.
    long long n;
    if (w.size() != 2 || !ParseInt(w[1], n) || n < 0 || n > 255) return "radiochannel takes a station, 0 to 255";
    c.kind = Command::kRadioChannel;
    c.number = static_cast<int>(n);
  } else if (verb == "musicmode") {
    if (w.size() != 1) return "musicmode takes nothing";
    c.kind = Command::kMusicMode;
  } else if (verb == "loadcollision" || verb == "island") {
    // The scripts' LOAD_COLLISION_WITH_SCREEN (1100), or the player crossing to another island.
    long long n;
    if (w.size() != 2 || !ParseInt(w[1], n) || n < sim::kFirstLevel || n > sim::kLastLevel)
      return verb + " takes a level, " + std::to_string(sim::kFirstLevel) + " to " + std::to_string(sim::kLastLevel);
    c.kind = verb == "island" ? Command::kIsland : Command::kLoadCollision;
    c.number = static_cast<int>(n);
  } else if (verb == "scriptpass") {
    // Game commands apart by ';', run in that order inside the next frame's scripts' pass.
    constexpr const char* kUsage = "scriptpass takes game commands apart by ';': radiochannel N, musicmode, loadcollision LEVEL";
    std::string rest;
    for (size_t i = 1; i < w.size(); ++i) rest += w[i] + " ";
    std::istringstream pieces(rest);
    for (std::string piece; std::getline(pieces, piece, ';');) {
      std::istringstream words(piece);
      std::vector<std::string> commandWords;
      for (std::string word; words >> word;) commandWords.push_back(word);
      if (commandWords.empty()) return kUsage;
      Command command{};
      command.line = c.line;
      if (const std::string problem = ParseLine(commandWords, command); !problem.empty()) return problem;
      if (command.kind != Command::kRadioChannel && command.kind != Command::kMusicMode &&
          command.kind != Command::kLoadCollision)
        return kUsage;
      c.pass.push_back(command);
    }
    if (c.pass.empty()) return kUsage;
    c.kind = Command::kScriptPass;
  } else if (verb == "sounds") {
    // What the game's audio plays, or (`play`) something of the game playing.
    if (w.size() > 2 || (w.size() == 2 && w[1] != "play")) return "sounds takes nothing, or play";
    c.kind = Command::kSounds;
    c.number = w.size() == 2;
  } else if (verb == "playercontrol") {
    // Prints what the player got; with 0 or 1 the game's scripts send SET_PLAYER_CONTROL first, as a mission's scene.
    if (w.size() > 2 || (w.size() == 2 && w[1] != "0" && w[1] != "1")) return "playercontrol takes nothing, 0 or 1";
    c.kind = Command::kPlayerControl;
    c.hasNumber = w.size() == 2;
    c.number = c.hasNumber && w[1] == "1" ? 1 : 0;
  } else if (verb == "arrest") {
    if (w.size() != 1) return "arrest takes nothing";
    c.kind = Command::kArrest;
  } else if (verb == "skin") {
    if (w.size() != 1) return "skin takes nothing";
    c.kind = Command::kSkin;
  } else if (verb == "randomcars") {
    if (w.size() != 1) return "randomcars takes nothing";
    c.kind = Command::kRandomCars;
  } else if (verb == "garage") {
    if (w.size() != 1) return "garage takes nothing";
    c.kind = Command::kGarage;
  } else if (verb == "densities") {
    if (w.size() != 1) return "densities takes nothing";
    c.kind = Command::kDensities;
  } else if (verb == "traffic") {
    long long n;
    if (w.size() != 2 || !ParseInt(w[1], n) || n < 1 || n > 64) return "traffic takes a count of 1 to 64";
    c.kind = Command::kTraffic;
    c.number = static_cast<int>(n);
  } else if (verb == "fire") {
    // The game's scripts and their fires: a mission's fire at a point, or every script fire's place freed; or the
    // table's taken places printed.
    if (w.size() == 2 && (w[1] == "clear" || w[1] == "list")) {
      c.text = w[1];
    } else if (w.size() == 5 && w[1] == "script" && ParseFloats(w, 2, 3, c)) {
      c.text = w[1];
    } else {
      return "fire takes clear, list, or script and x y z";
    }
    c.kind = Command::kFire;
  } else if (verb == "mission") {
    // The game's own scripts start a mission, as when the player walks into its marker.
    long long n;
    if (w.size() != 2 || !ParseInt(w[1], n) || n < 0 || n > 255) return "mission takes a mission number, 0 to 255";
    c.kind = Command::kMission;
    c.number = static_cast<int>(n);
  } else if (verb == "maxwanted") {
    // The game's scripts set the highest wanted level, as a mission does.
    long long n;
    if (w.size() != 2 || !ParseInt(w[1], n) || n < 0 || n > 6) return "maxwanted takes a wanted level, 0 to 6";
    c.kind = Command::kMaxWanted;
    c.number = static_cast<int>(n);
  } else if (verb == "train") {
    // The train's carriages, which the game makes at its start.
    if (!ParsePlace(w, 1, c)) return "train takes x y z and an optional heading";
    c.kind = Command::kTrain;
  } else if (verb == "aircraft") {
    // What the game keeps in tables of its own: a police helicopter, or the drug run's plane.
    if (w.size() != 5 || (w[1] != "heli" && w[1] != "cesna") || !ParseFloats(w, 2, 3, c))
      return "aircraft takes heli or cesna and x y z";
    c.kind = Command::kAircraft;
    c.text = w[1];
  } else if (verb == "wreck") {
    // The vehicle nearest a point blows up, as the game's explosions leave one.
    if (w.size() != 4 || !ParseFloats(w, 1, 3, c)) return "wreck takes x y z";
    c.kind = Command::kWreck;
  } else if (verb == "crane") {
    // The game's crane takes the vehicle nearest a point as its target, or lets it go.
    if (w.size() == 2 && w[1] == "off") {
      c.text = w[1];
    } else if (w.size() != 4 || !ParseFloats(w, 1, 3, c)) {
      return "crane takes x y z, or off";
    }
    c.kind = Command::kCrane;
  } else if (verb == "passenger") {
    // A ped of the game's in a back seat of the vehicle nearest a point, in a ped state of the game's.
    long long state;
    if (w.size() != 5 || !ParseFloats(w, 1, 3, c) || !ParseInt(w[4], state) || state < 0 || state > 56)
      return "passenger takes x y z and a ped state, 0 to 56";
    c.kind = Command::kPassenger;
    c.number = static_cast<int>(state);
  } else if (verb == "missioncar") {
    // A car the running mission's script makes.
    if (!ParsePlace(w, 2, c)) return "missioncar takes a model, x y z and an optional heading";
    c.kind = Command::kMissionCar;
    c.text2 = w[1];
  } else if (verb == "failmission") {
    // The running mission's script fails it as a critical one (597): the player stands again there.
    if (!ParsePlace(w, 1, c)) return "failmission takes x y z and an optional heading";
    c.kind = Command::kFailMission;
  } else if (verb == "warpinto") {
    // The running mission's script seats the player in the vehicle nearest a point (874).
    if (w.size() != 4 || !ParseFloats(w, 1, 3, c)) return "warpinto takes x y z";
    c.kind = Command::kWarpInto;
  } else if (verb == "carproofs") {
    // The running mission's script proofs the car the player's ped names (684).
    if (w.size() != 6) return "carproofs takes five proofs, each 0 or 1";
    for (size_t i = 1; i < 6; ++i) {
      if (w[i] != "0" && w[i] != "1") return "carproofs takes five proofs, each 0 or 1";
      c.values.push_back(w[i] == "1" ? 1.0f : 0.0f);
    }
    c.kind = Command::kCarProofs;
  } else if (verb == "cutscene") {
    // The running mission plays a cutscene; `finale` one the game never lets the player skip.
    if (w.size() > 2 || (w.size() == 2 && w[1] != "finale")) return "cutscene takes nothing, or finale";
    c.kind = Command::kCutscene;
    c.number = w.size() == 2;
  } else if (verb == "savezone") {
    // The player walks into his safehouse, whose script asks the save menu; `print` tells how its visits went.
    if (w.size() > 2 || (w.size() == 2 && w[1] != "print")) return "savezone takes nothing, or print";
    c.kind = Command::kSaveZone;
    c.number = w.size() == 2;
  } else if (verb == "save") {
    // The player saves from the game's save menu.
    long long n;
    if (w.size() != 2 || !ParseInt(w[1], n) || n < 0 || n > 7) return "save takes a save slot, 0 to 7";
    c.kind = Command::kSave;
    c.number = static_cast<int>(n);
  } else if (verb == "load") {
    long long n;
    if (w.size() != 2 || !ParseInt(w[1], n) || n < 0 || n > 7) return "load takes a save slot, 0 to 7";
    c.kind = Command::kLoad;
    c.number = static_cast<int>(n);
  } else if (verb == "newgame") {
    if (w.size() != 1) return "newgame takes nothing";
    c.kind = Command::kNewGame;
  } else if (verb == "failedload") {
    if (w.size() != 1) return "failedload takes nothing";
    c.kind = Command::kFailedLoad;
  } else if (verb == "resolution") {
    // The player picks another resolution in the game's menu: RenderWare is made again around a new device.
    int width = 0, height = 0;
    char end = 0;
    if (w.size() != 2 || std::sscanf(w[1].c_str(), "%dx%d%c", &width, &height, &end) != 2 || width < 64 ||
        height < 64 || width > 4096 || height > 4096)
      return "resolution takes WxH, each 64 to 4096";
    c.kind = Command::kResolution;
    c.values = {static_cast<float>(width), static_cast<float>(height)};
  } else if (verb == "plugin") {
    // Another plug-in's call at a game call: one loaded before the module (its file's name comes first) or after.
    const bool jump = w.size() == 4 && w[3] == "jump";
    if ((w.size() != 3 && !jump) || (w[1] != "before" && w[1] != "after") || (jump && w[1] != "before"))
      return "plugin takes before or after and a site's name (before: then optionally jump)";
    if (!IsOtherPluginSite(w[2])) return "plugin: no call of the game's named '" + w[2] + "' to put a plug-in's call at";
    c.kind = Command::kPlugin;
    c.number = w[1] == "before";
    c.count = jump;
    c.text = w[2];
  } else if (verb == "plugins") {
    if (w.size() != 1) return "plugins takes nothing";
    c.kind = Command::kPlugins;
  } else if (verb == "where") {
    if (w.size() != 1) return "where takes nothing";
    c.kind = Command::kWhere;
  } else if (verb == "entities") {
    if (w.size() != 1) return "entities takes nothing";
    c.kind = Command::kEntities;
  } else if (verb == "create") {
    static const char* const kKinds[] = {"ped", "vehicle", "object", "building"};
    if (w.size() < 6 || w.size() > 7) return "create takes a kind, a model, x y z and an optional heading";
    if (std::find(std::begin(kKinds), std::end(kKinds), w[1]) == std::end(kKinds))
      return "create makes a ped, vehicle, object or building, not '" + w[1] + "'";
    if (!ParseFloats(w, 3, w.size() - 3, c)) return "create takes numbers for x y z and the heading";
    c.kind = Command::kCreate;
    c.text = w[1];
    c.text2 = w[2];
  } else if (verb == "ally") {
    if (!ParsePlace(w, 1, c)) return "ally takes x y z and an optional heading";
    c.kind = Command::kAlly;
  } else if (verb == "player") {
    if (!ParsePlace(w, 1, c)) return "player takes x y z and an optional heading";
    c.kind = Command::kPlayer;
  } else if (verb == "camera") {
    if (w.size() == 2 && w[1] == "follow") {
      c.kind = Command::kCameraFollow;
    } else {
      if (w.size() != 7 || !ParseFloats(w, 1, 6, c)) return "camera takes follow, or x y z and the x y z it looks at";
      c.kind = Command::kCamera;
    }
  } else if (verb == "fov") {
    if (w.size() != 2 || !ParseFloats(w, 1, 1, c) || c.values[0] < 1 || c.values[0] > 179)
      return "fov takes degrees, 1 to 179";
    c.kind = Command::kFov;
  } else if (verb == "profile") {
    long long n;
    if (w.size() != 2 || !ParseInt(w[1], n) || n < 1 || n > 100'000) return "profile takes a frame count, 1 to 100000";
    c.kind = Command::kProfile;
    c.number = static_cast<int>(n);
  } else if (verb == "set") {
    const bool vector = w.size() == 6 && w[1] == "vec3" && ParseFloats(w, 3, 3, c);
    if (!vector && (w.size() != 4 || (w[1] != "u8" && w[1] != "i32" && w[1] != "f32") || !ParseFloats(w, 3, 1, c)))
      return "set takes u8, i32 or f32, a global's name and a number, or vec3, a name and three numbers";
    c.kind = Command::kSet;
    c.text = w[1];
    c.text2 = w[2];
  } else if (verb == "call") {
    long long n = 0;
    if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && (!ParseInt(w[2], n) || n < INT32_MIN || n > INT32_MAX)))
      return "call takes the name of one of the module's routines, and a whole number when the routine takes one";
    c.kind = Command::kCall;
    c.text2 = w[1];
    c.hasNumber = w.size() == 3;
    c.number = static_cast<int>(n);
  } else if (verb == "chaos") {
    // Tooling until the chaos menus land: the switch, the synced mode, the running effects, the vote round, an
    // effect started.
    const bool plain = w.size() == 2 && (w[1] == "toggle" || w[1] == "list" || w[1] == "votes");
    const bool synced = w.size() == 3 && w[1] == "synced" && (w[2] == "on" || w[2] == "off");
    const bool start = w.size() >= 3 && w[1] == "start";
    if (!plain && !synced && !start) return "chaos takes toggle, list, votes, synced on|off, or start and an effect's name";
    c.kind = Command::kChaos;
    c.text = w[1];
    c.number = synced && w[2] == "on";
  } else if (verb == "reward") {
    // Tooling until the minigames land: the offer a minigame makes when it ends well.
    long long ms = 0;
    if (w.size() < 3 || !ParseInt(w[1], ms) || ms < 0 || ms > 100'000'000) return "reward takes milliseconds and a game's name";
    c.kind = Command::kReward;
    c.number = static_cast<int>(ms);
    for (size_t i = 2; i < w.size(); ++i) c.text2 += (i > 2 ? " " : "") + w[i];
  } else if (verb == "chat" || verb == "sub" || verb == "twitch") {
    // Chat users and channels are chat names: letters, digits and '_'.
    if (verb == "chat" && w.size() < 3) return "chat takes a user and a text";
    if (verb == "sub" && w.size() != 2) return "sub takes a user";
    if (verb == "twitch" && (w.size() < 2 || w.size() > 3))
      return "twitch takes a channel, and an IRC server's HOST:PORT";
    if (w.size() == 3 && verb == "twitch") {
      // A server's address: a host name or IPv4 address, a colon, a port.
      const std::string& server = w[2];
      const size_t colon = server.rfind(':');
      long long port = 0;
      const std::string hostChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-";
      const bool hostOk = colon != 0 && colon != std::string::npos && server.find_first_not_of(hostChars) >= colon;
      if (!hostOk || !ParseInt(server.substr(colon + 1), port) || port < 1 || port > 65535)
        return "twitch: '" + server + "' is not HOST:PORT";
      c.text2 = server;
    }
    if (w[1].size() > 25 || w[1].find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") !=
                                std::string::npos)
      return verb + ": '" + w[1] + "' is not a chat name (letters, digits and _, at most 25)";
    c.kind = verb == "chat" ? Command::kChat : verb == "sub" ? Command::kSub : Command::kTwitch;
    c.text = w[1];
  } else if (verb == "box" || verb == "ramp" || verb == "stairs" || verb == "quad" || verb == "water") {
    // Pieces of the map a session adds: how many numbers each takes, and what they are.
    static const std::map<std::string, std::pair<size_t, const char*>> kPieces{
        {"box", {6, "box takes two corners: X1 Y1 Z1 X2 Y2 Z2"}},
        {"ramp", {7, "ramp takes its foot and its head, X1 Y1 Z1 X2 Y2 Z2, and its width"}},
        {"stairs", {8, "stairs take their foot and their head, X1 Y1 Z1 X2 Y2 Z2, their width and their steps"}},
        {"quad", {12, "quad takes four corners, counter-clockwise seen from its front: X1 Y1 Z1 ... X4 Y4 Z4"}},
        {"water", {5, "water takes a rectangle and its level: X1 Y1 X2 Y2 Z"}},
    };
    const auto& [count, usage] = kPieces.at(verb);
    if (w.size() != count + 1 || !ParseFloats(w, 1, count, c)) return usage;
    if ((verb == "ramp" || verb == "stairs") && !(c.values[6] > 0)) return verb + ": the width must be above 0";
    if (verb == "stairs" && (c.values[7] < 1 || c.values[7] > 1000 || c.values[7] != std::floor(c.values[7])))
      return "stairs: the steps must be a whole number, 1 to 1000";
    c.kind = Command::kGeometry;
    c.text = verb;
  } else if (verb == "file") {
    // A file of the game folder a session starts from or looks at, e.g. an objects file written by hand.
    const bool append = w.size() >= 4 && w[1] == "append";
    const bool print = w.size() == 3 && w[1] == "print";
    if (!append && !print) return "file takes append, a path and a line, or print and a path";
    const std::filesystem::path path(w[2]);
    for (const auto& part : path)
      if (part == "..") return "file: '" + w[2] + "' is not a path inside the game folder";
    if (path.is_absolute()) return "file: '" + w[2] + "' is not a path inside the game folder";
    c.kind = append ? Command::kFileAppend : Command::kFilePrint;
    c.text = w[2];
  } else {
    return "unknown command '" + verb + "'";
  }
  return "";
}

}  // namespace

std::optional<int> ParseKey(const std::string& text) {
  auto it = KeyNames().find(text);
  if (it != KeyNames().end()) return it->second;
  long long code;
  if (ParseInt(text, code) && code >= 1 && code <= 254) return static_cast<int>(code);
  return std::nullopt;
}

bool ParseScript(const std::string& source, std::vector<Command>& out, ParseError& error) {
  std::istringstream lines(source);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto hash = line.find('#');
    std::string body = line.substr(0, hash);
    std::istringstream words(body);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    Command c{};
    c.line = number;
    const std::string problem = ParseLine(w, c);
    if (!problem.empty()) {
      error = {number, problem};
      return false;
    }
    if (c.kind == Command::kChat || c.kind == Command::kFileAppend) {
      // The chat text or the file's line is the rest of the line after the user or the path, as typed.
      const bool chat = c.kind == Command::kChat;
      const std::string& last = w[chat ? 1 : 2];
      const auto lastAt = body.find(last, body.find(chat ? "chat" : "append") + (chat ? 4 : 6));
      c.text2 = body.substr(lastAt + last.size());
      c.text2.erase(0, c.text2.find_first_not_of(" \t"));
      c.text2.erase(c.text2.find_last_not_of(" \t") + 1);
    }
    if (c.kind == Command::kChaos && c.text == "start") {
      // The effect's name as typed, inner spaces kept ("W I D E   C L A U D E").
      c.text2 = body.substr(body.find("start", body.find("chaos") + 5) + 5);
      c.text2.erase(0, c.text2.find_first_not_of(" \t"));
      c.text2.erase(c.text2.find_last_not_of(" \t") + 1);
    }
    // A plug-in loaded before the module is in the game before anything else happens in it.
    if (c.kind == Command::kPlugin && c.number != 0 &&
        std::any_of(out.begin(), out.end(), [](const Command& o) { return o.kind != Command::kPlugin || o.number == 0; })) {
      error = {number, "plugin before stands only at the head of a script, ahead of every other line"};
      return false;
    }
    out.push_back(c);
  }
  return true;
}

}  // namespace runner
