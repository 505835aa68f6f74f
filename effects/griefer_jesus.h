#pragma once
// The chasing character: figures that float after the player and fire at him, their save file, and the
// effects that spawn, list and move them.
#include <array>
#include <cstdint>
#include <memory>

#include "chaos/effect_handle.h"
#include "core/maths.h"
#include "core/sounds.h"
#include "minigames/minigame_effects.h"  // kSpawnExtremeGrieferJesusEffect

struct CChaosEffect;
class CIniFile;
namespace New3DDrawing {
class CCustom3DModel;
}

// One figure. Extreme figures (and every snail) are saved, play their sound, fire every 1.5 s and survive a
// game-time jump; ordinary ones fire every 2.5 s and die after their lifetime or when the game time goes back.
struct CGrieferJesus {
  uint8_t m_bExtreme = 0;
  uint8_t m_bReserved = 0;  // always 0: a figure counts as active only while it is clear
  CVector3 m_vPosition{};
  double m_dFireTimer = 0.0;  // seconds since the last shot
  double m_dTime = 0.0;       // age in seconds; not advanced for snails
  double m_dAwayTime = 0.0;   // seconds since the figure last fired
  SoundHandle m_hSound = 0;   // its looping sound, 0 when none
  uint8_t m_bImmortalSnail = 0;

  bool IsAlive() const;
  // Extreme, alive and not reserved: only these are saved.
  bool IsActive() const;
  void Update();
  void FireAtPlayer();
  void MuteSound();
};

// The six models of one figure, made at the first draw and shared by every figure.
struct CGrieferJesusModels {
  std::array<New3DDrawing::CCustom3DModel*, 6> parts{};
  void Draw(const CVector3& position);
};

inline constexpr int kGrieferJesusSlotCount = 1024;
// A null slot or one whose figure is dead is free.
extern std::array<std::unique_ptr<CGrieferJesus>, kGrieferJesusSlotCount> g_GrieferJesusSlots;
extern CGrieferJesusModels* g_pGrieferJesusModels;
extern CVector3 g_vGrieferTargetPosition;  // the player (or his vehicle) this frame
extern CVector3 g_vGrieferTargetVelocity;  // his move speed in units a second
extern uint8_t g_bGrieferUpdateAllowed;    // a player ped exists this frame
extern uint32_t g_nGrieferLastGameTimeMs;  // the host's game time at the end of the last update
extern uint8_t g_bGrieferLoadPending;      // the save file is still to be read (once a process)
extern double g_dGrieferSaveTimer;

// The lifetime of a mortal figure at the current difficulty: 1800 s, 3600 s at difficulty 4.
double GrieferJesusLifetime();
// The first free slot gets the figure; null when 1024 living figures fill the table.
CGrieferJesus* SpawnGrieferJesus(bool extreme, float x, float y, float z, bool save, bool immortalSnail);
// Moves, fires and draws the figures (the 3D pass, inside its model bracket).
void UpdateGrieferJesuses();
// The figures alive on the map, and the living immortal snails among them.
int CountGrieferJesuses();
int CountImmortalSnails();
void MuteAllGrieferJesuses();
void FreeAllGrieferJesuses();

// "Pandrel/SaveGJ.ini": one section "GJ<slot>" per active figure; older sections in "Pandrel/Save.ini" are read
// once and marked dead there.
void LoadGrieferJesuses();
void SaveGrieferJesuses();
void SaveGrieferJesus(CIniFile& ini, int slot);
void LoadGrieferJesusSlot(CIniFile& ini, int slot);
void LoadGrieferJesusSection(CIniFile& ini);
// Only digits, '-', '.' and ',': anything else (an exponent too) makes a saved coordinate read as 0.
bool IsNumericText(const char* text);

// One figure at a point, facing along the line from the player (the final scene of the "God is coming" event).
void DrawGrieferJesusAt(const CVector3& position);
// 1 at the player, falling to 0 at 150 units.
float GetGrieferSoundVolume(const CVector3& position);
// p moves by `step` toward a point one unit below the player's.
void StepTowardPlayer(CVector3& position, float step);
// A rocket from the point along the direction, fired in the name of the ped nearest the player; none without one.
void FireProjectileFromNearestPed(const CVector3& position, const CVector3& direction);

// Registry callbacks, in registry order.
void SpawnGrieferJesusStart(CChaosEffect* effect);
void SpawnExtremeGrieferJesusStart(CChaosEffect* effect);
void GrieferJesusInfoDisplayTick(CChaosEffect* effect);
void SpawnImmortalSnailJesusSomewhereStart(CChaosEffect* effect);
void TeleportOneImmortalSnailJesusSomewhereElseStart(CChaosEffect* effect);

// Handles of this family's effects, for the code that asks about them (chaos/effect_handle.h).
inline constinit EffectHandle kSpawnGrieferJesusEffect{"Spawn Griefer Jesus"};
inline constinit EffectHandle kSpawnSnailJesusEffect{"Spawn Immortal Snail Jesus... somewhere"};
inline constinit EffectHandle kTeleportSnailJesusEffect{"Teleport One Immortal Snail Jesus Somewhere Else"};
