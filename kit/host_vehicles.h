#pragma once
// Host routines over vehicles (1.0 addresses).
#include "kit/host_calls.h"

// Repairs a car: body, doors, panels and engine.
inline constexpr HostMethod<void(HostAddr vehicle)> kVehicleFix{0x53C240, "VehicleFix", kGiven};
// The automobile's constructor, on the vehicle's memory: the model index and who made it (traffic, a script, ...).
// What it answers is not used.
inline constexpr HostMethod<void(HostAddr vehicle, int32_t model, uint8_t createdBy)> kAutomobileConstructor{
    0x52C6B0, "AutomobileConstructor", kDocumented};
// The driver's part of a vehicle's update; the host calls it from three places of its vehicle processing.
inline constexpr HostMethod<void(HostAddr vehicle, uint32_t value)> kVehicleDriverUpdate{0x552BB0, "VehicleDriverUpdate", kGiven};
// Methods of a vehicle's damage record (kVehicleDamage): every part wrecked; a light's status (0 intact, 1 broken).
inline constexpr HostMethod<void(HostAddr damage)> kDamageAllParts{0x545B70, "DamageAllParts", kGiven};
inline constexpr HostMethod<void(HostAddr damage, int32_t light, int32_t status)> kSetLightStatus{0x545860, "SetLightStatus", kGiven};
inline constexpr HostMethod<int32_t(HostAddr damage, int32_t light)> kGetLightStatus{0x545890, "GetLightStatus", kGiven};
inline constexpr HostMethod<bool(HostAddr vehicle)> kVehicleIsUpsideDown{0x552230, "VehicleIsUpsideDown", kGiven};
// One step of the car's hydraulics.
inline constexpr HostMethod<void(HostAddr vehicle)> kVehicleHydraulics{0x52D4E0, "VehicleHydraulics", kGiven};
// True while the car's handling cannot act (it is off the road).
inline constexpr HostMethod<bool(HostAddr vehicle)> kVehicleHandlingBlocked{0x53BC40, "VehicleHandlingBlocked", kGiven};
// Takes a vehicle out of the host's cheap traffic handling (status 2); the caller gives it status 3.
inline constexpr HostFunction<void(HostAddr vehicle)> kVehicleLeaveSimplified{0x41F7F0, "VehicleLeaveSimplified", kGiven};
// Bursts one tyre (wheel 0..3): a slot of the vehicle's method table.
inline constexpr HostVirtual<void(HostAddr vehicle, int32_t wheel)> kVehicleBurstTyre{31, "VehicleBurstTyre", kGiven};
// False for a vehicle the host would not miss: "Phantom Traffic" deletes those.
inline constexpr HostMethod<bool(HostAddr vehicle)> kEntityTestForPhantom{0x474CC0, "EntityTestForPhantom", kGiven};
// The built-in flying-cars cheat's switch (the game's all-Dodos flag, known by its name).
inline constexpr HostVar<uint8_t> kFlyingCarsFlag{0x95CD75, "FlyingCarsFlag", kDocumented, 0x95CF2D, 0x96D06D};
// The built-in wheels-only cheat's switch: cars show their wheels and nothing else.
inline constexpr HostVar<uint8_t> kWheelsOnlyFlag{0x95CD78, "WheelsOnlyFlag", kDocumented, 0x95CF30, 0x96D070};
// A method of the vehicle's damage record (+0x288): one wheel's status, 0 intact.
inline constexpr HostMethod<void(HostAddr damage, int32_t wheel, int32_t status)> kSetWheelStatus{0x545900, "SetWheelStatus", kGiven};
// Whether the game would delete the vehicle itself: nobody getting in or out, no mission ped (the player is one)
// inside, and not made by a mission or permanent (helicopters, planes, the train).
inline constexpr HostMethod<bool(HostAddr vehicle)> kVehicleCanBeDeleted{ByVersion{0x5511B0, 0x5512F0, 0x5512A0},
                                                                         "VehicleCanBeDeleted", kDocumented};
// Whether a point (the host CVector at `point`) lies inside one of the player's hideout garages, whose door stores only
// the cars standing inside when it closes; the game's own clearing leaves a car there (1.0 only: no other address known).
inline constexpr HostFunction<bool(HostAddr point)> kIsPointWithinHideOutGarage{ByVersion{0x428260, 0, 0},
                                                                               "IsPointWithinHideOutGarage", kDocumented};
// Takes a vehicle off the game's list of the cars the player last entered, which its removal of distant traffic spares;
// the game's own clearings call it before they delete a car. DELETE_CAR (166) does not, and the list keeps the address:
// a car the game makes there later would never be removed by distance.
inline constexpr HostFunction<void(HostAddr vehicle)> kRemoveFromInterestingVehicleList{
    ByVersion{0x41F7A0, 0x41F7A0, 0x41F7A0}, "RemoveFromInterestingVehicleList", kDocumented};
// Whether one of the game's cranes has the vehicle as its target; its removal of distant traffic spares such a car.
inline constexpr HostFunction<bool(HostAddr vehicle)> kIsCarTargettedByAnyCrane{
    ByVersion{0x5451E0, 0x545420, 0x5453D0}, "IsThisCarBeingTargettedByAnyCrane", kDocumented};
// The helicopters the game keeps: [0] and [1] the police's, [2] a script's, [3] Catalina's; only the game's own
// update frees a slot (and lowers the count of random ones).
inline constexpr HostVar<HostAddr> kHelis{0x72CF50, "Helis", kDocumented, 0x72CF50, 0x73D090};  // 4 pointers
inline constexpr uint32_t kHeliSlots = 4;
inline constexpr HostVar<int16_t> kNumRandomHelis{0x95CCAA, "NumRandomHelis", kDocumented, 0x95CE62, 0x96CFA2};
// The planes of the drug run and of its drop-off, which the next start deletes and whose positions the game reads.
inline constexpr HostVar<HostAddr> kDrugRunCesna{0x8F5F80, "DrugRunCesna", kDocumented, 0x8F6034, 0x906174};
inline constexpr HostVar<HostAddr> kDropOffCesna{0x8E2A38, "DropOffCesna", kDocumented, 0x8E29E8, 0x8F2B28};
