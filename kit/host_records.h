#pragma once
// Host records: their fields, and the fixed host words at their 1.0 addresses, used as they stand.
#include "kit/host_memory.h"

// ---- entity (peds, vehicles, objects, buildings) ----
inline constexpr HostField<uint32_t> kEntityMethodTable{0x00, kGiven};
inline constexpr HostField<float> kEntityMatrix{0x04, kGiven};  // right +0x00, forward +0x10, up +0x20, position +0x30
inline constexpr uint32_t kMatrixRight = 0x00, kMatrixForward = 0x10, kMatrixUp = 0x20, kMatrixPosition = 0x30;
inline constexpr HostField<float> kEntityPosition{0x34, kGiven};
// The matrix the host draws the entity with (the layout of the entity's matrix); 0 when it has none.
inline constexpr HostField<HostAddr> kEntityRenderMatrix{0x44, kGiven};
inline constexpr HostField<HostAddr> kEntityClump{0x4C, kGiven};  // the host's model instance its animations run on
inline constexpr HostField<uint8_t> kEntityTypeStatus{0x50, kGiven};  // bits 0-2 type, bits 3-7 status
inline constexpr HostField<uint8_t> kEntityFlags{0x51, kGiven};       // bit 0 set and bit 2 clear: live physical entity
inline constexpr HostField<uint8_t> kEntityFlagsB{0x52, kGiven};      // bit 1 explosion-proof, bit 2 visible
inline constexpr uint8_t kEntityVisible = 0x04;
inline constexpr HostField<uint8_t> kEntityProofFlags{0x53, kGiven};  // bits 0-3: the damage proofs but explosions
inline constexpr uint8_t kEntityOtherProofs = 0x0F;                   // bits of kEntityProofFlags
inline constexpr uint8_t kEntityBulletProof = 0x01;                   // bits of kEntityProofFlags
inline constexpr uint8_t kEntityFireProof = 0x02;
inline constexpr uint8_t kEntityCollisionProof = 0x04, kEntityMeleeProof = 0x08;
inline constexpr HostField<int16_t> kEntityModelIndex{0x5C, kGiven};
inline constexpr HostField<float> kEntityMoveSpeed{0x78, kGiven};  // 3 floats
inline constexpr HostField<float> kEntityTurnSpeed{0x84, kGiven};  // 3 floats
inline constexpr HostField<float> kEntityBuoyancy{0xD4, kGiven};   // physical entities
inline constexpr uint8_t kEntityUsesCollision = 0x01;              // bit of kEntityFlags
inline constexpr uint8_t kEntityStatic = 0x04;                     // bit of kEntityFlags: off the moving list
inline constexpr uint8_t kEntityExplosionProof = 0x02;  // bit of kEntityFlagsB
inline constexpr HostField<float> kEntityMass{0xC0, kGiven};
inline constexpr HostField<float> kEntityTurnMass{0xC4, kGiven};  // what a turn force is divided by
inline constexpr HostField<float> kEntityElasticity{0xD0, kGiven};
inline constexpr HostField<float> kEntityCentreOfMass{0xD8, kGiven};  // 3 floats, from the position

enum EntityType : uint8_t { kEntityTypeBuilding = 1, kEntityTypeVehicle = 2, kEntityTypePed = 3, kEntityTypeObject = 4 };

// ---- ped (pool element 0x5F0 bytes) ----
inline constexpr uint32_t kPedSize = 0x5F0;
inline constexpr HostField<float> kPedHealth{0x2C0, kGiven};
inline constexpr HostField<float> kPedArmour{0x2C4, kGiven};
inline constexpr HostField<uint8_t> kPedFlags154{0x154, kGiven};  // bits 2 and 3: cleared by a reload's animation
inline constexpr HostField<uint8_t> kPedFlags15C{0x15C, kGiven};  // bit 1: no headshots
inline constexpr HostField<uint8_t> kPedFlags157{0x157, kGiven};  // bit 2: set while "Slow Bleeding" runs
inline constexpr HostField<uint8_t> kPedCreator{0x160, kGiven};    // 2: a mission's ped
// Who made a ped (kPedCreator) or a vehicle (kVehicleOwnership): a mission's script.
inline constexpr uint8_t kCreatedByMission = 2;
inline constexpr uint8_t kCreatedPermanent = 4;  // kVehicleOwnership: the game's own helicopters, planes and train
inline constexpr HostField<int32_t> kPedObjective{0x164, kGiven};
// The ped a follower follows; the game clears it when he drops his leader (too far from him).
inline constexpr HostField<HostAddr> kPedLeader{0x180, kDocumented};
inline constexpr HostField<int32_t> kPedState{0x224, kGiven};
// Ped states in the game's own numbering of its state names (the entity labels' table): knocked down, getting up,
// driving (in any seat), dying, dead.
inline constexpr int32_t kPedStateFall = 36, kPedStateGetUp = 37, kPedStateDriving = 44, kPedStateDie = 48,
                         kPedStateDead = 49;
// The last state in which the game counts a ped in control of himself: the jump, the falls, getting into and out of
// cars, dying and the arrest all come after it.
inline constexpr int32_t kPedStatesNoAi = 34;
// The heading the ped turns from and the one he turns to (radians).
inline constexpr HostField<float> kPedHeadingCurrent{0x2DC, kGiven};
inline constexpr HostField<float> kPedHeading{0x2E0, kGiven};
inline constexpr HostField<HostAddr> kPedVehicle{0x310, kGiven};
inline constexpr HostField<uint8_t> kPedInVehicle{0x314, kGiven};
inline constexpr HostField<int32_t> kPedType{0x32C, kGiven};  // 4 and 5: civilians
inline constexpr HostField<uint8_t> kPedWeaponSlots{0x35C, kGiven};  // 13 slots of 24 bytes
inline constexpr uint32_t kPedWeaponSlotCount = 13, kPedWeaponSlotSize = 24;
inline constexpr HostField<int32_t> kWeaponSlotType{0x00, kGiven};
inline constexpr HostField<int32_t> kWeaponSlotState{0x04, kGiven};  // 2 reloading
inline constexpr HostField<int32_t> kWeaponSlotClipAmmo{0x08, kGiven};
inline constexpr HostField<int32_t> kWeaponSlotTotalAmmo{0x0C, kGiven};
inline constexpr HostField<uint32_t> kWeaponSlotTime{0x10, kGiven};  // the game time its state ends
inline constexpr HostField<uint8_t> kPedCurrentWeaponSlot{0x498, kGiven};
inline constexpr HostField<uint8_t> kPedWeaponAccuracy{0x49B, kGiven};
inline constexpr HostField<uint32_t> kPedTime4D8{0x4D8, kGiven};  // the game time a reload's animation started
inline constexpr HostField<uint16_t> kPedWord1D4{0x1D4, kGiven};  // the host's model change resets it
inline constexpr HostField<HostAddr> kPedWanted{0x53C, kGiven};  // the player ped's wanted record
inline constexpr HostField<int32_t> kWantedLevel{0x18, kGiven};
inline constexpr HostField<uint8_t> kPedStateFlags155{0x155, kGiven};
inline constexpr uint8_t kPedInAir = 0x08;  // bit of kPedStateFlags155
inline constexpr HostField<float> kPedStamina{0x548, kGiven};
inline constexpr HostField<float> kPedStaminaMax{0x54C, kGiven};
inline constexpr HostField<uint8_t> kPedChosenWeaponSlot{0x554, kGiven};
// The player's ped only: 0 and nothing hurts him or kills him (the game's own immunity, which it sets to 1 at a
// respawn, with SET_PLAYER_CONTROL 1 and in a load's new player, and clears to 0 with SET_PLAYER_CONTROL 0 and at a
// cop's arrest).
inline constexpr HostField<uint8_t> kPlayerCanBeDamaged{0x584, kDocumented};

// ---- vehicle (0x5A8 bytes) ----
inline constexpr uint32_t kVehicleSize = 0x5A8;
inline constexpr HostField<uint8_t> kVehicleFlags122{0x122, kGiven};  // bit 3: what "You Control Every Car" tests
inline constexpr uint8_t kVehicleFlag122Bit3 = 0x08;
// Collisions push it nowhere, and an automobile's process ends with its move and turn speed zeroed.
inline constexpr uint8_t kVehicleInfiniteMass = 0x04;  // bit of kVehicleFlags122
inline constexpr HostField<HostAddr> kVehicleHandling{0x128, kGiven};
inline constexpr HostField<uint32_t> kHandlingFlags{0xC8, kGiven};
// Cleared whenever the flying handling takes the vehicle's motion over.
inline constexpr HostField<float> kVehicleFlyingClearedFloat{0xCC, kGiven};
inline constexpr uint32_t kHandlingPlane = 0x40000, kHandlingHelicopter = 0x20000;
inline constexpr HostField<uint8_t> kVehicleColour1{0x19C, kGiven};  // entries of the host car colour table
inline constexpr HostField<uint8_t> kVehicleColour2{0x19D, kGiven};
inline constexpr HostField<HostAddr> kVehicleDriver{0x1A4, kGiven};
inline constexpr HostField<HostAddr> kVehiclePassengers{0x1A8, kGiven};  // kPassengerSeats pointers
inline constexpr uint32_t kPassengerSeats = 8;
inline constexpr HostField<uint8_t> kVehicleNumGettingIn{0x1C9, kDocumented};   // peds getting in
inline constexpr HostField<uint8_t> kVehicleGettingOutFlags{0x1CB, kDocumented};  // a bit a seat being left
inline constexpr HostField<float> kVehicleSteering{0x1E8, kGiven};
inline constexpr HostField<float> kVehicleGasPedal{0x1EC, kGiven};
inline constexpr HostField<float> kVehicleBrakePedal{0x1F0, kGiven};
// Who made the vehicle (the automobile's constructor's argument): 1 random, 2 a mission's, 3 parked, 4 permanent.
inline constexpr HostField<uint8_t> kVehicleOwnership{0x1F4, kGiven};
inline constexpr HostField<uint8_t> kVehicleFlags1F5{0x1F5, kGiven};  // bit 3 locked, bit 4 engine on, bit 5 handbrake
// Set, the game never deletes the vehicle as distant traffic (`bIsLocked`).
inline constexpr uint8_t kVehicleLocked = 0x08;
inline constexpr uint8_t kVehicleEngineOn = 0x10;
inline constexpr HostField<uint8_t> kVehicleFlags1F6{0x1F6, kGiven};  // bit 4: the host's comedy controls
inline constexpr HostField<uint8_t> kVehicleFlags1F7{0x1F7, kGiven};
inline constexpr uint8_t kVehicleCanBeDamaged = 0x40;
// Set by the game's hydraulics on the player's car: the car drives and collides with the one collision model the
// player record shares; cleared only by the hydraulics call on a car the player does not drive.
inline constexpr uint8_t kVehicleSpecialCollision = 0x80;
inline constexpr HostField<float> kVehicleHealth{0x200, kGiven};  // 1000.0 full
inline constexpr HostField<uint8_t> kVehicleGear{0x204, kGiven};
inline constexpr HostField<int32_t> kVehicleDoorLock{0x224, kGiven};  // 1 unlocked; 2 and 4 lock it
inline constexpr HostField<uint8_t> kVehicleRadioStation{0x229, kGiven};
inline constexpr HostField<uint8_t> kVehicleJingle{0x22E, kGiven};  // non-zero: the ice-cream van plays its jingle
inline constexpr HostField<float> kVehicleSteeringRatio{0x280, kGiven};
inline constexpr HostField<int32_t> kVehicleKind{0x284, kGiven};  // 0 car
inline constexpr int32_t kVehicleKindAutomobile = 0, kVehicleKindTrain = 2, kVehicleKindHeli = 3, kVehicleKindPlane = 4;
inline constexpr HostField<uint8_t> kVehicleDamage{0x288, kGiven};  // the damage record (use Addr)
// A word the host reads as it fires a projectile from the vehicle; held at 0 around the rocket effect's shots.
inline constexpr HostField<uint32_t> kVehicleWord30C{0x30C, kGiven};
// One byte a wheel, in the damage record: 0 intact, 1 burst, 2 missing.
inline constexpr HostField<uint8_t> kVehicleWheelStatus{0x28D, kGiven};
inline constexpr uint8_t kWheelIntact = 0, kWheelBurst = 1, kWheelMissing = 2;
// Cars only: one contact record per wheel (front left, front right, rear left, rear right), then per-wheel floats.
inline constexpr HostField<uint8_t> kVehicleWheelContacts{0x3EC, kGiven};
inline constexpr uint32_t kWheelContactSize = 0x28;
inline constexpr HostField<uint8_t> kWheelContactSurfaceA{0x00, kGiven};  // surface kinds 0..34
inline constexpr HostField<uint8_t> kWheelContactSurfaceB{0x02, kGiven};
inline constexpr HostField<float> kVehicleWheelDistances{0x4B8, kGiven};  // 4 floats
inline constexpr HostField<float> kVehicleWheelSpeeds{0x4C8, kGiven};     // 4 floats
inline constexpr HostField<uint8_t> kVehicleFlags4DA{0x4DA, kGiven};  // bit 0: set by "Relative Car Gravity"
// The bomb fitted to the car: its kind in the low 3 bits of +0x4D9 (5: the remote-detonated one), who fitted it.
inline constexpr HostField<uint8_t> kVehicleBombType{0x4D9, kGiven};
inline constexpr uint8_t kVehicleBombTypeBits = 0x07;
inline constexpr HostField<HostAddr> kVehicleBombOwner{0x4DC, kGiven};
inline constexpr HostField<float> kVehicleTraction{0x510, kGiven};
inline constexpr HostField<uint8_t> kVehicleWheelsOnGround{0x590, kGiven};

// ---- player info (0x13C bytes), array at 0x9412F0 ----
inline constexpr uint32_t kPlayerInfoSize = 0x13C;
inline constexpr HostField<HostAddr> kPlayerInfoPed{0x00, kGiven};
inline constexpr HostField<HostAddr> kPlayerInfoRemoteVehicle{0x04, kGiven};
inline constexpr HostField<int32_t> kPlayerInfoMoney{0xAC, kGiven};
inline constexpr HostField<uint8_t> kPlayerInfoState{0xD8, kGiven};  // 1 wasted, 2 busted
inline constexpr HostField<uint8_t> kPlayerInfoNeverTired{0x114, kGiven};
inline constexpr HostField<uint8_t> kPlayerInfoFastReload{0x115, kGiven};
inline constexpr HostField<uint8_t> kPlayerInfoFreeJail{0x116, kGiven};
inline constexpr HostField<uint8_t> kPlayerInfoFreeHealthcare{0x117, kGiven};

// ---- pad: 16-bit control words +0x00 to +0x28, the previous frame's words 42 bytes later ----
inline constexpr HostField<int16_t> kPadWord{0x00, kGiven};
inline constexpr uint32_t kPadPreviousWords = 0x2A;
inline constexpr HostField<int16_t> kPadMode{0xD4, kDocumented};  // the controller configuration, 0 to 3
inline constexpr HostField<uint8_t> kPadDisabledControls{0xDF, kGiven};  // non-zero: the player has no control
// Bit of kPadDisabledControls (pad 0) the player info's reason holds: set by SET_PLAYER_CONTROL 0 (the game makes him
// safe for a mission's scene), cleared by SET_PLAYER_CONTROL 1 and at a respawn.
inline constexpr uint8_t kPadControlsOffByPlayerInfo = 0x20;

// ---- camera ----
// The camera's own matrix, its entity matrix (right, forward, up, position rows).
inline constexpr HostField<float> kCameraMatrix{0x04, kGiven};
inline constexpr HostField<float> kCameraWaterDistance{0xE4, kGiven};
inline constexpr HostField<uint8_t> kCameraActiveSubCamera{0x76, kGiven};
// The script near clip: while the flag is set every camera process draws with the value, over its mode's own.
inline constexpr HostField<uint8_t> kCameraUseNearClipScript{0x64, kDocumented, "CameraUseNearClipScript"};
inline constexpr HostField<float> kCameraNearClipScript{0x138, kDocumented, "CameraNearClipScript"};  // metres
// Two floats the first-person movement holds at 0.5 while it drives the player.
inline constexpr HostField<float> kCameraFirstPersonFloatA{0x19C, kGiven};
inline constexpr HostField<float> kCameraFirstPersonFloatB{0x1A0, kGiven};
inline constexpr HostField<uint8_t> kCameraSubCameras{0x1A4, kGiven};  // records of 0x1A4 bytes
inline constexpr uint32_t kSubCameraSize = 0x1A4;
inline constexpr HostField<int16_t> kSubCameraMode{0x0C, kGiven};
inline constexpr HostField<float> kSubCameraFov{0xB0, kGiven};  // degrees
inline constexpr HostField<float> kSubCameraFront{0x140, kGiven};  // 3 floats
inline constexpr HostField<float> kSubCameraUp{0x164, kGiven};     // 3 floats
// The inverse of the camera's own matrix (kCameraMatrix), which the camera's derivation works out: its rows are
// not the camera's axes and its position row is not where the camera stands.
inline constexpr HostField<float> kCameraKeptMatrix{0xE8A8, kGiven};
inline constexpr HostField<int16_t> kCameraMode{0x6A4, kGiven};  // 7, 8, 34, 38, 39, 41: aiming views
inline constexpr HostField<HostAddr> kCameraRenderCamera{0x7A0, kGiven};
inline constexpr HostField<HostAddr> kRenderCameraFrame{0x04, kGiven};
inline constexpr HostField<float> kFrameMatrix{0x10, kGiven};

// ---- model info ----
inline constexpr HostField<uint8_t> kModelInfoType{0x2A, kGiven};  // 5 vehicle, 6 ped
// The model's name: 24 characters, ended by a 0 when shorter.
inline constexpr HostField<char> kModelInfoName{0x04, kDocumented, "ModelInfoName"};
inline constexpr uint32_t kModelInfoNameSize = 24;
// 0 automobile, 1 boat, 2 train, 3 helicopter, 4 plane, 5 bike.
inline constexpr HostField<int32_t> kModelInfoVehicleType{0x58, kGiven};
// Eight colour pairs of a vehicle model: pair i is (kModelInfoColour1 + i, kModelInfoColour2 + i).
inline constexpr HostField<uint8_t> kModelInfoColour1{0x1C4, kGiven};
inline constexpr HostField<uint8_t> kModelInfoColour2{0x1CC, kGiven};
inline constexpr uint32_t kModelInfoColourPairs = 8;
// The colour indices the model's cars were last painted with from the colour table: the game paints a car anew only
// when its own indices differ.
inline constexpr HostField<uint8_t> kModelInfoPaintedColour1{0x1D6, kDocumented};
inline constexpr HostField<uint8_t> kModelInfoPaintedColour2{0x1D7, kDocumented};
enum ModelInfoType : uint8_t { kModelInfoVehicle = 5, kModelInfoPed = 6 };

// ---- screen record ----
inline constexpr HostField<int32_t> kScreenMaxWidth{0x04, kGiven};
inline constexpr HostField<int32_t> kScreenMaxHeight{0x08, kGiven};
inline constexpr HostField<int32_t> kScreenWidth{0x0C, kGiven};
inline constexpr HostField<int32_t> kScreenHeight{0x10, kGiven};
inline constexpr HostField<int32_t> kScreenFrameLimit{0x14, kGiven};
inline constexpr HostField<HostAddr> kScreenWindowHandle{0x1C, kGiven};  // points at the window handle

// ---- front-end menu ----
inline constexpr HostField<uint8_t> kFrontEndMenuOpen{0x111, kGiven};
// The menu's new game sets it; the game's outer loop sees it once the frame's process and audio have run and starts
// the new game between frames (only in play, and not on the game's first start).
inline constexpr HostField<uint8_t> kFrontEndWantToRestart{0x114, kDocumented, "FrontEndWantToRestart"};
inline constexpr HostField<uint8_t> kFrontEndFirstTime{0x115, kDocumented, "FrontEndFirstTime"};
// A script's save menu asked (ACTIVATE_SAVE_MENU sets it): the menu's process, and nothing else, opens the save page
// at it and clears it, and makes the save; the script waits for the menu to shut.
inline constexpr HostField<uint8_t> kFrontEndSaveMenuActive{0x453, kDocumented, "FrontEndSaveMenuActive"};

// ---- fixed host words (1.0 addresses) ----
inline constexpr HostAddr kPlayerInfoArray = 0x9412F0;
inline constexpr HostWord<uint8_t> kPlayerInFocus{0x95CD61, "PlayerInFocus", kGiven};
inline constexpr HostAddr kScreenRecord = 0x8F4360;
inline constexpr HostAddr kMouseRecord = 0x8809F0;
inline constexpr HostAddr kKeyboardState = 0x6E60D0;
inline constexpr HostAddr kFrontEndMenu = 0x8F59D8;
// The game's outer state: 8 while it is to initialise a game, 9 while it plays one.
inline constexpr HostWord<int32_t> kGameState{0x8F5838, "GameState", kDocumented};
inline constexpr int32_t kGameStateInitPlaying = 8, kGameStatePlaying = 9;
inline constexpr HostAddr kWeaponNameTable = 0x603334;
// Host instructions whose operands hold the model-info table and the player-info array.
inline constexpr HostWord<HostAddr> kModelInfoTableOperand{0x4068E3, "ModelInfoTableOperand", kGiven};
inline constexpr HostWord<HostAddr> kPlayerInfoArrayOperand{0x4A115D, "PlayerInfoArrayOperand", kGiven};
// The host's running scripts: a list from this head through each record's next pointer.
inline constexpr HostWord<HostAddr> kRunningScripts{0x8E2BF4, "RunningScripts", kGiven};
inline constexpr HostField<HostAddr> kScriptNext{0x00, kGiven};
inline constexpr HostField<uint8_t> kScriptIsMission{0x85, kGiven};

// ---- pools (0x10 bytes): the slots +0x00, a flag byte a slot +0x04, capacity +0x08, first free slot +0x0C ----
// A slot's flag byte: bit 7 set while it is free; the low 7 bits count the times it was handed out, so a handle
// (slot << 8 | flag byte) of a slot used again no longer matches.
inline constexpr uint32_t kPoolRecordSize = 0x10;
inline constexpr HostField<HostAddr> kPoolObjects{0x00, kDocumented, "PoolObjects"};
inline constexpr HostField<HostAddr> kPoolFlags{0x04, kDocumented, "PoolFlags"};
inline constexpr HostField<int32_t> kPoolSize{0x08, kDocumented, "PoolSize"};
inline constexpr HostField<int32_t> kPoolFirstFree{0x0C, kDocumented, "PoolFirstFree"};
inline constexpr uint8_t kPoolSlotFree = 0x80, kPoolSlotUses = 0x7F;
static_assert(kPoolFirstFree.offset + sizeof(int32_t) == kPoolRecordSize);
// The words holding each pool's address.
inline constexpr HostVar<HostAddr> kPedPool{0x8F2C60, "PedPool", kDocumented, 0x8F2D14, 0x902E54};
inline constexpr HostVar<HostAddr> kVehiclePool{0x9430DC, "VehiclePool", kDocumented, 0x943294, 0x9533D4};
inline constexpr HostVar<HostAddr> kObjectPool{0x880E28, "ObjectPool", kDocumented, 0x880DD8, 0x890F18};
inline constexpr HostVar<HostAddr> kBuildingPool{0x8F2C04, "BuildingPool", kDocumented, 0x8F2CB8, 0x902DF8};
