#pragma once
// The headers most of the module's files start with, parsed once a build instead of once a file (about 40% of an
// object's compile time). Every file still includes what it uses itself; the Windows build does without.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/host_helpers.h"
#include "core/input.h"
#include "core/maths.h"
#include "core/queues.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pools.h"
