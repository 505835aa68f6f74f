#pragma once
// A time in seconds split into the parts a clock text shows.

struct CClockParts {
  int hours, minutes, seconds, milliseconds;
};

// Through whole milliseconds, truncated towards zero. A time that is not finite reads as 0, and one beyond what
// the hours can count as the largest they can.
CClockParts SplitSecondsToClock(double seconds);
