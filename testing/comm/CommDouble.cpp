// The sample driver's communication library (see CommDouble.h).

#include "CommDouble.h"

#include <cstring>
#include <map>
#include <vector>

#include "DoubleKit.h"
#include "base/EntryPointNames.h"

namespace {

constexpr int32_t SampleLinkHandle = 41;

struct OptionListScript {
    DeviceOptionList record;
    std::vector<DeviceOptionValue> values;
};

struct Script {
    int16_t reportedIdCount = 0;
    std::vector<int32_t> ids;
    std::map<int32_t, OptionListScript> lists;
    const DevicePairEntry* pairs = nullptr;
    int32_t pairCount = 0;
    std::vector<unsigned char> infoBlock;
    bool hasInfoBlock = false;
    int32_t infoReportedSize = 0;
    std::vector<DeviceStatusRecord> status;
    int32_t statusReported = 0;
    std::vector<DeviceLevelRecord> levels;
    int32_t levelsReported = 0;
    int32_t deviceValue = 0;
    CommDoubleHook connectHook = nullptr;
    void* connectHookData = nullptr;
};

DoubleKit& Kit()
{
    static DoubleKit kit;
    return kit;
}

Script& Current()
{
    static Script script;
    return script;
}

void ResetDouble() { Current() = Script(); }

int32_t Answer(const char* entry) { return Kit().Answer(entry, nullptr, nullptr, 0); }

const wchar_t* Shown(const wchar_t* text) { return text != nullptr ? text : L"(none)"; }

template <class T>
T* HandOut(const std::vector<T>& items)
{
    if (items.empty()) {
        return nullptr;
    }
    T* copy = new T[items.size()];
    std::memcpy(copy, items.data(), items.size() * sizeof(T));
    return copy;
}

} // namespace

#include "DoubleControl.inc"

extern "C" {

// ---- Script ---------------------------------------------------------------------------------

__declspec(dllexport) void WINAPI CommDoubleSetOptionIds(int16_t reportedCount, const int32_t* ids, int idCount)
{
    Current().reportedIdCount = reportedCount;
    Current().ids.assign(ids, ids + (idCount > 0 ? idCount : 0));
}

__declspec(dllexport) void WINAPI CommDoubleAddOptionList(int32_t id, const DeviceOptionList* record,
                                                          const DeviceOptionValue* values, int valueCount)
{
    OptionListScript& list = Current().lists[id];
    list.record = *record;
    int kept = valueCount < 0 ? 0 : (valueCount > MaxDeviceOptionValues ? MaxDeviceOptionValues : valueCount);
    list.values.assign(values, values + kept);
}

__declspec(dllexport) void WINAPI CommDoubleSetPairTable(const DevicePairEntry* entries, int32_t count)
{
    Current().pairs = entries;
    Current().pairCount = count;
}

__declspec(dllexport) void WINAPI CommDoubleSetInfoBlock(const void* bytes, int32_t bufferSize, int32_t reportedSize)
{
    Current().hasInfoBlock = bytes != nullptr;
    const auto* from = static_cast<const unsigned char*>(bytes);
    Current().infoBlock.assign(from, from + (bytes != nullptr && bufferSize > 0 ? bufferSize : 0));
    Current().infoReportedSize = reportedSize;
}

__declspec(dllexport) void WINAPI CommDoubleSetStatus(const DeviceStatusRecord* records, int32_t bufferCount,
                                                      int32_t reportedCount)
{
    Current().status.assign(records, records + (records != nullptr && bufferCount > 0 ? bufferCount : 0));
    Current().statusReported = reportedCount;
}

__declspec(dllexport) void WINAPI CommDoubleSetLevels(const DeviceLevelRecord* records, int32_t bufferCount,
                                                      int32_t reportedCount)
{
    Current().levels.assign(records, records + (records != nullptr && bufferCount > 0 ? bufferCount : 0));
    Current().levelsReported = reportedCount;
}

__declspec(dllexport) void WINAPI CommDoubleSetDeviceValue(int32_t value) { Current().deviceValue = value; }

__declspec(dllexport) void WINAPI CommDoubleSetConnectHook(CommDoubleHook hook, void* data)
{
    Current().connectHook = hook;
    Current().connectHookData = data;
}

// ---- The library's entries --------------------------------------------------------------------

__declspec(dllexport) int32_t WINAPI CommOpen(int32_t* handle, const wchar_t* path)
{
    Kit().Record(L"CommOpen(%ls)", Shown(path));
    int32_t answer = Answer(CommEntryOpen);
    if (answer == 0 && handle != nullptr) {
        *handle = SampleLinkHandle;
    }
    return answer;
}

__declspec(dllexport) int32_t WINAPI CommClose(int32_t handle)
{
    Kit().Record(L"CommClose(%d)", handle);
    return Answer(CommEntryClose);
}

__declspec(dllexport) int32_t WINAPI CommConnect(int32_t handle, const wchar_t* host, int32_t reserved)
{
    Kit().Record(L"CommConnect(%d,%ls,%d)", handle, Shown(host), reserved);
    if (Current().connectHook != nullptr) {
        Current().connectHook(Current().connectHookData);
    }
    return Answer(CommEntryConnect);
}

__declspec(dllexport) int32_t WINAPI CommDisconnect(int32_t handle)
{
    Kit().Record(L"CommDisconnect(%d)", handle);
    return Answer(CommEntryDisconnect);
}

__declspec(dllexport) int32_t WINAPI CommBeginOptions(int32_t handle, int32_t a, int32_t b, int32_t c, int32_t d,
                                                      const wchar_t* text1, const wchar_t* text2)
{
    Kit().Record(L"CommBeginOptions(%d,%d,%d,%d,%d,%ls,%ls)", handle, a, b, c, d, Shown(text1), Shown(text2));
    return Answer(CommEntryBeginOptions);
}

__declspec(dllexport) int32_t WINAPI CommEndOptions(int32_t handle)
{
    Kit().Record(L"CommEndOptions(%d)", handle);
    return Answer(CommEntryEndOptions);
}

__declspec(dllexport) int32_t WINAPI CommGetOptionIds(int32_t handle, DeviceOptionIdList** ids)
{
    Kit().Record(L"CommGetOptionIds(%d)", handle);
    int32_t answer = Answer(CommEntryGetOptionIds);
    if (answer != 0 || ids == nullptr) {
        return answer;
    }
    size_t held = Current().ids.size();
    auto* list = static_cast<DeviceOptionIdList*>(operator new(sizeof(DeviceOptionIdList) + held * sizeof(int32_t)));
    list->count = Current().reportedIdCount;
    list->padding = 0;
    std::memcpy(list->ids, Current().ids.data(), held * sizeof(int32_t));
    *ids = list;
    return 0;
}

__declspec(dllexport) int32_t WINAPI CommFreeOptionIds(int32_t handle, DeviceOptionIdList** ids)
{
    Kit().Record(L"CommFreeOptionIds(%d)", handle);
    if (ids != nullptr) {
        operator delete(*ids);
        *ids = nullptr;
    }
    return Answer(CommEntryFreeOptionIds);
}

__declspec(dllexport) int32_t WINAPI CommGetOptionList(int32_t handle, int32_t id, DeviceOptionList** list)
{
    Kit().Record(L"CommGetOptionList(%d,%d)", handle, id);
    auto found = Current().lists.find(id);
    if (found == Current().lists.end() || list == nullptr) {
        return 1;
    }
    auto* record = new DeviceOptionList(found->second.record);
    for (int i = 0; i < MaxDeviceOptionValues; ++i) {
        record->values[i] = i < static_cast<int>(found->second.values.size())
                                ? new DeviceOptionValue(found->second.values[static_cast<size_t>(i)])
                                : nullptr;
    }
    *list = record;
    return 0;
}

__declspec(dllexport) int32_t WINAPI CommFreeOptionList(int32_t handle, DeviceOptionList** list)
{
    if (list != nullptr && *list != nullptr) {
        Kit().Record(L"CommFreeOptionList(%d,%ls)", handle, (*list)->name);
        for (DeviceOptionValue* value : (*list)->values) {
            delete value;
        }
        delete *list;
        *list = nullptr;
    }
    return Answer(CommEntryFreeOptionList);
}

#ifndef COMM_DOUBLE_WITHOUT_PAIR_TABLE
__declspec(dllexport) int32_t WINAPI CommGetPairTable(int32_t handle, DevicePairTableRef* table)
{
    Kit().Record(L"CommGetPairTable(%d)", handle);
    if (table != nullptr) {
        table->entries = const_cast<DevicePairEntry*>(Current().pairs);
        table->count = Current().pairCount;
    }
    return Answer(CommEntryGetPairTable);
}

__declspec(dllexport) int32_t WINAPI CommFreePairTable(int32_t handle, DevicePairTableRef* table)
{
    Kit().Record(L"CommFreePairTable(%d,%d)", handle, table != nullptr ? table->count : -1);
    return Answer(CommEntryFreePairTable);
}
#endif

__declspec(dllexport) int32_t WINAPI CommGetDeviceValue(int32_t handle, int32_t* value)
{
    Kit().Record(L"CommGetDeviceValue(%d)", handle);
    int32_t answer = Answer(CommEntryGetDeviceValue);
    if (answer == 0 && value != nullptr) {
        *value = Current().deviceValue;
    }
    return answer;
}

__declspec(dllexport) int32_t WINAPI CommBeginQuery(int32_t handle, const wchar_t* text1, const wchar_t* text2)
{
    Kit().Record(L"CommBeginQuery(%d,%ls,%ls)", handle, Shown(text1), Shown(text2));
    return Answer(CommEntryBeginQuery);
}

#ifndef COMM_DOUBLE_WITHOUT_END_QUERY
__declspec(dllexport) int32_t WINAPI CommEndQuery(int32_t handle)
{
    Kit().Record(L"CommEndQuery(%d)", handle);
    return Answer(CommEntryEndQuery);
}
#endif

__declspec(dllexport) int32_t WINAPI CommGetStatus(int32_t handle, DeviceStatusRecord** records, int32_t* count)
{
    Kit().Record(L"CommGetStatus(%d)", handle);
    if (records != nullptr && count != nullptr) {
        *records = HandOut(Current().status);
        *count = Current().statusReported;
    }
    return Answer(CommEntryGetStatus);
}

__declspec(dllexport) int32_t WINAPI CommFreeStatus(int32_t handle, DeviceStatusRecord** records)
{
    Kit().Record(L"CommFreeStatus(%d)", handle);
    if (records != nullptr) {
        delete[] *records;
        *records = nullptr;
    }
    return Answer(CommEntryFreeStatus);
}

__declspec(dllexport) int32_t WINAPI CommGetLevels(int32_t handle, DeviceLevelRecord** records, int32_t* count)
{
    Kit().Record(L"CommGetLevels(%d)", handle);
    if (records != nullptr && count != nullptr) {
        *records = HandOut(Current().levels);
        *count = Current().levelsReported;
    }
    return Answer(CommEntryGetLevels);
}

__declspec(dllexport) int32_t WINAPI CommFreeLevels(int32_t handle, DeviceLevelRecord** records)
{
    Kit().Record(L"CommFreeLevels(%d)", handle);
    if (records != nullptr) {
        delete[] *records;
        *records = nullptr;
    }
    return Answer(CommEntryFreeLevels);
}

__declspec(dllexport) int32_t WINAPI CommGetInfoBlock(int32_t handle, void** block, int32_t* size)
{
    Kit().Record(L"CommGetInfoBlock(%d)", handle);
    if (block != nullptr && size != nullptr) {
        *block = Current().hasInfoBlock ? HandOut(Current().infoBlock) : nullptr;
        *size = Current().infoReportedSize;
    }
    return Answer(CommEntryGetInfoBlock);
}

__declspec(dllexport) int32_t WINAPI CommFreeInfoBlock(int32_t handle, void** block)
{
    Kit().Record(L"CommFreeInfoBlock(%d)", handle);
    if (block != nullptr) {
        delete[] static_cast<unsigned char*>(*block);
        *block = nullptr;
    }
    return Answer(CommEntryFreeInfoBlock);
}

} // extern "C"
