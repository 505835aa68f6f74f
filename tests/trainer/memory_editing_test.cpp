// "Memory Editing": the host's weapon info records and front-end settings, edited as a player would.
#include <climits>
#include <cstring>
#include <string>

#include "kit/host_frontend.h"
#include "kit/host_weapon_info.h"
#include "menu/menu_engine.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"

namespace {

using testing_support::kVkBack;
using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkLeft;
using testing_support::kVkRight;
using testing_support::kVkUp;

constexpr int kMemoryEditingRow = 10;
constexpr int kColt45 = 2;
constexpr int kFlagsRow = 20;  // after "Fire Type" and the nineteen number fields

// Adds what the weapon record tests share: the way to a record's page, typing of signed decimals,
// and the record's address for checking memory directly. Its Type takes digits, '.' and '-' and no
// letters.
class MemoryEditingTest : public testing_support::MenuTest {
 protected:
  // Opens a weapon's record page.
  void OpenWeapon(int type) {
    // The path is three pages deep: Memory Editing, its first row Weapon Info, then the weapon,
    // whose row number equals its type. The extra frame draws the page before a test looks at it.
    OpenMenu();
    Enter({kMemoryEditingRow, 0, type});
    RunFrames(1);
  }
  // Types digits, '.' and '-' into the field the cursor rests on.
  void Type(const std::string& text) {
    // The character codes of the digits equal their virtual-key codes and can be tapped as they
    // are. The point and the minus sign do not match theirs and are mapped to 190 and 189. A
    // lowercase letter would press some other key: 'a' is the code of numpad 1.
    for (char ch : text) Tap(ch == '.' ? kVkPeriod : ch == '-' ? kVkMinus : ch);
  }
  static HostAddr Record(int type) { return kGetWeaponInfo(type); }

  static constexpr int kVkBackspace = 8;
  static constexpr int kVkPeriod = 190;
  static constexpr int kVkMinus = 189;
};

TEST_F(MemoryEditingTest, WeaponListNamesTheHostsWeaponsAndPagesByTen) {
  OpenMenu();
  Enter({kMemoryEditingRow});
  RunFrames(1);
  EXPECT_TRUE(Shows("Weapon Info"));
  EXPECT_TRUE(Shows("Options"));
  EXPECT_TRUE(Shows("1/2"));
  Enter({0});
  RunFrames(1);
  // The list has 256 rows whatever the size of the host's table. Types without a name show as
  // "Weapon" and the number.
  EXPECT_TRUE(Shows("1/256"));
  EXPECT_TRUE(Shows("Unarmed"));
  EXPECT_TRUE(Shows("FlameThrower"));
  Tap(kVkRight, 2);
  RunFrames(1);
  // g_anMenuSelection is indexed by depth: 0 is the top level, 1 Memory Editing, 2 the weapon
  // list, 3 the record page and 4 the page under it. Two Rights of ten rows take the weapon list
  // from 0 to 20.
  EXPECT_EQ(g_anMenuSelection[2], 20);
  EXPECT_TRUE(Shows("Weapon 14"));
  EXPECT_TRUE(Shows("Weapon 20"));
  Tap(kVkLeft);
  EXPECT_EQ(g_anMenuSelection[2], 10);
}

TEST_F(MemoryEditingTest, RecordPageShowsEveryFieldAndItsKeysChangeValuesInsteadOfPaging) {
  OpenWeapon(kColt45);
  EXPECT_TRUE(Shows("Fire Type < INSTANT HIT >"));  // the host prints underscores as blanks
  EXPECT_TRUE(Shows("1/21"));
  // A number row may carry a trailing "...", so both forms are accepted.
  const auto shownWithEllipsis = [&](const std::string& row) { return Shows(row) || Shows(row + "..."); };
  for (const char* row : {"Range: 30", "Firing Rate: 250", "Reload Time: 1000", "Clip Size: 12", "Damage: 25",
                          "Speed: 0", "Radius: 0", "Lifespan: 0", "Spread: 0"})
    EXPECT_TRUE(shownWithEllipsis(row)) << row;
  // On this page Right steps the fire type from 1 to 2. The two selections checked below must stay
  // put, as they would not if the key still paged.
  Tap(kVkRight);
  EXPECT_EQ(kWeaponInfoFireType.Read(Record(kColt45)), 2);
  EXPECT_EQ(g_anMenuSelection[3], 0);
  EXPECT_EQ(g_anMenuSelection[2], kColt45);
  // Up from row 0 wraps to row 20, which brings the end of the list into view.
  Tap(kVkUp);  // the last rows: the flags and the model index
  RunFrames(1);
  EXPECT_TRUE(Shows("Weapon Flags"));
  EXPECT_TRUE(shownWithEllipsis("Model Index: 173"));
  EXPECT_TRUE(shownWithEllipsis("Anim 2 Frame Fire: 0"));
}

TEST_F(MemoryEditingTest, FireTypeOutsideItsNamesBecomesUse) {
  const struct {
    int32_t before;
    int key;  // 0: the cursor only rests on the row
    int32_t after;
  } cases[] = {
      {0, kVkLeft, 4}, {4, kVkRight, 4}, {3, kVkRight, 4}, {2, kVkLeft, 1}, {1, kVkRight, 2},
      {7, kVkLeft, 4}, {-1, kVkRight, 0}, {INT32_MAX, kVkRight, 4}, {7, 0, 7},
  };
  OpenWeapon(kColt45);
  const HostAddr record = Record(kColt45);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    kWeaponInfoFireType.Write(record, c.before);
    // In the case without a key the frame still draws the row, and drawing must leave the odd
    // value 7 alone.
    if (c.key != 0) Tap(c.key);
    RunFrames(1);
    EXPECT_EQ(kWeaponInfoFireType.Read(record), c.after);
  }
  // An unnamed type is shown as its number; the display does not correct it.
  kWeaponInfoFireType.Write(record, 9);
  RunFrames(1);
  EXPECT_TRUE(Shows("Fire Type < 9 >"));
  kWeaponInfoFireType.Write(record, 4);
  RunFrames(1);
  EXPECT_TRUE(Shows("Fire Type < USE >"));
}

TEST_F(MemoryEditingTest, TypedNumbersLandInTheRecordWithoutBounds) {
  const struct {
    int row;
    const char* typed;
    uint32_t offset;
    bool isFloat;
    double value;
  } cases[] = {
      {5, "250", kWeaponInfoDamage.offset, false, 250},
      {1, "-12.5", kWeaponInfoRange.offset, true, -12.5},
      {4, "-3", kWeaponInfoClipSize.offset, false, -3},
      {19, "99999", kWeaponInfoModelIndex.offset, false, 99999},
  };
  OpenWeapon(kColt45);
  const HostAddr record = Record(kColt45);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Sets the cursor directly instead of tapping down to the row. Index 3 is the record page,
    // which must be the open one.
    g_anMenuSelection[3] = c.row;
    Tap(kVkEnter);  // the field opens with the record's current value, cleared here by backspaces
    Tap(kVkBackspace, 12);
    Type(c.typed);
    Tap(kVkDown);
    Tap(kVkEnter);  // "Set"
    // "Set" stays on the field's page, at depth 4, so the loop goes Back before it moves to the
    // next row.
    EXPECT_EQ(g_nMenuDepth, 4);
    // The record's bytes must be read as the type the field holds. A double represents the
    // integers and -12.5 exactly, so plain equality works.
    const double stored = c.isFloat ? kit::Read<float>(record + c.offset) : kit::Read<int32_t>(record + c.offset);
    EXPECT_EQ(stored, c.value);
    Tap(kVkBack);
  }
  RunFrames(1);
  EXPECT_TRUE(Shows("Model Index: 99999") || Shows("Model Index: 99999..."));
}

TEST_F(MemoryEditingTest, OpenedFieldStartsFromTheRecordsValue) {
  OpenWeapon(kColt45);
  // Written while the record page is already open, so the field has to fetch the value from the
  // record when it opens.
  kWeaponInfoRange.Write(Record(kColt45), 42.25f);
  RunFrames(1);
  Tap(kVkDown);
  Tap(kVkEnter);
  RunFrames(1);
  EXPECT_TRUE(Shows("42.25"));
  EXPECT_TRUE(Shows("Set"));
}

TEST_F(MemoryEditingTest, FlagRowsFlipTheirBitAndReturnToTheFlagList) {
  OpenWeapon(kColt45);
  const HostAddr record = Record(kColt45);
  g_anMenuSelection[3] = kFlagsRow;
  Tap(kVkEnter);
  RunFrames(1);
  EXPECT_TRUE(Shows("1/11"));
  EXPECT_TRUE(Shows("Can Aim ~g~On"));
  EXPECT_TRUE(Shows("Explodes ~r~Off"));
  const struct {
    int row;
    HostField<uint8_t> byte;
    uint8_t after;
  } cases[] = {
      {5, kWeaponInfoFlagsA, 0x60},   // "Explodes" on
      {6, kWeaponInfoFlagsA, 0x20},   // "Can Aim" off
      {10, kWeaponInfoFlagsB, 0x04},  // "Thrown" on
      {5, kWeaponInfoFlagsA, 0x00},   // "Explodes" off again
  };
  // The cases build on one another. Row n flips bit n, with bits 8 to 10 in the second byte. The
  // first byte starts at 0x40, "Can Aim"; row 5 makes it 0x60, row 6 leaves 0x20, and row 5 again
  // gives 0x00. Row 10 is bit 2 of the second byte, 0x04.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    g_anMenuSelection[4] = c.row;
    Tap(kVkEnter);
    EXPECT_EQ(c.byte.Read(record), c.after);
    EXPECT_EQ(g_nMenuDepth, 4);
  }
  EXPECT_EQ(kWeaponInfoFireType.Read(record), 1);  // the neighbouring fields are untouched
}

// The host has 14 records: from type 14 on the table ends, and what lies past it is never asked for.
TEST_F(MemoryEditingTest, MissingRecordsShowNotFoundAndTouchNothing) {
  OpenMenu();
  Enter({kMemoryEditingRow, 0});
  // 14 is the first type past the table and 255 the last row of the list.
  for (int type : {14, 15, 59, 60, 200, 255}) {
    SCOPED_TRACE(type);
    g_anMenuSelection[2] = type;
    RunFrames(1);
    Tap(kVkEnter);
    RunFrames(1);
    EXPECT_EQ(g_nMenuDepth, 3);
    EXPECT_TRUE(Shows("Weapon info not found"));
    EXPECT_TRUE(Shows("1/1"));
    // The page's single row does nothing: no key may open a page, move the cursor or step a value.
    for (int key : {kVkEnter, kVkLeft, kVkRight, kVkDown, kVkUp}) Tap(key);
    EXPECT_EQ(g_nMenuDepth, 3);
    EXPECT_EQ(g_anMenuSelection[3], 0);
    Tap(kVkBack);
  }
  // The simulated host logged no faulty request for a weapon record, and the two records checked
  // below still hold their values.
  EXPECT_EQ(sim::Log().weaponInfoFaults, 0);
  EXPECT_EQ(kWeaponInfoDamage.Read(Record(11)), 75);
  EXPECT_EQ(kWeaponInfoFireType.Read(Record(13)), 1);
}

TEST_F(MemoryEditingTest, OptionsStepTheHostsFrontEndValuesWithoutBounds) {
  // Set to the largest int before the menu opens, so that the single step on Brightness further
  // down has to wrap.
  kMenuBrightness.Write(INT32_MAX);
  OpenMenu();
  Enter({kMemoryEditingRow, 1});
  RunFrames(1);
  EXPECT_TRUE(Shows("1/11"));
  EXPECT_TRUE(Shows("Vibration < 0  >"));
  EXPECT_TRUE(Shows("Draw Distance < 1.20  >"));

  Tap(kVkLeft);  // Vibration: a byte below 0 wraps
  EXPECT_EQ(kMenuVibration.Read(), 255);
  Tap(kVkDown);
  Tap(kVkRight, 2);  // VSync, and the applied copy follows
  EXPECT_EQ(kMenuVSync.Read(), 3);
  EXPECT_EQ(kMenuVSyncApplied.Read(), 3);
  // These must stay in the page's row order, because each pass moves down one row and steps
  // whatever is there. The cast lets a byte of 255 step to 0.
  for (const auto* word : {&kMenuFrameLimiter, &kMenuSubtitles, &kMenuSpeakers, &kMenuControlMethod, &kMenuAcoustics}) {
    SCOPED_TRACE(word->name);
    const uint8_t before = word->Read();
    Tap(kVkDown);
    Tap(kVkRight);
    EXPECT_EQ(word->Read(), static_cast<uint8_t>(before + 1));
  }
  Tap(kVkDown);
  Tap(kVkRight);  // Brightness past the int range wraps as the host's own add
  EXPECT_EQ(kMenuBrightness.Read(), INT32_MIN);
  Tap(kVkDown);
  Tap(kVkRight);
  EXPECT_FLOAT_EQ(kMenuDrawDistance.Read(), 1.21f);
  EXPECT_EQ(kMenuVSyncApplied.Read(), 3);  // only the VSync row copies it

  // The rows above must not have called the host's volume functions, so what is logged later comes
  // from the two volume rows.
  EXPECT_TRUE(sim::Log().effectsVolumes.empty());
  Tap(kVkDown);
  Tap(kVkRight);
  EXPECT_EQ(kMenuSfxVolume.Read(), 103);
  Tap(kVkDown);
  Tap(kVkLeft, 2);
  EXPECT_EQ(kMenuMusicVolume.Read(), 100);
  EXPECT_EQ(sim::Log().effectsVolumes, std::vector<uint8_t>{103});
  // The host is told at each step, not just of the final value: two Lefts from 102 send 101 and
  // then 100.
  EXPECT_EQ(sim::Log().musicVolumes, (std::vector<uint8_t>{101, 100}));

  kMenuMusicVolume.Write(300);  // the host hears the low byte
  Tap(kVkRight);
  // 300 steps to 301, and 301 - 256 = 45 is what the host receives, while the setting and its row
  // keep the full 301.
  EXPECT_EQ(sim::Log().musicVolumes.back(), 45);
  RunFrames(1);
  EXPECT_TRUE(Shows("Music Volume < 301  >"));
}

}  // namespace
