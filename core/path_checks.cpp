#include "core/path_checks.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>
#include <string>

#include "core/log.h"
#include "kit/files.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// Windows opens these devices whatever folder, extension or trailing blanks and dots the name has.
bool IsDeviceName(std::string_view component) {
  component = component.substr(0, component.find('.'));
  while (!component.empty() && component.back() == ' ') component.remove_suffix(1);
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (SameIgnoringCase(component, device)) return true;
  if (component.size() != 4 || component[3] < '1' || component[3] > '9') return false;
  return SameIgnoringCase(component.substr(0, 3), "COM") || SameIgnoringCase(component.substr(0, 3), "LPT");
}

}  // namespace

bool IsNetworkOrDevicePath(std::string_view path) {
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return true;
  // A drive ("C:") stands before the first component.
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) path.remove_prefix(2);
  while (!path.empty()) {
    const size_t end = std::find_if(path.begin(), path.end(), IsSeparator) - path.begin();
    if (IsDeviceName(path.substr(0, end))) return true;
    path.remove_prefix(std::min(end + 1, path.size()));
  }
  return false;
}

bool RefuseNetworkOrDevicePath(std::string_view path) {
  // The text first: asking the file system about a network path is what signs in to the host.
  if (!IsNetworkOrDevicePath(path) && !kit::IsSpecialFile(path)) return false;
  static std::mutex mutex;
  static std::set<std::string, std::less<>> logged;
  std::lock_guard lock(mutex);
  if (logged.insert(std::string(path)).second)
    AppendToLog("Refused to open a network or device path: " + std::string(path));
  return true;
}
