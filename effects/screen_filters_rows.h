#pragma once
// The frame-buffer filters' work on rows of pixels. Every routine below changes bytes 0..2 of each pixel and keeps
// byte 3, so the filters of a frame run in turn over the frame's own rows, and the mirror swaps a row in place;
// under blocks a row is copied out into a buffer that stays in the cache (mirrored on the way when the mirror is
// on), filtered there, and bytes 0..2 go back, byte 3 keeping what the frame holds there. A pixel is one 32-bit
// word here, byte 0 (blue) its low byte.
#include <cstdint>

namespace ScreenFilterRows {

inline constexpr uint32_t kColourBits = 0x00FFFFFF;

// Pixels x0 .. x1-1 of a row of `width` pixels into out[x0 .. x1-1]; mirrored, pixel x comes from width-1-x.
void LoadRow(const uint8_t* row, int width, int x0, int x1, bool mirror, uint32_t* out);
// Bytes 0..2 of in[x0 .. x1-1] over the row's pixels x0 .. x1-1.
void StoreRow(uint8_t* row, int x0, int x1, const uint32_t* in);
// A row of `width` pixels mirrored in place: bytes 0..2 of pixel x and of pixel width-1-x change places.
void MirrorRow(uint8_t* row, int width);

// Each pixel's bytes 0..2 ANDed with `keep`, then XORed with `flip`: complements and cleared channels.
void AndXor(uint32_t* px, int count, uint32_t keep, uint32_t flip);
// Each byte lowered by the same byte of `drop`, to 0 at the lowest.
void SubtractSaturated(uint32_t* px, int count, uint32_t drop);
// Each channel times the factor in floats, truncated, at most 255: for factors from 0 to kMaxScaleFactor, where
// every product stays within the int range (others go through ChannelMaps).
inline constexpr float kMaxScaleFactor = 1.0e6f;
void ScaleChannels(uint32_t* px, int count, float factor);

// A value map for each of the three channels.
struct ChannelMaps {
  uint8_t channel[3][256];
};
void MapChannels(uint32_t* px, int count, const ChannelMaps& maps);

// The saturation filters: grey = sqrt(c0 c0 0.299 + c1 c1 0.587 + c2 c2 0.114), each channel (c - grey) factor +
// grey in doubles, then kept as its low byte or clamped to 0..254; the arithmetic of AdjustSaturation, operation
// for operation, on several pixels at once. For whole factors (every effect's) the vectors work in floats and
// leave to the doubles only the pixels whose result the floats cannot place for certain.
enum class Store : uint8_t { kLowByte, kClampTo254 };
void Saturate(uint32_t* px, int count, double factor, Store store);

// The hue turned half way round (-180 degrees) through the tables below, byte for byte what ShiftHue gives.
// Half way round, a channel c becomes max + min - c; the double arithmetic of the HSV round trip lands one lower
// for some colours: on the largest channel by the largest and smallest values alone (a bit per pair), on the
// middle one by the whole colour, never on the smallest. Both bits of a colour lie side by side in one table
// (4 MiB, in cubes of nearby colours), so one fetch gives them. The tables are made once, in
// parts that may run at the same time; every colour is checked against ShiftHue as they are made, and a colour
// the form above cannot give keeps them off.
inline constexpr int kHalfTurnParts = 16;
void PrepareHalfTurnTables();      // before the parts
void BuildHalfTurnPart(int part);  // colours part << 20 .. (part + 1) << 20
void FinishHalfTurnTables();       // after all parts
bool HalfTurnTablesReady();
void HalfTurnHue(uint32_t* px, int count);
// Any other angle: ShiftHue on each pixel.
void ShiftHueOfEach(uint32_t* px, int count, double degrees);

// The widest vectors the routines may use where the processor has them (the widest it has by default); the tests
// hold the narrower ways to the same results.
enum class Vectors : uint8_t { k128, k256, k512 };
void LimitVectors(Vectors widest);

}  // namespace ScreenFilterRows
