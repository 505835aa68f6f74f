// The module's 3D pass drawing 100 placed objects in front of the camera, beside the same pass with no objects,
// so the figure compares across machines as a ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/load_module.h"
#include "plugin/hook_bodies.h"
#include "sim/draw_log.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "trainer/placed_objects.h"

namespace {

// A unit cube of 12 triangles with normals and texture coordinates, as a small prop would be.
constexpr const char* kCube =
    "v -0.5 -0.5 -0.5\nv 0.5 -0.5 -0.5\nv 0.5 0.5 -0.5\nv -0.5 0.5 -0.5\n"
    "v -0.5 -0.5 0.5\nv 0.5 -0.5 0.5\nv 0.5 0.5 0.5\nv -0.5 0.5 0.5\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "f 1/1 3/3 2/2\nf 1/1 4/4 3/3\nf 5/1 6/2 7/3\nf 5/1 7/3 8/4\nf 1/1 2/2 6/3\nf 1/1 6/3 5/4\n"
    "f 2/1 3/2 7/3\nf 2/1 7/3 6/4\nf 3/1 4/2 8/3\nf 3/1 8/3 7/4\nf 4/1 1/2 5/3\nf 4/1 5/3 8/4\n";

std::string CubeFile() {
  const std::string path = (std::filesystem::temp_directory_path() / "trennic-bench-cube.obj").string();
  if (std::FILE* file = std::fopen(path.c_str(), "w")) {
    std::fputs(kCube, file);
    std::fclose(file);
  }
  return path;
}

void LoadOnce() {
  static const bool loaded = [] {
    sim::Configure(sim::Options{1280, 720, 30});
    LoadModuleIntoHost();
    sim::RunFrames(1);  // the camera takes its place behind the player and the pass captures its matrices
    return true;
  }();
  (void)loaded;
}

// Ten rows of ten, each a metre wide with gaps between, `ahead` metres in front of the player (behind the camera
// when negative); made once, kept out of g_PlacedObjects while another benchmark runs.
std::vector<CPlacedObject*> MakeHundredObjects(float ahead) {
  LoadOnce();
  static const std::string model = CubeFile();
  const sim::Vec3 p = sim::kPlayerStart;
  for (int i = 0; i < 100; ++i) {
    CMatrix4 transform{};
    transform.m[0][0] = transform.m[1][1] = transform.m[2][2] = transform.m[3][3] = 1.0f;
    transform.SetAxis(CMatrix4::kPosition, {p.x - 9.0f + (i % 10) * 2.0f, p.y + ahead + (i / 10) * 2.0f, p.z});
    CreatePlacedObject(model.c_str(), "", 0, transform, {1.0f, 1.0f, 1.0f}, 0, false, nullptr);
  }
  Render3DPass();  // the first draw of a model makes its buffers
  std::vector<CPlacedObject*> made;
  std::swap(made, g_PlacedObjects);
  return made;
}

void RunPass(benchmark::State& state, const std::vector<CPlacedObject*>& objects) {
  g_PlacedObjects = objects;
  for (auto _ : state) {
    sim::ClearDrawLog();
    Render3DPass();
  }
  int drawn = 0;
  for (const sim::DrawEntry& e : sim::DrawLog()) drawn += e.kind == sim::DrawKind::kTriangles;
  state.counters["model draws"] = drawn;
  g_PlacedObjects.clear();
}

void BM_3DPassWith100PlacedObjects(benchmark::State& state) {
  static const std::vector<CPlacedObject*> objects = MakeHundredObjects(6.0f);
  RunPass(state, objects);
}
BENCHMARK(BM_3DPassWith100PlacedObjects)->Unit(benchmark::kMicrosecond);

// The same draws with nothing reaching the screen: the module's side and the device's vertex work alone.
void BM_3DPassWith100PlacedObjectsBehindTheCamera(benchmark::State& state) {
  static const std::vector<CPlacedObject*> objects = MakeHundredObjects(-40.0f);
  RunPass(state, objects);
}
BENCHMARK(BM_3DPassWith100PlacedObjectsBehindTheCamera)->Unit(benchmark::kMicrosecond);

// Objects whose model files are missing, one file each: each is tried once rather than loaded again every frame.
std::vector<CPlacedObject*> MakeObjectsOfMissingFiles(int count) {
  LoadOnce();
  const sim::Vec3 p = sim::kPlayerStart;
  for (int i = 0; i < count; ++i) {
    CMatrix4 transform{};
    transform.m[0][0] = transform.m[1][1] = transform.m[2][2] = transform.m[3][3] = 1.0f;
    transform.SetAxis(CMatrix4::kPosition, {p.x, p.y + 6.0f, p.z});
    const std::string model = "missing/model" + std::to_string(i) + ".obj";
    CreatePlacedObject(model.c_str(), "", 0, transform, {1.0f, 1.0f, 1.0f}, 0, false, nullptr);
  }
  std::vector<CPlacedObject*> made;
  std::swap(made, g_PlacedObjects);
  return made;
}

void BM_3DPassWithPlacedObjectsOfMissingFiles(benchmark::State& state) {
  const std::vector<CPlacedObject*> objects = MakeObjectsOfMissingFiles(static_cast<int>(state.range(0)));
  RunPass(state, objects);
}
BENCHMARK(BM_3DPassWithPlacedObjectsOfMissingFiles)->Arg(20)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_BaselineEmpty3DPass(benchmark::State& state) {
  LoadOnce();
  RunPass(state, {});
}
BENCHMARK(BM_BaselineEmpty3DPass)->Unit(benchmark::kMicrosecond);

}  // namespace
