// The host's text table and its lookup: entries of 12 bytes (the wide text, then the key) kept in key order in
// the host heap, which the lookup searches by key, as the module's random-text pick walks them by index.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

// The texts the table holds at boot: our own, a few of each kind the module's text effects care about (interface
// words, colour codes, texts of 64 characters or more, which a random pick never takes).
struct BootText {
  const char* key;
  const char16_t* text;
};
constexpr BootText kBootTexts[] = {
    {"BRIDGE", u"The bridge is closed for repairs."},
    {"BUSTED", u"BUSTED"},
    {"CASH", u"Cash"},
    {"FEC_MOU", u"MOUSE SETTINGS"},
    {"FEM_AUD", u"Audio"},
    {"FEM_BCK", u"Back"},
    {"FEM_CTL", u"Controls"},
    {"FEM_LDG", u"LOADING..."},
    {"FEM_LOD", u"Load"},
    {"FEM_OPT", u"Options"},
    {"FEM_QUI", u"Quit"},
    {"FEM_RES", u"Resume"},
    {"FEM_SAV", u"Save"},
    {"FERRY", u"Nobody rides the ferry for free."},
    {"GO", u"GO!"},
    {"HELP_01", u"Drive to the ~g~marker~w~ before the timer runs out."},
    {"HELP_02", u"Lose the cops before you go back to the garage."},
    {"HP_FIND", u"You found a hidden package."},
    {"HUD_MPH", u"MPH"},
    {"LOCKED", u"The doors are locked."},
    {"LONG_1", u"This line is long on purpose: a random text is never one as long as this one is."},
    {"LONG_2", u"Another long line for the table, more than sixty-four characters from its first letter to its last."},
    {"M_FAIL", u"MISSION FAILED!"},
    {"M_PASS", u"MISSION PASSED!"},
    {"NINE", u"Nine lives left"},
    {"NO_AMMO", u"Out of ammo"},
    {"PHONE_1", u"Get to the phone on the corner, the boss wants a word."},
    {"PIER", u"Meet the contact at the end of the pier, and come alone."},
    {"RACE_L", u"Too slow. Try again tomorrow."},
    {"RACE_W", u"You won the race! Pick up your prize at the garage."},
    {"RAMPAGE", u"RAMPAGE!"},
    {"RELOAD", u"Reload"},
    {"SPRAY", u"Respray: $100"},
    {"STORM", u"A storm is rolling in over the harbour tonight."},
    {"STRING", u"STRING"},
    {"TAXI_1", u"Take the fare to the harbour."},
    {"TAXI_2", u"Fare dropped off. Nice driving!"},
    {"TRAIN", u"The train leaves the station in one minute."},
    {"TRANS", u"Transfer complete"},
    {"WASTED", u"Wasted"},
    {"WTF_1", u"What the fuck was that?"},
};

int32_t g_capacity = 0;  // entries the current array holds before it moves

HostAddr Table() { return kTheText.Addr(); }
HostAddr Entry(HostAddr entries, int32_t i) { return entries + static_cast<uint32_t>(i) * kTextEntrySize; }

std::string_view KeyOf(HostAddr entry) {
  const char* key = kit::HostPtr<const char>(kTextEntryKey.Addr(entry));
  return {key, strnlen(key, kTextEntryKeySize)};
}

HostAddr WideCopy(std::u16string_view text) {
  const uint32_t bytes = static_cast<uint32_t>((text.size() + 1) * sizeof(char16_t));
  const HostAddr at = HeapAlloc(bytes, 4);
  std::memcpy(kit::HostPtr(at), text.data(), text.size() * sizeof(char16_t));
  kit::Write<char16_t>(at + bytes - 2, 0);
  return at;
}

// The first entry whose key is not below `key`.
int32_t LowerBound(HostAddr table, std::string_view key) {
  const HostAddr entries = kTextTableEntries.Read(table);
  int32_t lo = 0, hi = kTextTableCount.Read(table);
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (KeyOf(Entry(entries, mid)) < key) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

HostAddr FindText(HostAddr table, std::string_view key) {
  const int32_t at = LowerBound(table, key);
  const HostAddr entries = kTextTableEntries.Read(table);
  if (at < kTextTableCount.Read(table) && KeyOf(Entry(entries, at)) == key) return kTextEntryText.Read(Entry(entries, at));
  return 0;
}

// A missing key is written as "KEY missing" into one buffer every missing key shares: a later missing key
// overwrites the text an earlier one was given. The game builds it in a 25-byte stack buffer first, so a key of 17
// characters or more overruns its stack.
constexpr size_t kMissingStackBuffer = 25;
constexpr uint32_t kMissingTextSize = 64;  // characters of the shared buffer (sim choice)
constexpr char16_t kMissingSuffix[] = u" missing";

HostAddr MissingText(std::string_view key) {
  static HostAddr shared = 0;
  if (shared == 0) shared = HeapAlloc(kMissingTextSize * sizeof(char16_t), 4);
  if (key.size() + std::size(kMissingSuffix) > kMissingStackBuffer) ++Log().textKeyOverflows;
  std::u16string text(key.begin(), key.end());
  text += kMissingSuffix;
  text.resize(std::min(text.size(), size_t{kMissingTextSize - 1}));
  std::memcpy(kit::HostPtr(shared), text.c_str(), (text.size() + 1) * sizeof(char16_t));
  return shared;
}

void PutText(std::string_view key, std::u16string_view text) {
  if (key.empty() || key.size() >= kTextEntryKeySize) {
    std::fprintf(stderr, "simulated host: text key \"%.*s\" is not 1 to 7 characters\n", static_cast<int>(key.size()), key.data());
    std::abort();
  }
  const HostAddr table = Table();
  const int32_t count = kTextTableCount.Read(table);
  const int32_t at = LowerBound(table, key);
  HostAddr entries = kTextTableEntries.Read(table);
  if (at < count && KeyOf(Entry(entries, at)) == key) {
    kTextEntryText.Write(Entry(entries, at), WideCopy(text));  // the old text stays where it was
    return;
  }
  if (count == g_capacity) {
    // A new array; the old one is left as it was (the host heap never frees).
    g_capacity = std::max(64, g_capacity * 2);
    const HostAddr grown = HeapAlloc(static_cast<uint32_t>(g_capacity) * kTextEntrySize, 4);
    if (count > 0) std::memcpy(kit::HostPtr(grown), kit::HostPtr(entries), static_cast<size_t>(count) * kTextEntrySize);
    entries = grown;
    kTextTableEntries.Write(table, entries);
  }
  std::memmove(kit::HostPtr(Entry(entries, at + 1)), kit::HostPtr(Entry(entries, at)),
               static_cast<size_t>(count - at) * kTextEntrySize);
  const HostAddr entry = Entry(entries, at);
  std::memset(kit::HostPtr(entry), 0, kTextEntrySize);
  kTextEntryText.Write(entry, WideCopy(text));
  std::memcpy(kit::HostPtr(kTextEntryKey.Addr(entry)), key.data(), key.size());
  kTextTableCount.Write(table, count + 1);
}

void WriteTextTable() {
  for (const BootText& t : kBootTexts) PutText(t.key, t.text);
  kTextLookup.Simulate([](HostAddr table, HostAddr key) {
    RecordEvent("host TextLookup");
    const std::string_view name = kit::HostPtr<const char>(key);
    const HostAddr text = FindText(table, name);
    return text != 0 ? text : MissingText(name);
  });
}

const BootStep kBoot{"text table", &WriteTextTable};

}  // namespace
}  // namespace sim::detail

namespace sim {

void SetHostText(const std::string& key, const std::u16string& text) {
  Boot();
  detail::PutText(key, text);
}

}  // namespace sim
