// The single plug-in object. This file is linked last so that every other global of the module is built
// before the constructor installs the redirections.
#include "core/plugin.h"

CTrainerPlugin g_TrainerPlugin;
