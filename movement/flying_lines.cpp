/*
 * Holds the numbers the flight models fly by, as text that the two line constructors turn into
 * fields before the game uses them. Vehicle lines give mass, size and steering lock; flying lines
 * give the force and damping coefficients. ChooseLines pairs one of each for the current flight
 * model, taking a default line where the player has chosen none. The pointer lists at the end own
 * nothing: they point into the two arrays of built lines, and LoadLineSetting searches them by
 * name. Fields are read by position, so a number added or dropped inside a text shifts all those
 * after it.
 */
#include <cstdlib>
#include <cstring>

#include "movement/flying_handling.h"

// The built-in handling lines, parsed from their text when the module loads; no file overrides them.

// Vehicle lines in the host's handling format: the mass, the dimensions, the centre of mass and the steering lock
// (token 20) are what the flight models read; the other fields only keep the format whole.
const CVehicleHandlingLine g_DodoVehicleLine{
    "DODO 2500.0 1.0 10.0 1.2 0.0 1.0 0.0 75 0.8 0.8 0.5 1 110.0 18.0 R P 5.0 0.5 0 30.0 1.0 0.1 0.0 0.5 15000 0.25 -0.15 0.5 0.0 4000 0 0"};
// Shared by both heli models, 1 and 3. Its turn mass comes to (6.25 + 64) * 5000 / 12, about
// 29271. The centre of mass lies 0.1 below the origin, so a sideways force at the origin also tips
// the vehicle.
const CVehicleHandlingLine g_MaverickVehicleLine{
    "MAVERICK 5000.0 2.5 8.0 2.5 0.0 0.0 -0.1 75 0.8 0.8 0.5 1 200.0 20.0 R P 5.0 0.5 0 30.0 1.0 0.1 0.0 0.5 40000 0.25 -0.15 0.5 0.0 4000 0 0"};
// Shared by plane models 2 and 4. It is as heavy as the line above but longer, so its turn mass is
// higher, about 42083, and the same turning force has less effect. Its steering lock is 24
// degrees, against 30 for the other two.
const CVehicleHandlingLine g_SeaplaneVehicleLine{
    "SEAPLANE 5000.0 1.0 10.0 0.8 0.0 0.0 0.0 75 0.8 0.8 0.5 1 150.0 20.0 R P 5.0 0.5 0 24.0 1.0 0.1 0.0 0.5 25000 0.25 -0.15 0.5 0.0 4000 0 0"};

// Used by model 1 while no VC heli line is chosen. The null name leaves it called "Default"; its
// numbers are those of "Maverick" in the VC list below, so a change to one has to be made in both
// if they are to stay equal.
const CFlyingHandlingLine g_VCHeliDefaultLine{0, nullptr, "$ MAVERICK 0.4 0.75 -0.001 0.02 0.20 0.0065 7.0 0.0065 7.0 0.4 0.012 0.997 0.800 0.820 0.996 0.0 0.0 7.0"};
// Model 2 takes this line every time, as there is no selection that could replace it.
const CFlyingHandlingLine g_VCPlaneDefaultLine{0, nullptr, "$ SEAPLANE 0.0032 0.97 -0.00018 0.006 0.10 0.002 -0.007 0.0002 0.0080 0.012 0.19 1.0 0.998 0.997 0.990 0.0 200.0 0.0"};
// Used by model 4 while no SA plane line is chosen. It differs from the listed "Shamal" in one
// number, the twelfth: moveDamping is 0.3 here and 1.0 there, so choosing "Shamal" is not the same
// as keeping the default.
const CFlyingHandlingLine g_SAPlaneDefaultLine{0, nullptr, "$ SHAMAL 0.5 1.00 -0.00003 0.001 0.10 0.002 -0.002 0.00006 0.0015 0.006 0.10 0.3 0.998 0.996 0.995 20.0 50.0 20.0"};

// The SA lines in the order SelectLineByIndex counts them (from 1): twelve planes, then twelve helis.
const std::array<CFlyingHandlingLine, 24> g_aSABuiltLines{{
    {1, "Skimmer", "$ SEAPLANE 0.5 0.40 -0.00006 0.002 0.10 0.002 -0.002 0.0002 0.0020 0.020 0.15 1.0 0.998 0.998 0.995 20.0 50.0 20.0"},
    {1, "Vortex", "$ VORTEX 0.4 0.30 -0.0025 0.02 0.10 0.001 -0.002 0.0003 0.0020 0.000 0.10 0.995 1.000 1.000 0.998 0.0 0.0 10.0"},
    {1, "Rustler", "$ RUSTLER 0.5 0.30 -0.00010 0.004 0.10 0.002 -0.002 0.0002 0.0020 0.008 0.10 1.0 0.998 0.998 0.990 10.0 20.0 0.0"},
    {1, "Beagle", "$ BEAGLE 0.65 0.10 -0.00010 0.002 0.10 0.002 -0.002 0.0002 0.0020 0.018 0.15 1.0 0.998 0.998 0.990 20.0 50.0 20.0"},
    {1, "Cropduster", "$ CROPDUST 0.6 0.10 -0.00015 0.002 0.10 0.002 -0.002 0.0003 0.0020 0.030 0.20 1.0 0.9985 0.997 0.995 20.0 30.0 20.0"},
    {1, "Stuntplane", "$ STUNT 0.8 0.30 -0.00020 0.002 0.010 0.004 -0.001 0.0005 0.0015 0.014 0.14 1.0 0.997 0.997 0.997 10.0 5.0 5.0"},
    {1, "Shamal", "$ SHAMAL 0.5 1.00 -0.00003 0.001 0.10 0.002 -0.002 0.00006 0.0015 0.006 0.10 1.0 0.998 0.996 0.995 20.0 50.0 20.0"},
    {1, "Hydra", "$ HYDRA 1.1 1.00 -0.00010 0.004 0.10 0.002 -0.002 0.0001 0.0020 0.006 0.10 1.0 0.998 0.997 0.995 10.0 10.0 40.0"},
    {1, "Nevada", "$ NEVADA 0.4 0.30 -0.00001 0.005 0.10 0.001 -0.003 0.00003 0.0030 0.012 0.20 1.0 0.998 0.997 0.995 20.0 100.0 20.0"},
    {1, "AT400", "$ AT400 0.35 1.00 -0.000005 0.0002 0.10 0.0003 -0.0001 0.00001 0.00005 0.008 0.10 1.0 0.998 0.997 0.995 20.0 100.0 20.0"},
    {1, "Andromada", "$ ANDROM 0.35 1.00 -0.000005 0.0002 0.10 0.0003 -0.0001 0.00001 0.00005 0.008 0.10 1.0 0.998 0.997 0.995 20.0 100.0 20.0"},
    {1, "Dodo", "$ DODO 0.5 0.40 -0.00015 0.002 0.10 0.003 -0.002 0.0003 0.0020 0.020 0.15 1.0 0.998 0.998 0.995 20.0 50.0 20.0"},
    {0, "Sparrow", "$ SPARROW 0.40 0.95 -0.001 0.01 0.05 0.0020 2.0 0.0020 2.0 0.7 0.004 0.998 0.980 0.980 0.990 1.0 1.0 10.0"},
    {0, "Seasparrow", "$ SEASPAR 0.50 0.95 -0.001 0.01 0.05 0.0020 2.0 0.0020 2.0 0.7 0.003 0.998 0.980 0.980 0.990 1.0 1.0 10.0"},
    {0, "Maverick", "$ MAVERICK 0.60 0.85 -0.0005 0.005 0.03 0.0010 1.5 0.0010 1.5 0.6 0.002 0.9985 0.992 0.992 0.996 0.5 0.5 10.0"},
    {0, "News Maverick", "$ COASTMAV 0.60 0.95 -0.0005 0.005 0.03 0.0012 1.0 0.0015 1.0 0.6 0.002 0.9985 0.992 0.992 0.996 1.5 1.5 10.0"},
    {0, "Police Maverick", "$ POLMAV 0.60 0.75 -0.0005 0.005 0.03 0.0010 1.5 0.0010 1.5 0.6 0.002 0.9985 0.992 0.992 0.996 0.5 0.5 10.0"},
    {0, "Hunter", "$ HUNTER 0.55 0.50 -0.0005 0.005 0.01 0.001 1.0 0.001 1.0 0.5 0.001 0.9985 0.992 0.992 0.992 2.0 2.0 7.0"},
    {0, "Leviathan", "$ LEVIATHN 0.3 0.85 -0.0003 0.005 0.02 0.0007 1.0 0.0007 1.0 0.5 0.001 0.9985 0.992 0.992 0.995 2.0 2.0 10.0"},
    {0, "Cargobob", "$ CARGOBOB 0.4 0.85 -0.0003 0.005 0.02 0.0007 1.0 0.0007 1.0 0.5 0.001 0.9985 0.992 0.992 0.995 2.0 2.0 10.0"},
    {0, "Raindance", "$ RAINDANC 0.4 0.85 -0.0003 0.005 0.02 0.0007 1.0 0.0007 1.0 0.5 0.001 0.9985 0.992 0.992 0.995 2.0 2.0 10.0"},
    {0, "RC Baron", "$ RCBARON 0.5 -0.05 -0.006 0.6 0.30 0.015 -0.005 0.005 0.2 0.10 0.30 1.0 0.998 0.996 0.990 10.0 40.0 10.0"},
    {0, "RC Goblin", "$ RCGOBLIN 0.20 0.75 -0.001 0.05 0.10 0.006 6.0 0.006 6.0 0.7 0.015 0.989 0.850 0.860 0.992 0.0 0.0 7.0"},
    {0, "RC Raider", "$ RCRAIDER 0.25 0.6 -0.002 0.05 0.10 0.009 5.0 0.009 5.0 0.4 0.008 0.989 0.880 0.880 0.998 0.0 0.0 5.0"},
}};

namespace {
// Kept apart from the SA lines because five of the six names occur there too, with other numbers.
// The names are what LoadLineSetting compares, so renaming a line here means that its old name no
// longer finds it.
const std::array<CFlyingHandlingLine, 6> kVCHeliBuiltLines{{
    {0, "Sparrow", "$ SPARROW 0.3 0.72 -0.001 0.025 0.10 0.0065 8.0 0.0065 8.0 0.7 0.014 0.997 0.820 0.850 0.990 0.0 0.0 10.0"},
    {0, "Seasparrow", "$ SEASPAR 0.35 0.75 -0.001 0.01 0.10 0.0075 8.0 0.0075 8.0 0.6 0.012 0.997 0.800 0.840 0.985 0.0 0.0 7.0"},
    {0, "Maverick", "$ MAVERICK 0.4 0.75 -0.001 0.02 0.20 0.0065 7.0 0.0065 7.0 0.4 0.012 0.997 0.800 0.820 0.996 0.0 0.0 7.0"},
    {0, "VCN Maverick", "$ COASTMAV 0.65 0.70 -0.0008 0.01 0.10 0.0045 2.0 0.0045 2.0 0.8 0.004 0.996 0.925 0.925 0.998 0.0 0.0 2.0"},
    {0, "Police Maverick", "$ POLMAV 0.47 0.79 -0.0007 0.01 0.10 0.0067 3.0 0.0067 3.0 0.4 0.011 0.997 0.805 0.825 0.995 0.0 0.0 6.0"},
    {0, "Hunter", "$ HUNTER 0.55 0.85 -0.0008 0.014 0.10 0.006 3.0 0.006 3.0 0.5 0.006 0.9985 0.805 0.795 0.990 0.0 0.0 7.0"},
}};

// Takes the same numbers from 1 as SelectLineByIndex: SA(1) is "Skimmer" and SA(13), the first
// heli, is "Sparrow". The number is not checked and must be 1 to 24.
const CFlyingHandlingLine& SA(int number) { return g_aSABuiltLines[static_cast<size_t>(number - 1)]; }
}  // namespace

// Fifteen is the third heli after the twelve planes. It refers to the array element itself, so the
// default carries the name "Maverick" and follows changes to that line. Inserting a line before it
// would make another one the default and shift every number used in the list below.
const CFlyingHandlingLine& SAHeliDefaultLine() { return SA(15); }

// Stores addresses of the built lines, not copies, so a chosen pointer stays valid for as long as
// the program runs.
const std::array<const CFlyingHandlingLine*, 6> g_aVCHeliLines{&kVCHeliBuiltLines[0], &kVCHeliBuiltLines[1],
                                                               &kVCHeliBuiltLines[2], &kVCHeliBuiltLines[3],
                                                               &kVCHeliBuiltLines[4], &kVCHeliBuiltLines[5]};
// "Vortex", "Hydra" and the three RC lines are in no list: only SelectLineByIndex reaches them.
const std::array<const CFlyingHandlingLine*, 19> g_aSALines{
    &SA(1),  &SA(3),  &SA(4),  &SA(5),  &SA(6),  &SA(7),  &SA(9),  &SA(10), &SA(11), &SA(12),
    &SA(13), &SA(14), &SA(15), &SA(16), &SA(17), &SA(18), &SA(19), &SA(20), &SA(21)};
