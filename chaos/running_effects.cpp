#include "chaos/running_effects.h"

std::set<std::string> g_RunningEffectNames;

bool IsEffectActive(const char* name, bool, bool, bool) { return g_RunningEffectNames.count(name) != 0; }
