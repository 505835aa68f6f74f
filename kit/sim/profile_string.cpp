#include "kit/profile_string.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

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
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::optional<std::string_view> FindValue(std::string_view text, std::string_view section, std::string_view key) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  bool inSection = false;
  while (!text.empty()) {
    // Lines end at CR LF, LF or a CR alone, as the platform's reader takes them.
    const size_t end = text.find_first_of("\r\n");
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line[0] == ';') continue;

    if (line[0] == '[') {
      // Only the first section of a name is searched.
      if (inSection) return std::nullopt;
      const size_t close = line.rfind(']');
      const std::string_view name =
          Trim(close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1));
      inSection = SameIgnoringCase(name, section);
      continue;
    }
    if (!inSection) continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    if (SameIgnoringCase(Trim(line.substr(0, equals)), key)) return Trim(line.substr(equals + 1));
  }
  return std::nullopt;
}

uint32_t CopyOut(std::string_view text, char* buffer, uint32_t size) {
  if (!buffer || size == 0) return 0;
  const size_t length = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<uint32_t>(length);
}

}  // namespace

uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer,
                                 uint32_t size, const char* fileName) {
  std::string contents;
  if (section && key && fileName && ReadWholeFile(fileName, contents)) {
    if (const auto found = FindValue(contents, Trim(section), Trim(key))) {
      std::string_view value = *found;
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
      }
      return CopyOut(value, buffer, size);
    }
  }
  std::string_view fallback = defaultText ? defaultText : "";
  while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
  return CopyOut(fallback, buffer, size);
}

}  // namespace kit
