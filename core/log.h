#pragma once
// The general log, VelmoraLog.txt in the game folder: one message a line, nothing added, flushed at once.
#include <string_view>

// Creates the lock and opens the file (emptying an earlier one); later calls do nothing.
void OpenLogFile();
// Safe from any thread; lines never interleave. A line that cannot be written is lost silently.
void AppendToLog(std::string_view line);
