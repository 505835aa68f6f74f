#include "effects/screen_filters.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <span>
#include <vector>

#include "chaos/chaos_effect.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/module.h"
#include "core/task_pool.h"
#include "effects/control_effects.h"
#include "effects/screen_filters_rows.h"
#include "kit/code_writer.h"
#include "kit/host_patches.h"
#include "kit/host_raster.h"
#include "kit/platform.h"
#include "menu/menu_palette.h"
#include "trainer/options_page.h"

using namespace ScreenFilterRows;

uint8_t g_bFilterSaturation = 0;
float g_fFilterSaturation = 2.0f;
uint8_t g_bFilterEnb = 0;
float g_fFilterEnbSaturation = 4.0f;
uint8_t g_bFilterJoJo = 0;
float g_fFilterHueShift = -180.0f;
uint8_t g_bFilterLowRes = 0;
int32_t g_nLowResBlockSize = 16;
HostAddr g_nFilterRaster = 0;

namespace {

// The host reads this dword through the pointer written into its code, so it lives in host memory.
HostBuffer<uint32_t> g_nFilterFlagOne;

constexpr int kTilesAcross = 4, kTileCount = kTilesAcross * kTilesAcross;
// The pass's tasks: bands of rows, three a tile, so that however many threads share them the last ones leave
// little waiting.
constexpr int kBands = 3 * kTileCount;

// A locked raster's pixels: four bytes each, blue, green, red and one the filters never change.
struct Frame {
  uint8_t* pixels;
  int32_t width, height, stride;

  uint8_t* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * stride; }
  uint8_t* Pixel(int x, int y) const { return Row(y) + static_cast<ptrdiff_t>(x) * 4; }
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

// The tile tasks run on threads kept for them: starting 16 threads a pass would cost more than the filters. The
// calling thread takes tasks too, so one worker fewer than the processors the game may use: more would only
// wait for a processor and be woken for nothing. The module's unload stops and joins them; at process exit they are
// gone already, and a lock one of them held would hang the wait (LeftAtProcessExit).
CTaskPool& TileTasks() {
  static LeftAtProcessExit<CTaskPool> pool(std::clamp(kit::ProcessorCount() - 1, 1, kTileCount));
  return *pool.operator->();
}

// ---- the filters of one frame, as steps over a row ----

struct Step {
  enum Kind : uint8_t { kAndXor, kSubtract, kScale, kChannels, kSaturate, kHueHalfTurn, kHue } kind;
  Store store = Store::kLowByte;  // kSaturate
  uint32_t keep = 0, flip = 0;    // kAndXor; kSubtract: flip is what each byte loses
  double amount = 0.0;            // the factor of kScale and kSaturate, the degrees of kHue
  int maps = 0;                   // kChannels: index into Pass::maps
};

void RunSteps(const Step* steps, size_t count, const ChannelMaps* maps, uint32_t* px, int x0, int x1) {
  if (x1 <= x0) return;
  for (const Step& step : std::span(steps, count)) {
    uint32_t* at = px + x0;
    const int n = x1 - x0;
    switch (step.kind) {
      case Step::kAndXor: AndXor(at, n, step.keep, step.flip); break;
      case Step::kSubtract: SubtractSaturated(at, n, step.flip); break;
      case Step::kScale: ScaleChannels(at, n, static_cast<float>(step.amount)); break;
      case Step::kChannels: MapChannels(at, n, maps[step.maps]); break;
      case Step::kSaturate: Saturate(at, n, step.amount, step.store); break;
      case Step::kHueHalfTurn: HalfTurnHue(at, n); break;
      case Step::kHue: ShiftHueOfEach(at, n, step.amount); break;
    }
  }
}

// The effects' whole-screen filters of this frame, in the order of their ticks.
enum class WholeFrameFilter : uint8_t { kInvert, kScale, kRedOnly, kCreepypasta, kColors, kPurple };
struct QueuedFilter {
  WholeFrameFilter filter;
  float factor;  // kScale
};
std::array<QueuedFilter, kMaxActiveEffects> g_QueuedFilters;
int g_nQueuedFilters = 0;

void QueueWholeFrameFilter(WholeFrameFilter filter, float factor = 0.0f) {
  if (g_nQueuedFilters < kMaxActiveEffects) g_QueuedFilters[g_nQueuedFilters++] = {filter, factor};
}

constexpr double kColorsSaturation = 2.0;            // "Colors": twice as far from grey
constexpr uint32_t kPurpleGreenDrop = 50u << 8;      // "Purple": green (byte 1) lowered by 50
constexpr uint32_t kAllBits = 0xFFFFFFFF, kRedOnly = 0xFFFF0000, kRed = 0x00FF0000;

// The scale as its effect's loop has it, a map a channel: the byte times the float factor, truncated, at most 255.
void ScaleMaps(float factor, ChannelMaps& maps) {
  for (auto& channel : maps.channel)
    for (int v = 0; v < 256; ++v) {
      const double scaled = static_cast<float>(v) * factor;
      const int32_t t = scaled > -2147483649.0 && scaled < 2147483648.0 ? static_cast<int32_t>(scaled) : INT32_MIN;
      channel[v] = static_cast<uint8_t>(std::min(255, t));
    }
}

// What the pass does to the frame: the whole-screen filters on every pixel, then the mirror, the tile filters and
// the blocks on the pixels the 4 x 4 tiles cover, all in one walk over the rows. The per-pixel filters commute
// with the mirror's moving of pixels, and a block's pixels all take the first pixel's finished colour, so each
// row is finished once it is written, and under blocks only the first pixel of each block is filtered.
struct Pass {
  Frame frame{};
  int tileColumns = 0, tileRows = 0;  // 4 x (width / 4), 4 x (height / 4)
  bool mirror = false;
  int block = 1;  // 1: no blocks
  std::vector<Step> wholeFrame, tiles;
  std::vector<ChannelMaps> maps;
  // Under blocks, three rows for each thread of the tasks (a slot of the pool), kept from frame to frame: the row
  // being filtered, the block's first row, and the first pixels of its blocks.
  std::vector<std::vector<uint32_t>> rows;

  bool Empty() const { return wholeFrame.empty() && tiles.empty() && !mirror && block <= 1; }
  void FilterAllBands() const {
    for (int band = 0; band < kBands; ++band) FilterBand(band, 0);
  }

  void Begin(const Frame& f) {
    frame = f;
    tileColumns = f.width / kTilesAcross * kTilesAcross;
    tileRows = f.height / kTilesAcross * kTilesAcross;
    mirror = false;
    block = 1;
    wholeFrame.clear();
    tiles.clear();
    maps.clear();
  }

  void AddWholeFrame(const QueuedFilter& queued) {
    switch (queued.filter) {
      case WholeFrameFilter::kInvert: AddAndXor(kAllBits, kColourBits); break;
      case WholeFrameFilter::kRedOnly: AddAndXor(kRedOnly, 0); break;
      case WholeFrameFilter::kCreepypasta: AddAndXor(kRedOnly, kRed); break;
      case WholeFrameFilter::kPurple: wholeFrame.push_back({.kind = Step::kSubtract, .flip = kPurpleGreenDrop}); break;
      case WholeFrameFilter::kColors:
        wholeFrame.push_back({.kind = Step::kSaturate, .store = Store::kClampTo254, .amount = kColorsSaturation});
        break;
      case WholeFrameFilter::kScale:
        if (queued.factor >= 0.0f && queued.factor <= kMaxScaleFactor) {
          wholeFrame.push_back({.kind = Step::kScale, .amount = queued.factor});
        } else {
          wholeFrame.push_back({.kind = Step::kChannels, .maps = static_cast<int>(maps.size())});
          ScaleMaps(queued.factor, maps.emplace_back());
        }
        break;
    }
  }
  // Two in a row fold into one: (x & k1 ^ f1) & k2 ^ f2 is x & (k1 & k2) ^ (f1 & k2 ^ f2).
  void AddAndXor(uint32_t keep, uint32_t flip) {
    if (!wholeFrame.empty() && wholeFrame.back().kind == Step::kAndXor) {
      Step& last = wholeFrame.back();
      last.flip = (last.flip & keep) ^ flip;
      last.keep &= keep;
    } else {
      wholeFrame.push_back({.kind = Step::kAndXor, .keep = keep, .flip = flip});
    }
  }

  void AddHue(double degrees) {
    if (degrees == -180.0 && HalfTurnTablesReady()) tiles.push_back({.kind = Step::kHueHalfTurn});
    else tiles.push_back({.kind = Step::kHue, .amount = degrees});
  }

  void MakeRoom(int slots) {
    if (block <= 1) return;
    if (rows.size() < static_cast<size_t>(slots)) rows.resize(static_cast<size_t>(slots));
    const size_t needed = static_cast<size_t>(frame.width) * 3;
    for (auto& row : rows)
      if (row.size() < needed) row.resize(needed);
  }

  // Filters pixels x0 .. x1-1 of row y: in place, or where pixels move through `px`, a row's buffer; `firsts`
  // has room for a pixel a block.
  void FilterRow(int y, int x0, int x1, uint32_t* px, uint32_t* firsts) const {
    if (x1 <= x0) return;
    const bool inTiles = y < tileRows, mirrored = mirror && inTiles;
    const int tileEnd = inTiles ? std::clamp(tileColumns, x0, x1) : x0;
    // Without blocks, a whole row mirrors in place and every step runs on the frame's pixels.
    if (!(block > 1 && tileEnd > x0) && (!mirrored || (x0 == 0 && x1 == frame.width))) {
      if (mirrored) MirrorRow(frame.Row(y), frame.width);
      uint32_t* row = reinterpret_cast<uint32_t*>(frame.Row(y));
      RunSteps(wholeFrame.data(), wholeFrame.size(), maps.data(), row, x0, x1);
      RunSteps(tiles.data(), tiles.size(), maps.data(), row, x0, tileEnd);
      return;
    }
    LoadRow(frame.Row(y), frame.width, x0, x1, mirrored, px);
    // Blocks start at column 0: a row with tile pixels is filtered from 0 when blocks are on.
    if (block > 1 && tileEnd > x0) {
      // The blocks' first pixels, side by side, filtered, then each spread over its block.
      const int count = (tileEnd - x0 + block - 1) / block;
      for (int k = 0; k < count; ++k) firsts[k] = px[x0 + k * block];
      RunSteps(wholeFrame.data(), wholeFrame.size(), maps.data(), firsts, 0, count);
      RunSteps(tiles.data(), tiles.size(), maps.data(), firsts, 0, count);
      for (int k = 0; k < count; ++k) std::fill(px + x0 + k * block, px + std::min(x0 + (k + 1) * block, tileEnd), firsts[k]);
    } else {
      RunSteps(wholeFrame.data(), wholeFrame.size(), maps.data(), px, x0, tileEnd);
      RunSteps(tiles.data(), tiles.size(), maps.data(), px, x0, tileEnd);
    }
    RunSteps(wholeFrame.data(), wholeFrame.size(), maps.data(), px, tileEnd, x1);
    StoreRow(frame.Row(y), x0, x1, px);
  }

  // The columns of row y that something changes.
  int RowEnd(int y) const {
    if (!wholeFrame.empty()) return frame.width;
    if (y >= tileRows) return 0;
    return mirror ? frame.width : tileColumns;
  }

  // Band k of kBands: whole blocks of rows of the tiles' rows, the last band also the rows past them; run by the
  // thread of `slot`.
  void FilterBand(int band, int slot) const {
    uint32_t *px = nullptr, *blockRow = nullptr, *firsts = nullptr;
    if (block > 1) {
      px = const_cast<uint32_t*>(rows[static_cast<size_t>(slot)].data());
      blockRow = px + frame.width;
      firsts = blockRow + frame.width;
    }
    const int blocksDown = (tileRows + block - 1) / block;
    const int firstBlock = blocksDown * band / kBands, endBlock = blocksDown * (band + 1) / kBands;
    for (int b = firstBlock; b < endBlock; ++b) {
      const int top = b * block, bottom = std::min(top + block, tileRows);
      FilterRow(top, 0, RowEnd(top), blockRow, firsts);
      // The block's other rows: their own pixels past the tiles (read first: mirrored, they come from the row's
      // left end), then the first row's finished colours over the tiles.
      for (int y = top + 1; y < bottom; ++y) {
        FilterRow(y, tileColumns, RowEnd(y), px, firsts);
        StoreRow(frame.Row(y), 0, tileColumns, blockRow);
      }
    }
    if (band == kBands - 1)
      for (int y = tileRows; y < frame.height; ++y) FilterRow(y, 0, RowEnd(y), px, firsts);
  }
};
Pass g_Pass;

// The hue tables are made once, on the tile tasks, before the first pass that turns hues half way round.
void MakeHalfTurnTables() {
  if (HalfTurnTablesReady()) return;
  static bool tried = false;
  if (tried) return;
  tried = true;
  PrepareHalfTurnTables();
  TileTasks().Run(kHalfTurnParts, [](int part, int) { BuildHalfTurnPart(part); });
  FinishHalfTurnTables();
}

// Lock, every pixel of the picture through one whole-screen filter, unlock: the routines called by themselves,
// on the calling thread.
void FilterWholeFrame(QueuedFilter filter) {
  const HostAddr raster = LockFrameRaster();
  if (raster == 0) return;
  g_Pass.Begin(FrameOf(raster));
  g_Pass.AddWholeFrame(filter);
  g_Pass.FilterAllBands();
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

// A tile routine by itself: the step over each row of the tile, in place.
void FilterTile(int column, int row, const Step& step) {
  const Frame frame = FrameOf(g_nFilterRaster);
  const Tile tile = TileOf(frame, column, row);
  for (int y = tile.y0; y < tile.y1; ++y)
    RunSteps(&step, 1, nullptr, reinterpret_cast<uint32_t*>(frame.Row(y)), tile.x0, tile.x1);
}

// Bytes 0..2 of a pixel; byte 3 stays.
inline void CopyColour(uint8_t* to, const uint8_t* from) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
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
  const int queued = g_nQueuedFilters;
  g_nQueuedFilters = 0;
  const bool tileFilters = IsAnyScreenFilterOn();
  if (!tileFilters && queued == 0) return;
  if (tileFilters) ApplyScreenFilterPatches();
  const HostAddr raster = LockFrameRaster();
  if (raster == 0) return;
  if (g_bFilterJoJo && g_fFilterHueShift == -180.0f) MakeHalfTurnTables();
  g_nFilterRaster = raster;
  Pass& pass = g_Pass;
  pass.Begin(FrameOf(raster));
  for (int i = 0; i < queued; ++i) pass.AddWholeFrame(g_QueuedFilters[i]);
  pass.mirror = g_bMirrorScreen != 0;
  if (g_bFilterSaturation) pass.tiles.push_back({.kind = Step::kSaturate, .amount = g_fFilterSaturation});
  if (g_bFilterEnb) pass.tiles.push_back({.kind = Step::kSaturate, .store = Store::kClampTo254, .amount = g_fFilterEnbSaturation});
  if (g_bFilterJoJo) pass.AddHue(g_fFilterHueShift);
  // A block as tall and as wide as the tiles' pixels makes one block of them, as any larger one does.
  if (g_bFilterLowRes) pass.block = std::clamp(g_nLowResBlockSize, 1, std::max({pass.tileRows, pass.tileColumns, 1}));
  if (!pass.Empty() && pass.frame.width > 0 && pass.frame.height > 0) {
    pass.MakeRoom(TileTasks().Slots());
    // Also the bitwise filters alone, a copy's worth of work: one thread cannot draw the frame's bytes through
    // as fast as several.
    TileTasks().Run(kBands, [](int band, int slot) { g_Pass.FilterBand(band, slot); });
  }
  kRasterUnlock(raster);
}

void RunOnScreenTiles(void (*routine)(int column, int row)) {
  // Task k is tile (k / 4, k % 4): column by column, the rows within each.
  TileTasks().Run(kTileCount, [routine](int k, int) { routine(k / kTilesAcross, k % kTilesAcross); });
}

// ---- tile routines ----

void SaturateTile(int column, int row) {
  FilterTile(column, row, {.kind = Step::kSaturate, .amount = g_fFilterSaturation});
}

void EnbTile(int column, int row) {
  FilterTile(column, row, {.kind = Step::kSaturate, .store = Store::kClampTo254, .amount = g_fFilterEnbSaturation});
}

void HueShiftTile(int column, int row) {
  const double degrees = g_fFilterHueShift;
  const bool halfTurn = degrees == -180.0 && HalfTurnTablesReady();
  FilterTile(column, row, {.kind = halfTurn ? Step::kHueHalfTurn : Step::kHue, .amount = degrees});
}

void PixelateTile(int column, int row) {
  const int block = g_nLowResBlockSize;
  if (block <= 1) return;  // every pixel is its own block's top-left
  const Frame frame = FrameOf(g_nFilterRaster);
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
  const Frame frame = FrameOf(g_nFilterRaster);
  const int rows = frame.height / kTilesAcross;
  for (int y = row * rows; y < row * rows + rows; ++y) MirrorRow(frame.Row(y), frame.width);
}

// ---- whole-screen routines ----

void InvertFrameColours() { FilterWholeFrame({WholeFrameFilter::kInvert, 0.0f}); }
void ScaleFrameColours(float factor) { FilterWholeFrame({WholeFrameFilter::kScale, factor}); }
void KeepOnlyRedChannel() { FilterWholeFrame({WholeFrameFilter::kRedOnly, 0.0f}); }
void CreepypastaFrameFilter() { FilterWholeFrame({WholeFrameFilter::kCreepypasta, 0.0f}); }

// ---- colour routines ----

void AdjustSaturation(double* c0, double* c1, double* c2, double factor) {
  // The weights as given: 0.299 goes with the first channel, which the filters fill with blue.
  const double grey = std::sqrt(*c0 * *c0 * 0.299 + *c1 * *c1 * 0.587 + *c2 * *c2 * 0.114);
  *c0 = (*c0 - grey) * factor + grey;
  *c1 = (*c1 - grey) * factor + grey;
  *c2 = (*c2 - grey) * factor + grey;
}

void ShiftHue(double* c0, double* c1, double* c2, double degrees) {
  CHsvColour hsv;
  RgbToHsv(hsv, *c0 / 255.0, *c1 / 255.0, *c2 / 255.0);
  CRgbColour rgb;
  HsvToRgb(rgb, hsv.hue + degrees, hsv.saturation, hsv.value);
  *c0 = rgb.red * 255.0;
  *c1 = rgb.green * 255.0;
  *c2 = rgb.blue * 255.0;
}

// ---- "Mirrored": the picture mirrored left to right (the trainer's "Mirror Screen" too, as the player had it
// after the last run).
void MirroredTick(CChaosEffect* run) { GlobalHold<g_bMirrorScreen, SetMirrorScreen>().Hold(run, 1); }

// The whole-screen effects below hand their filter to the filter pass that follows their phase in the same
// post-render step, so that the frame is locked once and walked once for all the filters of the frame.

// ---- "Tryhard Mode": every colour three times as bright.
constexpr float kTryhardBrightness = 3.0f;
void TryhardModeTick(CChaosEffect* run) {
  if (run->IsRunning()) QueueWholeFrameFilter(WholeFrameFilter::kScale, kTryhardBrightness);
}

// ---- "Mirrored World": the picture and the controls mirrored together.
void MirroredWorldTick(CChaosEffect* run) {
  MirroredTick(run);
  MirroredControlsTick(run);
}

// ---- "Negative": every colour turned to its complement.
void NegativeTick(CChaosEffect* run) {
  if (run->IsRunning()) QueueWholeFrameFilter(WholeFrameFilter::kInvert);
}

// ---- "Virtual Boy": only the red channel left.
void VirtualBoyTick(CChaosEffect* run) {
  if (run->IsRunning()) QueueWholeFrameFilter(WholeFrameFilter::kRedOnly);
}

// ---- "Colors": the colours pushed twice as far from grey, held below 255.
void ColorsTick(CChaosEffect* run) {
  if (run->IsRunning()) QueueWholeFrameFilter(WholeFrameFilter::kColors);
}

// ---- "Purple": green taken down by 50.
void PurpleTick(CChaosEffect* run) {
  if (run->IsRunning()) QueueWholeFrameFilter(WholeFrameFilter::kPurple);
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
  if (run->IsRunning()) QueueWholeFrameFilter(WholeFrameFilter::kCreepypasta);
}
