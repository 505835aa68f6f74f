#include "core/settings_load.h"

void LoadAllSettings() {}
