#pragma once
// The records exchanged with the driver's communication library, and the entries it exports.
// They are a binary contract with a separately built library: little-endian, 4-byte pointers,
// UTF-16 texts that should end within their fields (the link never relies on it). Every size
// and offset is pinned below.

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Capacities of the link's copies: lists per query, values per list.
constexpr int MaxDeviceOptionLists = 64;
constexpr int MaxDeviceOptionValues = 64;

constexpr size_t DeviceOptionTextLength = 512;   // list name and second text, characters
constexpr size_t DeviceValueTextLength = 256;    // key and display text of a value, characters
constexpr size_t DevicePairNameLength = 64;
constexpr size_t DevicePairTextLength = 64;
constexpr size_t DeviceRecordTextLength = 32;    // status and level texts
constexpr int DeviceInfoSlotCount = 15;
constexpr size_t DeviceInfoSlotLength = 40;

struct DeviceOptionIdList {
    int16_t count;
    int16_t padding;
    int32_t ids[1]; // count of them
};

struct DeviceOptionValue {
    wchar_t keyText[DeviceValueTextLength];
    wchar_t displayText[DeviceValueTextLength];
};

struct DeviceOptionList {
    int16_t valueCount;
    wchar_t name[DeviceOptionTextLength];
    wchar_t secondText[DeviceOptionTextLength];
    DeviceOptionValue* values[MaxDeviceOptionValues];
};

struct DevicePair {
    wchar_t firstText[DevicePairTextLength];
    wchar_t secondText[DevicePairTextLength];
};

struct DevicePairEntry {
    wchar_t name[DevicePairNameLength];
    int32_t value;
    DevicePair* pairs;
    int32_t pairCount;
};

struct DevicePairTableRef {
    DevicePairEntry* entries;
    int32_t count;
};

// The library hands the block back with its size in bytes (CommGetInfoBlockEntry); the copy
// takes no more than that size and no more than this record, and a size of 0 or less is no block.
struct DeviceInfoBlock {
    wchar_t slots[DeviceInfoSlotCount][DeviceInfoSlotLength];
};

struct DeviceStatusRecord {
    wchar_t name[DeviceRecordTextLength];
    int32_t value;
    int32_t maximum;
    wchar_t firstText[DeviceRecordTextLength];
    wchar_t secondText[DeviceRecordTextLength];
    wchar_t thirdText[DeviceRecordTextLength];
};

struct DeviceLevelRecord {
    wchar_t name[DeviceRecordTextLength];
    int32_t value;
    int32_t maximum;
};

static_assert(sizeof(void*) == 4, "the records carry 32-bit pointers");
static_assert(offsetof(DeviceOptionIdList, ids) == 4);
static_assert(sizeof(DeviceOptionValue) == 1024 && offsetof(DeviceOptionValue, displayText) == 512);
static_assert(sizeof(DeviceOptionList) == 2308);
static_assert(offsetof(DeviceOptionList, name) == 2 && offsetof(DeviceOptionList, secondText) == 1026 &&
              offsetof(DeviceOptionList, values) == 2052);
static_assert(sizeof(DevicePair) == 256 && offsetof(DevicePair, secondText) == 128);
static_assert(sizeof(DevicePairEntry) == 140);
static_assert(offsetof(DevicePairEntry, value) == 128 && offsetof(DevicePairEntry, pairs) == 132 &&
              offsetof(DevicePairEntry, pairCount) == 136);
static_assert(sizeof(DevicePairTableRef) == 8);
static_assert(sizeof(DeviceInfoBlock) == 1200);
static_assert(sizeof(DeviceStatusRecord) == 264);
static_assert(offsetof(DeviceStatusRecord, value) == 64 && offsetof(DeviceStatusRecord, maximum) == 68 &&
              offsetof(DeviceStatusRecord, firstText) == 72 && offsetof(DeviceStatusRecord, secondText) == 136 &&
              offsetof(DeviceStatusRecord, thirdText) == 200);
static_assert(sizeof(DeviceLevelRecord) == 72 && offsetof(DeviceLevelRecord, value) == 64 &&
              offsetof(DeviceLevelRecord, maximum) == 68);

// What RunDeviceQuery is asked for, and the bits of the done mask it answers.
enum DeviceQueryFlags : uint16_t {
    QueryOptionLists = 0x01,
    QueryPairTable = 0x02,
    QueryInfoBlock = 0x04,
    QueryStatusTable = 0x08,
    QueryLevelTable = 0x10,
    QueryDeviceValue = 0x20, // never reported in the done mask
    QueryEverything = 0xFFFF,
};

// The communication library's entries, in the order in which they are looked up. Each answers
// 0 for success and takes the link handle first (except open).
using CommOpenEntry = int32_t(WINAPI*)(int32_t* handle, const wchar_t* libraryPath);
using CommHandleEntry = int32_t(WINAPI*)(int32_t handle);
using CommConnectEntry = int32_t(WINAPI*)(int32_t handle, const wchar_t* host, int32_t reserved);
using CommBeginOptionsEntry = int32_t(WINAPI*)(int32_t handle, int32_t, int32_t, int32_t, int32_t,
                                               const wchar_t* queryText1, const wchar_t* queryText2);
using CommGetOptionIdsEntry = int32_t(WINAPI*)(int32_t handle, DeviceOptionIdList** ids);
using CommFreeOptionIdsEntry = int32_t(WINAPI*)(int32_t handle, DeviceOptionIdList** ids);
using CommGetOptionListEntry = int32_t(WINAPI*)(int32_t handle, int32_t listId, DeviceOptionList** list);
using CommFreeOptionListEntry = int32_t(WINAPI*)(int32_t handle, DeviceOptionList** list);
using CommPairTableEntry = int32_t(WINAPI*)(int32_t handle, DevicePairTableRef* table);
using CommGetDeviceValueEntry = int32_t(WINAPI*)(int32_t handle, int32_t* value);
using CommBeginQueryEntry = int32_t(WINAPI*)(int32_t handle, const wchar_t* queryText1, const wchar_t* queryText2);
using CommGetStatusEntry = int32_t(WINAPI*)(int32_t handle, DeviceStatusRecord** records, int32_t* count);
using CommFreeStatusEntry = int32_t(WINAPI*)(int32_t handle, DeviceStatusRecord** records);
using CommGetLevelsEntry = int32_t(WINAPI*)(int32_t handle, DeviceLevelRecord** records, int32_t* count);
using CommFreeLevelsEntry = int32_t(WINAPI*)(int32_t handle, DeviceLevelRecord** records);
using CommGetInfoBlockEntry = int32_t(WINAPI*)(int32_t handle, void** block, int32_t* size);
using CommFreeInfoBlockEntry = int32_t(WINAPI*)(int32_t handle, void** block);

struct CommLibraryApi {
    CommOpenEntry open;
    CommHandleEntry close;
    CommConnectEntry connect;
    CommHandleEntry disconnect;
    CommBeginOptionsEntry beginOptions;
    CommHandleEntry endOptions;
    CommGetOptionIdsEntry getOptionIds;
    CommFreeOptionIdsEntry freeOptionIds;
    CommGetOptionListEntry getOptionList;
    CommFreeOptionListEntry freeOptionList;
    CommPairTableEntry getPairTable;   // optional
    CommPairTableEntry freePairTable;  // optional
    CommGetDeviceValueEntry getDeviceValue;
    CommBeginQueryEntry beginQuery;
    CommHandleEntry endQuery;
    CommGetStatusEntry getStatus;
    CommFreeStatusEntry freeStatus;
    CommGetLevelsEntry getLevels;
    CommFreeLevelsEntry freeLevels;
    CommGetInfoBlockEntry getInfoBlock;
    CommFreeInfoBlockEntry freeInfoBlock;
};
constexpr int CommEntryCount = 21;
static_assert(sizeof(CommLibraryApi) == CommEntryCount * sizeof(void*));

// The query library's entries: non-zero for success. The port is a plain 32-bit number.
using QueryOpenEntry = int32_t(WINAPI*)(int32_t* handle, const char* address, const char* accessText, int32_t port);
using QueryRequestEntry = int32_t(WINAPI*)(int32_t* handle, const char* const* items, int32_t itemCount,
                                           char* output1, char* output2, char* output3);
using QueryCloseEntry = int32_t(WINAPI*)(int32_t* handle);
constexpr size_t QueryOutputSize = 128; // bytes of each output buffer
constexpr int32_t QueryPort = 161;
