#pragma once
// The wheel hook: once installed it stays for the process. The host's wheel step then reads a removed wheel,
// whose value is a NaN (the integer 0x80000000 to the processor), as 0 instead of using it.
void InstallWheelSkipHook();
