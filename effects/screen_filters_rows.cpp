#include "effects/screen_filters_rows.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "effects/screen_filters.h"
#include "menu/menu_palette.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The 256- and 512-bit forms, chosen at run time. The 32-bit Windows build has them too: GCC realigns the stack
// of a function that keeps such vectors there, whatever the caller left (not so in 64-bit Windows code, where
// the unwinding data cannot say so; GCC's bug 54412).
#if defined(__GNUC__) && ((defined(__x86_64__) && !defined(_WIN32)) || (defined(__i386__) && defined(__SSE2__)))
#define TRENNIC_WIDE_VECTORS 1
// GCC 12 warns of its own 512-bit intrinsics' undefined starting values (its bug 105593).
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

namespace ScreenFilterRows {
namespace {

uint32_t Channel(uint32_t pixel, int c) { return (pixel >> (8 * c)) & 0xFF; }

#if defined(__SSE2__)
// Byte 3 of four pixels, the rest cleared.
inline __m128i KeptByte3(__m128i px) { return _mm_andnot_si128(_mm_set1_epi32(static_cast<int>(kColourBits)), px); }
#endif

// Toward zero as the x86 conversion does it: outside the int range (or NaN) it gives INT_MIN.
int32_t Truncate(double v) { return v > -2147483649.0 && v < 2147483648.0 ? static_cast<int32_t>(v) : INT32_MIN; }
uint32_t LowByte(double v) { return static_cast<uint8_t>(Truncate(v)); }
// NaN falls to 0 here, as its conversion's INT_MIN does above.
uint32_t ClampTo254(double v) {
  const double low = v > 0.0 ? v : 0.0;
  return static_cast<uint32_t>(static_cast<int32_t>(low < 254.0 ? low : 254.0));
}

std::atomic<Vectors> g_WidestAllowed{Vectors::k512};

// The widest vectors both the processor and the limit allow.
Vectors Widest() {
#if defined(TRENNIC_WIDE_VECTORS)
  // The 512-bit forms shuffle bytes (AVX-512BW), the 256-bit ones fuse multiplies and adds (FMA).
  static const Vectors has =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") ? Vectors::k512
      : __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")      ? Vectors::k256
                                                                              : Vectors::k128;
  return std::min(has, g_WidestAllowed.load(std::memory_order_relaxed));
#else
  return Vectors::k128;
#endif
}

// ---- saturation ----

// The floats stand in for the doubles only where the doubles are the processor's own (not x87 code, whose
// doubles are wider than written).
#if defined(__SSE2_MATH__)
constexpr bool kFloatSaturationUsable = true;
#else
constexpr bool kFloatSaturationUsable = false;
#endif

uint32_t SaturatePixel(uint32_t p, double factor, Store store) {
  double c[3] = {static_cast<double>(Channel(p, 0)), static_cast<double>(Channel(p, 1)),
                 static_cast<double>(Channel(p, 2))};
  AdjustSaturation(&c[0], &c[1], &c[2], factor);
  uint32_t out = p & ~kColourBits;
  for (int i = 0; i < 3; ++i) out |= (store == Store::kLowByte ? LowByte(c[i]) : ClampTo254(c[i])) << (8 * i);
  return out;
}

#if defined(__SSE2__)
// Two doubles a register: the grey and the three channels in AdjustSaturation's order of operations, so every
// result is the same double; the conversion toward zero gives INT_MIN where Truncate does, and max(v, 0) and
// min(v, 254) are v > 0 ? v : 0 and v < 254 ? v : 254, NaN included, as ClampTo254 has them.
struct SaturateNarrow {
  __m128d factor = _mm_set1_pd(0), w0 = _mm_set1_pd(0.299), w1 = _mm_set1_pd(0.587), w2 = _mm_set1_pd(0.114);
  bool clamp = false;

  __m128i ToInt(__m128d v) const {
    if (clamp) v = _mm_min_pd(_mm_max_pd(v, _mm_setzero_pd()), _mm_set1_pd(254.0));
    return _mm_cvttpd_epi32(v);
  }
  // Channels of two pixels in int lanes 0 and 1 to their results in the same lanes.
  void Two(__m128i i0, __m128i i1, __m128i i2, __m128i& o0, __m128i& o1, __m128i& o2) const {
    const __m128d c0 = _mm_cvtepi32_pd(i0), c1 = _mm_cvtepi32_pd(i1), c2 = _mm_cvtepi32_pd(i2);
    const __m128d sum = _mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_mul_pd(c0, c0), w0), _mm_mul_pd(_mm_mul_pd(c1, c1), w1)),
                                   _mm_mul_pd(_mm_mul_pd(c2, c2), w2));
    const __m128d grey = _mm_sqrt_pd(sum);
    o0 = ToInt(_mm_add_pd(_mm_mul_pd(_mm_sub_pd(c0, grey), factor), grey));
    o1 = ToInt(_mm_add_pd(_mm_mul_pd(_mm_sub_pd(c1, grey), factor), grey));
    o2 = ToInt(_mm_add_pd(_mm_mul_pd(_mm_sub_pd(c2, grey), factor), grey));
  }
  __m128i Four(__m128i px) const {
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i i0 = _mm_and_si128(px, byte), i1 = _mm_and_si128(_mm_srli_epi32(px, 8), byte),
                  i2 = _mm_and_si128(_mm_srli_epi32(px, 16), byte);
    constexpr int kHighPair = _MM_SHUFFLE(3, 2, 3, 2);
    __m128i a0, a1, a2, b0, b1, b2;
    Two(i0, i1, i2, a0, a1, a2);
    Two(_mm_shuffle_epi32(i0, kHighPair), _mm_shuffle_epi32(i1, kHighPair), _mm_shuffle_epi32(i2, kHighPair), b0, b1, b2);
    const __m128i o0 = _mm_and_si128(_mm_unpacklo_epi64(a0, b0), byte);
    const __m128i o1 = _mm_and_si128(_mm_unpacklo_epi64(a1, b1), byte);
    const __m128i o2 = _mm_and_si128(_mm_unpacklo_epi64(a2, b2), byte);
    return _mm_or_si128(_mm_or_si128(o0, KeptByte3(px)), _mm_or_si128(_mm_slli_epi32(o1, 8), _mm_slli_epi32(o2, 16)));
  }
};

int SaturateNarrowRun(uint32_t* px, int count, double factor, Store store) {
  SaturateNarrow s;
  s.factor = _mm_set1_pd(factor);
  s.clamp = store == Store::kClampTo254;
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), s.Four(in));
  }
  return i;
}

// The saturation in floats for whole factors (see SaturateWholeFactorWide below for why it holds), four pixels at
// a time with SSE2 alone. The floor of grey x (1 - factor) through a conversion toward zero, one lower where that
// went up (|v| stays far below 2^31 here); a channel's c x factor + that floor in ints, exact, then as the
// doubles' value just above it converts: its low byte (one up below zero) or clamped to 0..254.
inline __m128i NarrowWholeFactorChannel(__m128i c, __m128i factor16, __m128i floorInt, bool clamp) {
  __m128i t = _mm_add_epi32(_mm_madd_epi16(c, factor16), floorInt);  // c < 256 and |factor| <= 256: 16 bits each
  if (clamp) {
    t = _mm_andnot_si128(_mm_srai_epi32(t, 31), t);
    const __m128i top = _mm_set1_epi32(254), over = _mm_cmpgt_epi32(t, top);
    return _mm_or_si128(_mm_and_si128(over, top), _mm_andnot_si128(over, t));
  }
  return _mm_and_si128(_mm_sub_epi32(t, _mm_srai_epi32(t, 31)), _mm_set1_epi32(0xFF));
}

int SaturateWholeFactorNarrow(uint32_t* px, int count, float factor, float margin, bool clamp, uint32_t* redo,
                              uint32_t* was, int& redoCount) {
  const __m128i byte = _mm_set1_epi32(0xFF), factor16 = _mm_set1_epi32(static_cast<int>(factor) & 0xFFFF);
  const __m128 rest = _mm_set1_ps(1.0f - factor), w0 = _mm_set1_ps(0.299f), w1 = _mm_set1_ps(0.587f),
               w2 = _mm_set1_ps(0.114f), low = _mm_set1_ps(margin), high = _mm_set1_ps(1.0f - margin),
               one = _mm_set1_ps(1.0f);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
    const __m128i i0 = _mm_and_si128(in, byte), i1 = _mm_and_si128(_mm_srli_epi32(in, 8), byte),
                  i2 = _mm_and_si128(_mm_srli_epi32(in, 16), byte);
    const __m128 c0 = _mm_cvtepi32_ps(i0), c1 = _mm_cvtepi32_ps(i1), c2 = _mm_cvtepi32_ps(i2);
    const __m128 grey = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(c0, c0), w0), _mm_mul_ps(_mm_mul_ps(c1, c1), w1)),
                                               _mm_mul_ps(_mm_mul_ps(c2, c2), w2)));
    const __m128 part = _mm_mul_ps(grey, rest);
    const __m128i toward = _mm_cvttps_epi32(part);
    const __m128 towardPart = _mm_cvtepi32_ps(toward), up = _mm_cmpgt_ps(towardPart, part);
    const __m128i floorInt = _mm_add_epi32(toward, _mm_castps_si128(up));  // the mask is -1
    const __m128 fraction = _mm_sub_ps(part, _mm_sub_ps(towardPart, _mm_and_ps(up, one)));
    const __m128 unsure = _mm_or_ps(_mm_cmplt_ps(fraction, low), _mm_cmpgt_ps(fraction, high));
    const __m128i o0 = NarrowWholeFactorChannel(i0, factor16, floorInt, clamp),
                  o1 = NarrowWholeFactorChannel(i1, factor16, floorInt, clamp),
                  o2 = NarrowWholeFactorChannel(i2, factor16, floorInt, clamp);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i),
                     _mm_or_si128(_mm_or_si128(o0, KeptByte3(in)), _mm_or_si128(_mm_slli_epi32(o1, 8), _mm_slli_epi32(o2, 16))));
    const uint32_t lanes = static_cast<uint32_t>(_mm_movemask_ps(unsure));
    if (lanes != 0) {
      alignas(16) uint32_t colours[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(colours), in);
      for (uint32_t left = lanes; left != 0; left &= left - 1) {
        const int lane = __builtin_ctz(left);
        redo[redoCount] = static_cast<uint32_t>(i + lane);
        was[redoCount] = colours[lane];
        ++redoCount;
      }
    }
  }
  return i;
}
#endif

#if defined(TRENNIC_WIDE_VECTORS)
#define TRENNIC_WIDE __attribute__((target("avx2,fma")))

TRENNIC_WIDE inline __m128i WideToBytes(__m256d v, bool clamp) {
  if (clamp) v = _mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), _mm256_set1_pd(254.0));
  return _mm_and_si128(_mm256_cvttpd_epi32(v), _mm_set1_epi32(0xFF));
}

// The same, four doubles a register.
TRENNIC_WIDE int SaturateWideRun(uint32_t* px, int count, double factor, Store store) {
  const __m256d f = _mm256_set1_pd(factor), w0 = _mm256_set1_pd(0.299), w1 = _mm256_set1_pd(0.587),
                w2 = _mm256_set1_pd(0.114);
  const bool clamp = store == Store::kClampTo254;
  const __m128i byte = _mm_set1_epi32(0xFF);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
    const __m256d c0 = _mm256_cvtepi32_pd(_mm_and_si128(in, byte));
    const __m256d c1 = _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(in, 8), byte));
    const __m256d c2 = _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(in, 16), byte));
    const __m256d sum = _mm256_add_pd(
        _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(c0, c0), w0), _mm256_mul_pd(_mm256_mul_pd(c1, c1), w1)),
        _mm256_mul_pd(_mm256_mul_pd(c2, c2), w2));
    const __m256d grey = _mm256_sqrt_pd(sum);
    const __m128i o0 = WideToBytes(_mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(c0, grey), f), grey), clamp);
    const __m128i o1 = WideToBytes(_mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(c1, grey), f), grey), clamp);
    const __m128i o2 = WideToBytes(_mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(c2, grey), f), grey), clamp);
    const __m128i out = _mm_or_si128(_mm_or_si128(o0, KeptByte3(in)), _mm_or_si128(_mm_slli_epi32(o1, 8), _mm_slli_epi32(o2, 16)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), out);
  }
  return i;
}

// The saturation in floats, eight pixels at a time, for whole factors. A channel's result is c x factor +
// grey x (1 - factor) give or take the doubles' rounding, and c x factor is a whole number: so where grey x
// (1 - factor), worked out in floats, lies further than `margin` (IntegerFactorMargin) from a whole number, the
// doubles' result lies strictly between the same two whole numbers as c x factor + its floor and that plus one,
// and converts as that floor does (one up when below zero, toward zero). A pixel whose grey x (1 - factor) lies
// nearer is left to the doubles: its place and colour go into `redo` and `was`. Returns how many pixels it did
// (whole eights).
TRENNIC_WIDE inline __m256i WideChannelOrder(int k) {
  const __m128i lane = _mm_setr_epi32(-256 | k, -256 | (4 + k), -256 | (8 + k), -256 | (12 + k));
  return _mm256_set_m128i(lane, lane);
}
TRENNIC_WIDE inline __m256 WideClamped(__m256 t) {
  return _mm256_min_ps(_mm256_max_ps(t, _mm256_setzero_ps()), _mm256_set1_ps(254.0f));
}
// Below zero one up, then toward zero, its low byte: as the doubles' value just above a whole number converts.
TRENNIC_WIDE inline __m256i WideConverted(__m256 t) {
  const __m256i v = _mm256_cvttps_epi32(t);
  return _mm256_and_si256(_mm256_sub_epi32(v, _mm256_srai_epi32(v, 31)), _mm256_set1_epi32(0xFF));
}

// For each set of lanes (a bit each), the lanes in order, then 0s: where a permutation packs them to the front.
struct PackOrders {
  uint64_t of[256];  // a byte a place
  constexpr PackOrders() : of() {
    for (uint32_t lanes = 0; lanes < 256; ++lanes) {
      int place = 0;
      for (uint32_t lane = 0; lane < 8; ++lane)
        if (lanes >> lane & 1) of[lanes] |= uint64_t{lane} << (8 * place++);
    }
  }
};
constexpr PackOrders kPackOrders;

// kOften: an unsure pixel comes in one vector in eight or more (the larger factors); then they are packed every
// time, with no test to guess wrong. The channels are taken out by a byte shuffle, the squares (exact) summed and
// a channel's c x factor + the floor (exact) made by fused multiply-adds; clamped, the three results of 0..254
// make one whole number below 2^24 in floats, converted once.
template <bool kOften, bool kClamp>
TRENNIC_WIDE int SaturateWholeFactorWide(uint32_t* px, int count, float factor, float margin, uint32_t* redo,
                                         uint32_t* was, int& redoCount) {
  const __m256i laneNumbers = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i channel0 = WideChannelOrder(0), channel1 = WideChannelOrder(1), channel2 = WideChannelOrder(2);
  const __m256i byte3 = _mm256_set1_epi32(static_cast<int>(~kColourBits));
  const __m256 f = _mm256_set1_ps(factor), rest = _mm256_set1_ps(1.0f - factor), w0 = _mm256_set1_ps(0.299f),
               w1 = _mm256_set1_ps(0.587f), w2 = _mm256_set1_ps(0.114f), low = _mm256_set1_ps(margin),
               high = _mm256_set1_ps(1.0f - margin);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px + i));
    const __m256 c0 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(in, channel0));
    const __m256 c1 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(in, channel1));
    const __m256 c2 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(in, channel2));
    const __m256 square = _mm256_fmadd_ps(_mm256_mul_ps(c2, c2), w2,
                                          _mm256_fmadd_ps(_mm256_mul_ps(c1, c1), w1, _mm256_mul_ps(_mm256_mul_ps(c0, c0), w0)));
    const __m256 part = _mm256_mul_ps(_mm256_sqrt_ps(square), rest);
    const __m256 floorPart = _mm256_floor_ps(part);
    const __m256 fraction = _mm256_sub_ps(part, floorPart);
    const __m256 unsure =
        _mm256_or_ps(_mm256_cmp_ps(fraction, low, _CMP_LT_OQ), _mm256_cmp_ps(fraction, high, _CMP_GT_OQ));
    const __m256 t0 = _mm256_fmadd_ps(c0, f, floorPart), t1 = _mm256_fmadd_ps(c1, f, floorPart),
                 t2 = _mm256_fmadd_ps(c2, f, floorPart);
    __m256i colour;
    if constexpr (kClamp) {
      colour = _mm256_cvttps_epi32(_mm256_fmadd_ps(WideClamped(t2), _mm256_set1_ps(65536.0f),
                                                   _mm256_fmadd_ps(WideClamped(t1), _mm256_set1_ps(256.0f), WideClamped(t0))));
    } else {
      colour = _mm256_or_si256(WideConverted(t0), _mm256_or_si256(_mm256_slli_epi32(WideConverted(t1), 8),
                                                                 _mm256_slli_epi32(WideConverted(t2), 16)));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(px + i), _mm256_or_si256(colour, _mm256_and_si256(in, byte3)));
    const uint32_t lanes = static_cast<uint32_t>(_mm256_movemask_ps(unsure));
    // Eight lanes written, the unsure ones first; the buffers have room past the last pixel.
    if (kOften || lanes != 0) {
      const __m256i order = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kPackOrders.of[lanes])));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(was + redoCount), _mm256_permutevar8x32_epi32(in, order));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(redo + redoCount),
                          _mm256_permutevar8x32_epi32(_mm256_add_epi32(laneNumbers, _mm256_set1_epi32(i)), order));
      redoCount += __builtin_popcount(lanes);
    }
  }
  return i;
}

#define TRENNIC_WIDEST __attribute__((target("avx512f,avx512bw")))

// The same, sixteen pixels at a time, in as few operations as the 512-bit instructions allow: the channels taken
// out by a byte shuffle, the squares exact and summed by fused multiply-adds, a channel's result c x factor +
// the floor in one (whole numbers below 2^24, so exact), and the results put together without masking each.
// Clamped, three results of 0..254 make one whole number below 2^24 in floats, converted once; kept as low
// bytes, each converted and put in its byte by bitwise selects. The pixels left to the doubles are packed side
// by side in one step.
TRENNIC_WIDEST inline __m512i WidestChannelOrder(int k) {
  return _mm512_set4_epi32(-256 | (12 + k), -256 | (8 + k), -256 | (4 + k), -256 | k);
}
TRENNIC_WIDEST inline __m512 WidestClamped(__m512 t) {
  return _mm512_min_ps(_mm512_max_ps(t, _mm512_setzero_ps()), _mm512_set1_ps(254.0f));
}
// Below zero one up, then toward zero: as the doubles' value just above a whole number converts.
TRENNIC_WIDEST inline __m512i WidestConverted(__m512 t) {
  const __m512i v = _mm512_cvttps_epi32(t);
  return _mm512_sub_epi32(v, _mm512_srai_epi32(v, 31));
}

template <bool kOften, bool kClamp>
TRENNIC_WIDEST int SaturateWholeFactorWidest(uint32_t* px, int count, float factor, float margin, uint32_t* redo,
                                             uint32_t* was, int& redoCount) {
  const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  // Byte k of each pixel into the low byte of its lane, the rest cleared.
  const __m512i channel0 = WidestChannelOrder(0), channel1 = WidestChannelOrder(1), channel2 = WidestChannelOrder(2);
  const __m512i colourBits = _mm512_set1_epi32(static_cast<int>(kColourBits));
  const __m512 f = _mm512_set1_ps(factor), rest = _mm512_set1_ps(1.0f - factor), w0 = _mm512_set1_ps(0.299f),
               w1 = _mm512_set1_ps(0.587f), w2 = _mm512_set1_ps(0.114f);
  // Sure where low <= fraction <= high: for floats from 0 up their bits compare as unsigned whole numbers do, and
  // a NaN's or a negative's bits fall outside.
  const __m512i lowBits = _mm512_set1_epi32(std::bit_cast<int32_t>(margin)),
                sureSpan = _mm512_set1_epi32(std::bit_cast<int32_t>(1.0f - margin) - std::bit_cast<int32_t>(margin));
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m512i in = _mm512_loadu_si512(px + i);
    const __m512 c0 = _mm512_cvtepi32_ps(_mm512_shuffle_epi8(in, channel0));
    const __m512 c1 = _mm512_cvtepi32_ps(_mm512_shuffle_epi8(in, channel1));
    const __m512 c2 = _mm512_cvtepi32_ps(_mm512_shuffle_epi8(in, channel2));
    const __m512 square = _mm512_fmadd_ps(_mm512_mul_ps(c2, c2), w2,
                                          _mm512_fmadd_ps(_mm512_mul_ps(c1, c1), w1, _mm512_mul_ps(_mm512_mul_ps(c0, c0), w0)));
    const __m512 part = _mm512_mul_ps(_mm512_sqrt_ps(square), rest);
    const __m512 floorPart = _mm512_roundscale_ps(part, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    const __m512i fraction = _mm512_castps_si512(_mm512_sub_ps(part, floorPart));
    const __mmask16 unsure = _mm512_cmpgt_epu32_mask(_mm512_sub_epi32(fraction, lowBits), sureSpan);
    const __m512 t0 = _mm512_fmadd_ps(c0, f, floorPart), t1 = _mm512_fmadd_ps(c1, f, floorPart),
                 t2 = _mm512_fmadd_ps(c2, f, floorPart);
    __m512i colour;
    if constexpr (kClamp) {
      colour = _mm512_cvttps_epi32(_mm512_fmadd_ps(WidestClamped(t2), _mm512_set1_ps(65536.0f),
                                                   _mm512_fmadd_ps(WidestClamped(t1), _mm512_set1_ps(256.0f), WidestClamped(t0))));
    } else {
      // Bitwise selects (0xCA: the first operand's bits choose between the second's and the third's).
      colour = _mm512_ternarylogic_epi32(_mm512_set1_epi32(0xFF), WidestConverted(t0), _mm512_slli_epi32(WidestConverted(t1), 8), 0xCA);
      colour = _mm512_ternarylogic_epi32(_mm512_set1_epi32(0xFFFF), colour, _mm512_slli_epi32(WidestConverted(t2), 16), 0xCA);
    }
    _mm512_storeu_si512(px + i, _mm512_ternarylogic_epi32(colourBits, colour, in, 0xCA));
    // Sixteen lanes written, the unsure ones first (the buffers have room past the last pixel). Where they come
    // often, every time: a test would guess wrong as often.
    if (kOften || unsure != 0) {
      _mm512_storeu_si512(was + redoCount, _mm512_maskz_compress_epi32(unsure, in));
      _mm512_storeu_si512(redo + redoCount, _mm512_maskz_compress_epi32(unsure, _mm512_add_epi32(lanes, _mm512_set1_epi32(i))));
      redoCount += __builtin_popcount(unsure);
    }
  }
  return i;
}
#endif

// How near grey x (1 - factor) in floats may lie to the doubles' value, with u = 2^-24 the floats' rounding step:
// the grey's square is off by at most 4u of itself (weights, products, sums; the channels' squares are exact),
// the grey by 3u of itself (at most 255 x 3u), the product by |1 - factor| times that and u of itself; twice
// that, and a little for the doubles' own rounding. Whole factors up to 256 only (c x factor and the floor stay
// exact in floats); 0 for others, which go through the doubles throughout.
float IntegerFactorMargin(double factor) {
  constexpr double u = 1.0 / (1 << 24);
  if (!(std::fabs(factor) <= 256.0) || factor != std::floor(factor)) return 0.0f;
  return static_cast<float>(2.0 * (4.0 * u * 255.0 * std::fabs(1.0 - factor)) + 1.0 / (1 << 20));
}

// The doubles' form on the widest vectors allowed, pixel by pixel for the rest.
void SaturateDoubles([[maybe_unused]] Vectors widest, uint32_t* px, int count, double factor, Store store) {
  int i = 0;
#if defined(TRENNIC_WIDE_VECTORS)
  if (widest >= Vectors::k256) i = SaturateWideRun(px, count, factor, store);
#endif
#if defined(__SSE2__)
  i += SaturateNarrowRun(px + i, count - i, factor, store);
#endif
  for (; i < count; ++i) px[i] = SaturatePixel(px[i], factor, store);
}

// The floats' form for whole factors; returns how many pixels it did.
int SaturateWholeFactor([[maybe_unused]] Vectors widest, uint32_t* px, int count, float factor, float margin, bool clamp,
                        uint32_t* redo, uint32_t* was, int& redoCount) {
#if defined(TRENNIC_WIDE_VECTORS)
  // About the chance of an unsure pixel in a vector of sixteen (twice the margin a pixel), and of eight.
  const bool often16 = 16 * 2 * margin > 1.0f / 8, often8 = 8 * 2 * margin > 1.0f / 8;
  if (widest == Vectors::k512) {
    const auto run = often16 ? (clamp ? SaturateWholeFactorWidest<true, true> : SaturateWholeFactorWidest<true, false>)
                             : (clamp ? SaturateWholeFactorWidest<false, true> : SaturateWholeFactorWidest<false, false>);
    return run(px, count, factor, margin, redo, was, redoCount);
  }
  if (widest == Vectors::k256) {
    const auto run = often8 ? (clamp ? SaturateWholeFactorWide<true, true> : SaturateWholeFactorWide<true, false>)
                            : (clamp ? SaturateWholeFactorWide<false, true> : SaturateWholeFactorWide<false, false>);
    return run(px, count, factor, margin, redo, was, redoCount);
  }
#endif
#if defined(__SSE2__)
  return SaturateWholeFactorNarrow(px, count, factor, margin, clamp, redo, was, redoCount);
#else
  return 0;
#endif
}

// ---- the half turn's tables ----

constexpr uint32_t kColours = 1u << 24, kPairs = 1u << 16;
constexpr double kHalfTurn = -180.0;

struct HalfTurnTables {
  // Bit arrays, read as 32-bit words too (bit i is bit i % 32 of word i / 32 on this little-endian machine).
  // colourBits: two bits a colour at 2 x CubeIndex, the largest channel's (its pair's) and the middle one's, so
  // that one fetch gives both.
  std::unique_ptr<uint32_t[]> pairBits, colourBits;
  bool ready = false;
};
HalfTurnTables& Tables() {
  static HalfTurnTables tables;
  return tables;
}

uint32_t Bit(const uint32_t* bits, uint32_t index) { return (bits[index >> 5] >> (index & 31)) & 1; }

// Where a colour's bits lie in the colour table: the table is cut into cubes of 8 x 8 x 8 colours, 128 bytes
// each, so that the colours of a patch of the picture, which differ by a few steps on each channel, share a few
// lines instead of one line apiece: the high five bits of the channels number the cube (c0 + 32 c1 + 1024 c2 of
// them), the low three place the colour in it (c0 + 8 c1 + 64 c2). The vector forms make both numbers by
// multiply-adds of bytes (kInCubeBytes and the rest below).
constexpr uint32_t CubeIndex(uint32_t colour) {
  const uint32_t c0 = colour & 0xFF, c1 = (colour >> 8) & 0xFF, c2 = (colour >> 16) & 0xFF;
  return ((c0 >> 3) + 32 * (c1 >> 3) + 1024 * (c2 >> 3)) << 9 | ((c0 & 7) + 8 * (c1 & 7) + 64 * (c2 & 7));
}

uint32_t Turned(uint32_t c, uint32_t max, uint32_t min, uint32_t lowerMax, uint32_t lowerMiddle) {
  return max + min - c - (c == max ? lowerMax : c == min ? 0 : lowerMiddle);
}

// ShiftHue on a pixel's bytes 0, 1, 2, its results truncated.
void ShiftHueBytes(uint32_t p, double degrees, int32_t out[3]) {
  double c0 = Channel(p, 0), c1 = Channel(p, 1), c2 = Channel(p, 2);
  ShiftHue(&c0, &c1, &c2, degrees);
  out[0] = Truncate(c0);
  out[1] = Truncate(c1);
  out[2] = Truncate(c2);
}

// The tables hold what ShiftHue's double arithmetic gives; where the doubles are wider than they are written
// (x87 code), no copy of that arithmetic is sure to round alike, and the hue goes through ShiftHue itself.
#if defined(__SSE2_MATH__)
constexpr bool kHalfTurnTablesUsable = true;
#else
constexpr bool kHalfTurnTablesUsable = false;
#endif

// ShiftHue(-180) as its RGB to HSV and back does it, operation for operation, for the 32 colours of one word of
// the table (bytes 1 and 2 the same, byte 0 running), four at a time in vectors of GCC's own, each lane doing the
// scalar operations in the scalar order; the wrap of the hue is left out where it changes nothing (the turned hue
// lies within -180..180). The bits of the colours whose middle channel comes out one below max + min - middle.
using Doubles = double __attribute__((vector_size(32)));
using Masks = int64_t __attribute__((vector_size(32)));  // what comparisons of Doubles give
using Ints = int32_t __attribute__((vector_size(16)));

struct Units {
  alignas(32) double of[256 + 32];  // v / 255
  Units() {
    for (int v = 0; v < 256 + 32; ++v) of[v] = v / 255.0;
  }
};
const Units& UnitTable() {
  static const Units units;
  return units;
}

[[gnu::always_inline]] inline uint32_t HalfTurnLowerMiddles(uint32_t firstByte0, uint32_t c1, uint32_t c2) {
  const Units& units = UnitTable();
  const double green1 = units.of[c1], blue1 = units.of[c2];
  const Doubles green = {green1, green1, green1, green1}, blue = {blue1, blue1, blue1, blue1};
  const Doubles zero = {}, one = zero + 1.0, byte1 = zero + c1, byte2 = zero + c2;
  uint32_t bits = 0;
  for (uint32_t k = 0; k < 32; k += 4) {
    const uint32_t c0 = firstByte0 + k;
    Doubles red;
    std::memcpy(&red, &units.of[c0], sizeof red);
    const Doubles byte0 = Doubles{0, 1, 2, 3} + c0;
    const Doubles max = red > green ? (red > blue ? red : blue) : (green > blue ? green : blue);
    const Doubles min = red < green ? (red < blue ? red : blue) : (green < blue ? green : blue);
    const Doubles delta = max - min;
    const Masks isRed = red == max, isGreen = ~isRed & (green == max);
    const Doubles across = isRed ? green - blue : isGreen ? blue - red : red - green;
    const Doubles quotient = across / delta;
    const Doubles sector = isRed ? quotient : isGreen ? quotient + 2.0 : quotient + 4.0;
    Doubles hue = 60.0 * sector;
    hue = hue < 0.0 ? hue + 360.0 : hue;
    const Doubles saturation = delta / max, value = max;
    hue = hue + kHalfTurn;
    hue = hue < 0.0 ? hue + 360.0 : hue;
    const Doubles sectors = hue >= 360.0 ? zero : hue / 60.0;
    const Doubles i = __builtin_convertvector(__builtin_convertvector(sectors, Ints), Doubles);  // toward zero
    const Doubles f = sectors - i;
    const Doubles p = value * (1.0 - saturation);
    const Doubles q = value * (1.0 - saturation * f);
    const Doubles t = value * (1.0 - saturation * (1.0 - f));
    // HsvToRgb's six cases, channel by channel (its default case is sector 5).
    const Doubles out0 = ((i == 0.0) | (i >= 5.0)) ? value : (i == 1.0) ? q : ((i == 2.0) | (i == 3.0)) ? p : t;
    const Doubles out1 = (i == 0.0) ? t : ((i == 1.0) | (i == 2.0)) ? value : (i == 3.0) ? q : p;
    const Doubles out2 = ((i == 0.0) | (i == 1.0)) ? p : (i == 2.0) ? t : ((i == 3.0) | (i == 4.0)) ? value : q;
    const Masks middle0 = (red != max) & (red != min), middle1 = (green != max) & (green != min),
                middle2 = (blue != max) & (blue != min);
    Doubles middle = middle0 ? out0 : middle1 ? out1 : out2;
    middle = middle < 0.0 ? zero : 1.0 < middle ? one : middle;  // std::clamp(middle, 0.0, 1.0)
    const Doubles result = __builtin_convertvector(__builtin_convertvector(middle * 255.0, Ints), Doubles);
    // max + min - middle in bytes (whole numbers, exact as doubles).
    const Doubles maxByte = byte0 > byte1 ? (byte0 > byte2 ? byte0 : byte2) : (byte1 > byte2 ? byte1 : byte2);
    const Doubles minByte = byte0 < byte1 ? (byte0 < byte2 ? byte0 : byte2) : (byte1 < byte2 ? byte1 : byte2);
    const Doubles middleByte = middle0 ? byte0 : middle1 ? byte1 : byte2;
    const Masks lower = (middle0 | middle1 | middle2) & (result + 1.0 == maxByte + minByte - middleByte);
    for (int lane = 0; lane < 4; ++lane) bits |= static_cast<uint32_t>(lower[lane] & 1) << (k + lane);
  }
  return bits;
}

uint32_t HalfTurnLowerMiddlesNarrow(uint32_t c0, uint32_t c1, uint32_t c2) { return HalfTurnLowerMiddles(c0, c1, c2); }
#if defined(TRENNIC_WIDE_VECTORS)
TRENNIC_WIDE uint32_t HalfTurnLowerMiddlesWide(uint32_t c0, uint32_t c1, uint32_t c2) {
  return HalfTurnLowerMiddles(c0, c1, c2);
}
#endif

#if defined(__SSE2__)
// max + min - c, one lower by the largest channel's bit where c is the largest and by the middle's where it is
// neither the largest nor the smallest.
inline __m128i NarrowTurned(__m128i c, __m128i max, __m128i min, __m128i lowerMax, __m128i lowerMiddle) {
  const __m128i isMax = _mm_cmpeq_epi32(c, max), isMin = _mm_cmpeq_epi32(c, min);
  const __m128i lower =
      _mm_or_si128(_mm_and_si128(isMax, lowerMax), _mm_andnot_si128(_mm_or_si128(isMax, isMin), lowerMiddle));
  return _mm_sub_epi32(_mm_sub_epi32(_mm_add_epi32(max, min), c), lower);
}

// Four pixels at a time with SSE2 alone, the table's bits fetched one by one.
int HalfTurnNarrowRun(uint32_t* px, int count) {
  const uint32_t* colours = Tables().colourBits.get();
  const __m128i byte = _mm_set1_epi32(0xFF), one = _mm_set1_epi32(1);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
    const __m128i c0 = _mm_and_si128(p, byte), c1 = _mm_and_si128(_mm_srli_epi32(p, 8), byte),
                  c2 = _mm_and_si128(_mm_srli_epi32(p, 16), byte);
    // Values below 256 in 32-bit lanes: the 16-bit maximum and minimum do.
    const __m128i max = _mm_max_epi16(c0, _mm_max_epi16(c1, c2)), min = _mm_min_epi16(c0, _mm_min_epi16(c1, c2));
    uint32_t bits[4];
    for (int k = 0; k < 4; ++k) {
      const uint32_t at = 2 * CubeIndex(px[i + k] & kColourBits);
      bits[k] = colours[at >> 5] >> (at & 31);
    }
    const __m128i both = _mm_setr_epi32(static_cast<int>(bits[0]), static_cast<int>(bits[1]), static_cast<int>(bits[2]),
                                        static_cast<int>(bits[3]));
    const __m128i lowerMax = _mm_and_si128(both, one), lowerMiddle = _mm_and_si128(_mm_srli_epi32(both, 1), one);
    const __m128i o0 = NarrowTurned(c0, max, min, lowerMax, lowerMiddle);
    const __m128i o1 = NarrowTurned(c1, max, min, lowerMax, lowerMiddle);
    const __m128i o2 = NarrowTurned(c2, max, min, lowerMax, lowerMiddle);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i),
                     _mm_or_si128(_mm_or_si128(o0, KeptByte3(p)), _mm_or_si128(_mm_slli_epi32(o1, 8), _mm_slli_epi32(o2, 16))));
  }
  return i;
}
#endif

// Pixel by pixel.
void HalfTurnEach(uint32_t* px, int count) {
  const uint32_t* colours = Tables().colourBits.get();
  for (int i = 0; i < count; ++i) {
    const uint32_t p = px[i];
    const uint32_t c0 = p & 0xFF, c1 = (p >> 8) & 0xFF, c2 = (p >> 16) & 0xFF;
    const uint32_t max = std::max(c0, std::max(c1, c2)), min = std::min(c0, std::min(c1, c2));
    const uint32_t at = 2 * CubeIndex(p & kColourBits);
    const uint32_t lowerMax = Bit(colours, at), lowerMiddle = Bit(colours, at + 1);
    px[i] = (p & ~kColourBits) | Turned(c0, max, min, lowerMax, lowerMiddle) |
            Turned(c1, max, min, lowerMax, lowerMiddle) << 8 | Turned(c2, max, min, lowerMax, lowerMiddle) << 16;
  }
}

#if defined(TRENNIC_WIDE_VECTORS)
// The vector forms work on each pixel's bytes side by side. The largest and smallest channel come to byte 0 by two
// byte-wise maximums (minimums) with the pixel shifted down by one and two bytes, and are spread over bytes 0..2;
// then (max - c) + min - lower on whole words leaves each channel's result in its byte, as no byte of it goes
// below 0 or past 255 on the way. A channel equal to the largest takes the largest one's bit, one equal to the
// smallest none, the middle one the middle one's bit.
//
// CubeIndex by multiply-adds: the low three bits of the channels, one a byte, weighed 1 and 8 in pairs of bytes,
// then the pairs 1 and 64; the high five bits weighed 1 and 32, then 1 and 1024.
inline constexpr int32_t kInCubeBytes = 0x00010801, kInCubePairs = 64 << 16 | 1;
inline constexpr int32_t kCubeBytes = 0x00012001, kCubePairs = 1024 << 16 | 1;

// Bytes 0, 1, 2 of each pixel's word spread over bytes 0..2, byte 3 cleared; in each 128-bit lane.
inline constexpr int32_t kSpreadByte0[4] = {static_cast<int32_t>(0x80000000), static_cast<int32_t>(0x80040404),
                                            static_cast<int32_t>(0x80080808), static_cast<int32_t>(0x800C0C0C)};

TRENNIC_WIDE inline __m256i WideCubeIndex(__m256i p) {
  const __m256i low = _mm256_and_si256(p, _mm256_set1_epi32(0x070707)),
                high = _mm256_and_si256(_mm256_srli_epi32(p, 3), _mm256_set1_epi32(0x1F1F1F));
  const __m256i inCube = _mm256_madd_epi16(_mm256_maddubs_epi16(low, _mm256_set1_epi32(kInCubeBytes)), _mm256_set1_epi32(kInCubePairs));
  const __m256i cube = _mm256_madd_epi16(_mm256_maddubs_epi16(high, _mm256_set1_epi32(kCubeBytes)), _mm256_set1_epi32(kCubePairs));
  return _mm256_or_si256(_mm256_slli_epi32(cube, 9), inCube);
}

// Eight pixels at a time, the two bits of each fetched by one gather.
TRENNIC_WIDE int HalfTurnWide(uint32_t* px, int count) {
  const int* colours = reinterpret_cast<const int*>(Tables().colourBits.get());
  const __m256i spread = _mm256_setr_epi32(kSpreadByte0[0], kSpreadByte0[1], kSpreadByte0[2], kSpreadByte0[3],
                                           kSpreadByte0[0], kSpreadByte0[1], kSpreadByte0[2], kSpreadByte0[3]);
  const __m256i bit0s = _mm256_set1_epi32(0x010101), low5 = _mm256_set1_epi32(31),
                colourBits = _mm256_set1_epi32(static_cast<int>(kColourBits));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px + i));
    const __m256i down1 = _mm256_srli_epi32(p, 8), down2 = _mm256_srli_epi32(p, 16);
    const __m256i max = _mm256_shuffle_epi8(_mm256_max_epu8(_mm256_max_epu8(p, down1), down2), spread);
    const __m256i min = _mm256_shuffle_epi8(_mm256_min_epu8(_mm256_min_epu8(p, down1), down2), spread);
    const __m256i at = _mm256_slli_epi32(WideCubeIndex(p), 1);
    const __m256i bits = _mm256_srlv_epi32(_mm256_i32gather_epi32(colours, _mm256_srli_epi32(at, 5), 4),
                                           _mm256_and_si256(at, low5));
    // Both bits in each of bytes 0..2: the largest one's at bit 0, the middle one's at bit 1.
    const __m256i both = _mm256_shuffle_epi8(bits, spread);
    const __m256i isMax = _mm256_cmpeq_epi8(p, max), isMin = _mm256_cmpeq_epi8(p, min);
    const __m256i chosen = _mm256_blendv_epi8(_mm256_srli_epi32(both, 1), both, isMax);
    const __m256i lower = _mm256_andnot_si256(isMin, _mm256_and_si256(chosen, bit0s));
    const __m256i turned = _mm256_sub_epi32(_mm256_add_epi32(_mm256_sub_epi32(max, p), min), lower);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(px + i),
                        _mm256_or_si256(_mm256_and_si256(turned, colourBits), _mm256_andnot_si256(colourBits, p)));
  }
  return i;
}

TRENNIC_WIDEST inline __m512i WidestCubeIndex(__m512i p) {
  const __m512i low = _mm512_and_si512(p, _mm512_set1_epi32(0x070707)),
                high = _mm512_and_si512(_mm512_srli_epi32(p, 3), _mm512_set1_epi32(0x1F1F1F));
  const __m512i inCube = _mm512_madd_epi16(_mm512_maddubs_epi16(low, _mm512_set1_epi32(kInCubeBytes)), _mm512_set1_epi32(kInCubePairs));
  const __m512i cube = _mm512_madd_epi16(_mm512_maddubs_epi16(high, _mm512_set1_epi32(kCubeBytes)), _mm512_set1_epi32(kCubePairs));
  return _mm512_or_si512(_mm512_slli_epi32(cube, 9), inCube);
}

// Sixteen pixels at a time.
TRENNIC_WIDEST int HalfTurnWidest(uint32_t* px, int count) {
  const int* colours = reinterpret_cast<const int*>(Tables().colourBits.get());
  const __m512i spread = _mm512_set4_epi32(kSpreadByte0[3], kSpreadByte0[2], kSpreadByte0[1], kSpreadByte0[0]);
  const __m512i bit0s = _mm512_set1_epi32(0x010101), low5 = _mm512_set1_epi32(31),
                colourBits = _mm512_set1_epi32(static_cast<int>(kColourBits));
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m512i p = _mm512_loadu_si512(px + i);
    const __m512i down1 = _mm512_srli_epi32(p, 8), down2 = _mm512_srli_epi32(p, 16);
    const __m512i max = _mm512_shuffle_epi8(_mm512_max_epu8(_mm512_max_epu8(p, down1), down2), spread);
    const __m512i min = _mm512_shuffle_epi8(_mm512_min_epu8(_mm512_min_epu8(p, down1), down2), spread);
    const __m512i at = _mm512_slli_epi32(WidestCubeIndex(p), 1);
    const __m512i bits = _mm512_srlv_epi32(_mm512_i32gather_epi32(_mm512_srli_epi32(at, 5), colours, 4),
                                           _mm512_and_si512(at, low5));
    const __m512i both = _mm512_shuffle_epi8(bits, spread);
    const __m512i chosen = _mm512_mask_blend_epi8(_mm512_cmpeq_epi8_mask(p, max), _mm512_srli_epi32(both, 1), both);
    const __m512i lower = _mm512_maskz_mov_epi8(_mm512_cmpneq_epi8_mask(p, min), _mm512_and_si512(chosen, bit0s));
    const __m512i turned = _mm512_sub_epi32(_mm512_add_epi32(_mm512_sub_epi32(max, p), min), lower);
    _mm512_storeu_si512(px + i, _mm512_ternarylogic_epi32(colourBits, turned, p, 0xCA));
  }
  return i;
}
#endif

}  // namespace

void LoadRow(const uint8_t* row, int width, int x0, int x1, bool mirror, uint32_t* out) {
  if (x1 <= x0) return;
  if (!mirror) {
    std::memcpy(out + x0, row + static_cast<ptrdiff_t>(x0) * 4, static_cast<size_t>(x1 - x0) * 4);
    return;
  }
  int x = x0;
#if defined(__SSE2__)
  // Four pixels from the other end, in reverse order.
  for (; x + 4 <= x1; x += 4) {
    const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + static_cast<ptrdiff_t>(width - 4 - x) * 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_shuffle_epi32(from, _MM_SHUFFLE(0, 1, 2, 3)));
  }
#endif
  for (; x < x1; ++x) std::memcpy(&out[x], row + static_cast<ptrdiff_t>(width - 1 - x) * 4, 4);
}

void StoreRow(uint8_t* row, int x0, int x1, const uint32_t* in) {
  int x = x0;
#if defined(__SSE2__)
  const __m128i colour = _mm_set1_epi32(static_cast<int>(kColourBits));
  for (; x + 4 <= x1; x += 4) {
    auto* at = reinterpret_cast<__m128i*>(row + static_cast<ptrdiff_t>(x) * 4);
    const __m128i kept = _mm_andnot_si128(colour, _mm_loadu_si128(at));
    _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)), colour), kept));
  }
#endif
  for (; x < x1; ++x) {
    uint32_t pixel;
    std::memcpy(&pixel, row + static_cast<ptrdiff_t>(x) * 4, 4);
    pixel = (in[x] & kColourBits) | (pixel & ~kColourBits);
    std::memcpy(row + static_cast<ptrdiff_t>(x) * 4, &pixel, 4);
  }
}

void MirrorRow(uint8_t* row, int width) {
  uint32_t* px = reinterpret_cast<uint32_t*>(row);
  int x = 0, other = width - 1;  // the pixels still to swap: x .. other
#if defined(__SSE2__)
  // Four from each end, each four turned round, their colours exchanged.
  const __m128i colour = _mm_set1_epi32(static_cast<int>(kColourBits));
  for (; other - x + 1 >= 8; x += 4, other -= 4) {
    auto* left = reinterpret_cast<__m128i*>(px + x);
    auto* right = reinterpret_cast<__m128i*>(px + other - 3);
    const __m128i a = _mm_loadu_si128(left), b = _mm_loadu_si128(right);
    const __m128i aTurned = _mm_shuffle_epi32(a, _MM_SHUFFLE(0, 1, 2, 3)), bTurned = _mm_shuffle_epi32(b, _MM_SHUFFLE(0, 1, 2, 3));
    _mm_storeu_si128(left, _mm_or_si128(_mm_and_si128(bTurned, colour), _mm_andnot_si128(colour, a)));
    _mm_storeu_si128(right, _mm_or_si128(_mm_and_si128(aTurned, colour), _mm_andnot_si128(colour, b)));
  }
#endif
  for (; x < other; ++x, --other) {
    const uint32_t a = px[x], b = px[other];
    px[x] = (b & kColourBits) | (a & ~kColourBits);
    px[other] = (a & kColourBits) | (b & ~kColourBits);
  }
}

void AndXor(uint32_t* px, int count, uint32_t keep, uint32_t flip) {
  keep |= ~kColourBits;
  flip &= kColourBits;
  for (int i = 0; i < count; ++i) px[i] = (px[i] & keep) ^ flip;
}

void SubtractSaturated(uint32_t* px, int count, uint32_t drop) {
  drop &= kColourBits;
  int i = 0;
#if defined(__SSE2__)
  const __m128i by = _mm_set1_epi32(static_cast<int>(drop));
  for (; i + 4 <= count; i += 4) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_subs_epu8(in, by));
  }
#endif
  for (; i < count; ++i) {
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
      const uint32_t v = Channel(px[i], c), d = Channel(drop, c);
      out |= (v < d ? 0 : v - d) << (8 * c);
    }
    px[i] = out;
  }
}

void ScaleChannels(uint32_t* px, int count, float factor) {
  int i = 0;
#if defined(__SSE2__)
  // A whole factor up to 128: each byte's product is a whole number below 2^15, exact in floats and in 16 bits,
  // and the pack to bytes holds it at 255 as the loop below does.
  if (factor >= 0.0f && factor <= 128.0f && factor == static_cast<float>(static_cast<int>(factor))) {
    const int16_t f = static_cast<int16_t>(factor);
    const __m128i by = _mm_setr_epi16(f, f, f, 1, f, f, f, 1), zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
      const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
      const __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(in, zero), by);
      const __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(in, zero), by);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_packus_epi16(lo, hi));
    }
  }
  // Sixteen bytes to four registers of four ints (a pixel each), each times the factor as floats, truncated
  // (exact: the products stay within the int range), at most 255, and packed back; byte 3 times 1.
  const __m128 f = _mm_setr_ps(factor, factor, factor, 1.0f);
  const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi32(255);
  const auto scaled = [&](__m128i v) {
    const __m128i t = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(v), f));
    const __m128i over = _mm_cmpgt_epi32(t, top);
    return _mm_or_si128(_mm_and_si128(over, top), _mm_andnot_si128(over, t));
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
    const __m128i lo = _mm_unpacklo_epi8(in, zero), hi = _mm_unpackhi_epi8(in, zero);
    const __m128i a = _mm_packs_epi32(scaled(_mm_unpacklo_epi16(lo, zero)), scaled(_mm_unpackhi_epi16(lo, zero)));
    const __m128i b = _mm_packs_epi32(scaled(_mm_unpacklo_epi16(hi, zero)), scaled(_mm_unpackhi_epi16(hi, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_packus_epi16(a, b));
  }
#endif
  for (; i < count; ++i) {
    uint32_t out = px[i] & ~kColourBits;
    for (int c = 0; c < 3; ++c)
      out |= static_cast<uint32_t>(std::min(255, Truncate(static_cast<float>(Channel(px[i], c)) * factor))) << (8 * c);
    px[i] = out;
  }
}

void MapChannels(uint32_t* px, int count, const ChannelMaps& maps) {
  const uint8_t *m0 = maps.channel[0], *m1 = maps.channel[1], *m2 = maps.channel[2];
  for (int i = 0; i < count; ++i) {
    const uint32_t p = px[i];
    px[i] = (p & ~kColourBits) | m0[p & 0xFF] | uint32_t{m1[(p >> 8) & 0xFF]} << 8 | uint32_t{m2[(p >> 16) & 0xFF]} << 16;
  }
}

void Saturate(uint32_t* px, int count, double factor, Store store) {
  const Vectors widest = Widest();
  const float margin = kFloatSaturationUsable ? IntegerFactorMargin(factor) : 0.0f;
  if (margin == 0.0f) {
    SaturateDoubles(widest, px, count, factor, store);
    return;
  }
  // A stretch at a time, so the pixels the doubles redo fit in buffers of their own size (and a vector's more).
  // Those pixels, and the few past the last whole vector, go through the doubles side by side, their count
  // rounded up to whole vectors of them.
  constexpr int kStretch = 512;
  uint32_t redo[kStretch + 16], was[kStretch + 16];
  for (int i = 0; i < count; i += kStretch) {
    const int n = std::min(kStretch, count - i);
    int redoCount = 0;
    const int done = SaturateWholeFactor(widest, px + i, n, static_cast<float>(factor), margin,
                                         store == Store::kClampTo254, redo, was, redoCount);
    for (int k = done; k < n; ++k, ++redoCount) {
      redo[redoCount] = static_cast<uint32_t>(k);
      was[redoCount] = px[i + k];
    }
    const int rounded = (redoCount + 3) & ~3;
    std::fill(was + redoCount, was + rounded, 0u);
    SaturateDoubles(widest, was, rounded, factor, store);
    for (int k = 0; k < redoCount; ++k) px[i + redo[k]] = was[k];
  }
}

void PrepareHalfTurnTables() {
  HalfTurnTables& t = Tables();
  if (!kHalfTurnTablesUsable) return;
  if (!t.pairBits) t.pairBits.reset(new uint32_t[kPairs / 32]());
  if (!t.colourBits) t.colourBits.reset(new uint32_t[kColours * 2 / 32]());
  UnitTable();
  // The largest channel's result depends on the largest and smallest values alone: one colour a pair tells it.
  for (uint32_t max = 1; max < 256; ++max)
    for (uint32_t min = 0; min < max; ++min) {
      int32_t out[3];
      ShiftHueBytes(max | min << 8 | min << 16, kHalfTurn, out);
      const uint32_t pair = max << 8 | min;
      if (out[0] + 1 == static_cast<int32_t>(min)) t.pairBits[pair >> 5] |= 1u << (pair & 31);
    }
}

void BuildHalfTurnPart(int part) {
  HalfTurnTables& t = Tables();
  if (!t.colourBits) return;
  uint32_t (*lowerMiddles)(uint32_t, uint32_t, uint32_t) = HalfTurnLowerMiddlesNarrow;
#if defined(TRENNIC_WIDE_VECTORS)
  if (Widest() >= Vectors::k256) lowerMiddles = HalfTurnLowerMiddlesWide;
#endif
  // 32 colours of a row of byte 0 fall into four cubes, sixteen bits in each (eight colours' two bits); the
  // parts' cubes are their own.
  uint16_t* halves = reinterpret_cast<uint16_t*>(t.colourBits.get());
  const uint32_t first = static_cast<uint32_t>(part) * (kColours / kHalfTurnParts);
  for (uint32_t colour = first; colour < first + kColours / kHalfTurnParts; colour += 32) {
    const uint32_t middles = lowerMiddles(Channel(colour, 0), Channel(colour, 1), Channel(colour, 2));
    for (uint32_t k = 0; k < 4; ++k) {
      uint32_t both = 0;
      for (uint32_t j = 0; j < 8; ++j) {
        const uint32_t c0 = Channel(colour, 0) + 8 * k + j, c1 = Channel(colour, 1), c2 = Channel(colour, 2);
        const uint32_t max = std::max(c0, std::max(c1, c2)), min = std::min(c0, std::min(c1, c2));
        both |= (Bit(t.pairBits.get(), max << 8 | min) | ((middles >> (8 * k + j)) & 1) << 1) << (2 * j);
      }
      halves[CubeIndex(colour + 8 * k) >> 3] = static_cast<uint16_t>(both);
    }
  }
}

void FinishHalfTurnTables() { Tables().ready = kHalfTurnTablesUsable && Tables().colourBits != nullptr; }

bool HalfTurnTablesReady() { return Tables().ready; }

void HalfTurnHue(uint32_t* px, int count) {
  int i = 0;
#if defined(TRENNIC_WIDE_VECTORS)
  const Vectors widest = Widest();
  if (widest == Vectors::k512) i = HalfTurnWidest(px, count);
  if (widest == Vectors::k256) i = HalfTurnWide(px, count);
#endif
#if defined(__SSE2__)
  i += HalfTurnNarrowRun(px + i, count - i);
#endif
  HalfTurnEach(px + i, count - i);
}

void ShiftHueOfEach(uint32_t* px, int count, double degrees) {
  for (int i = 0; i < count; ++i) {
    int32_t out[3];
    ShiftHueBytes(px[i], degrees, out);
    px[i] = (px[i] & ~kColourBits) | static_cast<uint8_t>(out[0]) | uint32_t{static_cast<uint8_t>(out[1])} << 8 |
            uint32_t{static_cast<uint8_t>(out[2])} << 16;
  }
}

void LimitVectors(Vectors widest) { g_WidestAllowed = widest; }

}  // namespace ScreenFilterRows
