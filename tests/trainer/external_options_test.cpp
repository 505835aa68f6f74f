/*
 * Calls the exports that other plug-ins use to add and remove menu options, and checks the records
 * they leave in the shared list. Adding returns the address of the record inside
 * g_ExternalOptions, and that same address is what removal takes. Reads of the list hold
 * g_ExternalOptionsMutex, since another thread may be changing it. The expected sizes are exact,
 * so each counting test needs the list to be empty when it starts.
 */
#include "trainer/external_options.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/support/sim_fixture.h"

namespace {

using ExternalOptionsTest = testing_support::SimTest;

bool g_bOtherPluginToggle = false;
int g_nOtherPluginNumber = 3;
// Left empty because the record test only compares its address.
void OtherPluginCallback() {}

TEST_F(ExternalOptionsTest, RecordsHoldWhatTheirExportWasGiven) {
  CExternalOption* simple = AddMenuOption("Simple", "ignored", &g_bOtherPluginToggle, &OtherPluginCallback);
  EXPECT_STREQ(simple->name, "Simple");
  EXPECT_EQ(simple->description, nullptr);
  EXPECT_EQ(simple->toggle, &g_bOtherPluginToggle);
  EXPECT_EQ(simple->callback, &OtherPluginCallback);
  EXPECT_EQ(simple->number, nullptr);
  EXPECT_EQ(simple->hasMin, 0);
  EXPECT_EQ(simple->hasMax, 0);
  // The short export takes no limits: it leaves both flags at 0 and fills both limits with -1.
  EXPECT_EQ(simple->min, -1);
  EXPECT_EQ(simple->max, -1);

  CExternalOption* full = AddMenuOptionNew("Number", "A hint", nullptr, nullptr, &g_nOtherPluginNumber, 1, 1, 0, 10);
  EXPECT_STREQ(full->description, "A hint");
  EXPECT_EQ(full->number, &g_nOtherPluginNumber);
  EXPECT_EQ(full->hasMin, 1);
  EXPECT_EQ(full->hasMax, 1);
  EXPECT_EQ(full->min, 0);
  EXPECT_EQ(full->max, 10);

  std::lock_guard guard(g_ExternalOptionsMutex);
  ASSERT_EQ(g_ExternalOptions.size(), 2u);
  // Comparing addresses shows that callers get the list's own element, not a copy, and that
  // options keep the order they were added in.
  EXPECT_EQ(&g_ExternalOptions.front(), simple);
  EXPECT_EQ(&g_ExternalOptions.back(), full);
}

TEST_F(ExternalOptionsTest, RecordsKeepTheirAddressesAndAreRemovedOnce) {
  std::vector<CExternalOption*> added;
  for (int i = 0; i < 50; ++i) added.push_back(AddMenuOption("Row", nullptr, nullptr, nullptr));
  // Index 25 is odd, so the loop over even indexes spares this record but removes both its
  // neighbours. The fifty later additions must not move or overwrite it.
  CExternalOption* kept = added[25];
  for (int i = 0; i < 50; i += 2) EXPECT_TRUE(RemoveMenuOption(added[i]));
  for (int i = 0; i < 50; ++i) AddMenuOption("Later", nullptr, nullptr, nullptr);
  EXPECT_STREQ(kept->name, "Row");
  EXPECT_TRUE(RemoveMenuOption(kept));
  // The record is already gone here, so removal has to search the list for the address without
  // reading through it.
  EXPECT_FALSE(RemoveMenuOption(kept));
  CExternalOption stranger{};
  EXPECT_FALSE(RemoveMenuOption(&stranger));
  EXPECT_FALSE(RemoveMenuOption(nullptr));
  std::lock_guard guard(g_ExternalOptionsMutex);
  // 50 added, 25 even ones removed, 50 added later and the kept one removed: 50 - 25 + 50 - 1 =
  // 74.
  EXPECT_EQ(g_ExternalOptions.size(), 74u);
}

TEST_F(ExternalOptionsTest, VersionIsWrittenOnlyWhereAsked) {
  int version = 0, second = 0;
  EXPECT_EQ(GetVelmoraVersion(&version, &second), &version);
  EXPECT_EQ(version, 230810);
  EXPECT_EQ(second, 1);
  // Cleared so that the next check proves a fresh write even when the first pointer is null.
  second = 0;
  EXPECT_EQ(GetVelmoraVersion(nullptr, &second), nullptr);
  EXPECT_EQ(second, 1);
  version = 0;
  EXPECT_EQ(GetVelmoraVersion(&version, nullptr), &version);
  EXPECT_EQ(version, 230810);
}

// Another plug-in adds and removes options from its own thread while the game runs and the menu walks the
// list each frame, holding the lock as its page does; a row's callback calls the exports on the game thread.
TEST_F(ExternalOptionsTest, OptionsComeAndGoFromAnotherThreadWhileFramesRun) {
  std::atomic<bool> done{false};
  std::thread plugin([&] {
    std::vector<CExternalOption*> mine;
    for (int i = 0; i < 3000; ++i) {
      mine.push_back(AddMenuOptionNew("Threaded", "from the other plug-in", nullptr, nullptr, &g_nOtherPluginNumber,
                                      1, 1, 0, 5));
      // At i = 2 this removes the option added at i = 1, and so on every third pass. The slot is
      // set to null rather than erased, so that mine[i - 1] keeps matching the pass number.
      if (i % 3 == 2) {
        EXPECT_TRUE(RemoveMenuOption(mine[i - 1]));
        mine[i - 1] = nullptr;
      }
    }
    done = true;
  });

  int frames = 0;
  // At least three frames run even if the thread finishes first.
  while (!done || frames < 3) {
    RunFrames(1);
    ++frames;
    // Taken after RunFrames and released at the end of each pass, so the thread can get in
    // between. The exports are called below with this guard still held, so the mutex must let its
    // owning thread take it again.
    std::lock_guard page(g_ExternalOptionsMutex);
    for (const CExternalOption& option : g_ExternalOptions) {
      ASSERT_STREQ(option.name, "Threaded");
      ASSERT_EQ(option.min, 0);
      ASSERT_EQ(option.max, 5);
    }
    // A row's callback may add and remove its own options while the page holds the lock.
    CExternalOption* own = AddMenuOption("Threaded", nullptr, nullptr, nullptr);
    own->min = 0, own->max = 5;
    EXPECT_TRUE(RemoveMenuOption(own));
  }
  // The thread's 3000 additions less 1000 removals leave 2000; the loop above removes its own
  // option in every pass.
  plugin.join();
  std::lock_guard guard(g_ExternalOptionsMutex);
  EXPECT_EQ(g_ExternalOptions.size(), 2000u);
}

// Other plug-ins find the four functions by name in the module's shared object.
TEST_F(ExternalOptionsTest, TheModuleExportsThemAsPlainCFunctions) {
  // RTLD_NOW resolves the module's undefined functions at load, so a missing one fails here and
  // not at a later call.
  void* module = dlopen(TRENNIC_ASI, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto version = reinterpret_cast<int* (*)(int*, int*)>(dlsym(module, "GetVelmoraVersion"));
  // dlsym finds these plain names only if they are exported with C linkage. The names carry no
  // types, so each cast has to match the export's signature by hand.
  auto add = reinterpret_cast<CExternalOption* (*)(const char*, const void*, bool*, void (*)())>(dlsym(module, "AddMenuOption"));
  auto addNew = dlsym(module, "AddMenuOptionNew");
  auto remove = reinterpret_cast<bool (*)(CExternalOption*)>(dlsym(module, "RemoveMenuOption"));
  ASSERT_NE(version, nullptr);
  ASSERT_NE(add, nullptr);
  ASSERT_NE(addNew, nullptr);
  ASSERT_NE(remove, nullptr);
  int v = 0;
  EXPECT_EQ(version(&v, nullptr), &v);
  EXPECT_EQ(v, 230810);
  CExternalOption* option = add("From outside", nullptr, nullptr, nullptr);
  // The -1 shows that the short export really ran behind the looked-up name.
  EXPECT_EQ(option->max, -1);
  EXPECT_TRUE(remove(option));
  EXPECT_FALSE(remove(option));
}

}  // namespace
