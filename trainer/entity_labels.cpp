/*
 * Stores the choices behind the on-screen labels: a master byte for each of the four kinds,
 * filters, and a byte for each line of text. The master bytes start at 0, so the four displays
 * begin switched off, while a few of the line bytes already hold a short default selection.
 * Objects and buildings carry a range and a model filter, vehicles and peds an alive and a mission
 * filter.
 */
#include "trainer/entity_labels.h"

#include <initializer_list>

uint8_t g_bObjectWallhack = 0;
uint8_t g_bObjWH_RangeOn = 1;
uint8_t g_bObjWH_Model = 1;
uint8_t g_bObjWH_ModelIndex = 0;
uint8_t g_bObjWH_DistPly = 0;
uint8_t g_bObjWH_DistCam = 0;
uint8_t g_bObjWH_Proofs = 0;
uint8_t g_bObjWH_Dynamic = 0;
uint8_t g_bObjWH_Status = 0;
uint8_t g_bObjWH_Ptr = 0;
float g_fObjWH_Range = 25.0f;
uint8_t g_bObjWallhackSpecificModel = 0;
char g_szObjWallhackModel[64] = {};

uint8_t g_bCarWallhack = 0;
uint8_t g_bCarWH_AliveOnly = 0;
uint8_t g_bCarWH_MissionOnly = 0;
uint8_t g_bCarWH_CarType = 0;
uint8_t g_bCarWH_HP = 1;
uint8_t g_bCarWH_ModelName = 1;
uint8_t g_bCarWH_Model = 0;
uint8_t g_bCarWH_DoorLock = 0;
uint8_t g_bCarWH_Proofs = 0;
uint8_t g_bCarWH_CanVisibleDamage = 0;
uint8_t g_bCarWH_Colors = 0;
uint8_t g_bCarWH_Gear = 0;
uint8_t g_bCarWH_DistPly = 0;
uint8_t g_bCarWH_DistCam = 0;
uint8_t g_bCarWH_Status = 0;
uint8_t g_bCarWH_Ptr = 0;

uint8_t g_bPedWallhack = 0;
uint8_t g_bPedWH_AliveOnly = 0;
uint8_t g_bPedWH_MissionOnly = 0;
uint8_t g_bPedWH_PedType = 1;
uint8_t g_bPedWH_HP = 1;
uint8_t g_bPedWH_AR = 1;
uint8_t g_bPedWH_Wep = 1;
uint8_t g_bPedWH_Ammo = 0;
uint8_t g_bPedWH_ModelName = 1;
uint8_t g_bPedWH_Model = 0;
uint8_t g_bPedWH_Proofs = 0;
uint8_t g_bPedWH_Crits = 0;
uint8_t g_bPedWH_Accuracy = 0;
uint8_t g_bPedWH_DistPly = 0;
uint8_t g_bPedWH_DistCam = 0;
uint8_t g_bPedWH_Status = 0;
uint8_t g_bPedWH_State = 0;
uint8_t g_bPedWH_Objective = 0;
uint8_t g_bPedWH_Ptr = 0;
uint8_t g_bPedWH_InVeh = 0;

uint8_t g_bBuildingWallhack = 0;
uint8_t g_bBuildingWH_RangeOn = 1;
uint8_t g_bBuildingWH_Model = 1;
uint8_t g_bBuildingWH_ModelIndex = 0;
uint8_t g_bBuildingWH_DistPly = 0;
uint8_t g_bBuildingWH_DistCam = 0;
uint8_t g_bBuildingWH_Ptr = 0;
float g_fBuildingWH_Range = 25.0f;
uint8_t g_bBuildingWallhackSpecificModel = 0;
char g_szBuildingWallhackModel[64] = {};

void SetCarWallhack(bool on) { g_bCarWallhack = on ? 1 : 0; }

// Leaves g_bCarWallhack as it is; switching the labels themselves on is SetCarWallhack's part. The
// earlier selection is overwritten and not kept, so a caller that wants it back must save the
// bytes first.
void ShowEveryCarWallhackDetail() {
  // A new vehicle line has to be added to this list too, or the call leaves it as it was.
  for (uint8_t* detail : {&g_bCarWH_CarType, &g_bCarWH_ModelName, &g_bCarWH_Model, &g_bCarWH_DoorLock, &g_bCarWH_HP,
                          &g_bCarWH_Proofs, &g_bCarWH_CanVisibleDamage, &g_bCarWH_Colors, &g_bCarWH_Gear,
                          &g_bCarWH_DistPly, &g_bCarWH_DistCam, &g_bCarWH_Status, &g_bCarWH_Ptr})
    *detail = 1;
}
