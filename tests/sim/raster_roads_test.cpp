// The rasteriser's specialised roads against its plain per-pixel road: every draw rasterised through both from the
// same frame and depth (sim::SetRasterCrossCheck), with every pixel's colour and depth value compared bit for bit.
// Random triangles under random states and the host's rectangles and text, then the overlay and the world as the
// module and the host draw them.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "kit/device.h"
#include "kit/host_font.h"
#include "sim/device/device.h"
#include "sim/state.h"
#include "tests/minigames/lawn/lawn_fixture.h"
#include "tests/support/sim_fixture.h"

namespace {

using namespace kit;

// A fixed sequence, the same on every run and every standard library.
class Random {
 public:
  // A 64-bit counter moves on by a fixed odd step and is then scrambled by shifts and
  // multiplications, of which the upper 32 bits are returned. Unsigned wrap is well defined, so
  // the sequence is the same everywhere. Each call uses up one number: adding or removing a call
  // shifts every state and triangle after it.
  uint32_t Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  }
  // Gives 0 to n - 1; n must not be 0.
  uint32_t Below(uint32_t n) { return Next() % n; }
  bool Chance(uint32_t percent) { return Below(100) < percent; }
  // The shift leaves 24 bits, which a float holds exactly, so the fraction runs from 0 to just
  // under 1. Between(-20, 180) with a fraction of 0.5 gives 80.
  float Between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 8) / 16777216.0f; }
  // Picks by position, so a value listed twice in the array comes up twice as often.
  template <class T, size_t N>
  T Pick(const std::array<T, N>& from) { return from[Below(N)]; }

 private:
  // Each test gets a new fixture and so starts from this seed, whichever tests ran before it.
  uint64_t state_ = 20240611;
};

// The members' order and sizes must match kFormat: position, diffuse colour, one pair of texture
// coordinates, 24 bytes in all. The stream's stride is taken from sizeof(Vertex).
struct Vertex {
  float x, y, z;
  uint32_t diffuse;
  float u, v;
};
constexpr uint32_t kFormat = kFvfXyz | kFvfDiffuse | kFvfTex1;
constexpr int kWidth = 160, kHeight = 120;
// Sizes both buffers: 16 triangles need 48 vertices (1152 bytes) and 48 two-byte indices (96
// bytes). RandomTriangles must not draw more than this.
constexpr int kMaxTriangles = 16;

// Every road a triangle can take; each must have drawn for the comparison to say something of it.
const char* const kRoads[] = {
    "quick",
    "stages, opaque, interpolated colour", "stages, opaque, one colour",
    "stages, source alpha, interpolated colour", "stages, source alpha, one colour",
    "stages, any blend, interpolated colour", "stages, any blend, one colour",
    "modulate, opaque, interpolated colour", "modulate, opaque, one colour",
    "modulate, source alpha, interpolated colour", "modulate, source alpha, one colour",
    "modulate, any blend, interpolated colour", "modulate, any blend, one colour",
};

class RasterRoadsTest : public testing_support::SimTest {
 protected:
  // Filling the textures draws from random_ too, so a change to their sizes or number also changes
  // the states and triangles that follow. A failed assertion here skips the test's body but not
  // TearDown, which therefore checks each pointer.
  void SetUp() override {
    SimTest::SetUp();
    sim::Configure({kWidth, kHeight, 30});
    sim::detail::BeginCameraUpdate();
    D3DDevice* d = sim::Device();
    ASSERT_EQ(DeviceCreateVertexBuffer(d, kMaxTriangles * 3 * sizeof(Vertex), kUsageDynamic, kFormat, kPoolDefault, &vb_), kD3DOk);
    ASSERT_EQ(DeviceCreateIndexBuffer(d, kMaxTriangles * 3 * 2, kUsageDynamic, kFmtIndex16, kPoolDefault, &ib_), kD3DOk);
    // Power-of-two and other sizes, with and without alpha; the texels' alpha often 0 or 255, as in a font atlas.
    const struct {
      uint32_t width, height, format;
    } sizes[] = {{8, 8, kFmtA8R8G8B8}, {5, 3, kFmtA8R8G8B8}, {16, 4, kFmtX8R8G8B8}, {1, 1, kFmtA8R8G8B8},
                 {64, 32, kFmtA8R8G8B8}};
    for (const auto& size : sizes) {
      D3DTexture* t = nullptr;
      ASSERT_EQ(DeviceCreateTexture(d, size.width, size.height, 1, 0, size.format, kPoolManaged, &t), kD3DOk);
      D3DLockedRect locked{};
      ASSERT_EQ(TextureLockRect(t, 0, &locked, nullptr, 0), kD3DOk);
      for (uint32_t y = 0; y < size.height; ++y)
        for (uint32_t x = 0; x < size.width; ++x) {
          // Works out at 30% clear, 28% opaque (40% of the remaining 70%) and 42% any value.
          const uint32_t alpha = random_.Chance(30) ? 0 : random_.Chance(40) ? 255 : random_.Below(256);
          // The pitch is in bytes and can exceed the row's width, hence the division by 4 to step
          // in 32-bit texels. The X8 texture gets random bits in its unused byte as well, so a
          // road that read them differently from the plain one would show up.
          static_cast<uint32_t*>(locked.bits)[y * (locked.pitch / 4) + x] = alpha << 24 | (random_.Next() & 0xFFFFFF);
        }
      TextureUnlockRect(t, 0);
      textures_.push_back(t);
    }
    textures_.push_back(nullptr);  // samples white
  }
  // Releases what SetUp made before the base fixture is torn down; the list's null entry, which
  // stands for no texture, is passed over.
  void TearDown() override {
    for (D3DTexture* t : textures_)
      if (t != nullptr) TextureRelease(t);
    if (vb_ != nullptr) VertexBufferRelease(vb_);
    if (ib_ != nullptr) IndexBufferRelease(ib_);
    SimTest::TearDown();
  }

  // States as the host's world, the overlay and the models set them, and states at random, valid or not.
  void RandomStates() {
    D3DDevice* d = sim::Device();
    const auto render = [&](uint32_t state, uint32_t value) { DeviceSetRenderState(d, state, value); };
    const auto stage = [&](uint32_t s, uint32_t type, uint32_t value) { DeviceSetTextureStageState(d, s, type, value); };
    constexpr std::array<uint32_t, 6> kArgs = {kTaDiffuse, kTaCurrent, kTaTexture, kTaTFactor, kTaTexture | 0x20, 7};
    // Modulate stands twice, so it is one pick in three.
    constexpr std::array<uint32_t, 6> kOps = {kTopDisable, kTopSelectArg1, kTopSelectArg2, kTopModulate, kTopModulate, 9};
    // 0 to 4 gives the modulated texture, 5 and 6 the host's world, and 7 to 9 keep the stages
    // exactly as the loop below rolls them.
    const uint32_t kind = random_.Below(10);
    for (uint32_t s = 0; s < 3; ++s) {
      // Stage 0 is always rolled, stage 1 in 40% of draws, stage 2 never. A rolled stage can still
      // pick kTopDisable.
      const bool on = s == 0 || (s == 1 && random_.Chance(40));
      stage(s, kTssColorOp, on ? random_.Pick(kOps) : kTopDisable);
      stage(s, kTssAlphaOp, on ? random_.Pick(kOps) : kTopDisable);
      for (uint32_t arg : {kTssColorArg1, kTssColorArg2, kTssAlphaArg1, kTssAlphaArg2}) stage(s, arg, random_.Pick(kArgs));
    }
    // These settings come after the loop because they overwrite part of what it rolled.
    if (kind < 5) {  // the texture modulated by the diffuse colour, in colour and alpha
      stage(0, kTssColorOp, kTopModulate);
      stage(0, kTssColorArg1, random_.Chance(70) ? kTaTexture : kTaDiffuse);
      // In Direct3D the current argument's number follows the diffuse one's, and at stage 0
      // current means the diffuse colour; the sum picks either spelling of the same input.
      stage(0, kTssColorArg2, random_.Chance(70) ? kTaDiffuse + random_.Below(2) : kTaTexture);
      stage(0, kTssAlphaOp, kTopModulate);
      stage(0, kTssAlphaArg1, kTaTexture);
      stage(0, kTssAlphaArg2, random_.Chance(80) ? kTaDiffuse : kTaCurrent);
      // Otherwise stage 1 stays as rolled, so a modulated stage 0 is sometimes followed by a
      // second working stage.
      if (random_.Chance(85)) stage(1, kTssColorOp, kTopDisable);
    } else if (kind < 7) {  // the host's world: opaque, alpha from the texture
      stage(0, kTssColorOp, kTopModulate);
      stage(0, kTssColorArg1, kTaTexture);
      stage(0, kTssColorArg2, kTaDiffuse);
      stage(0, kTssAlphaOp, kTopSelectArg1);
      stage(0, kTssAlphaArg1, kTaTexture);
      stage(1, kTssColorOp, kTopDisable);
    }
    constexpr std::array<uint32_t, 5> kCmps = {kCmpLessEqual, kCmpLess, kCmpGreaterEqual, kCmpAlways, 0};
    render(kRsTextureFactor, random_.Next());
    render(kRsShadeMode, random_.Chance(20) ? kShadeFlat : kShadeGouraud);
    render(kRsCullMode, random_.Chance(80) ? kCullNone : random_.Chance(50) ? kCullCw : kCullCcw);
    render(kRsZEnable, random_.Chance(50));
    render(kRsZWriteEnable, random_.Chance(60));
    // The second choice runs from 1 to 9, while Direct3D's comparison functions end at 8: an
    // undefined value must also come out alike on both roads.
    render(kRsZFunc, random_.Chance(50) ? uint32_t{kCmpLessEqual} : 1 + random_.Below(9));
    // The world's kinds are opaque, so alpha test and blending stay off for them below.
    const bool world = kind == 5 || kind == 6;
    render(kRsAlphaTestEnable, !world && random_.Chance(30));
    render(kRsAlphaFunc, random_.Chance(50) ? random_.Pick(kCmps) : 1 + random_.Below(9));
    // One time in five the reference is a full 32-bit number, not limited to a byte.
    render(kRsAlphaRef, random_.Chance(80) ? random_.Below(256) : random_.Next());
    render(kRsAlphaBlendEnable, !world && random_.Chance(80));
    // Half the draws use the usual source-alpha blend, so those roads are taken often enough; the
    // other half roll factors and operation separately, 0 included.
    const bool overlay = random_.Chance(50);
    render(kRsSrcBlend, overlay ? uint32_t{kBlendSrcAlpha} : random_.Below(12));
    render(kRsDestBlend, overlay ? uint32_t{kBlendInvSrcAlpha} : random_.Below(12));
    render(kRsBlendOp, overlay ? (random_.Chance(80) ? uint32_t{kBlendOpAdd} : 0u) : random_.Below(7));
    // The list holds five textures and a null, so about one draw in six has no texture at this
    // stage.
    void* texture = textures_[random_.Below(static_cast<uint32_t>(textures_.size()))];
    DeviceSetTexture(d, 0, texture);
    DeviceSetTexture(d, 1, textures_[random_.Below(static_cast<uint32_t>(textures_.size()))]);
  }

  // Triangles on the screen as the overlay places them (one pixel a unit, w 1), or in front of a perspective
  // camera, some behind it; one colour or three, texture coordinates inside the texture and wrapping around it.
  void RandomTriangles(bool screen) {
    D3DDevice* d = sim::Device();
    D3DMatrix projection{};
    if (screen) {
      // Maps pixels to clip space with y turned over: x 0 goes to -1 and x 160 to 1, y 0 to 1 and
      // y 120 to -1. The last row holds the translation, and w stays 1.
      projection = {{{2.0f / kWidth, 0, 0, 0}, {0, -2.0f / kHeight, 0, 0}, {0, 0, 1, 0}, {-1, 1, 0, 1}}};
    } else {
      const float zf = 100.0f, zn = 1.0f;
      // w becomes the view depth z, and depth after the divide is 0 at z = 1 and 1 at z = 100.
      projection = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, zf / (zf - zn), 1}, {0, 0, -zn * zf / (zf - zn), 0}}};
    }
    const D3DMatrix identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    DeviceSetTransform(d, kTransformProjection, &projection);
    DeviceSetTransform(d, kTransformView, &identity);
    DeviceSetTransform(d, kTransformWorld, &identity);
    D3DViewport viewport{0, 0, kWidth, kHeight, 0.0f, 1.0f};
    // An inset viewport, 130 by 100 from (7, 5), brings in an origin other than 0 and edges inside
    // the frame.
    if (random_.Chance(15)) viewport = {7, 5, kWidth - 30, kHeight - 20, 0.0f, 1.0f};
    DeviceSetViewport(d, &viewport);

    const int count = 1 + static_cast<int>(random_.Below(kMaxTriangles));
    std::vector<Vertex> vertices;
    for (int t = 0; t < count; ++t) {
      const bool oneColour = random_.Chance(50);
      const uint32_t colour = RandomColour();
      const float uvScale = random_.Chance(50) ? 1.0f : 3.0f;
      // Small triangles cover few pixels or none; large ones cross much of the screen.
      const float size = random_.Chance(40) ? 6.0f : 80.0f;
      const float cx = random_.Between(-20, kWidth + 20), cy = random_.Between(-20, kHeight + 20);
      // With up to 15 added per vertex, z runs from -3 to 55, so some triangles lie behind the
      // near plane at 1 or cross it.
      const float depth = random_.Between(-3, 40);
      for (int k = 0; k < 3; ++k) {
        Vertex v{};
        if (screen) {
          v.x = cx + random_.Between(-size, size);
          v.y = cy + random_.Between(-size, size);
          if (random_.Chance(30)) {  // on pixel centres and halfway between: the top-left rule's ties
            // Cuts to a multiple of one half: 37.8 doubles to 75.6, is cut to 75 and gives 37.5.
            v.x = static_cast<float>(static_cast<int>(v.x * 2)) / 2;
            v.y = static_cast<float>(static_cast<int>(v.y * 2)) / 2;
          }
          v.z = random_.Between(0, 1);
        } else {
          v.z = depth + random_.Between(0, 15);
          // The spread grows with depth and reaches past the view's edges: at z = 8, x goes to 13,
          // which is 1.625 after the divide, where the edge is 1.
          v.x = random_.Between(-1.3f, 1.3f) * (v.z + 2);
          v.y = random_.Between(-1.3f, 1.3f) * (v.z + 2);
        }
        v.diffuse = oneColour ? colour : RandomColour();
        v.u = random_.Between(-uvScale, uvScale);
        v.v = random_.Between(-uvScale, uvScale);
        vertices.push_back(v);
      }
      if (random_.Chance(20)) {  // one texel for the whole triangle, as the overlay's white rectangles take it
        // The triangle's three vertices were pushed last, so they are the final three in the list.
        for (int k = 1; k <= 3; ++k) {
          vertices.end()[-k].u = 0.3f;
          vertices.end()[-k].v = 0.55f;
        }
      }
    }
    uint8_t* bytes = nullptr;
    ASSERT_EQ(VertexBufferLock(vb_, 0, 0, &bytes, kLockDiscard), kD3DOk);
    std::memcpy(bytes, vertices.data(), vertices.size() * sizeof(Vertex));
    VertexBufferUnlock(vb_);
    ASSERT_EQ(IndexBufferLock(ib_, 0, 0, &bytes, kLockDiscard), kD3DOk);
    // Index i names vertex i: no vertex is shared, and each triangle keeps its own colours and
    // coordinates.
    for (uint16_t i = 0; i < vertices.size(); ++i) std::memcpy(bytes + i * 2, &i, 2);
    IndexBufferUnlock(ib_);
    // In Direct3D 8 a vertex format code given here selects the fixed vertex processing for that
    // layout.
    DeviceSetVertexShader(d, kFormat);
    DeviceSetStreamSource(d, 0, vb_, sizeof(Vertex));
    DeviceSetIndices(d, ib_, 0);
    EXPECT_EQ(DeviceDrawIndexedPrimitive(d, kPrimTriangleList, 0, static_cast<uint32_t>(vertices.size()), 0, count), kD3DOk);
  }

  // Alpha is 255 in 25% of calls, 0 in about 11%, otherwise any value; the colour is white one
  // time in five.
  uint32_t RandomColour() {
    const uint32_t alpha = random_.Chance(25) ? 255 : random_.Chance(15) ? 0 : random_.Below(256);
    return alpha << 24 | (random_.Chance(20) ? 0xFFFFFF : random_.Next() & 0xFFFFFF);
  }

  Random random_;
  D3DVertexBuffer* vb_ = nullptr;
  D3DIndexBuffer* ib_ = nullptr;
  // Owned here and released in TearDown; the last entry is null.
  std::vector<D3DTexture*> textures_;
};

TEST_F(RasterRoadsTest, EveryRoadDrawsWhatThePlainRoadDraws) {
  sim::SetRasterCrossCheck(true);
  for (int draw = 0; draw < 2500; ++draw) {
    // Between these, draws pile up on one another, so blending and depth tests meet what earlier
    // draws left. At 2500 draws this makes 25 fresh starts.
    if (draw % 100 == 0) sim::detail::BeginCameraUpdate();  // a fresh frame and depth now and then
    RandomStates();
    RandomTriangles(random_.Chance(60));
  }
  const sim::RasterCheck check = sim::RasterCrossCheckCounts();
  EXPECT_EQ(check.draws, 2500);
  EXPECT_EQ(check.pixelsDiffering, 0);
  EXPECT_EQ(check.depthsDiffering, 0);
  // Guards against an empty success: no differences would mean little if hardly any pixel had been
  // drawn.
  EXPECT_GT(check.pixelsDrawn, 100000);
  for (const char* road : kRoads) {
    // The counts are const, so the road is looked up with find; one that never drew counts as 0
    // and fails by name.
    const auto it = check.drawsByRoad.find(road);
    EXPECT_GT(it == check.drawsByRoad.end() ? 0 : it->second, 20) << road;
  }
}

TEST_F(RasterRoadsTest, HostRectanglesAndTextDrawWhatThePlainLoopsDraw) {
  sim::SetRasterCrossCheck(true);
  for (int draw = 0; draw < 400; ++draw) {
    const auto byte = [&] { return static_cast<uint8_t>(random_.Chance(20) ? 255 : random_.Chance(10) ? 0 : random_.Below(256)); };
    // Braced values are evaluated from left to right, so the four channels take their numbers in a
    // fixed order.
    const HostRgba colour{byte(), byte(), byte(), byte()};
    const float x = random_.Between(-30, kWidth + 10), y = random_.Between(-30, kHeight + 10);
    // Sides can come out reversed, since up to 5 may be taken off as well as added, and the
    // rectangle may lie partly or wholly off the screen.
    const HostRect rect{x, y + random_.Between(-5, 60), x + random_.Between(-5, 90), y};
    kDrawRect(&rect, &colour);
    kFontSetScale(random_.Between(0.2f, 1.5f), random_.Between(0.3f, 2.5f));
    const HostRgba textColour{byte(), byte(), byte(), byte()}, shadowColour{byte(), byte(), byte(), byte()};
    kFontSetColour(&textColour);
    // About two draws in three have an offset of 0: the half that asks for none, and a third of
    // the rest.
    kFontSetDropShadow(random_.Chance(50) ? static_cast<int16_t>(random_.Below(3)) : 0);
    kFontSetDropColour(&shadowColour);
    kFontModeCOff();
    kFontSetWidthLimit(9999.0f);
    kFontDrawText(random_.Between(-20, kWidth), random_.Between(-20, kHeight), u"Wasted! ~g~$1234 gRy");
  }
  // Not const, because operator[] below needs a map it can change; a road that never drew reads as
  // 0 and fails its expectation.
  sim::RasterCheck check = sim::RasterCrossCheckCounts();
  EXPECT_EQ(check.pixelsDiffering, 0);
  EXPECT_GT(check.pixelsDrawn, 200000);
  EXPECT_GT(check.drawsByRoad["host rectangles"], 300);
  EXPECT_GT(check.drawsByRoad["host glyphs"], 4000);
}

// The module's overlay (a lawn game: pictures, text, the seed bar) over the host's world, as a player sees it.
class RasterRoadsOnScreenTest : public testing_support::LawnTest {};

TEST_F(RasterRoadsOnScreenTest, TheOverlayAndTheWorldComeOutAsThePlainRoadDrawsThem) {
  StartGame();
  Plant(1, 1, 0);
  Plant(2, 2, 7);
  Spawn(6.0, 1);
  Spawn(7.5, 2);
  // Turned on only once the game is set up, so the comparison covers just the 20 frames run next.
  sim::SetRasterCrossCheck(true);
  RunFrames(20);
  const sim::RasterCheck check = sim::RasterCrossCheckCounts();
  sim::SetRasterCrossCheck(false);
  EXPECT_EQ(check.pixelsDiffering, 0);
  EXPECT_EQ(check.depthsDiffering, 0);
  // At least half of a 320 by 180 area in each of the 20 frames, 576000 pixels.
  EXPECT_GT(check.pixelsDrawn, 20 * 320 * 180 / 2);
  EXPECT_GT(check.drawsByRoad.count("modulate, source alpha, one colour"), 0u);
}

// The host's 3D pass over the island at the screen's full size.
class RasterRoadsInTheWorldTest : public testing_support::SimTest {};

TEST_F(RasterRoadsInTheWorldTest, TheHostsWorldComesOutAsThePlainRoadDrawsIt) {
  sim::SetRasterCrossCheck(true);
  RunFrames(3);
  const sim::RasterCheck check = sim::RasterCrossCheckCounts();
  sim::SetRasterCrossCheck(false);
  EXPECT_EQ(check.pixelsDiffering, 0);
  EXPECT_EQ(check.depthsDiffering, 0);
  // At least a quarter of the 640 by 480 screen in each of the three frames, 230400 pixels.
  EXPECT_GT(check.pixelsDrawn, 3 * 640 * 480 / 4);
  EXPECT_GT(check.drawsByRoad.count("quick"), 0u);
  EXPECT_GT(check.drawsByRoad.count("host rectangles"), 0u) << "the health bar";
  EXPECT_GT(check.drawsByRoad.count("host glyphs"), 0u) << "the money";
}

}  // namespace
