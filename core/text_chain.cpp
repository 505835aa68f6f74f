#include "core/text_chain.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/runtime_random.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"

uint8_t g_bRandomizeAllText = 0;
uint8_t g_bShoutoutsText = 0;
uint8_t g_bTransRightsText = 0;
uint8_t g_bSprocketjaw = 0;
uint8_t g_bPepegaText = 0;
uint8_t g_bUwuify = 0;
uint8_t g_bNyaify = 0;

namespace {

constexpr const char* kTransRightsNarrow = "Trans Rights";
constexpr const char* kShoutoutsNarrow = "Shoutouts to Quillarbo";
constexpr int kRandomTextLimit = 64;  // a random text is shorter than this

TextPassCounts (*g_pfnTextPassCounter)() = nullptr;

// The wide twin of a fixed narrow text, copied into host memory once.
HostAddr FixedWideText(const char* narrow) {
  static std::unordered_map<const char*, HostAddr> copies;
  HostAddr& copy = copies[narrow];
  if (copy == 0) copy = KeepWideText(std::u16string(narrow, narrow + std::strlen(narrow)));
  return copy;
}

const char* FixedNarrowText(bool shoutouts, bool transRights) {
  if (transRights) return kTransRightsNarrow;
  return shoutouts ? kShoutoutsNarrow : nullptr;
}

// Runs a replacer `passes` times in a row, each pass on the text the last one gave; 0 keeps the text.
HostAddr Passes(HostAddr (*replacer)(HostAddr), HostAddr text, int passes) {
  for (int i = 0; i < std::max(passes, 1); ++i)
    if (const HostAddr replaced = replacer(text)) text = replaced;
  return text;
}

const char* Once(const char* (*replacer)(const char*), const char* text) {
  const char* replaced = replacer(text);
  return replaced != nullptr ? replaced : text;
}

// The host's text table as the random pick reads it: only entries rand() can reach are ever drawn.
struct TextEntries {
  HostAddr entries = 0;
  int32_t count = 0;
  int32_t Reachable() const { return std::min(count, kRuntimeRandMax + 1); }
  HostAddr TextAt(int32_t i) const { return kTextEntryText.Read(entries + static_cast<uint32_t>(i) * kTextEntrySize); }
};

TextEntries HostTextEntries() {
  const HostAddr table = kTheText.Addr();
  const TextEntries t{kTextTableEntries.Read(table), kTextTableCount.Read(table)};
  return t.entries != 0 && t.count > 0 ? t : TextEntries{};
}

bool IsShorterThan(HostAddr text, int limit) {
  const char16_t* p = kit::HostPtr<const char16_t>(text);
  for (int n = 0; n < limit; ++n)
    if (p[n] == 0) return true;
  return false;
}

// The "Randomize All Text" table: key to the copy of its random text, never removed.
std::unordered_map<std::string, HostAddr> g_RandomizedTexts;

}  // namespace

void SetTextPassCounter(TextPassCounts (*counter)()) { g_pfnTextPassCounter = counter; }

HostAddr KIT_THISCALL TextLookupHook(HostAddr table, HostAddr key) {
  HostAddr text = kTextLookup(table, key);
  if (g_bRandomizeAllText) text = GetRandomizedText(key);
  return ApplyWideTextEffects(text, g_bShoutoutsText, g_bTransRightsText);
}

HostAddr ApplyWideTextEffects(HostAddr text, bool shoutouts, bool transRights) {
  if (const char* fixed = FixedNarrowText(shoutouts, transRights)) text = FixedWideText(fixed);
  const TextPassCounts passes = g_pfnTextPassCounter != nullptr ? g_pfnTextPassCounter() : TextPassCounts{};
  text = Passes(&SprocketjawTextWide, text, passes.sprocketjaw);
  text = Passes(&RandomWordTextWide, text, passes.pepegaText);
  text = Passes(&UwuifyTextWide, text, 1);
  return Passes(&NyaifyTextWide, text, 1);
}

const char* ApplyNarrowTextEffects(const char* text, bool shoutouts, bool transRights) {
  if (const char* fixed = FixedNarrowText(shoutouts, transRights)) text = fixed;
  text = Once(&SprocketjawTextNarrow, text);
  text = Once(&RandomWordTextNarrow, text);
  text = Once(&UwuifyTextNarrow, text);
  return Once(&NyaifyTextNarrow, text);
}

HostAddr GetRandomizedText(HostAddr key) {
  const std::string name = key != 0 ? kit::HostPtr<const char>(key) : "";
  if (const auto it = g_RandomizedTexts.find(name); it != g_RandomizedTexts.end()) return it->second;
  const HostAddr picked = PickRandomTextNoLonger(key, kRandomTextLimit);
  // A table without a text short enough keeps the key's own text, and the key gets a random one later.
  if (picked == 0) return kTextLookup(kTheText.Addr(), key);
  // A copy: the host may load its table again, and a text once shown must stay as it is.
  return g_RandomizedTexts.emplace(name, KeepWideText(kit::HostPtr<const char16_t>(picked))).first->second;
}

HostAddr PickRandomText() {
  const TextEntries table = HostTextEntries();
  if (table.count == 0) return 0;
  return table.TextAt(RuntimeRand() % table.count);
}

HostAddr PickRandomTextNoLonger(HostAddr, int limit) {
  // The draw repeats until it meets a short text, so there must be one among the entries it can reach.
  const TextEntries table = HostTextEntries();
  bool any = false;
  for (int32_t i = 0; i < table.Reachable() && !any; ++i) {
    const HostAddr text = table.TextAt(i);
    any = text != 0 && IsShorterThan(text, limit);
  }
  if (!any) return 0;
  for (;;) {
    const HostAddr text = PickRandomText();
    if (text != 0 && IsShorterThan(text, limit)) return text;
  }
}
