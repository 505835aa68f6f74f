// The overlay renderer on the simulated device: what shows in the frame buffer, what the host's device state
// looks like afterwards, and how the renderer lives through device resets and failing device calls.
#include <imgui.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/backends/imgui_impl_dx8.h"
#include "core/overlay.h"
#include "core/queues.h"
#include "kit/device.h"
#include "sim/device/device.h"
#include "sim/draw_log.h"
#include "tests/support/sim_fixture.h"

namespace {

// The colour of a frame buffer pixel that no overlay image covers, as alpha, red, green, blue:
// 255, 135, 181, 216. Tests compare against it to show that nothing was drawn at a point.
constexpr uint32_t kSky = 0xFF87B5D8;

// Nothing is masked, so each argument has to stay within 0 to 255; a larger value would spill into
// the channel above it.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// Offers two routes to an image on the screen: QueueImageAndRunFrame goes through the image queue
// and a whole frame, while DrawImageFrame talks to ImGui and the renderer directly, with no frame
// work around the pass. Tests that compare device states or blend operations depend on that
// difference.
class OverlayTest : public testing_support::SimTest {
 protected:
  // A managed texture of one colour, made the way the texture loader makes them.
  kit::D3DTexture* MakeTexture(uint32_t argb, uint32_t size = 4) {
    kit::D3DTexture* texture = nullptr;
    // One mip level in the managed pool. Direct3D keeps managed textures across a reset, so a test
    // may go on using the same pointer after the device comes back.
    EXPECT_EQ(kit::DeviceCreateTexture(sim::Device(), size, size, 1, 0, kit::kFmtA8R8G8B8, kit::kPoolManaged, &texture),
              kit::kD3DOk);
    kit::D3DLockedRect locked;
    EXPECT_EQ(kit::TextureLockRect(texture, 0, &locked, nullptr, 0), kit::kD3DOk);
    // The pitch counts bytes, not texels, and may be larger than size * 4, so the row is found on
    // a byte pointer before the cast to 32-bit texels.
    for (uint32_t y = 0; y < size; ++y)
      for (uint32_t x = 0; x < size; ++x)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch)[x] = argb;
    kit::TextureUnlockRect(texture, 0);
    return texture;
  }

  // Queues an image from (left, top) to (right, bottom) pixels of the 640 by 480 screen and runs the frame that
  // draws it.
  void QueueImageAndRunFrame(void* texture, float left, float top, float right, float bottom, int red, int green,
                             int blue, int alpha) {
    // The queue takes edges as fractions of the screen, in the order left, right, top, bottom, and
    // the colour as blue, green, red. A left edge of 64 pixels becomes 64 / 640 = 0.1. Both orders
    // differ from this helper's own parameters, so keep the swap when changing either side.
    QueueImageByEdges(texture, left / 640, right / 640, top / 480, bottom / 480, blue, green, red, alpha);
    RunFrames(1);
  }

  // One overlay pass that draws an image from (left, top) to (right, bottom) pixels, tinted, as the image queue does.
  void DrawImageFrame(void* texture, float left, float top, float right, float bottom, ImU32 tint, int blendOp = 0) {
    InitOverlayImGui();
    BeginOverlayFrame();
    ImGui::GetForegroundDrawList()->AddImage(texture, ImVec2(left, top), ImVec2(right, bottom), ImVec2(0, 0),
                                             ImVec2(1, 1), tint);
    // Zero stands for the ordinary path through EndOverlayFrame. Any other value has to finish the
    // ImGui frame here, because the draw data goes to the renderer variant that takes a blend
    // operation.
    if (blendOp == 0) {
      EndOverlayFrame();
    } else {
      ImGui::Render();
      ImGui_ImplDX8_RenderDrawDataWithBlendOp(ImGui::GetDrawData(), blendOp);
    }
  }

  // The host's own states, set the way the host leaves them after its 3D pass.
  void SetHostStates() {
    kit::D3DDevice* d = sim::Device();
    kit::DeviceSetRenderState(d, kit::kRsAlphaBlendEnable, 0);
    kit::DeviceSetRenderState(d, kit::kRsCullMode, kit::kCullCw);
    kit::DeviceSetRenderState(d, kit::kRsBlendOp, kit::kBlendOpMax);
    kit::DeviceSetRenderState(d, kit::kRsFogEnable, 1);
    kit::DeviceSetRenderState(d, kit::kRsLighting, 1);
    kit::DeviceSetTextureStageState(d, 0, kit::kTssColorOp, kit::kTopSelectArg2);
    kit::DeviceSetTextureStageState(d, 1, kit::kTssColorOp, kit::kTopModulate);
    // A scale of 2 on the whole diagonal and a shift of 5 make a matrix that is not the identity,
    // so a world transform the overlay fails to put back shows up in the state comparison.
    kit::D3DMatrix world{};
    for (int i = 0; i < 4; ++i) world.m[i][i] = 2.0f;
    world.m[3][0] = 5.0f;
    kit::DeviceSetTransform(d, kit::kTransformWorld, &world);
    const kit::D3DViewport viewport{10, 20, 300, 200, 0.25f, 0.75f};
    kit::DeviceSetViewport(d, &viewport);
    kit::DeviceSetVertexShader(d, 0x152);
    kit::DeviceSetTexture(d, 0, hostTexture_ = MakeTexture(0xFF00FF00));
  }

  // The draw log holds other kinds of entries too, such as the HUD prints, so its plain size would
  // not give the number of overlay draws.
  int TriangleDraws() const {
    int n = 0;
    for (const auto& e : sim::DrawLog()) n += e.kind == sim::DrawKind::kTriangles ? 1 : 0;
    return n;
  }
  // The overlay's last draw: the game's HUD prints come after the frame work.
  static const sim::DrawEntry& LastTriangleDraw() {
    // The function returns a reference, so the fallback has to outlive the call. ADD_FAILURE marks
    // the test as failed but does not leave the function, and the caller then reads an empty entry
    // instead of a dangling one.
    static const sim::DrawEntry none{};
    const auto& log = sim::DrawLog();
    for (auto e = log.rbegin(); e != log.rend(); ++e)
      if (e->kind == sim::DrawKind::kTriangles) return *e;
    ADD_FAILURE() << "no triangles drawn";
    return none;
  }

  kit::D3DTexture* hostTexture_ = nullptr;
};

TEST_F(OverlayTest, AQueuedImageAppearsAtItsPixelRectangleWithItsTint) {
  kit::D3DTexture* white = MakeTexture(0xFFFFFFFF);
  QueueImageAndRunFrame(white, 64, 48, 128, 96, 200, 100, 50, 255);

  const uint32_t tint = Argb(255, 200, 100, 50);
  EXPECT_EQ(sim::FramePixel(64, 48), tint);
  EXPECT_EQ(sim::FramePixel(127, 95), tint);
  EXPECT_EQ(sim::FramePixel(100, 70), tint);
  // The points lie just outside each edge. The rectangle includes its left and top pixels but not
  // its right and bottom ones: column 127 is tinted and column 128 is still sky.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{63, 48}, {128, 48}, {64, 47}, {64, 96}, {127, 96}})
    EXPECT_EQ(sim::FramePixel(x, y), kSky) << x << "," << y;

  ASSERT_EQ(TriangleDraws(), 1);
  const sim::DrawEntry& draw = LastTriangleDraw();
  EXPECT_EQ(draw.texture, white);
  EXPECT_EQ(draw.primitiveCount, 2u);
  // The half-pixel offset moves the edges half a pixel up and left.
  EXPECT_NEAR(draw.left, 63.5f, 1e-3);
  EXPECT_NEAR(draw.top, 47.5f, 1e-3);
  EXPECT_NEAR(draw.right, 127.5f, 1e-3);
  EXPECT_NEAR(draw.bottom, 95.5f, 1e-3);
}

TEST_F(OverlayTest, AnImageFarWiderThanTheScreenStillCoversIt) {
  // Ten million screens wide: its edges have no int pixel position, the screen between them is covered.
  QueueImageByEdges(MakeTexture(0xFFFFFFFF), -5e6f, 5e6f, 0.25f, 0.75f, 50, 100, 200, 255);
  RunFrames(1);
  const uint32_t tint = Argb(255, 200, 100, 50);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 150}, {320, 150}, {639, 150}, {0, 330}, {639, 330}})
    EXPECT_EQ(sim::FramePixel(x, y), tint) << x << "," << y;
  EXPECT_EQ(sim::FramePixel(320, 100), kSky);
}

TEST_F(OverlayTest, TheTextureIsModulatedByTheTintAndBlendedByItsAlpha) {
  // Texel (a 128, r 255, g 128, b 0) times tint (r 100, g 200, b 255, a 255).
  QueueImageAndRunFrame(MakeTexture(Argb(128, 255, 128, 0)), 0, 0, 8, 8, 100, 200, 255, 255);
  // Texel times tint over 255, for each channel. Green gives (25600 + 127) / 255 = 100; red and
  // alpha keep 100 and 128 because their other factor is 255.
  const uint32_t r = 100, g = (128 * 200 + 127) / 255, b = 0, a = 128;
  // Source and destination are each rounded to the nearest integer before they are added. For red
  // that is 50 from the source and 67 from the sky's 135, so 117. Alpha goes through the same
  // blend and ends at 64 + 127 = 191.
  const auto mix = [&](uint32_t s, uint32_t d) { return (s * a + 127) / 255 + (d * (255 - a) + 127) / 255; };
  EXPECT_EQ(sim::FramePixel(3, 3),
            Argb(mix(a, 0xFF), mix(r, 0x87), mix(g, 0xB5), mix(b, 0xD8)));
}

// Each channel within one step of the expected value (the device's rounding is its own).
testing::AssertionResult NearArgb(uint32_t actual, uint32_t expected) {
  // Compares one byte at a time, as signed ints so that a difference may go below zero. Comparing
  // the packed values would let a step in a high channel look like a huge error.
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    if (a - e > 1 || e - a > 1)
      return testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
  }
  return testing::AssertionSuccess();
}

struct BlendCase {
  // Becomes the suffix of the generated test name, so it may hold only characters that GoogleTest
  // accepts there, and no two cases may share it.
  const char* name;
  int blendOp;
  uint32_t expected;  // tint (200, 100, 50, 128) over the sky (135, 181, 216, 255)
};

class OverlayBlendTest : public OverlayTest, public testing::WithParamInterface<BlendCase> {};

TEST_P(OverlayBlendTest, TheBlendOperationVariantDrawsWithItAndLeavesTheHostsOwn) {
  // The frame runs first, to fill the frame buffer with sky. The host states come after it, so
  // that they are exactly what the renderer finds when DrawImageFrame calls it without another
  // frame.
  RunFrames(1);
  SetHostStates();
  const sim::DeviceState before = sim::CurrentDeviceState();
  DrawImageFrame(MakeTexture(0xFFFFFFFF), 10, 10, 20, 20, IM_COL32(200, 100, 50, 128), GetParam().blendOp);
  EXPECT_TRUE(NearArgb(sim::FramePixel(15, 15), GetParam().expected));
  ASSERT_EQ(TriangleDraws(), 1);
  // The log entry tells which operation was in force during the draw, while the state checks below
  // tell what is in force afterwards. Both are needed, since a renderer that ignored the parameter
  // would still pass the second check.
  EXPECT_EQ(sim::DrawLog().back().blendOp, static_cast<uint32_t>(GetParam().blendOp));
  EXPECT_TRUE(sim::CurrentDeviceState() == before);
  // The host's maximum operation is none of the three under test, so finding it here cannot be a
  // leftover of the overlay's own setting.
  EXPECT_EQ(sim::CurrentDeviceState().renderStates[kit::kRsBlendOp], kit::kBlendOpMax);
}

INSTANTIATE_TEST_SUITE_P(BlendOps, OverlayBlendTest,
                         testing::Values(BlendCase{"Add", kit::kBlendOpAdd, Argb(191, 167, 140, 133)},
                                         BlendCase{"Subtract", kit::kBlendOpSubtract, Argb(0, 33, 0, 0)},
                                         BlendCase{"Minimum", kit::kBlendOpMin, Argb(128, 135, 100, 50)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlayTest, TheHostsRenderStateIsUnchangedAfterTheOverlayPass) {
  SetHostStates();
  RunFrames(1);
  // Taken after one frame without images, so the comparison below sets a frame with the overlay
  // against a frame without it, and changes made by the frame's other work do not count.
  const sim::DeviceState before = sim::CurrentDeviceState();
  QueueImageAndRunFrame(MakeTexture(0xFFFFFFFF), 10, 10, 50, 50, 255, 255, 255, 255);
  EXPECT_EQ(TriangleDraws(), 1);
  EXPECT_TRUE(sim::CurrentDeviceState() == before);
  // A state block left alive here would mean one leaked for each overlay pass.
  EXPECT_EQ(sim::LiveStateBlocks(), 0);
}

TEST_F(OverlayTest, FramesWithoutImagesNeverCreateTheContext) {
  RunFrames(5);
  EXPECT_FALSE(IsOverlayCreated());
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
  // Default-pool objects keep the device from being reset, so a player of the library who shows no
  // image must not carry any.
  EXPECT_EQ(sim::LiveDeviceObjects(kit::kPoolDefault), 0);
  EXPECT_EQ(TriangleDraws(), 0);
}

TEST_F(OverlayTest, TheOverlayLoadsCarlitoBoldAt64PixelsIntoADynamicFontTexture) {
  InitOverlayImGui();
  ASSERT_TRUE(IsOverlayCreated());
  ImGuiIO& io = ImGui::GetIO();
  EXPECT_STREQ(io.BackendRendererName, "imgui_impl_DX8");
  EXPECT_TRUE(io.BackendFlags & ImGuiBackendFlags_RendererHasVtxOffset);
  ASSERT_NE(io.FontDefault, nullptr);
  ASSERT_EQ(io.Fonts->ConfigData.Size, 1);
  EXPECT_FLOAT_EQ(io.Fonts->ConfigData[0].SizePixels, 64.0f);
  EXPECT_NE(std::string(io.Fonts->ConfigData[0].Name).find("Carlito-Bold.ttf"), std::string::npos);

  // The font texture is made when a frame begins, not by InitOverlayImGui, so the checks on it
  // have to wait until after this call.
  BeginOverlayFrame();
  ImGui_ImplDX8_Data* bd = ImGui_ImplDX8_GetBackendData();
  ASSERT_NE(bd->FontTexture, nullptr);
  EXPECT_EQ(io.Fonts->TexID, static_cast<ImTextureID>(bd->FontTexture));
  kit::D3DSurfaceDesc desc;
  ASSERT_EQ(kit::TextureGetLevelDesc(bd->FontTexture, 0, &desc), kit::kD3DOk);
  EXPECT_EQ(desc.format, kit::kFmtA8R8G8B8);
  EXPECT_EQ(desc.usage, kit::kUsageDynamic);
  EXPECT_EQ(desc.pool, kit::kPoolDefault);
  unsigned char* pixels;
  int width, height;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  EXPECT_EQ(desc.width, static_cast<uint32_t>(width));
  EXPECT_EQ(desc.height, static_cast<uint32_t>(height));
  // White glyphs are copied as they are.
  const uint32_t* texels = reinterpret_cast<const uint32_t*>(pixels);
  // Checks every 97th texel, turning the running index into column i % width and row i / width.
  // The direct comparison holds although the two formats order red and blue differently, because
  // white has the same value in both.
  for (int i = 0; i < width * height; i += 97)
    ASSERT_EQ(sim::TexturePixel(bd->FontTexture, i % width, i / width), texels[i]) << i;
  // Closes the ImGui frame that BeginOverlayFrame opened; its draw data is not handed to the
  // device.
  ImGui::Render();
}

TEST_F(OverlayTest, AfterADeviceLossAndResetTheOverlayDrawsAgain) {
  kit::D3DTexture* white = MakeTexture(0xFFFFFFFF);
  QueueImageAndRunFrame(white, 10, 10, 20, 20, 255, 0, 0, 255);
  ImGui_ImplDX8_Data* bd = ImGui_ImplDX8_GetBackendData();
  ASSERT_NE(bd->pVB, nullptr);
  ASSERT_NE(bd->pIB, nullptr);
  // Kept for the checks after the reset, which expect the sizes to outlive the buffers they
  // describe.
  const int vertexBufferSize = bd->VertexBufferSize, indexBufferSize = bd->IndexBufferSize;
  // The device cannot be reset while the overlay's default-pool objects live.
  EXPECT_FALSE(sim::ResetDevice());
  EXPECT_TRUE(sim::IsDeviceLost());

  // The plug-in's device-lost and device-reset handlers release and re-make the overlay's objects.
  ASSERT_TRUE(sim::FireDeviceReset());
  EXPECT_FALSE(sim::IsDeviceLost());
  EXPECT_EQ(sim::DeviceCallCounts().texturesCreated, 3);  // the picture, the first font texture, the new one
  EXPECT_NE(bd->FontTexture, nullptr);
  EXPECT_EQ(ImGui::GetIO().Fonts->TexID, static_cast<ImTextureID>(bd->FontTexture));
  // The buffer is gone but its recorded size stays. The renderer therefore has to remake a buffer
  // when the pointer is null, and not only when the size is too small; the draw below, no larger
  // than the first, relies on that.
  EXPECT_EQ(bd->pVB, nullptr);
  EXPECT_EQ(bd->VertexBufferSize, vertexBufferSize);
  EXPECT_EQ(bd->IndexBufferSize, indexBufferSize);

  // Blue this time, where the first image was red, so the pixel below can only come from the draw
  // after the reset.
  QueueImageAndRunFrame(white, 10, 10, 20, 20, 0, 0, 255, 255);
  EXPECT_NE(bd->pVB, nullptr);
  EXPECT_NE(bd->pIB, nullptr);
  EXPECT_EQ(sim::FramePixel(15, 15), Argb(255, 0, 0, 255));
}

// ---- draw data built by hand, for exact vertex and index counts ----

struct HandList {
  int vertices;
  int indices;
  // Each rectangle yields one draw command of a single triangle, so the length of this vector is
  // the number of commands in the list.
  std::vector<ImVec4> clips{ImVec4(0, 0, 640, 480)};
  // Both offsets count from the start of this list's own data and apply to each of its commands.
  // The renderer adds the sizes of the lists before it.
  unsigned vtxOffset = 0;
  unsigned idxOffset = 0;
};

class OverlayDrawDataTest : public OverlayTest {
 protected:
  // Runs one empty ImGui frame so that the font texture, whose id Draw puts into its commands,
  // already exists. The frame is not sent to the renderer, so tests start with no vertex or index
  // buffer made.
  void SetUp() override {
    OverlayTest::SetUp();
    InitOverlayImGui();
    BeginOverlayFrame();
    ImGui::Render();
  }

  // Draws lists of degenerate triangles (all vertices at the origin) through the renderer.
  void Draw(const std::vector<HandList>& hand, ImVec2 displaySize = ImVec2(640, 480)) {
    // The draw data holds only raw pointers, so lists_ owns the lists from here until the next
    // Draw.
    lists_.clear();
    std::vector<ImDrawList*> pointers;
    ImDrawData data;
    data.Valid = true;
    for (const HandList& h : hand) {
      auto& list = lists_.emplace_back(std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData()));
      list->VtxBuffer.resize(h.vertices, ImDrawVert{ImVec2(0, 0), ImVec2(0, 0), 0});
      list->IdxBuffer.resize(h.indices);
      // All indices refer to vertex 0, whatever the size of the list, so no index can point
      // outside the vertices.
      std::memset(list->IdxBuffer.Data, 0, sizeof(ImDrawIdx) * h.indices);
      for (const ImVec4& clip : h.clips) {
        ImDrawCmd cmd;
        cmd.ClipRect = clip;
        cmd.TextureId = ImGui::GetIO().Fonts->TexID;
        cmd.VtxOffset = h.vtxOffset;
        cmd.IdxOffset = h.idxOffset;
        // Three indices are one triangle, even in a list with thousands of indices. The buffer
        // sizes can thus be tested freely while each drawn command stays a single triangle.
        cmd.ElemCount = 3;
        list->CmdBuffer.push_back(cmd);
      }
      pointers.push_back(list.get());
      data.TotalVtxCount += h.vertices;
      data.TotalIdxCount += h.indices;
    }
    // The address is taken only after the loop, since push_back may move the vector's storage.
    data.CmdLists = pointers.data();
    data.CmdListsCount = static_cast<int>(pointers.size());
    data.DisplayPos = ImVec2(0, 0);
    data.DisplaySize = displaySize;
    data.FramebufferScale = ImVec2(1, 1);
    // Drops the entries of earlier draws, so TriangleDraws counts just this pass.
    sim::DrawLog().clear();
    ImGui_ImplDX8_RenderDrawData(&data);
  }

  std::vector<std::unique_ptr<ImDrawList>> lists_;
};

TEST_F(OverlayDrawDataTest, BuffersGrowAtTheExactThresholdsAndNeverShrink) {
  ImGui_ImplDX8_Data* bd = ImGui_ImplDX8_GetBackendData();
  struct Step {
    int vertices, indices;
    int vertexSize, indexSize;    // buffer sizes afterwards
    int vertexMade, indexMade;    // buffers made so far
  };
  // A remade buffer gets the needed total plus headroom of 5000 vertices or 10000 indices: 100
  // becomes 5100 and 5101 becomes 10101, 300 becomes 10300 and 10301 becomes 20301. The order of
  // the steps matters, as each one starts from the buffers the previous one left.
  const Step steps[] = {
      {100, 300, 5100, 10300, 1, 1},        // first draw: total + headroom
      {5100, 10300, 5100, 10300, 1, 1},     // exactly full: kept
      {5101, 10300, 10101, 10300, 2, 1},    // one vertex more: remade
      {5101, 10301, 10101, 20301, 2, 2},    // one index more: remade
      {10, 30, 10101, 20301, 2, 2},         // smaller frame: kept
  };
  for (const Step& step : steps) {
    Draw({{step.vertices, step.indices}});
    SCOPED_TRACE(step.vertices);
    EXPECT_EQ(bd->VertexBufferSize, step.vertexSize);
    EXPECT_EQ(bd->IndexBufferSize, step.indexSize);
    EXPECT_EQ(sim::DeviceCallCounts().vertexBuffersCreated, step.vertexMade);
    EXPECT_EQ(sim::DeviceCallCounts().indexBuffersCreated, step.indexMade);
    const sim::BufferDesc vb = sim::DescribeVertexBuffer(bd->pVB);
    // Buffer lengths are in bytes: 24 for each vertex and 2 for each 16-bit index. The first step
    // gives 5100 * 24 = 122400 and 10300 * 2 = 20600.
    EXPECT_EQ(vb.length, static_cast<uint32_t>(step.vertexSize) * 24);
    EXPECT_EQ(vb.usage, 0x208u);
    EXPECT_EQ(vb.format, 0x142u);
    EXPECT_EQ(vb.pool, kit::kPoolDefault);
    const sim::BufferDesc ib = sim::DescribeIndexBuffer(bd->pIB);
    EXPECT_EQ(ib.length, static_cast<uint32_t>(step.indexSize) * 2);
    EXPECT_EQ(ib.format, kit::kFmtIndex16);
    EXPECT_EQ(TriangleDraws(), 1);
  }
}

TEST_F(OverlayDrawDataTest, CommandsDrawWithGlobalOffsetsAndEmptyClipRectanglesAreSkipped) {
  // The lists share one vertex and one index buffer, the second behind the first. Its surviving
  // command thus starts at vertex 40 + 4 = 44 and index 60 + 6 = 66. The skipped commands have a
  // width of 10 - 10 and a height of 9 - 9.
  Draw({{40, 60, {ImVec4(0, 0, 640, 480), ImVec4(10, 10, 10, 50)}},
        {20, 30, {ImVec4(-100, -100, 2000, 2000), ImVec4(5, 9, 50, 9)}, 4, 6}});
  ASSERT_EQ(TriangleDraws(), 2);  // one command of each list has a rectangle of zero width or height
  EXPECT_EQ(sim::DrawLog()[0].baseVertex, 0);
  EXPECT_EQ(sim::DrawLog()[0].startIndex, 0u);
  EXPECT_EQ(sim::DrawLog()[0].numVertices, 40u);
  // A rectangle reaching outside the screen still draws its command whole.
  EXPECT_EQ(sim::DrawLog()[1].baseVertex, 40 + 4);
  EXPECT_EQ(sim::DrawLog()[1].startIndex, 60u + 6);
  // The vertex count is that of the whole list; the offset of 4 is not taken off.
  EXPECT_EQ(sim::DrawLog()[1].numVertices, 20u);
  EXPECT_EQ(sim::DrawLog()[1].primitiveCount, 1u);
}

TEST_F(OverlayDrawDataTest, CallbacksRunInPlaceAndTheResetMarkerSetsTheStatesAgain) {
  // Static so that the lambda below can reach it without a capture; only a lambda without captures
  // converts to ImGui's plain function pointer. It outlives the test, hence the clear before use.
  static std::vector<const ImDrawCmd*> called;
  called.clear();
  ImDrawList list(ImGui::GetDrawListSharedData());
  list.VtxBuffer.resize(3, ImDrawVert{ImVec2(0, 0), ImVec2(0, 0), 0});
  list.IdxBuffer.resize(3, 0);
  ImDrawCmd user, reset, draw;
  user.ClipRect = reset.ClipRect = draw.ClipRect = ImVec4(0, 0, 640, 480);
  user.UserCallback = [](const ImDrawList*, const ImDrawCmd* cmd) {
    called.push_back(cmd);
    kit::DeviceSetRenderState(sim::Device(), kit::kRsAlphaBlendEnable, 0);  // a callback may change states
  };
  // A marker value that the renderer has to recognise by comparison; it is not a function that may
  // be called.
  reset.UserCallback = ImDrawCallback_ResetRenderState;
  draw.TextureId = ImGui::GetIO().Fonts->TexID;
  draw.ElemCount = 3;
  list.CmdBuffer.push_back(user);
  list.CmdBuffer.push_back(reset);
  list.CmdBuffer.push_back(draw);
  ImDrawList* lists[] = {&list};
  ImDrawData data;
  data.Valid = true;
  data.CmdLists = lists;
  data.CmdListsCount = 1;
  data.TotalVtxCount = 3;
  data.TotalIdxCount = 3;
  data.DisplaySize = ImVec2(640, 480);
  sim::DrawLog().clear();
  ImGui_ImplDX8_RenderDrawData(&data);
  ASSERT_EQ(called.size(), 1u);
  // The callback receives the command stored in the list, not the local copy that was pushed into
  // it.
  EXPECT_EQ(called[0], &list.CmdBuffer[0]);
  ASSERT_EQ(TriangleDraws(), 1);
  EXPECT_TRUE(sim::DrawLog().back().alphaBlend);  // the marker set blending on again
}

TEST_F(OverlayDrawDataTest, AScreenOfZeroWidthOrHeightDrawsNothingAndMakesNoBuffer) {
  // Negative sizes count as empty too. The renderer has to give up before it makes its buffers,
  // which the checks after the loop confirm.
  for (ImVec2 size : {ImVec2(0, 480), ImVec2(640, 0), ImVec2(-1, -1)}) {
    Draw({{4, 6}}, size);
    EXPECT_EQ(TriangleDraws(), 0);
  }
  EXPECT_EQ(ImGui_ImplDX8_GetBackendData()->pVB, nullptr);
  EXPECT_EQ(sim::DeviceCallCounts().vertexBuffersCreated, 0);
}

// ---- failing device calls ----

std::string DeviceCallName(sim::DeviceCall call) {
  // Indexed by the enum's numeric value, so the names have to stand in the order of
  // sim::DeviceCall, with one for each call passed in.
  const char* const names[] = {"CreateTexture",    "CreateVertexBuffer", "CreateIndexBuffer", "LockTexture",
                               "LockVertexBuffer", "LockIndexBuffer",    "CreateStateBlock",  "CaptureStateBlock"};
  return names[static_cast<int>(call)];
}

class OverlayFailureTest : public OverlayTest, public testing::WithParamInterface<sim::DeviceCall> {};

TEST_P(OverlayFailureTest, AFailingCallDrawsNothingLeavesTheStateAndTheNextFrameDraws) {
  SetHostStates();
  kit::D3DTexture* white = MakeTexture(0xFFFFFFFF);
  // No image is queued yet, so the overlay has made no buffers. The next frame has to create and
  // lock them, and so is certain to reach the call that is set to fail.
  RunFrames(1);
  const sim::DeviceState before = sim::CurrentDeviceState();
  // The frame's 3D pass takes a state block of its own before the overlay: both fail.
  const bool stateBlock =
      GetParam() == sim::DeviceCall::kCreateStateBlock || GetParam() == sim::DeviceCall::kCaptureStateBlock;
  sim::FailDeviceCall(GetParam(), stateBlock ? 2 : 1);
  QueueImageAndRunFrame(white, 10, 10, 20, 20, 255, 0, 0, 255);
  EXPECT_EQ(TriangleDraws(), 0);
  EXPECT_EQ(sim::FramePixel(15, 15), kSky);
  EXPECT_TRUE(sim::CurrentDeviceState() == before);
  EXPECT_EQ(sim::LiveStateBlocks(), 0);

  // The failures are used up by now. The same image has to appear without any help from the
  // caller, which shows that the failed pass left nothing behind that blocks a later one.
  QueueImageAndRunFrame(white, 10, 10, 20, 20, 255, 0, 0, 255);
  EXPECT_EQ(TriangleDraws(), 1);
  EXPECT_EQ(sim::FramePixel(15, 15), Argb(255, 255, 0, 0));
  EXPECT_TRUE(sim::CurrentDeviceState() == before);
}

INSTANTIATE_TEST_SUITE_P(Calls, OverlayFailureTest,
                         testing::Values(sim::DeviceCall::kCreateVertexBuffer, sim::DeviceCall::kCreateIndexBuffer,
                                         sim::DeviceCall::kCreateStateBlock, sim::DeviceCall::kCaptureStateBlock,
                                         sim::DeviceCall::kLockVertexBuffer, sim::DeviceCall::kLockIndexBuffer),
                         [](const auto& info) { return DeviceCallName(info.param); });

TEST_F(OverlayTest, AFontTextureThatCannotBeMadeIsTriedAgainAtTheNextFrame) {
  InitOverlayImGui();
  // Set only after InitOverlayImGui, so that the failure hits the font texture made by
  // BeginOverlayFrame.
  sim::FailDeviceCall(sim::DeviceCall::kCreateTexture);
  BeginOverlayFrame();
  ImGui::Render();
  EXPECT_EQ(ImGui_ImplDX8_GetBackendData()->FontTexture, nullptr);
  // The atlas must not keep an id when there is no texture, or draw commands would carry a pointer
  // to nothing usable.
  EXPECT_EQ(ImGui::GetIO().Fonts->TexID, nullptr);
  RunFrames(1);
  BeginOverlayFrame();
  ImGui::Render();
  EXPECT_NE(ImGui_ImplDX8_GetBackendData()->FontTexture, nullptr);
  EXPECT_NE(ImGui::GetIO().Fonts->TexID, nullptr);
}

}  // namespace
