/*
 * Checks how a single value is looked up in an INI file: which line is matched, how blanks and
 * quotes are stripped, when the default is used and how the result is fitted to the caller's
 * buffer. The tests put a file in the game directory, by hand or through CIniFile, and then read
 * it through a helper that returns both the text and the reported length. The file has to be
 * written before the read, and before a snapshot of it is built. The large table runs each case
 * through the plain call and the snapshot, so the two have to agree.
 */
#include "kit/profile_string.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ini_file.h"
#include "tests/support/sim_fixture.h"

namespace {

using ProfileStringTest = testing_support::SimTest;

struct Read {
  std::string text;
  uint32_t length;
};

// The size passed on may be smaller than the real buffer but must not exceed its 300 bytes. The
// text is taken up to the first NUL, so the call under test has to terminate it.
Read ReadKey(const char* section, const char* key, const char* fallback, const char* file, uint32_t size = 256) {
  char buffer[300];
  // The filler makes a missing terminator visible: the text would then run on into '#' characters.
  std::fill(std::begin(buffer), std::end(buffer), '#');
  const uint32_t length = kit::GetPrivateProfileString(section, key, fallback, buffer, size, file);
  return {std::string(buffer), length};
}

TEST_F(ProfileStringTest, ReadsOneKeyAsWindowsDoes) {
  // Longer than the 256-byte buffer, so 255 characters and the terminator are what fits.
  const std::string longValue(300, 'v');
  // Lookups that find nothing expect "dflt", while a key that exists with nothing after the equals
  // sign expects an empty text, which keeps the two outcomes apart.
  struct Case {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"exact", "[Options]\r\nWidth=0.5\r\n", "Options", "Width", "0.5"},
      {"names ignore case", "[OPTIONS]\nwidth=0.5\n", "options", "WIDTH", "0.5"},
      {"blanks around names and values", "  [ Options ]  \n\t Width \t=  0.5  \r\n", "Options", "Width", "0.5"},
      {"blanks inside a value stay", "[A]\nName = My Channel \n", "A", "Name", "My Channel"},
      {"double quotes removed", "[A]\nName=\"My Channel\"\n", "A", "Name", "My Channel"},
      {"single quotes removed", "[A]\nName='x y'\n", "A", "Name", "x y"},
      {"blanks inside quotes stay", "[A]\nName=\" padded \"\n", "A", "Name", " padded "},
      {"unpaired quote stays", "[A]\nName=\"open\n", "A", "Name", "\"open"},
      {"mixed quotes stay", "[A]\nName=\"x'\n", "A", "Name", "\"x'"},
      {"a lone quote stays", "[A]\nName=\"\n", "A", "Name", "\""},
      {"empty quotes give empty", "[A]\nName=\"\"\n", "A", "Name", ""},
      {"first key wins", "[A]\nx=1\nx=2\n", "A", "x", "1"},
      {"first section wins", "[A]\nx=1\n[B]\ny=5\n[A]\nx=3\ny=4\n", "A", "x", "1"},
      {"later repeat of a section is not searched", "[A]\nx=1\n[a]\ny=4\n", "A", "y", "dflt"},
      {"semicolon comment", "[A]\n;x=1\nx=2\n", "A", "x", "2"},
      {"hash line is another key", "[A]\n# x=1\n#x=3\n", "A", "x", "dflt"},
      {"keys of another section", "[A]\nx=1\n[B]\n", "B", "x", "dflt"},
      {"key before any section", "x=1\n[A]\n", "A", "x", "dflt"},
      {"missing section", "[A]\nx=1\n", "C", "x", "dflt"},
      {"line without equals", "[A]\nx\n", "A", "x", "dflt"},
      {"empty value is not the default", "[A]\nx=\n", "A", "x", ""},
      {"blank value is empty", "[A]\nx=   \n", "A", "x", ""},
      {"equals inside values", "[A]\nx=a=b\n", "A", "x", "a=b"},
      {"long values cut at 255", "[A]\nx=" + longValue + "\n", "A", "x", longValue.substr(0, 255)},
      {"byte-order mark", "\xEF\xBB\xBF[A]\nx=1\n", "A", "x", "1"},
      {"CR alone ends a line", "[A]\rx=1\ry=2\r", "A", "y", "2"},
      {"CR alone ends a section line", "[B]\rx=0\r[A]\rx=1", "A", "x", "1"},
      {"CR alone ends a value", "[A]\rx=1\ry=2", "A", "x", "1"},
      {"CR LF, LF and CR mixed", "[A]\r\nx=1\ny=2\rz=3\r\n", "A", "z", "3"},
      {"a line after a CR is no part of a comment", "[A]\r;note\rx=4\r", "A", "x", "4"},
  };
  for (const auto& c : cases) {
    WriteGameFile("p.ini", c.file);
    const Read got = ReadKey(c.section, c.key, "dflt", "p.ini");
    EXPECT_EQ(got.text, c.expected) << c.name;
    // The returned length counts the characters copied, without the terminator.
    EXPECT_EQ(got.length, c.expected.size()) << c.name;
    // A loader's snapshot of the file answers alike.
    char buffer[256];
    // Built inside the loop, after the write, because p.ini holds another text in each case.
    const kit::ProfileSnapshot snapshot("p.ini");
    EXPECT_EQ(snapshot.GetString(c.section, c.key, "dflt", buffer, sizeof buffer), c.expected.size()) << c.name;
    EXPECT_EQ(std::string(buffer), c.expected) << c.name << " (snapshot)";
  }
}

TEST_F(ProfileStringTest, TheDefaultAndTheBufferSize) {
  WriteGameFile("Velmora/p.ini", "[A]\r\nx=abcdef\r\n");
  // An absolute path with both separators, and names matched without regard to case.
  const std::string path = GameDir().string() + "\\velmora/P.INI";
  EXPECT_EQ(ReadKey("A", "x", "", path.c_str()).text, "abcdef");

  // Four bytes hold three characters and the terminator, so "abcdef" becomes "abc" and the length
  // is 3, not the full 6.
  const Read cut = ReadKey("A", "x", "", "Velmora/p.ini", 4);
  EXPECT_EQ(cut.text, "abc");
  EXPECT_EQ(cut.length, 3u);
  // With one byte there is room for the terminator alone.
  const Read one = ReadKey("A", "x", "", "Velmora/p.ini", 1);
  EXPECT_EQ(one.text, "");
  EXPECT_EQ(one.length, 0u);

  const Read missingFile = ReadKey("A", "x", "fallback  ", "nowhere.ini");
  EXPECT_EQ(missingFile.text, "fallback");  // trailing blanks of the default go
  EXPECT_EQ(missingFile.length, 8u);
  EXPECT_EQ(ReadKey("A", "x", nullptr, "nowhere.ini").text, "");
  // The default obeys the buffer size as well: five bytes keep "long" and its terminator.
  EXPECT_EQ(ReadKey("A", "x", "long default", "nowhere.ini", 5).text, "long");
  // A null section or key name gets the default, although the file exists and holds x.
  EXPECT_EQ(ReadKey(nullptr, "x", "d", "Velmora/p.ini").text, "d");
  EXPECT_EQ(ReadKey("A", nullptr, "d", "Velmora/p.ini").text, "d");

  // With size 0 not even a terminator may be written, so the byte must keep its value.
  char untouched = '#';
  EXPECT_EQ(kit::GetPrivateProfileString("A", "x", "", &untouched, 0, "Velmora/p.ini"), 0u);
  EXPECT_EQ(untouched, '#');
}

TEST_F(ProfileStringTest, ReadsWhatTheIniDocumentWrites) {
  CIniFile ini("w.ini", false);
  ini.SelectSection("TrainerSettings");
  ini.SetString("Width", "0.239000");
  ini.SetFloat("Text", 0.97f);
  ini.SetText("Channel", "my channel");
  ini.SetString("Padded", "  x  ");
  // Score10 is stored ahead of Score1, so a lookup that matched only the start of a name would
  // return "b" for Score1.
  ini.SetString("Score10", "b");
  ini.SetString("Score1", "a");
  ini.SelectSection("Other");
  ini.SetInt("Width", 5);
  // The reader works from the file, so nothing set above can be seen before the save succeeds.
  ASSERT_TRUE(ini.Save());
  // Padded was set with blanks around it and reads back as "x", since blanks outside quotes are
  // dropped. Width exists in both sections and must come from the one asked for.
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"TrainerSettings", "Width", "0.239000"}, {"trainersettings", "text", "0.97"},
      {"TrainerSettings", "Channel", "my channel"}, {"TrainerSettings", "Padded", "x"},
      {"TrainerSettings", "Score1", "a"},       {"TrainerSettings", "Score10", "b"},
      {"Other", "Width", "5"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadKey(c.section, c.key, "", "w.ini").text, c.expected) << c.key;
}

}  // namespace
