#include "trainer/placed_objects.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>

#include "core/host_helpers.h"
#include "core/ini_file.h"
#include "core/log.h"
#include "core/module.h"
#include "core/path_checks.h"
#include "core/settings.h"
#include "kit/files.h"

using New3DDrawing::CCustom3DModel;
using New3DDrawing::CModelData;

// Never destroyed, so the objects stay reachable from it until the process is gone, as they are meant to live.
std::vector<CPlacedObject*>& g_PlacedObjects = *new std::vector<CPlacedObject*>;
bool g_bPlacedObjectsPending = true;
double g_dPlacedObjectsSaveTimer = 0.0;

namespace {

constexpr const char* kObjectsFolder = "Pandrel";
constexpr const char* kObjectsFile = "Pandrel/SaveObjects.ini";
// Sections past this number are never looked for.
constexpr int kMaxObjectSections = 8192;
constexpr double kSaveIntervalSeconds = 5.0;

// The keys of one transform row, x, y and z; the rows are right, forward, up and position.
constexpr const char* kRowKeys[4][3] = {{"RX", "RY", "RZ"}, {"UX", "UY", "UZ"}, {"AX", "AY", "AZ"}, {"PX", "PY", "PZ"}};
constexpr const char* kScaleKeys[3] = {"SX", "SY", "SZ"};

std::string SectionName(int n) { return "Obj" + std::to_string(n); }

// The file is edited by hand: an integer that does not parse reads 0, a float that does not (or is not finite)
// takes its key's default.
int ReadInt(const CIniFile& ini, const char* key) {
  int32_t value = 0;
  ParseInt(ini.GetString(key, "").c_str(), value);
  return value;
}
float ReadFloat(const CIniFile& ini, const char* key, float fallback) {
  float value = fallback;
  return ParseFloat(ini.GetString(key, "").c_str(), value) && std::isfinite(value) ? value : fallback;
}

// A model whose load gave nothing to draw (its file missing or unreadable) is not asked for again at every draw,
// where each ask is a loading task of its own: 300 such objects took 163 ms a frame. It is tried again once its
// file changed. The files are looked at in turn, each about once a second, one at most in a frame.
constexpr double kFailedModelLookSeconds = 1.0;
struct FailedModel {
  std::string stamp;   // what stood at the model's path when it was last looked at
  bool retry = false;  // the file changed since: the next draw tries a load again
};
// By model record (shared by the objects of one file).
std::map<const CModelData*, FailedModel> g_FailedModels;
const CModelData* g_pLastLookedAt = nullptr;
double g_dFailedModelLookTimer = 0.0;

// What stands at a path: nothing (""), or a file of this size and time. A network or device path is never looked
// at, so it never changes.
std::string FileStampOf(const std::string& path) {
  if (path.empty() || IsNetworkOrDevicePath(path)) return "";
  std::error_code error;
  const std::filesystem::path file = kit::ResolvePath(path);
  if (!std::filesystem::is_regular_file(file, error)) return "";
  const uintmax_t size = std::filesystem::file_size(file, error);
  const auto time = std::filesystem::last_write_time(file, error);
  if (error) return "";
  return std::to_string(size) + " bytes at " + std::to_string(time.time_since_epoch().count());
}

// Whether the piece's model is one whose load failed and whose file has not changed since: its import gave nothing
// (at its creation or by a load since). The first failure is logged. A model that was read but lost its buffers to
// a device reset has not failed.
bool HasFailedToLoad(const CCustom3DModel& piece) {
  const CModelData* data = piece.data;
  if (data == nullptr) return true;
  if (data->meshes) return false;
  auto known = g_FailedModels.find(data);
  if (known == g_FailedModels.end()) {  // the file is looked at once here, then in turn by LookAtFailedModels
    known = g_FailedModels.emplace(data, FailedModel{FileStampOf(data->modelPath)}).first;
    AppendToLog("Model not loaded, tried again once its file changes: " + data->modelPath);
  }
  return !std::exchange(known->second.retry, false);
}

// The next failed model's file in turn, about once a second each: a changed file is tried again.
void LookAtFailedModels() {
  if (g_FailedModels.empty()) return;
  g_dFailedModelLookTimer += GetRealFrameSeconds();
  if (g_dFailedModelLookTimer < kFailedModelLookSeconds / static_cast<double>(g_FailedModels.size())) return;
  g_dFailedModelLookTimer = 0.0;
  auto next = g_FailedModels.upper_bound(g_pLastLookedAt);
  if (next == g_FailedModels.end()) next = g_FailedModels.begin();
  g_pLastLookedAt = next->first;
  if (next->first->meshes) {  // loaded since
    g_FailedModels.erase(next);
    return;
  }
  std::string stamp = FileStampOf(next->first->modelPath);
  if (stamp != next->second.stamp) next->second = {std::move(stamp), true};
}

// Draws the pieces that can be drawn now and starts loads for those that cannot; false when one was not drawn.
bool DrawPieces(const CPlacedObject& object) {
  bool allDrawn = true;
  for (CCustom3DModel* piece : object.pieces) {
    if (piece->IsLoading()) {
      allDrawn = false;
    } else if (piece->IsLoaded()) {
      piece->Render();
    } else {
      if (!HasFailedToLoad(*piece)) piece->LoadAsync();
      allDrawn = false;
    }
  }
  return allDrawn;
}

}  // namespace

int GetCurrentLevelId() { return 0; }

void UpdatePlacedObjects(bool chaosMayRun) {
  // The file is only touched while chaos may run, and once the game folder is known (chaos may run in the
  // first frame's 3D pass, before the frame work takes the folder); objects already read are drawn regardless.
  if (chaosMayRun && IsGameDirectorySet()) {
    if (g_bPlacedObjectsPending) {
      LoadPlacedObjects();
      g_bPlacedObjectsPending = false;
    }
    g_dPlacedObjectsSaveTimer += GetFrameSeconds();
    if (g_dPlacedObjectsSaveTimer > kSaveIntervalSeconds) {
      SavePlacedObjects();
      g_dPlacedObjectsSaveTimer = 0.0;
    }
  }

  LookAtFailedModels();
  const int level = GetCurrentLevelId();
  for (const CPlacedObject* object : g_PlacedObjects) {
    if (object->levelId != level) continue;
    if (!DrawPieces(*object) && object->placeholder) object->placeholder->Render();
  }
}

void LoadPlacedObjects() {
  g_FailedModels.clear();
  g_pLastLookedAt = nullptr;
  kit::CreateDirectory(MakeGamePath(kObjectsFolder));
  // Lines of any length: a path the buffer of the settings readers would cut is read, and saved back, whole.
  CIniFile ini(MakeGamePath(kObjectsFile), true, CIniFile::kWholeLines);
  for (int i = 0; i < kMaxObjectSections; ++i) LoadPlacedObject(ini, i);
}

void LoadPlacedObject(CIniFile& ini, int i) {
  if (!ini.HasSection(SectionName(i)) || ReadInt(ini, "Exists") == 0) return;

  CMatrix4 transform{};
  for (int row = 0; row < 4; ++row)
    for (int axis = 0; axis < 3; ++axis) transform.m[row][axis] = ReadFloat(ini, kRowKeys[row][axis], 0.0f);
  transform.m[CMatrix4::kPosition][3] = 1.0f;
  const CVector3 scale{ReadFloat(ini, kScaleKeys[0], 1.0f), ReadFloat(ini, kScaleKeys[1], 1.0f),
                       ReadFloat(ini, kScaleKeys[2], 1.0f)};
  const int levelId = ReadInt(ini, "LevelID");
  const std::string path = ini.GetString("Path", "");
  const std::string texturePath = ini.GetString("TexPath", "");
  CreatePlacedObject(path.c_str(), texturePath.c_str(), 0, transform, scale, levelId, true, nullptr);
}

CPlacedObject* CreatePlacedObject(const char* modelPath, const char* texturePath, int kind, const CMatrix4& transform,
                                  const CVector3& scale, int levelId, bool fromSave, const char* placeholderPath) {
  auto* model = new CCustom3DModel(modelPath, texturePath, kind);
  model->transform = transform;
  model->scale = scale;

  auto* object = new CPlacedObject;
  object->pieces.push_back(model);
  object->levelId = levelId;
  object->fromSave = fromSave;
  object->path = modelPath ? modelPath : "";
  object->texturePath = texturePath ? texturePath : "";
  if (placeholderPath && *placeholderPath) {
    object->placeholder = new CCustom3DModel(placeholderPath, texturePath, kind);
    object->placeholder->transform = transform;
    object->placeholder->scale = scale;
  }
  g_PlacedObjects.push_back(object);
  return object;
}

void SavePlacedObjects() {
  kit::CreateDirectory(MakeGamePath(kObjectsFolder));
  CIniFile ini(MakeGamePath(kObjectsFile), false);
  int n = 0;
  for (const CPlacedObject* object : g_PlacedObjects) {
    if (!object->fromSave) continue;
    SavePlacedObject(ini, n, *object);
    ++n;
  }
  ini.Save();
}

void SavePlacedObject(CIniFile& ini, int n, const CPlacedObject& object) {
  const CCustom3DModel& model = *object.pieces.front();
  ini.SelectSection(SectionName(n));
  ini.SetInt("Exists", 1);
  // Written whole, blanks and all, as the file had them: the model's own copies are cut to 1023 characters.
  ini.SetString("Path", object.path);
  ini.SetString("TexPath", object.texturePath);
  for (int row = 0; row < 4; ++row)
    for (int axis = 0; axis < 3; ++axis) ini.SetFloat(kRowKeys[row][axis], model.transform.m[row][axis]);
  ini.SetFloat(kScaleKeys[0], model.scale.x);
  ini.SetFloat(kScaleKeys[1], model.scale.y);
  ini.SetFloat(kScaleKeys[2], model.scale.z);
  ini.SetInt("LevelID", object.levelId);
}
