/*
 * Queues the images of the rhythm game's highway: the fretboard, the approaching notes and the row
 * of fret buttons. Each note's offset becomes one progress value, from which its height and size,
 * and for a lane gem its distance from the centre, are interpolated, so notes grow and spread as
 * they come down. All drawing reads one texture array, which LoadRhythmTextures fills and
 * ReleaseRhythmTextures empties.
 */
#include "minigames/rhythm/highway.h"

#include <string>

#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/queues.h"
#include "core/textures.h"
#include "minigames/rhythm/rhythm_play.h"
#include "minigames/rhythm/rhythm_settings.h"
#include "minigames/rhythm/song_list.h"

kit::D3DTexture* g_apRhythmTextures[kRhythmTextureCount] = {};

namespace {

// In the order of eRhythmTexture: file i is loaded into slot i, and Texture looks slots up by the
// enum.
constexpr const char* kTextureFiles[kRhythmTextureCount] = {
    "OMEGALUL.png", "OMEGALUL_mask.png", "OMEGALUL_pressed.png", "Pepga.png",
    "Pepega.png",   "Pepega_mask.png",   "Pepega_halo.png",      "fretboard.png",
};

struct Rgb {
  int red, green, blue;
};
// By chart fret: green, red, yellow, blue, orange.
constexpr Rgb kFretColours[5] = {{0, 138, 13}, {255, 0, 0}, {255, 252, 0}, {0, 0, 255}, {255, 120, 0}};
constexpr Rgb kOpenNoteColour = {255, 0, 225};

// The fret buttons use the strum line's height and spacing too, so a gem at progress 1 lies on its
// button; changing one moves both.
constexpr float kHorizonY = 0.4f, kStrumLineY = 0.88f;
constexpr float kHorizonSpacing = 0.021f, kStrumLineSpacing = 0.076f;
constexpr float kHorizonGem = 0.007f, kStrumLineGem = 0.03f;
constexpr float kButtonSize = 0.03f;
constexpr float kOpenNoteWidth = 6.0f;

// Where a note `offset` ahead stands on the highway: 0 at the horizon, 1 at the strum line; cubed, so notes
// speed up as they come near.
float Progress(float offset) {
  // Halfway between the straight and the cubed value: an offset of 0.5 gives 0.5 and 0.125, so
  // 0.3125. A note past the strum line has a negative offset and a progress above 1.
  const float u = 1.0f - offset;
  return Lerp(u, u * u * u, 0.5f);
}

void* Texture(eRhythmTexture which) { return g_apRhythmTextures[which]; }

void QueueTinted(eRhythmTexture which, float x, float y, float sx, float sy, Rgb colour, int alpha) {
  QueueImageCentredDouble(Texture(which), x, y, sx, sy, colour.red, colour.green, colour.blue, alpha);
}

constexpr Rgb kWhite = {255, 255, 255};

}  // namespace

bool LoadRhythmTextures() {
  bool complete = true;
  for (int i = 0; i < kRhythmTextureCount; ++i) {
    // Only empty slots are loaded, so a repeated call retries what failed and keeps the rest.
    if (g_apRhythmTextures[i] == nullptr) {
      const std::string path = std::string(kSongFolder) + kTextureFiles[i];
      LoadTextureFromFile(path.c_str(), &g_apRhythmTextures[i], nullptr, nullptr);
    }
    // The halo only marks hopo notes, so its absence does not make the set incomplete.
    if (g_apRhythmTextures[i] == nullptr && i != kTexHalo) complete = false;
  }
  return complete;
}

void ReleaseRhythmTextures() {
  for (kit::D3DTexture*& texture : g_apRhythmTextures) {
    if (texture != nullptr) kit::TextureRelease(texture);
    // Emptied so that a second release does nothing and a later load fills the slot again.
    texture = nullptr;
  }
}

void DrawFretboard() {
  const auto half = static_cast<float>(ScaleRhythmWidth(0.5));
  QueueImageByEdges(Texture(kTexFretboard), 0.5f - half, 0.5f + half, 0.0f, 1.0f, 255, 255, 255, 255);
}

bool DrawNoteGem(int lane, float offset, bool hopo, bool tap) {
  const float p = Progress(offset);
  // True although nothing is drawn: the note has yet to reach the horizon. False means it has gone
  // by, at an offset of about -0.21.
  if (p < 0.0f) return true;
  if (p > 1.5f) return false;
  const float spacing = Lerp(kHorizonSpacing, kStrumLineSpacing, p);
  const float size = Lerp(kHorizonGem, kStrumLineGem, p);
  const float y = Lerp(kHorizonY, kStrumLineY, p);
  const int column = RhythmLaneColumn(lane);
  // Column 2 is the centre; at the strum line column 4 lies 2 * 0.076 = 0.152 to its right before
  // scaling.
  const float x = static_cast<float>(ScaleRhythmWidth((column - 2) * spacing)) + 0.5f;
  const float sx = size * static_cast<float>(GetInverseAspectRatio());
  const int alpha = tap ? 127 : 255;
  QueueTinted(kTexGem, x, y, sx, size, kWhite, alpha);
  // The tinted mask goes over the plain gem. Lanes run opposite to chart frets, so lane 0 takes
  // colour 4, orange, whatever column it is drawn in.
  QueueTinted(kTexGemMask, x, y, sx, size, kFretColours[4 - lane], alpha);
  if (hopo) QueueTinted(kTexHalo, x, y, sx, size, kWhite, alpha);
  return true;
}

bool DrawOpenNote(float offset, bool tap) {
  const float p = Progress(offset);
  if (p < 0.0f) return true;
  if (p > 1.5f) return false;
  const float size = Lerp(kHorizonGem, kStrumLineGem, p);
  const float y = Lerp(kHorizonY, kStrumLineY, p);
  // An open note belongs to no lane, so it is a centred bar six gems wide.
  const float sx = size * static_cast<float>(GetInverseAspectRatio()) * kOpenNoteWidth;
  const int alpha = tap ? 180 : 255;
  QueueTinted(kTexGem, 0.5f, y, sx, size, kWhite, alpha);
  QueueTinted(kTexGemMask, 0.5f, y, sx, size, kOpenNoteColour, alpha);
  return true;
}

void DrawFretButtons() {
  const double dt = GetRhythmFrameDelta();
  for (int column = 0; column < 5; ++column) {
    // The flash timers run down here and DrawFretButton only reads them, so calling this twice in
    // a frame would halve the flash.
    if (g_Rhythm.adFretFlash[column] >= 0.0) g_Rhythm.adFretFlash[column] -= dt;
    DrawFretButton(column);
  }
}

void DrawFretButton(int column) {
  const float x = 0.5f - static_cast<float>(ScaleRhythmWidth(kStrumLineSpacing * 2)) +
                  static_cast<float>(ScaleRhythmWidth(kStrumLineSpacing * column));
  const float sx = kButtonSize * static_cast<float>(GetInverseAspectRatio());
  // The button keeps the colour of the fret that runs in its column.
  const Rgb colour = kFretColours[g_bLeftyFlip ? 4 - column : column];
  QueueTinted(kTexButton, x, kStrumLineY, sx, kButtonSize, kWhite, 255);
  QueueTinted(kTexButtonMask, x, kStrumLineY, sx, kButtonSize, colour, 255);
  const bool pressed = g_Rhythm.abBindHeld[column] && !g_Rhythm.bRhythmTitleMenu;
  // Queued even when not pressed, then with alpha 0; the title menu shows no button as pressed.
  QueueTinted(kTexButtonPressed, x, kStrumLineY, sx, kButtonSize, colour, pressed ? 255 : 0);
  // The flash fades with the time left: half of kFlashSeconds gives alpha 127. A timer set above
  // kFlashSeconds would push alpha past 255.
  const double flash = g_Rhythm.adFretFlash[column];
  if (flash > 0.0)
    QueueTinted(kTexFlash, x, kStrumLineY, sx, kButtonSize, kWhite, static_cast<int>(flash / kFlashSeconds * 255));
}
