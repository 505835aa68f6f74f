#pragma once
// The start-up load of every trainer setting, once, on the first frame.
#include <cstdint>
#include <vector>

void LoadAllSettings();
// The keys of the main settings file's Options section, in the order the start-up load reads them.
std::vector<const char*> OptionKeyNames();
