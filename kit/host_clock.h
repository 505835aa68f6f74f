#pragma once
// The HUD clock's two host calls that the "God is coming" event redirects (1.0 addresses).
#include "kit/code_writer.h"
#include "kit/host_calls.h"
#include "kit/host_font.h"

// Converts an 8-bit text into the wide text the host prints (text, output).
inline constexpr HostFunction<void(HostAddr text, HostAddr output)> kTextAsciiToWide{0x5009C0, "TextAsciiToWide", kGiven};
// The clock's text widened for printing, and its font colour set.
inline constexpr HostSite<void(HostAddr text, HostAddr output)> kClockTextSite{0x5076D9, "ClockTextSite", kGiven,
                                                                              kTextAsciiToWide.addr};
inline constexpr HostSite<void(const HostRgba* colour)> kClockColourSite{0x507781, "ClockColourSite", kGiven,
                                                                         kFontSetColour.addr};
