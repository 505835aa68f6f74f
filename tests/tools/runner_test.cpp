#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "kit/texture_loader.h"
#include "tools/chat-peers/chat_peers.h"

#include "tests/support/sim_fixture.h"

namespace {

struct RunResult {
  int status;
  std::string output;  // standard output and error together
};

class RunnerTest : public testing_support::SimTest {
 protected:
  RunResult Run(const std::string& script, const std::string& extra = "") {
    WriteGameFile("session.txt", script);
    const std::string command = std::string(TRENNIC_RUNNER) + " --module " + TRENNIC_ASI + " --game-dir " +
                                GameDir().string() + " --out " + (GameDir() / "out").string() + " --size 320x240" +
                                " --script " + (GameDir() / "session.txt").string() + " " + extra + " 2>&1";
    RunResult r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> chunk;
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) r.output.append(chunk.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
  }
  // A shipped session's script.
  static std::string Session(const char* name) {
    std::ifstream in(std::string(TRENNIC_SOURCE_DIR) + "/assets/sessions/" + name);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Plays a chat session that prints three rounds of four options; their `chaos votes` lines ("vote SLOT VOTES
  // NAME"), always twelve.
  std::vector<std::string> PlayVotingSession(const std::string& script) {
    const RunResult r = Run(script);
    EXPECT_EQ(r.status, 0) << r.output;
    std::istringstream lines(r.output);
    std::vector<std::string> votes;
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("vote ", 0) == 0) votes.push_back(line);
    EXPECT_EQ(votes.size(), 12u) << r.output;
    votes.resize(12, "vote ? ? (missing)");
    return votes;
  }
  // Three rounds of four printed: the option at `winner` started, and the last four are a new round.
  void ExpectWinnerStartedANewRound(const std::vector<std::string>& votes, size_t winner) {
    const std::string name = votes[winner].substr(9);
    EXPECT_NE(ReadGameFile("PandrelEffectLog.log").find("] Starting effect " + name + "\n"), std::string::npos)
        << name;
    for (size_t i = 8; i < 12; ++i) EXPECT_EQ(votes[i].substr(6, 3), " 0 ") << "a new round: " << votes[i];
  }
};

TEST_F(RunnerTest, BadLinesStopTheRunWithTheirNumber) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"frames 1\njump 3\n", "line 2: unknown command 'jump'"},
      {"# comment\n\nkey F13\n", "line 3: unknown key 'F13'"},
      {"frames\n", "line 1: frames takes one count"},
      {"frames -2\n", "line 1: frames takes one count"},
      {"pad 4 A\n", "line 1: pad must be 0 to 3"},
      {"pad 0 Z\n", "line 1: unknown pad button 'Z'"},
      {"pad 0 LB+Z\n", "line 1: unknown pad button 'Z'"},
      {"pad 0 LB+\n", "line 1: unknown pad button ''"},
      {"wheel sideways\n", "line 1: wheel takes up or down"},
      {"utc 2026-13-01T00:00:00\n", "line 1: utc takes YYYY-MM-DDTHH:MM:SS"},
      {"screenshot shot.bmp\n", "line 1: screenshot takes a file name ending in .png"},
      {"print f64 0x400000\n", "line 1: unknown print type 'f64'"},
      {"print u8 0x100000000\n", "line 1: bad address '0x100000000'"},
      {"print f32 WeaponInfo[14]+4\n", "line 1: bad address 'WeaponInfo[14]+4'"},
      {"print f32 WeaponInfo[7]-4\n", "line 1: bad address 'WeaponInfo[7]-4'"},
      {"print f32 Player+x\n", "line 1: bad address 'Player+x'"},
      {"print f32 Ped[-1]+4\n", "line 1: bad address 'Ped[-1]+4'"},
      {"key A 0\n", "line 1: bad frame count '0'"},
      {"where 1\n", "line 1: where takes nothing"},
      {"poke f64 0x400000 1\n", "line 1: poke takes u8, u16, u32, i32 or f32, an address and a number"},
      {"poke u8 0x100000000 1\n", "line 1: bad address '0x100000000'"},
      {"autosave now\n", "line 1: autosave takes nothing"},
      {"adrenaline 20\n", "line 1: adrenaline takes nothing"},
      {"fire script 1 2\n", "line 1: fire takes clear, list, or script and x y z"},
      {"load 8\n", "line 1: load takes a save slot, 0 to 7"},
      {"save -1\n", "line 1: save takes a save slot, 0 to 7"},
      {"mission 256\n", "line 1: mission takes a mission number, 0 to 255"},
      {"padmode 4\n", "line 1: padmode takes a mode, 0 to 3"},
      {"newgame now\n", "line 1: newgame takes nothing"},
      {"radiochannel 256\n", "line 1: radiochannel takes a station, 0 to 255"},
      {"musicmode 2\n", "line 1: musicmode takes nothing"},
      {"loadcollision 4\n", "line 1: loadcollision takes a level, 1 to 3"},
      {"island\n", "line 1: island takes a level, 1 to 3"},
      {"scriptpass\n", "line 1: scriptpass takes game commands apart by ';': radiochannel N, musicmode, loadcollision LEVEL"},
      {"scriptpass musicmode;; radiochannel 6\n",
       "line 1: scriptpass takes game commands apart by ';': radiochannel N, musicmode, loadcollision LEVEL"},
      {"scriptpass musicmode; frames 2\n",
       "line 1: scriptpass takes game commands apart by ';': radiochannel N, musicmode, loadcollision LEVEL"},
      {"scriptpass musicmode; loadcollision 0\n", "line 1: loadcollision takes a level, 1 to 3"},
      {"sounds stop\n", "line 1: sounds takes nothing, or play"},
      {"failedload 0\n", "line 1: failedload takes nothing"},
      {"failmission 1 2\n", "line 1: failmission takes x y z and an optional heading"},
      {"warpinto 1 2\n", "line 1: warpinto takes x y z"},
      {"carproofs 1 1 1 2 1\n", "line 1: carproofs takes five proofs, each 0 or 1"},
      {"carproofs 1 1 1 1 1\n", "line 1: carproofs: the player's ped names no vehicle"},
      {"resolution 800\n", "line 1: resolution takes WxH, each 64 to 4096"},
      {"resolution 5000x600\n", "line 1: resolution takes WxH, each 64 to 4096"},
      {"resolution 800x600x\n", "line 1: resolution takes WxH, each 64 to 4096"},
      {"frames 1\nload 3\n", "line 2: load: nothing was saved into slot 3"},
      {"chaos on\n", "line 1: chaos takes toggle, list, votes, synced on|off, or start and an effect's name"},
      {"chaos synced maybe\n", "line 1: chaos takes toggle, list, votes, synced on|off, or start and an effect's name"},
      {"chaos start\n", "line 1: chaos takes toggle, list, votes, synced on|off, or start and an effect's name"},
      {"chat viewer hello there\n", "line 1: no chat session (twitch CHANNEL first)"},
      {"chat viewer\n", "line 1: chat takes a user and a text"},
      {"chat view:er 1\n", "line 1: chat: 'view:er' is not a chat name"},
      {"sub a b\n", "line 1: sub takes a user"},
      {"twitch\n", "line 1: twitch takes a channel"},
      {"twitch trennic 127.0.0.1\n", "line 1: twitch: '127.0.0.1' is not HOST:PORT"},
      {"twitch trennic host:70000\n", "line 1: twitch: 'host:70000' is not HOST:PORT"},
      {"twitch trennic a/b:6667\n", "line 1: twitch: 'a/b:6667' is not HOST:PORT"},
      {"create car 90 1 2 3\n", "line 1: create makes a ped, vehicle, object or building, not 'car'"},
      {"create ped 5 1 2\n", "line 1: create takes a kind, a model, x y z and an optional heading"},
      {"frames 1\ncreate vehicle nosuchcar 1 2 3\n", "line 2: unknown model 'nosuchcar'"},
      {"player 1 2 up\n", "line 1: player takes x y z and an optional heading"},
      {"ally 1 2\n", "line 1: ally takes x y z and an optional heading"},
      {"camera 1 2 3\n", "line 1: camera takes follow, or x y z and the x y z it looks at"},
      {"fov 180\n", "line 1: fov takes degrees, 1 to 179"},
      {"profile 0\n", "line 1: profile takes a frame count, 1 to 100000"},
      {"set u16 g_bSwapTexMorb 1\n", "line 1: set takes u8, i32 or f32, a global's name and a number"},
      {"set u8 g_bNoSuchOption 1\n", "line 1: set: the module has no global 'g_bNoSuchOption'"},
      {"set vec3 g_vPedScale 1 2\n", "line 1: set takes u8, i32 or f32, a global's name and a number, or vec3"},
      {"call\n", "line 1: call takes the name of one of the module's routines, and a whole number when the routine"},
      {"call SetPlayerModel x\n", "line 1: call takes the name of one of the module's routines, and a whole number"},
      {"call NoSuchAction\n", "line 1: call: the module has no routine 'NoSuchAction' that takes nothing"},
      {"call SetPlayerModel\n", "line 1: call: the module has no routine 'SetPlayerModel' that takes nothing"},
      {"call ToggleFreeCamera 1\n", "line 1: call: the module has no routine 'ToggleFreeCamera' that takes a number"},
      {"file append a.ini\n", "line 1: file takes append, a path and a line, or print and a path"},
      {"file print a.ini b.ini\n", "line 1: file takes append, a path and a line, or print and a path"},
      {"file append ../a.ini x=1\n", "line 1: file: '../a.ini' is not a path inside the game folder"},
      {"file append /tmp/a.ini x=1\n", "line 1: file: '/tmp/a.ini' is not a path inside the game folder"},
      {"frames 1\nfile print none.ini\n", "line 2: no file none.ini in the game folder"},
      {"print u8 0x10\n", "line 1: print: 0x10 is not host memory"},
      {"print u32 0x30000000\n", "line 1: print: 0x30000000 is not host memory"},
      {"print bytes:8 0xFFFFFFFC\n", "line 1: print: 0xFFFFFFFC is not host memory"},
      {"poke u32 0x50000000 5\n", "line 1: poke: 0x50000000 is not writable host memory"},
      {"poke u8 0x401000 1\n", "line 1: poke: 0x401000 is not writable host memory"},
      {"chaos start No Such Effect\n", "line 1: chaos: no effect named 'No Such Effect'"},
      {"chaos start Hover Cars @3\n", "line 1: chaos: no effect named 'Hover Cars @3'"},
      {"create ped car090 1 2 3\n", "line 1: model car090 is a vehicle model, not a ped model"},
      {"create vehicle ped05 1 2 3\n", "line 1: model ped05 is a ped model, not a vehicle model"},
      {"create object car090 1 2 3\n", "line 1: model car090 is a vehicle model, not an object model"},
      {"create ped 300 1 2 3\n", "line 1: model 300 has no model information: no ped can be made of it"},
      {"stick 4 0 0 0 0\n", "line 1: pad must be 0 to 3"},
      {"stick 0 0 127\n", "line 1: stick takes a pad, LX LY RX RY (-128 to 127) and an optional count"},
      {"stick 0 0 128 0 0\n", "line 1: stick values are whole numbers, -128 to 127, not '128'"},
      {"stick 0 0 127 0 0 0\n", "line 1: bad frame count '0'"},
      {"pause\n", "line 1: pause takes on or off"},
      {"get f64 g_vPedScale\n", "line 1: get takes u8, i32, f32 or vec3 and a global's name"},
      {"get u8 g_bNoSuchOption\n", "line 1: get: the module has no global 'g_bNoSuchOption'"},
      {"plugin before NoSuchSite\n", "line 1: plugin: no call of the game's named 'NoSuchSite' to put a plug-in's call at"},
      {"plugin after FrameSite jump\n", "line 1: plugin takes before or after and a site's name (before: then optionally"},
      {"frames 1\nplugin before FrameSite\n", "line 2: plugin before stands only at the head of a script, ahead of every"},
      {"plugin after FrameSite\nplugin after FrameSite\n", "line 2: a plug-in's call stands at FrameSite already"},
      {"plugins now\n", "line 1: plugins takes nothing"},
  };
  for (const auto& c : cases) {
    const RunResult r = Run(c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << " gave: " << r.output;
  }
}

// `get` reads back what `set` wrote; while paused the player, lifted off the ground, hangs where he is, and
// falls once the pause ends.
TEST_F(RunnerTest, GetReadsTheModulesGlobalsAndPauseHoldsTheWorld) {
  const RunResult r =
      Run("set f32 g_fAdvFastCornerMult 2.5\nget f32 g_fAdvFastCornerMult\nset vec3 g_vPedScale 1 1 2.5\n"
          "get vec3 g_vPedScale\nget u8 g_Flying+0\nplayer 811.875 -939.9375 45\npause on\n"
          "frames 30\nwhere\npause off\nframes 60\nwhere\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("2.5\n1 1 2.5\n0\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("player 811.875 -939.938 45\nplayer 811.875 -939.938 35.75\n"), std::string::npos) << r.output;
}

// Each line, whole, in the session's output after the one before it.
void ExpectLinesInOrder(const std::string& output, std::initializer_list<const char*> lines) {
  size_t at = 0;
  for (const char* line : lines) {
    at = output.find(line, at);
    if (at == std::string::npos) {
      ADD_FAILURE() << "no " << line << "after the lines before it in:\n" << output;
      return;
    }
    ++at;
  }
}

// The player walks from the stick up the ramp onto the platform, sprints from the keyboard off its edge into the
// pond and stands on its floor, and turns there from the right stick.
TEST_F(RunnerTest, TheWalkSessionClimbsTheRampAndDropsIntoThePond) {
  const RunResult r = Run(Session("walk.txt"));
  ASSERT_EQ(r.status, 0) << r.output;
  ExpectLinesInOrder(r.output, {"player 730 -998 35.75\n", "player 730 -1018 38.3509\n", "player 730 -1030 39.75\n",
                                "player 730 -1050.53 33.75\n", "player 730 -1050.53 33.75\n"});
  for (const char* shot : {"walk_start.png", "walk_on_ramp.png", "walk_on_platform.png", "walk_in_pond.png", "walk_look_back.png"})
    EXPECT_TRUE(std::filesystem::exists(GameDir() / "out" / shot)) << shot;
}

// Other plug-ins in the game folder: one loaded before the module left a jump at the game step's call, so the module
// stays off and borrows the 2D call for its notice; one loaded after it put its call there meanwhile and keeps
// running. And entity scaling beside a plug-in that came first at its call: both run, the entities drawn scaled.
TEST_F(RunnerTest, OtherPluginsKeepRunningBesideTheModuleOnOrOff) {
  const RunResult off = Run(Session("stay_off_beside_plugins.txt"));
  ASSERT_EQ(off.status, 0) << off.output;
  size_t at = 0;
  for (const char* line : {"plugin GameProcessSite ran 2, the site calls the plug-in\n",
                           "plugin FrameSite ran 2, the site calls the plug-in\n",
                           "plugin GameProcessSite ran 182, the site calls the plug-in\n",
                           "plugin FrameSite ran 182, the site calls the plug-in\n"}) {
    at = off.output.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << off.output;
  }
  EXPECT_EQ(ReadGameFile("VelmoraLog.txt").find("Host site GameProcessSite at 0x48C95C holds other code"), 0u);

  const RunResult on = Run(Session("entity_scaling_beside_plugin.txt"));
  ASSERT_EQ(on.status, 0) << on.output;
  const size_t before = on.output.find("plugin EntityScalingSite ran 2, the site calls the module\n");
  EXPECT_NE(before, std::string::npos) << on.output;
  EXPECT_NE(on.output.find("plugin EntityScalingSite ran 4, the site calls the module\n", before), std::string::npos)
      << on.output;
  EXPECT_NE(ReadGameFile("out/beside_scaled.png"), ReadGameFile("out/beside_plain.png"));
}

// The numbers a session's `print` lines wrote, in order.
std::vector<long> PrintedNumbers(const std::string& output) {
  std::istringstream lines(output);
  std::vector<long> numbers;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.find_first_not_of("-0123456789") != std::string::npos) continue;
    numbers.push_back(std::stol(line));
  }
  return numbers;
}

// The game started again during runs and a run's blip inside a save: the radar's first trace (in use, generation),
// the mission byte and the kill counter as the sessions' comments give them, and no command on the new player or a
// stale blip (a host fault would end the run with status 3).
TEST_F(RunnerTest, TheRestartSessionsLetGoOfTheWorldBefore) {
  const RunResult during = Run(Session("restart_during_runs.txt"));
  ASSERT_EQ(during.status, 0) << during.output;
  EXPECT_EQ(PrintedNumbers(during.output), (std::vector<long>{0, 1, 1, 2, 0, 1, 1, 2, 1, 0, 1, 0, 0, 3}));
  EXPECT_NE(during.output.find("player 811.875 -939.938 35.75\n"), std::string::npos) << during.output;
  const RunResult saved = Run(Session("blip_in_save.txt"));
  ASSERT_EQ(saved.status, 0) << saved.output;
  EXPECT_EQ(PrintedNumbers(saved.output), (std::vector<long>{1, 1, 1, 1, 0, 1, 1, 1, 0, 0}));
}

// "Timelapse" across a new game and a load: once it ends the new game's 1000 ms a minute stands, then the save's 2000,
// not the 1500 the world before ran at; the clock runs at that pace (10 and 5 minutes in 300 frames).
TEST_F(RunnerTest, TheHoldsSessionEndsAtTheNewWorldsMinute) {
  const RunResult r = Run(Session("holds_across_restart.txt"));
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<long> printed = PrintedNumbers(r.output);
  ASSERT_EQ(printed.size(), 15u) << r.output;
  EXPECT_EQ(std::vector<long>(printed.begin(), printed.begin() + 4), (std::vector<long>{1500, 10, 10, 1000}));
  EXPECT_EQ(printed[6], printed[4]) << "the same hour";
  EXPECT_EQ(printed[7] - printed[5], 10) << "minutes in 10 s at 1000 ms a minute";
  EXPECT_EQ(std::vector<long>(printed.begin() + 8, printed.begin() + 11), (std::vector<long>{10, 10, 2000}));
  EXPECT_EQ(printed[13], printed[11]) << "the same hour";
  EXPECT_EQ(printed[14] - printed[12], 5) << "minutes in 10 s at 2000 ms a minute";
}

// The radio session: a mission's station sent on foot waits, is dropped when "Mobile Radio" goes on, and no pause
// finds it; the car he spawns plays its own station after a pause, and a station sent in the car goes into it.
TEST_F(RunnerTest, TheRadioSessionNeverLetsAMissionsStationFindNoCar) {
  const RunResult r = Run(Session("radio_mission_station.txt"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(PrintedNumbers(r.output), (std::vector<long>{1, 0, 0, 0, 0, 6}));
  ExpectLinesInOrder(r.output, {"radio 11\n", "radio 4\n", "radio 4\n", "radio 4\n", "radio 0\n", "radio 6\n"});
}

// The radio where the game services it before the module's step: a mission's station sent in a scripts' pass that also
// loads another island, or followed by the island change, finds no missing car on foot and the radio plays on the
// option's station, then the effect's; in the car a station sent plays at once.
TEST_F(RunnerTest, TheScriptPassRadioSessionPlaysOnWithoutAFault) {
  const RunResult r = Run(Session("radio_script_pass.txt"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(PrintedNumbers(r.output), (std::vector<long>{0, 0, 0, 0, 6}));
  ExpectLinesInOrder(r.output, {"radio 11\n", "radio 4\n", "radio 4\n", "radio 5\n", "radio 0\n", "radio 6\n"});
}

// The pause menu's new game and "New Game :tf:" stop what the game's audio plays and turn both fade volumes down;
// refused, "New Game :tf:" leaves the sounds playing.
TEST_F(RunnerTest, TheNewGameSessionStopsTheSounds) {
  const RunResult r = Run(Session("new_game_clean.txt"));
  ASSERT_EQ(r.status, 0) << r.output;
  ExpectLinesInOrder(r.output, {"sounds samples 3 mission 1 police 1 fades 127 127\n",
                                "sounds samples 0 mission 0 police 0 fades 0 0\n",
                                "sounds samples 3 mission 1 police 1 fades 0 0\n",
                                "sounds samples 0 mission 0 police 0 fades 0 0\n"});
}

// The jump and swim session: the player jumps onto a box higher than a step, walks off it into deep water and
// swims at its surface with a ped dropped beside him; a jump there does nothing.
TEST_F(RunnerTest, TheJumpAndSwimSessionClearsABoxAndFloats) {
  const RunResult r = Run(Session("jump_swim.txt"));
  ASSERT_EQ(r.status, 0) << r.output;
  ExpectLinesInOrder(r.output, {"player 811.875 -938.5 35.75\n", "player 811.875 -934.366 36.55\n",
                                "player 811.875 -922.363 38\n", "ped 5 815 -912 38\n",
                                "player 811.875 -922.363 38\n"});
}

// First person with "Warp Allies": the two allies the session makes are brought two metres behind the player, the
// second 1.5 metres to his right, and keep there while he walks; then his rocket, fired looking up 0.6 radians,
// climbs away at that pitch.
TEST_F(RunnerTest, TheAlliesSessionBringsThemBehindThePlayerAndARocketUp) {
  const RunResult r = Run(Session("quake_allies.txt"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("ped 5 824 -922 35.75\nped 5 798 -952 35.75\n"), std::string::npos) << "made" << r.output;
  std::istringstream lines(r.output);
  std::vector<std::array<float, 3>> player, allies, rocket;
  for (std::string line; std::getline(lines, line);) {
    std::array<float, 3> p{};
    if (std::sscanf(line.c_str(), "player %f %f %f", &p[0], &p[1], &p[2]) == 3) player.push_back(p);
    if (!player.empty() && std::sscanf(line.c_str(), "ped 5 %f %f %f", &p[0], &p[1], &p[2]) == 3) allies.push_back(p);
    if (std::sscanf(line.c_str(), "object 151 %f %f %f", &p[0], &p[1], &p[2]) == 3) rocket.push_back(p);
  }
  ASSERT_EQ(player.size(), 2u) << r.output;
  ASSERT_GE(allies.size(), 4u) << r.output;
  EXPECT_GT(player[1][1], player[0][1] + 5.0f) << "walked forward (+y)";
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    for (size_t ally = 0; ally < 2; ++ally) {
      const std::array<float, 3>& a = allies[2 * i + ally];
      EXPECT_NEAR(a[0], player[i][0] + 1.5f * static_cast<float>(ally), 1e-3f);
      EXPECT_NEAR(a[1], player[i][1] - 2.0f, 1e-3f);
      EXPECT_NEAR(a[2], player[i][2], 1e-3f);
    }
  }
  ASSERT_EQ(rocket.size(), 3u) << r.output;
  for (size_t i = 1; i < rocket.size(); ++i) {
    SCOPED_TRACE(i);
    const float dy = rocket[i][1] - rocket[i - 1][1], dz = rocket[i][2] - rocket[i - 1][2];
    EXPECT_LT(dy, 0.0f) << "away from the player, whom the half turn faced toward -y";
    EXPECT_NEAR(dz / -dy, std::tan(0.6f), 1e-2f) << "climbing at the view's pitch";
  }
  for (const char* shot : {"quake_allies_before.png", "quake_allies_turned.png", "quake_rocket_fired.png",
                           "quake_rocket_side.png", "quake_rocket_side_later.png", "quake_allies_third_person.png"})
    EXPECT_TRUE(std::filesystem::exists(GameDir() / "out" / shot)) << shot;
}

// A call the game would crash on, which the simulated host counts instead, fails the run with status 3 and names
// it: here a car's wheel read far beyond its reach (its wheel value poked to 100 units) without the module's wheel
// hook. The car takes the vehicle pool's first slot, found through the pool's record.
TEST_F(RunnerTest, HostFaultsEndTheRunWithStatusThree) {
  const RunResult fine = Run("frames 2\nprint u32 0x9430DC\n");
  ASSERT_EQ(fine.status, 0) << fine.output;
  EXPECT_EQ(fine.output.find("host faults"), std::string::npos) << fine.output;
  const uint32_t pool = static_cast<uint32_t>(std::stoul(fine.output));
  const RunResult slots = Run("print u32 " + std::to_string(pool) + "\n");
  ASSERT_EQ(slots.status, 0) << slots.output;
  const uint32_t firstSlot = static_cast<uint32_t>(std::stoul(slots.output));
  const RunResult r = Run("create vehicle car090 820 -930 35.75\nframes 1\npoke f32 " + std::to_string(firstSlot + 0x4B8) +
                          " 100\nframes 2\n");
  EXPECT_EQ(r.status, 3) << r.output;
  EXPECT_NE(r.output.find("trennic-sim: host faults: wheel readings beyond a wheel's reach: "), std::string::npos)
      << r.output;
}

// The screen record's second size pair apart from the first, which the frame buffer keeps.
TEST_F(RunnerTest, TheSecondScreenSizeSetsTheRecordsSecondPair) {
  const RunResult r = Run("frames 1\nprint i32 0x8F4364\nprint i32 0x8F4368\nprint i32 0x8F436C\nprint i32 0x8F4370\n",
                          "--second-size 1280x1024");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("320\n240\n1280\n1024\n"), std::string::npos) << r.output;
}

// Routines of the module's table: one that takes nothing, one in a namespace, one that takes a number.
TEST_F(RunnerTest, CallReachesTheModulesRoutinesThroughItsTable) {
  const RunResult r = Run("frames 1\ncall FlyingHandling::Update\ncall ToggleFreeCamera\ncall SetPlayerModel 30\n"
                          "frames 1\nentities\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("ped 30 811.875 -939.938 35.75\n"), std::string::npos) << "the player's model: " << r.output;
}

TEST_F(RunnerTest, PrintsMemoryAndWritesScreenshots) {
  const RunResult r = Run(
      "frames 2 # two frames\nprint u32 0x5C1E70\nprint bytes:3 0x5C1E70\nprint f32 WeaponInfo[7]+4\n"
      "print i32 WeaponInfo[2]+0x08\nprint u8 WeaponInfo[7]\nprint f32 Player+0x2C0\nadrenaline\nframes 1\n"
      "print f32 0x8F2C20\nwhere\nscreenshot shots/a.png\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("player 811.875 -939.938 35.75\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("1407551829\n"), std::string::npos) << r.output;  // 0x53E58955
  // A weapon info record by name, wherever the host keeps its table: the sniper rifle's range, the Colt45's firing
  // rate, the rifle's fire type.
  EXPECT_NE(r.output.find("55 89 E5\n100\n250\n1\n"), std::string::npos) << r.output;
  // The player's health by name, then the game's speed with adrenaline taken.
  EXPECT_NE(r.output.find("\n1\n100\n0.333333\n"), std::string::npos) << r.output;
  std::ifstream png(GameDir() / "out" / "shots" / "a.png", std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// `poke` takes the names `print` reads: the player's health written where his ped stands, a state into the ped of
// the pool's second slot (the first after the player's); a slot holding no ped is no host memory.
TEST_F(RunnerTest, PokeWritesTheHostValuesPrintNames) {
  const RunResult r = Run("frames 1\npoke f32 Player+0x2C0 60\npoke f32 Player+0x2C4 25\nprint f32 Player+0x2C0\n"
                          "print f32 Player+0x2C4\ncreate ped ped05 815 -939 35.75\npoke i32 Ped[1]+0x224 52\n"
                          "print i32 Ped[1]+0x224\nprint f32 Ped[0]+0x2C0\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("60\n25\n52\n60\n"), std::string::npos) << r.output;
  const RunResult none = Run("frames 1\nprint u8 Ped[40]\n");
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.output.find("line 2: print: 0x0 is not host memory"), std::string::npos) << none.output;
}

TEST_F(RunnerTest, ASessionSetsUpItsSceneAndReportsTheFrameCost) {
  // The camera matrix's position x (TheCamera + 0x04 + 0x30) shows where the camera went.
  const RunResult r = Run(
      "create vehicle car090 811 -925 35.75 90\ncreate building 2000 800 -900 34.75\nplayer 805 -939 35.75 180\n"
      "frames 1\nwhere\nprint f32 0x6FAD2C\ncamera 1 2 3 4 5 6\nfov 40\nprofile 3\nprint f32 0x6FAD2C\n"
      "camera follow\nframes 1\nscreenshot scene.png\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("player 805 -939 35.75\n805\n"), std::string::npos) << "the camera behind him: " << r.output;
  EXPECT_NE(r.output.find("profile: 3 frames, "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\n  host "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\n  module "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\n  host for module "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\n  other threads "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\n1\n"), std::string::npos) << "the fixed camera: " << r.output;
  EXPECT_TRUE(std::filesystem::exists(GameDir() / "out" / "scene.png"));
}

TEST_F(RunnerTest, MissingModuleOrGameFolderIsAClearError) {
  RunResult r = Run("frames 1\n", "--module /nonexistent/Trennic.asi");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("module not found"), std::string::npos) << r.output;
  r = Run("frames 1\n", "--game-dir /nonexistent/game");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("game folder not found"), std::string::npos) << r.output;
}

// The pad's menu toggle is two buttons held together.
TEST_F(RunnerTest, PadButtonsHeldTogetherToggleTheMenu) {
  const RunResult r = Run(
      "pad 0 RS 30\n"  // the pad is first polled up to a second after it did not answer
      "screenshot closed.png\n"
      "pad 0 LB+B\nframes 2\nscreenshot open.png\n"
      "pad 0 LB+B\nframes 2\nscreenshot closed-again.png\n");
  ASSERT_EQ(r.status, 0) << r.output;
  // A point inside the menu's first row band at 320 by 240.
  const auto pixel = [&](const char* shot) {
    std::ifstream in(GameDir() / "out" / shot, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    kit::Picture picture;
    EXPECT_TRUE(kit::DecodePicture(bytes.data(), bytes.size(), picture)) << shot;
    return picture.pixels.empty() ? 0u : picture.pixels[static_cast<size_t>(0.08 * 240) * 320 + 40];
  };
  const uint32_t closed = pixel("closed.png");
  EXPECT_NE(pixel("open.png"), closed);
  EXPECT_EQ(pixel("closed-again.png"), closed);
}

// The shipped chaos session: the quick-setup wizard through the menu saves the settings and switches chaos on;
// the banner, then two effects by time.
TEST_F(RunnerTest, TheChaosSessionSetsUpChaosAndStartsEffectsByTheInterval) {
  std::ifstream in(std::string(TRENNIC_SOURCE_DIR) + "/assets/sessions/chaos.txt");
  const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const RunResult r = Run(script);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("no effects\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(" 0.27/"), std::string::npos) << "the first effect, 8 frames old: " << r.output;
  for (const char* shot : {"chaos_wizard_welcome.png", "chaos_wizard_audio.png", "chaos_wizard_difficulty.png",
                           "chaos_wizard_ui.png", "chaos_banner.png", "chaos_first_effect.png", "chaos_second_effect.png"})
    EXPECT_TRUE(std::filesystem::exists(GameDir() / "out" / shot)) << shot;
  const std::string settings = ReadGameFile("Velmora/Velmora_Chaos.ini");
  EXPECT_NE(settings.find("ChaosEnabled=1\r\n"), std::string::npos);
  EXPECT_NE(settings.find("m_nDifficulty=2\r\n"), std::string::npos);
  const std::string log = ReadGameFile("PandrelEffectLog.log");
  EXPECT_NE(log.find("[13:00:18] Starting effect "), std::string::npos) << log;
  EXPECT_NE(log.find("[13:00:48] Starting effect "), std::string::npos) << log;
}

// An effect's name is taken as typed, its inner spaces kept.
TEST_F(RunnerTest, ChaosStartTakesTheNameAsTyped) {
  const RunResult r = Run("frames 2\nchaos toggle\nchaos start   W I D E   C L A U D E  \nframes 1\nchaos list\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("effect W I D E   C L A U D E "), std::string::npos) << r.output;
  EXPECT_NE(Run("chaos start W I D E CLAUDE\n").output.find("no effect named 'W I D E CLAUDE'"), std::string::npos);
}

// A persistent effect running when the game ends runs again, from its start, once chaos is on in the next game.
TEST_F(RunnerTest, APersistentEffectComesBackInTheNextGame) {
  const RunResult first = Run(Session("persistent_effects_start.txt"));
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("effect Double Subs 3.00/240.25\n"), std::string::npos) << first.output;
  const RunResult second = Run(Session("persistent_effects_restart.txt"));
  ASSERT_EQ(second.status, 0) << second.output;
  const auto off = second.output.find("no effects\n");
  ASSERT_NE(off, std::string::npos) << "chaos off at the start: " << second.output;
  EXPECT_NE(second.output.find("effect Double Subs 0.10/240.25\n", off), std::string::npos) << second.output;
  EXPECT_TRUE(std::filesystem::exists(GameDir() / "out" / "persistent_restored.png"));
}

// The shipped chat session: viewers vote through the chat library and the runner's chat service; the most
// voted option starts at the end of the interval, a new round follows.
TEST_F(RunnerTest, TheChatSessionVotesForTheNextEffect) {
  const std::vector<std::string> votes = PlayVotingSession(Session("chat.txt"));
  EXPECT_EQ(votes[4].substr(0, 9), "vote 1 1 ");
  EXPECT_EQ(votes[5].substr(0, 9), "vote 2 3 ");
  EXPECT_EQ(votes[6].substr(0, 9), "vote 3 0 ");
  ExpectWinnerStartedANewRound(votes, 5);
}

// The shipped session through a real IRC server: ngircd on a free port in place of the session's 6667, two
// viewers as its clients; their votes reach the round and the winner starts.
TEST_F(RunnerTest, TheIrcServerSessionVotesThroughNgircd) {
  chat_peers::IrcServer server;
  ASSERT_TRUE(server.Running()) << "ngircd did not start (scripts/setup.sh installs it)";
  std::string script = Session("chat_ircd.txt");
  const std::string twitch = "twitch trennic 127.0.0.1:6667";
  const auto at = script.find(twitch);
  ASSERT_NE(at, std::string::npos);
  script.replace(at, twitch.size(), "twitch trennic 127.0.0.1:" + std::to_string(server.Port()));
  const std::vector<std::string> votes = PlayVotingSession(script);
  EXPECT_EQ(votes[5].substr(0, 9), "vote 2 0 ");
  EXPECT_EQ(votes[6].substr(0, 9), "vote 3 2 ");
  ExpectWinnerStartedANewRound(votes, 6);
  EXPECT_TRUE(std::filesystem::exists(GameDir() / "out" / "chat_ircd_votes.png"));
}

// The shipped votes session: the counted round reaches the page, and both window pictures are saved; the two votes
// typed while Pong holds the world (game time standing) count too.
TEST_F(RunnerTest, TheVotesSessionShowsTheRoundInEveryDisplay) {
  std::ifstream in(std::string(TRENNIC_SOURCE_DIR) + "/assets/sessions/votes.txt");
  const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const RunResult r = Run(script);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("\n1\n0\nvote 1 1 "), std::string::npos) << "the code pause on, the time step 0\n"
                                                                     << r.output;
  const std::string page = ReadGameFile("ChaosVotes.html");
  EXPECT_NE(page.find("<div class='o'>Total Votes: 6</div>"), std::string::npos) << page;
  EXPECT_NE(page.find("style='width: 50%'></div><div class='t'>2: "), std::string::npos) << page;
  for (const char* picture : {"votes_counted.png", "votes_window_start.png", "votes_window_counted.png",
                              "votes_during_pong.png"})
    EXPECT_TRUE(std::filesystem::exists(GameDir() / "out" / picture)) << picture << "\n" << r.output;
  EXPECT_NE(ReadGameFile("out/votes_window_counted.png"), ReadGameFile("out/votes_window_start.png"))
      << "the window shows the votes as they come";
}

// Two games in Synced Effects mode, started at other moments and frame rates, start the same effects at the
// same wall-clock boundaries: 30 and 60 seconds past the minute with the 30-second interval.
TEST_F(RunnerTest, TwoGamesInSyncedModeStartTheSameEffects) {
  const auto starts = [this](const std::string& utc, int frames, int fps) {
    const RunResult r = Run("utc " + utc + "\nframes 1\nchaos synced on\nchaos toggle\nframes " +
                                std::to_string(frames) + "\n",
                            "--fps " + std::to_string(fps));
    EXPECT_EQ(r.status, 0) << r.output;
    std::vector<std::string> lines;
    std::istringstream log(ReadGameFile("PandrelEffectLog.log"));
    for (std::string line; std::getline(log, line);)
      if (line.find("] Starting effect ") != std::string::npos) lines.push_back(line);
    return lines;
  };
  const auto first = starts("2026-01-01T12:00:05", 60 * 30, 30);   // to 12:01:05
  const auto second = starts("2026-01-01T12:00:20", 45 * 60, 60);  // to 12:01:05
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].substr(0, 11), "[13:00:30] ");  // local time is an hour ahead
  EXPECT_EQ(first[1].substr(0, 11), "[13:01:00] ");
  EXPECT_EQ(second, first);
}

// The shipped rewards session: the picker holds the game, an early Enter does nothing, Godmode runs 30 s as Pong's;
// then "No Chaos" for Pong and for Snake, each run under its own game's name.
TEST_F(RunnerTest, TheRewardsSessionPicksGodmodeForPong) {
  std::ifstream in(std::string(TRENNIC_SOURCE_DIR) + "/assets/sessions/rewards.txt");
  const RunResult r = Run(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("1\n0\neffect Godmode (Pong) "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("/30.00\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\neffect No Chaos (Pong) "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\neffect No Chaos (Snake) "), std::string::npos) << r.output;
  EXPECT_EQ(Run("reward 500\n").status, 2) << "a game's name is needed";
}

// The shipped HUD session: the step's own displays, then the streaks and the counter of two chaos effects.
TEST_F(RunnerTest, TheHudSessionShowsTheStepsDisplays) {
  const RunResult r = Run(Session("hud.txt"));
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* shot : {"hud_menu.png", "hud_displays.png", "hud_chaos.png"})
    EXPECT_TRUE(std::filesystem::exists(GameDir() / "out" / shot)) << shot;
  EXPECT_NE(ReadGameFile("out/hud_displays.png"), ReadGameFile("out/hud_menu.png")) << "the displays switched on";
  EXPECT_NE(ReadGameFile("out/hud_chaos.png"), ReadGameFile("out/hud_displays.png")) << "the streaks and the counter";
  const std::string log = ReadGameFile("PandrelEffectLog.log");
  EXPECT_NE(log.find("Starting effect Definitive Edition"), std::string::npos) << log;
  EXPECT_NE(log.find("Starting effect Nice"), std::string::npos) << log;
}

// The shipped Tetris session: the world held while the game runs, a hard game topped out, its table's file.
TEST_F(RunnerTest, TheTetrisSessionPlaysAHardGameToItsTable) {
  const RunResult r = Run(Session("tetris.txt"));
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string expected =
      "0\n1\n0\n[Score0]\r\nHandicap=0\r\nName=ace\r\nPoints=0\r\nPoints2=0\r\n";
  EXPECT_EQ(r.output.find("1\n0\n"), 0u) << r.output;
  EXPECT_NE(r.output.find(expected), std::string::npos) << r.output;
  for (const char* shot : {"tetris_countdown.png", "tetris_turned.png", "tetris_stacked.png", "tetris_name.png"})
    EXPECT_TRUE(std::filesystem::exists(GameDir() / "out" / shot)) << shot;
}

// The two speedrun sessions in one game folder: the run saved at its first split goes on in the next game.
TEST_F(RunnerTest, TheSpeedrunContinuesAfterARestart) {
  const RunResult first = Run(Session("speedrun_start.txt"));
  ASSERT_EQ(first.status, 0) << first.output;
  const std::string saved = ReadGameFile("Velmora/SpeedrunTimer.ini");
  // 3 s before the pause and 2 s after it: the paused second is left out.
  EXPECT_NE(saved.find("CurrentSplit=1\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Time=5\r\n"), std::string::npos) << saved;
  const RunResult second = Run(Session("speedrun_continue.txt"));
  ASSERT_EQ(second.status, 0) << second.output;
  const std::string again = ReadGameFile("Velmora/SpeedrunTimer.ini");
  EXPECT_NE(again.find("CurrentSplit=2\r\n"), std::string::npos) << again;
  EXPECT_NE(again.find("Time=5.98333\r\n"), std::string::npos) << again;
  for (const char* shot : {"speedrun_new_game.png", "speedrun_paused.png", "speedrun_split.png", "speedrun_continued.png",
                           "speedrun_second_split.png"})
    EXPECT_TRUE(std::filesystem::exists(GameDir() / "out" / shot)) << shot;
}

// The shipped placed-objects session writes its file by hand and plays with chaos on; the file goes back numbered
// from Obj0. The next game in the same folder reads that file, writes it back unchanged and shows the same scene.
TEST_F(RunnerTest, PlacedObjectsComeBackFromTheirFileInTheNextGame) {
  std::filesystem::copy(std::string(TRENNIC_SOURCE_DIR) + "/assets/game/VelmoraAssets", GameDir() / "VelmoraAssets",
                        std::filesystem::copy_options::recursive);
  const RunResult first = Run(Session("placed_objects.txt"));
  ASSERT_EQ(first.status, 0) << first.output;
  const std::string saved = ReadGameFile("Pandrel/SaveObjects.ini");
  EXPECT_NE(first.output.find(saved), std::string::npos) << "the session prints what was written: " << first.output;
  const auto keys = [&](int n) {
    const std::string header = "[Obj" + std::to_string(n) + "]\r\n";
    const auto at = saved.find(header);
    return at == std::string::npos ? std::string() : saved.substr(at, saved.find('[', at + 1) - at);
  };
  EXPECT_NE(keys(0).find("Path=VelmoraAssets/models/box.fbx\r\n"), std::string::npos) << saved;
  EXPECT_NE(keys(1).find("RY=0.707107\r\n"), std::string::npos) << saved;
  EXPECT_NE(keys(2).find("TexPath=VelmoraAssets/pattern.png\r\n"), std::string::npos) << saved;
  EXPECT_NE(keys(3).find("LevelID=1\r\n"), std::string::npos) << saved;
  EXPECT_NE(keys(4).find("PX=806\r\n"), std::string::npos) << saved;
  EXPECT_NE(keys(7).find("TexPath=VelmoraAssets/jesus/head_diff_000_a_whi.dds\r\n"), std::string::npos) << saved;
  EXPECT_EQ(keys(11), "") << "Exists=0 is dropped: " << saved;

  // The same scene without writing the file: only what the first game saved is there to read.
  const std::string session = Session("placed_objects.txt");
  std::string replay;
  std::istringstream lines(session);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("file append", 0) != 0) replay += line + "\n";
  std::filesystem::rename(GameDir() / "out" / "placed_objects.png", GameDir() / "out" / "first_game.png");
  const RunResult second = Run(replay);
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(ReadGameFile("Pandrel/SaveObjects.ini"), saved);
  const auto picture = [&](const char* shot) {
    std::ifstream in(GameDir() / "out" / shot, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    kit::Picture decoded;
    EXPECT_TRUE(kit::DecodePicture(bytes.data(), bytes.size(), decoded)) << shot;
    return decoded.pixels;
  };
  EXPECT_EQ(picture("placed_objects.png"), picture("first_game.png"));
  EXPECT_NE(picture("placed_objects.png"), picture("placed_objects_chaos_off.png"));
}

}  // namespace
