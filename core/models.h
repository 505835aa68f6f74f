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

struct aiScene;
struct aiMaterial;

namespace New3DDrawing {

// One mesh of a file, as read: positions, triangles in face order, and what else the file gave.
struct CModelMesh {
  int vertexCount = 0;
  std::vector<float> positions;  // 3 per vertex
  int indexCount = 0;            // 3 x faceCount
  int faceCount = 0;
  std::vector<uint32_t> indices;
  uint8_t hasNormals = 0, hasUVs = 0, hasColours = 0;
  std::vector<float> normals;    // 3 per vertex
  std::vector<float> uvs;        // 2 per vertex
  std::vector<uint8_t> colours;  // red, green, blue per vertex
  CVector3 minCorner{}, maxCorner{};
  std::unique_ptr<std::string> textureFile;   // bare file name of the material's texture, or none
  std::unique_ptr<std::string> materialName;  // or none
  uint8_t failed = 0;                         // making its buffers failed; not tried again
};

// What one import of a file gives, before it joins its data record: made on a loading task, taken on the game
// thread.
struct CModelImport {
  std::unique_ptr<CModelMesh[]> meshes;  // none when the file could not be read or has no meshes
  int meshCount = 0;
  std::string directory;
  const char* message = nullptr;  // the on-screen message of a failed read, or none
};

// Geometry and buffers shared by every model of one (model path, texture path) pair; kept for the process's life.
struct CModelData {
  std::unique_ptr<kit::D3DTexture*[]> meshTextures;
  kit::D3DTexture* modelTexture = nullptr;
  uint8_t texturesResolved = 0;
  std::unique_ptr<kit::D3DVertexBuffer*[]> vertexBuffers;  // absent until the first load makes them
  std::unique_ptr<kit::D3DIndexBuffer*[]> indexBuffers;
  std::string modelPath;                 // at most 1023 characters
  std::string texturePath;               // "" when the materials' textures are used
  std::string directory;                 // modelPath up to and including its last '\\' or '/'
  std::unique_ptr<CModelMesh[]> meshes;  // none before the import
  int meshCount = 0;
  std::atomic<bool> loading{false};
  // The asynchronous load: the task only imports (into `imported`, when `importOnTask`); the game thread takes the
  // result, makes the buffers and the textures and clears `loading` at the next pass (FinishModelLoads).
  std::future<void> loadTask;
  bool importOnTask = false;
  float loadBrightness = 1.0f;  // the colours the game thread writes when it makes the buffers
  CModelImport imported;
};

// Every data record made so far, in order; only the game thread adds to it.
extern std::vector<CModelData*>& g_ModelDataCache;
// The record of this pair, made (empty) on first use; null without a model path. Paths are cut to 1023 characters.
CModelData* FindOrCreateModelData(const char* modelPath, const char* texturePath);
// Reads a file through assimp and converts its meshes; a file that cannot be opened or read gives no meshes and
// the message to show. Runs on any thread: it touches neither the device nor the host.
void ReadModelScene(const std::string& modelPath, bool materialTextures, CModelImport& out);
// The game thread's share of every asynchronous load whose task has ended (at the start of each pass).
void FinishModelLoads();

// The largest mesh the buffers can hold: vertexCount x 36 and indexCount x 4 bytes stay within 32 bits.
inline constexpr uint32_t kMaxModelVertices = 0xFFFFFFFFu / 36;
inline constexpr uint32_t kMaxModelFaces = 0xFFFFFFFFu / 12;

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
  uint8_t dirty = 0;  // rewrite the vertex colours at the next draw
  float brightness = 1.0f;
  float appliedBrightness = 1.0f;
  int kind = 2;
  CModelData* data = nullptr;

  // Mesh i of a scene into `mesh`; materials name the texture only when `materialTextures` (no texture path).
  // False when the mesh is too large to draw: it is left empty.
  static bool ConvertMesh(const aiScene& scene, unsigned i, bool materialTextures, CModelMesh& mesh);
  // The 36-byte vertices of a mesh with its colours at this brightness (and the lighting settings), and its
  // indices when `indices` is given.
  static void WriteMeshVertices(const CModelMesh& mesh, float brightness, uint8_t* vertices, uint32_t* indices);

 private:
  bool NeedsRebuild() const;
  void RebuildAllMeshVertices();
  void RebuildMeshVertices(int i);
  void DrawMesh(int i, const kit::D3DMatrix& world) const;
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

// The pass's state block token and matrices.
extern uint32_t g_ModelStateBlock;
extern kit::D3DMatrix g_mModelView, g_mModelProjection;

// Releases the vertex and index buffers of every cached model (the device is about to be reset).
void ReleaseModelBuffers();
// Releases the models' textures (the device is about to end): each model looks its textures up again at its next draw.
void ReleaseModelTextures();
// Bracket one 3D pass with the view and projection the host last set; models are drawn only after true.
bool BeginModelRendering(kit::D3DMatrix view, kit::D3DMatrix projection);
void EndModelRendering();
