#pragma once
// The sample driver's communication library: the 21 entries of the device link, scripted by a
// test through the exports below (and the common DoubleReset, DoubleSetAnswer, DoubleCallCount,
// DoubleGetCall). Every entry records its call; an entry answers what DoubleSetAnswer set under
// its name (0, success, when nothing was set). Tables are handed out as the script gave them,
// counts and sizes included, so a test can make the library report more than it holds.
//
// Connected to a dotted loopback host while the environment names the test agent's community
// (PRINTERUI_TEST_COMMUNITY, set by scripts/with-snmpd.sh), the library asks that agent over
// SNMP: the connect fails when it does not answer, and unless a test scripted them the status
// and level records are the printer's state and its supplies (Printer MIB descriptions,
// maxima, levels and colorants).

#include <windows.h>

#include <cstdint>

#include "device/DeviceRecords.h"

inline constexpr char CommDoubleSetOptionIdsName[] = "CommDoubleSetOptionIds";
inline constexpr char CommDoubleAddOptionListName[] = "CommDoubleAddOptionList";
inline constexpr char CommDoubleSetPairTableName[] = "CommDoubleSetPairTable";
inline constexpr char CommDoubleSetInfoBlockName[] = "CommDoubleSetInfoBlock";
inline constexpr char CommDoubleSetStatusName[] = "CommDoubleSetStatus";
inline constexpr char CommDoubleSetLevelsName[] = "CommDoubleSetLevels";
inline constexpr char CommDoubleSetDeviceValueName[] = "CommDoubleSetDeviceValue";
inline constexpr char CommDoubleSetConnectHookName[] = "CommDoubleSetConnectHook";

// The id list as reported: count (may be negative or exceed the ids given) and the ids.
using CommDoubleSetOptionIdsFunction = void(WINAPI*)(int16_t reportedCount, const int32_t* ids, int idCount);
// The record of one list id; values: the value texts behind its pointers (at most 64).
using CommDoubleAddOptionListFunction = void(WINAPI*)(int32_t id, const DeviceOptionList* record,
                                                      const DeviceOptionValue* values, int valueCount);
// The entries stay the caller's; they are handed out as they are.
using CommDoubleSetPairTableFunction = void(WINAPI*)(const DevicePairEntry* entries, int32_t count);
// bytes: bufferSize bytes copied into the block handed out (none: no block); the size reported.
using CommDoubleSetInfoBlockFunction = void(WINAPI*)(const void* bytes, int32_t bufferSize, int32_t reportedSize);
using CommDoubleSetStatusFunction = void(WINAPI*)(const DeviceStatusRecord* records, int32_t bufferCount,
                                                  int32_t reportedCount);
using CommDoubleSetLevelsFunction = void(WINAPI*)(const DeviceLevelRecord* records, int32_t bufferCount,
                                                  int32_t reportedCount);
using CommDoubleSetDeviceValueFunction = void(WINAPI*)(int32_t value);
// Called from inside the connect entry (none: nothing).
using CommDoubleHook = void(WINAPI*)(void* data);
using CommDoubleSetConnectHookFunction = void(WINAPI*)(CommDoubleHook hook, void* data);
