#pragma once
// The headers most of the simulated host's and the kit's files start with, parsed once a build instead of once a
// file. Every file still includes what it uses itself.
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

#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "sim/state.h"
#include "sim/world.h"
