#pragma once
// The chaos effects the minigames start themselves: a line cleared in chat Tetris, Snake's punishments. Their
// families include this header to name them too.
#include "chaos/effect_handle.h"

inline constinit EffectHandle kSpawnExtremeGrieferJesusEffect{"Spawn Extreme Griefer Jesus"};
inline constinit EffectHandle kForcedGeoguessrEffect{"Forced Geoguessr"};
inline constinit EffectHandle kKillPlayerEffect{"Kill Player"};
