/*
 * Pins down how CIniFile parses, edits and saves settings files by comparing exact bytes on disk.
 * Tests build a CIniFile with a flag that says whether to load the existing file, pick a section,
 * use getters and setters, and save. The current section is the state to watch: HasSection and
 * SelectSection move it, and reads and writes go to it. Later tests disturb the save with bad
 * paths, a size limit, a link and parallel writers, and expect whole files and no temporary ones.
 */
#include "core/ini_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/sim_fixture.h"

namespace {

using IniFileTest = testing_support::SimTest;

// Temporary files a save left in a folder.
int Leftovers(const std::filesystem::path& folder) {
  // Looks only at the folder's direct entries, so a test that writes into a subfolder has to ask
  // for that folder too.
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    n += entry.path().filename().string().find(".tmp") != std::string::npos ? 1 : 0;
  return n;
}

// What a file turns into after one load and one save.
struct ParseCase {
  const char* name;
  std::string file;
  std::string saved;
};

TEST_F(IniFileTest, LoadingKeepsOnlySectionsAndTheirKeysInByteOrder) {
  const std::string longValue(300, 'v');
  // Section lines lose their trailing blanks and then their last character, whatever it is: "[abc"
  // names section ab, and "[  " shrinks to "[" and names the empty section. Comment marks count
  // only in the first column. In the long row the line has 302 bytes; the cut at 255 leaves "k="
  // and 253 v's, and the other 47 vanish without disturbing the next key.
  const ParseCase cases[] = {
      {"plain", "[Options]\r\nWidth=0.5\r\n", "[Options]\r\nWidth=0.5\r\n"},
      {"lf line ends", "[A]\nx=1\ny=2\n", "[A]\r\nx=1\r\ny=2\r\n"},
      {"no final line end", "[A]\nx=1", "[A]\r\nx=1\r\n"},
      {"a lone cr stays in the value", "[A]\nx=1\r\r\ny=a\rb\n", "[A]\r\nx=1\r\r\ny=a\rb\r\n"},
      {"comments and blank lines", "# top\n\n[A]\n// x=2\n#x=3\nx=1\n\n", "[A]\r\nx=1\r\n"},
      {"indented comment marks are keys", "[A]\n  # note=1\n  // b=2\n", "[A]\r\n# note=1\r\n// b=2\r\n"},
      {"one slash starts a key", "[A]\n/path=1\n", "[A]\r\n/path=1\r\n"},
      {"keys before any section", "x=1\n[A]\ny=2\n", "[A]\r\ny=2\r\n"},
      {"repeated section keeps the last", "[A]\nx=1\n[B]\nz=3\n[A]\ny=2\n", "[A]\r\ny=2\r\n[B]\r\nz=3\r\n"},
      {"repeated key keeps the last", "[A]\nx=1\nx=2\n", "[A]\r\nx=2\r\n"},
      {"equals inside values", "[A]\nkey=a=b\n", "[A]\r\nkey=a=b\r\n"},
      {"leading equals skipped", "[A]\n==k=v\n", "[A]\r\nk=v\r\n"},
      {"spaces around equals kept", "[A]\na = b\n", "[A]\r\na = b\r\n"},
      {"blank-only value kept", "[A]\nkey=   \n", "[A]\r\nkey=   \r\n"},
      {"lines without a pair ignored", "[A]\nkey=\nkey\n=value\n===\n", ""},
      {"empty key from blanks", "[A]\n  =x\n", "[A]\r\n=x\r\n"},
      {"indented section line is no section", "[A]\n  [B]\nx=1\n", "[A]\r\nx=1\r\n"},
      {"trailing blanks after section", "[Options]  \t\r\nx=1\n", "[Options]\r\nx=1\r\n"},
      {"inner blanks of a section name", "[ A b ]\nx=1\n", "[ A b ]\r\nx=1\r\n"},
      {"last character closes the name", "[abc\nx=1\n", "[ab]\r\nx=1\r\n"},
      {"empty section name", "[]\nx=1\n", "[]\r\nx=1\r\n"},
      {"bracket alone is the empty name", "[A]\nx=1\n[  \ny=2\n", "[]\r\ny=2\r\n[A]\r\nx=1\r\n"},
      {"empty sections not written", "[A]\n[B]\nx=1\n", "[B]\r\nx=1\r\n"},
      {"byte-order mark skipped", "\xEF\xBB\xBF[A]\nx=1\n", "[A]\r\nx=1\r\n"},
      {"prefixes sort first", "[S]\nScore2=c\nScore10=b\nScore1=a\n", "[S]\r\nScore1=a\r\nScore10=b\r\nScore2=c\r\n"},
      {"upper case before lower case", "[a]\nx=1\n[Z]\ny=2\n", "[Z]\r\ny=2\r\n[a]\r\nx=1\r\n"},
      {"non-ascii bytes sort after ascii", "[A]\n\xC3\xA9t\xC3\xA9=1\nzebra=2\n", "[A]\r\nzebra=2\r\n\xC3\xA9t\xC3\xA9=1\r\n"},
      {"long lines cut at 255", "[A]\nk=" + longValue + "\nnext=1\n",
       "[A]\r\nk=" + longValue.substr(0, 253) + "\r\nnext=1\r\n"},
      {"nothing at all", "", ""},
  };
  for (const auto& c : cases) {
    WriteGameFile("in.ini", c.file);
    // The result goes to a second name, so the comparison sees what Save wrote and not the input.
    // All rows share out.ini, so a save must also replace the previous row's text completely.
    CIniFile ini("in.ini", true);
    EXPECT_TRUE(ini.Save("out.ini")) << c.name;
    EXPECT_EQ(ReadGameFile("out.ini"), c.saved) << c.name;
  }
}

TEST_F(IniFileTest, ReadsGoToTheCurrentSection) {
  WriteGameFile("in.ini", "[A]\nx=1\na = b\n[B]\nx=2\n");
  CIniFile ini("in.ini", true);
  // Right after loading, the file's last section is current.
  EXPECT_EQ(ini.GetString("x", "none"), "2");
  // A successful HasSection also makes that section current, which is why x now reads 1 and not 2.
  EXPECT_TRUE(ini.HasSection("A"));
  EXPECT_EQ(ini.GetValue("x", "none"), "1");
  // The line "a = b" is split at the equals sign without trimming, so the key is "a " and the
  // value " b".
  EXPECT_EQ(ini.GetString("a", "none"), "none");
  EXPECT_EQ(ini.GetString("a ", "none"), " b");
  // A miss leaves the current section alone, so the reads after it still come from A.
  EXPECT_FALSE(ini.HasSection("Missing"));
  EXPECT_EQ(ini.GetStringStdKey("x", "none"), "1");  // still A
  EXPECT_EQ(ini.GetStringStdDefault("y", "dflt"), "dflt");
  EXPECT_EQ(ini.GetStringStreamKey("  x trailing words", "none"), "1");
  EXPECT_FALSE(ini.HasSection("a"));  // names are case-sensitive
}

TEST_F(IniFileTest, WithoutACurrentSectionReadsGiveTheDefaultAndSetsFail) {
  CIniFile ini("new.ini", false);
  EXPECT_EQ(ini.GetString("x", "dflt"), "dflt");
  EXPECT_FALSE(ini.SetValue("x", "1"));
  EXPECT_FALSE(ini.SetInt("x", 1));
  // Looking for a section does not create it, so the setter after this still has nowhere to write.
  EXPECT_FALSE(ini.HasSection("A"));
  EXPECT_FALSE(ini.SetBool("x", true));
  // True here means the section was created. The second call returns false yet leaves A current,
  // as the SetValue after it shows, so false must not be taken for a failure.
  EXPECT_TRUE(ini.SelectSection("A"));
  EXPECT_FALSE(ini.SelectSection("A"));  // false: it exists now
  EXPECT_TRUE(ini.SetValue("x", "1"));
}

TEST_F(IniFileTest, SettersWriteTheirTextForm) {
  CIniFile ini("typed.ini", false);
  ini.SelectSection("T");
  // Captureless lambdas convert to function pointers, so one table can drive setters with
  // different argument types. Floating-point values keep six significant digits: 1234567.0 becomes
  // 1.23457e+06, and 0.1f prints as 0.1 because its error lies further right. SetCString stores
  // only the first word, while SetText and SetString keep blanks. The lowest int is written as a
  // subtraction because 2147483648 does not fit in an int.
  struct Case {
    const char* key;
    bool (*set)(CIniFile&, const char*);
    const char* stored;
  } cases[] = {
      {"BoolTrue", [](CIniFile& f, const char* k) { return f.SetBool(k, true); }, "1"},
      {"BoolFalse", [](CIniFile& f, const char* k) { return f.SetBoolStdKey(k, false); }, "0"},
      {"Int", [](CIniFile& f, const char* k) { return f.SetInt(k, -2147483647 - 1); }, "-2147483648"},
      {"IntStd", [](CIniFile& f, const char* k) { return f.SetIntStdKey(k, 7); }, "7"},
      {"UInt", [](CIniFile& f, const char* k) { return f.SetUInt(k, 4294967295u); }, "4294967295"},
      {"UInt64", [](CIniFile& f, const char* k) { return f.SetUInt64(k, 18446744073709551615ull); },
       "18446744073709551615"},
      {"FloatHalf", [](CIniFile& f, const char* k) { return f.SetFloat(k, 0.5f); }, "0.5"},
      {"FloatOne", [](CIniFile& f, const char* k) { return f.SetFloat(k, 1.0f); }, "1"},
      {"FloatTenth", [](CIniFile& f, const char* k) { return f.SetFloat(k, 0.1f); }, "0.1"},
      {"FloatWidth", [](CIniFile& f, const char* k) { return f.SetFloat(k, 0.239f); }, "0.239"},
      {"FloatInterval", [](CIniFile& f, const char* k) { return f.SetFloat(k, 30000.0f); }, "30000"},
      {"FloatBig", [](CIniFile& f, const char* k) { return f.SetFloat(k, 100000000.0f); }, "1e+08"},
      {"FloatNegative", [](CIniFile& f, const char* k) { return f.SetFloat(k, -2.5f); }, "-2.5"},
      {"DoubleRounded", [](CIniFile& f, const char* k) { return f.SetDouble(k, 1234567.0); }, "1.23457e+06"},
      {"DoubleSmall", [](CIniFile& f, const char* k) { return f.SetDouble(k, 0.00001); }, "1e-05"},
      {"DoubleInterval", [](CIniFile& f, const char* k) { return f.SetDouble(k, 0.025); }, "0.025"},
      {"CStringWord", [](CIniFile& f, const char* k) { return f.SetCString(k, "My Channel"); }, "My"},
      {"CStringPath", [](CIniFile& f, const char* k) { return f.SetCString(k, "Models/big car.obj"); }, "Models/big"},
      {"CStringLead", [](CIniFile& f, const char* k) { return f.SetCString(k, " \tabc"); }, "abc"},
      {"CStringBlank", [](CIniFile& f, const char* k) { return f.SetCString(k, "   "); }, ""},
      {"Text", [](CIniFile& f, const char* k) { return f.SetText(k, "My Channel"); }, "My Channel"},
      {"String", [](CIniFile& f, const char* k) { return f.SetString(k, " a b "); }, " a b "},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.set(ini, c.key)) << c.key;
    EXPECT_EQ(ini.GetString(c.key, "missing"), c.stored) << c.key;
  }
  EXPECT_TRUE(ini.SetStringStreamKey(" Stream key", "v w"));
  EXPECT_EQ(ini.GetString("Stream", "missing"), "v w");

  // Every value reads back the same after a save and a load, except the empty one, which a load drops.
  ASSERT_TRUE(ini.Save());
  CIniFile again("typed.ini", true);
  ASSERT_TRUE(again.HasSection("T"));
  for (const auto& c : cases) {
    EXPECT_EQ(again.GetString(c.key, "missing"), *c.stored ? c.stored : "missing") << c.key;
  }
  EXPECT_EQ(again.GetString("Stream", "missing"), "v w");
}

TEST_F(IniFileTest, SettersGoToTheLastSectionOfALoadedFile) {
  WriteGameFile("s.ini", "[A]\nx=1\n[B]\ny=2\n");
  CIniFile ini("s.ini", true);
  // No section has been selected by hand, so z joins y in B, the last section read.
  ini.SetInt("z", 3);
  ini.SelectSection("C");  // never given a key, so never written
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(ReadGameFile("s.ini"), "[A]\r\nx=1\r\n[B]\r\ny=2\r\nz=3\r\n");
}

TEST_F(IniFileTest, SavingAnUnchangedDocumentRewritesItInItsOwnForm) {
  const std::string canonical = "[Scores]\r\nScore1=10\r\nScore10=5\r\nScore2=7\r\n[Z]\r\nk=v\r\n";
  WriteGameFile("Pandrel/scores.ini", canonical);
  CIniFile ini("Pandrel\\scores.ini", true);  // the module's paths mix both separators
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(ReadGameFile("Pandrel/scores.ini"), canonical);
  EXPECT_EQ(Leftovers(GameDir() / "Pandrel"), 0);
}

TEST_F(IniFileTest, AWriterThatDoesNotLoadReplacesTheWholeFile) {
  WriteGameFile("w.ini", "[Old]\nx=1\n");
  // With false the constructor leaves the existing file unread, so the save below drops [Old].
  // Changing one key of a file needs true.
  CIniFile ini("w.ini", false);
  ini.SelectSection("New");
  ini.SetValue("y", "2");
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(ReadGameFile("w.ini"), "[New]\r\ny=2\r\n");
}

TEST_F(IniFileTest, AMissingFileLoadsEmpty) {
  CIniFile ini("nothing/here.ini", true);
  EXPECT_FALSE(ini.HasSection(""));
  EXPECT_EQ(ini.GetString("x", "dflt"), "dflt");
}

TEST_F(IniFileTest, AFailedSaveReportsFalseAndLeavesTheOldFileWhole) {
  WriteGameFile("plain-file", "x");
  std::filesystem::create_directories(GameDir() / "a-folder.ini");
  const char* targets[] = {
      "no-such-folder/x.ini",    // folder missing
      "plain-file/x.ini",        // a file where the folder should be
      "/proc/trennic-test.ini",  // a folder nobody may write into
      "a-folder.ini",            // the name is taken by a folder
  };
  // One document with real content serves all four paths, so a false comes from the target and not
  // from having nothing to write.
  CIniFile ini("unused.ini", false);
  ini.SelectSection("A");
  ini.SetValue("x", "1");
  for (const char* target : targets) {
    EXPECT_FALSE(ini.Save(target)) << target;
  }
  EXPECT_FALSE(std::filesystem::exists(GameDir() / "no-such-folder"));
  EXPECT_TRUE(std::filesystem::is_directory(GameDir() / "a-folder.ini"));
  EXPECT_EQ(ReadGameFile("plain-file"), "x");
  EXPECT_EQ(Leftovers(GameDir()), 0);
}

TEST_F(IniFileTest, ADiskThatFillsUpMidSaveLeavesTheOldFileWhole) {
  const std::string old = "[Achievements]\r\nflying_cars_10km=1\r\n";
  WriteGameFile("Pandrel/Achievements.ini", old);
  CIniFile ini("Pandrel/Achievements.ini", true);
  ini.SelectSection("Big");
  // These lines alone take 25,780 bytes, far past the 4,096-byte limit set below.
  for (int i = 0; i < 2000; ++i) ini.SetInt(("Key" + std::to_string(i)).c_str(), i);

  // A file-size limit makes writes fail part way, as a full disk does.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  rlimit small = limit;
  // Only the soft limit drops, so the process may raise it again. Crossing it sends SIGXFSZ, which
  // by default ends the program; with the signal ignored, the write returns an error that Save can
  // report.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = ini.Save();
  // The limit covers the whole process, so it is put back before the checks and before another
  // test writes files.
  setrlimit(RLIMIT_FSIZE, &limit);

  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadGameFile("Pandrel/Achievements.ini"), old);
  EXPECT_EQ(Leftovers(GameDir() / "Pandrel"), 0);
}

TEST_F(IniFileTest, ASavedSymbolicLinkStaysALinkAndItsTargetGetsTheContents) {
  WriteGameFile("Shared/Trennic.ini", "[Options]\r\nx=1\r\n");
  // The link's text is relative and is resolved from the folder that holds the link, not from the
  // working directory.
  std::filesystem::create_symlink("Shared/Trennic.ini", GameDir() / "Trennic.ini");
  CIniFile ini("Trennic.ini", true);
  EXPECT_EQ(ini.GetString("x", ""), "1");
  ini.SetValue("x", "2");
  ASSERT_TRUE(ini.Save());
  // Renaming a finished temporary file over the link's own name would replace the link with a
  // plain file, so the save has to reach the target behind it.
  EXPECT_TRUE(std::filesystem::is_symlink(GameDir() / "Trennic.ini"));
  EXPECT_EQ(ReadGameFile("Shared/Trennic.ini"), "[Options]\r\nx=2\r\n");
  EXPECT_EQ(Leftovers(GameDir()), 0);
  EXPECT_EQ(Leftovers(GameDir() / "Shared"), 0);
}

// Two writers saving one file at the same moment: each save is whole, the file is one of them, never a mix.
TEST_F(IniFileTest, WritersSavingOneFileAtOnceNeverMixTheirBytes) {
  constexpr int kWriters = 4, kSaves = 40;
  std::vector<std::string> expected(kWriters);
  std::atomic<int> failed = 0;
  std::vector<std::thread> writers;
  // Values tell the writers apart: Key7 is 7 for writer 0 and 2007 for writer 2. Since i stays
  // below 1000, no two writers share a value, and a file with lines from two of them matches no
  // expected text.
  const auto document = [](int w, const char* path) {
    auto ini = std::make_unique<CIniFile>(path, false);
    ini->SelectSection("Writer");
    for (int i = 0; i < 500; ++i) ini->SetInt(("Key" + std::to_string(i)).c_str(), w * 1000 + i);
    return ini;
  };
  // Saving each document alone first gives the exact bytes to compare with, before any thread
  // starts.
  for (int w = 0; w < kWriters; ++w) {
    const std::string alone = "alone" + std::to_string(w) + ".ini";
    ASSERT_TRUE(document(w, alone.c_str())->Save());
    expected[w] = ReadGameFile(alone);
  }
  for (int w = 0; w < kWriters; ++w) {
    // Takes w by value because the loop goes on changing it while the thread runs; the locals
    // taken by reference outlive the threads, which are joined below.
    writers.emplace_back([&, w] {
      const auto ini = document(w, "shared.ini");
      for (int i = 0; i < kSaves; ++i) failed += ini->Save() ? 0 : 1;
    });
  }
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(failed, 0);
  const std::string file = ReadGameFile("shared.ini");
  EXPECT_NE(std::find(expected.begin(), expected.end(), file), expected.end()) << file.size();
  EXPECT_EQ(Leftovers(GameDir()), 0);
}

}  // namespace
