#include "core/models.h"

#include <assimp/material.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "core/host_helpers.h"
#include "core/textures.h"
#include "kit/host_memory.h"
#include "plugin/plugin.h"
#include "sim/device/device.h"
#include "sim/draw_log.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"

namespace {

using New3DDrawing::CCustom3DModel;
using New3DDrawing::CModelMesh;
namespace fs = std::filesystem;

constexpr const char* kBox = "VelmoraAssets/models/box.fbx";
constexpr const char* kTwoBoxes = "VelmoraAssets/models/two_boxes.fbx";

int Red(uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
int Green(uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }
int Blue(uint32_t argb) { return static_cast<int>(argb & 0xFF); }

class ModelsTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    fs::copy(fs::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets", GameDir() / "VelmoraAssets",
             fs::copy_options::recursive);
    RunFrames(1);  // the camera and the pass's matrices
    made_ = sim::DeviceCallCounts().vertexBuffersCreated;
  }

  // A copy of a sample under a name of its own: a data record of its own.
  std::string CopyOf(const char* sample, const char* name) {
    const std::string path = std::string("VelmoraAssets/models/") + name;
    fs::copy_file(GameDir() / sample, GameDir() / path);
    return path;
  }

  // Draws models as the host's 3D pass would, with the matrices it last set; the draws they made.
  std::vector<sim::DrawEntry> Draw(std::initializer_list<CCustom3DModel*> models) {
    kit::D3DMatrix view, projection;
    std::memcpy(&view, g_mCapturedView, sizeof view);
    std::memcpy(&projection, g_mCapturedProjection, sizeof projection);
    const size_t before = sim::DrawLog().size();
    if (BeginModelRendering(view, projection)) {
      for (CCustom3DModel* model : models) model->Render();
      EndModelRendering();
    }
    return {sim::DrawLog().begin() + static_cast<std::ptrdiff_t>(before), sim::DrawLog().end()};
  }

  // In front of the camera at `ahead` metres, turned as the camera, shifted right by `right` metres.
  static void PlaceAhead(CCustom3DModel& model, float ahead, float right = 0) {
    const CMatrix4 camera = kit::Read<CMatrix4>(GetCameraMatrix());
    model.transform = camera;
    const CVector3 at = VectorAdd(
        VectorAdd(camera.Axis(CMatrix4::kPosition), VectorScale(camera.Axis(CMatrix4::kForward), ahead)),
        VectorAdd(VectorScale(camera.Axis(CMatrix4::kRight), right), VectorScale(camera.Axis(CMatrix4::kUp), -0.5f)));
    model.transform.SetAxis(CMatrix4::kPosition, at);
  }

 private:
  int made_ = 0;

 protected:
  // Vertex buffers made since the test began.
  int Made() const { return sim::DeviceCallCounts().vertexBuffersCreated - made_; }
  std::string Log() const { return ReadGameFile("VelmoraLog.txt"); }
  static std::vector<std::u16string> Messages() {
    std::vector<std::u16string> texts;
    for (const auto& shown : sim::ShownMessages()) texts.push_back(shown.text);
    return texts;
  }
};

// The box stands where it was put, in its faces' colours under its material's texture, which the file names in a
// folder of another machine and is found beside the model.
TEST_F(ModelsTest, AModelIsDrawnAtItsPlaceWithItsMaterialTexture) {
  CCustom3DModel model(kBox, nullptr);
  ASSERT_TRUE(model.IsLoaded());
  EXPECT_FALSE(model.IsLoading());
  const auto& mesh = model.data->meshes[0];
  EXPECT_EQ(model.data->meshCount, 1);
  EXPECT_EQ(*mesh.textureFile, "box_checker.tga");
  EXPECT_EQ(*mesh.materialName, "box");
  EXPECT_EQ(model.data->directory, "VelmoraAssets/models/");
  EXPECT_NEAR(mesh.minCorner.z, 0.0f, 1e-6);
  EXPECT_NEAR(mesh.maxCorner.z, 1.0f, 1e-6);

  const sim::BufferDesc vb = sim::DescribeVertexBuffer(model.data->vertexBuffers[0]);
  EXPECT_EQ(vb.length, static_cast<uint32_t>(mesh.vertexCount) * 36);
  EXPECT_EQ(vb.usage, 0x208u);
  EXPECT_EQ(vb.format, 0x152u);
  EXPECT_EQ(vb.pool, kit::kPoolDefault);
  const sim::BufferDesc ib = sim::DescribeIndexBuffer(model.data->indexBuffers[0]);
  EXPECT_EQ(ib.length, 36u * 4);
  EXPECT_EQ(ib.format, kit::kFmtIndex32);

  const int cx = sim::CurrentOptions().width / 2, cy = sim::CurrentOptions().height / 2;
  const uint32_t backgroundLeft = sim::FramePixel(cx - 150, cy);
  PlaceAhead(model, 6);
  auto draws = Draw({&model});
  ASSERT_EQ(draws.size(), 1u);
  ASSERT_NE(draws[0].texture, nullptr);
  EXPECT_EQ(draws[0].texture, model.data->meshTextures[0]);
  EXPECT_EQ(draws[0].primitiveCount, 12u);
  EXPECT_EQ(draws[0].numVertices, static_cast<uint32_t>(mesh.vertexCount));
  // Its back face (blue) faces the camera, in the middle of the screen; the screen beside it is untouched.
  const uint32_t centre = sim::FramePixel(cx, cy);
  EXPECT_GT(Blue(centre), 80);
  EXPECT_LT(Red(centre), 20);
  EXPECT_LT(Green(centre), 20);
  EXPECT_EQ(sim::FramePixel(cx - 150, cy), backgroundLeft);
  EXPECT_LT(draws[0].left, cx);
  EXPECT_GT(draws[0].right, cx);

  // Scaled to half its size along every axis it covers half the width.
  const float width = draws[0].right - draws[0].left;
  model.scale = {0.5f, 0.5f, 0.5f};
  draws = Draw({&model});
  EXPECT_NEAR(draws[0].right - draws[0].left, width / 2, 2);

  // Moved two metres sideways it is drawn where the host puts that point on the screen.
  model.scale = {1, 1, 1};
  PlaceAhead(model, 6, 2);
  CVector3 screen{};
  ASSERT_TRUE(WorldToScreenPoint(VectorAdd(model.transform.Axis(CMatrix4::kPosition), {0, 0, 0.5f}), screen));
  draws = Draw({&model});
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_GT(std::abs(screen.x - static_cast<float>(cx)), width);
  EXPECT_LT(draws[0].left, screen.x);
  EXPECT_GT(draws[0].right, screen.x);
  EXPECT_LT(draws[0].top, screen.y);
  EXPECT_GT(draws[0].bottom, screen.y);
}

TEST_F(ModelsTest, ModelsOfOneFileShareOneImportAndItsBuffers) {
  CCustom3DModel first(kBox, nullptr);
  const int made = Made();
  CCustom3DModel second(kBox, nullptr, 1);
  EXPECT_EQ(second.data, first.data);
  EXPECT_EQ(second.kind, 1);
  EXPECT_EQ(Made(), made);
  // A texture path of its own makes a record, an import and buffers of its own.
  CCustom3DModel textured(kBox, "VelmoraAssets/pattern.png");
  EXPECT_NE(textured.data, first.data);
  EXPECT_EQ(Made(), made + 1);
  CCustom3DModel again(kBox, "VelmoraAssets/pattern.png");
  EXPECT_EQ(again.data, textured.data);
  EXPECT_EQ(New3DDrawing::g_ModelDataCache.size(), 2u);

  PlaceAhead(first, 6, -1);
  PlaceAhead(second, 6, 1);
  PlaceAhead(textured, 6);
  const auto draws = Draw({&first, &second, &textured});
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].texture, draws[1].texture);
  // The texture path's picture replaces the material's: the same texture the shared cache gives for the path.
  EXPECT_EQ(draws[2].texture, AcquireModelTexture("VelmoraAssets/pattern.png"));
  EXPECT_NE(draws[2].texture, draws[0].texture);
  EXPECT_EQ(textured.data->meshes[0].textureFile, nullptr);  // the materials are not looked at
}

// Each mesh is drawn with its own material's texture; a texture that is missing is logged once and its mesh is
// drawn without one. A mesh of quads is triangulated whole.
TEST_F(ModelsTest, MeshesDrawWithTheirOwnTexturesAndQuadsAreTriangulated) {
  CCustom3DModel model(kTwoBoxes, nullptr);
  CCustom3DModel other(kTwoBoxes, nullptr);
  PlaceAhead(model, 8);
  const auto draws = Draw({&model, &other});
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_NE(draws[0].texture, nullptr);
  EXPECT_EQ(draws[1].texture, nullptr);
  EXPECT_TRUE(draws[0].right < draws[1].left || draws[1].right < draws[0].left);  // side by side
  EXPECT_EQ(Log(), "Failed to find texture VelmoraAssets/models/missing_texture.tga\n");

  CCustom3DModel quads("VelmoraAssets/models/quad_box.obj", nullptr);
  ASSERT_TRUE(quads.IsLoaded());
  const CModelMesh& mesh = quads.data->meshes[0];
  EXPECT_EQ(mesh.faceCount, 12);
  EXPECT_EQ(mesh.indexCount, 36);
  // No face was skipped: the last triangle is a real one.
  const auto& i = mesh.indices;
  EXPECT_FALSE(i[33] == i[34] && i[34] == i[35]);
}

// The files the chasing figure and the first-person crowbar name are there and load.
TEST_F(ModelsTest, TheFiguresAndTheCrowbarsModelsLoad) {
  for (const char* path :
       {"VelmoraAssets/jesus/accs_000_u_high.fbx", "VelmoraAssets/jesus/berd_000_r_high.fbx",
        "VelmoraAssets/jesus/hair_000_r_high.fbx", "VelmoraAssets/jesus/head_000_r_high.fbx",
        "VelmoraAssets/jesus/lowr_000_r_high.fbx", "VelmoraAssets/jesus/uppr_000_r_high.fbx",
        "VelmoraAssets/v_crowbar_1.fbx", "VelmoraAssets/v_crowbar_2.fbx", "VelmoraAssets/v_crowbar_3.fbx"}) {
    CCustom3DModel model(path, nullptr);
    EXPECT_TRUE(model.IsLoaded()) << path;
  }
  for (const char* texture :
       {"VelmoraAssets/crowbar_cyl.tga", "VelmoraAssets/v_hand_sheet.tga", "VelmoraAssets/head.tga"})
    EXPECT_NE(AcquireModelTexture(texture), nullptr) << texture;
  EXPECT_TRUE(sim::ShownMessages().empty());
}

// Inside the pass the device has the models' fixed-function states and the host's view; after it, its own again.
TEST_F(ModelsTest, ThePassSetsTheModelsStatesAndPutsTheHostsBack) {
  const sim::DeviceState before = sim::CurrentDeviceState();
  const int blocks = sim::LiveStateBlocks();
  kit::D3DMatrix view{}, projection{};
  for (int i = 0; i < 16; ++i) view.m[i / 4][i % 4] = static_cast<float>(i), projection.m[i / 4][i % 4] = -1.0f * i;
  ASSERT_TRUE(BeginModelRendering(view, projection));
  const sim::DeviceState& s = sim::CurrentDeviceState();
  EXPECT_EQ(s.vertexShader, 0x152u);
  const std::pair<uint32_t, uint32_t> states[] = {
      {kit::kRsZWriteEnable, 1},
      {kit::kRsZEnable, 1},
      {kit::kRsFillMode, kit::kFillSolid},
      {kit::kRsShadeMode, kit::kShadeGouraud},
      {kit::kRsAlphaBlendEnable, 1},
      {kit::kRsBlendOp, kit::kBlendOpAdd},
      {kit::kRsSrcBlend, kit::kBlendSrcAlpha},
      {kit::kRsDestBlend, kit::kBlendInvSrcAlpha},
      {kit::kRsFogEnable, 0},
      {kit::kRsRangeFogEnable, 0},
      {kit::kRsSpecularEnable, 0},
      {kit::kRsStencilEnable, 0},
      {kit::kRsClipping, 1},
      {kit::kRsLighting, 0},
      {kit::kRsAlphaRef, 127},
      {kit::kRsAlphaFunc, kit::kCmpGreaterEqual},
      {kit::kRsAlphaTestEnable, 1},
      {kit::kRsCullMode, kit::kCullNone},
      {kit::kRsZFunc, kit::kCmpLessEqual},
  };
  for (const auto& [state, value] : states) EXPECT_EQ(s.renderStates[state], value) << state;
  const std::pair<uint32_t, uint32_t> stage0[] = {
      {kit::kTssColorOp, kit::kTopModulate}, {kit::kTssColorArg1, kit::kTaTexture},
      {kit::kTssColorArg2, kit::kTaDiffuse}, {kit::kTssAlphaOp, kit::kTopModulate},
      {kit::kTssAlphaArg1, kit::kTaTexture}, {kit::kTssAlphaArg2, kit::kTaDiffuse},
  };
  for (const auto& [type, value] : stage0) EXPECT_EQ(s.stageStates[0][type], value) << type;
  for (uint32_t stage = 1; stage < kit::kTextureStageCount; ++stage) {
    EXPECT_EQ(s.stageStates[stage][kit::kTssColorOp], kit::kTopDisable);
    EXPECT_EQ(s.stageStates[stage][kit::kTssAlphaOp], kit::kTopDisable);
  }
  EXPECT_EQ(std::memcmp(&s.transforms.at(kit::kTransformView), &view, sizeof view), 0);
  EXPECT_EQ(std::memcmp(&s.transforms.at(kit::kTransformProjection), &projection, sizeof projection), 0);
  EndModelRendering();
  EXPECT_TRUE(sim::CurrentDeviceState() == before);
  EXPECT_EQ(sim::LiveStateBlocks(), blocks);
}

// The device is lost: every buffer goes, so the host can reset; the first draw after makes them again and draws
// nothing, the next draws.
TEST_F(ModelsTest, AfterADeviceResetTheFirstDrawRemakesTheBuffersAndTheNextDraws) {
  CCustom3DModel model(kTwoBoxes, nullptr);
  PlaceAhead(model, 8);
  ASSERT_EQ(Draw({&model}).size(), 2u);
  const int made = Made();
  ASSERT_TRUE(sim::FireDeviceReset());  // fails while a default-pool object is alive
  EXPECT_EQ(sim::LiveDeviceObjects(kit::kPoolDefault), 0);
  EXPECT_FALSE(model.IsLoaded());
  EXPECT_EQ(model.data->meshCount, 2);  // meshes and textures stay
  EXPECT_TRUE(Draw({&model}).empty());
  EXPECT_EQ(Made(), made + 2);
  EXPECT_TRUE(model.IsLoaded());
  const auto draws = Draw({&model});
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_NE(draws[0].texture, nullptr);
  EXPECT_EQ(Made(), made + 2);
}

// A changed brightness rewrites the shared vertex colours before the next draw.
TEST_F(ModelsTest, ABrightnessChangeRewritesTheColoursOfTheSharedBuffers) {
  CCustom3DModel model("VelmoraAssets/models/grey_box.ply", nullptr);
  ASSERT_TRUE(model.IsLoaded());
  const auto firstColour = [&] {
    uint8_t* bytes = nullptr;
    EXPECT_EQ(kit::VertexBufferLock(model.data->vertexBuffers[0], 0, 0, &bytes, kit::kLockReadOnly), kit::kD3DOk);
    uint32_t diffuse = 0;
    std::memcpy(&diffuse, bytes + 24, 4);
    kit::VertexBufferUnlock(model.data->vertexBuffers[0]);
    return diffuse;
  };
  EXPECT_EQ(firstColour(), 0xFFC8C8C8);
  model.brightness = 2.0f;
  PlaceAhead(model, 6);
  Draw({&model});
  EXPECT_EQ(firstColour(), 0xFF909090);
  EXPECT_EQ(model.appliedBrightness, 2.0f);
  g_bModelIgnoreVertexColours = true;
  model.dirty = 1;
  Draw({&model});
  EXPECT_EQ(firstColour(), 0xFFFEFEFE);  // white, 510 kept in 8 bits
  EXPECT_EQ(model.dirty, 0);
  g_bModelIgnoreVertexColours = false;
}

TEST_F(ModelsTest, DeviceFailuresAreLoggedAndNothingBreaks) {
  struct Case {
    sim::DeviceCall call;
    const char* log;
    bool loaded;
  } cases[] = {
      {sim::DeviceCall::kCreateVertexBuffer, "Failed to create vertex buffer!! 0x8876017C\n", false},
      {sim::DeviceCall::kCreateIndexBuffer, "Failed to create index buffer!! 0x8876017C\n", false},
      {sim::DeviceCall::kLockVertexBuffer, "Failed to lock vertex buffer!!\n", true},
      {sim::DeviceCall::kLockIndexBuffer, "Failed to lock index buffer!!\n", true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    const std::string path = CopyOf(kBox, ("copy" + std::to_string(n++) + ".fbx").c_str());
    const int live = sim::LiveDeviceObjects(kit::kPoolDefault);
    const size_t logged = Log().size();
    sim::FailDeviceCall(c.call);
    CCustom3DModel model(path.c_str(), nullptr);
    EXPECT_EQ(Log().substr(logged), c.log);
    EXPECT_EQ(model.IsLoaded(), c.loaded);
    // A failed creation leaves no buffer behind and is not tried again; a failed lock leaves both unlocked.
    EXPECT_EQ(sim::LiveDeviceObjects(kit::kPoolDefault), live + (c.loaded ? 2 : 0));
    const int made = Made();
    PlaceAhead(model, 6);
    EXPECT_EQ(Draw({&model}).size(), c.loaded ? 1u : 0u);
    EXPECT_EQ(Made(), made);
    EXPECT_EQ(model.data->meshes[0].failed, c.loaded ? 0 : 1);
  }
  // A state block that cannot be made or captured: no pass, and nothing left behind.
  CCustom3DModel model(kBox, nullptr);
  for (sim::DeviceCall call : {sim::DeviceCall::kCreateStateBlock, sim::DeviceCall::kCaptureStateBlock}) {
    const int blocks = sim::LiveStateBlocks();
    sim::FailDeviceCall(call);
    EXPECT_TRUE(Draw({&model}).empty());
    EXPECT_EQ(sim::LiveStateBlocks(), blocks);
  }
  // The pass leaves the device's states as it found them.
  const sim::DeviceState before = sim::CurrentDeviceState();
  EXPECT_EQ(Draw({&model}).size(), 1u);
  EXPECT_TRUE(sim::CurrentDeviceState() == before);
}

// Files that cannot be opened or read: the message at every attempt, nothing drawn, the model never loaded.
TEST_F(ModelsTest, BadFilesShowTheirMessageAtEveryAttemptAndDrawNothing) {
  const std::string box = ReadGameFile(kBox);
  WriteGameFile("VelmoraAssets/bad/truncated.fbx", box.substr(0, box.size() / 3));
  WriteGameFile("VelmoraAssets/bad/noise.fbx", std::string(4096, '\x9C'));
  WriteGameFile("VelmoraAssets/bad/empty.obj", "");
  WriteGameFile("VelmoraAssets/bad/no_faces.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n");
  struct Case {
    const char* path;
    const char16_t* message;
  } cases[] = {
      {"VelmoraAssets/bad/absent.fbx", u"Failed to open file"},
      {"VelmoraAssets/bad/truncated.fbx", u"Failed to read file"},
      {"VelmoraAssets/bad/noise.fbx", u"Failed to read file"},
      {"VelmoraAssets/bad/empty.obj", u"Failed to read file"},
      {"VelmoraAssets/bad/no_faces.obj", nullptr},  // read, but without meshes: no message
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    sim::ShownMessages().clear();
    CCustom3DModel model(c.path, nullptr);
    EXPECT_FALSE(model.IsLoaded());
    EXPECT_FALSE(model.IsLoading());
    PlaceAhead(model, 6);
    EXPECT_TRUE(Draw({&model}).empty());
    EXPECT_TRUE(Draw({&model}).empty());
    EXPECT_EQ(Messages(), std::vector<std::u16string>(c.message ? 3 : 0, c.message ? c.message : u""));
    if (c.message) {
      EXPECT_EQ(sim::ShownMessages().back().ms, 1000u);
    }
  }
  EXPECT_EQ(Made(), 0);
  // Mended, the file is read again and loads.
  WriteGameFile("VelmoraAssets/bad/truncated.fbx", box);
  CCustom3DModel mended("VelmoraAssets/bad/truncated.fbx", nullptr);
  EXPECT_TRUE(mended.IsLoaded());
  // A model without a path is no model at all.
  CCustom3DModel none(nullptr, nullptr);
  EXPECT_EQ(none.data, nullptr);
  EXPECT_FALSE(none.IsLoaded());
  EXPECT_TRUE(Draw({&none}).empty());
}

// LoadAsync imports on a task; the buffers, textures and messages come on the game thread at the next pass, so
// the model turns from loading to loaded without another call.
TEST_F(ModelsTest, AnAsynchronousLoadEndsLoadedAtTheNextPass) {
  // Not there at first: the message, then the file appears and a load on a task reads it.
  CCustom3DModel model("VelmoraAssets/later/box.fbx", nullptr);
  EXPECT_EQ(Messages(), std::vector<std::u16string>{u"Failed to open file"});
  fs::create_directories(GameDir() / "VelmoraAssets/later");
  for (const char* file : {"box.fbx", "box_checker.tga"})
    fs::copy_file(GameDir() / "VelmoraAssets/models" / file, GameDir() / "VelmoraAssets/later" / file);
  const int textures = sim::DeviceCallCounts().texturesCreated;
  model.LoadAsync();
  EXPECT_TRUE(model.IsLoading());
  model.data->loadTask.wait();
  // The task touched neither the device nor the record's meshes.
  EXPECT_EQ(Made(), 0);
  EXPECT_EQ(sim::DeviceCallCounts().texturesCreated, textures);
  EXPECT_EQ(model.data->meshes, nullptr);
  EXPECT_TRUE(model.IsLoading());
  model.LoadAsync();  // a second call while it loads changes nothing
  RunFrames(1);
  EXPECT_FALSE(model.IsLoading());
  ASSERT_TRUE(model.IsLoaded());
  EXPECT_EQ(Made(), 1);
  EXPECT_NE(model.data->meshTextures[0], nullptr);
  EXPECT_EQ(sim::DeviceCallCounts().texturesCreated, textures + 1);

  // After a lost device only the buffers are made again.
  ReleaseModelBuffers();
  model.LoadAsync();
  model.data->loadTask.wait();
  RunFrames(1);
  EXPECT_TRUE(model.IsLoaded());
  EXPECT_EQ(Made(), 2);

  // As the placed objects use it (a load when neither loading nor loaded, a draw once loaded): one load, then drawn.
  ReleaseModelBuffers();
  int starts = 0;
  for (int frame = 0; frame < 5000 && !model.IsLoaded(); ++frame) {
    if (!model.IsLoading()) {
      model.LoadAsync();
      ++starts;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    RunFrames(1);
  }
  EXPECT_TRUE(model.IsLoaded());
  EXPECT_EQ(starts, 1);

  // A file that cannot be read: its message on the game thread, at each attempt, and the model stays unloaded.
  CCustom3DModel missing("VelmoraAssets/later/absent.fbx", nullptr);
  sim::ShownMessages().clear();
  for (int attempt = 1; attempt <= 2; ++attempt) {
    missing.LoadAsync();
    missing.data->loadTask.wait();
    EXPECT_EQ(sim::ShownMessages().size(), static_cast<size_t>(attempt - 1));
    RunFrames(1);
    EXPECT_EQ(Messages(), std::vector<std::u16string>(attempt, u"Failed to open file"));
    EXPECT_FALSE(missing.IsLoading());
    EXPECT_FALSE(missing.IsLoaded());
  }

  // A draw or a model of the same file while the task runs waits for it and takes its import.
  CCustom3DModel first(kTwoBoxes, nullptr);
  ReleaseModelBuffers();
  first.LoadAsync();
  CCustom3DModel second(kTwoBoxes, nullptr);
  EXPECT_FALSE(first.IsLoading());
  EXPECT_TRUE(second.IsLoaded());
}

// A scene made here as the importer would give it, one mesh of the given faces over four vertices.
struct TestScene {
  aiScene scene;
  explicit TestScene(std::vector<std::vector<unsigned>> faces, unsigned vertices = 4) {
    scene.mNumMeshes = 1;
    scene.mMeshes = new aiMesh*[1];
    auto* mesh = scene.mMeshes[0] = new aiMesh();
    mesh->mNumVertices = vertices;
    mesh->mVertices = new aiVector3D[vertices];
    for (unsigned v = 0; v < vertices; ++v) mesh->mVertices[v] = aiVector3D(static_cast<float>(v), -1.0f * v, 2);
    mesh->mNumFaces = static_cast<unsigned>(faces.size());
    mesh->mFaces = new aiFace[faces.size()];
    for (size_t f = 0; f < faces.size(); ++f) {
      mesh->mFaces[f].mNumIndices = static_cast<unsigned>(faces[f].size());
      mesh->mFaces[f].mIndices = new unsigned[faces[f].size()];
      std::copy(faces[f].begin(), faces[f].end(), mesh->mFaces[f].mIndices);
    }
  }
  aiMesh& Mesh() { return *scene.mMeshes[0]; }
  void AddMaterial(std::initializer_list<std::pair<const char*, const char*>> properties) {
    scene.mNumMaterials = 1;
    scene.mMaterials = new aiMaterial*[1];
    scene.mMaterials[0] = new aiMaterial();
    for (const auto& [key, value] : properties) {
      const aiString text(value);
      scene.mMaterials[0]->AddProperty(&text, key, 0, 0);
    }
  }
};

TEST_F(ModelsTest, ConversionKeepsTrianglesInOrderAndLeavesOtherFacesAsZeros) {
  struct Case {
    const char* what;
    std::vector<std::vector<unsigned>> faces;
    std::vector<uint32_t> indices;
  } cases[] = {
      {"triangles", {{0, 1, 2}, {2, 3, 0}}, {0, 1, 2, 2, 3, 0}},
      {"a point face keeps three zeros at the end", {{3}, {1, 2, 3}}, {1, 2, 3, 0, 0, 0}},
      {"a quad is skipped", {{0, 1, 2, 3}, {3, 2, 1}}, {3, 2, 1, 0, 0, 0}},
      {"a face naming a vertex the mesh lacks is skipped",
       {{0, 1, 4}, {0, 1, 0xFFFFFFFF}, {1, 2, 3}},
       {1, 2, 3, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestScene scene(c.faces);
    CModelMesh mesh;
    ASSERT_TRUE(CCustom3DModel::ConvertMesh(scene.scene, 0, true, mesh));
    EXPECT_EQ(mesh.vertexCount, 4);
    EXPECT_EQ(mesh.faceCount, static_cast<int>(c.faces.size()));
    EXPECT_EQ(mesh.indexCount, 3 * mesh.faceCount);
    EXPECT_EQ(mesh.indices, c.indices);
    EXPECT_EQ(mesh.hasNormals + mesh.hasUVs + mesh.hasColours, 0);
    EXPECT_EQ(mesh.minCorner.x, 0.0f);
    EXPECT_EQ(mesh.minCorner.y, -3.0f);
    EXPECT_EQ(mesh.maxCorner.x, 3.0f);
    EXPECT_EQ(mesh.maxCorner.z, 2.0f);
  }
}

TEST_F(ModelsTest, MeshesTooLargeForTheBuffersAreRefusedWhole) {
  for (const auto& [vertices, faces] : {std::pair{New3DDrawing::kMaxModelVertices + 1, 1u},
                                        std::pair{4u, New3DDrawing::kMaxModelFaces + 1}, std::pair{0xFFFFFFFFu, 1u}}) {
    TestScene scene({{0, 1, 2}});
    // Counts beyond the arrays: the conversion must refuse before it reads them.
    scene.Mesh().mNumVertices = vertices;
    scene.Mesh().mNumFaces = faces;
    CModelMesh mesh;
    EXPECT_FALSE(CCustom3DModel::ConvertMesh(scene.scene, 0, true, mesh));
    EXPECT_EQ(mesh.vertexCount, 0);
    EXPECT_EQ(mesh.indexCount, 0);
    EXPECT_TRUE(mesh.indices.empty());
    scene.Mesh().mNumVertices = 4;
    scene.Mesh().mNumFaces = 1;
  }
  // The largest accepted counts still fit the 32-bit buffer lengths.
  EXPECT_LE(uint64_t{New3DDrawing::kMaxModelVertices} * 36, 0xFFFFFFFFull);
  EXPECT_LE(uint64_t{New3DDrawing::kMaxModelFaces} * 12, 0xFFFFFFFFull);
}

TEST_F(ModelsTest, TheMaterialNamesItsTextureByItsBareFileName) {
  struct Case {
    std::initializer_list<std::pair<const char*, const char*>> properties;
    bool materialTextures;
    const char* textureFile;  // null: none
  } cases[] = {
      {{{"?mat.name", "skin"}, {"$tex.file", "D:\\work\\maps/skin.dds"}}, true, "skin.dds"},
      {{{"$raw.3dsMax|params|DiffuseMap_1|file", "C:\\a\\diffuse.tga"}}, true, "diffuse.tga"},
      {{{"$raw.3dsMax|params|BlendLayerMap_1|file", "blend.png"}, {"$raw.3dsMax|params|DiffuseMap_1|file", "d.png"}},
       true,
       "d.png"},
      {{{"$raw.3dsMax|params|BlendLayerMap_1|file", "/maps/blend.png"}}, true, "blend.png"},
      {{{"$tex.file", "skin.dds"}}, false, nullptr},
      {{{"?mat.name", "plain"}}, true, nullptr},
  };
  for (const auto& c : cases) {
    TestScene scene({{0, 1, 2}});
    scene.AddMaterial(c.properties);
    CModelMesh mesh;
    ASSERT_TRUE(CCustom3DModel::ConvertMesh(scene.scene, 0, c.materialTextures, mesh));
    if (c.textureFile) {
      ASSERT_NE(mesh.textureFile, nullptr);
      EXPECT_EQ(*mesh.textureFile, c.textureFile);
    } else {
      EXPECT_EQ(mesh.textureFile, nullptr);
    }
  }
}

// The vertex colours as written, from the file's colour 200 (or white) through brightness and the lighting.
TEST_F(ModelsTest, VertexColoursFollowBrightnessAndTheBakedLight) {
  const CVector3 up{0, 0, 1}, towards{0.55f, 0.83f, 0.1f}, away{-0.55f, -0.83f, -0.1f};
  struct Case {
    const char* what;
    float brightness;
    bool lighting, wrap, ignoreColours, hasColours;
    const CVector3* normal;  // null: none
    uint32_t expected;
  } cases[] = {
      {"as in the file", 1.0f, false, false, false, true, &up, 0xFFC8C8C8},
      {"brightness 2 keeps the low 8 bits of 400", 2.0f, false, false, false, true, &up, 0xFF909090},
      {"brightness 0.5", 0.5f, false, false, false, true, &up, 0xFF646464},
      {"no light without normals", 2.0f, true, false, false, true, nullptr, 0xFF909090},
      {"lit white from above: factor -0.06", 1.0f, true, false, false, false, &up, 0xFF1D2638},
      {"lit and wrapped: factor 0.34", 1.0f, true, true, false, false, &up, 0xFF5C6885},
      {"lit at brightness 2 along the light", 2.0f, true, false, false, true, &away, 0xFFBACCFA},
      {"lit at brightness 3 is clamped to 254", 3.0f, true, false, false, true, &away, 0xFFFEFEFE},
      {"lit against the light stops at 0", 2.0f, true, false, false, true, &towards, 0xFF000000},
      {"colours ignored read as white", 1.0f, false, false, true, true, &up, 0xFFFFFFFF},
      {"a huge brightness gives 0, not a wrapped value", 1e30f, false, false, false, true, &up, 0xFF000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CModelMesh mesh;
    mesh.vertexCount = 1;
    mesh.positions = {1, 2, 3};
    mesh.hasNormals = c.normal != nullptr;
    if (c.normal) mesh.normals = {c.normal->x, c.normal->y, c.normal->z};
    mesh.hasColours = c.hasColours;
    mesh.colours = {200, 200, 200};
    mesh.hasUVs = 1;
    mesh.uvs = {0.25f, 0.75f};
    g_bModelLighting = c.lighting;
    g_bModelWrapLighting = c.wrap;
    g_bModelIgnoreVertexColours = c.ignoreColours;
    uint8_t vertex[36];
    CCustom3DModel::WriteMeshVertices(mesh, c.brightness, vertex, nullptr);
    uint32_t diffuse;
    std::memcpy(&diffuse, vertex + 24, 4);
    EXPECT_EQ(diffuse, c.expected) << std::hex << diffuse;
    float values[9];
    std::memcpy(values, vertex, 24);
    std::memcpy(values + 7, vertex + 28, 8);
    EXPECT_EQ(values[2], 3.0f);
    EXPECT_EQ(values[5], c.normal ? c.normal->z : 1.0f);  // (0, 0, 1) without a normal
    EXPECT_EQ(values[7], 0.25f);
    EXPECT_EQ(values[8], -0.75f);  // the second coordinate's sign flipped
  }
  g_bModelLighting = g_bModelWrapLighting = g_bModelIgnoreVertexColours = false;
}

}  // namespace
