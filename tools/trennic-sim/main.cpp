// trennic-sim: the game process of the simulated host. Boots the host in a game folder, loads the module
// as the loader maps it, and plays a session script.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kit/host_fires.h"
#include "kit/host_memory.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_weapon_info.h"
#include "kit/pools.h"
#include "sim/cutscenes.h"
#include "sim/game_audio.h"
#include "sim/garages.h"
#include "sim/geometry.h"
#include "sim/ped_routines.h"
#include "sim/saves.h"
#include "sim/script/script_world.h"
#include "sim/script_pass.h"
#include "sim/streaming.h"
#include "sim/traffic.h"
#include "sim/sim.h"
#include "sim/voting_window.h"
#include "sim/world.h"
#include "tools/trennic-sim/chat_service.h"
#include "tools/trennic-sim/module_routines.h"
#include "tools/trennic-sim/other_plugins.h"
#include "tools/trennic-sim/script.h"

#ifndef TRENNIC_SOURCE_DIR
// Fallback when the build names no source folder. main joins "assets/game" to it before it changes
// directory, so "." means the folder the runner was started in.
#define TRENNIC_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;

namespace {

// The command line with its defaults: "-" reads the script from standard input, an empty gameDir
// has main copy the sample game folder, and an empty module means Trennic.asi beside the runner's
// executable.
struct Arguments {
  std::string gameDir;
  std::string script = "-";
  std::string out = "out";
  std::string module;
  int width = 1280, height = 720, fps = 30;
  int secondWidth = 0, secondHeight = 0;  // the screen record's +0x0C/+0x10 pair; 0: as --size
};

const char kUsage[] =
    "usage: trennic-sim [--script FILE|-] [--game-dir DIR] [--out DIR] [--module Trennic.asi] [--size WxH] [--second-size WxH]\n"
    "       [--fps N]\n";

std::string LineOf(const runner::Command& c) { return "line " + std::to_string(c.line) + ": "; }
std::string Hex(HostAddr addr) {
  // "0x", up to eight digits and the terminator take 11 bytes.
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", addr);
  return text;
}

// Every message of the runner has one form: "trennic-sim: " and the message (a bad line's starts "line N: ").
void Note(const std::string& message) { std::cerr << "trennic-sim: " << message << "\n"; }
// Hands the status back so that main can write `return Fail(...)`. The default 1 serves files and
// folders that cannot be used; callers pass 2 for a bad argument or a script line that cannot be
// carried out.
int Fail(const std::string& message, int status = 1) {
  Note(message);
  return status;
}

// Fills `a` from left to right, so a repeated option keeps its last value. False comes with the
// reason in `error`; --help ends the process here with status 0.
bool ParseArguments(int argc, char** argv, Arguments& a, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the word after the option and moves `i` past it, so that the loop does not read the
    // value as an option of its own. The next word counts as the value even when it starts with
    // dashes.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--script") {
      if (!value(a.script)) return false;
    } else if (arg == "--game-dir") {
      if (!value(a.gameDir)) return false;
    } else if (arg == "--out") {
      if (!value(a.out)) return false;
    } else if (arg == "--module") {
      if (!value(a.module)) return false;
    } else if (arg == "--size") {
      // The tests run in order: the limits are looked at only once both numbers were read. A
      // missing value ends in this same message, which replaces the one `value` set.
      if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &a.width, &a.height) != 2 || a.width < 64 || a.height < 64 ||
          a.width > 4096 || a.height > 4096) {
        error = "--size takes WxH, each 64 to 4096";
        return false;
      }
    } else if (arg == "--second-size") {
      if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &a.secondWidth, &a.secondHeight) != 2 || a.secondWidth < 64 ||
          a.secondHeight < 64 || a.secondWidth > 4096 || a.secondHeight > 4096) {
        error = "--second-size takes WxH, each 64 to 4096";
        return false;
      }
    } else if (arg == "--fps") {
      // atoi gives 0 for a word that is no number, and the lower limit refuses that together with
      // a real 0.
      if (!value(v) || (a.fps = std::atoi(v.c_str())) < 1 || a.fps > 1000) {
        error = "--fps takes 1 to 1000";
        return false;
      }
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else {
      error = "unknown argument '" + arg + "'";
      return false;
    }
  }
  return true;
}

// The bytes a print or poke of this type reaches.
uint32_t AccessSize(const runner::Command& c) {
  // Print and Poke check this many bytes from the address before they touch the first, so a value
  // that starts in mapped memory and runs out of it is refused whole.
  if (c.text == "u8") return 1;
  if (c.text == "u16") return 2;
  if (c.text == "u32" || c.text == "i32" || c.text == "f32") return 4;
  return static_cast<uint32_t>(c.number);  // bytes:N
}

// Host memory as the session asks for it; an address the host does not map would crash the game, and is a bad line
// here.
// The address a `print` line reads: its number, or its host name resolved now (a weapon info record is where the
// host's own lookup finds it, the player's ped where his player record names it, a pool slot's ped only while the
// slot holds one: else nothing the host maps).
HostAddr PrintAddress(const runner::Command& c) {
  // For every named form c.addr is an offset into the record found, and only a plain address uses
  // it as it stands. The capacity is tested first, so that IsUsed is not asked about a slot the
  // pool does not have.
  if (c.pedSlot >= 0) {
    const bool held = c.pedSlot < PedPool().Capacity() && PedPool().IsUsed(c.pedSlot);
    return held ? PedPool().At(c.pedSlot) + c.addr : 0;
  }
  if (c.playerPed) return sim::PlayerPed() + c.addr;
  if (c.playerCar) return kPedVehicle.Read(sim::PlayerPed()) + c.addr;
  // A weaponInfo of 0 or more is a weapon's number for the host's lookup; a negative one marks a
  // line that gave a plain address.
  return c.weaponInfo >= 0 ? kGetWeaponInfo(c.weaponInfo) + c.addr : c.addr;
}

// Returns false, with nothing printed, when the host does not map the whole range. main then
// resolves the address again to name it in the message.
bool Print(const runner::Command& c) {
  const HostAddr addr = PrintAddress(c);
  if (!sim::HostReadable(addr, AccessSize(c))) return false;
  std::ostringstream line;
  // unsigned() makes the stream write a number: a uint8_t would come out as a character.
  if (c.text == "u8") line << unsigned(kit::Read<uint8_t>(addr));
  else if (c.text == "u16") line << kit::Read<uint16_t>(addr);
  else if (c.text == "u32") line << kit::Read<uint32_t>(addr);
  else if (c.text == "i32") line << kit::Read<int32_t>(addr);
  else if (c.text == "f32") line << kit::Read<float>(addr);
  else {
    // Two digits and the terminator for one byte. Bytes are parted by single spaces, so 10 and 255
    // print as "0A FF".
    char hex[4];
    for (int i = 0; i < c.number; ++i) {
      std::snprintf(hex, sizeof hex, "%02X", kit::Read<uint8_t>(addr + static_cast<uint32_t>(i)));
      line << (i ? " " : "") << hex;
    }
  }
  std::cout << line.str() << std::endl;
  return true;
}

// Host memory written as `print` reads it: tooling for host state no command sets yet. Code and what the host does
// not map are refused.
bool Poke(const runner::Command& c) {
  const HostAddr addr = PrintAddress(c);
  // The check stands before every write, so a refused poke leaves host memory as it was. It asks
  // for writable memory, where Print asks only for readable.
  if (!sim::HostWritable(addr, AccessSize(c))) return false;
  // The script's values are floats, so the casts below cut a fraction off: 2.9 poked as u8 writes
  // 2.
  const double v = c.values[0];
  if (c.text == "u8") kit::Write<uint8_t>(addr, static_cast<uint8_t>(v));
  else if (c.text == "u16") kit::Write<uint16_t>(addr, static_cast<uint16_t>(v));
  else if (c.text == "u32") kit::Write<uint32_t>(addr, static_cast<uint32_t>(v));
  else if (c.text == "i32") kit::Write<int32_t>(addr, static_cast<int32_t>(v));
  else kit::Write<float>(addr, static_cast<float>(v));
  return true;
}

// Where the player ped stands, or "no player".
void PrintPlayer() {
  const HostAddr ped = sim::PlayerPed();
  if (ped == 0) {
    std::cout << "no player" << std::endl;
    return;
  }
  // The three coordinates lie side by side in the entity and are read as one Vec3.
  const auto p = kit::Read<sim::Vec3>(kEntityPosition.Addr(ped));
  std::cout << "player " << p.x << " " << p.y << " " << p.z << std::endl;
}

// Every ped, vehicle, object and building in the host's pools, in pool and slot order.
// The vehicle standing nearest a point; 0 when there is none.
HostAddr NearestVehicle(sim::Vec3 at) {
  // Compares squared distances, which order the same way as the distances and need no root: a
  // vehicle 3 and 4 units off on two axes scores 25 and beats one 6 units off, which scores 36. A
  // nearest of 0 lets the first vehicle in whatever its distance, and on a tie the one visited
  // first stays.
  HostAddr nearest = 0;
  float best = 0.0f;
  VehiclePool().ForEach([&](HostAddr vehicle) {
    const sim::Vec3 p = sim::EntityPosition(vehicle);
    const float d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y) + (p.z - at.z) * (p.z - at.z);
    if (nearest == 0 || d < best) {
      nearest = vehicle;
      best = d;
    }
  });
  return nearest;
}

// What the game's audio plays and how loud: `sounds samples 3 mission 1 police 1 fades 127 127`.
void PrintSounds() {
  const sim::GameAudio& audio = sim::Audio();
  // int{} makes the two volumes print as numbers whatever small type holds them.
  std::cout << "sounds samples " << audio.samples << " mission " << audio.missionAudio << " police "
            << audio.policeRadio << " fades " << int{audio.effectsFadeVolume} << ' ' << int{audio.musicFadeVolume}
            << std::endl;
}

// A game command of the scripts: now, or (`scriptpass`) inside the next frame's scripts' pass.
void RunGameCommand(const runner::Command& c) {
  // Takes only the three kinds that may also run inside a scripts' pass; another kind falls to the
  // default and does nothing. A new command for `scriptpass` therefore needs its case here.
  switch (c.kind) {
    case runner::Command::kRadioChannel: sim::SetRadioChannelByScript(c.number); break;
    case runner::Command::kMusicMode: sim::ChangeMusicMode(); break;
    case runner::Command::kLoadCollision: sim::LoadCollisionWithScreen(c.number); break;
    default: break;
  }
}

void PrintEntities() {
  // The order of this array is the order of the output, which a session's expected text may rely
  // on.
  const std::pair<const char*, HostPool> pools[] = {
      {"ped", PedPool()}, {"vehicle", VehiclePool()}, {"object", ObjectPool()}, {"building", BuildingPool()}};
  for (const auto& [kind, pool] : pools) {
    // The init-capture copies the name because C++17 does not let a lambda capture a structured
    // binding directly.
    pool.ForEach([kind = kind](HostAddr entity) {
      const auto p = kit::Read<sim::Vec3>(kEntityPosition.Addr(entity));
      std::cout << kind << " " << kEntityModelIndex.Read(entity) << " " << p.x << " " << p.y << " " << p.z << std::endl;
    });
  }
}

const char* FireState(HostAddr fire) {
  const HostAddr entity = kFireEntity.Read(fire);
  // Tested before the entity, so a place whose fire is out says so even while it still names an
  // entity. The pools are asked last: an entity found in neither the ped nor the vehicle pool
  // counts as gone.
  if (kFireOngoing.Read(fire) == 0) return "put out";
  if (entity == 0) return "burning at a point";
  if (PedPool().Contains(entity)) return "burning on a ped";
  return VehiclePool().Contains(entity) ? "burning on a vehicle" : "burning on something gone";
}

// Every place of the game's fire table that is taken, then how many are free: a script's place stays taken after
// the game put its fire out, until a script frees it.
void PrintFires() {
  for (uint32_t i = 0; i < kFireSlots; ++i) {
    const HostAddr fire = FireAt(i);
    // A place is taken while it burns or while a script owns it. A script's fire that has gone out
    // is therefore still listed, as "script put out".
    const bool burning = kFireOngoing.Read(fire) != 0, script = kFireScript.Read(fire) != 0;
    if (!burning && !script) continue;
    std::cout << "fire " << i << (script ? " script " : " game ") << FireState(fire) << std::endl;
  }
  std::cout << "fire places free " << sim::FreeFirePlaces() << std::endl;
}

// The module's chaos switch, effect starts, synced-mode flag, running effects and vote round, through its routine
// table; tooling for sessions until the chaos menu and the effect list can show them.
std::string RunChaosCommand(void* module, const runner::Command& c) {
  // Each branch looks up its routines by name before it calls one, and returns this text when a
  // name is not found. An empty string means success, and main turns anything else into a failed
  // line.
  const std::string noSwitch = "chaos: the module has no chaos switch";
  if (c.text == "list") {
    auto* list = runner::ModuleRoutineNamed<void(RunningEffectVisitor)>(module, "ForEachRunningEffect");
    if (list == nullptr) return noSwitch;
    // The visitor is a plain function pointer, so the lambda cannot capture; a static local is
    // reachable without a capture. It has to be set back to 0 for every `list`, or "no effects"
    // would be missed after an earlier list that found some.
    static int running;
    running = 0;
    list([](const char* name, double elapsed, double duration) {
      std::printf("effect %s %.2f/%.2f\n", name, elapsed, duration);
      ++running;
    });
    if (running == 0) std::printf("no effects\n");
    // Pushes the text out at once, so that whoever reads the output through a pipe sees it while
    // the session still runs.
    std::fflush(stdout);
    return "";
  }
  if (c.text == "votes") {
    auto* votes = runner::ModuleRoutineNamed<void(VoteOptionVisitor)>(module, "ForEachVoteOption");
    if (votes == nullptr) return noSwitch;
    votes([](int32_t option, int32_t count, const char* name) { std::printf("vote %d %d %s\n", option, count, name); });
    std::fflush(stdout);
    return "";
  }
  if (c.text == "toggle") {
    auto* toggle = runner::ModuleRoutineNamed<void()>(module, "ToggleChaos");
    if (toggle == nullptr) return noSwitch;
    toggle();
    return "";
  }
  if (c.text == "start") {
    auto* find = runner::ModuleRoutineNamed<CChaosEffect*(const char*)>(module, "FindEffectByName");
    auto* findNth = runner::ModuleRoutineNamed<CChaosEffect*(const char*, int32_t)>(module, "FindNthEffectByName");
    auto* start = runner::ModuleRoutineNamed<CActiveEffectSlot*(CChaosEffect*)>(module, "StartEffect");
    // All three are required even when the plain name is enough, so a module with only part of
    // them is refused before any effect is looked for.
    if (find == nullptr || findNth == nullptr || start == nullptr) return noSwitch;
    // "NAME @N": the Nth record of that display name, for the names two records share.
    std::string name = c.text2;
    size_t nth = 1;
    // Only digits after the last " @" count as a number: "Name @2" becomes "Name" with nth 2,
    // while "Name @" and "Name @2b" stay whole and are looked up as they are written.
    if (const size_t at = name.rfind(" @"); at != std::string::npos && at + 2 < name.size() &&
                                              name.find_first_not_of("0123456789", at + 2) == std::string::npos) {
      nth = std::stoul(name.substr(at + 2));
      name.resize(at);
    }
    // Without a number, or with "@1", the plain lookup is used; other numbers go to the counting
    // one.
    CChaosEffect* record = nth == 1 ? find(name.c_str()) : findNth(name.c_str(), static_cast<int32_t>(nth));
    if (record == nullptr) return "chaos: no effect named '" + c.text2 + "'";
    // No free slot is an outcome the session may want to see, so it is printed and the line still
    // succeeds. An unknown name fails the line.
    if (start(record) == nullptr) {
      std::printf("every effect slot is taken\n");
      std::fflush(stdout);
    }
    return "";
  }
  // Every text not handled above ends here and sets the synced-mode flag: 0 clears it, any other
  // number sets it.
  auto* synced = runner::ModuleRoutineNamed<void(bool)>(module, "SetSyncedEffects");
  if (synced == nullptr) return noSwitch;
  synced(c.number != 0);
  return "";
}

void HoldPad(const runner::Command& c) {
  // Starts from the pad's present state, so sticks and buttons already held stay held while the
  // new ones are added.
  kit::XInputGamepad state = sim::PadState(c.number);
  const kit::XInputGamepad before = state;
  if (c.leftTrigger) state.leftTrigger = 255;
  if (c.rightTrigger) state.rightTrigger = 255;
  state.buttons |= c.buttons;
  sim::SetPadConnected(c.number, true);
  sim::SetPadState(c.number, state);
  sim::RunFrames(c.count);
  // Puts the whole earlier state back, so a trigger or button that was down before stays down. The
  // pad itself remains connected after the command.
  sim::SetPadState(c.number, before);
}

// A model by number or by name; -1 when the host has no such model.
int ResolveModel(const std::string& text) {
  char* end = nullptr;
  // The text is a number only if strtol reads it to its end: "130" is model 130, while "130x" goes
  // to the lookup by name. A number outside 0 to 5499 gives -1 and is not tried as a name.
  const long n = std::strtol(text.c_str(), &end, 10);
  if (!text.empty() && end && *end == '\0') return n >= 0 && n < 5500 ? static_cast<int>(n) : -1;
  return sim::ModelByName(text);
}

// Creates an entity as the host's own world holds it; an empty string on success.
std::string Create(const runner::Command& c, HostAddr* made = nullptr) {
  // The checks come before anything is made, so a refused line leaves no entity behind. `made`,
  // when given, receives the new entity and is left alone on failure.
  const int model = ResolveModel(c.text2);
  if (model < 0) return "unknown model '" + c.text2 + "'";
  // The host's rules: a ped of a ped model, a vehicle of a vehicle model, an object of a model that is neither;
  // a building stands for any model. What the host places it loads first, as its streamer would.
  if (c.text != "building") {
    constexpr uint8_t kVehicleModel = 5, kPedModel = 6;  // the model information's type byte
    // The table holds 4-byte addresses, so the entry of model 130 lies 520 bytes from its start. A
    // zero entry is a model number without information.
    const HostAddr info = kit::Read<HostAddr>(kModelInfoTableOperand.Read() + static_cast<uint32_t>(model) * 4);
    const uint8_t type = info != 0 ? kModelInfoType.Read(info) : 0;
    const char* kind = type == kPedModel ? "ped" : type == kVehicleModel ? "vehicle" : "object";
    // Has to come before the comparison of kinds: without information the type is 0, which would
    // pass for an object model.
    if (info == 0) return "model " + c.text2 + " has no model information: no " + c.text + " can be made of it";
    const auto a = [](const std::string& word) { return (word == "object" ? "an " : "a ") + word; };
    if (c.text != kind) return "model " + c.text2 + " is " + a(kind) + " model, not " + a(c.text) + " model";
    if (!sim::IsModelLoaded(model)) sim::LoadModel(model);
  }
  const sim::Vec3 at{c.values[0], c.values[1], c.values[2]};
  const auto m = static_cast<int16_t>(model);
  const HostAddr entity = c.text == "ped"       ? sim::CreatePed(m, at)
                          : c.text == "vehicle" ? sim::CreateVehicle(m, at)
                          : c.text == "object"  ? sim::CreateObject(m, at)
                                                : sim::CreateBuilding(m, at);
  // The create calls give 0 when no slot could be had, and the heading below must not be set on
  // that.
  if (entity == 0) return "the " + c.text + " pool is full";
  // The heading is an optional fourth number; without it the entity keeps the one it was made
  // with.
  if (c.values.size() > 3) sim::SetEntityHeading(entity, c.values[3]);
  if (made != nullptr) *made = entity;
  return "";
}

// A ped the player has recruited: made as `create ped` makes one, and in his group, so that the host's script
// condition 799 answers true for it with the player's ped.
std::string CreateAlly(const runner::Command& c) {
  const HostAddr player = sim::PlayerPed();
  if (player == 0) return "ally: no player to follow";
  // A copy of the command, so the ally takes the position and the optional heading of the script
  // line; only kind and model are replaced.
  runner::Command ped = c;
  ped.text = "ped";
  ped.text2 = "ped05";
  HostAddr ally = 0;
  if (std::string problem = Create(ped, &ally); !problem.empty()) return problem;
  constexpr uint16_t kInPlayersGroup = 799;
  // The answer is stored for this pair, the ally's script handle and the player's ped, so other
  // peds are not affected. It has to follow Create, since the handle belongs to the ped just made.
  sim::SetScriptAnswer(kInPlayersGroup, sim::ScriptHandle(ally), player, true);
  return "";
}

// A piece of the map, or water, for the rest of the session.
void AddToMap(const runner::Command& c) {
  const std::vector<float>& v = c.values;
  // Reads three numbers from index i, so a quad with corners at 0, 3, 6 and 9 uses twelve values.
  const auto corner = [&](size_t i) { return sim::Vec3{v[i], v[i + 1], v[i + 2]}; };
  if (c.text == "box") {
    // Sorts each axis, so a script may give any two opposite corners: 10 0 5 and 0 8 0 become the
    // box from 0 0 0 to 10 8 5.
    sim::AddBox({std::min(v[0], v[3]), std::min(v[1], v[4]), std::min(v[2], v[5])},
                {std::max(v[0], v[3]), std::max(v[1], v[4]), std::max(v[2], v[5])});
  } else if (c.text == "ramp") {
    sim::AddRamp(corner(0), corner(3), v[6]);
  } else if (c.text == "stairs") {
    sim::AddStairs(corner(0), corner(3), v[6], static_cast<int>(v[7]));
  } else if (c.text == "quad") {
    sim::AddQuad(corner(0), corner(3), corner(6), corner(9));
  } else {
    // Every other word means water: two corners of a rectangle in x and y, sorted as for a box,
    // and then one more number.
    sim::AddWater(std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3]), v[4]);
  }
}

void MovePlayer(const runner::Command& c) {
  const HostAddr ped = sim::PlayerPed();
  // Without a player the line does nothing and the session goes on.
  if (ped == 0) return;
  if (c.values.size() > 3) sim::SetEntityHeading(ped, c.values[3]);
  sim::MoveEntity(ped, {c.values[0], c.values[1], c.values[2]});
}

void PrintProfile(const sim::FrameCost& cost) {
  // The costs are totals in seconds over all the frames, and `ms` turns one into milliseconds a
  // frame: 0.5 seconds over 50 frames is 0.5 * 20 = 10 ms.
  const double frames = cost.frames, ms = 1000.0 / frames;
  // A part in percent of the total, or 0 when no time was measured, which avoids a division by
  // zero.
  const auto share = [&](double part) { return cost.total > 0 ? 100.0 * part / cost.total : 0.0; };
  std::printf("profile: %d frames, %.3f ms a frame\n", cost.frames, cost.total * ms);
  std::printf("  host            %8.3f ms %5.1f%%  (own code %.3f ms, drawing %.3f ms)\n",
              (cost.host + cost.hostDrawing) * ms, share(cost.host + cost.hostDrawing), cost.host * ms,
              cost.hostDrawing * ms);
  std::printf("  module          %8.3f ms %5.1f%%  (own code %.3f ms, drawing %.3f ms)\n",
              (cost.module + cost.moduleDrawing) * ms, share(cost.module + cost.moduleDrawing), cost.module * ms,
              cost.moduleDrawing * ms);
  std::printf("  host for module %8.3f ms %5.1f%%  (the host routines the module calls, their drawing included)\n",
              cost.hostForModule * ms, share(cost.hostForModule));
  // Printed without a percentage, because it is processor time of other threads and not a part of
  // the frame's total.
  std::printf("  other threads   %8.3f ms of processor time  (the module's chat session, saves, model imports, filter tasks)\n",
              cost.otherThreads * ms);
  std::fflush(stdout);
}

// The address of a module global by its name; "NAME+N" is the byte N of it (a field of a global record).
void* FindModuleGlobal(void* module, const std::string& name) {
  // A name without a plus is looked up as it is; otherwise the text splits there, so "NAME+12" is
  // the address of NAME moved on by 12 bytes.
  const size_t plus = name.find('+');
  if (plus == std::string::npos) return dlsym(module, name.c_str());
  const std::string offset = name.substr(plus + 1);
  // Digits only, so no sign gets through, and six at most, which keeps stoi below inside the range
  // of an int. A malformed offset gives null, which the callers report as an unknown global.
  if (offset.empty() || offset.size() > 6 || offset.find_first_not_of("0123456789") != std::string::npos) return nullptr;
  auto* base = static_cast<char*>(dlsym(module, name.substr(0, plus).c_str()));
  return base == nullptr ? nullptr : base + std::stoi(offset);
}

// Writes one of the module's globals by its name (tooling to reach a setting without its menu row or file).
bool SetModuleGlobal(void* module, const runner::Command& c) {
  // dlsym gives a bare address without a type or size, so the type word of the script line alone
  // decides how many bytes are written. It has to match the global's real type, or neighbouring
  // data changes too.
  void* at = FindModuleGlobal(module, c.text2);
  if (at == nullptr) return false;
  const float value = c.values[0];
  // A vec3 is three floats in a row; the other types use the first value only, and the
  // whole-number ones drop its fraction.
  if (c.text == "vec3") std::copy_n(c.values.begin(), 3, static_cast<float*>(at));
  else if (c.text == "u8") *static_cast<uint8_t*>(at) = static_cast<uint8_t>(value);
  else if (c.text == "i32") *static_cast<int32_t*>(at) = static_cast<int32_t>(value);
  else *static_cast<float*>(at) = value;
  return true;
}

// Prints one of the module's globals by its name, as `set` writes it: a number, or three for vec3.
bool PrintModuleGlobal(void* module, const runner::Command& c) {
  const void* at = FindModuleGlobal(module, c.text2);
  if (at == nullptr) return false;
  std::ostringstream line;
  // The type word decides how the bytes are read, as it does in SetModuleGlobal: an i32 read as a
  // float would show an unrelated number.
  if (c.text == "vec3") {
    const auto* v = static_cast<const float*>(at);
    line << v[0] << " " << v[1] << " " << v[2];
  } else if (c.text == "u8") {
    line << unsigned(*static_cast<const uint8_t*>(at));
  } else if (c.text == "i32") {
    line << *static_cast<const int32_t*>(at);
  } else {
    line << *static_cast<const float*>(at);
  }
  std::cout << line.str() << std::endl;
  return true;
}

// Holds pad P's sticks for the command's frames (values of the pad's -128..127, up positive), then lets them go
// back to where they were.
void HoldSticks(const runner::Command& c) {
  kit::XInputGamepad state = sim::PadState(c.number);
  const kit::XInputGamepad before = state;
  // Scales to the 16-bit range of a thumb stick: -128 becomes -32768 and 127 becomes 32512, so
  // both ends fit an int16_t.
  const auto thumb = [&](size_t i) { return static_cast<int16_t>(c.values[i] * 256); };
  // All four axes are replaced, so a stick the script wants at rest needs its zeros. Buttons and
  // triggers keep the state they had.
  state.thumbLX = thumb(0);
  state.thumbLY = thumb(1);
  state.thumbRX = thumb(2);
  state.thumbRY = thumb(3);
  sim::SetPadConnected(c.number, true);
  sim::SetPadState(c.number, state);
  sim::RunFrames(c.count);
  sim::SetPadState(c.number, before);
}

// A routine of the module's table that takes nothing, or one whole number (`call NAME NUMBER`).
bool CallModuleRoutine(void* module, const runner::Command& c) {
  // Whether the line gave a number picks the signature asked for. False means no such routine was
  // found and nothing was called.
  if (c.hasNumber) {
    auto* routine = runner::ModuleRoutineNamed<void(int32_t)>(module, c.text2);
    if (routine != nullptr) routine(c.number);
    return routine != nullptr;
  }
  auto* routine = runner::ModuleRoutineNamed<void()>(module, c.text2);
  if (routine != nullptr) routine();
  return routine != nullptr;
}

}  // namespace

// Checks everything that can be checked first, then boots: arguments, script, module file, game
// folder, host, early plug-ins, module, and only then the commands one after another. Returns 0
// for a session without host faults, 1 or 2 from Fail, 3 when the host counted faults, or the
// module's own exit code.
int main(int argc, char** argv) {
  Arguments args;
  std::string error;
  if (!ParseArguments(argc, argv, args, error)) return Fail(error + "\n" + kUsage, 2);

  std::string source;
  // The script is read whole before the session starts, here or from its file, so nothing is left
  // on standard input for later commands.
  if (args.script == "-") {
    std::ostringstream all;
    all << std::cin.rdbuf();
    source = all.str();
  } else {
    // Opened before the directory changes below, so a relative path counts from where the runner
    // was started.
    std::ifstream in(args.script, std::ios::binary);
    if (!in) return Fail("cannot read script '" + args.script + "'");
    std::ostringstream all;
    all << in.rdbuf();
    source = all.str();
  }
  std::vector<runner::Command> commands;
  runner::ParseError parseError;
  // A mistake in the last line stops the run here, before a folder is made or the module is
  // loaded.
  if (!runner::ParseScript(source, commands, parseError)) {
    return Fail("line " + std::to_string(parseError.line) + ": " + parseError.message, 2);
  }

  std::error_code ec;
  fs::create_directories(args.out, ec);
  // The paths are made absolute now because the process moves into the game folder further down,
  // where a relative one would lead elsewhere.
  const fs::path out = fs::absolute(args.out);
  fs::path module = args.module.empty() ? fs::path(argv[0]).parent_path() / "Trennic.asi" : fs::path(args.module);
  module = fs::absolute(module);
  if (!fs::is_regular_file(module)) return Fail("module not found: " + module.string());

  fs::path game;
  if (args.gameDir.empty()) {
    game = out / "game";
    // Removes the copy of an earlier run, so files that session wrote or changed do not reach this
    // one.
    fs::remove_all(game, ec);
    fs::copy(fs::path(TRENNIC_SOURCE_DIR) / "assets" / "game", game, fs::copy_options::recursive, ec);
    if (ec) return Fail("cannot copy the sample game folder to " + game.string() + ": " + ec.message());
  } else {
    // A folder given by the user is worked in directly and not copied, so what the session writes
    // stays in it.
    game = fs::absolute(args.gameDir);
    if (!fs::is_directory(game)) return Fail("game folder not found: " + game.string());
  }
  // Relative file names used from here on, by the host or the module, resolve inside the game
  // folder.
  fs::current_path(game, ec);
  if (ec) return Fail("cannot enter the game folder " + game.string());

  // The screen sizes and the frame rate are set before the module is loaded, so its static
  // initialisation and its entry already find them.
  sim::Configure({args.width, args.height, args.fps});
  if (args.secondWidth > 0) sim::SetSecondScreenSize(args.secondWidth, args.secondHeight);
  // Plug-ins whose files load before the module's put their calls in first.
  runner::NoteGamesCalls();
  // Takes only the unbroken run of such lines at the top of the script; the first other command
  // ends it. The main loop passes over these lines later, so that none is added twice.
  for (const auto& c : commands) {
    if (c.kind != runner::Command::kPlugin || c.number == 0) break;
    if (const std::string problem = runner::AddOtherPlugin(c.text, c.count != 0); !problem.empty())
      return Fail(LineOf(c) + problem, 2);
  }
  // The loader maps the module (its static initialisation builds its globals), then calls its entry, which
  // installs the plug-in into the host.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) return Fail(std::string("cannot load the module: ") + dlerror());
  using ModuleEntry = int (*)(void*, uint32_t, void*);
  // 1 is the reason Windows passes to DllMain when a process loads a library. A module without
  // this entry is accepted and simply not called.
  if (auto entry = reinterpret_cast<ModuleEntry>(dlsym(handle, "DllMain"))) entry(handle, 1, nullptr);

  // Made by the first chat command and kept to the end, so later lines use the same connection.
  std::unique_ptr<runner::ChatService> chat;
  // The host reports an exit by the module as an exception, which leaves the loop from any depth;
  // the handler below turns it into this process's exit code.
  try {
    for (const auto& c : commands) {
      switch (c.kind) {
        case runner::Command::kFrames: sim::RunFrames(c.number); break;
        case runner::Command::kKeyDown: sim::KeyDown(c.number); break;
        case runner::Command::kKeyUp: sim::KeyUp(c.number); break;
        case runner::Command::kKey:
          // The frames run while the key is down, so the game can see it held; the release shows
          // from the next frames that are run.
          sim::KeyDown(c.number);
          sim::RunFrames(c.count);
          sim::KeyUp(c.number);
          break;
        case runner::Command::kPad: HoldPad(c); break;
        case runner::Command::kWheel: sim::MoveMouseWheel(c.number); break;
        case runner::Command::kMouse: sim::MoveMouse(c.values[0], c.values[1]); break;
        case runner::Command::kPoke:
          if (!Poke(c)) return Fail(LineOf(c) + "poke: " + Hex(PrintAddress(c)) + " is not writable host memory", 2);
          break;
        case runner::Command::kAutosave: sim::ReachAutosaveTrigger(); break;
        case runner::Command::kPlugin:
          if (c.number != 0) break;  // in the game before the module
          if (const std::string problem = runner::AddOtherPlugin(c.text, false); !problem.empty())
            return Fail(LineOf(c) + problem, 2);
          break;
        case runner::Command::kPlugins: runner::PrintOtherPlugins(std::cout); break;
        case runner::Command::kAdrenaline: sim::TakeAdrenaline(); break;
        case runner::Command::kUtc: {
          // The two zeros are the weekday, between month and day, and the milliseconds at the end;
          // a script gives neither.
          kit::SystemTime t{static_cast<uint16_t>(c.year), static_cast<uint16_t>(c.month), 0,
                            static_cast<uint16_t>(c.day), static_cast<uint16_t>(c.hour), static_cast<uint16_t>(c.minute),
                            static_cast<uint16_t>(c.second), 0};
          sim::SetUtc(t);
          break;
        }
        case runner::Command::kScreenshot: {
          // The name may hold subfolders, which are made first. It is joined to the absolute
          // output path, since the process now stands in the game folder.
          const fs::path file = out / c.text;
          fs::create_directories(file.parent_path(), ec);
          if (c.text2 == "window") {
            // No window (voting or its window off, or no display at all) is no fault of the session.
            if (!sim::SaveVotingWindowPicture(file.string())) {
              Note("screenshot: no voting window picture for " + file.string());
              break;
            }
          } else if (!sim::SaveScreenshot(file.string())) {
            return Fail("cannot write screenshot " + file.string());
          }
          Note("screenshot: " + file.string());
          break;
        }
        case runner::Command::kPrint:
          if (!Print(c)) return Fail(LineOf(c) + "print: " + Hex(PrintAddress(c)) + " is not host memory", 2);
          break;
        case runner::Command::kFileAppend: {
          const fs::path file = game / c.text;
          if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
          // Binary mode keeps the "\r\n" as written, so the file gets Windows line ends on any
          // platform. A file that does not exist yet is created.
          std::ofstream append(file, std::ios::binary | std::ios::app);
          if (!(append << c.text2 << "\r\n")) return Fail(LineOf(c) + "cannot write " + file.string());
          break;
        }
        case runner::Command::kFilePrint: {
          std::ifstream in(game / c.text, std::ios::binary);
          if (!in) return Fail(LineOf(c) + "no file " + c.text + " in the game folder", 2);
          std::ostringstream all;  // an empty file would leave std::cout failed
          all << in.rdbuf();
          std::cout << all.str() << std::flush;
          break;
        }
        case runner::Command::kWhere: PrintPlayer(); break;
        case runner::Command::kTraffic: sim::GenerateTraffic(c.number); break;
        case runner::Command::kFire:
          if (c.text == "clear") {
            sim::RemoveAllScriptFires();
          } else if (c.text == "list") {
            PrintFires();
          } else {
            std::cout << "fire " << sim::StartMissionFire({c.values[0], c.values[1], c.values[2]}) << std::endl;
          }
          break;
        case runner::Command::kSave: sim::SaveFromMenu(c.number); break;
        case runner::Command::kLoad:
          if (!sim::LoadSave(c.number)) {
            return Fail(LineOf(c) + "load: nothing was saved into slot " + std::to_string(c.number), 2);
          }
          break;
        case runner::Command::kNewGame: sim::NewGame(); break;
        case runner::Command::kFailedLoad: sim::FailedLoad(); break;
        case runner::Command::kResolution:
          sim::ChangeResolution(static_cast<int>(c.values[0]), static_cast<int>(c.values[1]));
          break;
        case runner::Command::kMission: {
          // Read before the start is tried, because a successful start changes it. It only chooses
          // between the two reasons for a refusal.
          const bool running = sim::Script().missionRunning;
          const bool started = sim::StartMissionAsPlayer(c.number);
          std::cout << "mission " << c.number
                    << (started   ? " started"
                        : running ? " not started: a mission runs"
                                  : " not started: past the main script's missions")
                    << std::endl;
          break;
        }
        case runner::Command::kMaxWanted: sim::SetMaxWantedLevelByScript(c.number); break;
        case runner::Command::kArrest: sim::CopArrestsPlayer(); break;
        case runner::Command::kPadMode: sim::SetPadMode(static_cast<int16_t>(c.number)); break;
        case runner::Command::kPlayerControl: {
          // A number is sent as the script command would send it; without one the line only
          // reports.
          if (c.hasNumber) sim::SetPlayerControlByScript(static_cast<uint8_t>(c.number));
          // The last 436 sent, the player's proofs (683) as they stand and the ignore flag (959).
          auto flag = [](uint16_t opcode) {
            const auto it = sim::Script().playerFlags.find({0, opcode});
            // -1 stands for a command that was never sent, which keeps it apart from a 0 that was.
            return it != sim::Script().playerFlags.end() ? it->second : -1;
          };
          const std::vector<int32_t> proofs = sim::ScriptState(sim::PlayerPed(), 683);
          std::cout << "playercontrol " << flag(436) << " proofs " << (proofs.empty() ? 0 : proofs.front())
                    << " ignored " << flag(959) << std::endl;
          break;
        }
        case runner::Command::kSkin: {
          // What the player wears and the name model 0 bears (a special skin renames it).
          const std::string worn = sim::PlayerPed() ? sim::SpecialModelOf(sim::PlayerPed()) : std::string();
          // The table's first entry belongs to model 0, so the base is read without an offset.
          const HostAddr model0 = kit::Read<HostAddr>(kModelInfoTableOperand.Read());
          std::cout << "skin " << (worn.empty() ? "none" : worn) << " model0 "
                    << kit::HostPtr<const char>(kModelInfoName.Addr(model0)) << std::endl;
          break;
        }
        case runner::Command::kRandomCars: std::cout << "randomcars " << sim::Log().randomCars << std::endl; break;
        case runner::Command::kSaveZone: {
          // 0 walks the player into the safehouse and prints nothing; any other number prints the
          // counts so far.
          if (c.number == 0) {
            sim::WalkIntoSafehouse();
            break;
          }
          const sim::SaveLog& s = sim::Saves();
          int saved = 0;
          for (const sim::SaveLog::SafehouseVisit& visit : s.safehouseVisits) saved += visit.saved ? 1 : 0;
          std::cout << "savezone visits " << s.safehouseVisits.size() << " saved " << saved << " waiting "
                    << (s.safehouseAsking || s.safehouseWaiting) << " page " << (s.savePageOpen ? "open" : "shut")
                    << " late " << s.savePagesOpenedLate << std::endl;
          break;
        }
        case runner::Command::kGarage: {
          const sim::HideoutGarage& garage = sim::Hideout();
          std::cout << "garage door " << (garage.doorOpen ? "open" : "shut") << " stored " << garage.stored.size()
                    << (garage.carsMade ? " made" : " kept") << std::endl;
          break;
        }
        case runner::Command::kDensities:
          std::cout << "densities " << sim::Script().densityA << " " << sim::Script().densityB << std::endl;
          break;
        case runner::Command::kTrain:
          // Prints the number of carriages made. The heading is the optional fourth number and is
          // 0 when left out.
          std::cout << "train " << sim::MakeTrain({c.values[0], c.values[1], c.values[2]}, c.values.size() > 3 ? c.values[3] : 0.0f).size()
                    << " carriages" << std::endl;
          break;
        case runner::Command::kAircraft: {
          const sim::Vec3 at{c.values[0], c.values[1], c.values[2]};
          const HostAddr made = c.text == "heli" ? sim::MakePoliceHeli(at) : sim::MakeDrugRunCesna(at);
          if (made == 0) return Fail(LineOf(c) + "aircraft: no " + c.text + " made", 2);
          std::cout << "aircraft " << c.text << std::endl;
          break;
        }
        case runner::Command::kWreck: {
          // The script names a place and not a vehicle, so the one nearest to it is taken, however
          // far away it stands.
          const HostAddr car = NearestVehicle({c.values[0], c.values[1], c.values[2]});
          if (car == 0) return Fail(LineOf(c) + "wreck: no vehicle in the world", 2);
          sim::BlowUpVehicle(car);
          break;
        }
        case runner::Command::kCrane: {
          // Here 0 means no target, so `off` needs no vehicle in the world.
          if (c.text == "off") {
            sim::SetCraneTarget(0);
            break;
          }
          const HostAddr car = NearestVehicle({c.values[0], c.values[1], c.values[2]});
          if (car == 0) return Fail(LineOf(c) + "crane: no vehicle in the world", 2);
          sim::SetCraneTarget(car);
          break;
        }
        case runner::Command::kPassenger: {
          const sim::Vec3 at{c.values[0], c.values[1], c.values[2]};
          const HostAddr car = NearestVehicle(at);
          if (car == 0) return Fail(LineOf(c) + "passenger: no vehicle in the world", 2);
          constexpr int kBackSeat = 1;
          // Tested before the ped is made, so a refused line leaves no ped standing in the car.
          if (kit::Read<HostAddr>(kVehiclePassengers.At(car, kBackSeat)) != 0)
            return Fail(LineOf(c) + "passenger: its back seat is taken", 2);
          constexpr int16_t kPassengerModel = 5;
          const HostAddr ped = sim::CreatePed(kPassengerModel, sim::EntityPosition(car));
          if (ped == 0) return Fail(LineOf(c) + "passenger: the ped pool is full", 2);
          sim::SetPassenger(car, kBackSeat, ped);
          // Written after the ped is seated, so the state the script asked for is the one that
          // remains.
          kPedState.Write(ped, c.number);
          break;
        }
        case runner::Command::kMissionCar: {
          const int model = ResolveModel(c.text2);
          // An unknown model skips the call and gives 0, so it ends in the same message as a car
          // that could not be made.
          const HostAddr car = model < 0 ? 0
                                         : sim::MakeMissionCar(static_cast<int16_t>(model), {c.values[0], c.values[1], c.values[2]},
                                                               c.values.size() > 3 ? c.values[3] : 0.0f);
          if (car == 0) return Fail(LineOf(c) + "missioncar: no car of model '" + c.text2 + "' made", 2);
          break;
        }
        case runner::Command::kFailMission: {
          const float heading = c.values.size() > 3 ? c.values[3] : 0.0f;
          sim::RestartCriticalMission({c.values[0], c.values[1], c.values[2]}, heading);
          break;
        }
        case runner::Command::kWarpInto: {
          const HostAddr car = NearestVehicle({c.values[0], c.values[1], c.values[2]});
          if (car == 0) return Fail(LineOf(c) + "warpinto: no vehicle in the world", 2);
          sim::WarpPlayerIntoVehicleByScript(car);
          break;
        }
        case runner::Command::kCarProofs: {
          // Without a player there is no ped to read the vehicle from, so 0 is used and the line
          // fails below.
          const HostAddr car = sim::PlayerPed() ? kPedVehicle.Read(sim::PlayerPed()) : 0;
          if (car == 0) return Fail(LineOf(c) + "carproofs: the player's ped names no vehicle", 2);
          // The five numbers go on in the order the script gives them, each cut to one byte.
          auto proof = [&](size_t i) { return static_cast<uint8_t>(c.values[i]); };
          sim::SetCarProofsByScript(car, proof(0), proof(1), proof(2), proof(3), proof(4));
          break;
        }
        case runner::Command::kCutscene: sim::PlayMissionCutscene(c.number != 0); break;
        case runner::Command::kRadio: std::cout << "radio " << int{sim::Log().radioStation} << std::endl; break;
        case runner::Command::kRadioChannel:
        case runner::Command::kMusicMode:
        case runner::Command::kLoadCollision: RunGameCommand(c); break;
        case runner::Command::kScriptPass:
          // Each lambda holds its own copy of the command, since it runs later, within a coming
          // frame. The line itself runs no frame, so a `frames` or similar command has to follow.
          for (const runner::Command& command : c.pass) sim::RunInNextScriptPass([command] { RunGameCommand(command); });
          break;
        case runner::Command::kIsland: sim::ChangeIslandNextFrame(c.number); break;
        case runner::Command::kSounds:
          if (c.number) sim::PlayGameSounds();
          else PrintSounds();
          break;
        case runner::Command::kEntities: PrintEntities(); break;
        case runner::Command::kCreate:
          if (const std::string problem = Create(c); !problem.empty()) {
            return Fail(LineOf(c) + problem, 2);
          }
          break;
        case runner::Command::kAlly:
          if (const std::string problem = CreateAlly(c); !problem.empty()) return Fail(LineOf(c) + problem, 2);
          break;
        case runner::Command::kPlayer: MovePlayer(c); break;
        case runner::Command::kGeometry: AddToMap(c); break;
        case runner::Command::kStick: HoldSticks(c); break;
        case runner::Command::kPause:
          // The player's pause; a minigame's hold on the world (the code pause) is left alone.
          kUserPause.Write(c.number ? 1 : 0);
          break;
        case runner::Command::kFrontEnd: kFrontEndMenuOpen.Write(kFrontEndMenu, c.number ? 1 : 0); break;
        case runner::Command::kFade: sim::SetScreenFullyFaded(c.number != 0); break;
        case runner::Command::kHudText: sim::ShowHudTextLine(c.number != 0); break;
        case runner::Command::kGet:
          if (!PrintModuleGlobal(handle, c)) {
            return Fail(LineOf(c) + "get: the module has no global '" + c.text2 + "'", 2);
          }
          break;
        case runner::Command::kCamera:
          sim::FixCamera({c.values[0], c.values[1], c.values[2]}, {c.values[3], c.values[4], c.values[5]});
          break;
        case runner::Command::kCameraFollow: sim::CameraFollowsPlayer(); break;
        case runner::Command::kFov: sim::SetCameraFov(c.values[0]); break;
        case runner::Command::kProfile: PrintProfile(sim::ProfileFrames(c.number)); break;
        case runner::Command::kSet:
          if (!SetModuleGlobal(handle, c)) {
            return Fail(LineOf(c) + "set: the module has no global '" + c.text2 + "'", 2);
          }
          break;
        case runner::Command::kCall:
          if (!CallModuleRoutine(handle, c)) {
            return Fail(LineOf(c) + "call: the module has no routine '" + c.text2 + "'" +
                            (c.hasNumber ? " that takes a number" : " that takes nothing"), 2);
          }
          break;
        case runner::Command::kChaos:
          if (const std::string problem = RunChaosCommand(handle, c); !problem.empty()) return Fail(LineOf(c) + problem, 2);
          break;
        case runner::Command::kReward: {
          auto* offer = runner::ModuleRoutineNamed<void(int32_t, const char*)>(handle, "OfferMinigameReward");
          // Reported with status 1, as a fault of the module chosen and not of the script line.
          if (offer == nullptr) return Fail(LineOf(c) + "reward: the module has no reward picker");
          offer(c.number, c.text2.c_str());
          break;
        }
        case runner::Command::kTwitch:
        case runner::Command::kChat:
        case runner::Command::kSub: {
          // Built only when a session uses chat: its constructor changes the environment, and that
          // has to happen before Connect makes the module's library dial.
          if (!chat) chat = std::make_unique<runner::ChatService>();
          // One place handles the three kinds, as each call answers with an empty text or the
          // problem. Chat and sub lines ahead of the first twitch line reach a service that has no
          // library connected yet.
          const std::string problem = c.kind == runner::Command::kTwitch ? chat->Connect(handle, c.text, c.text2)
                                      : c.kind == runner::Command::kChat ? chat->Say(c.text, c.text2)
                                                                         : chat->Subscribe(c.text);
          if (!problem.empty()) return Fail(LineOf(c) + problem, 2);
          break;
        }
      }
    }
  } catch (const sim::ProcessExit& exit) {
    Note("the module ended the process with code " + std::to_string(exit.code));
    return static_cast<int>(exit.code);
  }
  Note(std::to_string(sim::FrameCount()) + " frames");
  // What the game would have crashed on fails the session.
  const auto faults = sim::HostFaults();
  for (const sim::FaultCount& f : faults) Note("host faults: " + std::string(f.name) + ": " + std::to_string(f.count));
  return faults.empty() ? 0 : 3;
}
