// "Spawn" > "Object Spawning" (level 2): the object list, typed names, the search, and moving the object
// picked on "Select Object".
#include <cctype>
#include <cmath>
#include <cstring>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "menu/menu_engine.h"
#include "trainer/menu_pages.h"
#include "trainer/spawning.h"

// Draws the menu pages that list, search, pick and move spawned objects. Each page function adds
// its rows in order while the submenu row above it reports itself open, then closes its own level
// with MenuEndLevel. The pages talk through shared state: a search marks models in a byte table
// that the result rows read, and picking an object stores its slot, from which the edit page
// fetches the object again on each draw.
char g_szObjectSearchQuery[64] = {};
// Indexed by model: 1 where the name held the query at the last search. Vehicles and peds are
// marked too; the result rows leave them out.
uint8_t g_abObjectSearchMatch[kModelIndexCount] = {};
// Starts at 1, so the first draw of the search page clears the marks; setting it again drops the
// old results.
uint8_t g_bObjectSearchReset = 1;
// The step is 10 to the power of minus this: 1 gives 0.1, 4 gives 0.0001 and -5 gives 100000.
int g_nObjectMoveExponent = 1;
uint8_t g_bObjectAbsoluteCoords = 1;

namespace {

char g_szObjectLabel[128];

// The model's name, ended within its field.
const char* ModelName(HostAddr info) {
  // Static so that the pointer outlives the call; the next call overwrites it, so use or copy one
  // name before asking for another. The extra byte ends a name that fills its whole field.
  static char name[kModelInfoNameSize + 1];
  std::memcpy(name, kit::HostPtr<const char>(kModelInfoName.Addr(info)), kModelInfoNameSize);
  name[kModelInfoNameSize] = '\0';
  return name;
}

bool IsObjectModelInfo(HostAddr info) {
  const uint8_t type = kModelInfoType.Read(info);
  return type != kModelInfoVehicle && type != kModelInfoPed;
}

// Thousands of rows: only those inside the window are formatted, the rest are only counted.
void ObjectListPage() {
  for (int32_t model = 0; model < kModelIndexCount; ++model) {
    const HostAddr info = GetModelInfo(model);
    if (info == 0 || !IsObjectModelInfo(info)) continue;
    SetMenuPageStep(100);
    if (IsNextMenuRowVisible(4)) {
      MenuActionRow(4, ModelName(info), SpawnObjectFromList, nullptr);
    } else {
      // A row that is not drawn must still advance both counters, or the rows after it would get
      // the wrong numbers.
      ++g_anMenuRowCount[4];
      ++g_anMenuLastRow[4];
    }
  }
  MenuEndLevel(4);
}

void UpperCase(char* text) {
  // toupper is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the unsigned char.
  for (; *text != '\0'; ++text) *text = static_cast<char>(ToUpperChar(static_cast<unsigned char>(*text)));
}

// Both sides are put in capitals, so case does not matter: "bar" finds a model named "Barrel". The
// query is changed in place and shows in capitals afterwards.
void RunObjectSearch() {
  UpperCase(g_szObjectSearchQuery);
  for (int32_t model = 0; model < kModelIndexCount; ++model) {
    // Cleared before the record test, so an index without a record keeps no mark from an earlier
    // search.
    g_abObjectSearchMatch[model] = 0;
    const HostAddr info = GetModelInfo(model);
    if (info == 0) continue;
    char name[64];
    std::strncpy(name, ModelName(info), sizeof name - 1);
    name[sizeof name - 1] = '\0';
    UpperCase(name);
    if (std::strstr(name, g_szObjectSearchQuery) != nullptr) g_abObjectSearchMatch[model] = 1;
  }
}

void ObjectSearchPage() {
  if (g_bObjectSearchReset) {
    std::memset(g_abObjectSearchMatch, 0, sizeof g_abObjectSearchMatch);
    g_bObjectSearchReset = 0;
  }
  // Typing is taken before the label is built, so new text shows in the same draw.
  if (g_anMenuSelection[4] == 0) {
    g_nMenuDepth = 4;
    EditTextWithKeyboard(g_szObjectSearchQuery, sizeof g_szObjectSearchQuery, kTextTypeText, true);
  }
  if (g_szObjectSearchQuery[0] != '\0')
    FormatMenuLabel(g_szObjectLabel, sizeof g_szObjectLabel, "Search query: %s", g_szObjectSearchQuery);
  else
    FormatMenuLabel(g_szObjectLabel, sizeof g_szObjectLabel, "Search query:");
  MenuActionRow(4, g_szObjectLabel, nullptr, nullptr);
  if (MenuSubmenuRow(4, "Search", nullptr)) {
    RunObjectSearch();
    // The row works as a button: it has no page of its own, so the depth steps back at once.
    g_nMenuDepth -= 1;
  }
  for (int32_t model = 0; model < kModelIndexCount; ++model) {
    const HostAddr info = GetModelInfo(model);
    if (info == 0) continue;
    SetMenuPageStep(10);
    if (IsObjectModelInfo(info) && g_abObjectSearchMatch[model])
      MenuActionRow(4, ModelName(info), SpawnObjectFromList, nullptr);
  }
  MenuEndLevel(4);
}

void SpawnObjectPage() {
  if (MenuSubmenuRow(3, "Object List", nullptr)) ObjectListPage();
  if (MenuSubmenuRow(3, "Manual Input", nullptr))
    BuildTypedNamePage(4, g_szTypedObjectName, IsObjectModelName, "Spawn", SpawnTypedObject);
  if (MenuSubmenuRow(3, "Search", nullptr)) ObjectSearchPage();
  MenuEndLevel(3);
}

CVector3 ObjectPosition(HostAddr object) { return kit::Read<CVector3>(GetEntityMatrix(object) + 0x30); }

void SelectObjectPage() {
  bool any = false;
  for (int slot = 0; slot < kSpawnedObjectSlots; ++slot) {
    const HostAddr object = GetSpawnedObject(slot);
    if (object == 0) continue;
    any = true;
    // Read before the row is added. Rows and slots differ when some slots are empty: slots 0 and 3
    // in use make rows 0 and 1.
    const int row = g_anMenuRowCount[3];
    FormatMenuLabel(g_szObjectLabel, sizeof g_szObjectLabel, "Object %d", slot);
    if (MenuSubmenuRow(3, g_szObjectLabel, nullptr)) {
      g_nSelectedObject = slot;
      g_nMenuDepth = 2;
    }
    // Marks the object under the cursor in the world.
    if (g_anMenuSelection[3] == row) {
      const CVector3 position = ObjectPosition(object);
      for (int i = 0; i < 5; ++i) ScriptMenuCmdA(position.x, position.y, position.z, 1.0f);
    }
  }
  if (!any) MenuActionRow(3, "No spawned objects", nullptr, nullptr);
  MenuEndLevel(3);
}

// Matrix rows of the host's entity matrix: right, forward (at), up.
constexpr uint32_t kAxisRight = 0x00, kAxisAt = 0x10, kAxisUp = 0x20, kAxisPosition = 0x30;

void EditSelectedPage() {
  // Fetched on each draw, since the slot may have emptied after it was picked.
  const HostAddr object = GetSpawnedObject(g_nSelectedObject);
  if (object == 0) {
    MenuActionRow(3, "No object selected", nullptr, nullptr);
    MenuEndLevel(3);
    return;
  }
  const float amount = static_cast<float>(std::pow(10.0, -g_nObjectMoveExponent));
  FormatMenuLabel(g_szObjectLabel, sizeof g_szObjectLabel, "Move Amount < %g >", amount);
  if (MenuValueRow(3, g_szObjectLabel, nullptr)) {
    // Subtracted, so a positive step makes the amount larger: exponent 1 becomes 0, and 0.1
    // becomes 1.
    g_nObjectMoveExponent -= GetMenuValueDelta();
    if (g_nObjectMoveExponent < -5) g_nObjectMoveExponent = -5;
    if (g_nObjectMoveExponent > 4) g_nObjectMoveExponent = 4;
  }
  MenuToggleRow(3, "Absolute Coordinates", &g_bObjectAbsoluteCoords, nullptr);

  const HostAddr matrix = GetEntityMatrix(object);
  const CVector3 before = kit::Read<CVector3>(matrix + kAxisPosition);
  CVector3 position = before;
  if (g_bObjectAbsoluteCoords) {
    float* coords[3] = {&position.x, &position.y, &position.z};
    const char* const names[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
      FormatMenuLabel(g_szObjectLabel, sizeof g_szObjectLabel, "%s < %.5f >", names[i], *coords[i]);
      if (MenuValueRow(3, g_szObjectLabel, nullptr)) *coords[i] += static_cast<float>(GetMenuValueDelta()) * amount;
    }
  } else {
    // The axes, the names and the extents below share one order; change them together.
    const uint32_t axes[3] = {kAxisRight, kAxisUp, kAxisAt};
    const char* const names[3] = {"Right < >", "Up < >", "At < >"};
    for (int i = 0; i < 3; ++i) {
      if (!MenuValueRow(3, names[i], nullptr)) continue;
      const CVector3 axis = kit::Read<CVector3>(matrix + axes[i]);
      position.AddInPlace(VectorScale(axis, static_cast<float>(GetMenuValueDelta()) * amount));
    }
    CVector3 min{}, max{};
    GetModelBounds(GetEntityModelIndex(object), min, max);
    // Each axis with the box's extent along it: in model space x is right, y forward (at) and z up.
    const float extents[3] = {std::fabs(max.x - min.x), std::fabs(max.z - min.z), std::fabs(max.y - min.y)};
    const char* const sizeNames[3] = {"Right (+Size) < >", "Up (+Size) < >", "At (+Size) < >"};
    for (int i = 0; i < 3; ++i) {
      if (!MenuValueRow(3, sizeNames[i], nullptr)) continue;
      const CVector3 axis = kit::Read<CVector3>(matrix + axes[i]);
      // One step is the whole box length, whatever the move amount: a box from -1 to 1 along the
      // axis moves by 2.
      position.AddInPlace(VectorScale(axis, static_cast<float>(GetMenuValueDelta()) * extents[i]));
    }
  }
  // Each step through the game's teleport, so that what it draws and collides with moves along.
  if (position.x != before.x || position.y != before.y || position.z != before.z) TeleportObject(object, position);

  MenuActionRow(3, "Reset Rotation", ResetSelectedObjectRotation, nullptr);
  MenuActionRow(3, "Dynamic", MakeSelectedObjectDynamic, nullptr);
  MenuActionRow(3, "Static", MakeSelectedObjectStatic, nullptr);
  MenuEndLevel(3);
}

}  // namespace

int ToUpperChar(int c) { return std::toupper(c); }

void BuildObjectSpawningPage() {
  if (MenuSubmenuRow(2, "Spawn Object", nullptr)) SpawnObjectPage();
  if (MenuSubmenuRow(2, "Select Object", nullptr)) SelectObjectPage();
  if (MenuSubmenuRow(2, "Edit Selected", nullptr)) EditSelectedPage();
  MenuEndLevel(2);
}
