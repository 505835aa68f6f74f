// Script commands as the game's interpreter receives them: the bytecode, the record around it, and what is read
// back. A stand-in takes the interpreter's place to see the bytes and answer as a command would.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kit/host_records.h"
#include "kit/refusals.h"
#include "kit/script_runner.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/bytes.h"
#include "tests/support/sim_fixture.h"

namespace {

using testing_support::Bytes;

// Test commands (numbers no declaration of the module uses), one per argument shape.
constexpr ScriptCommand<void(int32_t a, int32_t b)> kInts{0x0700, "TestInts", kGiven};
// These go out in narrower forms than int32_t: type byte 4 with one byte of value, and type byte 5
// with two.
constexpr ScriptCommand<void(uint8_t a, int16_t b)> kSmallInts{0x0701, "TestSmallInts", kGiven};
constexpr ScriptCommand<void(float f)> kFloat{0x0702, "TestFloat", kGiven};
constexpr ScriptCommand<void(const char* key, int32_t n)> kKey{0x0703, "TestKey", kGiven};
constexpr ScriptCommand<void(ScriptPed ped, ScriptVehicle vehicle, ScriptObject object)> kEntities{0x0704, "TestEntities",
                                                                                                   kGiven};
// Pointer parameters are outputs. The bytecode names a local variable of the record for each, and
// the value is copied back from there after the run.
constexpr ScriptCommand<void(ScriptVehicle vehicle, int32_t* n, float* f, ScriptPed* ped)> kOutputs{0x0705, "TestOutputs",
                                                                                                    kGiven};
constexpr ScriptCommand<bool(ScriptPed ped)> kCondition{0x0706, "TestCondition", kGiven};
// The number of kCondition with bit 15 set, which asks for the negated condition.
constexpr ScriptCommand<bool(ScriptPed ped)> kNotCondition{0x8706, "TestNotCondition", kGiven};

// Takes the interpreter's place while it lives: keeps the record and bytecode it was handed, then answers through
// `answer` (what a command would store).
class InterpreterStandIn {
 public:
  explicit InterpreterStandIn(std::function<void(HostAddr record)> answer = nullptr) {
    kit::detail::FindRoutine(kScriptProcessOneCommand.addr, previous_);
    kScriptProcessOneCommand.Simulate([this, answer](HostAddr record) -> int8_t {
      ++runs;
      // The parameter hides the member of the same name, hence this->. Record and code are copied
      // before the answer runs, so they show what was handed over and not what the answer changed.
      this->record.assign(kit::HostPtr<uint8_t>(record), kit::HostPtr<uint8_t>(record) + kScriptRecordSize);
      recordAddr = record;
      // The instruction pointer in the record is an offset from the start of the script space, not
      // an address.
      codeAddr = kScriptSpace.Addr() + kScriptIp.Read(record);
      // A fixed length, ample for the longest expected code here: three entities take 2 + 3 * 5
      // bytes, and the test adds 4 zero bytes, 21 in all.
      code.assign(kit::HostPtr<uint8_t>(codeAddr), kit::HostPtr<uint8_t>(codeAddr) + 48);
      if (answer) answer(record);
      return 0;
    });
  }
  // Puts the earlier routine back, otherwise the next command would call into a destroyed object.
  ~InterpreterStandIn() { kit::detail::BindRoutine(kScriptProcessOneCommand.addr, previous_); }
  // A copy would share the binding, which points at the first object, and would restore the
  // routine a second time.
  InterpreterStandIn(const InterpreterStandIn&) = delete;
  InterpreterStandIn& operator=(const InterpreterStandIn&) = delete;

  int runs = 0;
  std::vector<uint8_t> record, code;
  HostAddr recordAddr = 0, codeAddr = 0;

 private:
  kit::detail::Routine previous_;
};

// Searches the log of refused commands for part of a line. Refused declarations are kept in a
// separate list, which the last test reads.
bool Logged(const std::string& text) {
  for (const auto& line : kit::RefusedScriptCommands())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

class ScriptCodeTest : public testing_support::SimTest {
 protected:
  // The base fixture is set up first, then one live entity is made in each of the three pools so
  // that their handles are valid.
  void SetUp() override {
    SimTest::SetUp();
    ped_ = sim::CreatePed(10, {1, 2, 3});
    car_ = sim::CreateVehicle(100, {4, 5, 6});
    object_ = sim::CreateObject(1200, {7, 8, 9});
  }
  HostAddr ped_ = 0, car_ = 0, object_ = 0;
};

// One call and the bytes it must produce. Both are functions of the entities because the table is
// built before any fixture has created them. Where refusal is set, bytes stays null and is not
// called.
struct EncodeCase {
  const char* name;
  std::function<void(HostAddr ped, HostAddr car, HostAddr object)> call;
  std::function<Bytes(HostAddr ped, HostAddr car, HostAddr object)> bytes;  // the command number first
  const char* refusal = nullptr;  // not sent: the log line says why
};

Bytes Command(uint16_t number) { return Bytes().U16(number); }
// Type byte 1 followed by the four bytes of the value, low byte first.
Bytes Int(int32_t v) { return Bytes().U8(1).U32(static_cast<uint32_t>(v)); }
// An entity travels as a plain 32-bit integer holding its pool handle, so its type byte is 1 too.
Bytes Handle(HostAddr entity) { return Bytes().U8(1).U32(static_cast<uint32_t>(sim::ScriptHandle(entity))); }
// Type byte 6 and a signed 16-bit count of sixteenths: 811.875 is 12990 / 16.
Bytes Float(int16_t sixteenths) { return Bytes().U8(6).U16(static_cast<uint16_t>(sixteenths)); }

// The left side is taken by value, so chained pieces are appended in reading order without
// changing the operands.
Bytes operator+(Bytes a, const Bytes& b) {
  a.data.insert(a.data.end(), b.data.begin(), b.data.end());
  return a;
}

// Floats are multiplied by 16 and cut toward zero: -1.55 gives -24.8 and is sent as -24, and
// 2047.99 gives 32767.84 and is sent as 32767. 2048 would need 32768, one more than 16 signed bits
// hold, so it is refused, while -2048 fits exactly as -32768.
const EncodeCase kEncodeCases[] = {
    {"Int32", [](auto, auto, auto) { kInts(-2, 0x12345678); },
     [](auto, auto, auto) { return Command(0x0700) + Int(-2) + Int(0x12345678); }},
    {"ByteAndShort", [](auto, auto, auto) { kSmallInts(200, -3); },
     [](auto, auto, auto) { return Command(0x0701) + Bytes().U8(4).U8(200).U8(5).U16(0xFFFD); }},
    {"FloatOnASixteenth", [](auto, auto, auto) { kFloat(811.875f); },
     [](auto, auto, auto) { return Command(0x0702) + Float(12990); }},
    {"FloatTruncatedToASixteenth", [](auto, auto, auto) { kFloat(811.9f); },
     [](auto, auto, auto) { return Command(0x0702) + Float(12990); }},
    {"NegativeFloatTruncatedTowardZero", [](auto, auto, auto) { kFloat(-1.55f); },
     [](auto, auto, auto) { return Command(0x0702) + Float(-24); }},
    {"FloatBelowASixteenthIsZero", [](auto, auto, auto) { kFloat(-0.03f); },
     [](auto, auto, auto) { return Command(0x0702) + Float(0); }},
    {"LargestFloat", [](auto, auto, auto) { kFloat(2047.9375f); },
     [](auto, auto, auto) { return Command(0x0702) + Float(32767); }},
    {"JustBelow2048Truncates", [](auto, auto, auto) { kFloat(2047.99f); },
     [](auto, auto, auto) { return Command(0x0702) + Float(32767); }},
    {"SmallestFloat", [](auto, auto, auto) { kFloat(-2048.0f); },
     [](auto, auto, auto) { return Command(0x0702) + Float(-32768); }},
    {"Float2048", [](auto, auto, auto) { kFloat(2048.0f); }, nullptr, "a number outside -2048 to 2047.9375"},
    {"FloatBelowTheRange", [](auto, auto, auto) { kFloat(-2048.0625f); }, nullptr, "a number outside"},
    {"FloatFarOut", [](auto, auto, auto) { kFloat(1.0e9f); }, nullptr, "a number outside"},
    {"FloatNotANumber", [](auto, auto, auto) { kFloat(std::numeric_limits<float>::quiet_NaN()); }, nullptr,
     "a number outside"},
    {"TextKeyIsEightRawBytes", [](auto, auto, auto) { kKey("M_FAIL", 5); },
     [](auto, auto, auto) { return Command(0x0703) + Bytes().Text("M_FAIL").Zeros(2) + Int(5); }},
    {"TextKeyOfSevenCharacters", [](auto, auto, auto) { kKey("ABCDEFG", 5); },
     [](auto, auto, auto) { return Command(0x0703) + Bytes().Text("ABCDEFG").Zeros(1) + Int(5); }},
    {"TextKeyTooLong", [](auto, auto, auto) { kKey("ABCDEFGH", 5); }, nullptr, "a text key longer than 7"},
    {"NoTextKey", [](auto, auto, auto) { kKey(nullptr, 5); }, nullptr, "no text key"},
    {"EntitiesAsTheirPoolsHandles", [](auto p, auto c, auto o) { kEntities(p, c, o); },
     [](auto p, auto c, auto o) { return Command(0x0704) + Handle(p) + Handle(c) + Handle(o); }},
    {"NoEntityIsMinusOne", [](auto, auto, auto) { kEntities(0, 0, 0); },
     [](auto, auto, auto) { return Command(0x0704) + Int(-1) + Int(-1) + Int(-1); }},
    {"AVehicleWhereAPedBelongs", [](auto, auto c, auto o) { kEntities(c, c, o); }, nullptr,
     "a ped argument that is not a live ped"},
    {"AnObjectWhereAVehicleBelongs", [](auto p, auto, auto o) { kEntities(p, o, o); }, nullptr,
     "a vehicle argument that is not a live vehicle"},
    {"OutputsAreLocalVariablesInOrder", [](auto, auto c, auto) {
       int32_t n = 0;
       float f = 0;
       ScriptPed ped;
       kOutputs(c, &n, &f, &ped);
     },
     [](auto, auto c, auto) {
       // Type byte 3 and a 16-bit index for each output. Only outputs are counted, so the vehicle
       // in front takes no index and they get 0, 1 and 2.
       return Command(0x0705) + Handle(c) + Bytes().U8(3).U16(0).U8(3).U16(1).U8(3).U16(2);
     }},
    {"ConditionWithTheNotFlag", [](auto p, auto, auto) { kNotCondition(p); },
     [](auto p, auto, auto) { return Command(0x8706) + Handle(p); }},
};

// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class EncodeTest : public ScriptCodeTest, public ::testing::WithParamInterface<EncodeCase> {};

TEST_P(EncodeTest, TheGameGetsTheBytesItReads) {
  const EncodeCase& c = GetParam();
  InterpreterStandIn interpreter;
  c.call(ped_, car_, object_);
  // A refused command must not reach the interpreter at all, and its reason must be in the log.
  if (c.refusal != nullptr) {
    EXPECT_EQ(interpreter.runs, 0);
    EXPECT_TRUE(Logged(c.refusal)) << "no log line with: " << c.refusal;
    return;
  }
  // Stops here if nothing ran, since the copied code would be empty.
  ASSERT_EQ(interpreter.runs, 1);
  // Nothing written past the arguments.
  const std::vector<uint8_t> expected = (c.bytes(ped_, car_, object_) + Bytes().Zeros(4)).data;
  // Guards the iterator arithmetic below, which must not pass the end of the copied bytes.
  ASSERT_LE(expected.size(), interpreter.code.size());
  EXPECT_EQ(std::vector<uint8_t>(interpreter.code.begin(), interpreter.code.begin() + expected.size()), expected);
  EXPECT_TRUE(kit::RefusedScriptCommands().empty());
}

// The case name becomes part of the test name, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, EncodeTest, ::testing::ValuesIn(kEncodeCases),
                         [](const ::testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptCodeTest, TheRecordIsTheModulesOwnAndPointsAtTheBytecode) {
  InterpreterStandIn interpreter;
  kNotCondition(ped_);
  ASSERT_EQ(interpreter.runs, 1);
  const HostAddr record = interpreter.recordAddr;
  // Not one of the game's: its own memory, linked into no list.
  EXPECT_EQ(kit::Read<HostAddr>(record + 0x00), 0u);
  EXPECT_EQ(kit::Read<HostAddr>(record + 0x04), 0u);
  EXPECT_NE(kRunningScripts.Read(), record);
  // Seven characters and a terminator fill the eight bytes from 0x08, right up to the instruction
  // pointer at 0x10.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&interpreter.record[0x08])), "trennic");
  EXPECT_EQ(kit::Read<uint32_t>(record + 0x10), interpreter.codeAddr - kScriptSpace.Addr());
  EXPECT_EQ(interpreter.record[0x82], 1);  // the not-flag, bit 15 of the number
  EXPECT_EQ(interpreter.record[0x83], 1);  // the death and arrest check, as the game's own scripts
  EXPECT_EQ(interpreter.record[0x85], 0);  // not a mission
  EXPECT_EQ(interpreter.record[0x78], 0);
  // This run replaces the copied record. Its number has bit 15 clear, so the not-flag must be 0
  // again and not left over from the command before.
  kCondition(ped_);
  EXPECT_EQ(interpreter.record[0x82], 0);
}

TEST_F(ScriptCodeTest, OutputsAndTheConditionAreReadBackFromTheRecord) {
  const HostAddr other = sim::CreatePed(11, {0, 0, 0});
  int32_t localsSeen[3] = {};
  // Reads the locals first, to keep what the module put there, and only then overwrites them as a
  // command would.
  InterpreterStandIn interpreter([&](HostAddr record) {
    for (uint32_t i = 0; i < 3; ++i) localsSeen[i] = kit::Read<int32_t>(kScriptLocals.At(record, i));
    kit::Write<int32_t>(kScriptLocals.At(record, 0), 7);
    kit::Write<float>(kScriptLocals.At(record, 1), 2.5f);
    kit::Write<int32_t>(kScriptLocals.At(record, 2), sim::ScriptHandle(other));
  });
  // Starting values other than zero, so that passing them in can be told from clearing the locals.
  int32_t n = 11;
  float f = 0.75f;
  ScriptPed ped{ped_};
  kOutputs(car_, &n, &f, &ped);
  // Before the run the outputs held what the caller had, a ped none.
  EXPECT_EQ(localsSeen[0], 11);
  // The local was read as an integer, so its 32 bits are reinterpreted as a float, not converted.
  EXPECT_EQ(std::bit_cast<float>(localsSeen[1]), 0.75f);
  EXPECT_EQ(localsSeen[2], -1);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(f, 2.5f);
  // The handle stored in the local comes back as the address of the ped it names.
  EXPECT_EQ(ped.addr, other);
}

TEST_F(ScriptCodeTest, AHandleOutputThatNamesNoEntityGivesNull) {
  const HostAddr freed = sim::CreatePed(11, {0, 0, 0});
  // The handle is taken while the ped lives. After the removal it still looks like a handle but
  // names nobody.
  const int32_t stale = sim::ScriptHandle(freed);
  sim::RemoveEntity(freed);
  for (int32_t handle : {-1, stale, -200}) {
    SCOPED_TRACE(handle);
    InterpreterStandIn interpreter([&](HostAddr record) { kit::Write<int32_t>(kScriptLocals.At(record, 2), handle); });
    int32_t n = 0;
    float f = 0;
    // Starts at a live ped, so the null below can only come from the call.
    ScriptPed ped{ped_};
    kOutputs(car_, &n, &f, &ped);
    EXPECT_EQ(ped.addr, 0u);
  }
}

TEST_F(ScriptCodeTest, TheConditionIsTheRecordsFlag) {
  for (uint8_t flag : {0, 1}) {
    InterpreterStandIn interpreter([&](HostAddr record) { kScriptCondResult.Write(record, flag); });
    EXPECT_EQ(kCondition(ped_), flag == 1);
  }
}

TEST_F(ScriptCodeTest, SixteenOutputsAtMost) {
  InterpreterStandIn interpreter;
  for (int outputs : {16, 17}) {
    // Built by hand because the limit concerns the number of outputs, not any declared command.
    kit::script::ScriptCall call(0x0707, "TestManyOutputs");
    for (int i = 0; i < outputs; ++i) call.Output(0);
    EXPECT_EQ(call.Run(), outputs == 16);
  }
  // Only the call with 16 outputs arrived. The one with 17 was stopped before the interpreter and
  // logged.
  EXPECT_EQ(interpreter.runs, 1);
  EXPECT_TRUE(Logged("Script command TestManyOutputs not run: more outputs than the record's 16 local variables"));
}

// A command run by module code that a command reached keeps the outer command's record and bytecode intact.
TEST_F(ScriptCodeTest, ACommandInsideACommandHasARecordOfItsOwn) {
  std::vector<HostAddr> records;
  std::vector<std::vector<uint8_t>> codeAfter;
  InterpreterStandIn interpreter([&](HostAddr record) {
    // Stored before the size is checked. The outer entry sees size 1 and starts the inner command,
    // whose entry sees 2 and goes no deeper.
    records.push_back(record);
    if (records.size() == 1) kInts(1, 2);
    // The code is read again from memory after the inner command has finished, so bytes
    // overwritten by it would show up here.
    const HostAddr code = kScriptSpace.Addr() + kScriptIp.Read(record);
    codeAfter.emplace_back(kit::HostPtr<uint8_t>(code), kit::HostPtr<uint8_t>(code) + 4);
  });
  kFloat(1.0f);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_NE(records[0], records[1]);
  // The inner command's answer came first.
  EXPECT_EQ(codeAfter[0], (std::vector<uint8_t>{0x00, 0x07, 0x01, 0x01}));
  // The outer command is still intact: number 0x0702 low byte first, type byte 6, and 0x10, the
  // low byte of 16 sixteenths for 1.0.
  EXPECT_EQ(codeAfter[1], (std::vector<uint8_t>{0x02, 0x07, 0x06, 0x10}));
}

// The game's handle routines, each pool its own: a live entity has the handle of its slot and reuse count, the
// handle finds it again, and a handle past its slot's reuse, or -1, finds nothing.
TEST_F(ScriptCodeTest, HandlesConvertBothWaysPerPool) {
  // One row for each pool, with its two conversion routines and a way to create the same kind of
  // entity again.
  struct Pool {
    const char* name;
    HostAddr entity;
    const HostFunction<int32_t(HostAddr)>& handle;
    const HostFunction<HostAddr(int32_t)>& entityOf;
    HostAddr (*make)();
  };
  const Pool pools[] = {
      {"peds", ped_, kPedHandle, kPedOfHandle, [] { return sim::CreatePed(10, {0, 0, 0}); }},
      {"vehicles", car_, kVehicleHandle, kVehicleOfHandle, [] { return sim::CreateVehicle(100, {0, 0, 0}); }},
      {"objects", object_, kObjectHandle, kObjectOfHandle, [] { return sim::CreateObject(1200, {0, 0, 0}); }},
  };
  for (const Pool& p : pools) {
    SCOPED_TRACE(p.name);
    const int32_t handle = p.handle(p.entity);
    EXPECT_EQ(handle, sim::ScriptHandle(p.entity));
    EXPECT_EQ(p.entityOf(handle), p.entity);
    EXPECT_EQ(p.entityOf(-1), 0u);
    sim::RemoveEntity(p.entity);
    EXPECT_EQ(p.entityOf(handle), 0u);
    // The rest depends on the new entity taking the freed slot. The address is then the same, and
    // only the reuse count tells the old handle from the new one.
    ASSERT_EQ(p.make(), p.entity);  // the slot again, counted once more
    EXPECT_NE(p.handle(p.entity), handle);
    // The slot is occupied again, yet the old handle must not find the newcomer.
    EXPECT_EQ(p.entityOf(handle), 0u);
    EXPECT_EQ(p.entityOf(p.handle(p.entity)), p.entity);
  }
}

// On a version whose interpreter is not known, no command runs: the log names the interpreter once.
TEST_F(ScriptCodeTest, NoCommandRunsWhereTheInterpreterIsNotKnown) {
  sim::SetGameVersion(110);
  InterpreterStandIn interpreter;
  kInts(1, 2);
  int32_t n = 5;
  float f = 0;
  ScriptPed ped{ped_};
  kOutputs(car_, &n, &f, &ped);
  EXPECT_FALSE(kCondition(ped_));
  EXPECT_EQ(interpreter.runs, 0);
  // The outputs keep the caller's values, the ped included. After a real run they would have been
  // replaced from the locals.
  EXPECT_EQ(n, 5);
  EXPECT_EQ(ped.addr, ped_);
  // The missing interpreter is reported among the refused declarations, not the refused commands,
  // and one line containing its name is enough.
  bool named = false;
  for (const auto& line : kit::RefusedDeclarations()) named |= line.find("ProcessOneCommand") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
