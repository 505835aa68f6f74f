#pragma once
// 3D models drawn in the host's 3D pass: read once per file through assimp, converted into shared geometry with
// vertex and index buffers on the host's device, drawn with the module's own fixed-function states.
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "core/maths.h"
#include "kit/device.h"

namespace New3DDrawing {

// One mesh of a file, as read: positions, triangles in face order, and what else the file gave.
struct CModelMesh {
  int vertexCount = 0;
  std::vector<float> positions;  // 3 per vertex
  int indexCount = 0;            // 3 x faceCount
  int faceCount = 0;
  std::vector<uint32_t> indices;
  uint8_t hasNormals = 0, hasUVs = 0, hasColours = 0;
  std::vector<float> normals;     // 3 per vertex
  std::vector<float> uvs;         // 2 per vertex
  std::vector<uint8_t> colours;   // red, green, blue per vertex
  CVector3 minCorner{}, maxCorner{};
  std::unique_ptr<std::string> textureFile;   // bare file name of the material's texture, or none
  std::unique_ptr<std::string> materialName;  // or none
  uint8_t failed = 0;                         // making its buffers failed; not tried again
};

// Geometry and buffers shared by every model of one (model path, texture path) pair; kept for the process's life.
struct CModelData {
  std::unique_ptr<kit::D3DTexture*[]> meshTextures;
  kit::D3DTexture* modelTexture = nullptr;
  uint8_t texturesResolved = 0;
  std::unique_ptr<kit::D3DVertexBuffer*[]> vertexBuffers;  // absent until the first load makes them
  std::unique_ptr<kit::D3DIndexBuffer*[]> indexBuffers;
  std::string modelPath;    // at most 1023 characters
  std::string texturePath;  // "" when the materials' textures are used
  std::string directory;    // modelPath up to and including its last '\\' or '/'
  std::unique_ptr<CModelMesh[]> meshes;  // none before the import
  int meshCount = 0;
  std::atomic<bool> loading{false};
  std::future<void> loadTask;
};

class CCustom3DModel {
 public:
  // Imports the file and makes the buffers at once, on the calling thread.
  CCustom3DModel(const char* modelPath, const char* texturePath, int kind = 2);
  CCustom3DModel(const CCustom3DModel&) = delete;
  CCustom3DModel& operator=(const CCustom3DModel&) = delete;

  void Load(bool async);
  // Starts a load on a task of the runtime's pool; users do not draw the model while IsLoading.
  void LoadAsync();
  bool IsLoaded() const;
  bool IsLoading() const;
  // Draws now; only between BeginModelRendering and a true answer, and EndModelRendering.
  void Render();

  CMatrix4 transform;  // rows right, forward, up, position; identity at creation
  CVector3 scale{1.0f, 1.0f, 1.0f};
  uint8_t dirty = 0;   // rewrite the vertex colours at the next draw
  float brightness = 1.0f;
  float appliedBrightness = 1.0f;
  int kind = 2;
  CModelData* data = nullptr;
};

}  // namespace New3DDrawing

// Model lighting, baked into the vertex colours when they are written (set by other features).
extern bool g_bModelLighting;
extern bool g_bModelWrapLighting;
extern double g_dModelLightStrength;
extern CVector3 g_vModelLightDirection;
extern double g_dModelLightRed, g_dModelLightGreen, g_dModelLightBlue;
extern double g_dModelAmbientRed, g_dModelAmbientGreen, g_dModelAmbientBlue;
extern bool g_bModelIgnoreVertexColours;

// Releases the vertex and index buffers of every cached model (the device is about to be reset).
void ReleaseModelBuffers();
// Bracket one 3D pass with the view and projection the host last set; models are drawn only after true.
bool BeginModelRendering(kit::D3DMatrix view, kit::D3DMatrix projection);
void EndModelRendering();
