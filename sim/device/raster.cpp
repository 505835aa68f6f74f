// The simulated device's drawing: indexed triangle lists through the fixed-function pipeline into the BGRA
// frame buffer. Transformed by world x view x projection, clipped at the near and far planes, culled, sampled at
// integer pixel positions with the top-left rule, shaded by the texture stages, alpha-tested, depth-tested and
// blended. Lighting, fog, specular and stencil are not simulated.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "sim/device/objects.h"
#include "sim/draw_log.h"
#include "sim/profile.h"
#include "sim/state.h"

namespace sim::device {
namespace {

using namespace kit;

struct ClipVertex {
  float pos[4];  // clip space
  float colour[4];  // b, g, r, a in 0..255
  float uv[2];
};

struct ScreenVertex {
  float x, y, z, invW;
  float rawColour[4];  // as the vertex gave it
  float colour[4];  // divided by w
  float uv[2];      // divided by w
};

struct Pipeline {
  const DeviceState* state;
  uint32_t* frame;
  float* depth;
  int frameWidth, frameHeight;
  int clipLeft, clipTop, clipRight, clipBottom;  // inclusive pixel range
  bool usesTexture;
  bool quick;  // see QuickShading
  bool reference;  // every pixel through the plain per-pixel road (ReferenceRows), as the cross-check wants
  uint8_t shade, blend;  // ShadeKind and BlendKind of the draw's states
  const D3DTexture* textures[kTextureStageCount];  // null: samples white
  float boundsLeft, boundsTop, boundsRight, boundsBottom;
};

std::vector<float>& DepthBuffer() {
  static std::vector<float> depth;
  const Options& o = detail::S().options;
  const size_t n = static_cast<size_t>(o.width) * o.height;
  if (depth.size() != n) depth.assign(n, 1.0f);
  return depth;
}

D3DMatrix TransformOf(const DeviceState& s, uint32_t type) {
  const auto it = s.transforms.find(type);
  if (it != s.transforms.end()) return it->second;
  D3DMatrix m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

uint32_t Lerp255(uint32_t a, uint32_t b) { return (a * b + 127) / 255; }

// Float to int only after clamping in float: a coordinate far off the screen (or not a number) has no int.
int ClampToInt(float v, int lo, int hi) {
  if (!(v > static_cast<float>(lo))) return lo;
  if (!(v < static_cast<float>(hi))) return hi;
  return static_cast<int>(v);
}

// A colour channel 0..255, rounded.
uint32_t ChannelByte(float value) { return static_cast<uint32_t>(ClampToInt(value + 0.5f, 0, 255)); }

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// A texture coordinate in texels, floored, wrapped into 0..size-1 (wrap addressing).
uint32_t WrapTexel(float scaled, uint32_t size) {
  if (scaled >= 0 && scaled < static_cast<float>(size)) return static_cast<uint32_t>(scaled);
  if (!std::isfinite(scaled) || std::fabs(scaled) > 1e9f) return 0u;
  const int64_t m = static_cast<int64_t>(scaled) % static_cast<int64_t>(size);
  return static_cast<uint32_t>(m < 0 ? m + size : m);
}

uint32_t Sample(const D3DTexture* t, float u, float v) {
  if (t == nullptr) return 0xFFFFFFFF;
  const auto wrap = [](float c, uint32_t size) { return WrapTexel(std::floor(c * static_cast<float>(size)), size); };
  const uint32_t texel = t->levels[0][static_cast<size_t>(wrap(v, t->height)) * t->width + wrap(u, t->width)];
  return t->format == kFmtX8R8G8B8 ? texel | 0xFF000000 : texel;
}

// Sample's texels, with a coordinate inside the texture (nearly every one) taken without floor(): for a
// non-negative value below the size, truncation is the floor, and floor(x) lies in [0, size) exactly when x does.
struct Sampler {
  const uint32_t* texels = nullptr;  // null: white
  uint32_t width = 0, height = 0, alpha = 0;
  float widthF = 0, heightF = 0;

  Sampler() = default;
  explicit Sampler(const D3DTexture* t) {
    if (t == nullptr) return;
    texels = t->levels[0].data();
    width = t->width;
    height = t->height;
    widthF = static_cast<float>(width);
    heightF = static_cast<float>(height);
    alpha = t->format == kFmtX8R8G8B8 ? 0xFF000000 : 0;
  }
  static uint32_t Wrap(float c, float sizeF, uint32_t size) {
    const float scaled = c * sizeF;
    if (scaled >= 0 && scaled < sizeF) return static_cast<uint32_t>(scaled);
    return WrapTexel(std::floor(scaled), size);
  }
  uint32_t At(float u, float v) const {
    if (texels == nullptr) return 0xFFFFFFFF;
    return texels[static_cast<size_t>(Wrap(v, heightF, height)) * width + Wrap(u, widthF, width)] | alpha;
  }
};

uint32_t Argument(const DeviceState& s, uint32_t arg, uint32_t diffuse, uint32_t current, uint32_t texel) {
  switch (arg & 0x0F) {
    case kTaDiffuse: return diffuse;
    case kTaTexture: return texel;
    case kTaTFactor: return s.renderStates[kRsTextureFactor];
    default: return current;
  }
}

uint32_t Combine(uint32_t op, uint32_t a, uint32_t b, int shift) {
  const uint32_t x = Channel(a, shift), y = Channel(b, shift);
  switch (op) {
    case kTopSelectArg2: return y;
    case kTopModulate: return Lerp255(x, y);
    default: return x;
  }
}

// The texture stages, from the diffuse colour to the pixel's colour.
template <class SampleStage>
uint32_t Shade(const Pipeline& p, uint32_t diffuse, SampleStage sample) {
  const DeviceState& s = *p.state;
  uint32_t current = diffuse;
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    const auto& ts = s.stageStates[stage];
    const uint32_t colourOp = ts[kTssColorOp];
    if (colourOp == kTopDisable) break;
    const uint32_t texel = p.usesTexture ? sample(stage) : 0xFFFFFFFF;
    const uint32_t c1 = Argument(s, ts[kTssColorArg1], diffuse, current, texel);
    const uint32_t c2 = Argument(s, ts[kTssColorArg2], diffuse, current, texel);
    uint32_t out = Combine(colourOp, c1, c2, 0) | Combine(colourOp, c1, c2, 8) << 8 | Combine(colourOp, c1, c2, 16) << 16;
    const uint32_t alphaOp = ts[kTssAlphaOp];
    if (alphaOp == kTopDisable) {
      out |= current & 0xFF000000;
    } else {
      const uint32_t a1 = Argument(s, ts[kTssAlphaArg1], diffuse, current, texel);
      const uint32_t a2 = Argument(s, ts[kTssAlphaArg2], diffuse, current, texel);
      out |= Combine(alphaOp, a1, a2, 24) << 24;
    }
    current = out;
  }
  return current;
}

inline bool Compare(uint32_t func, float value, float reference) {
  switch (func) {
    case kCmpNever: return false;
    case kCmpLess: return value < reference;
    case kCmpEqual: return value == reference;
    case kCmpLessEqual: return value <= reference;
    case kCmpGreater: return value > reference;
    case kCmpNotEqual: return value != reference;
    case kCmpGreaterEqual: return value >= reference;
    default: return true;
  }
}

// One blend factor for a channel (0..255).
[[gnu::always_inline]] inline uint32_t Factor(uint32_t blend, uint32_t src, uint32_t dst, int shift) {
  const uint32_t sa = Channel(src, 24), da = Channel(dst, 24);
  const uint32_t sc = shift == 24 ? sa : Channel(src, shift), dc = shift == 24 ? da : Channel(dst, shift);
  switch (blend) {
    case kBlendZero: return 0;
    case kBlendOne: return 255;
    case kBlendSrcColor: return sc;
    case kBlendInvSrcColor: return 255 - sc;
    case kBlendSrcAlpha: return sa;
    case kBlendInvSrcAlpha: return 255 - sa;
    case kBlendDestAlpha: return da;
    case kBlendInvDestAlpha: return 255 - da;
    case kBlendDestColor: return dc;
    case kBlendInvDestColor: return 255 - dc;
    default: return 255;
  }
}

// Blend with the states read once for the draw instead of for every channel.
struct BlendStates {
  uint32_t op, source, dest;
};

[[gnu::always_inline]] inline uint32_t BlendWith(const BlendStates& b, uint32_t src, uint32_t dst) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 24; shift += 8) {
    const int32_t sc = static_cast<int32_t>(Channel(src, shift)), dc = static_cast<int32_t>(Channel(dst, shift));
    const int32_t sf = static_cast<int32_t>(Factor(b.source, src, dst, shift));
    const int32_t df = static_cast<int32_t>(Factor(b.dest, src, dst, shift));
    const int32_t st = (sc * sf + 127) / 255, dt = (dc * df + 127) / 255;
    int32_t v;
    switch (b.op) {
      case kBlendOpSubtract: v = st - dt; break;
      case kBlendOpRevSubtract: v = dt - st; break;
      case kBlendOpMin: v = std::min(sc, dc); break;
      case kBlendOpMax: v = std::max(sc, dc); break;
      default: v = st + dt; break;
    }
    out |= static_cast<uint32_t>(std::clamp(v, 0, 255)) << shift;
  }
  return out;
}

uint32_t Blend(const DeviceState& s, uint32_t src, uint32_t dst) {
  return BlendWith({s.renderStates[kRsBlendOp], s.renderStates[kRsSrcBlend], s.renderStates[kRsDestBlend]}, src, dst);
}

// Blend for SRCALPHA, INVSRCALPHA and ADD, the overlay's. No clamp needed: (c a + 127) / 255 <= a and
// (d (255 - a) + 127) / 255 <= 255 - a. Alpha 0 leaves the pixel as it was, alpha 255 replaces it.
inline uint32_t BlendSourceAlpha(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24, ia = 255 - a;
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    out |= ((Channel(src, shift) * a + 127) / 255 + (Channel(dst, shift) * ia + 127) / 255) << shift;
  return out | ((a * a + 127) / 255 + ((dst >> 24) * ia + 127) / 255) << 24;
}

bool IsTopLeft(const ScreenVertex& a, const ScreenVertex& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  return dy < 0 || (dy == 0 && dx > 0);
}

float Edge(const ScreenVertex& a, const ScreenVertex& b, float px, float py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// floor() for |x| up to 1e9, without the library call.
inline int64_t FloorToInt(float x) {
  const auto i = static_cast<int64_t>(x);
  return static_cast<float>(i) > x ? i - 1 : i;
}

// One edge of a triangle: whether a pixel centre passes it (inside, or on it and the edge is top or left).
struct TriangleEdge {
  const ScreenVertex* a;
  const ScreenVertex* b;
  bool topLeft;
  float slope;      // the edge function falls by this per pixel to the right
  float runPerRow;  // how far the edge moves right per row down

  TriangleEdge(const ScreenVertex& from, const ScreenVertex& to, bool isTopLeft)
      : a(&from), b(&to), topLeft(isTopLeft), slope(to.y - from.y), runPerRow((to.x - from.x) / (to.y - from.y)) {}
  bool Passes(int px, float fy) const {
    const float e = Edge(*a, *b, static_cast<float>(px), fy);
    return e > 0 || (e == 0 && topLeft);
  }
  // Narrows [left, right] to the pixels of row fy that pass. The edge function is monotone along a row, so they
  // form one run; an estimate of where the edge crosses the row is corrected with the exact test.
  void Narrow(float fy, int& left, int& right) const {
    if (left > right) return;
    if (slope == 0) {
      if (!Passes(left, fy)) right = left - 1;
      return;
    }
    const float crossing = a->x + runPerRow * (fy - a->y);
    const float lo = static_cast<float>(left - 1), hi = static_cast<float>(right + 1);
    const float clamped = std::isfinite(crossing) ? std::clamp(crossing, lo, hi) : (slope > 0 ? hi : lo);
    if (slope > 0) {  // passes left of the crossing
      int last = std::min(right, static_cast<int>(FloorToInt(clamped)));
      while (last + 1 <= right && Passes(last + 1, fy)) ++last;
      while (last >= left && !Passes(last, fy)) --last;
      right = last;
    } else {  // passes right of the crossing
      int first = std::max(left, static_cast<int>(-FloorToInt(-clamped)));
      while (first - 1 >= left && Passes(first - 1, fy)) --first;
      while (first <= right && !Passes(first, fy)) ++first;
      left = first;
    }
  }
};

// Whether the device's states let a triangle take the quick road: opaque, no alpha test, one texture stage that
// modulates the texture by the diffuse colour (or no stage texture at all), power-of-two wrap addressing.
bool QuickShading(const Pipeline& p) {
  const DeviceState& s = *p.state;
  if (s.renderStates[kRsAlphaTestEnable] != 0 || s.renderStates[kRsAlphaBlendEnable] != 0) return false;
  const auto& t0 = s.stageStates[0];
  const auto& t1 = s.stageStates[1];
  const uint32_t a1 = t0[kTssColorArg1] & 0x0F, a2 = t0[kTssColorArg2] & 0x0F;
  if (t0[kTssColorOp] != kTopModulate || a1 != kTaTexture || (a2 != kTaDiffuse && a2 != kTaCurrent)) return false;
  if (t0[kTssAlphaOp] != kTopSelectArg1 || (t0[kTssAlphaArg1] & 0x0F) != kTaTexture) return false;
  if (t1[kTssColorOp] != kTopDisable) return false;
  const D3DTexture* t = p.textures[0];
  return t == nullptr || ((t->width & (t->width - 1)) == 0 && (t->height & (t->height - 1)) == 0);
}

// Stage 0's texture as the quick road samples it: the same texel Sample picks, for power-of-two sizes.
struct QuickTexture {
  const D3DTexture* texture = nullptr;  // null: white
  const uint32_t* texels = nullptr;
  float width = 0, height = 0;
  uint32_t xMask = 0, yMask = 0, rowShift = 0, alpha = 0;

  explicit QuickTexture(const D3DTexture* t) : texture(t) {
    if (t == nullptr) return;
    texels = t->levels[0].data();
    width = static_cast<float>(t->width);
    height = static_cast<float>(t->height);
    xMask = t->width - 1;
    yMask = t->height - 1;
    while ((1u << rowShift) < t->width) ++rowShift;
    alpha = t->format == kFmtX8R8G8B8 ? 0xFF000000 : 0;
  }
  // Whether every coordinate between these vertices' scales within the range the quick lookup handles (a pixel's
  // coordinates are a weighted mean of the vertices').
  bool Covers(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) const {
    for (const ScreenVertex* v : {&a, &b, &c}) {
      const float u = v->uv[0] / v->invW * width, t = v->uv[1] / v->invW * height;
      if (!(std::fabs(u) <= 1e8f) || !(std::fabs(t) <= 1e8f)) return false;
    }
    return true;
  }
  // A coordinate in texels, 16.16 fixed point.
  static int64_t Fixed(float texels) { return static_cast<int64_t>(std::floor(static_cast<double>(texels) * 65536.0)); }
  int64_t FixedU(float u) const { return Fixed(u * width); }
  int64_t FixedV(float v) const { return Fixed(v * height); }
  uint32_t At(int64_t u, int64_t v) const {
    const uint32_t x = static_cast<uint32_t>(u >> 16) & xMask;
    const uint32_t y = static_cast<uint32_t>(v >> 16) & yMask;
    return texels[y << rowShift | x] | alpha;
  }
};

// The quick road looks texels up with the perspective division every this many pixels of a row and steps
// between in fixed point: no division and no float-to-int conversion for each pixel.
constexpr int kTexelStep = 16;

// MODULATE(TEXTURE, DIFFUSE) and SELECTARG1(TEXTURE) as Shade computes them.
inline uint32_t ModulateByDiffuse(uint32_t texel, uint32_t r, uint32_t g, uint32_t b) {
  const uint32_t red = (((texel >> 16) & 0xFF) * r + 127) / 255;
  const uint32_t green = (((texel >> 8) & 0xFF) * g + 127) / 255;
  const uint32_t blue = ((texel & 0xFF) * b + 127) / 255;
  return (texel & 0xFF000000) | red << 16 | green << 8 | blue;
}

// What the rows of one triangle share, set up once for it.
struct Triangle {
  const ScreenVertex& v0;
  const ScreenVertex& v1;
  const ScreenVertex& v2;
  const TriangleEdge& edge0;
  const TriangleEdge& edge1;
  const TriangleEdge& edge2;
  int minX, maxX, minY, maxY;
  float inv;  // 1 / twice the area
  bool zTest, zWrite, alphaTest, affine, oneColour;
  uint32_t zFunc, alphaFunc;
  float alphaRef;
  uint32_t constantDiffuse;  // the first vertex's, rounded
};

// The run of pixels of each row whose centres lie inside.
template <class Run>
void ForEachRow(const Triangle& t, Run run) {
  for (int py = t.minY; py <= t.maxY; ++py) {
    const float fy = static_cast<float>(py);
    int left = t.minX, right = t.maxX;
    t.edge0.Narrow(fy, left, right);
    t.edge1.Narrow(fy, left, right);
    t.edge2.Narrow(fy, left, right);
    if (left <= right) run(py, fy, left, right);
  }
}

// The quick road interpolates depth, 1/w and the texture coordinates as planes over the screen, measured
// from the first vertex so far pixels lose no precision.
struct Plane {
  float a = 0, b = 0;  // per pixel right, per pixel down
};

struct Planes {
  Plane z, w, u, v;
  Planes() = default;
  explicit Planes(const Triangle& t) {
    const ScreenVertex &v0 = t.v0, &v1 = t.v1, &v2 = t.v2;
    const float dx1 = v1.x - v0.x, dy1 = v1.y - v0.y, dx2 = v2.x - v0.x, dy2 = v2.y - v0.y;
    const float det = dx1 * dy2 - dx2 * dy1;
    const auto plane = [&](float f0, float f1, float f2) {
      const float d1 = f1 - f0, d2 = f2 - f0;
      return Plane{(d1 * dy2 - d2 * dy1) / det, (dx1 * d2 - dx2 * d1) / det};
    };
    z = plane(v0.z, v1.z, v2.z);
    w = plane(v0.invW, v1.invW, v2.invW);
    u = plane(v0.uv[0], v1.uv[0], v2.uv[0]);
    v = plane(v0.uv[1], v1.uv[1], v2.uv[1]);
  }
};

// Whether the quick road draws the triangle, and its texture as that road samples it.
bool TakesQuickRoad(const Pipeline& p, const Triangle& t, QuickTexture& texture) {
  texture = QuickTexture(p.quick && t.oneColour && p.usesTexture ? p.textures[0] : nullptr);
  return p.quick && t.oneColour && (texture.texture == nullptr || texture.Covers(t.v0, t.v1, t.v2));
}

// Every road as first written, pixel by pixel with the states looked up as they come: the reference the
// specialised roads are held to (SetRasterCrossCheck), and the road for states none of them covers.
void ReferenceRows(const Pipeline& p, const Triangle& t) {
  const DeviceState& s = *p.state;
  const ScreenVertex &v0 = t.v0, &v1 = t.v1, &v2 = t.v2;
  const bool zTest = t.zTest, zWrite = t.zWrite, alphaTest = t.alphaTest, affine = t.affine, oneColour = t.oneColour;
  const uint32_t zFunc = t.zFunc, alphaFunc = t.alphaFunc, constantDiffuse = t.constantDiffuse;
  const float alphaRef = t.alphaRef, inv = t.inv;
  const bool blend = s.renderStates[kRsAlphaBlendEnable] != 0;
  QuickTexture texture(nullptr);
  const bool quick = TakesQuickRoad(p, t, texture);
  // A white diffuse colour leaves the texel as it is: (t x 255 + 127) / 255 = t.
  const bool white = (constantDiffuse & 0xFFFFFF) == 0xFFFFFF;
  const uint32_t red = Channel(constantDiffuse, 16), green = Channel(constantDiffuse, 8), blue = Channel(constantDiffuse, 0);
  const bool lessEqual = zFunc == kCmpLessEqual;
  Planes planes = quick ? Planes(t) : Planes{};
  const Plane &zPlane = planes.z, &wPlane = planes.w, &uPlane = planes.u, &vPlane = planes.v;

  ForEachRow(t, [&](int py, float fy, int left, int right) {
    uint32_t* row = p.frame + static_cast<size_t>(py) * p.frameWidth;
    float* depthRow = p.depth + static_cast<size_t>(py) * p.frameWidth;
    if (quick) {
      const float ry = fy - v0.y;
      const float zRow = v0.z + zPlane.b * ry, wRow = v0.invW + wPlane.b * ry;
      const float uRow = v0.uv[0] + uPlane.b * ry, vRow = v0.uv[1] + vPlane.b * ry;
      // The texel coordinates at a pixel of the row, exact.
      const auto texelAt = [&](int px, int64_t& u, int64_t& v) {
        const float rx = static_cast<float>(px) - v0.x;
        const float w = affine ? 1.0f / v0.invW : 1.0f / (wRow + wPlane.a * rx);
        u = texture.FixedU((uRow + uPlane.a * rx) * w);
        v = texture.FixedV((vRow + vPlane.a * rx) * w);
      };
      for (int start = left; start <= right; start += kTexelStep) {
        const int end = std::min(right, start + kTexelStep - 1);
        int64_t u = 0, v = 0, du = 0, dv = 0;
        if (texture.texture != nullptr) {
          texelAt(start, u, v);
          if (end > start) {
            int64_t uEnd, vEnd;
            texelAt(end, uEnd, vEnd);
            du = (uEnd - u) / (end - start);
            dv = (vEnd - v) / (end - start);
          }
        }
        for (int px = start; px <= end; ++px, u += du, v += dv) {
          const float z = zRow + zPlane.a * (static_cast<float>(px) - v0.x);
          if (zTest && !(lessEqual ? z <= depthRow[px] : Compare(zFunc, z, depthRow[px]))) continue;
          const uint32_t texel = texture.texture != nullptr ? texture.At(u, v) : 0xFFFFFFFF;
          row[px] = white ? texel : ModulateByDiffuse(texel, red, green, blue);
          if (zWrite) depthRow[px] = z;
        }
      }
      return;
    }
    for (int px = left; px <= right; ++px) {
      const float fx = static_cast<float>(px);
      const float e0 = Edge(v1, v2, fx, fy), e1 = Edge(v2, v0, fx, fy), e2 = Edge(v0, v1, fx, fy);
      const float b0 = e0 * inv, b1 = e1 * inv, b2 = e2 * inv;
      const float z = b0 * v0.z + b1 * v1.z + b2 * v2.z;
      if (zTest && !Compare(zFunc, z, depthRow[px])) continue;
      const float w = affine ? 1.0f / v0.invW : 1.0f / (b0 * v0.invW + b1 * v1.invW + b2 * v2.invW);
      const float u = (b0 * v0.uv[0] + b1 * v1.uv[0] + b2 * v2.uv[0]) * w;
      const float v = (b0 * v0.uv[1] + b1 * v1.uv[1] + b2 * v2.uv[1]) * w;
      uint32_t diffuse = constantDiffuse;
      if (!oneColour) {
        diffuse = 0;
        for (int c = 0; c < 4; ++c) {
          const float value = (b0 * v0.colour[c] + b1 * v1.colour[c] + b2 * v2.colour[c]) * w;
          diffuse |= ChannelByte(value) << (c * 8);
        }
      }
      const uint32_t colour = Shade(p, diffuse, [&](uint32_t stage) { return Sample(p.textures[stage], u, v); });
      if (alphaTest && !Compare(alphaFunc, static_cast<float>(colour >> 24), alphaRef)) continue;
      row[px] = blend ? Blend(s, colour, row[px]) : colour;
      if (zWrite) depthRow[px] = z;
    }
  });
}

// QuickTexture::Fixed without the library's floor(): below 2^52 a double truncates to its integer exactly.
inline int64_t FixedQuickly(float texels) {
  const double x = static_cast<double>(texels) * 65536.0;
  if (!(std::fabs(x) < 4e15)) return QuickTexture::Fixed(texels);
  const auto i = static_cast<int64_t>(x);
  return static_cast<double>(i) > x ? i - 1 : i;
}

// n / d as C++ divides (toward zero) for d in 1..kTexelStep: below 2^40 the quotient's double is within far less
// than 1/d of it, so it cannot round across a whole number; truncating it gives the quotient.
inline int64_t DivideStep(int64_t n, int d) {
  if (n > -(int64_t{1} << 40) && n < (int64_t{1} << 40)) return static_cast<int64_t>(static_cast<double>(n) / d);
  return n / d;
}

// Four pixels' (t x c + 127) / 255 per channel, the products in 16-bit lanes: (x * 0x8081) >> 23 is x / 255 for
// every x below 2^16.
inline __m128i Divide255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

inline __m128i ModulateFour(__m128i texels, __m128i diffuse16) {
  const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(127);
  const __m128i lo = Divide255(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), diffuse16), round));
  const __m128i hi = Divide255(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), diffuse16), round));
  return _mm_packus_epi16(lo, hi);
}

// The quick road (QuickShading): per pixel a depth test, a texel and a store; four pixels at a time, the depth
// in float lanes (the same operations per pixel as one at a time) and the colour in 16-bit lanes.
void QuickRows(const Pipeline& p, const Triangle& t, const QuickTexture& texture) {
  const ScreenVertex& v0 = t.v0;
  const bool zTest = t.zTest, zWrite = t.zWrite, affine = t.affine;
  const uint32_t zFunc = t.zFunc, constantDiffuse = t.constantDiffuse;
  const bool white = (constantDiffuse & 0xFFFFFF) == 0xFFFFFF;
  const uint32_t red = Channel(constantDiffuse, 16), green = Channel(constantDiffuse, 8), blue = Channel(constantDiffuse, 0);
  const bool lessEqual = zFunc == kCmpLessEqual;
  const Planes planes(t);
  const Plane &zPlane = planes.z, &wPlane = planes.w, &uPlane = planes.u, &vPlane = planes.v;
  // The alpha lane multiplies by 255, which keeps the texel's alpha: (a x 255 + 127) / 255 = a.
  const __m128i diffuse16 = _mm_setr_epi16(static_cast<short>(blue), static_cast<short>(green), static_cast<short>(red), 255,
                                           static_cast<short>(blue), static_cast<short>(green), static_cast<short>(red), 255);
  const __m128 zStep = _mm_set1_ps(zPlane.a), x0 = _mm_set1_ps(v0.x);
  const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);

  ForEachRow(t, [&](int py, float fy, int left, int right) {
    uint32_t* row = p.frame + static_cast<size_t>(py) * p.frameWidth;
    float* depthRow = p.depth + static_cast<size_t>(py) * p.frameWidth;
    const float ry = fy - v0.y;
    const float zRow = v0.z + zPlane.b * ry, wRow = v0.invW + wPlane.b * ry;
    const float uRow = v0.uv[0] + uPlane.b * ry, vRow = v0.uv[1] + vPlane.b * ry;
    const __m128 zRowV = _mm_set1_ps(zRow);
    const auto texelAt = [&](int px, int64_t& u, int64_t& v) {
      const float rx = static_cast<float>(px) - v0.x;
      const float w = affine ? 1.0f / v0.invW : 1.0f / (wRow + wPlane.a * rx);
      u = FixedQuickly((uRow + uPlane.a * rx) * w * texture.width);
      v = FixedQuickly((vRow + vPlane.a * rx) * w * texture.height);
    };
    for (int start = left; start <= right; start += kTexelStep) {
      const int end = std::min(right, start + kTexelStep - 1);
      int64_t u = 0, v = 0, du = 0, dv = 0;
      if (texture.texture != nullptr) {
        texelAt(start, u, v);
        if (end > start) {
          int64_t uEnd, vEnd;
          texelAt(end, uEnd, vEnd);
          du = DivideStep(uEnd - u, end - start);
          dv = DivideStep(vEnd - v, end - start);
        }
      }
      int px = start;
      for (; px + 3 <= end; px += 4, u += 4 * du, v += 4 * dv) {
        const __m128 fx = _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(px), lanes));
        const __m128 z = _mm_add_ps(zRowV, _mm_mul_ps(zStep, _mm_sub_ps(fx, x0)));
        const __m128 depth = _mm_loadu_ps(depthRow + px);
        __m128 pass;
        if (!zTest) {
          pass = _mm_castsi128_ps(_mm_set1_epi32(-1));
        } else if (lessEqual) {
          pass = _mm_cmple_ps(z, depth);
        } else {
          alignas(16) float zs[4], ds[4];
          alignas(16) int32_t passes[4];
          _mm_store_ps(zs, z);
          _mm_store_ps(ds, depth);
          for (int k = 0; k < 4; ++k) passes[k] = Compare(zFunc, zs[k], ds[k]) ? -1 : 0;
          pass = _mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(passes)));
        }
        const int passing = _mm_movemask_ps(pass);
        if (passing == 0) continue;
        __m128i colour = _mm_set1_epi32(-1);
        if (texture.texture != nullptr) {
          colour = _mm_setr_epi32(static_cast<int>(texture.At(u, v)), static_cast<int>(texture.At(u + du, v + dv)),
                                  static_cast<int>(texture.At(u + 2 * du, v + 2 * dv)),
                                  static_cast<int>(texture.At(u + 3 * du, v + 3 * dv)));
        }
        if (!white) colour = ModulateFour(colour, diffuse16);
        uint32_t* out = row + px;
        if (passing == 0xF) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out), colour);
          if (zWrite) _mm_storeu_ps(depthRow + px, z);
          continue;
        }
        const __m128i keep = _mm_castps_si128(pass);
        const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_and_si128(keep, colour), _mm_andnot_si128(keep, old)));
        if (zWrite) _mm_storeu_ps(depthRow + px, _mm_or_ps(_mm_and_ps(pass, z), _mm_andnot_ps(pass, depth)));
      }
      for (; px <= end; ++px, u += du, v += dv) {
        const float z = zRow + zPlane.a * (static_cast<float>(px) - v0.x);
        if (zTest && !(lessEqual ? z <= depthRow[px] : Compare(zFunc, z, depthRow[px]))) continue;
        const uint32_t texel = texture.texture != nullptr ? texture.At(u, v) : 0xFFFFFFFF;
        row[px] = white ? texel : ModulateByDiffuse(texel, red, green, blue);
        if (zWrite) depthRow[px] = z;
      }
    }
  });
}

// How the texture stages colour a pixel: any way (Shade), or stage 0 alone modulating the texture by the diffuse
// colour in colour and alpha (the overlay's and the models' states).
enum class ShadeKind : uint8_t { kStages, kModulate };
// How a pixel meets the frame: replaces it, SRCALPHA / INVSRCALPHA / ADD (BlendSourceAlpha), or any blend.
enum class BlendKind : uint8_t { kOpaque, kSourceAlpha, kAny };

ShadeKind ShadeKindOf(const DeviceState& s) {
  // At stage 0 the current colour is the diffuse colour; any argument but the texture and the factor is current.
  const auto diffuse = [](uint32_t arg) { return (arg & 0x0F) != kTaTexture && (arg & 0x0F) != kTaTFactor; };
  const auto textureByDiffuse = [&](uint32_t a1, uint32_t a2) {
    return ((a1 & 0x0F) == kTaTexture && diffuse(a2)) || (diffuse(a1) && (a2 & 0x0F) == kTaTexture);
  };
  const auto& t0 = s.stageStates[0];
  const bool modulate = t0[kTssColorOp] == kTopModulate && textureByDiffuse(t0[kTssColorArg1], t0[kTssColorArg2]) &&
                        t0[kTssAlphaOp] == kTopModulate && textureByDiffuse(t0[kTssAlphaArg1], t0[kTssAlphaArg2]) &&
                        s.stageStates[1][kTssColorOp] == kTopDisable;
  return modulate ? ShadeKind::kModulate : ShadeKind::kStages;
}

BlendKind BlendKindOf(const DeviceState& s) {
  if (s.renderStates[kRsAlphaBlendEnable] == 0) return BlendKind::kOpaque;
  const uint32_t op = s.renderStates[kRsBlendOp];
  const bool add = op != kBlendOpSubtract && op != kBlendOpRevSubtract && op != kBlendOpMin && op != kBlendOpMax;
  return add && s.renderStates[kRsSrcBlend] == kBlendSrcAlpha && s.renderStates[kRsDestBlend] == kBlendInvSrcAlpha
             ? BlendKind::kSourceAlpha
             : BlendKind::kAny;
}

// What the general road computes for a pixel, for four pixels of a row at once in float lanes: the same
// operations in the same order for each, so the same values.
struct FourPixels {
  const Triangle& t;
  const Sampler& sampler;
  __m128 dy0, dy1, dy2, x0, x1, x2, inv, affineW;
  __m128 w[3], u[3], v[3], colour[4][3];

  FourPixels(const Triangle& triangle, const Sampler& s, float d0, float d1, float d2, float wAffine)
      : t(triangle), sampler(s) {
    dy0 = _mm_set1_ps(d0);
    dy1 = _mm_set1_ps(d1);
    dy2 = _mm_set1_ps(d2);
    x0 = _mm_set1_ps(t.v0.x);
    x1 = _mm_set1_ps(t.v1.x);
    x2 = _mm_set1_ps(t.v2.x);
    inv = _mm_set1_ps(t.inv);
    affineW = _mm_set1_ps(wAffine);
    const ScreenVertex* vertices[3] = {&t.v0, &t.v1, &t.v2};
    for (int k = 0; k < 3; ++k) {
      w[k] = _mm_set1_ps(vertices[k]->invW);
      u[k] = _mm_set1_ps(vertices[k]->uv[0]);
      v[k] = _mm_set1_ps(vertices[k]->uv[1]);
      for (int c = 0; c < 4; ++c) colour[c][k] = _mm_set1_ps(vertices[k]->colour[c]);
    }
  }
  // b0 f0 + b1 f1 + b2 f2
  static __m128 Mix(const __m128 b[3], const __m128 f[3]) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(b[0], f[0]), _mm_mul_ps(b[1], f[1])), _mm_mul_ps(b[2], f[2]));
  }
  // ChannelByte: the value plus a half, cut to 0..255 (not a number: 0), truncated.
  static __m128i Bytes(__m128 value) {
    const __m128 x = _mm_add_ps(value, _mm_set1_ps(0.5f));
    // maxps hands back its second operand when the first is not a number.
    return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(x, _mm_setzero_ps()), _mm_set1_ps(255.0f)));
  }
};

// (a x b + 127) / 255 in 16-bit lanes.
inline __m128i Lerp255Lanes(__m128i a, __m128i b) {
  return Divide255(_mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(127)));
}

// The overlay's pixels (modulate, no depth or alpha test, opaque or SRCALPHA / INVSRCALPHA / ADD) four at a
// time from `px`; hands back the first pixel left for one at a time.
template <bool kSourceAlpha, bool kOneColour>
int ModulateRun(const FourPixels& f, int px, int right, float r0, float r1, float r2, uint32_t* row) {
  const Triangle& t = f.t;
  const __m128 r0V = _mm_set1_ps(r0), r1V = _mm_set1_ps(r1), r2V = _mm_set1_ps(r2);
  const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3), zero = _mm_setzero_si128();
  const __m128i constantDiffuse = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(t.constantDiffuse)), zero);
  const bool textured = f.sampler.texels != nullptr;
  for (; px + 3 <= right; px += 4) {
    const __m128 fx = _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(px), lanes));
    const __m128 e0 = _mm_sub_ps(r0V, _mm_mul_ps(f.dy0, _mm_sub_ps(fx, f.x1)));
    const __m128 e1 = _mm_sub_ps(r1V, _mm_mul_ps(f.dy1, _mm_sub_ps(fx, f.x2)));
    const __m128 e2 = _mm_sub_ps(r2V, _mm_mul_ps(f.dy2, _mm_sub_ps(fx, f.x0)));
    const __m128 b[3] = {_mm_mul_ps(e0, f.inv), _mm_mul_ps(e1, f.inv), _mm_mul_ps(e2, f.inv)};
    __m128 w = f.affineW;
    if (!t.affine && (textured || !kOneColour)) w = _mm_div_ps(_mm_set1_ps(1.0f), FourPixels::Mix(b, f.w));
    __m128i texels = _mm_set1_epi32(-1);
    if (textured) {
      alignas(16) float us[4], vs[4];
      _mm_store_ps(us, _mm_mul_ps(FourPixels::Mix(b, f.u), w));
      _mm_store_ps(vs, _mm_mul_ps(FourPixels::Mix(b, f.v), w));
      texels = _mm_setr_epi32(static_cast<int>(f.sampler.At(us[0], vs[0])), static_cast<int>(f.sampler.At(us[1], vs[1])),
                              static_cast<int>(f.sampler.At(us[2], vs[2])), static_cast<int>(f.sampler.At(us[3], vs[3])));
    }
    __m128i diffuseLo = constantDiffuse, diffuseHi = constantDiffuse;
    if constexpr (!kOneColour) {
      const __m128i blue = FourPixels::Bytes(_mm_mul_ps(FourPixels::Mix(b, f.colour[0]), w));
      const __m128i green = FourPixels::Bytes(_mm_mul_ps(FourPixels::Mix(b, f.colour[1]), w));
      const __m128i red = FourPixels::Bytes(_mm_mul_ps(FourPixels::Mix(b, f.colour[2]), w));
      const __m128i alpha = FourPixels::Bytes(_mm_mul_ps(FourPixels::Mix(b, f.colour[3]), w));
      const __m128i blueGreen = _mm_or_si128(blue, _mm_slli_epi32(green, 16));
      const __m128i redAlpha = _mm_or_si128(red, _mm_slli_epi32(alpha, 16));
      diffuseLo = _mm_unpacklo_epi32(blueGreen, redAlpha);
      diffuseHi = _mm_unpackhi_epi32(blueGreen, redAlpha);
    }
    const __m128i lo = Lerp255Lanes(_mm_unpacklo_epi8(texels, zero), diffuseLo);
    const __m128i hi = Lerp255Lanes(_mm_unpackhi_epi8(texels, zero), diffuseHi);
    uint32_t* out = row + px;
    if constexpr (!kSourceAlpha) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(lo, hi));
    } else {
      // BlendSourceAlpha in every channel, alpha too (its source channel is the alpha itself).
      const __m128i alphaLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF);
      const __m128i alphaHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF);
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(alphaLo, alphaHi), zero)) == 0xFFFF) continue;
      const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
      const __m128i full = _mm_set1_epi16(255);
      const __m128i outLo = _mm_add_epi16(Lerp255Lanes(lo, alphaLo),
                                          Lerp255Lanes(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(full, alphaLo)));
      const __m128i outHi = _mm_add_epi16(Lerp255Lanes(hi, alphaHi),
                                          Lerp255Lanes(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(full, alphaHi)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(outLo, outHi));
    }
  }
  return px;
}

// The general road with the states chosen once per triangle: the same values as ReferenceRows, computed in the
// same order, without what a pixel does not need (no depth without a depth test, no texture coordinates without
// a texture, no colour channels for a pixel its alpha leaves unchanged).
template <ShadeKind kShade, BlendKind kBlend, bool kOneColour>
void GeneralRows(const Pipeline& p, const Triangle& t) {
  const DeviceState& s = *p.state;
  const ScreenVertex &v0 = t.v0, &v1 = t.v1, &v2 = t.v2;
  const float inv = t.inv;
  const bool zTest = t.zTest, zWrite = t.zWrite, alphaTest = t.alphaTest, affine = t.affine;
  const uint32_t zFunc = t.zFunc, alphaFunc = t.alphaFunc;
  const float alphaRef = t.alphaRef;
  const BlendStates blendStates{s.renderStates[kRsBlendOp], s.renderStates[kRsSrcBlend], s.renderStates[kRsDestBlend]};
  Sampler samplers[kTextureStageCount];
  if (p.usesTexture)
    for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) samplers[stage] = Sampler(p.textures[stage]);
  const Sampler& sampler = samplers[0];
  const bool needsUv = kShade == ShadeKind::kModulate ? sampler.texels != nullptr : p.usesTexture;
  const bool needsW = needsUv || !kOneColour;
  const float affineW = 1.0f / v0.invW;
  // The edge functions' differences (Edge), the same for every pixel.
  const float dx0 = v2.x - v1.x, dy0 = v2.y - v1.y;
  const float dx1 = v0.x - v2.x, dy1 = v0.y - v2.y;
  const float dx2 = v1.x - v0.x, dy2 = v1.y - v0.y;
  const FourPixels run(t, sampler, dy0, dy1, dy2, affineW);

  ForEachRow(t, [&](int py, float fy, int left, int right) {
    uint32_t* row = p.frame + static_cast<size_t>(py) * p.frameWidth;
    float* depthRow = p.depth + static_cast<size_t>(py) * p.frameWidth;
    const float r0 = dx0 * (fy - v1.y), r1 = dx1 * (fy - v2.y), r2 = dx2 * (fy - v0.y);
    int px = left;
    if constexpr (kShade == ShadeKind::kModulate && kBlend != BlendKind::kAny) {
      if (!zTest && !alphaTest) px = ModulateRun<kBlend == BlendKind::kSourceAlpha, kOneColour>(run, px, right, r0, r1, r2, row);
    }
    for (; px <= right; ++px) {
      const float fx = static_cast<float>(px);
      const float e0 = r0 - dy0 * (fx - v1.x), e1 = r1 - dy1 * (fx - v2.x), e2 = r2 - dy2 * (fx - v0.x);
      const float b0 = e0 * inv, b1 = e1 * inv, b2 = e2 * inv;
      float z = 0;
      if (zTest) {
        z = b0 * v0.z + b1 * v1.z + b2 * v2.z;
        if (!Compare(zFunc, z, depthRow[px])) continue;
      }
      float w = 0;
      if (needsW) w = affine ? affineW : 1.0f / (b0 * v0.invW + b1 * v1.invW + b2 * v2.invW);
      float u = 0, v = 0;
      if (needsUv) {
        u = (b0 * v0.uv[0] + b1 * v1.uv[0] + b2 * v2.uv[0]) * w;
        v = (b0 * v0.uv[1] + b1 * v1.uv[1] + b2 * v2.uv[1]) * w;
      }
      const auto channel = [&](int c) {
        return ChannelByte((b0 * v0.colour[c] + b1 * v1.colour[c] + b2 * v2.colour[c]) * w);
      };
      uint32_t colour;
      if constexpr (kShade == ShadeKind::kModulate) {
        const uint32_t texel = sampler.At(u, v);
        const uint32_t alpha = Lerp255(texel >> 24, kOneColour ? t.constantDiffuse >> 24 : channel(3));
        if (alphaTest && !Compare(alphaFunc, static_cast<float>(alpha), alphaRef)) continue;
        if (kBlend == BlendKind::kSourceAlpha && alpha == 0) {
          if (zWrite) depthRow[px] = z;
          continue;
        }
        const uint32_t blue = kOneColour ? Channel(t.constantDiffuse, 0) : channel(0);
        const uint32_t green = kOneColour ? Channel(t.constantDiffuse, 8) : channel(1);
        const uint32_t red = kOneColour ? Channel(t.constantDiffuse, 16) : channel(2);
        colour = alpha << 24 | Lerp255(Channel(texel, 16), red) << 16 | Lerp255(Channel(texel, 8), green) << 8 |
                 Lerp255(texel & 0xFF, blue);
      } else {
        uint32_t diffuse = t.constantDiffuse;
        if (!kOneColour) diffuse = channel(0) | channel(1) << 8 | channel(2) << 16 | channel(3) << 24;
        colour = Shade(p, diffuse, [&](uint32_t stage) { return samplers[stage].At(u, v); });
        if (alphaTest && !Compare(alphaFunc, static_cast<float>(colour >> 24), alphaRef)) continue;
      }
      if constexpr (kBlend == BlendKind::kOpaque) {
        row[px] = colour;
      } else if constexpr (kBlend == BlendKind::kSourceAlpha) {
        if (colour >= 0xFF000000) {
          row[px] = colour;
        } else if (colour >= 0x01000000) {
          row[px] = BlendSourceAlpha(colour, row[px]);
        }
      } else {
        row[px] = BlendWith(blendStates, colour, row[px]);
      }
      if (zWrite) depthRow[px] = z;
    }
  });
}

using Rows = void (*)(const Pipeline&, const Triangle&);
template <ShadeKind kShade, BlendKind kBlend>
constexpr Rows kRowsByColour[2] = {GeneralRows<kShade, kBlend, false>, GeneralRows<kShade, kBlend, true>};
template <ShadeKind kShade>
constexpr const Rows* kRowsByBlend[3] = {kRowsByColour<kShade, BlendKind::kOpaque>,
                                         kRowsByColour<kShade, BlendKind::kSourceAlpha>,
                                         kRowsByColour<kShade, BlendKind::kAny>};
constexpr const Rows* const* kRowsByShade[2] = {kRowsByBlend<ShadeKind::kStages>, kRowsByBlend<ShadeKind::kModulate>};

// The cross-check's counts while it is on (SetRasterCrossCheck).
RasterCheck* g_check = nullptr;

const char* RoadName(const Pipeline& p, bool oneColour) {
  static const char* const kNames[2][3][2] = {
      {{"stages, opaque, interpolated colour", "stages, opaque, one colour"},
       {"stages, source alpha, interpolated colour", "stages, source alpha, one colour"},
       {"stages, any blend, interpolated colour", "stages, any blend, one colour"}},
      {{"modulate, opaque, interpolated colour", "modulate, opaque, one colour"},
       {"modulate, source alpha, interpolated colour", "modulate, source alpha, one colour"},
       {"modulate, any blend, interpolated colour", "modulate, any blend, one colour"}}};
  return kNames[p.shade][p.blend][oneColour ? 1 : 0];
}

void RasterTriangle(Pipeline& p, ScreenVertex v0, ScreenVertex v1, ScreenVertex v2) {
  const DeviceState& s = *p.state;
  float area = Edge(v0, v1, v2.x, v2.y);
  if (area == 0 || !std::isfinite(area)) return;
  // In screen space y points down: a positive area is clockwise as seen.
  const uint32_t cull = s.renderStates[kRsCullMode];
  if ((cull == kCullCcw && area < 0) || (cull == kCullCw && area > 0)) return;
  const ScreenVertex first = v0;
  if (area < 0) {
    std::swap(v1, v2);
    area = -area;
  }
  p.boundsLeft = std::min({p.boundsLeft, v0.x, v1.x, v2.x});
  p.boundsRight = std::max({p.boundsRight, v0.x, v1.x, v2.x});
  p.boundsTop = std::min({p.boundsTop, v0.y, v1.y, v2.y});
  p.boundsBottom = std::max({p.boundsBottom, v0.y, v1.y, v2.y});

  const int minX = ClampToInt(std::ceil(std::min({v0.x, v1.x, v2.x})), p.clipLeft, p.clipRight + 1);
  const int maxX = ClampToInt(std::floor(std::max({v0.x, v1.x, v2.x})), p.clipLeft - 1, p.clipRight);
  const int minY = ClampToInt(std::ceil(std::min({v0.y, v1.y, v2.y})), p.clipTop, p.clipBottom + 1);
  const int maxY = ClampToInt(std::floor(std::max({v0.y, v1.y, v2.y})), p.clipTop - 1, p.clipBottom);
  if (minX > maxX || minY > maxY) return;

  const TriangleEdge edge0(v1, v2, IsTopLeft(v1, v2)), edge1(v2, v0, IsTopLeft(v2, v0)), edge2(v0, v1, IsTopLeft(v0, v1));
  const bool flat = s.renderStates[kRsShadeMode] == kShadeFlat;
  const bool zTest = s.renderStates[kRsZEnable] != 0;
  uint32_t constantDiffuse = 0;
  for (int c = 0; c < 4; ++c) constantDiffuse |= ChannelByte(first.rawColour[c]) << (c * 8);
  const Triangle t{
      v0, v1, v2, edge0, edge1, edge2, minX, maxX, minY, maxY,
      1.0f / area,
      zTest,
      zTest && s.renderStates[kRsZWriteEnable] != 0,
      s.renderStates[kRsAlphaTestEnable] != 0,
      // Screen-aligned geometry (the overlay) needs no perspective division; one colour needs no interpolation.
      v0.invW == v1.invW && v0.invW == v2.invW,
      flat || (std::equal(v0.rawColour, v0.rawColour + 4, v1.rawColour) &&
               std::equal(v0.rawColour, v0.rawColour + 4, v2.rawColour)),
      s.renderStates[kRsZFunc],
      s.renderStates[kRsAlphaFunc],
      static_cast<float>(s.renderStates[kRsAlphaRef] & 0xFF),
      constantDiffuse,
  };
  if (p.reference) {
    ReferenceRows(p, t);
    return;
  }
  QuickTexture texture(nullptr);
  if (TakesQuickRoad(p, t, texture)) {
    if (g_check != nullptr) ++g_check->drawsByRoad["quick"];
    QuickRows(p, t, texture);
    return;
  }
  if (g_check != nullptr) ++g_check->drawsByRoad[RoadName(p, t.oneColour)];
  kRowsByShade[p.shade][p.blend][t.oneColour ? 1 : 0](p, t);
}

ScreenVertex ToScreen(const DeviceState& s, const ClipVertex& c) {
  const D3DViewport& vp = s.viewport;
  const float invW = 1.0f / c.pos[3];
  ScreenVertex v;
  v.x = static_cast<float>(vp.x) + (c.pos[0] * invW + 1.0f) * 0.5f * static_cast<float>(vp.width);
  v.y = static_cast<float>(vp.y) + (1.0f - c.pos[1] * invW) * 0.5f * static_cast<float>(vp.height);
  v.z = vp.minZ + c.pos[2] * invW * (vp.maxZ - vp.minZ);
  v.invW = invW;
  for (int i = 0; i < 4; ++i) {
    v.rawColour[i] = c.colour[i];
    v.colour[i] = c.colour[i] * invW;
  }
  v.uv[0] = c.uv[0] * invW;
  v.uv[1] = c.uv[1] * invW;
  return v;
}

ClipVertex Interpolate(const ClipVertex& a, const ClipVertex& b, float t) {
  ClipVertex r;
  for (int i = 0; i < 4; ++i) r.pos[i] = a.pos[i] + (b.pos[i] - a.pos[i]) * t;
  for (int i = 0; i < 4; ++i) r.colour[i] = a.colour[i] + (b.colour[i] - a.colour[i]) * t;
  for (int i = 0; i < 2; ++i) r.uv[i] = a.uv[i] + (b.uv[i] - a.uv[i]) * t;
  return r;
}

// Clips a polygon against one plane given as a distance function (inside where >= 0).
template <class Distance>
int ClipPolygon(const ClipVertex* in, int count, ClipVertex* out, Distance distance) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % count];
    const float da = distance(a), db = distance(b);
    if (da >= 0) out[n++] = a;
    if ((da >= 0) != (db >= 0)) out[n++] = Interpolate(a, b, da / (da - db));
  }
  return n;
}

// Beyond the near and far planes, triangles are also clipped to a band twice the viewport's size around its
// centre: no vertex then lies so far off screen that interpolating from it loses precision on screen.
constexpr float kGuardBand = 2.0f;

void DrawTriangle(Pipeline& p, const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
  const auto inside = [](const ClipVertex& v) {
    const float g = kGuardBand * v.pos[3];
    return v.pos[2] >= 0 && v.pos[2] <= v.pos[3] && v.pos[3] > 1e-6f && std::fabs(v.pos[0]) <= g &&
           std::fabs(v.pos[1]) <= g;
  };
  if (inside(a) && inside(b) && inside(c)) {
    RasterTriangle(p, ToScreen(*p.state, a), ToScreen(*p.state, b), ToScreen(*p.state, c));
    return;
  }
  ClipVertex poly[16] = {a, b, c}, next[16];
  int n = ClipPolygon(poly, 3, next, [](const ClipVertex& v) { return v.pos[3] - 1e-6f; });
  n = ClipPolygon(next, n, poly, [](const ClipVertex& v) { return v.pos[2]; });
  n = ClipPolygon(poly, n, next, [](const ClipVertex& v) { return v.pos[3] - v.pos[2]; });
  n = ClipPolygon(next, n, poly, [](const ClipVertex& v) { return kGuardBand * v.pos[3] + v.pos[0]; });
  n = ClipPolygon(poly, n, next, [](const ClipVertex& v) { return kGuardBand * v.pos[3] - v.pos[0]; });
  n = ClipPolygon(next, n, poly, [](const ClipVertex& v) { return kGuardBand * v.pos[3] + v.pos[1]; });
  n = ClipPolygon(poly, n, next, [](const ClipVertex& v) { return kGuardBand * v.pos[3] - v.pos[1]; });
  for (int i = 1; i + 1 < n; ++i)
    RasterTriangle(p, ToScreen(*p.state, next[0]), ToScreen(*p.state, next[i]), ToScreen(*p.state, next[i + 1]));
}

}  // namespace

RasterCheck* CrossCheck() { return g_check; }

void ClearDepth() {
  std::vector<float>& depth = DepthBuffer();
  FillRows(depth.data(), depth.size(), static_cast<size_t>(detail::S().options.width), 1.0f);
}

namespace {

Pipeline BeginDraw(const DeviceState& s) {
  const Options& o = detail::S().options;
  const D3DViewport& vp = s.viewport;
  Pipeline p;
  p.state = &s;
  p.frame = detail::FrameBuffer();
  p.depth = DepthBuffer().data();
  p.frameWidth = o.width;
  p.frameHeight = o.height;
  // The viewport's unsigned edges, in 64 bits so that no sum wraps, cut to the frame buffer.
  p.clipLeft = static_cast<int>(std::min<uint64_t>(vp.x, static_cast<uint64_t>(o.width)));
  p.clipTop = static_cast<int>(std::min<uint64_t>(vp.y, static_cast<uint64_t>(o.height)));
  p.clipRight = static_cast<int>(std::min<uint64_t>(uint64_t{vp.x} + vp.width, static_cast<uint64_t>(o.width))) - 1;
  p.clipBottom = static_cast<int>(std::min<uint64_t>(uint64_t{vp.y} + vp.height, static_cast<uint64_t>(o.height))) - 1;
  p.usesTexture = false;
  // The device's own textures, and the host's; any other pointer samples white.
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    const void* t = s.textures[stage];
    p.textures[stage] = IsLive(t, ObjectKind::kTexture) ? static_cast<const D3DTexture*>(t) : HostOwnTexture(t);
  }
  for (uint32_t stage = 0; stage < kTextureStageCount && s.stageStates[stage][kTssColorOp] != kTopDisable; ++stage)
    for (uint32_t arg : {kTssColorArg1, kTssColorArg2, kTssAlphaArg1, kTssAlphaArg2})
      p.usesTexture |= (s.stageStates[stage][arg] & 0x0F) == kTaTexture;
  p.boundsLeft = p.boundsTop = std::numeric_limits<float>::infinity();
  p.boundsRight = p.boundsBottom = -std::numeric_limits<float>::infinity();
  p.quick = QuickShading(p);
  p.reference = false;
  p.shade = static_cast<uint8_t>(ShadeKindOf(s));
  p.blend = static_cast<uint8_t>(BlendKindOf(s));
  return p;
}

// Draws the triangles; with the cross-check on, through the reference first, then again from the same frame and
// depth as usual, counting what differs.
template <class DrawAll>
void Rasterise(Pipeline& p, DrawAll drawAll) {
  if (g_check == nullptr) {
    drawAll();
    return;
  }
  const size_t n = static_cast<size_t>(p.frameWidth) * p.frameHeight;
  const std::vector<uint32_t> frameBefore(p.frame, p.frame + n);
  const std::vector<float> depthBefore(p.depth, p.depth + n);
  p.reference = true;
  drawAll();
  const std::vector<uint32_t> frameReference(p.frame, p.frame + n);
  const std::vector<float> depthReference(p.depth, p.depth + n);
  std::copy(frameBefore.begin(), frameBefore.end(), p.frame);
  std::copy(depthBefore.begin(), depthBefore.end(), p.depth);
  p.reference = false;
  drawAll();
  const auto bits = [](float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
  };
  ++g_check->draws;
  for (size_t i = 0; i < n; ++i) {
    const bool depthDiffers = bits(p.depth[i]) != bits(depthReference[i]);
    g_check->pixelsDrawn += frameReference[i] != frameBefore[i] || bits(depthReference[i]) != bits(depthBefore[i]);
    g_check->pixelsDiffering += p.frame[i] != frameReference[i];
    g_check->depthsDiffering += depthDiffers;
  }
}

D3DMatrix WorldViewProjection(const DeviceState& s) {
  return MatrixProduct(MatrixProduct(TransformOf(s, kTransformWorld), TransformOf(s, kTransformView)),
                       TransformOf(s, kTransformProjection));
}

void Project(const D3DMatrix& m, const float* pos, ClipVertex& out) {
  for (int j = 0; j < 4; ++j) out.pos[j] = pos[0] * m.m[0][j] + pos[1] * m.m[1][j] + pos[2] * m.m[2][j] + m.m[3][j];
}

void SetColour(ClipVertex& out, uint32_t diffuse) {
  for (int c = 0; c < 4; ++c) out.colour[c] = static_cast<float>((diffuse >> (c * 8)) & 0xFF);
}

DrawEntry EndDraw(const Pipeline& p, DrawKind kind) {
  DrawEntry entry{};
  entry.kind = kind;
  if (p.boundsLeft <= p.boundsRight) {
    entry.left = p.boundsLeft;
    entry.top = p.boundsTop;
    entry.right = p.boundsRight;
    entry.bottom = p.boundsBottom;
  }
  entry.texture = p.state->textures[0];
  entry.blendOp = p.state->renderStates[kRsBlendOp];
  entry.alphaBlend = p.state->renderStates[kRsAlphaBlendEnable] != 0;
  return entry;
}

}  // namespace

void DrawIndexedTriangles(uint32_t minIndex, uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) {
  const detail::DrawingScope drawing;
  const DeviceState& s = TheDevice()->state;
  const auto* vb = static_cast<const D3DVertexBuffer*>(s.streamSource);
  const auto* ib = static_cast<const D3DIndexBuffer*>(s.indices);
  const uint32_t fvf = s.vertexShader;
  // Vertex layout of the format: position, then normal, diffuse, specular and the texture coordinates.
  uint32_t offset = 12;
  if (fvf & kFvfNormal) offset += 12;
  const int64_t diffuseAt = (fvf & kFvfDiffuse) ? offset : -1;
  if (fvf & kFvfDiffuse) offset += 4;
  if (fvf & 0x80) offset += 4;
  const int64_t uvAt = ((fvf >> 8) & 0xF) != 0 ? offset : -1;
  const uint32_t stride = s.streamStride;
  const size_t vertexCount = vb->bytes.size() / stride;

  const D3DMatrix m = WorldViewProjection(s);
  Pipeline p = BeginDraw(s);
  const auto fetch = [&](uint32_t index, ClipVertex& out) {
    const uint64_t at = static_cast<uint64_t>(index) + s.baseVertexIndex;
    if (at >= vertexCount) return false;  // the real device reads garbage here; draw nothing for it
    const uint8_t* v = vb->bytes.data() + at * stride;
    float pos[3];
    std::memcpy(pos, v, 12);
    Project(m, pos, out);
    uint32_t diffuse = 0xFFFFFFFF;
    if (diffuseAt >= 0) std::memcpy(&diffuse, v + diffuseAt, 4);
    SetColour(out, diffuse);
    out.uv[0] = out.uv[1] = 0;
    if (uvAt >= 0) std::memcpy(out.uv, v + uvAt, 8);
    return true;
  };
  const bool wide = ib->format == kFmtIndex32;
  const auto indexAt = [&](uint32_t i) -> uint32_t {
    if (wide) {
      uint32_t x;
      std::memcpy(&x, ib->bytes.data() + static_cast<size_t>(i) * 4, 4);
      return x;
    }
    uint16_t x;
    std::memcpy(&x, ib->bytes.data() + static_cast<size_t>(i) * 2, 2);
    return x;
  };
  Rasterise(p, [&] {
    for (uint32_t t = 0; t < primitiveCount; ++t) {
      ClipVertex v[3];
      bool ok = true;
      for (int k = 0; k < 3 && ok; ++k) ok = fetch(indexAt(startIndex + t * 3 + k), v[k]);
      if (ok) DrawTriangle(p, v[0], v[1], v[2]);
    }
  });

  DrawEntry entry = EndDraw(p, DrawKind::kTriangles);
  entry.primitiveCount = primitiveCount;
  entry.startIndex = startIndex;
  entry.baseVertex = static_cast<int32_t>(s.baseVertexIndex);
  entry.minIndex = minIndex;
  entry.numVertices = numVertices;
  DrawLog().push_back(entry);
}

}  // namespace sim::device

namespace sim {

kit::D3DMatrix MatrixProduct(const kit::D3DMatrix& a, const kit::D3DMatrix& b) {
  kit::D3DMatrix r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
  return r;
}

void SetRasterCrossCheck(bool on) {
  const auto lock = device::Lock();
  static RasterCheck counts;
  counts = RasterCheck{};
  device::g_check = on ? &counts : nullptr;
}

RasterCheck RasterCrossCheckCounts() {
  const auto lock = device::Lock();
  return device::g_check != nullptr ? *device::g_check : RasterCheck{};
}

void DrawHostTriangles(std::span<const HostVertex> vertices, std::span<const uint16_t> indices, HostAddr entity) {
  using namespace device;
  const auto lock = Lock();
  if (TheDevice()->lost) return;  // a lost device shows nothing
  const detail::DrawingScope drawing;
  const DeviceState& s = TheDevice()->state;
  const D3DMatrix m = WorldViewProjection(s);
  Pipeline p = BeginDraw(s);
  static std::vector<ClipVertex> clip;
  clip.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const HostVertex& v = vertices[i];
    const float pos[3] = {v.x, v.y, v.z};
    Project(m, pos, clip[i]);
    SetColour(clip[i], v.diffuse);
    clip[i].uv[0] = v.u;
    clip[i].uv[1] = v.v;
  }
  Rasterise(p, [&] {
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      if (indices[t] >= clip.size() || indices[t + 1] >= clip.size() || indices[t + 2] >= clip.size()) continue;
      DrawTriangle(p, clip[indices[t]], clip[indices[t + 1]], clip[indices[t + 2]]);
    }
  });
  DrawEntry entry = EndDraw(p, DrawKind::kWorld);
  entry.primitiveCount = static_cast<uint32_t>(indices.size() / 3);
  entry.numVertices = static_cast<uint32_t>(vertices.size());
  entry.entity = entity;
  DrawLog().push_back(entry);
}

}  // namespace sim
