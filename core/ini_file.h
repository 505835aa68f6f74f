#pragma once
// The INI document through which every settings, save and score file is written: the whole file is read
// into sections of key/value texts, changed in memory and written back whole, sections and keys sorted.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class CIniFile {
 public:
  // std::string orders its bytes as unsigned char, so "Score1" < "Score10" < "Score2" and 0xE9 sorts after 'z'.
  // Keys are looked up by view: a read or a change of a key that exists allocates nothing for its name.
  using KeyMap = std::map<std::string, std::string, std::less<>>;
  using SectionMap = std::map<std::string, KeyMap>;

  // How lines are read: cut to the 255 characters of the settings readers' buffer (the rest of the line is
  // dropped), or whole, for files whose values may be longer (file paths).
  enum LineLength { kCutLines, kWholeLines };

  // With `load`, reads and parses the file; a missing or unreadable file leaves the document empty.
  CIniFile(const std::string& fileName, bool load, LineLength lines = kCutLines);
  ~CIniFile() = default;
  // The current section points into this document's own map; a copy would point into the original.
  CIniFile(const CIniFile&) = delete;
  CIniFile& operator=(const CIniFile&) = delete;

  // True when the section exists; it then becomes current. A miss leaves the current section as it was.
  bool HasSection(const std::string& name);
  // Makes the section current, creating it when missing; true only when it was created.
  bool SelectSection(const std::string& name);

  // Reads of the current section; the default when the key or the current section is missing.
  std::string GetValue(const std::string& key, const std::string& defaultValue) const;
  std::string GetString(const char* key, const char* defaultValue) const;
  std::string GetStringStdKey(const std::string& key, const char* defaultValue) const;
  std::string GetStringStdDefault(const char* key, const std::string& defaultValue) const;
  std::string GetStringStreamKey(const char* key, const char* defaultValue) const;

  // Writes into the current section; false (and nothing changed) when no section is current.
  bool SetValue(const std::string& key, const std::string& value);
  bool SetText(const char* key, const char* value);
  bool SetString(const char* key, const std::string& value);
  bool SetCString(const char* key, const char* value);  // keeps the first word only
  bool SetStringStreamKey(const char* key, const std::string& value);
  bool SetBool(const char* key, bool value);
  bool SetBoolStdKey(const std::string& key, bool value);
  bool SetInt(const char* key, int32_t value);
  bool SetIntStdKey(const std::string& key, int32_t value);
  bool SetUInt(const char* key, uint32_t value);
  bool SetUInt64(const char* key, uint64_t value);
  bool SetFloat(const char* key, float value);
  bool SetDouble(const char* key, double value);

  // Writes the whole document to `path`, or to the file name given at construction when `path` is empty.
  // The old file is replaced only once the new contents are safely on disk; false leaves it untouched.
  bool Save(const std::string& path = "") const;

  // Parses text into the document as a load parses its file, and the text a save writes: for documents that
  // never touch a file.
  void Parse(std::string_view text, LineLength lines = kCutLines);
  std::string Serialise() const;

 private:
  void ParseLine(std::string_view line);
  std::string Lookup(std::string_view key, std::string_view defaultValue) const;
  bool Store(std::string_view key, std::string_view value);

  std::string m_FileName;
  KeyMap* m_pCurrentSection = nullptr;
  SectionMap m_Sections;
};
