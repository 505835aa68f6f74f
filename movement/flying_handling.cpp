#include "movement/flying_handling.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"

uint8_t g_bFlyingHandling = 0;
uint8_t g_bFlyingAffectedByPhysics = 0;
int32_t g_nFlightModel = 1;
uint8_t g_bFlyingAffectCars = 1, g_bFlyingAffectBikes = 1, g_bFlyingAffectBoats = 1, g_bFlyingAffectHelis = 1,
        g_bFlyingAffectPlanes = 1;
uint8_t g_bFlyingInvertPlaneY = 0;
uint8_t g_bFlyingUseHeightLimits = 0;
float g_fDodoHeightLimit = 100.0f, g_fVCHeliHeightLimit = 80.0f, g_fVCPlaneHeightLimit = 80.0f;
CVector3 g_FlyingVelocityMultiplier{1.0f, 1.0f, 1.0f};
const CFlyingHandlingLine* g_pVCHeliLine = nullptr;
const CFlyingHandlingLine* g_pSAHeliLine = nullptr;
const CFlyingHandlingLine* g_pSAPlaneLine = nullptr;

CMatrix4 g_FlyingMatrix{}, g_LastGoodFlyingMatrix{};
CVector3 g_FlyingMoveSpeed{}, g_FlyingTurnSpeed{}, g_LastGoodMoveSpeed{}, g_LastGoodTurnSpeed{};
float g_fFlyingMass = 2500.0f, g_fFlyingTurnMass = 8.0f;
CVector3 g_FlyingCentreOfMass{};
const CVehicleHandlingLine* g_pVehicleLine = &g_MaverickVehicleLine;
const CFlyingHandlingLine* g_pFlyingLine = &g_VCHeliDefaultLine;
uint8_t g_bFlyingReloadState = 1;
float g_fFlyingSteer = 0.0f, g_fFlyingSteerAngle = 0.0f;
float g_fVCHeliRotor = 0.0f;

namespace {

constexpr double kGravity = 0.008;
constexpr int32_t kPlaneKind = 4, kHeliKind = 3, kBoatKind = 1, kCarKind = 0, kBikeKind = 5;
constexpr int16_t kPlaneLikeModel = 126;

// The text split at spaces and tabs, as many tokens as fit; the rest stay empty.
template <size_t N>
void SplitTokens(const char* text, std::array<std::string_view, N>& tokens) {
  // The host's parser reads at most 511 characters.
  const std::string_view all(text, strnlen(text, 511));
  size_t count = 0, at = 0;
  while (count < N) {
    at = all.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) break;
    const size_t end = std::min(all.find_first_of(" \t", at), all.size());
    tokens[count++] = all.substr(at, end - at);
    at = end;
  }
}

float ToFloat(std::string_view token) {
  float value = 0.0f;
  std::from_chars(token.data(), token.data() + token.size(), value);
  return value;
}

bool IsPlane(HostAddr vehicle) {
  return GetVehicleKind(vehicle) == kPlaneKind || kEntityModelIndex.Read(vehicle) == kPlaneLikeModel;
}

// A pad query of the local player's pad, as a float.
float PadQuery(const HostMethod<int16_t(HostAddr pad)>& query) { return query(GetLocalPlayerPad()); }

CVector3 MultipliedBy(const CVector3& v, const CVector3& factor) { return {v.x * factor.x, v.y * factor.y, v.z * factor.z}; }

bool IsSane(float value) { return std::isfinite(value) && value >= -999999.0f && value <= 999999.0f; }

// The lines of the flight model: its vehicle line, and its flying line (the Dodo keeps the one it had).
void ChooseLines() {
  switch (g_nFlightModel) {
    case 0:
      g_pVehicleLine = &g_DodoVehicleLine;
      break;
    case 1:
      g_pVehicleLine = &g_MaverickVehicleLine;
      g_pFlyingLine = g_pVCHeliLine ? g_pVCHeliLine : &g_VCHeliDefaultLine;
      break;
    case 2:
      g_pVehicleLine = &g_SeaplaneVehicleLine;
      g_pFlyingLine = &g_VCPlaneDefaultLine;
      break;
    case 3:
      g_pVehicleLine = &g_MaverickVehicleLine;
      g_pFlyingLine = g_pSAHeliLine ? g_pSAHeliLine : &SAHeliDefaultLine();
      break;
    default:
      g_pVehicleLine = &g_SeaplaneVehicleLine;
      g_pFlyingLine = g_pSAPlaneLine ? g_pSAPlaneLine : &g_SAPlaneDefaultLine;
      break;
  }
  g_fFlyingMass = g_pVehicleLine->mass;
  g_fFlyingTurnMass = g_pVehicleLine->turnMass;
  g_FlyingCentreOfMass = g_pVehicleLine->centreOfMass;
}

// Position by the (multiplied) move speed, each axis turned by the turn speed.
void Integrate(float t) {
  CMatrix4& m = g_FlyingMatrix;
  const CVector3 move = MultipliedBy(g_FlyingMoveSpeed, g_FlyingVelocityMultiplier);
  m.SetAxis(CMatrix4::kPosition, VectorAdd(m.Axis(CMatrix4::kPosition), VectorScale(move, t)));
  const CVector3 turn = VectorScale(g_FlyingTurnSpeed, t);
  for (int row = CMatrix4::kRight; row <= CMatrix4::kUp; ++row)
    m.SetAxis(row, VectorAdd(m.Axis(row), VectorCross(turn, m.Axis(row))));
}

void RunFlightModel(float t) {
  switch (g_nFlightModel) {
    case 4:
      FlyingHandling::RunSAFlightModel(3);
      break;
    case 3:
      FlyingHandling::RunSAFlightModel(6);
      break;
    case 0:
    case 2:
      if (g_FlyingMoveSpeed.Magnitude() > 0.0f && t > 0.0f)
        FlyingHandling::ProcessClassicFlyingControl(g_nFlightModel == 0 ? 0 : 5);
      break;
    default:
      // The rotor spins up over the first 150 frames under this model, once per run.
      if (g_fVCHeliRotor < 0.22f) g_fVCHeliRotor += 0.001f;
      if (g_fVCHeliRotor > 0.15f) FlyingHandling::ProcessClassicFlyingControl(6);
      break;
  }
}

}  // namespace

CFlyingHandlingLine::CFlyingHandlingLine(uint8_t lineSet, const char* displayName, const char* text)
    : name{"Default"}, set(lineSet), isHydra(0), isVortex(0), fixedFactorA(0.3f), fixedFactorB(1.7f), windFactor(0.2f) {
  if (displayName) {
    std::memset(name, 0, sizeof name);
    std::strncpy(name, displayName, sizeof name - 1);
  }
  std::array<std::string_view, 20> tokens{};
  SplitTokens(text, tokens);
  isHydra = tokens[1] == "HYDRA";
  isVortex = tokens[1] == "VORTEX";
  float* const coefficients[] = {&thrust,        &thrustFalloff,  &yawForce,     &yawStability, &sideSlip,
                                 &rollForce,     &rollStability,  &pitchForce,   &pitchStability,
                                 &formLift,      &attackLift,     &moveDamping,  &turnDamping.x,
                                 &turnDamping.y, &turnDamping.z,  &turnDrag.x,   &turnDrag.y,
                                 &turnDrag.z};
  for (size_t i = 0; i < std::size(coefficients); ++i) *coefficients[i] = ToFloat(tokens[i + 2]);
}

CVehicleHandlingLine::CVehicleHandlingLine(const char* text) {
  std::array<std::string_view, 21> tokens{};
  SplitTokens(text, tokens);
  mass = ToFloat(tokens[1]);
  dimensions = {ToFloat(tokens[2]), ToFloat(tokens[3]), ToFloat(tokens[4])};
  centreOfMass = {ToFloat(tokens[5]), ToFloat(tokens[6]), ToFloat(tokens[7])};
  steeringLock = ToFloat(tokens[20]);
  turnMass = (dimensions.x * dimensions.x + dimensions.y * dimensions.y) * mass / 12.0f;
  if (turnMass < 10.0f) turnMass *= 5.0f;
}

bool FlyingHandlingAppliesToPlayerVehicle() {
  const HostAddr vehicle = GetControlledVehicle();
  if (vehicle == 0) return false;
  switch (GetVehicleKind(vehicle)) {
    case kCarKind:
      return g_bFlyingAffectCars;
    case kBikeKind:
      return g_bFlyingAffectBikes;
    case kBoatKind:
      return g_bFlyingAffectBoats;
    case kHeliKind:
      return g_bFlyingAffectHelis;
    case kPlaneKind:
      return g_bFlyingAffectPlanes;
    default:
      return kEntityModelIndex.Read(vehicle) == kPlaneLikeModel && g_bFlyingAffectPlanes;
  }
}

namespace FlyingHandling {

void Update() {
  if (g_nFlightModel < 0) g_nFlightModel = 4;
  if (g_nFlightModel > 4) g_nFlightModel = 0;
  if (!g_bFlyingHandling || !FlyingHandlingAppliesToPlayerVehicle()) {
    g_bFlyingReloadState = 1;
    return;
  }
  ChooseLines();
  if (g_bFlyingReloadState || g_bFlyingAffectedByPhysics) {
    LoadStateFromVehicle();
    const CVector3& factor = g_FlyingVelocityMultiplier;
    g_FlyingMoveSpeed = {g_FlyingMoveSpeed.x / factor.x, g_FlyingMoveSpeed.y / factor.y, g_FlyingMoveSpeed.z / factor.z};
    g_bFlyingReloadState = 0;
  }
  g_FlyingMatrix.Reorthogonalise();
  ProcessControlInputs();
  const float t = GetTimeStepUnits();
  if (!g_bFlyingAffectedByPhysics) Integrate(t);
  g_FlyingMoveSpeed.z = static_cast<float>(g_FlyingMoveSpeed.z - t * kGravity);
  g_FlyingTurnSpeed.ScaleInPlace(0.99f);
  RunFlightModel(t);
  SanitiseState();
  // The host sees the multiplied speed; the state keeps its own.
  const CVector3 own = g_FlyingMoveSpeed;
  g_FlyingMoveSpeed = MultipliedBy(own, g_FlyingVelocityMultiplier);
  StoreStateToVehicle();
  g_FlyingMoveSpeed = own;
}

void LoadLineSetting(const CFlyingHandlingLine*& setting, const char* name, bool vcList) {
  const auto match = [&](const auto& list) {
    for (const CFlyingHandlingLine* line : list)
      if (std::strcmp(line->name, name) == 0) setting = line;
  };
  if (vcList) {
    match(g_aVCHeliLines);
  } else {
    match(g_aSALines);
  }
}

void SelectLineByIndex(int index) {
  const CFlyingHandlingLine* line =
      index >= 1 && index <= static_cast<int>(g_aSABuiltLines.size()) ? &g_aSABuiltLines[index - 1] : nullptr;
  g_pSAHeliLine = line;
  g_pSAPlaneLine = line;
}

void ApplyMoveForce(CVector3 force) { g_FlyingMoveSpeed.AddInPlace(VectorScale(force, 1.0f / g_fFlyingMass)); }

void ApplyTurnForce(CVector3 force, CVector3 point) {
  const CMatrix4& m = g_FlyingMatrix;
  const CVector3& c = g_FlyingCentreOfMass;
  CVector3 centre = VectorScale(m.Axis(CMatrix4::kRight), c.x);
  centre.AddInPlace(VectorScale(m.Axis(CMatrix4::kForward), c.y));
  centre.AddInPlace(VectorScale(m.Axis(CMatrix4::kUp), c.z));
  g_FlyingTurnSpeed.AddInPlace(VectorScale(VectorCross(VectorSub(point, centre), force), 1.0f / g_fFlyingTurnMass));
}

CVector3 GetSpeedAtPoint(CVector3 point) { return VectorAdd(g_FlyingMoveSpeed, VectorCross(g_FlyingTurnSpeed, point)); }

float GetTimeStepUnits() { return static_cast<float>(GetFrameSeconds() * 50.0); }

float GetAccelerateInput() { return PadQuery(kPadAxisF); }
float GetBrakeInput() { return PadQuery(kPadAxisG); }
float GetSteerInput() { return PadQuery(kPadAxisC); }

float GetPitchInput() {
  float a = -PadQuery(kPadAxisHydraulicsFB);
  float b = PadQuery(kPadAxisE);
  const HostAddr vehicle = GetControlledVehicle();
  if (g_bFlyingInvertPlaneY && vehicle != 0 && IsPlane(vehicle)) {
    a = -a;
    b = -b;
  }
  return std::fabs(a) > std::fabs(b) ? a : b;
}

bool GetRudderLeftInput() { return PadQuery(kPadButtonG) != 0; }
bool GetRudderRightInput() { return PadQuery(kPadButtonH) != 0; }
bool AreControlsDisabled() { return kPadDisabledControls.Read(GetLocalPlayerPad()) != 0; }

void LoadStateFromVehicle() {
  const HostAddr vehicle = GetControlledVehicle();
  if (vehicle == 0) return;
  kVehicleFlyingClearedFloat.Write(vehicle, 0.0f);
  CVector3 move = kit::Read<CVector3>(kEntityMoveSpeed.Addr(vehicle));
  // Cancels the gravity the driver is about to take off, but for planes.
  if (GetVehicleKind(vehicle) != kPlaneKind) {
    move.z = static_cast<float>(move.z + GetTimeStepUnits() * kGravity);
    kit::Write(kEntityMoveSpeed.Addr(vehicle), move);
  }
  const HostAddr matrix = GetEntityMatrix(vehicle);
  for (int row = CMatrix4::kRight; row <= CMatrix4::kPosition; ++row)
    g_FlyingMatrix.SetAxis(row, kit::Read<CVector3>(matrix + static_cast<uint32_t>(row) * 0x10));
  g_FlyingMoveSpeed = move;
  g_FlyingTurnSpeed = kit::Read<CVector3>(kEntityTurnSpeed.Addr(vehicle));
}

void StoreStateToVehicle() {
  const HostAddr vehicle = GetControlledVehicle();
  if (vehicle == 0) return;
  const HostAddr matrix = GetEntityMatrix(vehicle);
  for (int row = CMatrix4::kRight; row <= CMatrix4::kPosition; ++row)
    kit::Write(matrix + static_cast<uint32_t>(row) * 0x10, g_FlyingMatrix.Axis(row));
  kit::Write(kEntityMoveSpeed.Addr(vehicle), g_FlyingMoveSpeed);
  kit::Write(kEntityTurnSpeed.Addr(vehicle), g_FlyingTurnSpeed);
}

void ProcessControlInputs() {
  const float t = GetTimeStepUnits();
  float s = g_fFlyingSteer;
  s += (-GetSteerInput() / 128.0f - s) * 0.2f * t;
  s = std::clamp(s, -1.0f, 1.0f);
  g_fFlyingSteer = s;
  const double lock = g_pVehicleLine->steeringLock * std::numbers::pi / 180.0;
  g_fFlyingSteerAngle = static_cast<float>(lock * (s >= 0.0f ? s * s : -s * s));
  if (AreControlsDisabled() && g_FlyingMoveSpeed.Magnitude() > 0.28f)
    g_FlyingMoveSpeed.ScaleInPlace(0.28f / g_FlyingMoveSpeed.Magnitude());
}

void SanitiseState() {
  bool sane = IsSane(g_FlyingMoveSpeed.x) && IsSane(g_FlyingMoveSpeed.y) && IsSane(g_FlyingMoveSpeed.z) &&
              IsSane(g_FlyingTurnSpeed.x) && IsSane(g_FlyingTurnSpeed.y) && IsSane(g_FlyingTurnSpeed.z);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) sane = sane && IsSane(g_FlyingMatrix.m[row][column]);
  if (!sane) {
    g_FlyingMatrix = g_LastGoodFlyingMatrix;
    g_FlyingMoveSpeed = {};
    g_FlyingTurnSpeed = {};
    return;
  }
  for (int row = 0; row < 4; ++row) g_FlyingMatrix.m[row][3] = row == CMatrix4::kPosition ? 1.0f : 0.0f;
  g_LastGoodFlyingMatrix = g_FlyingMatrix;
  g_LastGoodMoveSpeed = g_FlyingMoveSpeed;
  g_LastGoodTurnSpeed = g_FlyingTurnSpeed;
}

}  // namespace FlyingHandling
