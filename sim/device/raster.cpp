// The simulated device's drawing: indexed triangle lists through the fixed-function pipeline into the BGRA
// frame buffer. Transformed by world x view x projection, clipped at the near and far planes, culled, sampled at
// integer pixel positions with the top-left rule, shaded by the texture stages, alpha-tested, depth-tested and
// blended. Lighting, fog, specular and stencil are not simulated.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "sim/device/objects.h"
#include "sim/draw_log.h"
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

D3DMatrix Multiply(const D3DMatrix& a, const D3DMatrix& b) {
  D3DMatrix r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
  return r;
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

bool Compare(uint32_t func, float value, float reference) {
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

  const bool tl0 = IsTopLeft(v1, v2), tl1 = IsTopLeft(v2, v0), tl2 = IsTopLeft(v0, v1);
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
  const bool oneColour = flat || (std::equal(v0.colour, v0.colour + 4, v1.colour) &&
                                  std::equal(v0.colour, v0.colour + 4, v2.colour) && affine);
  uint32_t constantDiffuse = 0;
  for (int c = 0; c < 4; ++c) {
    const float value = first.colour[c] / first.invW;
    constantDiffuse |= ChannelByte(value) << (c * 8);
  }

  for (int py = minY; py <= maxY; ++py) {
    const float fy = static_cast<float>(py);
    uint32_t* row = p.frame + static_cast<size_t>(py) * p.frameWidth;
    float* depthRow = p.depth + static_cast<size_t>(py) * p.frameWidth;
    for (int px = minX; px <= maxX; ++px) {
      const float fx = static_cast<float>(px);
      const float e0 = Edge(v1, v2, fx, fy), e1 = Edge(v2, v0, fx, fy), e2 = Edge(v0, v1, fx, fy);
      if (e0 < 0 || e1 < 0 || e2 < 0) continue;
      if ((e0 == 0 && !tl0) || (e1 == 0 && !tl1) || (e2 == 0 && !tl2)) continue;
      const float b0 = e0 * inv, b1 = e1 * inv, b2 = e2 * inv;
      const float z = b0 * v0.z + b1 * v1.z + b2 * v2.z;
      if (zTest && !Compare(zFunc, z, depthRow[px])) continue;
      const float w = affine ? 1.0f / v0.invW : 1.0f / (b0 * v0.invW + b1 * v1.invW + b2 * v2.invW);
      uint32_t diffuse = constantDiffuse;
      if (!oneColour) {
        diffuse = 0;
        for (int c = 0; c < 4; ++c) {
          const float value = (b0 * v0.colour[c] + b1 * v1.colour[c] + b2 * v2.colour[c]) * w;
          diffuse |= ChannelByte(value) << (c * 8);
        }
      }
      const float u = (b0 * v0.uv[0] + b1 * v1.uv[0] + b2 * v2.uv[0]) * w;
      const float v = (b0 * v0.uv[1] + b1 * v1.uv[1] + b2 * v2.uv[1]) * w;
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
  for (int i = 0; i < 4; ++i) v.colour[i] = c.colour[i] * invW;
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

void DrawTriangle(Pipeline& p, const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
  const auto inside = [](const ClipVertex& v) {
    return v.pos[2] >= 0 && v.pos[2] <= v.pos[3] && v.pos[3] > 1e-6f;
  };
  if (inside(a) && inside(b) && inside(c)) {
    RasterTriangle(p, ToScreen(*p.state, a), ToScreen(*p.state, b), ToScreen(*p.state, c));
    return;
  }
  ClipVertex poly[8] = {a, b, c}, next[8];
  int n = ClipPolygon(poly, 3, next, [](const ClipVertex& v) { return v.pos[3] - 1e-6f; });
  n = ClipPolygon(next, n, poly, [](const ClipVertex& v) { return v.pos[2]; });
  n = ClipPolygon(poly, n, next, [](const ClipVertex& v) { return v.pos[3] - v.pos[2]; });
  for (int i = 1; i + 1 < n; ++i)
    RasterTriangle(p, ToScreen(*p.state, next[0]), ToScreen(*p.state, next[i]), ToScreen(*p.state, next[i + 1]));
}

}  // namespace

void ClearDepth() { std::fill(DepthBuffer().begin(), DepthBuffer().end(), 1.0f); }

void DrawIndexedTriangles(uint32_t minIndex, uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) {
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

  const D3DMatrix m =
      Multiply(Multiply(TransformOf(s, kTransformWorld), TransformOf(s, kTransformView)), TransformOf(s, kTransformProjection));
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
  // An unbound texture, or one the device did not make (the host's own), samples white.
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage)
    p.textures[stage] = IsLive(s.textures[stage], ObjectKind::kTexture) ? static_cast<const D3DTexture*>(s.textures[stage]) : nullptr;
  for (uint32_t stage = 0; stage < kTextureStageCount && s.stageStates[stage][kTssColorOp] != kTopDisable; ++stage)
    for (uint32_t arg : {kTssColorArg1, kTssColorArg2, kTssAlphaArg1, kTssAlphaArg2})
      p.usesTexture |= (s.stageStates[stage][arg] & 0x0F) == kTaTexture;
  p.boundsLeft = p.boundsTop = std::numeric_limits<float>::infinity();
  p.boundsRight = p.boundsBottom = -std::numeric_limits<float>::infinity();

  const auto fetch = [&](uint32_t index, ClipVertex& out) {
    const uint64_t at = static_cast<uint64_t>(index) + s.baseVertexIndex;
    if (at >= vertexCount) return false;  // the real device reads garbage here; draw nothing for it
    const uint8_t* v = vb->bytes.data() + at * stride;
    float pos[3];
    std::memcpy(pos, v, 12);
    for (int j = 0; j < 4; ++j) out.pos[j] = pos[0] * m.m[0][j] + pos[1] * m.m[1][j] + pos[2] * m.m[2][j] + m.m[3][j];
    uint32_t diffuse = 0xFFFFFFFF;
    if (diffuseAt >= 0) std::memcpy(&diffuse, v + diffuseAt, 4);
    for (int c = 0; c < 4; ++c) out.colour[c] = static_cast<float>((diffuse >> (c * 8)) & 0xFF);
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

  DrawEntry entry{};
  entry.kind = DrawKind::kTriangles;
  if (p.boundsLeft <= p.boundsRight) {
    entry.left = p.boundsLeft;
    entry.top = p.boundsTop;
    entry.right = p.boundsRight;
    entry.bottom = p.boundsBottom;
  }
  entry.texture = s.textures[0];
  entry.primitiveCount = primitiveCount;
  entry.startIndex = startIndex;
  entry.baseVertex = static_cast<int32_t>(s.baseVertexIndex);
  entry.minIndex = minIndex;
  entry.numVertices = numVertices;
  entry.blendOp = s.renderStates[kRsBlendOp];
  entry.alphaBlend = s.renderStates[kRsAlphaBlendEnable] != 0;
  DrawLog().push_back(entry);
}

}  // namespace sim::device
