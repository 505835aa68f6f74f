// Layouts that the host, the other plug-ins or the platform read, checked at compile time on the 32-bit
// build (where pointers are 4 bytes, as in the game); the fixed-width ones on every build.
#include <cstddef>
#include <cstdint>

#include "core/maths.h"
#include "kit/device.h"
#include "kit/host_fires.h"
#include "kit/host_font.h"
#include "kit/host_input.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/platform.h"
#include "kit/pools.h"

static_assert(sizeof(HostAddr) == 4);
static_assert(sizeof(HostRect) == 16 && offsetof(HostRect, bottom) == 4 && offsetof(HostRect, top) == 12);
static_assert(sizeof(HostRgba) == 4);
static_assert(sizeof(CMatrix4) == 64, "host matrices are 16 floats");
static_assert(sizeof(kit::XInputState) == 16 && offsetof(kit::XInputState, gamepad) == 4, "XINPUT_STATE");
static_assert(sizeof(kit::SystemTime) == 16, "SYSTEMTIME");
static_assert(sizeof(kit::D3DMatrix) == 64 && sizeof(kit::D3DViewport) == 24);
static_assert(kPedSize == 0x5F0 && kVehicleSize == 0x5A8 && kPlayerInfoSize == 0x13C);
static_assert(kPlayerInfoState.offset == 0xD8 && kVehicleGasPedal.offset == 0x1EC && kPedHealth.offset == 0x2C0);
// The game's records the module walks or fills: pools, pads, the keyboard, the font state, texts, colours.
static_assert(kPoolRecordSize == 0x10 && kObjectSize == 0x198 && kBuildingSize == 0x64);
static_assert(kPadRecordCount == 2 && kPadSize == 0xFC && kPadPreviousWords == kPadControlWordCount * 2);
static_assert(kKeyboardStateSize == 0x270);
static_assert(kFontDetailsSize == 0x44 && kFontDetailsDropColour.offset == 0x3E);
static_assert(kTextEntrySize == 12 && kModelInfoNameSize == 24);
static_assert(kCarColourSize == sizeof(HostRgba) && kCarColourCount == 256);
static_assert(kFireTableOffset + kFireSlots * kFireSize == kFireManagerSize);

#if INTPTR_MAX == INT32_MAX
static_assert(sizeof(void*) == 4 && sizeof(long) == 4 && sizeof(wchar_t) == 2);
static_assert(sizeof(kit::D3DLockedRect) == 8);
#endif
