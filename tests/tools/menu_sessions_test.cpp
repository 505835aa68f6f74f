#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/sim_fixture.h"

namespace {

class MenuSessionsTest : public testing_support::SimTest {
 protected:
  // Plays a shipped session in the test's game folder; its screenshots go to out/<session>.
  std::string Play(const std::string& session) {
    const auto out = GameDir() / "out" / session;
    const std::string command = std::string(TRENNIC_RUNNER) + " --module " + TRENNIC_ASI + " --game-dir " +
                                GameDir().string() + " --out " + out.string() + " --size 320x240 --script " +
                                TRENNIC_SOURCE_DIR + "/assets/sessions/" + session + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
      ADD_FAILURE() << "cannot start the runner";
      return "";
    }
    std::string output;
    std::array<char, 512> chunk;
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    return output;
  }
  void ExpectShots(const std::string& session, const std::vector<const char*>& shots) {
    for (const char* shot : shots)
      EXPECT_GT(std::filesystem::file_size(GameDir() / "out" / session / shot), 0u) << session << " " << shot;
  }
};

// The shipped menu sessions play to their end in the runner and leave their screenshots.
TEST_F(MenuSessionsTest, MenuSessionsPlayAndLeaveTheirScreenshots) {
  Play("menu.txt");
  ExpectShots("menu.txt", {"menu.png"});
  Play("teleports.txt");
  ExpectShots("teleports.txt", {"teleports.png", "saved_teleports.png"});
  Play("pad_menu.txt");
  ExpectShots("pad_menu.txt", {"pad_menu.png"});
  const std::string pages = Play("pages.txt");
  ExpectShots("pages.txt", {"weapons.png", "time_weather.png", "weather_list.png", "timer_length_zero.png",
                            "missions.png", "mouse_info.png", "model_index.png", "about.png"});
  EXPECT_NE(pages.find("21\n1\n2\n"), std::string::npos) << pages;  // 21:01 at twice the speed
  EXPECT_NE(pages.find("\n1\n1000\n"), std::string::npos) << pages;  // a game minute of 0 ms refused, 1000 taken
  // The IPL loader's map files and the level file naming those the game placed at its start.
  std::filesystem::copy(std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/data", GameDir() / "data",
                        std::filesystem::copy_options::recursive);
  Play("actions.txt");
  ExpectShots("actions.txt", {"ipl_loader.png", "ipl_loaded.png", "ipl_loaded_again.png", "ipl_placed_at_start.png",
                              "ipl_missing.png"});
  EXPECT_NE(ReadGameFile("out/actions.txt/ipl_loaded_again.png"), ReadGameFile("out/actions.txt/ipl_loaded.png"))
      << "the refusal shows";
  Play("info_displays.txt");
  ExpectShots("info_displays.txt", {"info_menu.png", "info_displays.png"});
}

// The autosave switched on from its page saves at the autosave point, and "Saved..." shows for its time.
TEST_F(MenuSessionsTest, AutosaveSessionShowsTheSavedMessageForItsTime) {
  Play("autosave.txt");
  ExpectShots("autosave.txt", {"autosave_page.png", "autosave_saved.png", "autosave_gone.png"});
  EXPECT_NE(ReadGameFile("out/autosave.txt/autosave_saved.png"), ReadGameFile("out/autosave.txt/autosave_gone.png"));
}

// The entity labels show beside the world's entities; the ped labels go with the mission-only filter.
TEST_F(MenuSessionsTest, LabelsSessionLabelsTheEntities) {
  Play("labels.txt");
  const std::string all = ReadGameFile("out/labels.txt/labels.png");
  ASSERT_FALSE(all.empty());
  EXPECT_NE(ReadGameFile("out/labels.txt/labels_mission_only.png"), all);
}

// The chaos menu's manual configuration: a preset, an effect found by name and started, the web page's shell
// command, the settings saved.
TEST_F(MenuSessionsTest, ChaosMenuSessionStartsAnEffectFoundByNameAndSaves) {
  const std::string output = Play("chaos_menu.txt");
  ExpectShots("chaos_menu.txt", {"chaos_menu_preset.png", "chaos_menu_editor.png", "chaos_menu_search.png",
                                 "chaos_menu_effect.png", "chaos_menu_triggered.png", "chaos_menu_saved.png"});
  EXPECT_NE(output.find("effect Fake Lag 1.03/10.25\n"), std::string::npos) << output;
  EXPECT_NE(output.find("shell command recorded: start https://"), std::string::npos) << output;
  const std::string settings = ReadGameFile("Velmora/Velmora_Chaos.ini");
  EXPECT_NE(settings.find("m_fDisplayPosX=0.8\r\n"), std::string::npos);
  EXPECT_NE(settings.find("ChaosEnabled=1\r\n"), std::string::npos);
}

// The warp moves the car past its marked target, and the colour row repaints it.
TEST_F(MenuSessionsTest, VehicleOptionsSessionWarpsAndPaintsTheCar) {
  Play("vehicle_options.txt");
  const auto shot = [&](const char* name) { return ReadGameFile(std::string("out/vehicle_options.txt/") + name); };
  ASSERT_FALSE(shot("warp_target.png").empty());
  EXPECT_NE(shot("warped.png"), shot("warp_target.png"));
  EXPECT_NE(shot("colour_1.png"), shot("break_lights.png"));
  ExpectShots("vehicle_options.txt", {"vehicle_other.png", "cornering.png"});
}

// The texture swaps change the world's pictures; the frozen world differs from the street before it.
TEST_F(MenuSessionsTest, TextureSwapSessionChangesTheWorld) {
  std::filesystem::copy(std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets", GameDir() / "VelmoraAssets");
  Play("texture_swaps.txt");
  const auto shot = [&](const char* name) { return ReadGameFile(std::string("out/texture_swaps.txt/") + name); };
  const std::string none = shot("swap_none.png");
  ASSERT_FALSE(none.empty());
  for (const char* changed : {"swap_gigachad.png", "swap_gigachad_and_missing.png", "swap_unaware_a.png"})
    EXPECT_NE(shot(changed), none) << changed;
  EXPECT_NE(shot("swap_gigachad_and_missing.png"), shot("swap_gigachad.png"));
  EXPECT_NE(shot("swap_unaware_a.png"), shot("swap_unaware_b.png")) << "the picture moves on";
  EXPECT_NE(shot("swap_freeze_on.png"), shot("swap_freeze_off.png"));
}

// Each camera changes the view; scaling changes the scene, and with every pass off it is drawn as before.
TEST_F(MenuSessionsTest, CameraAndScalingSessionsChangeTheView) {
  Play("cameras.txt");
  const auto cameras = [&](const char* name) { return ReadGameFile(std::string("out/cameras.txt/") + name); };
  const std::string host = cameras("camera_host.png");
  ASSERT_FALSE(host.empty());
  for (const char* view : {"camera_chase_canyon1.png", "camera_chase_stadium1.png", "camera_top_down.png",
                           "camera_drunk.png", "camera_free.png"})
    EXPECT_NE(cameras(view), host) << view;
  Play("entity_scaling.txt");
  const auto scaling = [&](const char* name) { return ReadGameFile(std::string("out/entity_scaling.txt/") + name); };
  const std::string plain = scaling("scale_plain.png");
  ASSERT_FALSE(plain.empty());
  EXPECT_NE(scaling("scale_on.png"), plain);
  EXPECT_NE(scaling("scale_world.png"), scaling("scale_on.png"));
  EXPECT_EQ(scaling("scale_off.png"), plain);
}

// A slot saved in one run of the game brings the player back in the next.
TEST_F(MenuSessionsTest, SavedTeleportOutlivesTheRun) {
  const std::string first = Play("teleports_save.txt");
  EXPECT_NE(first.find("player 811.875 -939.938 35.75\n"), std::string::npos) << first;
  EXPECT_EQ(ReadGameFile("Trennic.ini"), "[Teleports]\r\nTP1X=811.875000\r\nTP1Y=-939.937500\r\nTP1Z=35.750000\r\n");

  const std::string second = Play("teleports_load.txt");
  const size_t package = second.find("player 1105.25 -1020 25.0625\n");
  const size_t back = second.find("player 811.875 -939.938 35.75\n");
  const size_t lifted = second.find("player 811.875 -939.938 38.75\n");
  ASSERT_NE(package, std::string::npos) << second;
  ASSERT_NE(back, std::string::npos) << second;
  ASSERT_NE(lifted, std::string::npos) << second;
  EXPECT_TRUE(package < back && back < lifted) << second;
  // In a spawned car the player goes to the first rampage with the car, and gets out there, above the car (through
  // the script command, so on the game's sixteenths); then he drops onto its roof.
  const size_t car = second.find("vehicle 90 957.09 -427.75 14.97\n");
  const size_t outThere = second.find("player 957.062 -427.75 17.9375\n");
  const size_t onTheRoof = second.find("player 957.062 -427.75 16.97\n");
  ASSERT_NE(car, std::string::npos) << second;
  ASSERT_NE(outThere, std::string::npos) << second;
  ASSERT_NE(onTheRoof, std::string::npos) << second;
  EXPECT_NE(second.find("ped 0 957.09 -427.75 14.97\n"), std::string::npos) << second;
  EXPECT_TRUE(lifted < car && car < outThere && outThere < onTheRoof) << second;
  ExpectShots("teleports_save.txt", {"save_teleport.png"});
  ExpectShots("teleports_load.txt", {"hidden_package.png", "saved_teleport.png", "rampage_in_car.png"});
}

// A car, a ped and an object spawned from the menu stand where the player expects them.
TEST_F(MenuSessionsTest, SpawningSessionLeavesTheSpawnedEntitiesBesideThePlayer) {
  const std::string output = Play("spawning.txt");
  for (const char* line : {"ped 0 811.875 -939.938 35.75\n", "ped 1 811.875 -936.938 35.75\n",
                           "vehicle 90 814.875 -939.938 35.75\n", "object 151 808.875 -939.938 35.75\n"})
    EXPECT_NE(output.find(line), std::string::npos) << line << output;
  ExpectShots("spawning.txt", {"spawn_car.png", "spawn_all.png"});
}

// The memory editing session sets a weapon's damage and steps the game's brightness from 256 to 258.
TEST_F(MenuSessionsTest, MemoryEditingSessionChangesTheHostsValues) {
  const std::string output = Play("memory_editing.txt");
  EXPECT_NE(output.find("\n258\n"), std::string::npos) << output;
  ExpectShots("memory_editing.txt", {"weapon_info.png", "damage_typed.png", "damage_set.png", "options.png"});
}

// The achievements session unlocks one achievement, shows its pop-up until ENTER and writes it down.
TEST_F(MenuSessionsTest, AchievementsSessionUnlocksAndShowsThePopup) {
  Play("achievements.txt");
  ExpectShots("achievements.txt", {"achievement_popup.png", "achievement_continue.png", "achievement_dismissed.png"});
  EXPECT_NE(ReadGameFile("Pandrel/Achievements.ini").find("[very_high]\r\nDone=1\r\n"), std::string::npos);
  EXPECT_NE(ReadGameFile("out/achievements.txt/achievement_popup.png"),
            ReadGameFile("out/achievements.txt/achievement_dismissed.png"));
}

// The per-frame options at work: the rainbow moves on between two pictures of the same street, and the
// airbreak leaves the player forward of and above where he stood (W, its key for up, also pushes the pad's stick
// forward, as the game's keyboard does, and the airbreak follows the stick too).
TEST_F(MenuSessionsTest, PerFrameOptionsSessionShowsTheOptionsAtWork) {
  const std::string output = Play("per_frame_options.txt");
  ExpectShots("per_frame_options.txt", {"options_street.png", "options_gravity_field.png", "options_airbreak.png"});
  const auto shot = [&](const char* name) { return ReadGameFile(std::string("out/per_frame_options.txt/") + name); };
  EXPECT_NE(shot("options_rainbow_a.png"), shot("options_street.png"));
  EXPECT_NE(shot("options_rainbow_a.png"), shot("options_rainbow_b.png"));
  EXPECT_NE(output.find("player 811.875 -926.204 44.1278"), std::string::npos) << output;
}

// Smoke test: "Options" driven from the keypad through two of its sub-pages and a model quality plays to its end
// (what the rows do is the options pages' own tests').
TEST_F(MenuSessionsTest, OptionsSessionPlaysToItsEnd) {
  Play("options.txt");
  ExpectShots("options.txt", {"options_helpful.png", "options_fun.png", "options_model_quality.png"});
}

// The frame-buffer filters: the mirror option from the settings file, then each filter effect alone, then the
// three heaviest together with a frame's cost (the effects' pixels are checked in
// tests/effects/screen_filters_test.cpp).
TEST_F(MenuSessionsTest, ScreenFiltersSessionShowsEachFilter) {
  const std::string output = Play("screen_filters.txt");
  EXPECT_NE(output.find("effect Mirrored World "), std::string::npos) << output;
  EXPECT_NE(output.find("profile: 30 frames, "), std::string::npos) << output;
  ExpectShots("screen_filters.txt",
              {"filters_mirror_option.png", "filters_mirrored.png", "filters_plain.png", "filters_negative.png",
               "filters_tryhard_mode.png", "filters_virtual_boy.png", "filters_creepypasta_mode.png",
               "filters_colors.png", "filters_purple.png", "filters_enb_simulator.png", "filters_lsd_trip.png",
               "filters_murder_gpu.png", "filters_noire.png", "filters_jojo.png", "filters_low_res_gaming.png",
               "filters_mirrored_world.png", "filters_end.png", "filters_three_heaviest.png"});
}

}  // namespace

// Smoke test: from a pad, the trainer settings session (the menu's layout, a value typed on the on-screen keyboard)
// plays to its end (what the rows do is the trainer settings page's own tests').
TEST_F(MenuSessionsTest, TrainerSettingsSessionPlaysToItsEnd) {
  Play("trainer_settings.txt");
  ExpectShots("trainer_settings.txt",
              {"settings_page.png", "settings_layout.png", "osk_shown.png", "osk_typed.png", "settings_typed.png"});
}

// A hotkey made and saved in one run of the game takes the player to its row's place in the next.
TEST_F(MenuSessionsTest, SavedHotkeyOutlivesTheRun) {
  Play("hotkeys_save.txt");
  const std::string file = ReadGameFile("Velmora/CustomHotkeys.ini");
  for (const char* line : {"Hotkey1Key1=75\r\n", "Hotkey1MenuAmount=4\r\n", "Hotkey1Menu2=2\r\n",
                           "Hotkey1Subtitle=Package\r\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line << file;

  const std::string second = Play("hotkeys_load.txt");
  const size_t start = second.find("player 811.875 -939.938 35.75\n");
  const size_t package = second.find("player 1105.25 -1020 25.0625\n");
  ASSERT_NE(start, std::string::npos) << second;
  ASSERT_NE(package, std::string::npos) << second;
  EXPECT_LT(start, package);
  ExpectShots("hotkeys_save.txt", {"hotkey_creator.png", "hotkey_saved.png"});
  ExpectShots("hotkeys_load.txt", {"hotkey_used.png", "hotkey_loaded.png"});
}

// Downloaded songs whose chart or audio name climbs out of the song folder are skipped with a log line each, the
// list read once; the settings file with two keys of its section is written back whole, the rest at defaults.
// The rhythm game from its launcher through the menus into a song: the host held while it plays, the first note
// hit (a streak of 1), the second missed (0).
TEST_F(MenuSessionsTest, RhythmPlaySessionPlaysTheFirstNote) {
  std::filesystem::copy(std::string(TRENNIC_SOURCE_DIR) + "/assets/game", GameDir(), std::filesystem::copy_options::recursive);
  const std::string output = Play("rhythm_play.txt");
  EXPECT_NE(output.find("9999\n1\n0\n"), std::string::npos) << output;
  EXPECT_NE(output.find("rhythm_hit.png\n1\n"), std::string::npos) << output;
  EXPECT_NE(output.find("rhythm_missed.png\n0\n"), std::string::npos) << output;
  ExpectShots("rhythm_play.txt", {"rhythm_title.png", "rhythm_highway.png", "rhythm_hit.png", "rhythm_missed.png",
                                  "rhythm_paused.png"});
}

// The rhythm game's screens by keys: the bindings made on the key binding screen written when the song starts, and
// the quit confirmation's "Yes" ending the game as a quit.
TEST_F(MenuSessionsTest, RhythmMenusSessionVisitsEveryScreen) {
  std::filesystem::copy(std::string(TRENNIC_SOURCE_DIR) + "/assets/game", GameDir(), std::filesystem::copy_options::recursive);
  const std::string output = Play("rhythm_menus.txt");
  EXPECT_NE(output.find("[Settings]\r\nBind1=65\r\nBind2=83\r\nBind3=68\r\nBind4=70\r\nBind5=71\r\nBind6=74\r\n"
                        "Bind7=75\r\nBind8=0\r\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("0\n1\n"), std::string::npos) << output;
  ExpectShots("rhythm_menus.txt",
              {"rhythm_menu_unbound.png", "rhythm_menu_binding.png", "rhythm_menu_bound.png", "rhythm_menu_title.png",
               "rhythm_menu_tutorial.png", "rhythm_menu_song_select.png", "rhythm_menu_paused.png",
               "rhythm_menu_scoreboard.png", "rhythm_menu_continued.png", "rhythm_menu_quit.png"});
}

TEST_F(MenuSessionsTest, RhythmSongsSessionSkipsHostileSongsAndWritesTheSettingsBack) {
  // The session adds to the sample folder's song list, as a run without --game-dir starts from.
  std::filesystem::copy(std::string(TRENNIC_SOURCE_DIR) + "/assets/game", GameDir(), std::filesystem::copy_options::recursive);
  const std::string output = Play("rhythm_songs.txt");
  const std::string skipped = "VelmoraAssets/gh/songs.ini: Song%d skipped: its chart or file leaves the song folder\n";
  for (int song = 3; song <= 6; ++song) {
    char line[128];
    std::snprintf(line, sizeof line, skipped.c_str(), song);
    const size_t at = output.find(line);
    EXPECT_EQ(at != std::string::npos, song != 3) << line << output;
    if (at != std::string::npos) {
      EXPECT_EQ(output.find(line, at + 1), std::string::npos) << "read once: " << line;
    }
  }
  EXPECT_NE(output.find("[Settings]\r\nBind1=65\r\nBind2=0\r\nBind3=0\r\nBind4=0\r\nBind5=0\r\nBind6=0\r\nBind7=0\r\n"
                        "Bind8=0\r\nHyperspeed=2.5\r\nLeftyFlip=0\r\nVolume=1\r\n"),
            std::string::npos)
      << output;
}

// The mission request under the deals game waits, is dropped and never loads, even once the deals game ends; the
// weapon rows past 12 show their notices, the spawn options' too; with no mission running the loader's mission loads
// at once, and the player's next mission is not failed.
TEST_F(MenuSessionsTest, MissionRequestSessionIsDroppedUnderTheDealsGameAndNeverLoads) {
  const std::string output = Play("mission_request.txt");
  ExpectShots("mission_request.txt",
              {"mission_request_waiting.png", "mission_request_dropped.png", "mission_request_never_loads.png",
               "weapon_row_13_notice.png", "weapon_row_13_notice_again.png", "weapon_row_200_notice.png",
               "spawn_weapon_row_13_notice.png", "mission_info_display.png", "loader_mission_runs.png",
               "loader_mission_cancelled.png", "player_mission_plays_on.png"});
  // Gripped! runs; ended by the deals game, which sends no fail once none runs; none runs while waiting, at the
  // drop, or after. The spawn options keep type 13. Gripped! from the loader runs at once, no fail asked; cancelled,
  // then "Cancel" with none running sends none; the player's own mission runs on, no fail waiting.
  std::string prints;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("trennic-sim:", 0) != 0) prints += line + " ";
  EXPECT_EQ(prints, "1 0 0 0 0 0 0 0 13 1 0 0 0 mission 5 started 1 0 2 0 1 0 ") << output;
  EXPECT_NE(ReadGameFile("out/mission_request.txt/weapon_row_13_notice.png"),
            ReadGameFile("out/mission_request.txt/weapon_row_13_notice_gone.png"));
}
