#pragma once
// What the INI format cannot carry through a save, for the targets that check that a save reads back as it was
// written.
#include <string_view>

namespace fuzz_support {

inline bool IsIniBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Keys that the format cannot carry through a save: the empty key ("=x" reads back as nothing) and keys that
// would read back as a comment or a section line (" [A]x=1" holds the key "[A]x"). A document holding one is
// lossy by design. A byte-order mark before the first line is passed over, as the parser does.
inline bool HasUnwritableKey(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line[0] == '#' || line[0] == '[' || line.starts_with("//")) continue;
    const size_t begin = line.find_first_not_of('=');
    if (begin == std::string_view::npos) continue;
    std::string_view key = line.substr(begin, line.find('=', begin) - begin);
    while (!key.empty() && IsIniBlank(key.front())) key.remove_prefix(1);
    if (key.empty() || key[0] == '#' || key[0] == '[' || key.starts_with("//")) return true;
  }
  return false;
}

}  // namespace fuzz_support
