#pragma once
// Pictures from files as textures on the host's device, and the cache that shares them by path.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "kit/device.h"

// A managed texture of the file's size with a full mip chain. On success stores it (the caller owns it) and,
// when both are given, the size of its first level; on failure false, with every output untouched.
bool LoadTextureFromFile(const char* path, kit::D3DTexture** out, int* width, int* height);

// One cached texture: loaded on its first reference, shared by every later one, released only with the device
// that made it (managed textures survive a device reset, not a new device). A path that failed stays failed.
struct CModelTexture {
  kit::D3DTexture* texture = nullptr;
  std::string path;
  int refs = 0;
  uint8_t failed = 0;

  void AddRef();
  void LoadTexture();
};

// Searched and grown under the list lock; references and first loads under the load lock, always taken
// after the list lock, never the other way.
extern std::vector<CModelTexture> g_ModelTextureCache;
extern std::mutex g_ModelTextureListMutex;
extern std::mutex g_ModelTextureLoadMutex;

// The shared texture of a path (null when it cannot be loaded); safe from the loading tasks.
kit::D3DTexture* AcquireModelTexture(const std::string& path);
// Under the list lock: the first entry of that path, with one more reference; null when there is none.
CModelTexture* FindModelTexture(const std::string& path);
// Before the host ends its device: every cached texture is released; each entry keeps its path and loads again on
// its next first reference.
void ReleaseModelTextureCache();
