#pragma once
// The simulated host's font: its text measurement model, and faults that tests can inject into its printer.
#include <string>
#include <string_view>
#include <vector>

#include "kit/host_font.h"

namespace sim {

// A fault raised inside a simulated host routine, where the real host would take an access violation.
struct HostFault {
  const char* routine;
};

// The host printer faults whenever it is asked to print exactly this text, until the faults are cleared.
void FaultOnPrint(const std::u16string& text);
void ClearPrintFaults();
// Faults the printer has raised so far.
int PrintFaultCount();

// The font's metrics (sim/HOST.md): for a scale of 1 an em is 32 pixels across and 16 high, and a line is 18
// pixels high (the em and 2 pixels under it). A text is as wide as the sum of its characters' advances in
// Carlito Bold times the horizontal scale; the colour codes take no room.
inline constexpr float kHostFontEmPixels = 32.0f;
inline constexpr float kHostFontEmHeight = 16.0f;
inline constexpr float kHostFontLinePixels = 18.0f;
float MeasureHostText(std::u16string_view text, float scaleX);

// A stretch of a printed text in one colour. The host's colour codes ("~g~" and the others in sim/HOST.md)
// change the colour of what follows and print nothing; "~s~" goes back to the print's own colour. A code the
// font does not know is printed as it stands.
struct ColourRun {
  std::u16string_view text;
  HostRgba colour;
};
std::vector<ColourRun> SplitColourCodes(std::u16string_view text, HostRgba printColour);

}  // namespace sim
