/*
 * Loads picture files into device textures and keeps a shared, counted cache of model textures
 * found by path. AcquireModelTexture holds the list mutex while it finds or adds an entry, and
 * AddRef takes the load mutex inside it. ReleaseModelTextureCache locks in the same order, so the
 * two cannot deadlock.
 */
#include "core/textures.h"

#include "core/host_helpers.h"
#include "core/log.h"
#include "core/path_checks.h"
#include "kit/texture_loader.h"

std::vector<CModelTexture> g_ModelTextureCache;
std::mutex g_ModelTextureListMutex;
std::mutex g_ModelTextureLoadMutex;

bool LoadTextureFromFile(const char* path, kit::D3DTexture** out, int* width, int* height) {
  kit::D3DTexture* texture = nullptr;
  if (out == nullptr || !kit::Succeeded(kit::CreateTextureFromFile(GetD3DDevice(), path, &texture)))
    return false;
  *out = texture;
  // The size is written when both pointers are given. If the description fails, the call still
  // returns true and leaves them untouched, so callers need to preset them.
  if (width && height) {
    kit::D3DSurfaceDesc desc{};
    if (kit::Succeeded(kit::TextureGetLevelDesc(texture, 0, &desc))) {
      *width = static_cast<int>(desc.width);
      *height = static_cast<int>(desc.height);
    }
  }
  return true;
}

void CModelTexture::LoadTexture() {
  failed = 0;
  // Model textures are named by the placed objects' file and inside the models.
  if (RefuseNetworkOrDevicePath(path)) {
    failed = 1;
    return;
  }
  if (!LoadTextureFromFile(path.c_str(), &texture, nullptr, nullptr)) {
    AppendToLog("Failed to find texture " + path);
    failed = 1;
  }
}

void CModelTexture::AddRef() {
  if (failed) return;
  std::lock_guard load(g_ModelTextureLoadMutex);
  // The file is read on the step from 0 to 1, so an entry emptied by ReleaseModelTextureCache
  // loads again at its next use.
  if (++refs == 1) LoadTexture();
}

CModelTexture* FindModelTexture(const std::string& path) {
  for (CModelTexture& entry : g_ModelTextureCache) {
    if (entry.path == path) {
      entry.AddRef();
      return &entry;
    }
  }
  return nullptr;
}

kit::D3DTexture* AcquireModelTexture(const std::string& path) {
  std::lock_guard list(g_ModelTextureListMutex);
  if (CModelTexture* found = FindModelTexture(path)) return found->texture;
  CModelTexture& entry = g_ModelTextureCache.emplace_back();
  entry.path = path;
  entry.AddRef();
  return entry.texture;
}

void ReleaseModelTextureCache() {
  std::lock_guard list(g_ModelTextureListMutex);
  std::lock_guard load(g_ModelTextureLoadMutex);
  for (CModelTexture& entry : g_ModelTextureCache) {
    if (entry.texture != nullptr) kit::TextureRelease(entry.texture);
    entry.texture = nullptr;
    entry.refs = 0;
  }
}
