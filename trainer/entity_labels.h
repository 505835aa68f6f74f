#pragma once
// The labels written next to the objects, vehicles, peds and buildings on screen: which lines each shows.
// Every option is named after its settings key; the two "Specific Model" filters are menu settings only.
#include <cstdint>

// Objects
extern uint8_t g_bObjectWallhack;
extern uint8_t g_bObjWH_RangeOn;
extern uint8_t g_bObjWH_Model;
extern uint8_t g_bObjWH_ModelIndex;
extern uint8_t g_bObjWH_DistPly;
extern uint8_t g_bObjWH_DistCam;
extern uint8_t g_bObjWH_Proofs;
extern uint8_t g_bObjWH_Dynamic;
extern uint8_t g_bObjWH_Status;
extern uint8_t g_bObjWH_Ptr;
extern float g_fObjWH_Range;
extern uint8_t g_bObjWallhackSpecificModel;
extern char g_szObjWallhackModel[64];
// Vehicles
extern uint8_t g_bCarWallhack;
extern uint8_t g_bCarWH_AliveOnly;
extern uint8_t g_bCarWH_MissionOnly;
extern uint8_t g_bCarWH_CarType;
extern uint8_t g_bCarWH_HP;
extern uint8_t g_bCarWH_ModelName;
extern uint8_t g_bCarWH_Model;
extern uint8_t g_bCarWH_DoorLock;
extern uint8_t g_bCarWH_Proofs;
extern uint8_t g_bCarWH_CanVisibleDamage;
extern uint8_t g_bCarWH_Colors;
extern uint8_t g_bCarWH_Gear;
extern uint8_t g_bCarWH_DistPly;
extern uint8_t g_bCarWH_DistCam;
extern uint8_t g_bCarWH_Status;
extern uint8_t g_bCarWH_Ptr;
void SetCarWallhack(bool on);
// Every detail line of the car labels on (the two filters stay the user's).
void ShowEveryCarWallhackDetail();
// Peds
extern uint8_t g_bPedWallhack;
extern uint8_t g_bPedWH_AliveOnly;
extern uint8_t g_bPedWH_MissionOnly;
extern uint8_t g_bPedWH_PedType;
extern uint8_t g_bPedWH_HP;
extern uint8_t g_bPedWH_AR;
extern uint8_t g_bPedWH_Wep;
extern uint8_t g_bPedWH_Ammo;
extern uint8_t g_bPedWH_ModelName;
extern uint8_t g_bPedWH_Model;
extern uint8_t g_bPedWH_Proofs;
extern uint8_t g_bPedWH_Crits;
extern uint8_t g_bPedWH_Accuracy;
extern uint8_t g_bPedWH_DistPly;
extern uint8_t g_bPedWH_DistCam;
extern uint8_t g_bPedWH_Status;
extern uint8_t g_bPedWH_State;
extern uint8_t g_bPedWH_Objective;
extern uint8_t g_bPedWH_Ptr;
extern uint8_t g_bPedWH_InVeh;
// Buildings
extern uint8_t g_bBuildingWallhack;
extern uint8_t g_bBuildingWH_RangeOn;
extern uint8_t g_bBuildingWH_Model;
extern uint8_t g_bBuildingWH_ModelIndex;
extern uint8_t g_bBuildingWH_DistPly;
extern uint8_t g_bBuildingWH_DistCam;
extern uint8_t g_bBuildingWH_Ptr;
extern float g_fBuildingWH_Range;
extern uint8_t g_bBuildingWallhackSpecificModel;
extern char g_szBuildingWallhackModel[64];
