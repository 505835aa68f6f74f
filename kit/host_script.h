#pragma once
// The game's mission-script interpreter as the module uses it: a running-script record of the module's own,
// whose one command the interpreter runs at the record's instruction pointer, and the pool routines that turn
// entities into script handles and back. Only 1.0 has the interpreter's addresses; elsewhere commands stay off.
#include "kit/host_calls.h"

// ---- running-script record, 0x88 bytes (next +0x00 and the mission flag +0x85: kit/host_records.h) ----
inline constexpr uint32_t kScriptRecordSize = 0x88;
inline constexpr HostField<char> kScriptName{0x08, kDocumented};             // 8 characters with the terminator
inline constexpr HostField<uint32_t> kScriptIp{0x10, kDocumented};           // bytecode address - script space
inline constexpr HostField<int32_t> kScriptLocals{0x30, kDocumented};        // 16 local variables, 4 bytes each
inline constexpr uint32_t kScriptLocalCount = 16;
inline constexpr HostField<uint8_t> kScriptCondResult{0x78, kDocumented};    // a condition's answer
inline constexpr HostField<uint8_t> kScriptNotFlag{0x82, kDocumented};       // bit 15 of the command number
inline constexpr HostField<uint8_t> kScriptDeathArrestCheck{0x83, kDocumented};

// ---- the interpreter (1.0 only) ----
// Runs the one command at the record's instruction pointer and moves the pointer past it.
inline constexpr HostMethod<int8_t(HostAddr script)> kScriptProcessOneCommand{ByVersion{0x439500, 0, 0}, "ProcessOneCommand", kDocumented};
// The instruction pointer counts from the start of this byte array.
inline constexpr HostVar<uint8_t> kScriptSpace{0x74B248, "ScriptSpace", kDocumented};
inline constexpr uint32_t kScriptSpaceSize = 0x28000;

// ---- the main script's header, kept at the start of the script space; each field from the record named ----
inline constexpr HostField<uint32_t> kMainScriptVariableSpaceSize{0x03, kDocumented};  // of the script space: V
inline constexpr HostField<uint32_t> kMainScriptMissionSegment{0x03, kDocumented};     // of space + V: O
inline constexpr HostField<uint32_t> kMainScriptSize{0x08, kDocumented};               // of space + O
inline constexpr HostField<uint32_t> kLargestMissionScriptSize{0x0C, kDocumented};     // of space + O
inline constexpr HostField<uint16_t> kNumberOfMissionScripts{0x10, kDocumented};       // of space + O
// The game's table of mission offsets, filled from the header's count at start; the launch (1047) reads it
// without a bound.
inline constexpr int32_t kMultiScriptArrayEntries = 120;

// ---- script handles: (slot << 8) + the slot's flag byte; -1 is no entity ----
inline constexpr HostFunction<int32_t(HostAddr ped)> kPedHandle{ByVersion{0x4A1A80, 0x4A1B70, 0x4A1B00}, "GetPedRef", kDocumented};
inline constexpr HostFunction<HostAddr(int32_t handle)> kPedOfHandle{ByVersion{0x4A1AA0, 0x4A1B90, 0x4A1B20}, "GetPed", kDocumented};
inline constexpr HostFunction<int32_t(HostAddr vehicle)> kVehicleHandle{ByVersion{0x4A1AC0, 0x4A1BB0, 0x4A1B40}, "GetVehicleRef", kDocumented};
inline constexpr HostFunction<HostAddr(int32_t handle)> kVehicleOfHandle{ByVersion{0x4A1AE0, 0x4A1BD0, 0x4A1B60}, "GetVehicle", kDocumented};
inline constexpr HostFunction<int32_t(HostAddr object)> kObjectHandle{ByVersion{0x4A1B00, 0x4A1BF0, 0x4A1B80}, "GetObjectRef", kDocumented};
inline constexpr HostFunction<HostAddr(int32_t handle)> kObjectOfHandle{ByVersion{0x4A1B20, 0x4A1C10, 0x4A1BA0}, "GetObject", kDocumented};
