// The game's script interpreter entry: runs the one command at a record's instruction pointer. The command's
// handler gets its arguments decoded from the bytecode (kit/sim/kit_backend/script_binding.h), so what the
// module encodes is what the handlers see, floats in the game's sixteenths.
#include "kit/script_runner.h"
#include "sim/script/runner.h"
#include "sim/state.h"

namespace sim::script {
namespace {

// The results the game's own commands store, by opcode, whatever a declaration says: the game reads that many
// output arguments after the inputs, each a variable to store into.
struct StoredResults {
  uint16_t opcode;
  int count;
};
constexpr StoredResults kStoredResults[] = {
    {83, 1},  {154, 1}, {165, 1}, {263, 1}, {372, 1}, {391, 1},
    {394, 1}, {718, 1}, {805, 1}, {806, 1}, {1011, 2},
};

int ResultsStored(uint16_t opcode) {
  for (const StoredResults& r : kStoredResults)
    if (r.opcode == opcode) return r.count;
  return 0;
}

// The game's last command: past it the game has none, and nothing runs.
constexpr uint16_t kLastGameCommand = 1154;

int8_t ProcessOneCommand(HostAddr script) {
  const HostAddr space = kScriptSpace.Addr();
  const HostAddr at = space + kScriptIp.Read(script);
  const uint16_t number = kit::Read<uint16_t>(at);
  kScriptNotFlag.Write(script, (number & kit::script::kNotFlag) != 0 ? 1 : 0);
  const uint16_t opcode = number & ~kit::script::kNotFlag;
  if (opcode > kLastGameCommand) {
    ++Script().missingCommandFaults;
    return 0;
  }
  kit::detail::Routine command;
  if (!kit::detail::FindScriptCommand(opcode, command)) {
    kit::detail::MissingRoutine("script command", opcode, "(none bound)");
  }
  kit::detail::ScriptReader in(script, at + 2);
  kit::detail::Invoke<void, kit::detail::ScriptReader&>(command, "script command", opcode, command.name,
                                                      kit::detail::kAnyConvention, in);
  // A result the bytes hold no variable for: the game takes whatever follows as one and stores there.
  while (!in.Bad() && in.Outputs() < ResultsStored(opcode)) in.OutputSlot();
  // An argument of a type the command cannot take: the game would have read garbage.
  if (in.Bad()) ++Script().faults;
  kScriptIp.Write(script, in.At() - space);
  return 0;
}

void BindInterpreter() { kScriptProcessOneCommand.Simulate(ProcessOneCommand); }

const detail::BootStep kBoot{"script: interpreter", &BindInterpreter};

}  // namespace
}  // namespace sim::script
