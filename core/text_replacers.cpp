/*
 * Rewrites text in four ways, each for wide and narrow strings through one shared template. A call
 * passes a gate (switch and first character), then a cache keyed by the text's content, and on a
 * miss the transform, whose result is stored for later calls. Two transforms split the text at
 * spaces, mark how its words are capitalised and replace up to three randomly drawn words; the
 * other two go letter by letter. The word transforms carry state from text to text, namely the '~'
 * modes and the random generator, so a result depends on what was transformed before it until the
 * cache fixes it.
 */
#include "core/text_replacers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

#include "core/runtime_random.h"
#include "core/text_chain.h"

namespace {

template <class C>
using Text = std::basic_string<C>;
template <class C>
using View = std::basic_string_view<C>;

// The replacers' literals are plain ASCII; a wide text matches one only character for character.
template <class C>
bool IsAscii(View<C> text, std::string_view ascii) {
  // The sizes are compared first because std::equal is given no end for `ascii`: a longer text
  // would read past the literal.
  return text.size() == ascii.size() &&
         std::equal(text.begin(), text.end(), ascii.begin(), [](C a, char b) { return a == static_cast<C>(b); });
}

// Each char is converted on its own, which gives the right wide character for codes below 128 and
// no others.
template <class C>
Text<C> FromAscii(std::string_view ascii) {
  return Text<C>(ascii.begin(), ascii.end());
}

// For a wide character the high byte is dropped, so U+0141 is tested as 0x41, 'A'. For a narrow
// one the result is 0 to 255 even where char is signed.
template <class C>
unsigned char LowByte(C c) {
  return static_cast<unsigned char>(c & 0xFF);
}

// ---- shared tests

constexpr std::string_view kEmoteWords[12] = {"Pepega", "PepegaAim", "PepegaChat", "Widega",  "POGGERS", "Sadge",
                                             "Madge",  "Prayge",    "widepeepoHappy", "KEKW", "YEP",     "COCK"};

// The bound must equal the number of words: a larger one would leave empty entries at the end, and
// those match an empty text.
constexpr std::string_view kInterfaceWords[67] = {
    "Busted",    "Wasted",    "WASTED",       "COOLDOWN", "EVADE",     "Evade",    "BUSTED",   "Game",
    "Graphics",  "Stats",     "Map",          "Brief",    "Resume",    "KMH",      "KM/H",     "MPH",
    "Career",    "Options",   "Audio",        "Video",    "Gameplay",  "Player",   "Controls", "Back",
    "Defaults",  "Clear",     "Accelerate",   "Handbrake", "Speedbreaker", "N20",  "OK",       "Cancel",
    "Bounty",    "Cash",      "Save",         "Load",     "ACCELERATION", "HANDLING", "Accept", "Showcase",
    "Online",    "Quit",      "Credits",      "BOUNTY",   "Primary",   "Secondary", "Transmission", "Camera",
    "Gauges",    "Score",     "Leaderboard",  "AUDIO",    "VIDEO",     "GAMEPLAY", "PLAYER",   "CONTROLS",
    "ATTENTION", "LOADING",   "LOADING...",   "Turbo",    "Restart",   "Car",      "Controller", "Display",
    "HUD",       "INTERFACE", "CAREER",
};

template <class C>
bool IsInterfaceWord(View<C> text) {
  // The whole text must match, case included, which is why the table lists some words in two
  // spellings, such as "Evade" and "EVADE".
  return std::any_of(std::begin(kInterfaceWords), std::end(kInterfaceWords),
                     [&](std::string_view word) { return IsAscii(text, word); });
}

template <class C>
bool IsUpperROrL(C c) {
  return c == C('R') || c == C('L');
}
template <class C>
bool IsLowerROrL(C c) {
  return c == C('r') || c == C('l');
}

// One formatting-code mode per kept-character test: a '~' opens or closes a code, and a code is kept whole.
struct KeptCharMode {
  bool inCode = false;
  // The test changes the mode, so a text's characters must be tested once each and in order. From
  // a closed mode, "~r~Go" gives kept for '~', 'r', '~' and 'G', and not kept for 'o'.
  bool Test(unsigned char c) {
    if (c == '~') {
      inCode = !inCode;
      return true;
    }
    if (inCode) return true;
    return (c >= 'A' && c <= 'Z') || c == '!' || c == '"' || c == '\'' || c == ',' || c == '.' || c == '?';
  }
};
// A text with an odd number of '~' leaves its mode on, and the next text tested with that mode
// then begins inside a code. Separate instances keep one replacer or width from shifting another's
// mode.
KeptCharMode g_KeptWide, g_KeptWideB, g_KeptNarrow, g_KeptNarrowB;

// ---- word analysis and replacement

struct WordMarks {
  int count = 1;
  std::vector<uint8_t> capital, allCaps;  // per word: starts with a kept character; all kept but its last
};

// The stateful test runs over the whole text first and its answers are stored, so looking ahead to
// a word's first character does not test it twice. With the mode off, "Hello WORLD" gives count 2,
// capital 1 and 1, allCaps 0 and 1.
template <class C>
WordMarks AnalyseWords(View<C> text, bool (*kept)(C)) {
  const size_t length = text.size();
  std::vector<uint8_t> keptAt(length);
  for (size_t p = 0; p < length; ++p) keptAt[p] = kept(text[p]);  // every '~' moves the mode, even the last one
  WordMarks words;
  // A word's index is at most the number of spaces before the last character, so `length` entries
  // are enough; the minimum of one keeps entry 0 valid for an empty text.
  words.capital.assign(std::max<size_t>(length, 1), 0);
  words.allCaps.assign(std::max<size_t>(length, 1), 1);
  int word = 0;
  words.capital[0] = length > 0 && keptAt[0];
  // The last character is never looked at: a one-letter last word counts as all capitals.
  for (size_t p = 0; p + 1 < length; ++p) {
    // Two spaces in a row make an empty word, which is counted and can be drawn without any
    // visible effect. A space at the very end adds no word, as the loop stops before it.
    if (text[p] == C(' ')) {
      words.capital[++word] = keptAt[p + 1];
    } else if (!keptAt[p]) {
      words.allCaps[word] = 0;
    }
  }
  words.count = word + 1;
  return words;
}

// Copies the text word by word; `replace(word, out)` is asked at every character outside a replaced word and
// appends the word's replacement when it takes the word. A replaced word keeps only its sentence marks.
template <class C, class Replace>
Text<C> ReplaceWords(View<C> text, Replace replace) {
  Text<C> out;
  out.reserve(text.size() + 16);
  int word = 0;
  bool replacing = false;
  for (const C c : text) {
    // Words are numbered by spaces here just as in AnalyseWords, so the drawn numbers point at the
    // same words.
    if (c == C(' ')) {
      out.push_back(c);
      ++word;
      replacing = false;
    } else if (!replacing) {
      // The character at which the replacement is written is dropped itself, and the rest of the
      // word follows apart from its sentence marks. With word 0 taken, "Hello, World!" becomes
      // "Butt, World!".
      if (replace(word, out)) replacing = true;
      else out.push_back(c);
    } else if (IsSentencePunctuation(static_cast<char>(LowByte(c)))) {
      out.push_back(c);
    }
  }
  return out;
}

// Three words drawn in order; the second counts from `second` words on, the third from `third`.
struct WordPicks {
  int r1, r2, r3, count, second, third;
  // With thresholds 10 and 20, a text of 10 words uses r1 alone, 11 words add r2 and 21 words add
  // r3. Equal draws name the same word, so fewer words may change than were drawn.
  bool Takes(int word) const {
    return word == r1 || (count > second && word == r2) || (count > third && word == r3);
  }
};
// All three numbers are drawn whatever the count, so each call moves the generator by the same
// three steps. `count` is the divisor and must not be 0; both callers return earlier for fewer
// than two words.
WordPicks DrawWordPicks(int count, int second, int third) {
  const int r1 = RuntimeRand() % count;
  const int r2 = RuntimeRand() % count;
  const int r3 = RuntimeRand() % count;
  return {r1, r2, r3, count, second, third};
}

template <class C>
Text<C> SprocketjawTransform(View<C> text, bool (*kept)(C)) {
  if (IsAscii(text, "GO!")) return FromAscii<C>("BUTT!");
  if (IsAscii(text, "Butt Chonglers")) return Text<C>(text);
  // The returns up to this point come before AnalyseWords, so these texts neither move the '~'
  // mode nor draw a number.
  if (text.empty() || text.size() > kMaxWordAnalysisLength) return Text<C>(text);
  const WordMarks words = AnalyseWords(text, kept);
  // A single word is returned unchanged and without a draw, but its '~' characters have already
  // moved the mode.
  if (words.count < 2) return Text<C>(text);
  const WordPicks picks = DrawWordPicks(words.count, 10, 20);
  return ReplaceWords(text, [&](int word, Text<C>& out) {
    if (!picks.Takes(word)) return false;
    // All capitals is asked first, because such a word normally has a capital initial too. In "GET
    // the Car now" the first three words would become "BUTT", "butt" and "Butt".
    const std::string_view form = words.allCaps[word] ? "BUTT" : words.capital[word] ? "Butt" : "butt";
    out.append(form.begin(), form.end());
    return true;
  });
}

// The two pickers take no argument to overload on, so the character type selects one through these
// specialisations. They must be declared before RandomWordTransform is instantiated.
template <class C>
View<C> PickRandomWord();
template <>
View<char16_t> PickRandomWord<char16_t>() {
  return PickRandomWordWide();
}
template <>
View<char> PickRandomWord<char>() {
  return PickRandomWordNarrow();
}

template <class C>
Text<C> RandomWordTransform(View<C> text, bool (*kept)(C)) {
  if (text.empty() || text.size() > kMaxWordAnalysisLength) return Text<C>(text);
  const WordMarks words = AnalyseWords(text, kept);
  // A single word changes when it is an interface word: one draw then replaces the whole text,
  // marks included, as with "LOADING...".
  if (words.count < 2) return IsInterfaceWord(text) ? Text<C>(PickRandomWord<C>()) : Text<C>(text);
  // The second word counts from 6 words on and the third from 11, earlier than in
  // SprocketjawTransform.
  const WordPicks picks = DrawWordPicks(words.count, 5, 10);
  return ReplaceWords(text, [&](int word, Text<C>& out) {
    // Drawn at every character looked at, taken or not: the draws decide the later picks.
    const View<C> emote = PickRandomWord<C>();
    if (!picks.Takes(word)) return false;
    out.append(emote);
    return true;
  });
}

// Writes `to` over the four characters at `at` when they read `from`.
template <class C>
void ReplaceFour(Text<C>& text, size_t at, std::string_view from, std::string_view to) {
  // `at` must not exceed the size, since the subtraction is unsigned. Both literals must have four
  // characters: the copy overwrites the text in place and its length stays the same.
  if (text.size() - at >= 4 && IsAscii(View<C>(text).substr(at, 4), from)) std::copy(to.begin(), to.end(), text.begin() + at);
}

template <class C>
Text<C> UwuifyTransform(View<C> text) {
  Text<C> out(text);
  if (IsAscii(text, "STRING") || IsAscii(text, "NUMBR")) return out;
  // Unlike the word replacers' modes this one is local, so an unclosed '~' shields the rest of
  // this text and has no effect on the next.
  bool inCode = false;
  // Editing in place works because the replacements keep the length. "Hello ~r~girl" becomes
  // "Hewwo ~r~giww", the r of the code being skipped.
  for (size_t p = 0; p < out.size() && p < kUwuNyaLength && out[p] != C(0); ++p) {
    if (out[p] == C('~')) inCode = !inCode;
    if (inCode) continue;
    ReplaceFour(out, p, "fuck", "heck");
    ReplaceFour(out, p, "Fuck", "Heck");
    ReplaceFour(out, p, "FUCK", "HECK");
    if (IsLowerROrL(out[p])) out[p] = C('w');
    else if (IsUpperROrL(out[p])) out[p] = C('W');
  }
  return out;
}

template <class C>
Text<C> NyaifyTransform(View<C> text) {
  if (IsAscii(text, "STRING") || IsAscii(text, "NUMBR")) return Text<C>(text);
  Text<C> out;
  // The worst case is a text of n's alone, where each character read writes two. The limit counts
  // characters read, so the output can reach 2 * 513 = 1026.
  out.reserve(std::min(text.size(), kUwuNyaLength) * 2);
  bool inCode = false;
  int syllable = 0;  // how far into "tra" / "twa" the text has come; an n right after it keeps it going
  for (size_t p = 0; p < text.size() && p < kUwuNyaLength && text[p] != C(0); ++p) {
    const C c = text[p];
    out.push_back(c);
    if (c == C('~')) inCode = !inCode;
    if (inCode) continue;
    const bool isN = c == C('n') || c == C('N');
    // In "trans no" the letters t, r, a bring the count to 3, the n makes it 4 and gets no y, the
    // s resets it, and the second n gets its y: "trans nyo". An n after just "t" or "tr" resets it
    // as well. Characters inside a code leave the count alone.
    if ((c == C('t') || c == C('T')) && syllable == 0) syllable = 1;
    else if ((c == C('r') || c == C('R') || c == C('w') || c == C('W')) && syllable == 1) syllable = 2;
    else if ((c == C('a') || c == C('A')) && syllable == 2) syllable = 3;
    else if (!isN) syllable = 0;
    else syllable = syllable < 3 ? 0 : syllable + 1;
    if (isN && syllable < 3) out.push_back(c == C('n') ? C('y') : C('Y'));
  }
  return out;
}

// ---- caches

template <class C>
struct TextHash {
  using is_transparent = void;
  // Together with std::equal_to<>, is_transparent lets find() take a view, so a hit builds no
  // temporary string.
  size_t operator()(View<C> text) const { return std::hash<View<C>>{}(text); }
};

// Results of the module's own texts: the map's nodes never move, so neither do the strings they hold.
using NarrowCache = std::unordered_map<std::string, std::string, TextHash<char>, std::equal_to<>>;
// Results of host texts, copied into host memory that is never freed.
using WideCache = std::unordered_map<std::u16string, HostAddr, TextHash<char16_t>, std::equal_to<>>;

const char16_t* WideText(HostAddr text) { return text != 0 ? kit::HostPtr<const char16_t>(text) : nullptr; }

// `text` must be non-null and terminated. On a hit the transform does not run, so neither the '~'
// mode nor the generator moves. The pointer belongs to the cache, whose entries are not erased or
// reassigned.
const char* CachedNarrow(NarrowCache& cache, const char* text, std::string (*transform)(std::string_view)) {
  const std::string_view source(text);
  auto it = cache.find(source);
  if (it == cache.end()) {
    std::string result = transform(source);
    it = cache.emplace(std::string(source), std::move(result)).first;
  }
  return it->second.c_str();
}

// The transform's string is a temporary, so its characters are moved to host memory before the
// address is stored. The key is a copy too, so lookups do not depend on the host's buffer keeping
// its content.
HostAddr CachedWide(WideCache& cache, HostAddr text, std::u16string (*transform)(std::u16string_view)) {
  const std::u16string_view source(WideText(text));
  auto it = cache.find(source);
  if (it == cache.end()) {
    const HostAddr result = KeepWideText(transform(source));
    it = cache.emplace(std::u16string(source), result).first;
  }
  return it->second;
}

// A text the replacers look at: one that starts with something other than its end or a space.
template <class C>
bool Opens(const C* text) {
  return text != nullptr && text[0] != C(0) && text[0] != C(' ');
}

// The random-word replacer answers these texts (of the deals game and the events) directly, without its cache.
struct FixedAnswer {
  std::string_view text, answer;
};
// Matching includes case and colon, so "Butt done:" and "Butt Done" need an entry each. The
// answers are literals and therefore zero-terminated, which RandomWordCachedNarrow relies on when
// it hands out data().
constexpr FixedAnswer kRandomWordAnswers[] = {{"Engage Event", "Engage COCK"},
                                             {"Deals butt:", "COCK butt:"},
                                             {"Butt done:", "Butt COCK:"},
                                             {"Deals Butt", "COCK Butt"},
                                             {"Butt Done", "Butt COCK"}};

template <class C>
const FixedAnswer* FindFixedAnswer(View<C> text) {
  // The entry's own address is returned; it is stable, so RandomWordCachedWide can use it as a
  // key.
  for (const FixedAnswer& a : kRandomWordAnswers)
    if (IsAscii(text, a.text)) return &a;
  return nullptr;
}

NarrowCache g_SprocketjawNarrow, g_RandomWordNarrow, g_UwuifyNarrow, g_NyaifyNarrow;
WideCache g_SprocketjawWide, g_RandomWordWide, g_UwuifyWide, g_NyaifyWide;

}  // namespace

// The emote words, narrow and wide, built at load.
const std::array<std::string, 12> g_EmoteWordsNarrow = [] {
  std::array<std::string, 12> words;
  for (size_t i = 0; i < words.size(); ++i) words[i] = kEmoteWords[i];
  return words;
}();
const std::array<std::u16string, 12> g_EmoteWordsWide = [] {
  std::array<std::u16string, 12> words;
  for (size_t i = 0; i < words.size(); ++i) words[i] = FromAscii<char16_t>(kEmoteWords[i]);
  return words;
}();
const int g_nEmoteWordsNarrow = static_cast<int>(g_EmoteWordsNarrow.size());
const int g_nEmoteWordsWide = static_cast<int>(g_EmoteWordsWide.size());

std::u16string_view PickRandomWordWide() { return g_EmoteWordsWide[RuntimeRand() % g_nEmoteWordsWide]; }
std::string_view PickRandomWordNarrow() { return g_EmoteWordsNarrow[RuntimeRand() % g_nEmoteWordsNarrow]; }

bool IsKeptTextCharWide(char16_t c) { return g_KeptWide.Test(LowByte(c)); }
bool IsKeptTextCharWideB(char16_t c) { return g_KeptWideB.Test(LowByte(c)); }
bool IsKeptTextCharNarrow(char c) { return g_KeptNarrow.Test(LowByte(c)); }
bool IsKeptTextCharNarrowB(char c) { return g_KeptNarrowB.Test(LowByte(c)); }
bool IsSentencePunctuation(char c) { return c == '!' || c == ',' || c == '.' || c == '?'; }
bool IsInterfaceWordWide(std::u16string_view text) { return IsInterfaceWord(text); }
bool IsInterfaceWordNarrow(std::string_view text) { return IsInterfaceWord(text); }

HostAddr KeepWideText(std::u16string_view text) {
  // The extra character is the terminator, written separately because a view need not end in one.
  // "GO!" takes 4 * 2 = 8 bytes, with the zero at offset 6.
  const uint32_t bytes = static_cast<uint32_t>((text.size() + 1) * sizeof(char16_t));
  const HostAddr at = kit::HostArenaAlloc(bytes, 4);
  std::memcpy(kit::HostPtr(at), text.data(), text.size() * sizeof(char16_t));
  kit::Write<char16_t>(at + bytes - sizeof(char16_t), 0);
  return at;
}

#ifdef TRENNIC_FUZZ_BUILD
// The caches stay filled, so a text already cached is still answered without running its
// transform.
void ResetKeptTextCharModes() { g_KeptWide = g_KeptWideB = g_KeptNarrow = g_KeptNarrowB = KeptCharMode{}; }
#endif

// ---- transforms

std::u16string SprocketjawTransformWide(std::u16string_view text) { return SprocketjawTransform(text, &IsKeptTextCharWide); }
std::string SprocketjawTransformNarrow(std::string_view text) { return SprocketjawTransform(text, &IsKeptTextCharNarrow); }
std::u16string RandomWordTransformWide(std::u16string_view text) { return RandomWordTransform(text, &IsKeptTextCharWideB); }
std::string RandomWordTransformNarrow(std::string_view text) { return RandomWordTransform(text, &IsKeptTextCharNarrowB); }
std::u16string UwuifyTransformWide(std::u16string_view text) { return UwuifyTransform(text); }
std::string UwuifyTransformNarrow(std::string_view text) { return UwuifyTransform(text); }
std::u16string NyaifyTransformWide(std::u16string_view text) { return NyaifyTransform(text); }
std::string NyaifyTransformNarrow(std::string_view text) { return NyaifyTransform(text); }

// ---- cache lookups

HostAddr SprocketjawCachedWide(HostAddr text) { return CachedWide(g_SprocketjawWide, text, &SprocketjawTransformWide); }
const char* SprocketjawCachedNarrow(const char* text) {
  return CachedNarrow(g_SprocketjawNarrow, text, &SprocketjawTransformNarrow);
}
HostAddr RandomWordCachedWide(HostAddr text) {
  if (const FixedAnswer* fixed = FindFixedAnswer(std::u16string_view(WideText(text)))) {
    static std::unordered_map<const FixedAnswer*, HostAddr> answers;  // host copies, made once each
    // A new map entry starts as 0, which here means that no host copy exists yet.
    HostAddr& answer = answers[fixed];
    if (answer == 0) answer = KeepWideText(FromAscii<char16_t>(fixed->answer));
    return answer;
  }
  return CachedWide(g_RandomWordWide, text, &RandomWordTransformWide);
}
const char* RandomWordCachedNarrow(const char* text) {
  if (const FixedAnswer* fixed = FindFixedAnswer(std::string_view(text))) return fixed->answer.data();
  return CachedNarrow(g_RandomWordNarrow, text, &RandomWordTransformNarrow);
}
HostAddr UwuifyCachedWide(HostAddr text) { return CachedWide(g_UwuifyWide, text, &UwuifyTransformWide); }
const char* UwuifyCachedNarrow(const char* text) { return CachedNarrow(g_UwuifyNarrow, text, &UwuifyTransformNarrow); }
HostAddr NyaifyCachedWide(HostAddr text) { return CachedWide(g_NyaifyWide, text, &NyaifyTransformWide); }
const char* NyaifyCachedNarrow(const char* text) { return CachedNarrow(g_NyaifyNarrow, text, &NyaifyTransformNarrow); }

// ---- gates

HostAddr SprocketjawTextWide(HostAddr text) { return g_bSprocketjaw && Opens(WideText(text)) ? SprocketjawCachedWide(text) : 0; }
// With the switch off the text is not even read. The cache outlives the switch, so turning it on
// again brings back the earlier results.
const char* SprocketjawTextNarrow(const char* text) {
  return g_bSprocketjaw && Opens(text) ? SprocketjawCachedNarrow(text) : nullptr;
}
HostAddr RandomWordTextWide(HostAddr text) { return g_bPepegaText && Opens(WideText(text)) ? RandomWordCachedWide(text) : 0; }
const char* RandomWordTextNarrow(const char* text) {
  return g_bPepegaText && Opens(text) ? RandomWordCachedNarrow(text) : nullptr;
}
HostAddr UwuifyTextWide(HostAddr text) { return g_bUwuify && Opens(WideText(text)) ? UwuifyCachedWide(text) : 0; }
const char* UwuifyTextNarrow(const char* text) { return g_bUwuify && Opens(text) ? UwuifyCachedNarrow(text) : nullptr; }
HostAddr NyaifyTextWide(HostAddr text) { return g_bNyaify && Opens(WideText(text)) ? NyaifyCachedWide(text) : 0; }
const char* NyaifyTextNarrow(const char* text) { return g_bNyaify && Opens(text) ? NyaifyCachedNarrow(text) : nullptr; }
