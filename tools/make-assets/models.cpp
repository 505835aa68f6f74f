// The sample 3D models of assets/game/VelmoraAssets/: boxes and cylinders of our own, built here as scenes and
// written through assimp's exporter, with the plain textures some of them name. Coordinates are x right,
// y forward, z up, as the module draws them.
#include "tools/make-assets/models.h"

#include <assimp/material.h>
#include <assimp/scene.h>

#include <assimp/Exporter.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Shape {
  std::vector<aiVector3D> positions, normals, uvs;
  std::vector<aiColor4D> colours;  // empty: none
  std::vector<std::vector<unsigned>> faces;
  unsigned material = 0;

  // A quad (or two triangles) of four corners in turn, one normal, the texture's corners in order.
  void Quad(const aiVector3D (&c)[4], const aiVector3D& normal, bool triangles, const aiColor4D* colour) {
    const unsigned base = static_cast<unsigned>(positions.size());
    const aiVector3D uv[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int i = 0; i < 4; ++i) {
      positions.push_back(c[i]);
      normals.push_back(normal);
      uvs.push_back(uv[i]);
      if (colour) colours.push_back(*colour);
    }
    if (triangles) {
      faces.push_back({base, base + 1, base + 2});
      faces.push_back({base, base + 2, base + 3});
    } else {
      faces.push_back({base, base + 1, base + 2, base + 3});
    }
  }
};

// An axis-aligned box, its faces wound outwards; a colour per face when given (six entries).
Shape Box(aiVector3D lo, aiVector3D hi, bool triangles, const std::vector<aiColor4D>& faceColours = {}) {
  Shape s;
  const auto colour = [&](int face) { return faceColours.empty() ? nullptr : &faceColours[face]; };
  const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
  s.Quad({{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, {0, 0, 1}, triangles, colour(0));   // top
  s.Quad({{x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}}, {0, 0, -1}, triangles, colour(1));  // bottom
  s.Quad({{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, {0, -1, 0}, triangles, colour(2));  // back
  s.Quad({{x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}}, {0, 1, 0}, triangles, colour(3));   // front
  s.Quad({{x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}}, {-1, 0, 0}, triangles, colour(4));  // left
  s.Quad({{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, {1, 0, 0}, triangles, colour(5));   // right
  return s;
}

// A cylinder along one axis (0 x, 1 y, 2 z) with `sides` quads round it and closed ends.
Shape Cylinder(aiVector3D centre, float radius, float length, int axis, int sides) {
  Shape s;
  const auto at = [&](float along, float a, float b) {
    aiVector3D v = centre;
    float* c[3] = {&v.x, &v.y, &v.z};
    *c[axis] += along;
    *c[(axis + 1) % 3] += a;
    *c[(axis + 2) % 3] += b;
    return v;
  };
  const auto direction = [&](float along, float a, float b) {
    aiVector3D v(0, 0, 0);
    float* c[3] = {&v.x, &v.y, &v.z};
    *c[axis] = along;
    *c[(axis + 1) % 3] = a;
    *c[(axis + 2) % 3] = b;
    return v;
  };
  const float half = length / 2;
  for (int i = 0; i < sides; ++i) {
    const float a0 = 6.2831853f * i / sides, a1 = 6.2831853f * (i + 1) / sides;
    const unsigned base = static_cast<unsigned>(s.positions.size());
    const float u0 = static_cast<float>(i) / sides, u1 = static_cast<float>(i + 1) / sides;
    const float ends[2] = {-half, half};
    for (float along : ends)
      for (float angle : {a0, a1}) {
        s.positions.push_back(at(along, radius * std::cos(angle), radius * std::sin(angle)));
        s.normals.push_back(direction(0, std::cos(angle), std::sin(angle)));
        s.uvs.push_back({angle == a0 ? u0 : u1, along < 0 ? 0.0f : 1.0f, 0});
      }
    s.faces.push_back({base, base + 1, base + 3});
    s.faces.push_back({base, base + 3, base + 2});
    // The two end caps: a fan from the axis.
    for (int end = 0; end < 2; ++end) {
      const float along = ends[end], sign = end ? 1.0f : -1.0f;
      const unsigned first = static_cast<unsigned>(s.positions.size());
      for (const aiVector3D& p : {at(along, 0, 0), at(along, radius * std::cos(a0), radius * std::sin(a0)),
                                  at(along, radius * std::cos(a1), radius * std::sin(a1))}) {
        s.positions.push_back(p);
        s.normals.push_back(direction(sign, 0, 0));
        s.uvs.push_back({0.5f, 0.5f, 0});
      }
      if (end)
        s.faces.push_back({first, first + 1, first + 2});
      else
        s.faces.push_back({first, first + 2, first + 1});
    }
  }
  return s;
}

aiMesh* MeshOf(const Shape& s, const char* name) {
  auto* mesh = new aiMesh();
  mesh->mName = name;
  mesh->mMaterialIndex = s.material;
  mesh->mNumVertices = static_cast<unsigned>(s.positions.size());
  mesh->mVertices = new aiVector3D[mesh->mNumVertices];
  mesh->mNormals = new aiVector3D[mesh->mNumVertices];
  mesh->mTextureCoords[0] = new aiVector3D[mesh->mNumVertices];
  mesh->mNumUVComponents[0] = 2;
  if (!s.colours.empty()) mesh->mColors[0] = new aiColor4D[mesh->mNumVertices];
  for (unsigned i = 0; i < mesh->mNumVertices; ++i) {
    mesh->mVertices[i] = s.positions[i];
    mesh->mNormals[i] = s.normals[i];
    mesh->mTextureCoords[0][i] = s.uvs[i];
    if (!s.colours.empty()) mesh->mColors[0][i] = s.colours[i];
  }
  mesh->mNumFaces = static_cast<unsigned>(s.faces.size());
  mesh->mFaces = new aiFace[mesh->mNumFaces];
  bool quads = false, triangles = false;
  for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
    aiFace& face = mesh->mFaces[f];
    face.mNumIndices = static_cast<unsigned>(s.faces[f].size());
    face.mIndices = new unsigned[face.mNumIndices];
    for (unsigned k = 0; k < face.mNumIndices; ++k) face.mIndices[k] = s.faces[f][k];
    (face.mNumIndices == 3 ? triangles : quads) = true;
  }
  mesh->mPrimitiveTypes = (triangles ? aiPrimitiveType_TRIANGLE : 0) | (quads ? aiPrimitiveType_POLYGON : 0);
  return mesh;
}

// A material of a name and, when given, a diffuse texture file as the file names it (any directory).
aiMaterial* MaterialOf(const char* name, const char* texture) {
  auto* material = new aiMaterial();
  const aiString materialName(name);
  material->AddProperty(&materialName, AI_MATKEY_NAME);
  const aiColor3D white(1, 1, 1);
  material->AddProperty(&white, 1, AI_MATKEY_COLOR_DIFFUSE);
  if (texture) {
    const aiString file(texture);
    material->AddProperty(&file, AI_MATKEY_TEXTURE_DIFFUSE(0));
  }
  return material;
}

// The FBX writer stamps the time of writing into the header: a fixed stamp keeps the committed files unchanged
// when they are written again.
bool FixCreationTime(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::istringstream lines(text.str());
  std::string out, line;
  bool inStamp = false;
  while (std::getline(lines, line)) {
    const size_t colon = line.find(':');
    if (line.find("CreationTimeStamp:") != std::string::npos) {
      inStamp = true;
    } else if (inStamp && line.find('}') != std::string::npos) {
      inStamp = false;
    } else if (inStamp && colon != std::string::npos && line.find("Version") == std::string::npos) {
      const std::string key = line.substr(0, colon);
      const bool date = key.find("Year") != std::string::npos || key.find("Month") != std::string::npos ||
                        key.find("Day") != std::string::npos;
      line = key + ": " + (key.find("Year") != std::string::npos ? "2026" : date ? "1" : "0");
    }
    out += line + "\n";
  }
  std::ofstream(path, std::ios::binary) << out;
  return true;
}

struct Part {
  Shape shape;
  const char* name;
};

// Writes a scene of the given meshes, all under the root node, with the given materials.
bool Export(const fs::path& path, const char* format, std::vector<Part> parts,
            const std::vector<std::pair<const char*, const char*>>& materials) {
  aiScene scene;
  scene.mRootNode = new aiNode("root");
  scene.mNumMeshes = static_cast<unsigned>(parts.size());
  scene.mMeshes = new aiMesh*[scene.mNumMeshes];
  scene.mRootNode->mNumMeshes = scene.mNumMeshes;
  scene.mRootNode->mMeshes = new unsigned[scene.mNumMeshes];
  for (unsigned i = 0; i < scene.mNumMeshes; ++i) {
    scene.mMeshes[i] = MeshOf(parts[i].shape, parts[i].name);
    scene.mRootNode->mMeshes[i] = i;
  }
  scene.mNumMaterials = static_cast<unsigned>(materials.size());
  scene.mMaterials = new aiMaterial*[scene.mNumMaterials];
  for (unsigned i = 0; i < scene.mNumMaterials; ++i)
    scene.mMaterials[i] = MaterialOf(materials[i].first, materials[i].second);
  Assimp::Exporter exporter;
  if (exporter.Export(&scene, format, path.string()) != AI_SUCCESS) {
    std::fprintf(stderr, "make-assets: %s: %s\n", path.c_str(), exporter.GetErrorString());
    return false;
  }
  return std::string(format) != "fbxa" || FixCreationTime(path);
}

// An uncompressed 32-bit TGA, top-left origin, of one function of the position (ARGB).
bool WriteTgaOf(const fs::path& path, uint32_t w, uint32_t h,
                const std::function<uint32_t(uint32_t, uint32_t)>& texel) {
  std::vector<uint8_t> b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (uint32_t v : {w, h}) b.push_back(static_cast<uint8_t>(v)), b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(32);
  b.push_back(0x28);  // 8 alpha bits, top-left origin
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x)
      for (int shift : {0, 8, 16, 24}) b.push_back(static_cast<uint8_t>(texel(x, y) >> shift));
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(out);
}

uint32_t Argb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

}  // namespace

bool WriteSampleModels(const fs::path& dir) {
  bool ok = true;
  fs::create_directories(dir / "models");
  fs::create_directories(dir / "jesus");

  // A metre box standing on its base, its six faces in six colours (vertex colours) and a checker texture that its
  // material names with a directory of another machine.
  const std::vector<aiColor4D> faces = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                        {1, 1, 0, 1}, {0, 1, 1, 1}, {200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1}};
  ok &= Export(dir / "models/box.fbx", "fbxa", {{Box({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 1}, true, faces), "box"}},
               {{"box", "C:\\art\\textures\\box_checker.tga"}});
  ok &= WriteTgaOf(dir / "models/box_checker.tga", 32, 32, [](uint32_t x, uint32_t y) {
    return ((x / 8 + y / 8) % 2) ? Argb(255, 255, 255) : Argb(96, 96, 96);
  });
  // The same box in grey without texture: its colours are the file's alone.
  ok &= Export(dir / "models/grey_box.ply", "ply",
               {{Box({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 1}, true,
                     std::vector<aiColor4D>(6, {200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1})),
                 "grey"}},
               {{"grey", nullptr}});
  // Two meshes side by side, each with its own material texture.
  Part left{Box({-1.5f, -0.5f, 0}, {-0.5f, 0.5f, 1}, true), "left"};
  Part right{Box({0.5f, -0.5f, 0}, {1.5f, 0.5f, 1}, true), "right"};
  right.shape.material = 1;
  ok &= Export(dir / "models/two_boxes.fbx", "fbxa", {left, right},
               {{"left", "box_checker.tga"}, {"right", "/home/someone/missing_texture.tga"}});
  // A box of quads, triangulated by the import.
  ok &= Export(dir / "models/quad_box.obj", "objnomtl", {{Box({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 1}, false), "quads"}},
               {{"quads", nullptr}});

  // A standing figure in six parts, 1.8 m tall, each part its own file (textures of their own, not made here).
  struct Figure {
    const char* file;
    Shape shape;
  } figure[] = {
      {"jesus/lowr_000_r_high.fbx", Box({-0.2f, -0.12f, 0}, {0.2f, 0.12f, 0.9f}, true)},
      {"jesus/uppr_000_r_high.fbx", Box({-0.25f, -0.14f, 0.9f}, {0.25f, 0.14f, 1.5f}, true)},
      {"jesus/head_000_r_high.fbx", Box({-0.1f, -0.1f, 1.5f}, {0.1f, 0.12f, 1.75f}, true)},
      {"jesus/hair_000_r_high.fbx", Box({-0.12f, -0.13f, 1.6f}, {0.12f, 0.1f, 1.8f}, true)},
      {"jesus/berd_000_r_high.fbx", Box({-0.08f, 0.1f, 1.45f}, {0.08f, 0.15f, 1.58f}, true)},
      {"jesus/accs_000_u_high.fbx", Cylinder({0, 0, 1.82f}, 0.15f, 0.02f, 2, 16)},
  };
  for (auto& part : figure) ok &= Export(dir / part.file, "fbxa", {{part.shape, "part"}}, {{"part", nullptr}});

  // A first-person crowbar in a hand, in inches, x forward, y left, z up: the bar, the hand holding it, the sleeve,
  // out where the viewmodel's placement (its origin below and behind the eye) brings them to the lower right.
  ok &= Export(dir / "v_crowbar_1.fbx", "fbxa",
               {{Cylinder({50, -3, 67.5f}, 0.6f, 16, 2, 12), "bar"}, {Cylinder({50, -1.5f, 75.5f}, 0.6f, 3, 1, 12), "bar"}},
               {{"bar", nullptr}});
  ok &= Export(dir / "v_crowbar_2.fbx", "fbxa", {{Box({48, -5, 62.5f}, {52, -1, 66.5f}, true), "hand"}},
               {{"hand", nullptr}});
  ok &= Export(dir / "v_crowbar_3.fbx", "fbxa", {{Cylinder({44, -4, 64.5f}, 1.8f, 8, 0, 12), "sleeve"}},
               {{"sleeve", nullptr}});
  ok &= WriteTgaOf(dir / "crowbar_cyl.tga", 16, 64,
                   [](uint32_t, uint32_t y) { return y < 8 ? Argb(60, 60, 66) : Argb(170, 30, 30); });
  ok &= WriteTgaOf(dir / "v_hand_sheet.tga", 32, 32, [](uint32_t x, uint32_t y) {
    return ((x + y) / 4) % 2 ? Argb(214, 170, 140) : Argb(196, 150, 120);
  });
  ok &= WriteTgaOf(dir / "head.tga", 32, 32,
                   [](uint32_t x, uint32_t) { return x < 16 ? Argb(40, 60, 110) : Argb(50, 70, 125); });
  return ok;
}
