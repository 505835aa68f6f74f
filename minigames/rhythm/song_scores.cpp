// The rhythm game's song score tables: one per loaded song, with the fixed rows of the songs that ship them.
#include <cstdint>
#include <string_view>

#include "minigames/minigame_steps.h"
#include "minigames/rhythm/chart.h"

namespace {

// A fixed row of a song: notes hit, best streak, and whether it was played in tap-only mode.
struct SongSeed {
  // Compared whole with the chart's songFile, so letter case and any sub-folder must match the
  // song list's File value exactly.
  const char* file;
  const char* name;
  // Goes into the table as points, the first thing compared between rows of the same tapsOnly
  // value.
  int32_t notes;
  // Goes in as points2, which orders rows only when their notes are equal.
  int32_t streak;
  // Goes in as the handicap, which CompareScoreEntries looks at before the notes: Tapper's 32 of
  // velmora_sunrise.wav stands below Pick's 27.
  bool tapsOnly;
};

// The rows of lanes_of_glass.ogg were played on its own chart: a chart of another note count under that file name
// gets none, as its results could not compare.
constexpr std::string_view kGatedFile = "lanes_of_glass.ogg";
// Held against the number of notes in the loaded chart, not against a row's hits: the best row
// here has 905.
constexpr int32_t kGatedNoteCount = 912;

// clang-format off
constexpr SongSeed kSongSeeds[] = {
    {"velmora_sunrise.wav",     "Sunny",      32,  32,  false},
    {"velmora_sunrise.wav",     "Marlo",      30,  21,  false},
    {"velmora_sunrise.wav",     "Pick",       27,  14,  false},
    {"velmora_sunrise.wav",     "Tapper",     32,  32,  true},
    {"trennic_drive.ogg",       "Axel",       181, 120, false},
    {"trennic_drive.ogg",       "Riff",       166, 74,  false},
    {"trennic_drive.ogg",       "Dusty",      140, 38,  false},
    {"trennic_drive.ogg",       "Thumbs",     184, 184, true},
    {"lanes_of_glass.ogg",      "Prism",      905, 512, false},
    {"lanes_of_glass.ogg",      "Shard",      861, 240, false},
    {"lanes_of_glass.ogg",      "Pane",       774, 131, false},
    {"lanes_of_glass.ogg",      "Glazier",    702, 96,  false},
    {"lanes_of_glass.ogg",      "Frost",      590, 57,  false},
    {"lanes_of_glass.ogg",      "Tinsel",     870, 301, true},
    {"harbour_lights.ogg",      "Keel",       412, 160, false},
    {"harbour_lights.ogg",      "Buoy",       377, 88,  false},
    {"harbour_lights.ogg",      "Gull",       250, 41,  false},
    {"neon_avenue.ogg",         "Volt",       530, 210, false},
    {"neon_avenue.ogg",         "Flicker",    488, 93,  false},
    {"neon_avenue.ogg",         "Buzz",       301, 37,  true},
    {"rust_and_chrome.ogg",     "Bolt",       655, 300, false},
    {"rust_and_chrome.ogg",     "Grease",     590, 144, false},
    {"midnight_ferry.ogg",      "Deckhand",   220, 120, false},
    {"midnight_ferry.ogg",      "Tide",       198, 61,  false},
    {"stormfront.ogg",          "Thunder",    780, 402, false},
    {"stormfront.ogg",          "Squall",     700, 150, false},
    {"stormfront.ogg",          "Drizzle",    433, 50,  false},
    {"stormfront.ogg",          "Gale",       612, 99,  true},
    {"paper_kites.ogg",         "Breeze",     145, 145, false},
    {"paper_kites.ogg",         "String",     131, 60,  false},
    {"iron_orchard.ogg",        "Apple",      510, 222, false},
    {"iron_orchard.ogg",        "Rivet",      455, 104, false},
    {"last_tram_home.ogg",      "Conductor",  300, 111, false},
    {"last_tram_home.ogg",      "Fare",       260, 45,  false},
    {"static_bloom.ogg",        "Petal",      620, 250, false},
    {"static_bloom.ogg",        "Hiss",       520, 90,  false},
    {"copper_coast.ogg",        "Sandy",      350, 175, false},
    {"copper_coast.ogg",        "Penny",      290, 70,  false},
    {"glass_canyon.ogg",        "Echo",       840, 380, false},
    {"glass_canyon.ogg",        "Ridge",      760, 201, false},
    {"velvet_engine.ogg",       "Piston",     470, 190, false},
    {"velvet_engine.ogg",       "Idle",       322, 52,  false},
    {"northern_wire.ogg",       "Aurora",     560, 280, false},
    {"northern_wire.ogg",       "Tundra",     499, 130, false},
    {"pale_satellite.ogg",      "Orbit",      700, 350, false},
    {"pale_satellite.ogg",      "Dish",       655, 160, false},
    {"pale_satellite.ogg",      "Signal",     420, 60,  true},
    {"brick_lane_boogie.ogg",   "Mortar",     260, 130, false},
    {"brick_lane_boogie.ogg",   "Trowel",     230, 80,  false},
    {"cinder_road.ogg",         "Ash",        390, 150, false},
    {"cinder_road.ogg",         "Ember",      351, 66,  false},
    {"hollow_drum.ogg",         "Skins",      480, 240, false},
    {"hollow_drum.ogg",         "Rimshot",    402, 101, false},
    {"quicksilver.ogg",         "Mercury",    910, 455, false},
    {"quicksilver.ogg",         "Flash",      888, 230, false},
    {"quicksilver.ogg",         "Bead",       700, 88,  true},
    {"lantern_parade.ogg",      "Wick",       240, 120, false},
    {"lantern_parade.ogg",      "Glow",       201, 54,  false},
    {"saltwater_choir.ogg",     "Siren",      333, 166, false},
    {"saltwater_choir.ogg",     "Brine",      290, 71,  false},
    {"overpass.ogg",            "Girder",     510, 255, false},
    {"overpass.ogg",            "Exit",       450, 92,  false},
    {"tin_roof_rain.ogg",       "Patter",     199, 99,  false},
    {"tin_roof_rain.ogg",       "Gutter",     170, 40,  false},
    {"foundry_nights.ogg",      "Anvil",      640, 320, false},
    {"foundry_nights.ogg",      "Slag",       560, 110, false},
    {"wildfire_waltz.ogg",      "Cinder",     300, 300, false},
    {"wildfire_waltz.ogg",      "Smoke",      270, 90,  false},
    {"marble_stairs.ogg",       "Banister",   380, 190, false},
    {"marble_stairs.ogg",       "Landing",    333, 70,  false},
    {"graphite_sky.ogg",        "Sketch",     450, 210, false},
    {"orchid_motel.ogg",        "Neon",       260, 130, false},
    {"orchid_motel.ogg",        "Vacancy",    211, 44,  false},
    {"clockwork_heart.ogg",     "Gear",       720, 360, false},
    {"clockwork_heart.ogg",     "Spring",     650, 140, false},
    {"dustbowl_express.ogg",    "Caboose",    500, 250, false},
    {"sidewinder.ogg",          "Rattle",     610, 300, false},
    {"lighthouse_keeper.ogg",   "Beacon",     280, 140, false},
    {"tangerine_tape.ogg",      "Reel",       350, 175, false},
    {"ghost_signal.ogg",        "Wraith",     420, 210, false},
    {"amber_alley.ogg",         "Resin",      230, 115, false},
    {"hinterland.ogg",          "Fern",       300, 150, false},
};
// clang-format on

}  // namespace

// Leaves scores null, which AddBuiltInSongScores takes as no table. Nothing is saved here: a
// player's row reaches the file when Update accepts the typed name.
void CRhythmChart::DestroyScores() { scores.reset(); }

// Needs songFile and notes filled in first, since the file name and the maximum come from them. A
// table the chart already had is replaced. The fixed rows are not added here: AddBuiltInSongScores
// does that afterwards, on the finished table.
void CreateSongScoreTable(CRhythmChart& chart) {
  // The song file was checked to stay in the song folder when the list was read, so the table stays in Velmora.
  const std::string file = "Velmora/" + chart.songFile + ".Scores.ini";
  // Draw shows the second and third columns only when their headings are not empty, so all three
  // appear here, TAPS as Yes or No. The callback runs from Close, after shown is cleared.
  chart.scores = std::make_unique<CScoreTable>(&OnSongScoresClosed, file.c_str(), "NOTES", "STREAK", "TAPS");
  // Draw puts this behind each row's notes, as in "905/912", and leaves it out when it is 0. It
  // must be set before AddBuiltInSongScores, which checks it.
  chart.scores->maxPoints = static_cast<int32_t>(chart.notes.size());
  // Save writes a new file from the table's rows alone, so without this load the next typed name
  // would wipe out the earlier ones. Loaded rows are marked as saved and so get written again.
  chart.scores->Load();
}

// Call it once for each table created: AddEntry does not look for duplicates, so a second call
// would list every fixed row twice.
void AddBuiltInSongScores(CRhythmChart& chart) {
  if (!chart.scores) return;
  CScoreTable& table = *chart.scores;
  // Only this one song is checked: with a chart of 911 notes all six of its rows stay out, while
  // the player's loaded rows remain. Other songs get their rows whatever their chart's length.
  if (chart.songFile == kGatedFile && table.maxPoints != kGatedNoteCount) return;
  // The order in kSongSeeds matters only between equal results, as AddEntry sorts after each row.
  // The last argument marks the row as not saved: Save skips it, so it cannot come back from the
  // file as a second copy. It still counts for the ranks: on velmora_sunrise.wav a player's 31
  // notes without taps-only rank second behind Sunny's 32, and rank 1, which unlocks the
  // achievement, takes a result equal to Sunny's or better.
  for (const SongSeed& seed : kSongSeeds)
    if (chart.songFile == seed.file) table.AddEntry(seed.name, seed.notes, seed.streak, seed.tapsOnly, false);
}
