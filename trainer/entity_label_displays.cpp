// The entity labels: each display walks its pool, leaves out what its filters reject or the camera does not
// see, and queues one text per line that is switched on and has something to say.
#include "trainer/entity_label_displays.h"

#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "core/host_helpers.h"
#include "core/queues.h"
#include "core/screen.h"
#include "core/script_commands.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "trainer/entity_labels.h"

namespace {

// Draws columns of text beside objects, vehicles, peds and buildings. DrawEntityLabels takes one
// viewpoint and hands it to the display of each kind that is switched on; DrawPedLabels runs the
// ped display alone, with lines its caller picks. A display walks its pool, applies its filters,
// then has a CLabel project the entity's position and queue the lines below one another. Place has
// to succeed before any line is added, because it sets where the column starts. Values with no
// known name or nothing to report produce no line and leave no gap.
constexpr float kLabelOffsetX = 0.03f, kLabelOffsetY = 0.045f, kLineStep = 0.015f;
constexpr uint8_t kMissionCreated = 2;  // creator byte of a mission's ped or vehicle
// Upper bound for a model index, checked before the host is asked for its record.
constexpr int32_t kModelCount = 5500;
constexpr uint32_t kModelNameSize = kModelInfoNameSize;

// Indexed by the upper five bits of the entity's type and status byte: 0x1B shifted right by 3 is
// 3, STATUS_PHYSICS. Five bits can hold up to 31, and values from 14 up get no name.
constexpr const char* kStatusNames[] = {
    "STATUS_PLAYER", "STATUS_PLAYER_PLAYBACKFROMBUFFER", "STATUS_SIMPLE", "STATUS_PHYSICS", "STATUS_ABANDONED",
    "STATUS_WRECKED", "STATUS_TRAIN_MOVING", "STATUS_TRAIN_NOT_MOVING", "STATUS_HELI", "STATUS_PLANE",
    "STATUS_REMOTE_CONTROLLED", "STATUS_PLAYER_DISABLED", "STATUS_TRAILER", "STATUS_SIMPLE_TRAILER",
};
// A name's place in the list is the state's number, so an entry added or removed in the middle
// would mislabel those after it.
constexpr const char* kPedStateNames[] = {
    "NONE", "IDLE", "LOOK_ENTITY", "LOOK_HEADING", "WANDER_RANGE", "WANDER_PATH", "SEEK_POSITION", "SEEK_ENTITY",
    "FLEE_POSITION", "FLEE_ENTITY", "PURSUE", "FOLLOW_PATH", "SNIPER_MODE", "ROCKET_MODE", "DUMMY", "PAUSE",
    "ATTACK", "FIGHT", "FACE_PHONE", "MAKE_PHONECALL", "CHAT", "MUG", "AIMGUN", "AI_CONTROL", "SEEK_CAR",
    "SEEK_IN_BOAT", "FOLLOW_ROUTE", "CPR", "SOLICIT", "BUY_ICECREAM", "INVESTIGATE", "STEP_AWAY", "ON_FIRE",
    "HANG_OUT", "STATES_NO_AI", "JUMP", "FALL", "GETUP", "STAGGER", "DIVE_AWAY", "CAN_SHOOT", "ENTER_TRAIN",
    "EXIT_TRAIN", "ARREST_PLAYER", "DRIVING", "PASSENGER", "TAXI_PASSENGER", "OPEN_DOOR", "DIE", "DEAD",
    "CARJACK", "DRAG_FROM_CAR", "ENTER_CAR", "STEAL_CAR", "EXIT_CAR", "HANDS_UP", "ARRESTED",
};
constexpr const char* kPedObjectiveNames[] = {
    "NONE", "WAIT_ON_FOOT", "FLEE_ON_FOOT_TILL_SAFE", "GUARD_SPOT", "GUARD_AREA", "WAIT_IN_CAR",
    "WAIT_IN_CAR_THEN_GET_OUT", "KILL_CHAR_ON_FOOT", "KILL_CHAR_ANY_MEANS", "FLEE_CHAR_ON_FOOT_TILL_SAFE",
    "FLEE_CHAR_ON_FOOT_ALWAYS", "GOTO_CHAR_ON_FOOT", "FOLLOW_CHAR_IN_FORMATION", "LEAVE_CAR",
    "ENTER_CAR_AS_PASSENGER", "ENTER_CAR_AS_DRIVER", "FOLLOW_CAR_IN_CAR", "FIRE_AT_OBJECT_FROM_VEHICLE",
    "DESTROY_OBJECT", "DESTROY_CAR", "GOTO_AREA_ANY_MEANS", "GOTO_AREA_ON_FOOT", "RUN_TO_AREA",
    "GOTO_AREA_IN_CAR", "FOLLOW_CAR_ON_FOOT_WITH_OFFSET", "GUARD_ATTACK", "SET_LEADER", "FOLLOW_ROUTE",
    "SOLICIT_VEHICLE", "HAIL_TAXI", "CATCH_TRAIN", "BUY_ICE_CREAM", "STEAL_ANY_CAR", "MUG_CHAR", "FLEE_CAR",
    "LEAVE_CAR_AND_DIE",
};
// The counts catch a name dropped or added but not two swapped; the assertion below also pins six
// of the ped states to their places.
static_assert(std::size(kStatusNames) == 14 && std::size(kPedStateNames) == 57 && std::size(kPedObjectiveNames) == 36);
// The kit's named states are these names' numbers.
static_assert(std::string_view(kPedStateNames[kPedStateFall]) == "FALL" &&
              std::string_view(kPedStateNames[kPedStateGetUp]) == "GETUP" &&
              std::string_view(kPedStateNames[kPedStateDriving]) == "DRIVING" &&
              std::string_view(kPedStateNames[kPedStateDie]) == "DIE" &&
              std::string_view(kPedStateNames[kPedStateDead]) == "DEAD" &&
              std::string_view(kPedStateNames[kPedStatesNoAi]) == "STATES_NO_AI");

// A name from a table, or null (the line then says nothing) for a value the table does not hold.
template <size_t N>
const char* NameOf(const char* const (&names)[N], int32_t value) {
  // The sign is tested before the cast, as a negative value would turn into a huge index.
  return value >= 0 && static_cast<size_t>(value) < N ? names[value] : nullptr;
}

CVector3 PositionOf(HostAddr entity) { return kit::Read<CVector3>(kEntityPosition.Addr(entity)); }

// Where the distances are measured from this frame. Without a player ped there is no player distance.
struct Viewpoint {
  // While this is false, player stays at the origin, so a distance measured from it means nothing;
  // Distances checks the flag before showing one.
  bool hasPlayer = false;
  CVector3 player{}, camera{};
};

// The name of the entity's model, at most its 24-char field; null for a model the host has no record of.
const char* ModelNameOf(HostAddr entity, char (&out)[kModelNameSize + 1]) {
  // The result points into the caller's buffer, so it lasts no longer than that buffer. The index
  // is range-checked before the record lookup, and null makes the label skip the line.
  const int32_t model = GetEntityModelIndex(entity);
  const HostAddr info = model >= 0 && model < kModelCount ? GetModelInfo(model) : 0;
  if (info == 0) return nullptr;
  // The precision stops the read at the field's size, so a name that fills the field without a
  // terminator is not read past its end. The buffer has one byte more for the terminator.
  std::snprintf(out, sizeof out, "%.*s", static_cast<int>(kModelNameSize), kit::HostPtr<const char>(kModelInfoName.Addr(info)));
  return out;
}

// The model the "Specific Model" filter keeps, or -1 when the name is no model (then nothing is labelled).
int32_t SpecificModel(const char* name) {
  int32_t model = -1;
  return FindModelIndexByName(name, model) ? model : -1;
}

// The immunity words in their fixed order, each followed by a blank; empty when the entity has none.
void FormatImmunities(HostAddr entity, char (&out)[64]) {
  // The flags are spread over two bytes: the explosion bit is in the first, the other four in the
  // second. With 0x03 in the second byte and the explosion bit clear, the text is "Bullet Fire ".
  const uint8_t b = kEntityFlagsB.Read(entity), c = kEntityProofFlags.Read(entity);
  const struct {
    bool set;
    const char* word;
  } words[] = {{(c & 0x01) != 0, "Bullet "},
               {(c & 0x04) != 0, "Collision "},
               {(b & 0x02) != 0, "Explosion "},
               {(c & 0x02) != 0, "Fire "},
               {(c & 0x08) != 0, "Melee "}};
  // Terminated up front, so an entity without immunities yields an empty string, which Text drops.
  // All five words together take 38 characters and fit the buffer.
  out[0] = '\0';
  size_t length = 0;
  for (const auto& w : words)
    if (w.set) length += std::snprintf(out + length, sizeof out - length, "%s", w.word);
}

// One entity's column of lines, from its projected position down.
class CLabel {
 public:
  // False when the entity is behind the camera or the projection fails: it gets no label.
  bool Place(const CVector3& position) {
    // Turns pixels into fractions of the screen, then shifts right and down: a point at the centre
    // of the screen starts its column at 0.53, 0.545.
    CVector3 screen{};
    if (!WorldToScreenPoint(position, screen) || screen.z <= 0.0f) return false;
    x_ = screen.x / GetScreenWidth() + kLabelOffsetX;
    y_ = screen.y / GetScreenHeight() + kLabelOffsetY;
    return true;
  }
  // A line takes room only when it is on and says something.
  void Text(bool on, const char* text) {
    // Returning before y_ moves is what closes the gaps: from 0.545, two shown lines sit at 0.545
    // and 0.560 however many lines between them were skipped.
    if (!on || text == nullptr || text[0] == '\0') return;
    QueueText(kHudOutlined, x_, y_, scaleX_, 1.0f, 255, text);
    y_ += kLineStep;
  }
  // The attribute's 3 and 4 count the hidden this pointer as the first argument. Text beyond 63
  // characters is cut. Arguments are evaluated even when the line is off, so a costly or
  // conditional read needs its own check at the caller.
  __attribute__((format(printf, 3, 4))) void Line(bool on, const char* format, ...) {
    if (!on) return;
    char text[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Text(true, text);
  }
  void Distances(bool player, bool camera, const Viewpoint& view, const CVector3& position) {
    // The distance is computed even without a player, but the flag then keeps the line from being
    // shown.
    Line(player && view.hasPlayer, "Player Dist %g", static_cast<double>(DistanceBetween(position, view.player)));
    Line(camera, "Camera Dist %g", static_cast<double>(DistanceBetween(position, view.camera)));
  }
  void Immunities(bool on, HostAddr entity) {
    if (!on) return;
    char text[64];
    FormatImmunities(entity, text);
    Text(true, text);
  }
  // The shift drops the low three bits, which hold the entity type that DrawBuildingLabels tests.
  void Status(bool on, HostAddr entity) { Text(on, NameOf(kStatusNames, kEntityTypeStatus.Read(entity) >> 3)); }
  void Address(bool on, HostAddr entity) { Line(on, "0x%X", entity); }

 private:
  float x_ = 0.0f, y_ = 0.0f;
  float scaleX_ = static_cast<float>(GetInverseAspectRatio());
};

void DrawObjectLabels(const Viewpoint& view) {
  const int32_t model = g_bObjWallhackSpecificModel ? SpecificModel(g_szObjWallhackModel) : -1;
  // An unknown model name ends the display before the pool is walked.
  if (g_bObjWallhackSpecificModel && model < 0) return;
  ObjectPool().ForEach([&](HostAddr object) {
    const CVector3 position = PositionOf(object);
    // The range is measured from the camera, not the player. With a range of 50, an object at
    // exactly 50 is left out, and so is one whose distance is not a number, since the negated
    // comparison rejects both.
    if (g_bObjWH_RangeOn && !(DistanceBetween(position, view.camera) < g_fObjWH_Range)) return;
    if (g_bObjWallhackSpecificModel && GetEntityModelIndex(object) != model) return;
    CLabel label;
    if (!label.Place(position)) return;
    char name[kModelNameSize + 1];
    label.Text(g_bObjWH_Model, ModelNameOf(object, name));
    label.Line(g_bObjWH_ModelIndex, "Model %d", GetEntityModelIndex(object));
    label.Distances(g_bObjWH_DistPly, g_bObjWH_DistCam, view, position);
    label.Immunities(g_bObjWH_Proofs, object);
    // The choice sits in the text rather than the switch, so this line appears for either value of
    // the bit.
    label.Text(g_bObjWH_Dynamic, (kEntityFlags.Read(object) & 0x04) != 0 ? "Static" : "Dynamic");
    label.Status(g_bObjWH_Status, object);
    label.Address(g_bObjWH_Ptr, object);
  });
}

void DrawVehicleLabels(const Viewpoint& view) {
  VehiclePool().ForEach([&](HostAddr vehicle) {
    const float health = kVehicleHealth.Read(vehicle);
    const bool mission = kVehicleOwnership.Read(vehicle) == kMissionCreated;
    // Filters run before the projection, so a rejected vehicle costs no screen work. Health of
    // exactly 0 counts as not alive.
    if (g_bCarWH_AliveOnly && !(health > 0.0f)) return;
    if (g_bCarWH_MissionOnly && !mission) return;
    const CVector3 position = PositionOf(vehicle);
    CLabel label;
    if (!label.Place(position)) return;
    char name[kModelNameSize + 1];
    label.Text(g_bCarWH_CarType, mission ? "Mission Car" : "Car");
    label.Line(g_bCarWH_HP, "%g HP", static_cast<double>(health));
    label.Text(g_bCarWH_ModelName, ModelNameOf(vehicle, name));
    label.Line(g_bCarWH_Model, "Model %d", GetEntityModelIndex(vehicle));
    const int32_t lock = kVehicleDoorLock.Read(vehicle);
    // A lock value of 1 is treated as nothing to report; any other value, 0 included, is printed.
    label.Line(g_bCarWH_DoorLock && lock != 1, "Lock %d", lock);
    label.Immunities(g_bCarWH_Proofs, vehicle);
    // Reports the exception: the line appears when the can-be-damaged bit is clear.
    label.Text(g_bCarWH_CanVisibleDamage && (kVehicleFlags1F7.Read(vehicle) & kVehicleCanBeDamaged) == 0, "No Damage");
    // The outer test keeps the two script calls from running when the line is off; passing the
    // switch to Line would still make them.
    if (g_bCarWH_Colors) label.Line(true, "Color %d %d", ScriptGetCarColours(vehicle), ScriptGetCarColour2(vehicle));
    label.Line(g_bCarWH_Gear, "Gear %d", kVehicleGear.Read(vehicle));
    label.Distances(g_bCarWH_DistPly, g_bCarWH_DistCam, view, position);
    label.Status(g_bCarWH_Status, vehicle);
    label.Address(g_bCarWH_Ptr, vehicle);
  });
}

void DrawPedLabelsFrom(const Viewpoint& view, const PedLabelLines& lines) {
  const HostAddr player = GetLocalPlayerPed();
  PedPool().ForEach([&](HostAddr ped) {
    const bool isPlayer = ped == player;
    // The player is exempt from this query, so his own label does not depend on its answer. Any
    // other ped is skipped when it returns non-zero.
    if (!isPlayer && kPedLabelQuery(ped) != 0) return;
    const float health = kPedHealth.Read(ped);
    const bool mission = kPedCreator.Read(ped) == kMissionCreated;
    if (lines.aliveOnly && !(health > 0.0f)) return;
    if (lines.missionOnly && !mission) return;
    const CVector3 position = PositionOf(ped);
    CLabel label;
    if (!label.Place(position)) return;
    // A slot byte past the thirteen slots names no weapon.
    const uint8_t slotIndex = kPedCurrentWeaponSlot.Read(ped);
    // An out-of-range slot leaves both slot and weapon at 0, which turns off the weapon and ammo
    // lines below.
    const HostAddr slot = slotIndex < kPedWeaponSlotCount ? kPedWeaponSlots.At(ped, slotIndex, kPedWeaponSlotSize) : 0;
    const int32_t weapon = slot != 0 ? kWeaponSlotType.Read(slot) : 0;
    char name[kModelNameSize + 1];
    // The player test comes first, so the player's ped reads "Local Player" even if its creator
    // byte marks it as a mission's.
    label.Text(lines.pedType, isPlayer ? "Local Player" : mission ? "Mission Ped" : "Ped");
    label.Line(lines.hp, "%g HP", static_cast<double>(health));
    const float armour = kPedArmour.Read(ped);
    label.Line(lines.armour && armour > 0.0f, "%g Armor", static_cast<double>(armour));
    label.Text(lines.weapon && slot != 0, GetWeaponName(weapon));
    // A non-zero weapon implies a non-zero slot, so the reads inside do not go through address 0.
    // Weapon type 0 gets no ammo line.
    if (lines.ammo && weapon != 0) {
      const int32_t clip = kWeaponSlotClip.Read(slot);
      // Shows the ammunition outside the clip, then the clip: a total of 100 with 17 in the clip
      // reads "Ammo 83 17".
      label.Line(true, "Ammo %d %d", kWeaponSlotTotalAmmo.Read(slot) - clip, clip);
    }
    label.Text(lines.modelName, ModelNameOf(ped, name));
    label.Line(lines.model, "Model %d", GetEntityModelIndex(ped));
    label.Immunities(lines.proofs, ped);
    label.Text(lines.crits && (kPedFlags15C.Read(ped) & 0x02) != 0, "No Headshots");
    label.Line(lines.accuracy, "Accuracy %d%%", kPedWeaponAccuracy.Read(ped));
    label.Distances(lines.distPly, lines.distCam, view, position);
    label.Status(lines.status, ped);
    label.Text(lines.state, NameOf(kPedStateNames, kPedState.Read(ped)));
    label.Text(lines.objective, NameOf(kPedObjectiveNames, kPedObjective.Read(ped)));
    label.Address(lines.ptr, ped);
    // Both the vehicle pointer and the in-vehicle flag are required, so a pointer left set while
    // the flag is clear does not count as being in a car.
    label.Text(lines.inVehicle && kPedVehicle.Read(ped) != 0 && kPedInVehicle.Read(ped) != 0, "In Car");
  });
}

void DrawBuildingLabels(const Viewpoint& view) {
  const int32_t model = g_bBuildingWallhackSpecificModel ? SpecificModel(g_szBuildingWallhackModel) : -1;
  if (g_bBuildingWallhackSpecificModel && model < 0) return;
  BuildingPool().ForEach([&](HostAddr building) {
    // A slot the host has not filled holds no entity type.
    if ((kEntityTypeStatus.Read(building) & 0x07) == 0) return;
    const CVector3 position = PositionOf(building);
    if (g_bBuildingWH_RangeOn && !(DistanceBetween(position, view.camera) < g_fBuildingWH_Range)) return;
    if (g_bBuildingWallhackSpecificModel && GetEntityModelIndex(building) != model) return;
    CLabel label;
    if (!label.Place(position)) return;
    char name[kModelNameSize + 1];
    label.Text(g_bBuildingWH_Model, ModelNameOf(building, name));
    label.Line(g_bBuildingWH_ModelIndex, "Model %d", GetEntityModelIndex(building));
    label.Distances(g_bBuildingWH_DistPly, g_bBuildingWH_DistCam, view, position);
    label.Address(g_bBuildingWH_Ptr, building);
  });
}

Viewpoint CurrentViewpoint() {
  // Taken once per draw, so the displays that share it measure from the same two points. Without a
  // player ped, the camera position is still filled in.
  Viewpoint view;
  const HostAddr player = GetLocalPlayerPed();
  view.hasPlayer = player != 0;
  if (view.hasPlayer) view.player = PositionOf(player);
  view.camera = kit::Read<CVector3>(GetCameraMatrix() + kMatrixPosition);
  return view;
}

}  // namespace

void DrawEntityLabels() {
  // With every display off, neither the player nor the camera is read.
  if (!g_bObjectWallhack && !g_bCarWallhack && !g_bPedWallhack && !g_bBuildingWallhack) return;
  const Viewpoint view = CurrentViewpoint();
  if (g_bObjectWallhack) DrawObjectLabels(view);
  if (g_bCarWallhack) DrawVehicleLabels(view);
  if (g_bPedWallhack) {
    // Copies the ped switches into the structure that DrawPedLabels also takes, so both routes
    // share one drawing routine and differ in who picks the lines.
    const PedLabelLines lines{
        .aliveOnly = g_bPedWH_AliveOnly != 0, .missionOnly = g_bPedWH_MissionOnly != 0,
        .pedType = g_bPedWH_PedType != 0,     .hp = g_bPedWH_HP != 0,
        .armour = g_bPedWH_AR != 0,           .weapon = g_bPedWH_Wep != 0,
        .ammo = g_bPedWH_Ammo != 0,           .modelName = g_bPedWH_ModelName != 0,
        .model = g_bPedWH_Model != 0,         .proofs = g_bPedWH_Proofs != 0,
        .crits = g_bPedWH_Crits != 0,         .accuracy = g_bPedWH_Accuracy != 0,
        .distPly = g_bPedWH_DistPly != 0,     .distCam = g_bPedWH_DistCam != 0,
        .status = g_bPedWH_Status != 0,       .state = g_bPedWH_State != 0,
        .objective = g_bPedWH_Objective != 0, .ptr = g_bPedWH_Ptr != 0,
        .inVehicle = g_bPedWH_InVeh != 0,
    };
    DrawPedLabelsFrom(view, lines);
  }
  if (g_bBuildingWallhack) DrawBuildingLabels(view);
}

// Does not consult g_bPedWallhack: the caller's lines decide what appears, even while the ped
// display is off. With both running in one frame, a ped can get two columns starting at the same
// place.
void DrawPedLabels(const PedLabelLines& lines) { DrawPedLabelsFrom(CurrentViewpoint(), lines); }
