// The four word replacers: each transform on a table of texts with the runtime generator at a fixed seed (the
// expected words worked out from the generator's sequence: seed 1 draws 41, 18467, 6334, 26500, ..., seed 3 draws
// 48, 7196, 9294, 9091, ...), both twins alike; then the gates, the caches and the kept-character modes that carry
// over from one text to the next.
#include "core/text_replacers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime_random.h"
#include "core/text_chain.h"
#include "sim/sim.h"

namespace {

std::u16string Wide(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }
std::u16string_view HostText(HostAddr text) { return kit::HostPtr<const char16_t>(text); }
HostAddr HostCopy(std::string_view ascii) { return KeepWideText(Wide(ascii)); }

struct Case {
  uint32_t seed;
  std::string text, expected;
};

// Both twins give the same text for the same draws.
void ExpectTable(const std::vector<Case>& cases, std::string (*narrow)(std::string_view),
                 std::u16string (*wide)(std::u16string_view)) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RuntimeSrand(c.seed);
    EXPECT_EQ(narrow(c.text), c.expected);
    RuntimeSrand(c.seed);
    EXPECT_EQ(wide(Wide(c.text)), Wide(c.expected));
  }
}

std::string Words(int n) {
  static const char* const kWords[] = {"one",      "two",      "three",    "four",      "five",    "six",    "seven",
                                       "eight",    "nine",     "ten",      "eleven",    "twelve",  "thirteen",
                                       "fourteen", "fifteen",  "sixteen",  "seventeen", "eighteen", "nineteen",
                                       "twenty",   "twentyone"};
  std::string text;
  for (int i = 0; i < n; ++i) text += (i ? " " : "") + std::string(kWords[i]);
  return text;
}

class TextReplacersTest : public ::testing::Test {
 protected:
  void SetUp() override { sim::Boot(); }
};

TEST_F(TextReplacersTest, SprocketjawPutsOneFormOfButtInPlaceOfUpToThreeWords) {
  ExpectTable(
      {
          {1, "Hello there", "Hello butt"},  // word 41 % 2 = 1
          {3, "Hello there", "Butt there"},  // word 48 % 2 = 0, capitalised
          {1, "HELLO THERE", "HELLO BUTT"},
          {1, "Trans Rights", "Trans Butt"},
          {3, "Trans Rights", "Butt Rights"},
          {3, "Stop, please.", "Butt, please."},  // the replaced word keeps its comma
          {1, "Plan b", "Plan BUTT"},             // a last character is never looked at: all capitals
          {6, "a  b", "a  b"},                    // 58 % 3 = 1: the empty word between the spaces
          {3, "~r~Hello there", "Butt there"},    // the colour code goes with its word
          {1, "~r~Hello there", "~r~Hello butt"},
          {1, "Hello", "Hello"},
          {1, "GO!", "BUTT!"},
          {3, "Butt Chonglers", "Butt Chonglers"},
          // Ten words allow one pick (41 % 10 = 1), eleven two (8, 9), twenty-one three (20, 8, 13).
          {1, Words(10), "one butt three four five six seven eight nine ten"},
          {1, Words(11), "one two three four five six seven eight butt butt eleven"},
          {1, Words(21),
           "one two three four five six seven eight butt ten eleven twelve thirteen butt fifteen sixteen seventeen "
           "eighteen nineteen twenty butt"},
      },
      &SprocketjawTransformNarrow, &SprocketjawTransformWide);
}

TEST_F(TextReplacersTest, RandomWordPutsEmoteWordsInPlaceOfWordsAndOfInterfaceWords) {
  ExpectTable(
      {
          // After the three picks one emote is drawn at every character looked at: "Hello" takes draws 4 to 8, the
          // 't' of the picked word draw 9 (26962 % 12 = 10, "YEP").
          {1, "Hello there", "Hello YEP"},
          {3, "Hello there", "Prayge there"},
          {1, Words(5), "one Madge three four five"},             // 41 % 5 = 1
          {2, Words(5), "COCK two three four five"},              // picks 0, 1, 3: one counts below six words
          {2, Words(6), "one two POGGERS PepegaAim five six"},    // picks 3, 2, 0: two count below eleven
          {1, "Wasted", "Sadge"},                             // an interface word: the first draw
          {1, "LOADING...", "Sadge"},
          {1, "Wasted!", "Wasted!"},
          {1, "Hello", "Hello"},
      },
      &RandomWordTransformNarrow, &RandomWordTransformWide);
}

TEST_F(TextReplacersTest, UwuifyTurnsRAndLIntoW) {
  ExpectTable(
      {
          {1, "Hello world", "Hewwo wowwd"},
          {1, "Fuck Up World", "Heck Up Wowwd"},
          {1, "what the fuck", "what the heck"},
          {1, "FUCK", "HECK"},
          {1, "~r~Red~w~ lorry", "~r~Wed~w~ wowwy"},  // a colour code is left alone
          {1, "STRING", "STRING"},
          {1, "NUMBR", "NUMBR"},
          {1, std::string(600, 'l'), std::string(513, 'w') + std::string(87, 'l')},  // the tail stays as it was
      },
      &UwuifyTransformNarrow, &UwuifyTransformWide);
}

TEST_F(TextReplacersTest, NyaifyPutsAYAfterEveryNButThatOfTranAndTwan) {
  ExpectTable(
      {
          {1, "Neko Text", "NYeko Text"},
          {1, "nine", "nyinye"},
          {1, "NINE", "NYINYE"},
          {1, "Trans Rights", "Trans Rights"},
          {1, "Twann n", "Twann ny"},  // the n right after "twan" keeps it going; a space ends it
          {1, "TRANS TWAN N", "TRANS TWAN NY"},
          {1, "~n~no", "~n~nyo"},
          {1, "STRING", "STRING"},
          {1, std::string(600, 'a'), std::string(513, 'a')},  // the tail is dropped
      },
      &NyaifyTransformNarrow, &NyaifyTransformWide);
}

TEST_F(TextReplacersTest, WideTextsAreTestedByTheLowByteOfEachCharacter) {
  RuntimeSrand(1);
  EXPECT_EQ(SprocketjawTransformWide(u"Hi \u0141\u0141"), u"Hi BUTT");  // U+0141 reads as 'A'
}

// Longer than the analysis' buffers: the word replacers leave it, drawing nothing.
TEST_F(TextReplacersTest, ATextLongerThanTheWordLimitIsLeftAsItIs) {
  std::string text;
  while (text.size() < kMaxWordAnalysisLength + 1) text += "ab ";
  text.resize(kMaxWordAnalysisLength + 1);
  RuntimeSrand(1);
  EXPECT_EQ(SprocketjawTransformNarrow(text), text);
  EXPECT_EQ(RandomWordTransformWide(Wide(text)), Wide(text));
  EXPECT_EQ(RuntimeRand(), 41);
  text.pop_back();
  EXPECT_NE(SprocketjawTransformNarrow(text), text);
}

TEST_F(TextReplacersTest, GatesPassOnlyTextsThatStartWithACharacterWhileTheirSwitchIsOn) {
  struct Gate {
    const char* name;
    uint8_t* flag;
    const char* (*narrow)(const char*);
    HostAddr (*wide)(HostAddr);
  } const gates[] = {{"Sprocketjaw", &g_bSprocketjaw, &SprocketjawTextNarrow, &SprocketjawTextWide},
                     {"random word", &g_bPepegaText, &RandomWordTextNarrow, &RandomWordTextWide},
                     {"Uwuify", &g_bUwuify, &UwuifyTextNarrow, &UwuifyTextWide},
                     {"Nyaify", &g_bNyaify, &NyaifyTextNarrow, &NyaifyTextWide}};
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.name);
    *g.flag = 0;
    EXPECT_EQ(g.narrow("Real lines run long"), nullptr);
    EXPECT_EQ(g.wide(HostCopy("Real lines run long")), 0u);
    *g.flag = 1;
    EXPECT_EQ(g.narrow(nullptr), nullptr);
    EXPECT_EQ(g.narrow(""), nullptr);
    EXPECT_EQ(g.narrow(" Real lines run long"), nullptr);
    EXPECT_EQ(g.wide(0), 0u);
    EXPECT_EQ(g.wide(HostCopy(" Real lines run long")), 0u);
    EXPECT_NE(g.narrow("Real lines run long"), nullptr);
    EXPECT_NE(g.wide(HostCopy("Real lines run long")), 0u);
    *g.flag = 0;
  }
}

// A random replacement once made stays: the same text gives the same result, where it was, however many texts
// came after it.
TEST_F(TextReplacersTest, CachesKeepEveryResultWhereItWas) {
  g_bSprocketjaw = g_bPepegaText = 1;
  RuntimeSrand(1);
  const char* narrow = RandomWordTextNarrow("Keep this one please");
  const HostAddr source = HostCopy("Keep this one please");
  const HostAddr wide = SprocketjawTextWide(source);
  const std::string narrowText = narrow;
  const std::u16string wideText(HostText(wide));
  for (int i = 0; i < 3000; ++i) {
    const std::string other = "Other text number " + std::to_string(i);
    RandomWordTextNarrow(other.c_str());
    SprocketjawTextWide(HostCopy(other));
  }
  RuntimeSrand(3);
  EXPECT_EQ(RandomWordTextNarrow(std::string("Keep this one please").c_str()), narrow);
  EXPECT_EQ(SprocketjawTextWide(HostCopy("Keep this one please")), wide);
  EXPECT_EQ(narrow, narrowText);
  EXPECT_EQ(HostText(wide), wideText);
  EXPECT_EQ(RuntimeRand(), 48) << "a cached text draws nothing";
}

TEST_F(TextReplacersTest, RandomWordAnswersTheDealsAndEventTextsDirectly) {
  struct Fixed {
    const char *text, *answer;
  } const fixed[] = {{"Engage Event", "Engage COCK"}, {"Deals butt:", "COCK butt:"}, {"Butt done:", "Butt COCK:"},
                     {"Deals Butt", "COCK Butt"},     {"Butt Done", "Butt COCK"}};
  RuntimeSrand(1);
  for (const Fixed& f : fixed) {
    EXPECT_STREQ(RandomWordCachedNarrow(f.text), f.answer);
    EXPECT_EQ(HostText(RandomWordCachedWide(HostCopy(f.text))), Wide(f.answer));
  }
  EXPECT_EQ(RuntimeRand(), 41);
}

// An unbalanced '~' leaves the Sprocketjaw replacer's mode of that width on for the texts after it: they read as
// all capitals. The random-word replacer and the other width keep their own modes.
TEST_F(TextReplacersTest, AnUnbalancedMarkerCarriesOverToTheNextText) {
  g_bSprocketjaw = 1;
  static int run = 0;  // a text of its own each time the test runs: the cache keeps them all
  const std::string marker = "~x" + std::to_string(run++);
  SprocketjawTextNarrow(marker.c_str());
  SprocketjawTextNarrow(marker.c_str());  // from the cache: the mode moves only when a text is analysed
  RuntimeSrand(1);
  EXPECT_EQ(SprocketjawTransformNarrow("hello there"), "hello BUTT");
  RuntimeSrand(1);
  EXPECT_EQ(SprocketjawTransformWide(u"hello there"), u"hello butt");
  RuntimeSrand(3);
  EXPECT_EQ(RandomWordTransformNarrow("hello there"), "Prayge there");
  SprocketjawTransformNarrow("~");
  RuntimeSrand(1);
  EXPECT_EQ(SprocketjawTransformNarrow("hello there"), "hello butt");
}

}  // namespace
