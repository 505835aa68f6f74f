/*
 * Flies the player's vehicle on a private copy of its matrix, move speed and turn speed, all kept
 * in g_Flying. Each active frame, Update picks the lines of the flight model, loads the copy if
 * needed, reads the controls, applies gravity and the model's forces, checks the result and writes
 * it back to the vehicle. With the host's physics off, the copy carries over between frames and
 * its position is integrated here; with them on, it is reloaded every frame and only its speeds
 * and their damping are worked out. ChooseLines must precede the force functions, which divide by
 * the masses it sets.
 */
#include "movement/flying_handling.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"

CFlyingHandlingState g_Flying;

namespace {

// Speed lost per time unit. LoadStateFromVehicle adds the same amount that Update takes off, so
// both must use this one value.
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
    // The last token has no blank after it, so find_first_of gives npos and the minimum turns that
    // into the end of the text.
    const size_t end = std::min(all.find_first_of(" \t", at), all.size());
    tokens[count++] = all.substr(at, end - at);
    at = end;
  }
}

// A token that is empty or no number leaves the value at 0, so a line with too few fields gets
// zeros at its end.
float ToFloat(std::string_view token) {
  float value = 0.0f;
  std::from_chars(token.data(), token.data() + token.size(), value);
  return value;
}

// The model counts as a plane here whatever kind the vehicle reports.
bool IsPlane(HostAddr vehicle) {
  return GetVehicleKind(vehicle) == kPlaneKind || kEntityModelIndex.Read(vehicle) == kPlaneLikeModel;
}

// A pad query of the local player's pad, as a float.
float PadQuery(const HostMethod<int16_t(HostAddr pad)>& query) { return query(GetLocalPlayerPad()); }

CVector3 MultipliedBy(const CVector3& v, const CVector3& factor) { return {v.x * factor.x, v.y * factor.y, v.z * factor.z}; }

bool IsSane(float value) { return std::isfinite(value) && value >= -999999.0f && value <= 999999.0f; }

// The multipliers as the driver uses them: a refused factor (see IsUsableVelocityMultiplier) counts as 1.
CVector3 UsableMultiplier() {
  const CVector3& m = g_Flying.FlyingVelocityMultiplier;
  const auto usable = [](float factor) { return FlyingHandling::IsUsableVelocityMultiplier(factor) ? factor : 1.0f; };
  return {usable(m.x), usable(m.y), usable(m.z)};
}

// Without the host's physics nothing else holds the vehicle up: the lowest corner of its collision box (its
// centre when its model has none) stays on the ground under it, found from `fromZ` down, and a speed into the
// ground ends there.
void KeepAboveGround(float fromZ) {
  const HostAddr vehicle = GetControlledVehicle();
  if (vehicle == 0) return;
  CMatrix4& m = g_Flying.FlyingMatrix;
  const float depth = ModelBoxDepth(GetEntityModelIndex(vehicle), m);
  CVector3 position = m.Axis(CMatrix4::kPosition);
  // The search starts at the height before this frame's move, so a vehicle that fell through the
  // ground within the frame still finds it above itself.
  const float ground = ScriptGetGroundZ(position.x, position.y, fromZ);
  if (position.z - depth >= ground) return;
  // With the ground at 10 and a depth of 1, a vehicle at 10.4 has its lowest corner at 9.4 and is
  // lifted to 11.
  position.z = ground + depth;
  m.SetAxis(CMatrix4::kPosition, position);
  if (g_Flying.FlyingMoveSpeed.z < 0.0f) g_Flying.FlyingMoveSpeed.z = 0.0f;
}

// The lines of the flight model: its vehicle line, and its flying line (the Dodo keeps the one it had).
void ChooseLines() {
  // The default case stands for model 4, as Update has already brought the number into 0 to 4. A
  // null selection falls back to the built-in default line.
  switch (g_Flying.nFlightModel) {
    case 0:
      g_Flying.pVehicleLine = &g_DodoVehicleLine;
      break;
    case 1:
      g_Flying.pVehicleLine = &g_MaverickVehicleLine;
      g_Flying.pFlyingLine = g_Flying.pVCHeliLine ? g_Flying.pVCHeliLine : &g_VCHeliDefaultLine;
      break;
    case 2:
      g_Flying.pVehicleLine = &g_SeaplaneVehicleLine;
      g_Flying.pFlyingLine = &g_VCPlaneDefaultLine;
      break;
    case 3:
      g_Flying.pVehicleLine = &g_MaverickVehicleLine;
      g_Flying.pFlyingLine = g_Flying.pSAHeliLine ? g_Flying.pSAHeliLine : &SAHeliDefaultLine();
      break;
    default:
      g_Flying.pVehicleLine = &g_SeaplaneVehicleLine;
      g_Flying.pFlyingLine = g_Flying.pSAPlaneLine ? g_Flying.pSAPlaneLine : &g_SAPlaneDefaultLine;
      break;
  }
  // Copied into the state because ApplyMoveForce and ApplyTurnForce divide by these masses, and
  // the latter also needs the centre.
  g_Flying.fFlyingMass = g_Flying.pVehicleLine->mass;
  g_Flying.fFlyingTurnMass = g_Flying.pVehicleLine->turnMass;
  g_Flying.FlyingCentreOfMass = g_Flying.pVehicleLine->centreOfMass;
}

// Position by the (multiplied) move speed, each axis turned by the turn speed.
void Integrate(float t) {
  CMatrix4& m = g_Flying.FlyingMatrix;
  const CVector3 move = MultipliedBy(g_Flying.FlyingMoveSpeed, UsableMultiplier());
  // A speed of 0.2 with a multiplier of 2 moves the vehicle 0.4 in one time unit, while the stored
  // speed remains 0.2.
  m.SetAxis(CMatrix4::kPosition, VectorAdd(m.Axis(CMatrix4::kPosition), VectorScale(move, t)));
  const CVector3 turn = VectorScale(g_Flying.FlyingTurnSpeed, t);
  // Adding the cross product is a first-order turn that stretches the axes a little: a unit axis
  // turned at 0.1 grows to about 1.005. Update's Reorthogonalise straightens them in the next
  // frame.
  for (int row = CMatrix4::kRight; row <= CMatrix4::kUp; ++row)
    m.SetAxis(row, VectorAdd(m.Axis(row), VectorCross(turn, m.Axis(row))));
}

void RunFlightModel(float t) {
  switch (g_Flying.nFlightModel) {
    case 4:
      FlyingHandling::RunSAFlightModel(3);
      break;
    case 3:
      FlyingHandling::RunSAFlightModel(6);
      break;
    case 0:
    case 2:
      if (g_Flying.FlyingMoveSpeed.Magnitude() > 0.0f && t > 0.0f)
        FlyingHandling::ProcessClassicFlyingControl(g_Flying.nFlightModel == 0 ? 0 : 5);
      break;
    default:
      // The rotor spins up over the first 150 frames under this model, once per run.
      if (g_Flying.fVCHeliRotor < 0.22f) g_Flying.fVCHeliRotor += 0.001f;
      // Below this value the model applies no forces at all. The step is added per call and not
      // scaled by t, and it stops once the value has reached about 0.22.
      if (g_Flying.fVCHeliRotor > 0.15f) FlyingHandling::ProcessClassicFlyingControl(6);
      break;
  }
}

}  // namespace

// Token 0 is the "$", token 1 the ID and tokens 2 to 19 the coefficients. The two flags come from
// the ID, not from the display name, and the three fixed factors are the same for every line.
CFlyingHandlingLine::CFlyingHandlingLine(uint8_t lineSet, const char* displayName, const char* text)
    : name{"Default"}, set(lineSet), isHydra(0), isVortex(0), fixedFactorA(0.3f), fixedFactorB(1.7f), windFactor(0.2f) {
  if (displayName) {
    std::memset(name, 0, sizeof name);
    // Copies at most 63 characters, so the last byte stays 0 and a longer name is cut but still
    // terminated.
    std::strncpy(name, displayName, sizeof name - 1);
  }
  std::array<std::string_view, 20> tokens{};
  SplitTokens(text, tokens);
  isHydra = tokens[1] == "HYDRA";
  isVortex = tokens[1] == "VORTEX";
  // The order of this table is the order of the numbers in the text: the first goes to thrust and
  // the eighteenth to turnDrag.z. Moving an entry would silently give the numbers to other fields.
  float* const coefficients[] = {&thrust,        &thrustFalloff,  &yawForce,     &yawStability, &sideSlip,
                                 &rollForce,     &rollStability,  &pitchForce,   &pitchStability,
                                 &formLift,      &attackLift,     &moveDamping,  &turnDamping.x,
                                 &turnDamping.y, &turnDamping.z,  &turnDrag.x,   &turnDrag.y,
                                 &turnDrag.z};
  for (size_t i = 0; i < std::size(coefficients); ++i) *coefficients[i] = ToFloat(tokens[i + 2]);
}

// Fields are found by position, so a field dropped from the text would shift all that follow.
// Reading ends with token 20, and what comes after it is ignored.
CVehicleHandlingLine::CVehicleHandlingLine(const char* text) {
  std::array<std::string_view, 21> tokens{};
  SplitTokens(text, tokens);
  mass = ToFloat(tokens[1]);
  dimensions = {ToFloat(tokens[2]), ToFloat(tokens[3]), ToFloat(tokens[4])};
  centreOfMass = {ToFloat(tokens[5]), ToFloat(tokens[6]), ToFloat(tokens[7])};
  steeringLock = ToFloat(tokens[20]);
  // The formula for a flat box about its vertical axis; the height is left out. The Dodo line
  // gives (1 + 100) * 2500 / 12, about 21042.
  turnMass = (dimensions.x * dimensions.x + dimensions.y * dimensions.y) * mass / 12.0f;
  // Raises very small values, by which ApplyTurnForce would otherwise divide. 4 becomes 20, while
  // the built-in lines are far above the limit.
  if (turnMass < 10.0f) turnMass *= 5.0f;
}

bool FlyingHandlingAppliesToPlayerVehicle() {
  const HostAddr vehicle = GetControlledVehicle();
  if (vehicle == 0) return false;
  switch (GetVehicleKind(vehicle)) {
    case kCarKind:
      return g_Flying.bFlyingAffectCars;
    case kBikeKind:
      return g_Flying.bFlyingAffectBikes;
    case kBoatKind:
      return g_Flying.bFlyingAffectBoats;
    case kHeliKind:
      return g_Flying.bFlyingAffectHelis;
    case kPlaneKind:
      return g_Flying.bFlyingAffectPlanes;
    default:
      // Reached by kinds not listed above. The plane-like model under a listed kind follows the
      // switch of that kind.
      return kEntityModelIndex.Read(vehicle) == kPlaneLikeModel && g_Flying.bFlyingAffectPlanes;
  }
}

namespace FlyingHandling {

Setup GetSetup() {
  return {.on = g_Flying.bFlyingHandling,
          .affectedByPhysics = g_Flying.bFlyingAffectedByPhysics,
          .useHeightLimits = g_Flying.bFlyingUseHeightLimits,
          .flightModel = g_Flying.nFlightModel,
          .saHeliLine = g_Flying.pSAHeliLine,
          .saPlaneLine = g_Flying.pSAPlaneLine};
}

// Must set the same fields that GetSetup reads, or a borrowed setup would not be given back whole.
void SetSetup(const Setup& setup) {
  g_Flying.bFlyingHandling = setup.on;
  g_Flying.bFlyingAffectedByPhysics = setup.affectedByPhysics;
  g_Flying.bFlyingUseHeightLimits = setup.useHeightLimits;
  g_Flying.nFlightModel = setup.flightModel;
  g_Flying.pSAHeliLine = setup.saHeliLine;
  g_Flying.pSAPlaneLine = setup.saPlaneLine;
}

SharedHostValue<Setup>& SetupHold() {
  // Built on the first call, with the two functions above as its reader and writer.
  static SharedHostValue<Setup> hold{GetSetup, SetSetup};
  return hold;
}

void ForgetStateAtRestart() { g_Flying.bFlyingReloadState = 1; }

bool IsUsableVelocityMultiplier(float factor) { return std::isfinite(factor) && factor != 0.0f; }

void Update() {
  // Goes round at both ends: -1 becomes 4 and 5 becomes 0. The switches rely on it, since their
  // default cases stand for different models, 4 in ChooseLines and 1 in RunFlightModel.
  if (g_Flying.nFlightModel < 0) g_Flying.nFlightModel = 4;
  if (g_Flying.nFlightModel > 4) g_Flying.nFlightModel = 0;
  if (!g_Flying.bFlyingHandling || !FlyingHandlingAppliesToPlayerVehicle()) {
    // Kept set while inactive, so the copy is not resumed from where the vehicle was when flying
    // stopped.
    g_Flying.bFlyingReloadState = 1;
    return;
  }
  ChooseLines();
  if (g_Flying.bFlyingReloadState || g_Flying.bFlyingAffectedByPhysics) {
    LoadStateFromVehicle();
    const CVector3 factor = UsableMultiplier();
    // Undoes the multiplication done before storing. With a factor of 2, an own speed of 0.3 is
    // stored as 0.6 and comes back as 0.3. UsableMultiplier never gives 0, so the division is
    // defined.
    g_Flying.FlyingMoveSpeed = {g_Flying.FlyingMoveSpeed.x / factor.x, g_Flying.FlyingMoveSpeed.y / factor.y,
                                g_Flying.FlyingMoveSpeed.z / factor.z};
    g_Flying.bFlyingReloadState = 0;
  }
  g_Flying.FlyingMatrix.Reorthogonalise();
  ProcessControlInputs();
  const float t = GetTimeStepUnits();
  const float startZ = g_Flying.FlyingMatrix.Axis(CMatrix4::kPosition).z;
  // Moves by the speed the last frame ended with; gravity and the model's forces change the
  // position from the next frame on.
  if (!g_Flying.bFlyingAffectedByPhysics) Integrate(t);
  g_Flying.FlyingMoveSpeed.z = static_cast<float>(g_Flying.FlyingMoveSpeed.z - t * kGravity);
  // Applied once per frame, not scaled by t.
  g_Flying.FlyingTurnSpeed.ScaleInPlace(0.99f);
  RunFlightModel(t);
  // Runs before the ground check and the store, so neither works with a non-finite matrix or speed
  // computed in this frame.
  SanitiseState();
  if (!g_Flying.bFlyingAffectedByPhysics) KeepAboveGround(startZ);
  // The host sees the multiplied speed; the state keeps its own.
  const CVector3 own = g_Flying.FlyingMoveSpeed;
  g_Flying.FlyingMoveSpeed = MultipliedBy(own, UsableMultiplier());
  StoreStateToVehicle();
  // Without this the multiplier would compound while the copy carries over: with a factor of 2,
  // 0.3 would become 0.6, then 1.2.
  g_Flying.FlyingMoveSpeed = own;
}

void LoadLineSetting(const CFlyingHandlingLine*& setting, const char* name, bool vcList) {
  const auto match = [&](const auto& list) {
    for (const CFlyingHandlingLine* line : list)
      if (std::strcmp(line->name, name) == 0) setting = line;
  };
  // The lists share names with different numbers, so the flag matters: "Maverick" has a thrust of
  // 0.4 among the VC helis and 0.6 among the SA lines.
  if (vcList) {
    match(g_aVCHeliLines);
  } else {
    match(g_aSALines);
  }
}

void SelectLineByIndex(int index) {
  // Index 15 takes element 14, "Maverick". Null makes ChooseLines use the default lines.
  const CFlyingHandlingLine* line =
      index >= 1 && index <= static_cast<int>(g_aSABuiltLines.size()) ? &g_aSABuiltLines[index - 1] : nullptr;
  g_Flying.pSAHeliLine = line;
  g_Flying.pSAPlaneLine = line;
}

void ApplyMoveForce(CVector3 force) {
  // A force of 50 on a mass of 5000 adds 0.01 to the speed. There is no time factor here, so the
  // caller's force must already cover the whole frame.
  g_Flying.FlyingMoveSpeed.AddInPlace(VectorScale(force, 1.0f / g_Flying.fFlyingMass));
}

void ApplyTurnForce(CVector3 force, CVector3 point) {
  const CMatrix4& m = g_Flying.FlyingMatrix;
  const CVector3& c = g_Flying.FlyingCentreOfMass;
  // The centre of mass is given along the vehicle's own axes and is turned into world axes here to
  // match the point. The lever arm runs from there, so a force through the centre of mass causes
  // no turn.
  CVector3 centre = VectorScale(m.Axis(CMatrix4::kRight), c.x);
  centre.AddInPlace(VectorScale(m.Axis(CMatrix4::kForward), c.y));
  centre.AddInPlace(VectorScale(m.Axis(CMatrix4::kUp), c.z));
  g_Flying.FlyingTurnSpeed.AddInPlace(
      VectorScale(VectorCross(VectorSub(point, centre), force), 1.0f / g_Flying.fFlyingTurnMass));
}

CVector3 GetSpeedAtPoint(CVector3 point) {
  // Here the arm is the point itself, measured from the vehicle's origin and not from its centre
  // of mass.
  return VectorAdd(g_Flying.FlyingMoveSpeed, VectorCross(g_Flying.FlyingTurnSpeed, point));
}

// One unit is a fiftieth of a second: a frame of 0.02 s gives 1, one of 0.04 s gives 2.
float GetTimeStepUnits() { return static_cast<float>(GetFrameSeconds() * 50.0); }

float GetAccelerateInput() { return PadQuery(kPadAxisF); }
float GetBrakeInput() { return PadQuery(kPadAxisG); }
float GetSteerInput() { return PadQuery(kPadAxisC); }

float GetPitchInput() {
  float a = -PadQuery(kPadAxisHydraulicsFB);
  float b = PadQuery(kPadAxisE);
  const HostAddr vehicle = GetControlledVehicle();
  if (g_Flying.bFlyingInvertPlaneY && vehicle != 0 && IsPlane(vehicle)) {
    a = -a;
    b = -b;
  }
  // The stronger of the two inputs wins with its sign; they are not added, and on a tie the second
  // is taken.
  return std::fabs(a) > std::fabs(b) ? a : b;
}

bool GetRudderLeftInput() { return kPadButtonG(GetLocalPlayerPad()); }
bool GetRudderRightInput() { return kPadButtonH(GetLocalPlayerPad()); }
bool AreControlsDisabled() { return kPadDisabledControls.Read(GetLocalPlayerPad()) != 0; }

void LoadStateFromVehicle() {
  const HostAddr vehicle = GetControlledVehicle();
  if (vehicle == 0) return;
  kVehicleFlyingClearedFloat.Write(vehicle, 0.0f);
  CVector3 move = kit::Read<CVector3>(kEntityMoveSpeed.Addr(vehicle));
  // Cancels the gravity the driver is about to take off, but for planes.
  if (GetVehicleKind(vehicle) != kPlaneKind) {
    // With t at 1 this adds 0.008, which Update takes off again in the same frame. The raised
    // speed is also written to the vehicle, not just to the copy.
    move.z = static_cast<float>(move.z + GetTimeStepUnits() * kGravity);
    kit::Write(kEntityMoveSpeed.Addr(vehicle), move);
  }
  const HostAddr matrix = GetEntityMatrix(vehicle);
  // The rows lie 0x10 bytes apart, of which x, y and z are read; SanitiseState fills in the copy's
  // fourth column.
  for (int row = CMatrix4::kRight; row <= CMatrix4::kPosition; ++row)
    g_Flying.FlyingMatrix.SetAxis(row, kit::Read<CVector3>(matrix + static_cast<uint32_t>(row) * 0x10));
  g_Flying.FlyingMoveSpeed = move;
  g_Flying.FlyingTurnSpeed = kit::Read<CVector3>(kEntityTurnSpeed.Addr(vehicle));
}

void StoreStateToVehicle() {
  const HostAddr vehicle = GetControlledVehicle();
  if (vehicle == 0) return;
  const HostAddr matrix = GetEntityMatrix(vehicle);
  for (int row = CMatrix4::kRight; row <= CMatrix4::kPosition; ++row)
    kit::Write(matrix + static_cast<uint32_t>(row) * 0x10, g_Flying.FlyingMatrix.Axis(row));
  kit::Write(kEntityMoveSpeed.Addr(vehicle), g_Flying.FlyingMoveSpeed);
  kit::Write(kEntityTurnSpeed.Addr(vehicle), g_Flying.FlyingTurnSpeed);
}

void ProcessControlInputs() {
  const float t = GetTimeStepUnits();
  float s = g_Flying.fFlyingSteer;
  // Closes a fifth of the gap to the stick per time unit: with the input at 128 and t at 1, the
  // value goes from 0 to -0.2, then -0.36. Above t = 5 the step overshoots the target, and the
  // clamp keeps the result within -1 to 1.
  s += (-GetSteerInput() / 128.0f - s) * 0.2f * t;
  s = std::clamp(s, -1.0f, 1.0f);
  g_Flying.fFlyingSteer = s;
  const double lock = g_Flying.pVehicleLine->steeringLock * std::numbers::pi / 180.0;
  // Squaring with the sign kept makes small inputs finer. With a lock of 30 degrees, -0.5 gives
  // -7.5 degrees, stored as about -0.131 radians.
  g_Flying.fFlyingSteerAngle = static_cast<float>(lock * (s >= 0.0f ? s * s : -s * s));
  // Shortens the speed to 0.28 and keeps its direction; slower speeds are left as they are.
  if (AreControlsDisabled() && g_Flying.FlyingMoveSpeed.Magnitude() > 0.28f)
    g_Flying.FlyingMoveSpeed.ScaleInPlace(0.28f / g_Flying.FlyingMoveSpeed.Magnitude());
}

void SanitiseState() {
  bool sane = IsSane(g_Flying.FlyingMoveSpeed.x) && IsSane(g_Flying.FlyingMoveSpeed.y) &&
              IsSane(g_Flying.FlyingMoveSpeed.z) && IsSane(g_Flying.FlyingTurnSpeed.x) &&
              IsSane(g_Flying.FlyingTurnSpeed.y) && IsSane(g_Flying.FlyingTurnSpeed.z);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) sane = sane && IsSane(g_Flying.FlyingMatrix.m[row][column]);
  // One bad number rejects the whole state: the last good matrix returns and both speeds become
  // zero, so the vehicle goes on from rest.
  if (!sane) {
    g_Flying.FlyingMatrix = g_Flying.LastGoodFlyingMatrix;
    g_Flying.FlyingMoveSpeed = {};
    g_Flying.FlyingTurnSpeed = {};
    return;
  }
  // Restores the fixed fourth column, 0, 0, 0, 1, which the check above does not look at.
  for (int row = 0; row < 4; ++row) g_Flying.FlyingMatrix.m[row][3] = row == CMatrix4::kPosition ? 1.0f : 0.0f;
  g_Flying.LastGoodFlyingMatrix = g_Flying.FlyingMatrix;
  g_Flying.LastGoodMoveSpeed = g_Flying.FlyingMoveSpeed;
  g_Flying.LastGoodTurnSpeed = g_Flying.FlyingTurnSpeed;
}

}  // namespace FlyingHandling
