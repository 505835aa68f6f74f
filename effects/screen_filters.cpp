#include "effects/screen_filters.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/task_pool.h"
#include "effects/control_effects.h"
#include "kit/code_writer.h"
#include "kit/host_patches.h"
#include "kit/host_raster.h"
#include "menu/menu_palette.h"
#include "trainer/options_page.h"

uint8_t g_bFilterSaturation = 0;
float g_fFilterSaturation = 2.0f;
uint8_t g_bFilterEnb = 0;
float g_fFilterEnbSaturation = 4.0f;
uint8_t g_bFilterJoJo = 0;
float g_fFilterHueShift = -180.0f;
uint8_t g_bFilterLowRes = 0;
int32_t g_nLowResBlockSize = 16;
HostAddr g_pFilterRaster = 0;

namespace {

// The host reads this dword through the pointer written into its code, so it lives in host memory.
HostBuffer<uint32_t> g_nFilterFlagOne;

constexpr int kTilesAcross = 4, kTileCount = kTilesAcross * kTilesAcross;

// A locked raster's pixels: four bytes each, blue, green, red and one the filters never touch.
struct Frame {
  uint8_t* pixels;
  int32_t width, height, stride;

  uint8_t* Pixel(int x, int y) const { return pixels + static_cast<ptrdiff_t>(y) * stride + x * 4; }
};

Frame FrameOf(HostAddr raster) {
  return {kit::HostPtr<uint8_t>(kRasterPixels.Read(raster)), kRasterWidth.Read(raster), kRasterHeight.Read(raster),
          kRasterStride.Read(raster)};
}

// Locks the render camera's raster; 0 when it yields no pixels, and then there is nothing to unlock.
HostAddr LockFrameRaster() {
  const HostAddr camera = kRenderSceneCamera.Read(kRenderScene.Addr());
  const HostAddr raster = camera != 0 ? kCameraFrameRaster.Read(camera) : 0;
  if (raster == 0) return 0;
  kRasterLock(raster, 0, kRasterLockReadWrite);
  return kRasterPixels.Read(raster) != 0 ? raster : 0;
}

template <class PerPixel>
void ForEachPixel(const Frame& frame, int x0, int y0, int x1, int y1, PerPixel perPixel) {
  for (int y = y0; y < y1; ++y) {
    uint8_t* p = frame.Pixel(x0, y);
    for (int x = x0; x < x1; ++x, p += 4) perPixel(p);
  }
}

// Lock, every pixel of the picture, unlock: the effects' own filters, on the game thread.
template <class PerPixel>
void FilterWholeFrame(PerPixel perPixel) {
  const HostAddr raster = LockFrameRaster();
  if (raster == 0) return;
  const Frame frame = FrameOf(raster);
  ForEachPixel(frame, 0, 0, frame.width, frame.height, perPixel);
  kRasterUnlock(raster);
}

struct Tile {
  int x0, y0, x1, y1;
};
// The columns and rows past four whole tiles (up to three of each) belong to no tile.
Tile TileOf(const Frame& frame, int column, int row) {
  const int w = frame.width / kTilesAcross, h = frame.height / kTilesAcross;
  return {column * w, row * h, column * w + w, row * h + h};
}

template <class PerPixel>
void FilterTile(int column, int row, PerPixel perPixel) {
  const Frame frame = FrameOf(g_pFilterRaster);
  const Tile tile = TileOf(frame, column, row);
  ForEachPixel(frame, tile.x0, tile.y0, tile.x1, tile.y1, perPixel);
}

// Toward zero as the x86 conversion does it: outside the int range (or NaN) it gives INT_MIN.
int32_t Truncate(double v) { return v > -2147483649.0 && v < 2147483648.0 ? static_cast<int32_t>(v) : INT32_MIN; }
uint8_t LowByte(double v) { return static_cast<uint8_t>(Truncate(v)); }
// Written as selects, which become min and max instructions: half the pixels of a strong factor fall outside, too
// many for a branch to guess. NaN falls to 0 here, as its conversion's INT_MIN does above.
uint8_t ClampTo254(double v) {
  const double low = v > 0.0 ? v : 0.0;
  return static_cast<uint8_t>(static_cast<int32_t>(low < 254.0 ? low : 254.0));
}

// AdjustSaturation, inlined into the pixel loops.
inline void Saturate(double& c0, double& c1, double& c2, double factor) {
  // The weights as given: 0.299 goes with the first channel, which the filters fill with blue.
  const double grey = std::sqrt(c0 * c0 * 0.299 + c1 * c1 * 0.587 + c2 * c2 * 0.114);
  c0 = (c0 - grey) * factor + grey;
  c1 = (c1 - grey) * factor + grey;
  c2 = (c2 - grey) * factor + grey;
}

// Bytes 0..2 of a pixel; byte 3 stays. Byte by byte, so that every access is one the thread sanitizer sees.
inline void CopyColour(uint8_t* to, const uint8_t* from) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

template <uint8_t (*Store)(double)>
inline void SaturatePixel(uint8_t* p, double factor) {
  double c0 = p[0], c1 = p[1], c2 = p[2];
  Saturate(c0, c1, c2, factor);
  p[0] = Store(c0);
  p[1] = Store(c1);
  p[2] = Store(c2);
}

// The tile tasks run on threads kept for them: starting 16 threads a pass would cost more than the filters.
CTaskPool& TileTasks() {
  static CTaskPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kTileCount));
  return pool;
}

constexpr float kDefaultSaturation = 2.0f;
constexpr int32_t kLowResBlock = 16, kLowResBlockWide = 32;  // pixels
constexpr int32_t kLowResWideScreen = 2001;                 // pixels across from which blocks are wide

void SetSaturationFilter(const CChaosEffect* run, float factor) {
  g_bFilterSaturation = run->IsRunning();
  g_fFilterSaturation = run->IsRunning() ? factor : kDefaultSaturation;
}

}  // namespace

void ApplyScreenFilterPatches() {
  kFilterFlagA.Write(1);
  kFilterFlagB.Write(1);
  kFilterFlagC.Write(1);
  *g_nFilterFlagOne = 1;
  kit::WriteCode<uint32_t>(kFilterFlagPointerOperand, g_nFilterFlagOne.Addr());
  for (HostAddr site : kFilterNopSites) kit::WriteNops(site, kFilterNopLength);
}

bool IsAnyScreenFilterOn() {
  return g_bFilterLowRes || g_bFilterJoJo || g_bFilterEnb || g_bFilterSaturation || g_bMirrorScreen;
}

void ApplyScreenFilters() {
  if (!IsAnyScreenFilterOn()) return;
  ApplyScreenFilterPatches();
  const HostAddr raster = LockFrameRaster();
  if (raster == 0) return;
  g_pFilterRaster = raster;
  if (g_bMirrorScreen) RunOnScreenTiles(MirrorTile);
  if (g_bFilterSaturation) RunOnScreenTiles(SaturateTile);
  if (g_bFilterEnb) RunOnScreenTiles(EnbTile);
  if (g_bFilterJoJo) RunOnScreenTiles(HueShiftTile);
  if (g_bFilterLowRes) RunOnScreenTiles(PixelateTile);
  kRasterUnlock(raster);
}

void RunOnScreenTiles(void (*routine)(int column, int row)) {
  // Task k is tile (k / 4, k % 4): column by column, the rows within each.
  TileTasks().Run(kTileCount, [routine](int k) { routine(k / kTilesAcross, k % kTilesAcross); });
}

// ---- tile routines ----

void SaturateTile(int column, int row) {
  const double factor = g_fFilterSaturation;
  FilterTile(column, row, [factor](uint8_t* p) { SaturatePixel<LowByte>(p, factor); });
}

void EnbTile(int column, int row) {
  const double factor = g_fFilterEnbSaturation;
  FilterTile(column, row, [factor](uint8_t* p) { SaturatePixel<ClampTo254>(p, factor); });
}

void HueShiftTile(int column, int row) {
  const double degrees = g_fFilterHueShift;
  FilterTile(column, row, [degrees](uint8_t* p) {
    double c0 = p[0], c1 = p[1], c2 = p[2];
    ShiftHue(&c0, &c1, &c2, degrees);
    p[0] = LowByte(c0);
    p[1] = LowByte(c1);
    p[2] = LowByte(c2);
  });
}

void PixelateTile(int column, int row) {
  const int block = g_nLowResBlockSize;
  if (block <= 1) return;  // every pixel is its own block's top-left
  const Frame frame = FrameOf(g_pFilterRaster);
  const Tile tile = TileOf(frame, column, row);
  for (int y = tile.y0; y < tile.y1; ++y) {
    const int top = y - y % block;
    for (int x = tile.x0; x < tile.x1; ++x) {
      const int left = x - x % block;
      // A top-left pixel is never written: tasks of other tiles may be reading it.
      if (left != x || top != y) CopyColour(frame.Pixel(x, y), frame.Pixel(left, top));
    }
  }
}

void MirrorTile(int column, int row) {
  if (column != 0) return;
  const Frame frame = FrameOf(g_pFilterRaster);
  if (frame.width <= 0) return;
  const int rows = frame.height / kTilesAcross;
  std::vector<uint32_t> line(static_cast<size_t>(frame.width));
  for (int y = row * rows; y < row * rows + rows; ++y) {
    for (int x = 0; x < frame.width; ++x) std::memcpy(&line[x], frame.Pixel(frame.width - 1 - x, y), 4);
    for (int x = 0; x < frame.width; ++x) CopyColour(frame.Pixel(x, y), reinterpret_cast<const uint8_t*>(&line[x]));
  }
}

// ---- whole-screen routines ----

void InvertFrameColours() {
  FilterWholeFrame([](uint8_t* p) {
    p[0] = static_cast<uint8_t>(~p[0]);
    p[1] = static_cast<uint8_t>(~p[1]);
    p[2] = static_cast<uint8_t>(~p[2]);
  });
}

void ScaleFrameColours(float factor) {
  FilterWholeFrame([factor](uint8_t* p) {
    for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::min(255, Truncate(p[c] * factor)));
  });
}

void KeepOnlyRedChannel() {
  FilterWholeFrame([](uint8_t* p) { p[0] = p[1] = 0; });
}

void CreepypastaFrameFilter() {
  FilterWholeFrame([](uint8_t* p) {
    p[0] = p[1] = 0;
    p[2] = static_cast<uint8_t>(~p[2]);
  });
}

// ---- colour routines ----

void AdjustSaturation(double* c0, double* c1, double* c2, double factor) { Saturate(*c0, *c1, *c2, factor); }

void ShiftHue(double* c0, double* c1, double* c2, double degrees) {
  CHsvColour hsv;
  RgbToHsv(hsv, *c0 / 255.0, *c1 / 255.0, *c2 / 255.0);
  CRgbColour rgb;
  HsvToRgb(rgb, hsv.hue + degrees, hsv.saturation, hsv.value);
  *c0 = rgb.red * 255.0;
  *c1 = rgb.green * 255.0;
  *c2 = rgb.blue * 255.0;
}

// ---- "Mirrored": the picture mirrored left to right (the trainer's "Mirror Screen" too, which it switches off
// at its end).
void MirroredTick(CChaosEffect* run) { g_bMirrorScreen = run->IsRunning(); }

// ---- "Tryhard Mode": every colour three times as bright.
constexpr float kTryhardBrightness = 3.0f;
void TryhardModeTick(CChaosEffect* run) {
  if (run->IsRunning()) ScaleFrameColours(kTryhardBrightness);
}

// ---- "Mirrored World": the picture and the controls mirrored together.
void MirroredWorldTick(CChaosEffect* run) {
  MirroredTick(run);
  MirroredControlsTick(run);
}

// ---- "Negative": every colour turned to its complement.
void NegativeTick(CChaosEffect* run) {
  if (run->IsRunning()) InvertFrameColours();
}

// ---- "Virtual Boy": only the red channel left.
void VirtualBoyTick(CChaosEffect* run) {
  if (run->IsRunning()) KeepOnlyRedChannel();
}

// ---- "Colors": the colours pushed twice as far from grey, held below 255.
constexpr double kColorsSaturation = 2.0;
void ColorsTick(CChaosEffect* run) {
  if (!run->IsRunning()) return;
  FilterWholeFrame([](uint8_t* p) { SaturatePixel<ClampTo254>(p, kColorsSaturation); });
}

// ---- "Purple": green taken down by 50.
constexpr uint8_t kPurpleGreenDrop = 50;
void PurpleTick(CChaosEffect* run) {
  if (!run->IsRunning()) return;
  FilterWholeFrame([](uint8_t* p) { p[1] = p[1] < kPurpleGreenDrop ? 0 : static_cast<uint8_t>(p[1] - kPurpleGreenDrop); });
}

// ---- "ENB Simulator": the colours pushed four times as far from grey, by the tile pass.
void EnbSimulatorTick(CChaosEffect* run) { g_bFilterEnb = run->IsRunning(); }

// ---- "LSD Trip", "Murder GPU in cold blood", "Noire": the saturation tile filter at their own factor, its
// channels wrapping round past 255 and below 0; Noire's 0 leaves the grey alone.
constexpr float kLsdTripSaturation = 16.0f, kMurderGpuSaturation = 128.0f, kNoireSaturation = 0.0f;
void LsdTripTick(CChaosEffect* run) { SetSaturationFilter(run, kLsdTripSaturation); }
void MurderGpuInColdBloodTick(CChaosEffect* run) { SetSaturationFilter(run, kMurderGpuSaturation); }
void NoireTick(CChaosEffect* run) { SetSaturationFilter(run, kNoireSaturation); }

// ---- "Is this a JoJo reference?": every hue turned half way round the wheel, by the tile pass.
void IsThisAJoJoReferenceTick(CChaosEffect* run) { g_bFilterJoJo = run->IsRunning(); }

// ---- "Low Res Gaming": the picture in blocks of 16 pixels (32 on screens 2001 pixels wide or wider).
void LowResGamingTick(CChaosEffect* run) {
  g_bFilterLowRes = run->IsRunning();
  int32_t width = 0, height = 0;
  GetScreenSize(width, height);
  g_nLowResBlockSize = width >= kLowResWideScreen ? kLowResBlockWide : kLowResBlock;
}

// ---- "Creepypasta Mode": blue and green gone, red inverted.
void CreepypastaModeTick(CChaosEffect* run) {
  if (run->IsRunning()) CreepypastaFrameFilter();
}
