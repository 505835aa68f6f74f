#pragma once
// Placed 3D objects: models standing at fixed places in the world, kept in Pandrel/SaveObjects.ini. The file is
// read on the first frame chaos may run, written back every five seconds of game time while it may, and every
// object of the current level is drawn in the 3D pass.
#include <string>
#include <vector>

#include "core/maths.h"
#include "core/models.h"

class CIniFile;

struct CPlacedObject {
  // The first piece is the main model: its paths, transform and scale are what the file keeps.
  std::vector<New3DDrawing::CCustom3DModel*> pieces;
  // Drawn while a piece is not drawable; only when a placeholder path was given.
  New3DDrawing::CCustom3DModel* placeholder = nullptr;
  int levelId = 0;
  uint8_t fromSave = 0;  // written back to the file
  // The main model's paths as given, saved back whole.
  std::string path, texturePath;
};

// In creation order; objects live until the process ends.
extern std::vector<CPlacedObject*>& g_PlacedObjects;
extern bool g_bPlacedObjectsPending;         // the file has not been read yet
extern double g_dPlacedObjectsSaveTimer;     // game seconds since the last save

// Per frame, from the 3D pass, inside the model-rendering brackets. The file is only touched while
// `chaosMayRun` (the chaos gate, asked by the caller).
void UpdatePlacedObjects(bool chaosMayRun);
// The level of the running game; the host has one.
int GetCurrentLevelId();
// Reads the objects file and makes its objects.
void LoadPlacedObjects();
// Section "Obj<i>", when it exists and its Exists is not 0.
void LoadPlacedObject(CIniFile& ini, int i);
// The main model is imported at once on the calling thread; an empty or null placeholder path makes none.
CPlacedObject* CreatePlacedObject(const char* modelPath, const char* texturePath, int kind, const CMatrix4& transform,
                                  const CVector3& scale, int levelId, bool fromSave, const char* placeholderPath);
// Writes every object from the file into a new objects file, numbered from Obj0.
void SavePlacedObjects();
void SavePlacedObject(CIniFile& ini, int n, const CPlacedObject& object);
