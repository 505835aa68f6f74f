// The lawn-defence game's pictures and sounds under pvz/: flat drawings of our own (faces for the plants, walking
// figures for the enemies, a lawn with a house for the backgrounds) and short tones, all made here.
#include "tools/make-assets/pvz.h"

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/make-assets/png_file.h"
#include "tools/make-assets/songs.h"

namespace {

namespace fs = std::filesystem;

// Alpha 0, so the pixel is fully transparent; the drawings return it wherever no shape covers a
// pixel.
constexpr uint32_t kClear = 0x00000000;

// Opaque ARGB: Rgb(90, 170, 60) gives 0xFF5AAA3C. Each part must stay within 0 to 255, since
// nothing masks it and a larger one would spill into its neighbour. The result is never 0, which
// lets 0 stand for "none" in a face's mark or a figure's hat.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// ARGB pixels, one function of the position.
bool WritePicture(const fs::path& path, uint32_t w, uint32_t h, const std::function<uint32_t(int, int)>& texel) {
  std::vector<uint32_t> pixels(w * h);
  // Row by row from the top, the order WritePngPixels expects, so y grows downwards in each
  // drawing. The position is passed as int because the drawings subtract centres from it and need
  // negative results.
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) pixels[y * w + x] = texel(static_cast<int>(x), static_cast<int>(y));
  return WritePngPixels(path, w, h, pixels);
}

// Compares squares, so no root is needed. The edge counts as inside: radius 2 is 5 pixels across.
bool InCircle(int x, int y, int cx, int cy, int r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// A round face of 32 by 32: skin, two eyes (a pupil that looks `look` pixels aside), a mouth of the given width.
struct Face {
  uint32_t skin;
  // Halved on each side of the centre with integer division, so an odd width loses a pixel: 5
  // draws 4.
  int mouth = 10;
  // Negative looks left. Beyond 2 either way the pupil starts to be cut off by the edge of the
  // eye.
  int look = 0;
  uint32_t mark = 0;  // a band across the forehead, 0 for none
};

// The first test that matches wins, so the order is the layering: outline, eyes, mouth, mark, then
// skin for what remains.
uint32_t FaceTexel(const Face& face, int x, int y) {
  if (!InCircle(x, y, 16, 17, 14)) return kClear;
  // Pupils are looked for only inside an eye, so a far sideways look can't paint them onto the
  // skin.
  if (InCircle(x, y, 10, 13, 4) || InCircle(x, y, 22, 13, 4))
    return InCircle(x, y, 10 + face.look, 13, 2) || InCircle(x, y, 22 + face.look, 13, 2) ? Rgb(10, 10, 10)
                                                                                          : Rgb(250, 250, 250);
  // A width of 10 covers x from 11 to 20.
  if (y >= 22 && y < 25 && x >= 16 - face.mouth / 2 && x < 16 + face.mouth / 2) return Rgb(150, 30, 40);
  if (face.mark != 0 && y >= 5 && y < 8) return face.mark;
  return face.skin;
}

bool WriteFace(const fs::path& path, const Face& face) {
  // Capturing by reference is enough, as WritePicture has called the function for each pixel
  // before it returns.
  return WritePicture(path, 32, 32, [&](int x, int y) { return FaceTexel(face, x, y); });
}

// A walking figure of 32 by 32: head, body and two legs, the legs apart by `stride`; `hat` tops the head.
bool WriteFigure(const fs::path& path, uint32_t body, uint32_t hat, int stride, int armLift = 0) {
  return WritePicture(path, 32, 32, [&](int x, int y) -> uint32_t {
    // The head spans rows 2 to 12, so the hat colours just its top two rows.
    if (InCircle(x, y, 16, 7, 5)) return y < 4 && hat != 0 ? hat : Rgb(200, 200, 190);
    if (x >= 12 && x < 20 && y >= 12 && y < 23) return body;
    if (y >= 13 - armLift && y < 16 - armLift && ((x >= 6 && x < 12) || (x >= 20 && x < 26))) return body;
    // Each leg is 3 pixels wide. Stride 0 puts them at x 13 to 15 and 17 to 19, stride 4 at 9 to
    // 11 and 21 to 23.
    if (y >= 23 && y < 31 && (std::abs(x - (14 - stride)) < 2 || std::abs(x - (18 + stride)) < 2))
      return Rgb(60, 50, 40);
    return kClear;
  });
}

// The lawn's tiles where the game puts them on a 16:9 screen (the picture spans 2.4 x 9/16 of the screen's width):
// columns from pixel `left`, `column` pixels wide; lanes from pixel `top`, `lane` pixels high.
struct LawnLayout {
  double left, column, top, lane;
  int lanes;
};
// Nine columns end at x = 43 + 9 * 14 = 169 and five lanes at y = 15 + 5 * 16 = 95, which leaves
// room for the hedge on the right and below.
constexpr LawnLayout kLawnLayout{43.0, 14.0, 15.0, 16.0, 5};
// Six lanes would end at 15.9 + 6 * 14.2 = 101.1, past the picture's 100 rows, so the last lane is
// slightly cut and no hedge shows below it.
constexpr LawnLayout kPoolLayout{44.2, 13.7, 15.9, 14.2, 6};

bool WriteBackground(const fs::path& path, uint32_t grassA, uint32_t grassB, const LawnLayout& layout, bool pool,
                     bool night) {
  return WritePicture(path, 240, 100, [=](int x, int y) -> uint32_t {
    // The floor matters left of the lawn: x = 40 gives -0.21, which must become column -1. A bare
    // cast would round towards zero and draw grass over the wall's edge.
    const int column = static_cast<int>(std::floor((x - layout.left) / layout.column));
    const int lane = static_cast<int>(std::floor((y - layout.top) / layout.lane));
    // Tested before the wall, so the sky runs over the full width. The wall in turn comes before
    // the hedge and reaches the bottom of the picture.
    if (lane < 0) return night ? Rgb(20, 24, 60) : Rgb(130, 190, 235);  // the sky
    if (column < 0) return (y / 6 + x / 10) % 2 ? Rgb(170, 120, 80) : Rgb(150, 100, 70);  // the house's wall
    if (lane >= layout.lanes || column >= 9) return night ? Rgb(30, 45, 30) : Rgb(60, 110, 40);  // the hedge
    // The two middle lanes of six are water, with a light ripple where the sum is a multiple of 5.
    if (pool && (lane == 2 || lane == 3)) return (x / 8 + y / 3) % 5 ? Rgb(40, 120, 200) : Rgb(120, 190, 240);
    // Tiles that share an edge differ by one in the sum, which makes the checkerboard. Column and
    // lane can't be negative here.
    return (column + lane) % 2 ? grassA : grassB;
  });
}

// Writes a mono tone of a sixth of a second that glides from `fromHz` to `toHz`.
bool WriteTone(const fs::path& path, int format, double fromHz, double toHz) {
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 1;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    std::fprintf(stderr, "make-assets: %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  const int frames = 22050 / 6;
  std::vector<float> samples(frames);
  double phase = 0.0;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / frames;
    // The phase is summed sample by sample, so the pitch glides without jumps. From 440 to 220 Hz,
    // the step halfway through is that of 330 Hz.
    phase += 2 * M_PI * (fromHz + (toHz - fromHz) * t) / 22050;
    // The volume rises over the first twentieth of the tone and falls over the last, about 8 ms
    // each, so neither end clicks. The peak is 0.3.
    samples[i] = static_cast<float>(0.3 * std::min(1.0, std::min(t, 1 - t) * 20) * std::sin(phase));
  }
  sf_writef_float(file, samples.data(), frames);
  // Closing must come before FixOggSerial, which reads the finished file back from disk and
  // rewrites it.
  if (sf_close(file) != 0) return false;
  // The mask drops the codec and keeps the container, so only Ogg files go through the serial
  // pass.
  return (format & SF_FORMAT_TYPEMASK) != SF_FORMAT_OGG || FixOggSerial(path);
}

bool WritePictures(const fs::path& dir) {
  // `&=` doesn't short-circuit: after one failed write the remaining pictures are still attempted,
  // and the result is false.
  bool ok = true;
  const auto png = [&](const std::string& name) { return dir / (name + ".png"); };
  ok &= WritePicture(png("white"), 4, 4, [](int, int) { return Rgb(255, 255, 255); });
  const uint32_t day[] = {Rgb(90, 170, 60), Rgb(70, 150, 45)}, dusk[] = {Rgb(40, 80, 50), Rgb(30, 65, 40)};
  ok &= WriteBackground(png("bg"), day[0], day[1], kLawnLayout, false, false);
  ok &= WriteBackground(png("bg2"), dusk[0], dusk[1], kLawnLayout, false, true);
  ok &= WriteBackground(png("bg3"), day[0], day[1], kPoolLayout, true, false);
  ok &= WriteBackground(png("bg4"), dusk[0], dusk[1], kPoolLayout, true, true);
  ok &= WriteBackground(png("bg5"), Rgb(150, 70, 50), Rgb(130, 60, 45), kPoolLayout, false, false);  // roofs
  ok &= WriteBackground(png("bg6"), Rgb(90, 50, 45), Rgb(70, 40, 40), kPoolLayout, false, true);
  // Projectiles and markers.
  ok &= WritePicture(png("OMEGALUL"), 16, 16, [](int x, int y) {
    return InCircle(x, y, 8, 8, 7) ? (InCircle(x, y, 8, 10, 3) ? Rgb(60, 30, 20) : Rgb(240, 210, 60)) : kClear;
  });
  ok &= WritePicture(png("COGGERS"), 32, 32, [](int x, int y) {
    const double a = std::atan2(y - 16.0, x - 16.0);
    // The cosine is positive in eight sectors around the centre, so the radius alternates between
    // 15 and 12 and forms eight teeth.
    const int r = std::cos(a * 8) > 0 ? 15 : 12;
    return InCircle(x, y, 16, 16, r) && !InCircle(x, y, 16, 16, 5) ? Rgb(150, 150, 160) : kClear;
  });
  ok &= WritePicture(png("WICKED"), 32, 32, [](int x, int y) {
    return InCircle(x, y, 16, 16, 14) ? (InCircle(x, y, 16, 16, 9) ? Rgb(250, 210, 40) : Rgb(200, 150, 20)) : kClear;
  });
  ok &= WritePicture(png("Widega"), 64, 24, [](int x, int y) -> uint32_t {
    // The wheels come first so that they cover the body where the two overlap.
    if (InCircle(x, y, 14, 19, 4) || InCircle(x, y, 50, 19, 4)) return Rgb(20, 20, 20);
    if (y >= 6 && y < 17 && x >= 4 && x < 60) return y < 9 ? Rgb(230, 230, 230) : Rgb(200, 40, 40);
    return kClear;
  });
  // Plants: faces, each its own skin and look.
  struct Named {
    const char* name;
    Face face;
  };
  // The inner braces fill skin, mouth, look and mark in that order; the name becomes the file
  // name.
  const Named faces[] = {
      {"Pepega", {Rgb(80, 160, 60), 18, 0, 0}},
      {"doublePepega", {Rgb(60, 140, 50), 20, 1, Rgb(30, 90, 30)}},
      {"peepoHappy", {Rgb(90, 190, 80), 12, 0, 0}},
      {"Clueless", {Rgb(150, 120, 70), 6, -2, 0}},
      {"peepoHYPERDEMAND", {Rgb(200, 50, 40), 20, 0, Rgb(250, 230, 60)}},
      {"peepoHYPERDEMANDBlue", {Rgb(60, 120, 220), 20, 0, Rgb(220, 240, 255)}},
      {"peepoFat", {Rgb(170, 130, 80), 14, 0, 0}},
      {"peepoHappyBedge", {Rgb(90, 190, 80), 4, 0, Rgb(70, 70, 160)}},
      {"Wokege", {Rgb(110, 110, 170), 8, 0, 0}},
      {"WokegeAqua", {Rgb(60, 170, 190), 8, 0, 0}},
      {"monkaWBedge", {Rgb(120, 80, 150), 6, 2, 0}},
      {"monkaChrist", {Rgb(230, 200, 150), 8, 0, Rgb(250, 240, 120)}},
      {"PepegaCover", {Rgb(120, 100, 70), 18, 0, Rgb(90, 70, 50)}},
      {"PepegaTilt", {Rgb(80, 160, 60), 18, -3, Rgb(200, 120, 40)}},
      {"Redga", {Rgb(220, 40, 30), 16, 0, Rgb(255, 160, 40)}},
      {"Grabge", {Rgb(110, 70, 140), 22, 0, 0}},
      {"Okayge", {Rgb(110, 70, 140), 4, 0, 0}},
      {"PepegaAim2", {Rgb(40, 120, 40), 18, 0, Rgb(200, 30, 30)}},
  };
  for (const Named& f : faces) ok &= WriteFace(png(f.name), f.face);
  ok &= WritePicture(png("peepoFatTall"), 32, 64, [](int x, int y) {
    return InCircle(x, y, 16, 12, 11) || (x >= 6 && x < 26 && y >= 12 && y < 62) ? Rgb(170, 130, 80) : kClear;
  });
  ok &= WritePicture(png("PepegaStack"), 32, 64, [](int x, int y) {
    // The row modulo 32 draws the same face twice, one above the other.
    return FaceTexel({Rgb(80, 160, 60), 18, 0, 0}, x, y % 32);
  });
  for (const char* box : {"hmmBox", "hmmBoxGreen"}) {
    // Index 6 is the terminating zero of "hmmBox" and the 'G' of "hmmBoxGreen". A name added here
    // needs at least six characters.
    const uint32_t side = box[6] == 'G' ? Rgb(60, 170, 70) : Rgb(180, 60, 160);
    ok &= WritePicture(png(box), 32, 32, [side](int x, int y) -> uint32_t {
      if (x < 3 || x >= 29 || y < 6 || y >= 30) return kClear;
      return std::abs(x - 16) < 2 || std::abs(y - 16) < 2 ? Rgb(250, 220, 60) : side;
    });
  }
  ok &= WritePicture(png("OMEGALULpad"), 32, 32, [](int x, int y) {
    return y >= 18 && InCircle(x, y, 16, 22, 14) ? Rgb(60, 170, 60) : kClear;
  });
  ok &= WritePicture(png("table"), 32, 32, [](int x, int y) -> uint32_t {
    if (y >= 10 && y < 14 && x >= 2 && x < 30) return Rgb(140, 90, 50);
    if (y >= 14 && y < 30 && (std::abs(x - 6) < 2 || std::abs(x - 26) < 2)) return Rgb(110, 70, 40);
    return kClear;
  });
  ok &= WritePicture(png("pole"), 32, 32, [](int x, int y) {
    return std::abs(x - 16) < 2 && y >= 2 ? Rgb(200, 200, 210) : kClear;
  });
  for (int n = 1; n <= 60; ++n)  // the triple shooter turning its three heads
    ok &= WritePicture(png("PepegaAim" + std::to_string(n)), 32, 32, [n](int x, int y) {
      // The look moves one pixel every ten pictures: -2 for 1 to 9, -1 for 10 to 19, up to 2 for
      // 40 to 49, then from -2 again.
      return FaceTexel({Rgb(40, 120, 40), 18, (n / 10) % 5 - 2, Rgb(200, 30, 30)}, x, y);
    });
  // Enemies: figures.
  ok &= WriteFigure(png("xdd"), Rgb(110, 110, 120), 0, 2);
  ok &= WriteFigure(png("xdddig"), Rgb(120, 90, 60), Rgb(90, 60, 40), 0);
  ok &= WriteFigure(png("xdx"), Rgb(220, 140, 40), 0, 4);
  ok &= WriteFigure(png("ddx"), Rgb(160, 120, 60), Rgb(200, 120, 40), 2);
  ok &= WriteFigure(png("xpp"), Rgb(90, 90, 100), Rgb(170, 170, 180), 2);
  ok &= WriteFigure(png("xddaqua"), Rgb(50, 150, 200), 0, 1);
  ok &= WritePicture(png("xddaqua2"), 32, 32, [](int x, int y) {
    return y >= 20 && InCircle(x, y, 16, 26, 8) ? Rgb(50, 150, 200) : kClear;  // only the snorkel's ripple
  });
  ok &= WritePicture(png("xddBalloon"), 32, 48, [](int x, int y) -> uint32_t {
    if (InCircle(x, y, 16, 9, 8)) return Rgb(230, 50, 60);
    if (x == 16 && y >= 17 && y < 22) return Rgb(240, 240, 240);
    if (y >= 16) {
      // Shifts the figure down 16 rows below the balloon, so its parts keep coordinates counted
      // from the figure's own top.
      const int fy = y - 16;
      if (InCircle(x, fy, 16, 9, 5)) return Rgb(200, 200, 190);
      if (x >= 12 && x < 20 && fy >= 14 && fy < 25) return Rgb(110, 110, 120);
      if (fy >= 25 && fy < 32 && (std::abs(x - 14) < 2 || std::abs(x - 18) < 2)) return Rgb(60, 50, 40);
    }
    return kClear;
  });
  // A dance that repeats every eight pictures: the stride goes 0 to 3, and the arms are up when n
  // % 4 is 0 or 1. Picture 5 has stride 2 and raised arms.
  for (int n = 1; n <= 64; ++n)
    ok &= WriteFigure(png("xdding" + std::to_string(n)), Rgb(200, 60, 200), Rgb(250, 250, 80), (n % 8) / 2,
                      n % 4 < 2 ? 6 : 0);
  // The stride cycles through 1 to 4, while the arms rise a pixel every four pictures, reaching 3
  // at picture 12.
  for (int n = 1; n <= 12; ++n)
    ok &= WriteFigure(png("xdders" + std::to_string(n)), Rgb(60, 160, 90), 0, (n % 4) + 1, n / 4);
  ok &= WritePicture(png("SpawnExtremeGrieferJesus"), 32, 32, [](int x, int y) -> uint32_t {
    if (InCircle(x, y, 16, 6, 6) && !InCircle(x, y, 16, 6, 4)) return Rgb(250, 220, 80);  // the halo
    if (InCircle(x, y, 16, 10, 5)) return Rgb(220, 190, 150);
    // The robe widens downwards, from 5 pixels across at row 15 to 19 at row 30.
    if (y >= 15 && y < 31 && std::abs(x - 16) < 3 + (y - 15) / 2) return Rgb(245, 245, 245);
    if (y >= 16 && y < 19 && x >= 2 && x < 30) return Rgb(245, 245, 245);
    return kClear;
  });
  ok &= WritePicture(png("xddbungee"), 16, 256, [](int x, int y) -> uint32_t {
    if (y < 226) return x == 8 ? Rgb(220, 220, 220) : kClear;  // the cord
    // The figure hangs in the last 30 rows, with its rows counted from the cord's end.
    const int fy = y - 226;
    if (InCircle(x, fy, 8, 5, 4)) return Rgb(200, 200, 190);
    if (x >= 5 && x < 11 && fy >= 9 && fy < 22) return Rgb(60, 90, 200);
    if (fy >= 22 && (x == 6 || x == 10)) return Rgb(60, 50, 40);
    return kClear;
  });
  ok &= WritePicture(png("xddwicked"), 64, 48, [](int x, int y) -> uint32_t {
    if (InCircle(x, y, 32, 12, 10)) return InCircle(x, y, 27, 10, 2) || InCircle(x, y, 37, 10, 2) ? Rgb(250, 220, 40)
                                                                                                   : Rgb(120, 20, 30);
    if (x >= 14 && x < 50 && y >= 22 && y < 46) return Rgb(80, 10, 20);
    return kClear;
  });
  return ok;
}

}  // namespace

bool WriteLawnDefenceAssets(const fs::path& assets) {
  const fs::path dir = assets / "pvz";
  // Needed before the writes, which don't create folders. An existing folder is fine; a failure
  // throws.
  fs::create_directories(dir);
  bool ok = WritePictures(dir);
  const char* const sounds[] = {
      "points.ogg", "lawnmower.ogg", "splat.ogg", "splat2.ogg", "splat3.ogg", "gulp.ogg", "chomp.ogg", "chomp2.ogg",
      "mindcontrolled.ogg", "floop.ogg", "polevault.ogg", "plantgrow.ogg", "potato_mine.ogg", "cherrybomb.ogg",
      "jalapeno.ogg", "frozen.ogg", "balloon_pop.ogg", "bowlingimpact.ogg", "bigchomp.ogg", "ballooninflate.ogg",
      "bungee_scream.ogg", "bungee_scream2.ogg", "bungee_scream3.ogg", "thunder.ogg", "tap.ogg", "awooga.ogg",
      "plant.ogg", "plant2.ogg", "shovel.ogg"};
  // Each sound starts 5% higher than the one before, from 180 Hz to about 706 Hz for the last. The
  // pitch depends on the place in the list, so inserting a name changes all the sounds after it.
  double hz = 180.0;
  for (const char* name : sounds) {
    ok &= WriteTone(dir / name, SF_FORMAT_OGG | SF_FORMAT_VORBIS, hz, hz * 1.5);
    hz *= 1.05;
  }
  for (const char* name : {"jesus.mp3", "watchmyfeet.mp3"})
    ok &= WriteTone(dir / name, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 440.0, 220.0);
  return ok;
}
