// "External Functions": options other plug-ins add, shown as rows that act on the plug-ins' own values, while
// those plug-ins add and remove options from their own threads or from a row's callback.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "menu/menu_engine.h"
#include "tests/menu/menu_test_support.h"
#include "trainer/external_options.h"

namespace {

using testing_support::kVkBack;
using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkLeft;
using testing_support::kVkRight;
using testing_support::kVkUp;

// Row indexes passed to Enter count from zero while the on-screen counter starts at one, so index
// 11 is the row shown as "12/13". A new main menu row above it means changing this number.
constexpr int kExternalFunctionsRow = 11;

using ExternalOptionsPageTest = testing_support::MenuTest;

// The options store the addresses of these variables, so a key press on a row shows up here
// directly. RowsActOnThePluginsValues depends on the starting values: both toggles off, and the
// number at 9, one below its exclusive maximum of 10.
bool g_bPluginToggle = false;
bool g_bPluginCallbackToggle = false;
int g_nPluginNumber = 9;
int g_nPluginCalls = 0;
void FlipPluginCallbackToggle() { g_bPluginCallbackToggle = !g_bPluginCallbackToggle; }
void CountPluginCall() { ++g_nPluginCalls; }

TEST_F(ExternalOptionsPageTest, TheEntryShowsOnlyWhileOptionsExist) {
  OpenMenu();
  // Up from the first row wraps to the last one, "About", at index 11.
  Tap(kVkUp);
  RunFrames(1);
  EXPECT_TRUE(Shows("12/12"));
  EXPECT_TRUE(Shows("About"));
  // The selection keeps index 11 without a key press. The new entry takes that index and pushes
  // "About" to 12, so the counter goes from 12/12 to 12/13.
  CExternalOption* option = AddMenuOption("Plugin Row", nullptr, nullptr, nullptr);
  RunFrames(1);
  EXPECT_TRUE(Shows("12/13")) << "it comes before \"About\"";
  EXPECT_TRUE(Shows("External Functions"));
  EXPECT_TRUE(Shows("Options added by other plugins"));
  Tap(kVkDown);
  RunFrames(1);
  EXPECT_TRUE(Shows("13/13"));
  EXPECT_TRUE(Shows("About"));
  RemoveMenuOption(option);
  RunFrames(1);
  EXPECT_FALSE(Shows("External Functions"));
}

TEST_F(ExternalOptionsPageTest, RowsActOnThePluginsValues) {
  // With both a toggle and a callback, the row must leave the flip to the callback. If the page
  // flipped the value too, the two flips would cancel out and the check after Enter would fail.
  AddMenuOptionNew("Callback Toggle", "Flips itself", &g_bPluginCallbackToggle, &FlipPluginCallbackToggle, nullptr,
                   0, 0, 0, 0);
  AddMenuOptionNew("Plain Toggle", nullptr, &g_bPluginToggle, nullptr, nullptr, 0, 0, 0, 0);
  AddMenuOptionNew("Number", "Zero to nine", nullptr, nullptr, &g_nPluginNumber, 1, 1, 0, 10);
  AddMenuOptionNew("Action", nullptr, nullptr, &CountPluginCall, nullptr, 0, 0, 0, 0);
  AddMenuOptionNew("Just Text", nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0);
  OpenMenu();
  Enter({kExternalFunctionsRow});
  RunFrames(1);
  EXPECT_TRUE(Shows("Callback Toggle ~r~Off"));
  EXPECT_TRUE(Shows("Flips itself"));
  EXPECT_TRUE(Shows("Number < 9 >"));
  EXPECT_TRUE(Shows("1/5"));

  Tap(kVkEnter);
  EXPECT_TRUE(g_bPluginCallbackToggle);
  Tap(kVkDown);
  Tap(kVkEnter);
  EXPECT_TRUE(g_bPluginToggle);
  RunFrames(1);
  EXPECT_TRUE(Shows("Plain Toggle ~g~On"));

  Tap(kVkDown);
  Tap(kVkRight, 2);  // the maximum is exclusive
  EXPECT_EQ(g_nPluginNumber, 9);
  // Nine of the twelve presses take the number from 9 to 0; the remaining three must neither pass
  // below 0 nor wrap round.
  Tap(kVkLeft, 12);  // the minimum inclusive
  EXPECT_EQ(g_nPluginNumber, 0);
  RunFrames(1);
  EXPECT_TRUE(Shows("Number < 0 >"));
  EXPECT_TRUE(Shows("Zero to nine"));

  Tap(kVkDown);
  Tap(kVkEnter);
  EXPECT_EQ(g_nPluginCalls, 1);
  EXPECT_EQ(g_nMenuDepth, 1);
  Tap(kVkDown);
  Tap(kVkEnter);  // a line that does nothing
  EXPECT_EQ(g_nMenuDepth, 1);
  EXPECT_EQ(g_nPluginCalls, 1);
}

// Callbacks take no arguments, so the test leaves the two records here before the menu opens.
CExternalOption* g_pSelfRemoving = nullptr;
CExternalOption* g_pNeighbour = nullptr;
void RemoveSelfAndNeighbour() {
  RemoveMenuOption(g_pSelfRemoving);
  RemoveMenuOption(g_pNeighbour);
  AddMenuOption("Added by the callback", nullptr, nullptr, nullptr);
}

TEST_F(ExternalOptionsPageTest, ACallbackMayRemoveItsOwnOptionAndOthers) {
  AddMenuOption("First", nullptr, nullptr, nullptr);
  g_pSelfRemoving = AddMenuOption("Remove Me", nullptr, nullptr, &RemoveSelfAndNeighbour);
  g_pNeighbour = AddMenuOption("Neighbour", nullptr, &g_bPluginToggle, nullptr);
  AddMenuOption("Last", nullptr, nullptr, nullptr);
  OpenMenu();
  // Index 1 is "Remove Me", so entering it runs the callback, which deletes the very row being
  // handled.
  Enter({kExternalFunctionsRow, 1});
  RunFrames(1);
  EXPECT_FALSE(Shows("Remove Me"));
  EXPECT_FALSE(Shows("Neighbour ~r~Off"));
  EXPECT_TRUE(Shows("Last"));
  EXPECT_TRUE(Shows("Added by the callback"));
  // "First", "Last" and the added row remain. The selection stays at index 1, which is now "Last".
  EXPECT_TRUE(Shows("2/3"));
}

// Another plug-in's thread adds and removes options while the page is open and the player moves over it.
TEST_F(ExternalOptionsPageTest, OptionsComeAndGoFromAnotherThreadWhileThePageIsOpen) {
  // This option is never removed, so the list is never empty and the main menu entry stays at its
  // index for every re-entry below.
  AddMenuOption("Stays", nullptr, &g_bPluginToggle, nullptr);
  OpenMenu();
  Enter({kExternalFunctionsRow});
  std::atomic<bool> done{false};
  std::thread plugin([&] {
    std::vector<CExternalOption*> mine;
    for (int i = 0; i < 4000 && !done; ++i) {
      // Two passes out of three add and the third removes the oldest, so the list grows while rows
      // near its top vanish under the selection.
      if (i % 3 == 2 && !mine.empty()) {
        RemoveMenuOption(mine.front());
        mine.erase(mine.begin());
      } else {
        mine.push_back(AddMenuOptionNew("Coming and going", "from another thread", nullptr, &CountPluginCall,
                                        i % 2 ? &g_nPluginNumber : nullptr, 1, 1, 0, 100));
      }
    }
    for (CExternalOption* option : mine) RemoveMenuOption(option);
  });
  for (int frame = 0; frame < 200; ++frame) {
    // Frames 0 to 4 press Right, Down, Down, Right, Enter, which mixes changing numbers, moving
    // and running callbacks.
    Tap(frame % 5 == 4 ? kVkEnter : frame % 3 ? kVkDown : kVkRight);
    if (g_nMenuDepth < 1) Enter({kExternalFunctionsRow});
  }
  // The join must come before the count, because the thread still has to remove the options it
  // holds.
  done = true;
  plugin.join();
  RunFrames(1);
  std::lock_guard guard(g_ExternalOptionsMutex);
  EXPECT_EQ(g_ExternalOptions.size(), 1u);
}

}  // namespace
