/*
 * Turns INI text into sorted sections of key/value strings and back, with one section at a time as
 * the current one. Parsing fills the map line by line; HasSection and SelectSection move the
 * current section; the getters go through Lookup and the setters, once their argument is text,
 * through Store. Parsing leaves the last header it met as the current section, so a caller selects
 * its own section before it reads or writes. Comment lines and the order of the source text are
 * not kept, so a load followed by a save drops them.
 */
#include "core/ini_file.h"

#include <charconv>

#include "kit/files.h"

namespace {

// Lines are read into a 256-byte buffer: 255 characters and the terminator.
constexpr size_t kMaxLineLength = 255;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A null pointer would make string_view measure a string that is not there, so null becomes an
// empty key or value here.
std::string_view OrEmpty(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// What a text stream gives back when one word is read from it: blanks skipped, then up to the next blank.
std::string FirstWord(std::string_view text) {
  // " \tab cd" gives "ab". Text with nothing but blanks ends with begin == end == size, which
  // substr accepts and turns into the empty string.
  size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  size_t end = begin;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  return std::string(text.substr(begin, end - begin));
}

template <typename T>
std::string DecimalText(T value) {
  // The longest number passed here, a 64-bit unsigned value, has 20 digits. to_chars writes no
  // terminator, so result.ptr marks the end.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// "%g" with 6 significant digits, independent of the process locale.
template <typename T>
std::string GeneralText(T value) {
  // Six digits keep the text short: 0.5 stays "0.5" and 1234567.0 becomes "1.23457e+06".
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

}  // namespace

// The name is kept even when nothing is loaded, because Save falls back to it.
CIniFile::CIniFile(const std::string& fileName, bool load, LineLength lines) : m_FileName(fileName) {
  std::string text;
  if (load && kit::ReadWholeFile(m_FileName, text)) Parse(text, lines);
}

// Adds to what the document already holds: sections the text does not name survive, and keys
// before its first header go to the section that was current.
void CIniFile::Parse(std::string_view text, LineLength lines) {
  // Editors on Windows like to start a file with a UTF-8 byte-order mark; it would hide the first section.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline gives npos, and npos + 1 wraps to 0: nothing would be removed
    // and the loop would not end. The whole rest is taken instead.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Done before the length is checked, so a line of 255 characters ended by CRLF is not counted
    // as over-long.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The rest of an over-long line is dropped rather than read as lines of its own.
    if (lines == kCutLines && line.size() > kMaxLineLength) line = line.substr(0, kMaxLineLength);
    ParseLine(line);
  }
}

void CIniFile::ParseLine(std::string_view line) {
  // The marks count in the first column only; a line with a space before '#' is read as a key
  // line.
  if (line.empty() || line[0] == '#' || line.starts_with("//")) return;

  if (line[0] == '[') {
    // The last non-blank character closes the name, whatever it is; "[" alone gives the empty name.
    size_t end = line.size();
    while (end > 1 && IsBlank(line[end - 1])) --end;
    // "[Main]  " is trimmed to end = 6, and the 4 characters from position 1 give "Main".
    const std::string name(end > 1 ? line.substr(1, end - 2) : std::string_view());
    KeyMap& keys = m_Sections[name];
    keys.clear();  // a repeated section starts over
    // Map nodes do not move when others are added, so this pointer stays good as more sections
    // arrive.
    m_pCurrentSection = &keys;
    return;
  }

  // Leading '=' signs are skipped, so "==a=1" sets key "a"; a line of nothing but '=' has no key.
  const size_t keyBegin = line.find_first_not_of('=');
  if (keyBegin == std::string_view::npos) return;
  const size_t equals = line.find('=', keyBegin);
  // A line with nothing after its '=' sets no key, so a read of that key gives the default unless
  // an earlier line set it.
  if (equals == std::string_view::npos || equals + 1 == line.size()) return;
  if (!m_pCurrentSection) return;
  // Only blanks in front of the key go: "a = 1" stores key "a " with value " 1". A later line with
  // the same key replaces the value.
  std::string_view key = line.substr(keyBegin, equals - keyBegin);
  while (!key.empty() && IsBlank(key.front())) key.remove_prefix(1);
  (*m_pCurrentSection)[std::string(key)] = std::string(line.substr(equals + 1));
}

bool CIniFile::HasSection(const std::string& name) {
  const auto found = m_Sections.find(name);
  if (found == m_Sections.end()) return false;
  m_pCurrentSection = &found->second;
  return true;
}

bool CIniFile::SelectSection(const std::string& name) {
  // try_emplace leaves the keys of an existing section alone and tells in the same search whether
  // it had to create one.
  const auto [where, created] = m_Sections.try_emplace(name);
  m_pCurrentSection = &where->second;
  return created;
}

std::string CIniFile::Lookup(std::string_view key, std::string_view defaultValue) const {
  if (!m_pCurrentSection) return std::string(defaultValue);
  const auto found = m_pCurrentSection->find(key);
  return found == m_pCurrentSection->end() ? std::string(defaultValue) : found->second;
}

bool CIniFile::Store(std::string_view key, std::string_view value) {
  if (!m_pCurrentSection) return false;
  const auto found = m_pCurrentSection->find(key);
  // emplace would keep the old value of an existing key, so it serves new keys only.
  if (found != m_pCurrentSection->end()) found->second.assign(value);
  else m_pCurrentSection->emplace(std::string(key), std::string(value));
  return true;
}

std::string CIniFile::GetValue(const std::string& key, const std::string& defaultValue) const {
  return Lookup(key, defaultValue);
}

std::string CIniFile::GetString(const char* key, const char* defaultValue) const {
  return Lookup(OrEmpty(key), OrEmpty(defaultValue));
}

std::string CIniFile::GetStringStdKey(const std::string& key, const char* defaultValue) const {
  return Lookup(key, OrEmpty(defaultValue));
}

std::string CIniFile::GetStringStdDefault(const char* key, const std::string& defaultValue) const {
  return Lookup(OrEmpty(key), defaultValue);
}

// The key is cut to its first word, so "Score 1" reads "Score". SetStringStreamKey cuts the same
// way, and the two therefore meet at one key.
std::string CIniFile::GetStringStreamKey(const char* key, const char* defaultValue) const {
  return Lookup(FirstWord(OrEmpty(key)), OrEmpty(defaultValue));
}

bool CIniFile::SetValue(const std::string& key, const std::string& value) { return Store(key, value); }

bool CIniFile::SetText(const char* key, const char* value) { return Store(OrEmpty(key), OrEmpty(value)); }

bool CIniFile::SetString(const char* key, const std::string& value) { return Store(OrEmpty(key), value); }

bool CIniFile::SetCString(const char* key, const char* value) { return Store(OrEmpty(key), FirstWord(OrEmpty(value))); }

bool CIniFile::SetStringStreamKey(const char* key, const std::string& value) { return Store(FirstWord(OrEmpty(key)), value); }

bool CIniFile::SetBool(const char* key, bool value) { return SetString(key, value ? "1" : "0"); }

bool CIniFile::SetBoolStdKey(const std::string& key, bool value) { return Store(key, value ? "1" : "0"); }

bool CIniFile::SetInt(const char* key, int32_t value) { return SetString(key, DecimalText(value)); }

bool CIniFile::SetIntStdKey(const std::string& key, int32_t value) { return Store(key, DecimalText(value)); }

bool CIniFile::SetUInt(const char* key, uint32_t value) { return SetString(key, DecimalText(value)); }

bool CIniFile::SetUInt64(const char* key, uint64_t value) { return SetString(key, DecimalText(value)); }

// Stored with six significant digits: 123456.7f reads back as 123457.
bool CIniFile::SetFloat(const char* key, float value) { return SetString(key, GeneralText(value)); }

bool CIniFile::SetDouble(const char* key, double value) { return SetString(key, GeneralText(value)); }

std::string CIniFile::Serialise() const {
  std::string text;
  for (const auto& [name, keys] : m_Sections) {
    // A section that SelectSection created but nobody filled leaves no trace in the text.
    if (keys.empty()) continue;
    text += '[';
    text += name;
    text += "]\r\n";
    for (const auto& [key, value] : keys) {
      text += key;
      text += '=';
      text += value;
      text += "\r\n";
    }
  }
  return text;
}

bool CIniFile::Save(const std::string& path) const {
  return kit::ReplaceFileContents(path.empty() ? m_FileName : path, Serialise());
}
