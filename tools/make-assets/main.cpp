// Writes the sample pictures, sounds, models and songs of assets/game/VelmoraAssets/: test patterns, synthetic
// tones, simple shapes (models.cpp) and the rhythm game's songs (songs.cpp), all made here. Run through
// scripts/make-assets.sh; the output is committed.
//
// Every picture shows the same pattern: four quadrants, red top left, green top right, blue bottom left and
// white bottom right, where formats with alpha make the bottom right half transparent (alpha 0x80).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>  // needs size_t and FILE declared first
#include <png.h>
#include <sndfile.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <algorithm>
#include <vector>

#include "tools/make-assets/dds.h"
#include "tools/make-assets/footsteps.h"
#include "tools/make-assets/models.h"
#include "tools/make-assets/png_file.h"
#include "tools/make-assets/pvz.h"
#include "tools/make-assets/songs.h"

namespace {

namespace fs = std::filesystem;

uint32_t Pattern(uint32_t x, uint32_t y, uint32_t w, uint32_t h, bool alpha) {
  const bool right = x >= w / 2, bottom = y >= h / 2;
  if (!right && !bottom) return 0xFFFF0000;
  if (right && !bottom) return 0xFF00FF00;
  if (!right && bottom) return 0xFF0000FF;
  return alpha ? 0x80FFFFFF : 0xFFFFFFFF;
}

struct Bytes {
  std::vector<uint8_t> data;
  void U8(uint32_t v) { data.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) { U8(v), U8(v >> 8); }
  void U32(uint32_t v) { U16(v), U16(v >> 16); }
  void Text(const std::string& t) { data.insert(data.end(), t.begin(), t.end()); }
  bool Save(const fs::path& path) const {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
  }
};

// A PNG of the given pixels (ARGB), one function of the position.
template <class Texel>
bool WritePngOf(const fs::path& path, uint32_t w, uint32_t h, Texel texel) {
  std::vector<uint32_t> pixels(w * h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) pixels[y * w + x] = texel(x, y);
  return WritePngPixels(path, w, h, pixels);
}

bool WritePng(const fs::path& path, uint32_t w, uint32_t h) {
  return WritePngOf(path, w, h, [&](uint32_t x, uint32_t y) { return Pattern(x, y, w, h, true); });
}

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// The pictures the texture swaps put on the world, 64 by 64, each told apart at a glance.
bool WriteSwapPictures(const fs::path& dir) {
  bool ok = true;
  // Gold and bronze rings around the centre.
  ok &= WritePngOf(dir / "gigachad.png", 64, 64, [](uint32_t x, uint32_t y) {
    const int dx = static_cast<int>(x) - 32, dy = static_cast<int>(y) - 32;
    return ((dx * dx + dy * dy) / 64) % 2 ? Rgb(212, 160, 40) : Rgb(110, 70, 30);
  });
  // Purple and black diagonal stripes.
  ok &= WritePngOf(dir / "morb.png", 64, 64, [](uint32_t x, uint32_t y) {
    return ((x + y) / 8) % 2 ? Rgb(120, 40, 160) : Rgb(20, 10, 30);
  });
  // A green face with two white eyes and a wide red mouth.
  ok &= WritePngOf(dir / "pepega.png", 64, 64, [](uint32_t x, uint32_t y) {
    const bool eye = y >= 16 && y < 26 && ((x >= 14 && x < 24) || (x >= 40 && x < 50));
    const bool mouth = y >= 40 && y < 48 && x >= 10 && x < 54;
    return eye ? Rgb(250, 250, 250) : mouth ? Rgb(200, 40, 40) : Rgb(80, 150, 60);
  });
  // The missing-texture checker: magenta and black.
  ok &= WritePngOf(dir / "missing.png", 64, 64, [](uint32_t x, uint32_t y) {
    return ((x / 16 + y / 16) % 2) ? Rgb(0, 0, 0) : Rgb(255, 0, 220);
  });
  // Twelve frames of a white bar sweeping across a dark blue field; frame n also shows n dots along the top.
  for (uint32_t n = 0; n < 12; ++n) {
    ok &= WritePngOf(dir / ("unaware" + std::to_string(n) + ".png"), 64, 64, [n](uint32_t x, uint32_t y) {
      const bool bar = x >= n * 5 && x < n * 5 + 6;
      const bool dot = y >= 2 && y < 6 && x % 5 < 3 && x / 5 < n;
      return bar || dot ? Rgb(240, 240, 240) : Rgb(20, 40, 90);
    });
  }
  return ok;
}

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// Distance of a texel's centre from the middle of a square picture of `size`, in texels.
double FromMiddle(uint32_t x, uint32_t y, uint32_t size) {
  const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
  return std::sqrt(dx * dx + dy * dy);
}

// The rhythm game's eight pictures. White parts take the colour the game tints them with.
bool WriteRhythmPictures(const fs::path& dir) {
  constexpr uint32_t kSize = 64;
  const auto eye = [](uint32_t x, uint32_t y) {
    return y >= 20 && y < 30 && ((x >= 18 && x < 27) || (x >= 37 && x < 46));
  };
  const auto mouth = [](uint32_t x, uint32_t y) { return y >= 40 && y < 45 && x >= 16 && x < 48; };
  bool ok = true;
  // The note gem: a face with a dark rim, white eyes and a dark mouth; its mask, the face without them, is tinted.
  ok &= WritePngOf(dir / "Pepega.png", kSize, kSize, [&](uint32_t x, uint32_t y) {
    const double r = FromMiddle(x, y, kSize);
    if (r >= 31) return Argb(0, 0, 0, 0);
    if (r >= 27 || mouth(x, y)) return Argb(255, 30, 30, 30);
    return eye(x, y) ? Argb(255, 255, 255, 255) : Argb(255, 200, 200, 200);
  });
  ok &= WritePngOf(dir / "Pepega_mask.png", kSize, kSize, [&](uint32_t x, uint32_t y) {
    const bool face = FromMiddle(x, y, kSize) < 27 && !eye(x, y) && !mouth(x, y);
    // Lighter towards the top left, so the tinted gem looks round.
    const uint32_t shade = 255 - static_cast<uint32_t>(std::min(80.0, (x + y) * 0.8));
    return face ? Argb(255, shade, shade, shade) : Argb(0, 0, 0, 0);
  });
  // The hammer-on cloud: three white puffs over the gem's top half.
  ok &= WritePngOf(dir / "Pepega_halo.png", kSize, kSize, [](uint32_t x, uint32_t y) {
    const auto puff = [&](double cx, double cy, double radius) {
      return std::hypot(x + 0.5 - cx, y + 0.5 - cy) < radius;
    };
    const bool cloud = puff(20, 14, 10) || puff(34, 10, 12) || puff(46, 15, 9) || (y >= 14 && y < 22 && x >= 12 && x < 54);
    return cloud ? Argb(230, 255, 255, 255) : Argb(0, 0, 0, 0);
  });
  // The strum-line button: a grey ring with a dark hole; the ring's mask takes the column colour, the pressed
  // overlay fills the hole with it.
  ok &= WritePngOf(dir / "OMEGALUL.png", kSize, kSize, [](uint32_t x, uint32_t y) {
    const double r = FromMiddle(x, y, kSize);
    if (r >= 31) return Argb(0, 0, 0, 0);
    if (r >= 28) return Argb(255, 240, 240, 240);
    return r >= 18 ? Argb(255, 90, 90, 90) : Argb(255, 20, 20, 20);
  });
  ok &= WritePngOf(dir / "OMEGALUL_mask.png", kSize, kSize, [](uint32_t x, uint32_t y) {
    const double r = FromMiddle(x, y, kSize);
    return r >= 20 && r < 27 ? Argb(255, 255, 255, 255) : Argb(0, 0, 0, 0);
  });
  ok &= WritePngOf(dir / "OMEGALUL_pressed.png", kSize, kSize, [](uint32_t x, uint32_t y) {
    const double r = FromMiddle(x, y, kSize);
    return r < 17 ? Argb(255, 255, 255, 255) : Argb(0, 0, 0, 0);
  });
  // The hit flash: a white glow fading outwards.
  ok &= WritePngOf(dir / "Pepga.png", kSize, kSize, [](uint32_t x, uint32_t y) {
    const double r = FromMiddle(x, y, kSize) / 32.0;
    return Argb(r < 1 ? static_cast<uint32_t>(255 * (1 - r * r)) : 0, 255, 255, 255);
  });
  // The fretboard, drawn over a 16:9 width of the screen's full height: a dark neck narrowing to the horizon at
  // 0.4 of the height, its five lanes split by grey lines and crossed by frets; transparent around it. The lanes
  // follow the gems: at the horizon 0.021 of the 16:9 width apart, at the strum line (0.88) 0.076.
  constexpr uint32_t kWidth = 1024, kHeight = 576;
  ok &= WritePngOf(dir / "fretboard.png", kWidth, kHeight, [](uint32_t x, uint32_t y) {
    const double u = (x + 0.5) / kWidth - 0.5, v = (y + 0.5) / kHeight;
    if (v < 0.4) return Argb(0, 0, 0, 0);
    const double p = (v - 0.4) / 0.48;
    const double spacing = 0.021 + (0.076 - 0.021) * p;
    const double lane = u / spacing;  // 0 in the middle lane's centre
    if (std::abs(lane) > 2.5) return Argb(0, 0, 0, 0);
    const double pixelLanes = 1.0 / kWidth / spacing;
    if (std::abs(lane) > 2.5 - 2 * pixelLanes) return Argb(255, 200, 200, 200);  // the neck's edges
    const double divider = std::abs(lane - std::round(lane - 0.5) - 0.5);
    if (divider < pixelLanes) return Argb(255, 110, 110, 110);
    // Frets at even steps of the progress, so they crowd towards the horizon.
    if (std::fmod(p * 8.0, 1.0) < 0.02 + 0.01 * p) return Argb(255, 150, 130, 100);
    const uint32_t wood = 40 + static_cast<uint32_t>(20 * p);
    return Argb(255, wood, wood * 3 / 4, wood / 2);
  });
  return ok;
}

template <class PixelOf>
bool WriteJpegOf(const fs::path& path, uint32_t w, uint32_t h, PixelOf pixelOf) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = w;
  info.image_height = h;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(w * 3);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t p = pixelOf(x, y);
      row[x * 3] = p >> 16, row[x * 3 + 1] = p >> 8, row[x * 3 + 2] = p;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

bool WriteJpeg(const fs::path& path, uint32_t w, uint32_t h) {
  return WriteJpegOf(path, w, h, [&](uint32_t x, uint32_t y) { return Pattern(x, y, w, h, false); });
}

// The two places "Forced Geoguessr" sends the player to, as a photograph would show them, 160 by 120: a shore
// under a clear sky with a red roof by the water, and a grey road leading to a yellow pier at dusk.
bool WriteTargetPictures(const fs::path& dir) {
  bool ok = WriteJpegOf(dir / "targetArea1.jpg", 160, 120, [](uint32_t x, uint32_t y) {
    const uint32_t shore = 70 + (x * 7 / 40) % 6;
    if (y < 50) return Rgb(110 + y, 170 + y / 2, 240);
    if (x >= 96 && x < 128 && y >= 40 && y < 62) return y < 48 ? Rgb(190, 40, 30) : Rgb(230, 225, 210);
    if (y < shore) return Rgb(70, 140 - (y - 50), 60);
    return Rgb(30, 90, 160 + (y - shore));
  });
  ok &= WriteJpegOf(dir / "targetArea2.jpg", 160, 120, [](uint32_t x, uint32_t y) {
    if (y < 55) return Rgb(240 - y * 2, 130 - y, 90 + y);
    const int mid = 80, half = static_cast<int>(y - 55) * 3 / 4 + 2;
    const int dx = static_cast<int>(x) - mid;
    if (y < 70 && x >= 110 && x < 150) return Rgb(220, 190, 40);
    if (dx > -half && dx < half) return dx > -2 && dx < 2 && y % 12 < 6 ? Rgb(240, 240, 240) : Rgb(90, 90, 95);
    return Rgb(50, 110, 50);
  });
  return ok;
}

// 24 bits a pixel, bottom-up, rows padded to 4 bytes (the odd width makes the padding show).
bool WriteBmp(const fs::path& path, uint32_t w, uint32_t h) {
  const uint32_t stride = (w * 3 + 3) & ~3u;
  Bytes b;
  b.Text("BM");
  b.U32(14 + 40 + stride * h), b.U32(0), b.U32(14 + 40);
  b.U32(40), b.U32(w), b.U32(h), b.U16(1), b.U16(24), b.U32(0), b.U32(stride * h), b.U32(2835), b.U32(2835);
  b.U32(0), b.U32(0);
  for (uint32_t y = h; y-- > 0;) {
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t p = Pattern(x, y, w, h, false);
      b.U8(p), b.U8(p >> 8), b.U8(p >> 16);
    }
    for (uint32_t pad = w * 3; pad < stride; ++pad) b.U8(0);
  }
  return b.Save(path);
}

// A packed bitmap without the file header: 8 bits a pixel over a four-colour palette, top-down.
bool WriteDib(const fs::path& path, uint32_t w, uint32_t h) {
  const uint32_t palette[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  const uint32_t stride = (w + 3) & ~3u;
  Bytes b;
  b.U32(40), b.U32(w), b.U32(static_cast<uint32_t>(-static_cast<int32_t>(h))), b.U16(1), b.U16(8), b.U32(0);
  b.U32(stride * h), b.U32(0), b.U32(0), b.U32(4), b.U32(0);
  for (uint32_t c : palette) b.U32(c);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t p = Pattern(x, y, w, h, false) & 0xFFFFFF;
      uint32_t index = 0;
      while (palette[index] != p) ++index;
      b.U8(index);
    }
    for (uint32_t pad = w; pad < stride; ++pad) b.U8(0);
  }
  return b.Save(path);
}

// 32 bits a pixel with 8 alpha bits, run-length packed, bottom-left origin.
bool WriteTga(const fs::path& path, uint32_t w, uint32_t h) {
  Bytes b;
  b.U8(0), b.U8(0), b.U8(10), b.U16(0), b.U16(0), b.U8(0), b.U16(0), b.U16(0), b.U16(w), b.U16(h), b.U8(32), b.U8(8);
  for (uint32_t y = h; y-- > 0;) {
    // Each row packs into runs of at most 128 equal pixels.
    for (uint32_t x = 0; x < w;) {
      const uint32_t p = Pattern(x, y, w, h, true);
      uint32_t run = 1;
      while (x + run < w && run < 128 && Pattern(x + run, y, w, h, true) == p) ++run;
      b.U8(0x80 | (run - 1)), b.U32(p);
      x += run;
    }
  }
  b.Text(std::string(8, '\0'));
  b.Text("TRUEVISION-XFILE.");
  b.U8(0);
  return b.Save(path);
}

bool WritePpm(const fs::path& path, uint32_t w, uint32_t h) {
  Bytes b;
  b.Text("P6\n# sample pattern\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n");
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t p = Pattern(x, y, w, h, false);
      b.U8(p >> 16), b.U8(p >> 8), b.U8(p);
    }
  return b.Save(path);
}

// A8R8G8B8, one level.
bool WriteDds(const fs::path& path, uint32_t w, uint32_t h) {
  Bytes b;
  b.Text("DDS ");
  b.U32(124), b.U32(0x1 | 0x2 | 0x4 | 0x8 | 0x1000), b.U32(h), b.U32(w), b.U32(w * 4), b.U32(0), b.U32(1);
  for (int i = 0; i < 11; ++i) b.U32(0);
  b.U32(32), b.U32(0x41), b.U32(0), b.U32(32), b.U32(0x00FF0000), b.U32(0x0000FF00), b.U32(0x000000FF), b.U32(0xFF000000);
  b.U32(0x1000), b.U32(0), b.U32(0), b.U32(0), b.U32(0);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) b.U32(Pattern(x, y, w, h, true));
  return b.Save(path);
}

// A rising tone, faded in and out so that it starts and ends quietly.
bool WriteSound(const fs::path& path, int format, int rate, int channels, double seconds, double fromHz, double toHz) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    std::fprintf(stderr, "make-assets: %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  const auto frames = static_cast<sf_count_t>(seconds * rate);
  std::vector<float> samples(static_cast<size_t>(frames * channels));
  double phase = 0;
  for (sf_count_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / frames;
    phase += 2 * M_PI * (fromHz + (toHz - fromHz) * t) / rate;
    const double envelope = std::min(1.0, std::min(t, 1 - t) * 20);
    for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(i * channels + c)] = static_cast<float>(0.4 * envelope * std::sin(phase));
  }
  sf_writef_float(file, samples.data(), frames);
  return sf_close(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-assets GAME_FOLDER\n");
    return 2;
  }
  const fs::path dir = fs::path(argv[1]) / "VelmoraAssets";
  fs::create_directories(dir);
  bool ok = true;
  ok &= WritePng(dir / "pattern.png", 64, 32);
  ok &= WriteSwapPictures(dir);
  ok &= WriteJpeg(dir / "pattern.jpg", 64, 32);
  ok &= WriteTargetPictures(dir);
  ok &= WriteBmp(dir / "pattern.bmp", 45, 20);
  ok &= WriteDib(dir / "pattern.dib", 30, 18);
  ok &= WriteTga(dir / "pattern.tga", 64, 32);
  ok &= WritePpm(dir / "pattern.ppm", 40, 24);
  ok &= WriteDds(dir / "pattern.dds", 64, 32);
  ok &= WriteSampleModels(dir);
  ok &= WriteCharacterTextures(dir);
  ok &= WriteSound(dir / "turbo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 1.0, 220, 880);
  ok &= WriteSound(dir / "truck.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 2.0, 110, 330);
  ok &= WriteSound(dir / "table.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 1.0, 440, 220);
  ok &= WriteSound(dir / "dorvic.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 4.0, 150, 600);
  // The entity transform effects' sounds: a falling squash, a rising song, a wide drone.
  ok &= WriteSound(dir / "boowomp.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 0.8, 300, 60);
  ok &= WriteSound(dir / "shootingstars.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 4.0, 220, 880);
  ok &= WriteSound(dir / "wide.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 3.0, 98, 104);
  ok &= WriteSound(dir / "circumflex.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 3.0, 330, 660);
  // The chasing figure: its arrival, and the hum it loops while it chases.
  ok &= WriteSound(dir / "jesus.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 1.5, 523, 784);
  ok &= WriteSound(dir / "jesus2.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 3.0, 131, 147);
  ok &= WriteSound(dir / "updown.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 5.0, 200, 400);
  ok &= WriteSound(dir / "mcm2launch.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 1.5, 150, 900);
  ok &= WriteSound(dir / "lift.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 2.0, 220, 1320);
  ok &= WriteSampleSongs(dir / "gh");
  ok &= WriteRhythmPictures(dir / "gh");
  ok &= WriteFootstepSounds(dir);
  ok &= WriteLawnDefenceAssets(dir);
  if (!ok) std::fprintf(stderr, "make-assets: some files could not be written\n");
  return ok ? 0 : 1;
}
