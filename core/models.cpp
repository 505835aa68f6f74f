#include "core/models.h"

#include <assimp/material.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/DefaultIOSystem.h>
#include <assimp/Importer.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>

#include "core/host_helpers.h"
#include "core/log.h"
#include "core/module.h"
#include "core/path_checks.h"
#include "core/textures.h"
#include "kit/files.h"

bool g_bModelLighting = false;
bool g_bModelWrapLighting = false;
double g_dModelLightStrength = 0.6;
CVector3 g_vModelLightDirection = {-0.55f, -0.83f, -0.1f};
double g_dModelLightRed = 156, g_dModelLightGreen = 166, g_dModelLightBlue = 194;
double g_dModelAmbientRed = 39, g_dModelAmbientGreen = 48, g_dModelAmbientBlue = 68;
bool g_bModelIgnoreVertexColours = false;

uint32_t g_ModelStateBlock = 0;
kit::D3DMatrix g_mModelView{}, g_mModelProjection{};

namespace New3DDrawing {

// Never destroyed: the records, their buffers and their pending loads live until the process ends.
std::vector<CModelData*>& g_ModelDataCache = *new std::vector<CModelData*>();

namespace {

constexpr size_t kMaxPathLength = 1023;
// TargetRealtime_Quality: tangents, joined vertices, triangles, smooth normals, split large meshes, bone weights,
// cache locality, redundant materials, sorted primitive types, degenerates, invalid data, generated uvs.
constexpr unsigned kImportFlags = 0x79ACB;
constexpr uint32_t kVertexFormat = kit::kFvfXyz | kit::kFvfNormal | kit::kFvfDiffuse | kit::kFvfTex1;  // 0x152
constexpr uint32_t kVertexSize = 36;
constexpr uint32_t kBufferUsage = kit::kUsageDynamic | kit::kUsageWriteOnly;

// Loads started by LoadAsync whose game-thread share is still to come (game thread only).
std::vector<CModelData*>& g_PendingModelLoads = *new std::vector<CModelData*>();

// A load's task runs the module's code: the module's unload waits for those still importing (not at process exit,
// where the system has ended their threads already).
struct PendingLoadsAtUnload {
  ~PendingLoadsAtUnload() {
    for (CModelData* d : g_PendingModelLoads)
      if (d->loadTask.valid()) d->loadTask.wait();
  }
};
LeftAtProcessExit<PendingLoadsAtUnload> g_PendingLoadsAtUnload;

// The integer part's low 8 bits; a value no 32-bit integer holds gives 0, as the processor's conversion does.
uint8_t TruncateLow8(double value) {
  if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
  return static_cast<uint8_t>(static_cast<int32_t>(value));
}

std::string CutPath(const char* path) { return std::string(path, strnlen(path, kMaxPathLength)); }

std::string FileNameFromPath(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryOfPath(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const aiMaterialProperty* FindProperty(const aiMaterial& material, const char* key) {
  for (unsigned p = 0; material.mProperties && p < material.mNumProperties; ++p) {
    const aiMaterialProperty* property = material.mProperties[p];
    if (property && std::strcmp(property->mKey.C_Str(), key) == 0) return property;
  }
  return nullptr;
}

// A string property holds its length (32 bits), the characters and a terminating zero; none when it does not.
std::unique_ptr<std::string> StringValue(const aiMaterialProperty* property) {
  if (property == nullptr || property->mType != aiPTI_String || property->mData == nullptr || property->mDataLength < 5)
    return nullptr;
  uint32_t length = 0;
  std::memcpy(&length, property->mData, 4);
  if (length > property->mDataLength - 5) return nullptr;
  return std::make_unique<std::string>(property->mData + 4, length);
}

// The first property of the first key present; neither its semantic nor its texture index is looked at.
// The files a model names itself (an OBJ's material library, a glTF's buffers) are opened by the importer:
// they pass the same check as the model's own path.
class RefusingIOSystem : public Assimp::DefaultIOSystem {
 public:
  bool Exists(const char* file) const override {
    return !RefuseNetworkOrDevicePath(file) && Assimp::DefaultIOSystem::Exists(file);
  }
  Assimp::IOStream* Open(const char* file, const char* mode) override {
    return RefuseNetworkOrDevicePath(file) ? nullptr : Assimp::DefaultIOSystem::Open(file, mode);
  }
};

std::unique_ptr<std::string> GetMaterialTexturePath(const aiMaterial& material) {
  for (const char* key :
       {"$tex.file", "$raw.3dsMax|params|DiffuseMap_1|file", "$raw.3dsMax|params|BlendLayerMap_1|file"}) {
    if (const aiMaterialProperty* property = FindProperty(material, key)) {
      auto path = StringValue(property);
      return path ? std::make_unique<std::string>(FileNameFromPath(*path)) : nullptr;
    }
  }
  return nullptr;
}

std::unique_ptr<std::string> GetMaterialName(const aiMaterial& material) {
  return StringValue(FindProperty(material, "?mat.name"));
}

CVector3 ComputeMinCorner(const std::vector<float>& positions) {
  CVector3 c{positions[0], positions[1], positions[2]};
  for (size_t i = 3; i + 2 < positions.size(); i += 3)
    c = {std::min(c.x, positions[i]), std::min(c.y, positions[i + 1]), std::min(c.z, positions[i + 2])};
  return c;
}

CVector3 ComputeMaxCorner(const std::vector<float>& positions) {
  CVector3 c{positions[0], positions[1], positions[2]};
  for (size_t i = 3; i + 2 < positions.size(); i += 3)
    c = {std::max(c.x, positions[i]), std::max(c.y, positions[i + 1]), std::max(c.z, positions[i + 2])};
  return c;
}

// A file as it was when it could not be read.
struct FileStamp {
  std::string path;
  uintmax_t size;
  int64_t written;
  bool operator==(const FileStamp&) const = default;
};

// Shared by the game thread and the loading tasks.
std::mutex g_UnreadableMutex;
std::vector<FileStamp>& g_UnreadableFiles = *new std::vector<FileStamp>();

bool IsKnownUnreadable(const FileStamp& stamp) {
  std::lock_guard lock(g_UnreadableMutex);
  return std::find(g_UnreadableFiles.begin(), g_UnreadableFiles.end(), stamp) != g_UnreadableFiles.end();
}

void RememberUnreadable(const FileStamp& stamp) {
  std::lock_guard lock(g_UnreadableMutex);
  std::erase_if(g_UnreadableFiles, [&](const FileStamp& known) { return known.path == stamp.path; });
  g_UnreadableFiles.push_back(stamp);
}

void LogResult(const char* format, kit::HResult result) {
  char line[64];
  std::snprintf(line, sizeof line, format, static_cast<unsigned>(result));
  AppendToLog(line);
}

// Makes mesh i's missing buffers and fills them; a mesh whose creation failed once is not tried again.
void CreateMeshBuffers(CModelData& d, int i, float brightness) {
  CModelMesh& mesh = d.meshes[i];
  kit::D3DDevice* device = GetD3DDevice();
  if (mesh.vertexCount <= 0 || mesh.indexCount <= 0 || mesh.failed || device == nullptr) return;
  // ConvertMesh keeps both counts below the 32-bit limits.
  const uint32_t vertexBytes = static_cast<uint32_t>(mesh.vertexCount) * kVertexSize;
  const uint32_t indexBytes = static_cast<uint32_t>(mesh.indexCount) * 4;
  kit::D3DVertexBuffer*& vb = d.vertexBuffers[i];
  kit::D3DIndexBuffer*& ib = d.indexBuffers[i];
  if (vb == nullptr) {
    const kit::HResult hr =
        kit::DeviceCreateVertexBuffer(device, vertexBytes, kBufferUsage, kVertexFormat, kit::kPoolDefault, &vb);
    if (!kit::Succeeded(hr)) {
      vb = nullptr;
      LogResult("Failed to create vertex buffer!! 0x%X", hr);
      mesh.failed = 1;
      return;
    }
  }
  if (ib == nullptr) {
    const kit::HResult hr =
        kit::DeviceCreateIndexBuffer(device, indexBytes, kBufferUsage, kit::kFmtIndex32, kit::kPoolDefault, &ib);
    if (!kit::Succeeded(hr)) {
      ib = nullptr;
      LogResult("Failed to create index buffer!! 0x%X", hr);
      kit::VertexBufferRelease(vb);
      vb = nullptr;
      mesh.failed = 1;
      return;
    }
  }
  uint8_t* vertices = nullptr;
  uint8_t* indices = nullptr;
  if (!kit::Succeeded(kit::VertexBufferLock(vb, 0, vertexBytes, &vertices, kit::kLockDiscard))) {
    AppendToLog("Failed to lock vertex buffer!!");
    return;
  }
  if (!kit::Succeeded(kit::IndexBufferLock(ib, 0, indexBytes, &indices, kit::kLockDiscard))) {
    AppendToLog("Failed to lock index buffer!!");
    kit::VertexBufferUnlock(vb);
    return;
  }
  CCustom3DModel::WriteMeshVertices(mesh, brightness, vertices, reinterpret_cast<uint32_t*>(indices));
  kit::VertexBufferUnlock(vb);
  kit::IndexBufferUnlock(ib);
}

void MakeAllBuffers(CModelData& d, float brightness) {
  if (!d.vertexBuffers) d.vertexBuffers = std::make_unique<kit::D3DVertexBuffer*[]>(d.meshCount);
  if (!d.indexBuffers) d.indexBuffers = std::make_unique<kit::D3DIndexBuffer*[]>(d.meshCount);
  for (int i = 0; i < d.meshCount; ++i) CreateMeshBuffers(d, i, brightness);
}

// Game thread: the import's message, and its meshes when the record has none yet.
void TakeImport(CModelData& d, CModelImport& import) {
  if (import.message) ShowQuickMessage(import.message);
  if (d.meshes || !import.meshes) return;
  d.meshes = std::move(import.meshes);
  d.meshCount = import.meshCount;
  d.directory = std::move(import.directory);
  d.meshTextures = std::make_unique<kit::D3DTexture*[]>(d.meshCount);
  // Arrays made while the file gave no meshes hold no entries: make them again at the new count.
  d.vertexBuffers.reset();
  d.indexBuffers.reset();
}

void ResolveTextures(CModelData& d) {
  if (d.texturesResolved || !d.meshes) return;
  for (int i = 0; i < d.meshCount; ++i) {
    if (!d.texturePath.empty()) {
      if (d.modelTexture == nullptr) d.modelTexture = AcquireModelTexture(d.texturePath);
    } else if (d.meshTextures[i] == nullptr && d.meshes[i].textureFile) {
      d.meshTextures[i] = AcquireModelTexture(d.directory + *d.meshes[i].textureFile);
    }
  }
  d.texturesResolved = 1;
}

// The loading task's share: the import alone, which needs neither the device nor the host.
void ImportOnTask(CModelData& d) {
  if (!d.importOnTask) return;
  try {
    ReadModelScene(d.modelPath, d.texturePath.empty(), d.imported);
  } catch (const std::exception&) {
    d.imported = {};
  }
}

// Game thread: waits for the record's task (normally ended already), then makes the buffers and textures.
void FinishModelLoad(CModelData& d) {
  if (!d.loadTask.valid()) return;
  d.loadTask.get();
  CModelImport import = std::move(d.imported);
  d.imported = {};
  TakeImport(d, import);
  if (!d.modelPath.empty()) {
    MakeAllBuffers(d, d.loadBrightness);
    ResolveTextures(d);
  }
  std::erase(g_PendingModelLoads, &d);
  d.loading = false;
}

void DrawModelBuffers(const kit::D3DMatrix& world, kit::D3DVertexBuffer* vb, kit::D3DIndexBuffer* ib, int vertexCount,
                      int faceCount, kit::D3DTexture* texture) {
  kit::D3DDevice* device = GetD3DDevice();
  if (vb == nullptr || ib == nullptr || device == nullptr) return;
  kit::DeviceSetStreamSource(device, 0, vb, kVertexSize);
  kit::DeviceSetIndices(device, ib, 0);
  kit::DeviceSetTransform(device, kit::kTransformWorld, &world);
  kit::DeviceSetTexture(device, 0, texture);
  kit::DeviceDrawIndexedPrimitive(device, kit::kPrimTriangleList, 0, static_cast<uint32_t>(vertexCount), 0,
                                  static_cast<uint32_t>(faceCount));
}

void ApplyModelRenderStates(kit::D3DDevice* device) {
  using namespace kit;
  DeviceSetVertexShader(device, kVertexFormat);
  const std::pair<uint32_t, uint32_t> states[] = {
      {kRsZWriteEnable, 1},
      {kRsZEnable, 1},
      {kRsFillMode, kFillSolid},
      {kRsShadeMode, kShadeGouraud},
      {kRsAlphaBlendEnable, 1},
      {kRsBlendOp, kBlendOpAdd},
      {kRsSrcBlend, kBlendSrcAlpha},
      {kRsDestBlend, kBlendInvSrcAlpha},
      {kRsFogEnable, 0},
      {kRsRangeFogEnable, 0},
      {kRsSpecularEnable, 0},
      {kRsStencilEnable, 0},
      {kRsClipping, 1},
      {kRsLighting, 0},
      {kRsAlphaRef, 127},
      {kRsAlphaFunc, kCmpGreaterEqual},
      {kRsAlphaTestEnable, 1},
      {kRsCullMode, kCullNone},
      {kRsZFunc, kCmpLessEqual},
  };
  for (const auto& [state, value] : states) DeviceSetRenderState(device, state, value);
  const std::pair<uint32_t, uint32_t> stage0[] = {
      {kTssColorOp, kTopModulate}, {kTssColorArg1, kTaTexture}, {kTssColorArg2, kTaDiffuse},
      {kTssAlphaOp, kTopModulate}, {kTssAlphaArg1, kTaTexture}, {kTssAlphaArg2, kTaDiffuse},
  };
  for (const auto& [type, value] : stage0) DeviceSetTextureStageState(device, 0, type, value);
  for (uint32_t stage = 1; stage < kTextureStageCount; ++stage) {
    DeviceSetTextureStageState(device, stage, kTssColorOp, kTopDisable);
    DeviceSetTextureStageState(device, stage, kTssAlphaOp, kTopDisable);
  }
  DeviceSetTransform(device, kTransformView, &g_mModelView);
  DeviceSetTransform(device, kTransformProjection, &g_mModelProjection);
}

}  // namespace

CModelData* FindOrCreateModelData(const char* modelPath, const char* texturePath) {
  if (modelPath == nullptr) return nullptr;
  const std::string model = CutPath(modelPath);
  const std::string texture = texturePath ? CutPath(texturePath) : std::string();
  for (CModelData* d : g_ModelDataCache)
    if (d->modelPath == model && d->texturePath == texture) return d;
  auto* d = new CModelData();
  d->modelPath = model;
  d->texturePath = texture;
  g_ModelDataCache.push_back(d);
  return d;
}

void ReadModelScene(const std::string& modelPath, bool materialTextures, CModelImport& out) {
  out = {};
  // Opened first as a test, so that a missing file and an unreadable one tell apart. A model's path comes from
  // the placed objects' file, which players share: a network or device path is not opened at all.
  std::FILE* test = RefuseNetworkOrDevicePath(modelPath) ? nullptr : kit::OpenFile(modelPath, "rb");
  if (test == nullptr) {
    out.message = "Failed to open file";
    return;
  }
  std::fclose(test);
  const std::filesystem::path file = kit::ResolvePath(modelPath);
  // A file that failed to read is read again only once it changed: the importer leaks on some broken files, and
  // an unreadable model is asked for at every draw.
  std::error_code error;
  const FileStamp stamp{file.string(), std::filesystem::file_size(file, error),
                        std::filesystem::last_write_time(file, error).time_since_epoch().count()};
  if (IsKnownUnreadable(stamp)) {
    out.message = "Failed to read file";
    return;
  }
  Assimp::Importer importer;
  importer.SetIOHandler(new RefusingIOSystem);  // the importer owns it
  const aiScene* scene = importer.ReadFile(file.string(), kImportFlags);
  if (scene == nullptr) {
    RememberUnreadable(stamp);
    out.message = "Failed to read file";
    return;
  }
  if (scene->mNumMeshes == 0 || scene->mMeshes == nullptr) return;
  bool refused = false;
  try {
    const int count = static_cast<int>(std::min<unsigned>(scene->mNumMeshes, 0x7FFFFFFF));
    out.meshes = std::make_unique<CModelMesh[]>(count);
    out.meshCount = count;
    out.directory = DirectoryOfPath(modelPath);
    for (int i = 0; i < count; ++i) refused |= !CCustom3DModel::ConvertMesh(*scene, i, materialTextures, out.meshes[i]);
  } catch (const std::exception&) {  // no memory, or more than a vector holds (32-bit)
    out = {};
    refused = true;
  }
  if (refused) AppendToLog("Model mesh too large: " + modelPath);
}

void FinishModelLoads() {
  for (CModelData* d : std::vector<CModelData*>(g_PendingModelLoads))
    if (d->loadTask.wait_for(std::chrono::seconds(0)) != std::future_status::timeout) FinishModelLoad(*d);
}

bool CCustom3DModel::ConvertMesh(const aiScene& scene, unsigned i, bool materialTextures, CModelMesh& mesh) {
  mesh = CModelMesh();
  const aiMesh* m = scene.mMeshes && i < scene.mNumMeshes ? scene.mMeshes[i] : nullptr;
  if (m == nullptr) return true;
  // Larger meshes would overflow the buffer lengths (32 bits) or the counts: refused whole, drawn as empty.
  if (m->mNumVertices > kMaxModelVertices || m->mNumFaces > kMaxModelFaces) return false;
  mesh.vertexCount = static_cast<int>(m->mNumVertices);
  mesh.faceCount = static_cast<int>(m->mNumFaces);
  mesh.indexCount = 3 * mesh.faceCount;
  if (m->mVertices == nullptr || m->mFaces == nullptr) mesh.vertexCount = mesh.faceCount = mesh.indexCount = 0;
  if (mesh.vertexCount == 0 || mesh.faceCount == 0) return true;
  const size_t n = m->mNumVertices;
  try {
    mesh.hasNormals = m->mNormals != nullptr;
    mesh.hasUVs = m->mTextureCoords[0] != nullptr;
    mesh.hasColours = m->mColors[0] != nullptr;

    if (materialTextures && scene.mMaterials && m->mMaterialIndex < scene.mNumMaterials &&
        scene.mMaterials[m->mMaterialIndex]) {
      const aiMaterial& material = *scene.mMaterials[m->mMaterialIndex];
      mesh.textureFile = GetMaterialTexturePath(material);
      mesh.materialName = GetMaterialName(material);
    }

    // Node transformations are not applied: positions stay as the file gives them.
    mesh.positions.resize(n * 3);
    for (size_t v = 0; v < n; ++v) {
      mesh.positions[v * 3] = m->mVertices[v].x;
      mesh.positions[v * 3 + 1] = m->mVertices[v].y;
      mesh.positions[v * 3 + 2] = m->mVertices[v].z;
    }
    // Faces of three indices in order; others are skipped, so the tail stays 0 (degenerate triangles). A face
    // naming a vertex the mesh does not have is skipped too: the device would read past the vertex buffer.
    mesh.indices.assign(static_cast<size_t>(mesh.indexCount), 0);
    size_t at = 0;
    for (unsigned f = 0; f < m->mNumFaces; ++f) {
      const aiFace& face = m->mFaces[f];
      if (face.mNumIndices != 3 || face.mIndices == nullptr) continue;
      if (face.mIndices[0] >= n || face.mIndices[1] >= n || face.mIndices[2] >= n) continue;
      for (int k = 0; k < 3; ++k) mesh.indices[at++] = face.mIndices[k];
    }
    if (mesh.hasNormals) {
      mesh.normals.resize(n * 3);
      for (size_t v = 0; v < n; ++v) {
        mesh.normals[v * 3] = m->mNormals[v].x;
        mesh.normals[v * 3 + 1] = m->mNormals[v].y;
        mesh.normals[v * 3 + 2] = m->mNormals[v].z;
      }
    }
    if (mesh.hasUVs) {
      mesh.uvs.resize(n * 2);
      for (size_t v = 0; v < n; ++v) {
        mesh.uvs[v * 2] = m->mTextureCoords[0][v].x;
        mesh.uvs[v * 2 + 1] = m->mTextureCoords[0][v].y;
      }
    }
    if (mesh.hasColours) {
      mesh.colours.resize(n * 3);
      for (size_t v = 0; v < n; ++v) {
        const aiColor4D& c = m->mColors[0][v];
        mesh.colours[v * 3] = TruncateLow8(c.r * 255.0f);
        mesh.colours[v * 3 + 1] = TruncateLow8(c.g * 255.0f);
        mesh.colours[v * 3 + 2] = TruncateLow8(c.b * 255.0f);
      }
    }
    mesh.minCorner = ComputeMinCorner(mesh.positions);
    mesh.maxCorner = ComputeMaxCorner(mesh.positions);
  } catch (const std::exception&) {  // no memory, or more than a vector holds (32-bit)
    mesh = CModelMesh();
    return false;
  }
  return true;
}

void CCustom3DModel::WriteMeshVertices(const CModelMesh& mesh, float brightness, uint8_t* vertices, uint32_t* indices) {
  const size_t n = mesh.vertexCount > 0 ? static_cast<size_t>(mesh.vertexCount) : 0;
  // A record that is not whole (never from ConvertMesh) writes nothing.
  if (mesh.positions.size() < n * 3 || (mesh.hasNormals && mesh.normals.size() < n * 3) ||
      (mesh.hasUVs && mesh.uvs.size() < n * 2) || (mesh.hasColours && mesh.colours.size() < n * 3))
    return;
  const bool lit = g_bModelLighting && mesh.hasNormals;
  const double k = g_dModelLightStrength;
  const double light[3] = {g_dModelLightRed / 255.0, g_dModelLightGreen / 255.0, g_dModelLightBlue / 255.0};
  const double ambient[3] = {g_dModelAmbientRed, g_dModelAmbientGreen, g_dModelAmbientBlue};
  for (size_t v = 0; v < n; ++v) {
    float out[9] = {mesh.positions[v * 3], mesh.positions[v * 3 + 1], mesh.positions[v * 3 + 2], 0, 0, 1, 0, 0, 0};
    if (mesh.hasNormals) std::memcpy(out + 3, &mesh.normals[v * 3], 12);
    if (mesh.hasUVs) {
      out[7] = mesh.uvs[v * 2];
      out[8] = -mesh.uvs[v * 2 + 1];
    }
    uint32_t diffuse = 0xFFFFFFFF;
    if (mesh.hasColours && !g_bModelIgnoreVertexColours)
      diffuse = 0xFF000000u | mesh.colours[v * 3] << 16 | mesh.colours[v * 3 + 1] << 8 | mesh.colours[v * 3 + 2];
    double rgb[3] = {static_cast<double>((diffuse >> 16) & 0xFF) * brightness,
                     static_cast<double>((diffuse >> 8) & 0xFF) * brightness,
                     static_cast<double>(diffuse & 0xFF) * brightness};
    uint8_t channel[3];
    if (lit) {
      const double d = VectorDot({out[3], out[4], out[5]}, g_vModelLightDirection);
      const double factor = g_bModelWrapLighting ? d * k + (1.0 - k) : d * k;
      for (int c = 0; c < 3; ++c) {
        double value = factor * light[c] * rgb[c] + ambient[c];
        value = !(value >= 0.001) ? 0.001 : value > 254.99 ? 254.99 : value;
        channel[c] = static_cast<uint8_t>(value);
      }
    } else {
      for (int c = 0; c < 3; ++c) channel[c] = TruncateLow8(rgb[c]);
    }
    diffuse = (diffuse & 0xFF000000u) | channel[0] << 16 | channel[1] << 8 | channel[2];
    uint8_t* at = vertices + v * kVertexSize;
    std::memcpy(at, out, 24);
    std::memcpy(at + 24, &diffuse, 4);
    std::memcpy(at + 28, out + 7, 8);
  }
  if (indices && !mesh.indices.empty())
    std::memcpy(indices, mesh.indices.data(), std::min<size_t>(mesh.indices.size(), mesh.indexCount) * 4);
}

CCustom3DModel::CCustom3DModel(const char* modelPath, const char* texturePath, int kind)
    : kind(kind), data(FindOrCreateModelData(modelPath, texturePath)) {
  transform = {};
  for (int i = 0; i < 4; ++i) transform.m[i][i] = 1.0f;
  Load(false);
}

void CCustom3DModel::Load(bool async) {
  if (data == nullptr) return;
  CModelData& d = *data;
  if (async) {
    ImportOnTask(d);
    return;
  }
  // A task of this record still runs: its import is waited for and taken first, here on the game thread.
  FinishModelLoad(d);
  d.loading = true;
  if (d.modelPath.empty() || IsLoaded()) {
    d.loading = false;
    return;
  }
  if (!d.meshes) {
    CModelImport import;
    ReadModelScene(d.modelPath, d.texturePath.empty(), import);
    TakeImport(d, import);
  }
  MakeAllBuffers(d, brightness);
  d.loading = false;
}

// The Direct3D 8 device is not multithreaded and the host's messages belong to the game thread, so the task only
// imports; FinishModelLoads makes the buffers and textures at the next pass, and until then the model is loading.
void CCustom3DModel::LoadAsync() {
  if (data == nullptr || data->loadTask.valid()) return;  // one load of a record at a time
  CModelData& d = *data;
  d.loading = true;
  d.importOnTask = !d.meshes && !d.modelPath.empty();
  d.loadBrightness = brightness;
  d.loadTask = std::async([&d] { ImportOnTask(d); });
  g_PendingModelLoads.push_back(&d);
}

bool CCustom3DModel::IsLoaded() const {
  return data && data->meshes && data->meshCount > 0 && data->vertexBuffers && data->indexBuffers &&
         data->vertexBuffers[0] && data->indexBuffers[0];
}

bool CCustom3DModel::IsLoading() const { return data && data->loading; }

bool CCustom3DModel::NeedsRebuild() const { return brightness != appliedBrightness || dirty; }

void CCustom3DModel::RebuildMeshVertices(int i) {
  kit::D3DVertexBuffer* vb = data->vertexBuffers[i];
  uint8_t* vertices = nullptr;
  if (!kit::Succeeded(kit::VertexBufferLock(vb, 0, 0, &vertices, kit::kLockDiscard))) return;
  WriteMeshVertices(data->meshes[i], brightness, vertices, nullptr);
  kit::VertexBufferUnlock(vb);
}

void CCustom3DModel::RebuildAllMeshVertices() {
  for (int i = 0; i < data->meshCount; ++i)
    if (data->vertexBuffers[i]) RebuildMeshVertices(i);
  appliedBrightness = brightness;
  dirty = 0;
}

void CCustom3DModel::DrawMesh(int i, const kit::D3DMatrix& world) const {
  const CModelData& d = *data;
  kit::D3DTexture* texture = d.texturePath.empty() ? d.meshTextures[i] : d.modelTexture;
  DrawModelBuffers(world, d.vertexBuffers[i], d.indexBuffers[i], d.meshes[i].vertexCount, d.meshes[i].faceCount,
                   texture);
}

void CCustom3DModel::Render() {
  if (data == nullptr || data->loadTask.valid()) return;  // a record still loading is finished by the next pass
  CModelData& d = *data;
  if (d.meshCount == 0 || !d.indexBuffers || !d.vertexBuffers || d.vertexBuffers[0] == nullptr) {
    Load(false);
    return;
  }
  if (NeedsRebuild()) RebuildAllMeshVertices();
  kit::D3DMatrix world{};
  const float factors[3] = {scale.x, scale.y, scale.z};
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 3; ++c) world.m[row][c] = row < 3 ? transform.m[row][c] * factors[row] : transform.m[row][c];
  world.m[3][3] = 1.0f;
  ResolveTextures(d);
  for (int i = 0; i < d.meshCount; ++i) DrawMesh(i, world);
}

}  // namespace New3DDrawing

void ReleaseModelBuffers() {
  for (New3DDrawing::CModelData* d : New3DDrawing::g_ModelDataCache) {
    if (!d->vertexBuffers || !d->indexBuffers) continue;
    for (int i = 0; i < d->meshCount; ++i) {
      if (d->indexBuffers[i]) kit::IndexBufferRelease(d->indexBuffers[i]);
      if (d->vertexBuffers[i]) kit::VertexBufferRelease(d->vertexBuffers[i]);
      d->indexBuffers[i] = nullptr;
      d->vertexBuffers[i] = nullptr;
    }
  }
}

void ReleaseModelTextures() {
  for (New3DDrawing::CModelData* d : New3DDrawing::g_ModelDataCache) {
    d->modelTexture = nullptr;
    for (int i = 0; d->meshTextures && i < d->meshCount; ++i) d->meshTextures[i] = nullptr;
    d->texturesResolved = 0;
  }
  ReleaseModelTextureCache();
}

bool BeginModelRendering(kit::D3DMatrix view, kit::D3DMatrix projection) {
  New3DDrawing::FinishModelLoads();
  kit::D3DDevice* device = GetD3DDevice();
  if (device == nullptr ||
      !kit::Succeeded(kit::DeviceCreateStateBlock(device, kit::kStateBlockAll, &g_ModelStateBlock)))
    return false;
  if (!kit::Succeeded(kit::DeviceCaptureStateBlock(device, g_ModelStateBlock))) {
    kit::DeviceDeleteStateBlock(device, g_ModelStateBlock);
    return false;
  }
  g_mModelView = view;
  g_mModelProjection = projection;
  New3DDrawing::ApplyModelRenderStates(device);
  return true;
}

void EndModelRendering() {
  kit::D3DDevice* device = GetD3DDevice();
  if (device == nullptr) return;
  kit::DeviceApplyStateBlock(device, g_ModelStateBlock);
  kit::DeviceDeleteStateBlock(device, g_ModelStateBlock);
}
