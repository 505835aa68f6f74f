#pragma once
// Declarations the kit refused to use (unconfirmed on this backend, or not known for the running version).
// Each is reported once; the module hands the lines to its log.
#include <string>
#include <vector>

namespace kit {

// Called with each refusal line, at once for the earlier ones when set. Null stops reporting.
void SetRefusalLog(void (*log)(const char* line));
// Every refusal so far, in order, and how many (cheap enough to ask every frame).
std::vector<std::string> RefusedDeclarations();
size_t RefusedDeclarationCount();

// A script command not run because an argument cannot be passed as the game reads it: one line per command and
// reason, to the same log.
void ReportScriptRefused(const char* command, const char* why);
std::vector<std::string> RefusedScriptCommands();

}  // namespace kit
