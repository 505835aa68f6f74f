/*
 * Looks up values by section and key in the text of an INI-style file and copies them into a
 * caller's buffer. GetPrivateProfileString reads the file again on each call, while
 * ProfileSnapshot reads it once and answers from a map. Both go through WalkKeys and Answer, so
 * they parse, unquote, truncate and fall back alike. Found values are views into the file's text,
 * so that string must outlive them and stay unchanged until Answer has copied them out.
 */
#include "kit/profile_string.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "kit/files.h"

namespace kit {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter: std::tolower is undefined for a negative char, which bytes above 127 can
    // be.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// Walks the keys of the first section of every name, in file order; `visit` returns false to stop.
template <typename Visit>
void WalkKeys(std::string_view text, Visit visit) {
  // A UTF-8 byte order mark would hide the '[' of a section on the first line, and that section's
  // keys would be skipped.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string section;
  bool skipping = true;  // keys before any section belong to none
  std::unordered_map<std::string, bool> seen;
  while (!text.empty()) {
    // Lines end at CR LF, LF or a CR alone, as the platform's reader takes them.
    const size_t end = text.find_first_of("\r\n");
    const std::string_view line = Trim(text.substr(0, end));
    // CR LF is cut at the CR, which leaves an empty line before the LF; the check below drops it.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line[0] == ';') continue;

    if (line[0] == '[') {
      // The last ']' closes the name, so "[a]b]" is section "a]b" and text after it is ignored.
      // Without one, the rest of the line is the name.
      const size_t close = line.rfind(']');
      section = Lowered(Trim(close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1)));
      // Only the first section of a name is searched.
      skipping = !seen.emplace(section, true).second;
      continue;
    }
    if (skipping) continue;
    // The first '=' splits the line: "a=b=c" gives key "a" and value "b=c".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    if (!visit(section, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)))) return;
  }
}

// Stops at the first matching key. A key with nothing after its '=' counts as found with an empty
// value, so the default isn't used.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section, std::string_view key) {
  const std::string wanted = Lowered(section);
  std::optional<std::string_view> found;
  WalkKeys(text, [&](const std::string& name, std::string_view k, std::string_view value) {
    if (name == wanted && SameIgnoringCase(k, key)) found = value;
    return !found;
  });
  return found;
}

uint32_t CopyOut(std::string_view text, char* buffer, uint32_t size) {
  if (!buffer || size == 0) return 0;
  // Keeps one byte for the terminator: "abcdef" with size 4 is stored as "abc" and returns 3.
  const size_t length = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<uint32_t>(length);
}

// The found value without a pair of equal quotes around it, or the default without its trailing blanks.
uint32_t Answer(std::optional<std::string_view> found, const char* defaultText, char* buffer, uint32_t size) {
  if (found) {
    std::string_view value = *found;
    // The length check keeps a lone quote from counting as its own partner. Blanks inside the
    // quotes survive, since trimming came earlier.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return CopyOut(value, buffer, size);
  }
  std::string_view fallback = defaultText ? defaultText : "";
  while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
  return CopyOut(fallback, buffer, size);
}

}  // namespace

uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer,
                                 uint32_t size, const char* fileName) {
  // Declared outside the condition because the found view points into it until Answer returns.
  std::string contents;
  std::optional<std::string_view> found;
  if (section && key && fileName && ReadWholeFile(fileName, contents)) found = FindValue(contents, Trim(section), Trim(key));
  return Answer(found, defaultText, buffer, size);
}

// Section and key lowered, joined by a character no name holds.
struct ProfileSnapshot::Keys {
  std::string contents;
  std::unordered_map<std::string, std::string_view> values;
  static std::string Name(std::string_view section, std::string_view key) {
    return Lowered(section) + '\n' + Lowered(key);
  }
};

// A null or unreadable file leaves the map empty, so every lookup gives its default.
ProfileSnapshot::ProfileSnapshot(const char* fileName) : keys_(std::make_unique<Keys>()) {
  if (!fileName || !ReadWholeFile(fileName, keys_->contents)) return;
  WalkKeys(keys_->contents, [&](const std::string& section, std::string_view key, std::string_view value) {
    keys_->values.emplace(section + '\n' + Lowered(key), value);  // the first key of a name wins
    return true;
  });
}

// Defined here, where Keys is complete, as the unique_ptr needs to delete it.
ProfileSnapshot::~ProfileSnapshot() = default;

uint32_t ProfileSnapshot::GetString(const char* section, const char* key, const char* defaultText, char* buffer,
                                    uint32_t size) const {
  std::optional<std::string_view> found;
  if (section && key) {
    // Trimmed and lowered like the stored names, or the exact map lookup would miss.
    const auto it = keys_->values.find(Keys::Name(Trim(section), Trim(key)));
    if (it != keys_->values.end()) found = it->second;
  }
  return Answer(found, defaultText, buffer, size);
}

}  // namespace kit
