#include "trainer/recent_spawn_name.h"

// A blank, so an empty entry still prints as a row.
CRecentSpawnName::CRecentSpawnName() : text{" "}, used(0) {}
