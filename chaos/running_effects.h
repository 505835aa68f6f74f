#pragma once
// Queries over the running chaos effects.
#include <set>
#include <string>

// Whether an effect of this display name runs (the three flags refine the match).
bool IsEffectActive(const char* name, bool a, bool b, bool c);

// Until the active-effect slots exist, the names that count as running (tests set it).
extern std::set<std::string> g_RunningEffectNames;
