#pragma once
// System fonts named by their Windows path ("c:\Windows\Fonts\Calibrib.ttf").
#include <string>
#include <string_view>

namespace kit {

// The file to open for a system font; where the platform lacks it, a metric-compatible substitute.
// Empty when there is neither.
std::string SystemFontFile(std::string_view windowsPath);

}  // namespace kit
