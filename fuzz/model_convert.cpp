// Model files come from anyone's game folder, and the importer hands on whatever they hold: meshes of any face
// shapes, indices past the vertices, colours and normals of any value, materials with odd properties. Scenes built
// from the input stand for what an import can return; the conversion and the vertex writer must take any of them
// and keep every index within its mesh. (The importer's own readers are not run here: they are assimp's.)
#include <assimp/material.h>
#include <assimp/scene.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/models.h"

namespace {

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{U8()} << (8 * i);
    return v;
  }
  float F32() {
    const uint32_t bits = U32();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
  bool Empty() const { return at_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

aiMesh* MakeMesh(Bytes& in) {
  auto* mesh = new aiMesh();
  const uint8_t flags = in.U8();
  const unsigned vertices = in.U8() % 64;  // 0 included
  mesh->mNumVertices = vertices;
  mesh->mMaterialIndex = in.U8() % 4;
  if (vertices > 0) {
    mesh->mVertices = new aiVector3D[vertices];
    if (flags & 1) mesh->mNormals = new aiVector3D[vertices];
    if (flags & 2) mesh->mTextureCoords[0] = new aiVector3D[vertices];
    if (flags & 4) mesh->mColors[0] = new aiColor4D[vertices];
    for (unsigned v = 0; v < vertices; ++v) {
      mesh->mVertices[v] = aiVector3D(in.F32(), in.F32(), in.F32());
      if (mesh->mNormals) mesh->mNormals[v] = aiVector3D(in.F32(), in.F32(), in.F32());
      if (mesh->mTextureCoords[0]) mesh->mTextureCoords[0][v] = aiVector3D(in.F32(), in.F32(), 0);
      if (mesh->mColors[0]) mesh->mColors[0][v] = aiColor4D(in.F32(), in.F32(), in.F32(), in.F32());
    }
  }
  const unsigned faces = in.U8() % 48;
  mesh->mNumFaces = faces;
  if (faces > 0) mesh->mFaces = new aiFace[faces];
  for (unsigned f = 0; f < faces; ++f) {
    aiFace& face = mesh->mFaces[f];
    face.mNumIndices = in.U8() % 6;
    if (face.mNumIndices == 0) continue;
    face.mIndices = new unsigned[face.mNumIndices];
    for (unsigned k = 0; k < face.mNumIndices; ++k) {
      const uint8_t choice = in.U8();
      face.mIndices[k] = choice & 0x80 ? in.U32() : choice % (vertices + 2);
    }
  }
  return mesh;
}

aiMaterial* MakeMaterial(Bytes& in) {
  static const char* const kKeys[] = {"$tex.file", "$raw.3dsMax|params|DiffuseMap_1|file",
                                      "$raw.3dsMax|params|BlendLayerMap_1|file", "?mat.name", "$clr.diffuse"};
  auto* material = new aiMaterial();
  const unsigned properties = in.U8() % 6;
  for (unsigned p = 0; p < properties; ++p) {
    const char* key = kKeys[in.U8() % 5];
    // Raw bytes under any type: a string property may claim any length.
    const unsigned length = in.U8() % 40;
    std::vector<char> value(length);
    for (char& c : value) c = static_cast<char>(in.U8());
    const aiPropertyTypeInfo type = in.U8() & 1 ? aiPTI_String : aiPTI_Buffer;
    if (length > 0) material->AddBinaryProperty(value.data(), length, key, 0, 0, type);
  }
  return material;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  aiScene scene;
  scene.mNumMeshes = in.U8() % 4;
  if (scene.mNumMeshes) scene.mMeshes = new aiMesh*[scene.mNumMeshes];
  for (unsigned i = 0; i < scene.mNumMeshes; ++i) scene.mMeshes[i] = MakeMesh(in);
  scene.mNumMaterials = in.U8() % 3;
  if (scene.mNumMaterials) scene.mMaterials = new aiMaterial*[scene.mNumMaterials];
  for (unsigned i = 0; i < scene.mNumMaterials; ++i) scene.mMaterials[i] = MakeMaterial(in);

  const float brightness = in.F32();
  const uint8_t light = in.U8();
  g_bModelLighting = light & 1;
  g_bModelWrapLighting = light & 2;
  g_bModelIgnoreVertexColours = light & 4;
  g_dModelLightStrength = light & 8 ? in.F32() : 0.6;

  for (unsigned i = 0; i <= scene.mNumMeshes; ++i) {  // one past the end too
    New3DDrawing::CModelMesh mesh;
    New3DDrawing::CCustom3DModel::ConvertMesh(scene, i, light & 16, mesh);
    if (mesh.indexCount != 3 * mesh.faceCount || mesh.indices.size() != static_cast<size_t>(mesh.indexCount))
      if (mesh.vertexCount > 0 && mesh.faceCount > 0) std::abort();
    for (uint32_t index : mesh.indices)
      if (index >= static_cast<uint32_t>(mesh.vertexCount)) std::abort();
    if (mesh.vertexCount <= 0 || mesh.indexCount <= 0) continue;
    std::vector<uint8_t> vertices(static_cast<size_t>(mesh.vertexCount) * 36);
    std::vector<uint32_t> indices(static_cast<size_t>(mesh.indexCount));
    New3DDrawing::CCustom3DModel::WriteMeshVertices(mesh, brightness, vertices.data(), indices.data());
    if (indices != mesh.indices) std::abort();
  }
  return 0;
}
