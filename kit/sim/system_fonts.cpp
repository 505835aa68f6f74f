// Windows system fonts the module names, mapped to Debian's metric-compatible fonts.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "kit/system_fonts.h"

namespace kit {
namespace {

struct FontSubstitute {
  const char* windowsName;  // lower case
  const char* file;         // under the system's TrueType folder
};
constexpr FontSubstitute kSubstitutes[] = {
    {"calibri.ttf", "crosextra/Carlito-Regular.ttf"},
    {"calibrib.ttf", "crosextra/Carlito-Bold.ttf"},
    {"calibrii.ttf", "crosextra/Carlito-Italic.ttf"},
    {"calibriz.ttf", "crosextra/Carlito-BoldItalic.ttf"},
};

}  // namespace

// Only the file name counts, in any case and whatever its folder: "C:\Fonts\CALIBRIB.TTF" becomes
// "calibrib.ttf" and gives crosextra/Carlito-Bold.ttf under TRENNIC_FONT_DIR. An empty result
// means the name has no substitute or its file isn't there.
std::string SystemFontFile(std::string_view windowsPath) {
  const size_t slash = windowsPath.find_last_of("\\/");
  // Without a separator the whole argument is the name.
  std::string name(slash == std::string_view::npos ? windowsPath : windowsPath.substr(slash + 1));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& substitute : kSubstitutes) {
    if (name != substitute.windowsName) continue;
    const std::filesystem::path file = std::filesystem::path(TRENNIC_FONT_DIR) / substitute.file;
    // With an error code the check doesn't throw; a failure counts as no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file.string() : std::string();
  }
  return {};
}

}  // namespace kit
