#pragma once
// The player's side of the lawn-defence game: the 28 plant types, what a placed plant does every frame, where a
// plant may stand (pads on water, pots on the roof, covers over a plant), the seed bar with its recharges and the
// single-use packets of the gift boxes, placing and removing.
#include <cstdint>
#include <string>
#include <vector>

#include "minigames/lawn/lawn_field.h"

inline constexpr int kLawnPlantTypeCount = 28;

// Plant ids the rules name.
enum eLawnPlant : int32_t {
  kLawnShooterPlant = 0, kLawnProducerPlant = 1, kLawnMinePlant = 2, kLawnBombPlant = 3, kLawnWallPlant = 4,
  kLawnGrowingProducerPlant = 8, kLawnGiftBoxPlant = 11, kLawnGreenGiftBoxPlant = 12, kLawnDoubleShooterPlant = 14,
  kLawnBiterPlant = 16, kLawnCoverPlant = 19, kLawnTripleShooterPlant = 26,
};

struct CLawnPlantType {
  int32_t cost = 50;
  float recharge = 10.0f;  // seconds
  float health = 100.0f;
  float width = 1.0f;  // -1 mirrors
  float height = 1.0f;
  uint8_t aquatic = 0;   // stands on open water only
  uint8_t potPlant = 0;  // stands only where a pot is needed
  std::vector<const CLawnPicture*> pictures;  // picture 0 in the seed bar
  void (*behaviour)(CLawnPlant& plant) = nullptr;
  std::string description = " ";
  uint8_t nightOnly = 0;
  uint8_t poolOnly = 0;
  uint8_t roofOnly = 0;
  uint8_t notOnRoof = 0;
  uint8_t permanent = 0;  // cannot be removed; enemies stop at it without harm
};

struct CLawnSeedPacket {
  int32_t plant = 0;
  int32_t slot = 0;  // the bar numbers its packets again every frame
  double rechargeLeft = 0.0;
  uint8_t enabled = 1;
  uint8_t singleUse = 0;  // a gift: usable at once, gone once placed
};

// Built at each start from the level's detail and only read in play: a catalogue, not a game's state.
extern CLawnPlantType g_LawnPlantTypes[kLawnPlantTypeCount];

void BuildLawnPlantTypes();
float GetLawnPlantHealth(int32_t type);
bool IsLawnPlantPermanent(int32_t type);
// How much higher a plant of the type stands on the cell (negative: up), from a pad or a pot under it.
float GetLawnPlantLift(const CLawnCell& cell, int32_t type);

bool CanPlaceLawnPlant(const CLawnCell& cell, int32_t plant);
// The selected packet on the cursor's cell; false when a rule forbids it (nothing happens then).
bool PlaceLawnPlant();
// The cursor's top plant, unless it is permanent.
bool RemoveLawnPlantAtCursor();
// The top plant goes; a gift box hands out its surprise first.
void RemoveTopLawnPlant(CLawnCell& cell);

bool IsLawnPacketUsable(const CLawnSeedPacket& packet);
// Counts the recharge down, then draws the packet when the level shows the bar.
void UpdateLawnSeedPacket(CLawnSeedPacket& packet);
// At its slot of the bar, the selected one highlighted.
void DrawLawnSeedPacket(const CLawnSeedPacket& packet, bool highlight = true);
void AddLawnSeedPacket(int32_t id);
void AddLawnGiftPacket(int32_t id);
void RemoveLawnSeedPacket(size_t index);
CLawnSeedPacket* FindLawnSeedPacket(int32_t id);
// Slots 0, 1, 2 ... in bar order, and the selection kept within the bar.
void RenumberLawnSeedBar();
// A plant's picture 0 with its cost below (grey when it cannot be used).
void DrawLawnPlantIcon(int32_t plant, float cx, float cy, bool usable, bool showCost);
// The white square behind a selected packet or choice, filled from the bottom by `filled` (0 to 1), with the seed
// keys' hints beside it.
void DrawLawnPlantHighlight(float cx, float cy, float filled);

void DrawLawnCell(CLawnCell& cell);
void DrawLawnGrid();
