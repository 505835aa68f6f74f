/*
 * Keeps the level record, a name-keyed store of pictures, and the sound calls of the lawn game.
 * Asking for a picture creates its entry with a null texture, so tables can be built before
 * LoadLawnPictures fills the entries in. ReleaseLawnPictures nulls the textures but keeps the
 * entries, and a later load fills the same ones again.
 */
#include "minigames/lawn/lawn_level.h"

#include <deque>
#include <string>

#include "core/runtime_random.h"
#include "core/sounds.h"
#include "core/textures.h"

CLawnDefenceLevel g_LawnDefenceLevel;
uint8_t g_bLawnTexturesLoaded = 0;

namespace {

constexpr float kLawnVolumePercent = 50.0f;

// A deque: entries never move, so the type tables may keep pointers to them.
std::deque<CLawnPicture> g_LawnPictures;

std::string PvzPath(std::string_view file) { return "VelmoraAssets/pvz/" + std::string(file); }

CLawnPicture* FindOrAddPicture(std::string_view name) {
  for (CLawnPicture& picture : g_LawnPictures)
    if (picture.name == name) return &picture;
  // emplace_back at the end of a deque leaves references to older entries valid; a vector could
  // move them and break the pointers already handed out.
  return &g_LawnPictures.emplace_back(CLawnPicture{std::string(name), nullptr});
}

void LoadPicture(std::string_view name) {
  CLawnPicture* picture = FindOrAddPicture(name);
  // An entry that still has its texture is skipped, so repeating a name or a whole load leaks
  // nothing, while a failed picture is tried again.
  if (picture->texture == nullptr)
    LoadTextureFromFile(PvzPath(std::string(name) + ".png").c_str(), &picture->texture, nullptr, nullptr);
}

void LoadNumbered(std::string_view name, int last) {
  // Numbers start at 1 and include last: "xdders" with 12 loads xdders1 to xdders12.
  for (int n = 1; n <= last; ++n) LoadPicture(std::string(name) + std::to_string(n));
}

}  // namespace

void ResetLawnDefenceLevel() { g_LawnDefenceLevel = CLawnDefenceLevel{}; }

// Writes just these fields, so ResetLawnDefenceLevel has to run first or values of an earlier
// level stay in the rest.
void ApplyLawnPoolLevel() {
  CLawnDefenceLevel& level = g_LawnDefenceLevel;
  level.hardcoreTable = 1;
  level.background = 2;
  level.music = "waterygraves.mp3";
  level.poolLevel = 1;
  level.needPad = 1;
  level.seedSelection = 1;
  level.seedSlots = 8;
}

const CLawnPicture* LawnPicture(std::string_view name) { return FindOrAddPicture(name); }

const CLawnPicture* LawnPicture(std::string_view name, int number) {
  return FindOrAddPicture(std::string(name) + std::to_string(number));
}

void LoadLawnPictures() {
  static constexpr const char* kLeading[] = {
      "white", "bg", "bg2", "bg3", "bg4", "bg5", "bg6", "OMEGALUL", "Pepega", "doublePepega", "peepoHappy",
      "Clueless", "peepoHYPERDEMAND", "peepoHYPERDEMANDBlue", "peepoFat", "COGGERS", "peepoHappyBedge", "Wokege",
      "WokegeAqua", "monkaWBedge", "monkaChrist", "hmmBox", "hmmBoxGreen", "OMEGALULpad", "peepoFatTall", "Grabge",
      "Okayge", "PepegaCover", "PepegaStack", "table", "pole", "PepegaTilt", "Redga", "xdd", "xdddig", "xdx", "ddx",
      "xpp", "xddaqua", "xddaqua2", "xddBalloon"};
  for (const char* name : kLeading) LoadPicture(name);
  // BuildLawnPlantTypes picks the PepegaAim frames by the same switch; both must see the same
  // value, or its frames have no texture.
  if (g_LawnDefenceLevel.lowDetail) {
    LoadPicture("PepegaAim2");
    LoadNumbered("xdding", 16);
  } else {
    LoadNumbered("PepegaAim", 60);
    LoadNumbered("xdding", 64);
  }
  LoadNumbered("xdders", 12);
  for (const char* name : {"SpawnExtremeGrieferJesus", "xddbungee", "xddwicked", "WICKED", "Widega"})
    LoadPicture(name);
}

void ReleaseLawnPictures() {
  for (CLawnPicture& picture : g_LawnPictures) {
    if (picture.texture != nullptr) kit::TextureRelease(picture.texture);
    picture.texture = nullptr;
  }
  g_bLawnTexturesLoaded = 0;
}

void PlayLawnSound(const char* name) { PlaySoundFile(PvzPath(name).c_str(), 0, kLawnVolumePercent); }

uint32_t PlayLawnMusic(const char* name) { return PlaySoundFile(PvzPath(name).c_str(), 0, kLawnVolumePercent); }

void PlayLawnSplat() {
  static constexpr const char* kSplats[] = {"splat.ogg", "splat2.ogg", "splat3.ogg"};
  PlayLawnSound(kSplats[RuntimeRand() % 3]);
}
