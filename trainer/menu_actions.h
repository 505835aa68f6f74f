#pragma once
// Actions of menu rows that are not spawning or teleports, the toggles that do work the moment they flip, the
// options they flip and the values they keep for the game-logic step, and the middle-mouse flight. One file per
// topic: player_actions.cpp, weapon_actions.cpp, vehicle_actions.cpp, surroundings_actions.cpp (peds and traffic
// around the player), camera_actions.cpp, clock_weather_actions.cpp, loader_actions.cpp, middle_mouse_flight.cpp.
//
// An action takes no arguments: a list row's action reads the activated row's index (MenuActivatedRowIndex).
// Actions on the player do nothing without a player ped; a "vehicle" action does nothing on foot; a toggle
// always flips its byte and skips only the host work it cannot do.
#include <cstdint>

#include "core/host_matrix.h"
#include "kit/host_memory.h"
#include "kit/kept_entity.h"
#include "movement/iv_controls.h"  // SaveIvControlsKeymap, the scheme's own row

// ---- options flipped here (0 off, 1 on) ----
extern uint8_t g_bSpecialGodMode;
extern uint8_t g_bAlwaysGodMode;
extern uint8_t g_bHealthLoop;
extern uint8_t g_bNeverWanted;
extern uint8_t g_bAirbreak;
extern uint8_t g_bNoHealthGain;
extern uint8_t g_bTrafficMultiplier;
extern uint8_t g_bNoTrafficTraction;
extern uint8_t g_bRainbowTraffic;
extern uint8_t g_bCarNoDamage;
extern uint8_t g_bLockCamera;
extern uint8_t g_bFreezeTime;
extern uint8_t g_bFreezeWeather;
extern uint8_t g_bSyncWithSystemTime;

// ---- values kept for the game-logic step ----
// The player's health when "No Health Gain" was last switched.
extern float g_fNoHealthGainHealth;
// The clock "Freeze Time" holds and the weather "Freeze Weather" holds (the time and weather rows set them too).
extern int32_t g_nFreezeHours;
extern int32_t g_nFreezeMinutes;
extern int32_t g_nFreezeWeatherType;
// The host-layout matrix "Lock Camera" holds; the camera step writes it back while g_bLockCamera is on.
extern CHostMatrix g_mLockedCamera;
// The car of "Saved Car Options", kept with its slot's id byte: SavedCar() is the car while it still exists, else 0.
extern KeptEntity g_nSavedCar;
HostAddr SavedCar();
// At the game's restart (a new game or a load): the saved car is of the world before; it is dropped without a
// command.
void ForgetSavedCarAtRestart();
// The game has taken this car back and removes it: dropped without a command when it is the saved car.
void ForgetSavedCar(HostAddr car);

// ---- settings the actions read ----
extern int32_t g_nAreaRange;  // world units
extern float g_fBurstSpinnySpeed;
extern uint8_t g_bBurstSpinnyX, g_bBurstSpinnyY, g_bBurstSpinnyZ;
// How far "Warp Forward" and "Warp Backward" move the vehicle (1.0).
extern float g_fCarWarpScale;

// ---- player ("Options" > "Helpful", "Fun", "Gameplay Fresheners") ----
void ToggleSpecialGodMode();
void ToggleAlwaysGodMode();
void ToggleHealthLoop();
void ToggleNeverWanted();
// Also the airbreak hotkey and a chaos effect.
void ToggleAirbreak();
void ToggleNoHealthGain();
// Also the start callbacks of the chaos effects "Give Health", "Give Armor", "Weapons Pack", "Remove All
// Weapons" and "Ignite All Cars".
void GivePlayerHealth();
void GivePlayerArmour();
void IncreaseWantedLevel();
void DecreaseWantedLevel();
void IgnitePlayer();
void KillPlayer();

// ---- weapons ----
void GiveFullAmmo();
void GiveFullClip();
void GiveAllWeapons();
void GiveWeaponFromList();
void SetActiveWeaponFromList();
void RemoveAllWeapons();

// ---- the current vehicle ----
void ToggleDisableDamage();
void ForceCarEngineOn();
void CyclePassengerSeat();
void DamageCarCompletely();
void LockCarDoors();
void LockCarDoorsBothSides();
void UnlockCarDoors();
void MakeCarVisible();
void MakeCarInvisible();
void MakeCarSolid();
void MakeCarNonSolid();
void ToggleLeftHeadlight();
void ToggleRightHeadlight();
void ToggleLeftTaillight();
void ToggleRightTaillight();
void SpinCarBurst();
void SetCarColour1FromList();
void SetCarColour2FromList();
void SetCarColoursFromCarcols();

// ---- the saved vehicle ----
void SaveCurrentCar();
void ForceSavedCarEngineOn();
void WarpIntoSavedCar();
void FixSavedCar();
void UnsaveSavedCar();

// ---- peds and traffic around the player ----
void ExplodeAllCars();
void KillAllPeds();
void KillAllCops();
void DeletePedsInArea();
void DeleteVehiclesInArea();
void ToggleTrafficMultiplier();
void ToggleNoTrafficTraction();
void ToggleRainbowTraffic();

// ---- cameras, clock, weather, loaders ----
void ToggleLockCamera();
// Also a chaos effect.
void ToggleFreeCamera();
void SetTimePreset();
void SetWeatherFromList();
void ToggleFreezeTime();
void ToggleFreezeWeather();
void ToggleSyncWithSystemTime();
void LoadIplByName();
void StartMissionFromList();
void FixPermanentSaveAlterations();

// ---- middle-mouse flight ----
// One frame of flight: pushes the player's vehicle (or the player) along the camera's axes by the held keys and
// the pad; with sticks, the left stick steers too. Run while the flight key is held, and by a chaos effect.
void ApplyFlyVelocity(bool sticks);

// ---- the teleport page's exits (built with the teleports) ----
void GetOutOfCar();
void GetOutOfRemoteCar();
