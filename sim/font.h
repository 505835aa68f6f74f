#pragma once
// The simulated host's font: its text measurement model, and faults that tests can inject into its printer.
#include <string>
#include <string_view>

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

// The measurement model (sim/HOST.md): a text is as wide as the sum of its characters' advances in Carlito Bold
// for an em of 32 pixels times the horizontal scale; a line is 32 pixels times the vertical scale high.
inline constexpr float kHostFontEmPixels = 32.0f;
float MeasureHostText(std::u16string_view text, float scaleX);

}  // namespace sim
