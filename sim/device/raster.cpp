// The simulated device's drawing: indexed triangle lists through the fixed-function pipeline into the BGRA
// frame buffer. Transformed by world x view x projection, clipped at the near and far planes, culled, sampled at
// integer pixel positions with the top-left rule, shaded by the texture stages, alpha-tested, depth-tested and
// blended. Lighting, fog, specular and stencil are not simulated.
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

uint32_t Sample(const D3DTexture* t, float u, float v) {
  if (t == nullptr) return 0xFFFFFFFF;
  const auto wrap = [](float c, uint32_t size) {
    const float scaled = std::floor(c * static_cast<float>(size));
    if (scaled >= 0 && scaled < static_cast<float>(size)) return static_cast<uint32_t>(scaled);
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e9f) return 0u;
    const int64_t m = static_cast<int64_t>(scaled) % static_cast<int64_t>(size);
    return static_cast<uint32_t>(m < 0 ? m + size : m);
  };
  const uint32_t texel = t->levels[0][static_cast<size_t>(wrap(v, t->height)) * t->width + wrap(u, t->width)];
  return t->format == kFmtX8R8G8B8 ? texel | 0xFF000000 : texel;
}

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
uint32_t Shade(const Pipeline& p, uint32_t diffuse, float u, float v) {
  const DeviceState& s = *p.state;
  uint32_t current = diffuse;
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    const auto& ts = s.stageStates[stage];
    const uint32_t colourOp = ts[kTssColorOp];
    if (colourOp == kTopDisable) break;
    const uint32_t texel = p.usesTexture ? Sample(p.textures[stage], u, v) : 0xFFFFFFFF;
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
uint32_t Factor(uint32_t blend, uint32_t src, uint32_t dst, int shift) {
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

uint32_t Blend(const DeviceState& s, uint32_t src, uint32_t dst) {
  const uint32_t op = s.renderStates[kRsBlendOp];
  uint32_t out = 0;
  for (int shift = 0; shift <= 24; shift += 8) {
    const int32_t sc = static_cast<int32_t>(Channel(src, shift)), dc = static_cast<int32_t>(Channel(dst, shift));
    const int32_t sf = static_cast<int32_t>(Factor(s.renderStates[kRsSrcBlend], src, dst, shift));
    const int32_t df = static_cast<int32_t>(Factor(s.renderStates[kRsDestBlend], src, dst, shift));
    const int32_t st = (sc * sf + 127) / 255, dt = (dc * df + 127) / 255;
    int32_t v;
    switch (op) {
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
  const bool zTest = s.renderStates[kRsZEnable] != 0, zWrite = zTest && s.renderStates[kRsZWriteEnable] != 0;
  const uint32_t zFunc = s.renderStates[kRsZFunc];
  const bool alphaTest = s.renderStates[kRsAlphaTestEnable] != 0;
  const uint32_t alphaFunc = s.renderStates[kRsAlphaFunc];
  const float alphaRef = static_cast<float>(s.renderStates[kRsAlphaRef] & 0xFF);
  const bool blend = s.renderStates[kRsAlphaBlendEnable] != 0;
  const float inv = 1.0f / area;
  // Screen-aligned geometry (the overlay) needs no perspective division; one colour needs no interpolation.
  const bool affine = v0.invW == v1.invW && v0.invW == v2.invW;
  const bool oneColour = flat || (std::equal(v0.rawColour, v0.rawColour + 4, v1.rawColour) &&
                                  std::equal(v0.rawColour, v0.rawColour + 4, v2.rawColour));
  uint32_t constantDiffuse = 0;
  for (int c = 0; c < 4; ++c) constantDiffuse |= ChannelByte(first.rawColour[c]) << (c * 8);
  const QuickTexture texture(p.quick && oneColour && p.usesTexture ? p.textures[0] : nullptr);
  const bool quick = p.quick && oneColour && (texture.texture == nullptr || texture.Covers(v0, v1, v2));
  // A white diffuse colour leaves the texel as it is: (t x 255 + 127) / 255 = t.
  const bool white = (constantDiffuse & 0xFFFFFF) == 0xFFFFFF;
  const uint32_t red = Channel(constantDiffuse, 16), green = Channel(constantDiffuse, 8), blue = Channel(constantDiffuse, 0);
  const bool lessEqual = zFunc == kCmpLessEqual;

  // The quick road interpolates depth, 1/w and the texture coordinates as planes over the screen, measured
  // from the first vertex so far pixels lose no precision.
  struct Plane {
    float a = 0, b = 0;  // per pixel right, per pixel down
  };
  const float dx1 = v1.x - v0.x, dy1 = v1.y - v0.y, dx2 = v2.x - v0.x, dy2 = v2.y - v0.y;
  const float det = dx1 * dy2 - dx2 * dy1;
  const auto plane = [&](float f0, float f1, float f2) {
    const float d1 = f1 - f0, d2 = f2 - f0;
    return Plane{(d1 * dy2 - d2 * dy1) / det, (dx1 * d2 - dx2 * d1) / det};
  };
  Plane zPlane, wPlane, uPlane, vPlane;
  if (quick) {
    zPlane = plane(v0.z, v1.z, v2.z);
    wPlane = plane(v0.invW, v1.invW, v2.invW);
    uPlane = plane(v0.uv[0], v1.uv[0], v2.uv[0]);
    vPlane = plane(v0.uv[1], v1.uv[1], v2.uv[1]);
  }

  for (int py = minY; py <= maxY; ++py) {
    const float fy = static_cast<float>(py);
    int left = minX, right = maxX;
    edge0.Narrow(fy, left, right);
    edge1.Narrow(fy, left, right);
    edge2.Narrow(fy, left, right);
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
      continue;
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
      const uint32_t colour = Shade(p, diffuse, u, v);
      if (alphaTest && !Compare(alphaFunc, static_cast<float>(colour >> 24), alphaRef)) continue;
      row[px] = blend ? Blend(s, colour, row[px]) : colour;
      if (zWrite) depthRow[px] = z;
    }
  }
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
  return p;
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
  for (uint32_t t = 0; t < primitiveCount; ++t) {
    ClipVertex v[3];
    bool ok = true;
    for (int k = 0; k < 3 && ok; ++k) ok = fetch(indexAt(startIndex + t * 3 + k), v[k]);
    if (ok) DrawTriangle(p, v[0], v[1], v[2]);
  }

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
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    if (indices[t] >= clip.size() || indices[t + 1] >= clip.size() || indices[t + 2] >= clip.size()) continue;
    DrawTriangle(p, clip[indices[t]], clip[indices[t + 1]], clip[indices[t + 2]]);
  }
  DrawEntry entry = EndDraw(p, DrawKind::kWorld);
  entry.primitiveCount = static_cast<uint32_t>(indices.size() / 3);
  entry.numVertices = static_cast<uint32_t>(vertices.size());
  entry.entity = entity;
  DrawLog().push_back(entry);
}

}  // namespace sim
