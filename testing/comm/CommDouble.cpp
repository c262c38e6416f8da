// The sample driver's communication library (see CommDouble.h).

#include "CommDouble.h"

#include <cstring>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "DoubleKit.h"
#include "SnmpClient.h"
#include "base/EntryPointNames.h"

namespace {

// Stands in for a printer's communication library: tests script what it answers, and each exported
// entry hands that script back to its caller. The setter exports fill one process-wide Script,
// while the kit keeps the call log and the result codes that most entries return. A successful
// connect may also mark an SNMP agent as the source, and the status and level entries then query
// it unless a test scripted those tables. Tables handed out as heap copies belong to the caller
// until the matching free entry takes them back, so each pair must agree on how the memory is
// allocated.
constexpr int32_t SampleLinkHandle = 41;

// One scripted list. The value pointers inside the record are not used as given: CommGetOptionList
// replaces them with copies made from the vector.
struct OptionListScript {
    DeviceOptionList record;
    std::vector<DeviceOptionValue> values;
};

// Holds what is really stored apart from what is reported. Five ids may be announced while two are
// held, so a reported count must not be used to size a copy here.
struct Script {
    int16_t reportedIdCount = 0;
    std::vector<int32_t> ids;
    std::map<int32_t, OptionListScript> lists;
    // Borrowed from the test, unlike the other tables, which are copied.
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
    // Tells a table scripted as empty from one never scripted; only the latter gives way to the
    // agent.
    bool statusScripted = false;
    bool levelsScripted = false;
    // The agent of the connected host, when the library asks one (CommDouble.h).
    bool agent = false;
    // Meaningful only while the agent flag is set; ConnectAgent writes the flag, the address and
    // the community together.
    std::string agentAddress;
    std::string community;
};

// The Printer MIB's supplies of device 1 (description, maximum, level) with the colorant of
// the same index, and what the console shows.
constexpr char SysDescrItem[] = "1.3.6.1.2.1.1.1.0";
// The four names below end in a dot because the supply's index is appended: index 2 asks for the
// description at "1.3.6.1.2.1.43.11.1.1.6.1.2".
constexpr char SupplyDescriptionItem[] = "1.3.6.1.2.1.43.11.1.1.6.1.";
constexpr char SupplyMaximumItem[] = "1.3.6.1.2.1.43.11.1.1.8.1.";
constexpr char SupplyLevelItem[] = "1.3.6.1.2.1.43.11.1.1.9.1.";
constexpr char ColorantValueItem[] = "1.3.6.1.2.1.43.12.1.1.4.1.";
// This name and the next are complete, index included, and are asked as they stand.
constexpr char ConsoleTextItem[] = "1.3.6.1.2.1.43.16.5.1.2.1.1";
constexpr char SerialNumberItem[] = "1.3.6.1.2.1.43.5.1.1.17.1";
// Bounds the requests of one listing, since each supply costs a round trip to the agent.
constexpr int MaxSupplies = 16;
// A level the agent does not give as a number: the MIB's "unknown".
constexpr int32_t UnknownLevel = -2;
constexpr char CommunityVariable[] = "PRINTERUI_TEST_COMMUNITY";
constexpr char DeviceRecordName[] = "Printer";

// Built on first use and shared by all entries of the library, so the log shows calls in the order
// they arrived.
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

// Assigning a fresh Script drops the tables, the hook, the scripted flags and the agent connection
// in one step, so a new field needs only a default value to be reset too. The kit's log and
// answers are not touched here.
void ResetDouble() { Current() = Script(); }

// Entries are looked up by name alone, without name arguments; 0 is the fallback when nothing was
// set.
int32_t Answer(const char* entry) { return Kit().Answer(entry, nullptr, nullptr, 0); }

// The log format's %ls needs a real string, so a null argument is logged as "(none)" and stays
// distinct from an empty one.
const wchar_t* Shown(const wchar_t* text) { return text != nullptr ? text : L"(none)"; }

// Copies the items into a new[] array that the caller owns and a free entry releases with
// delete[]. The bytes are copied raw, so T must be trivially copyable. An empty vector gives null,
// whatever count the entry reports beside it.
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

// Cuts the text to the field and terminates it: a field of 8 takes at most 7 characters. Each byte
// becomes one wide character with no code page conversion.
template <size_t N>
void PutText(wchar_t (&field)[N], const std::string& text)
{
    size_t length = text.size() < N - 1 ? text.size() : N - 1;
    for (size_t i = 0; i < length; ++i) {
        // Without the cast a signed char would be sign-extended: byte 0xE9 would become 0xFFE9
        // instead of 0x00E9.
        field[i] = static_cast<unsigned char>(text[i]);
    }
    field[length] = 0;
}

// Gives the unknown level both for a variable that is no number and for one outside 32 bits, so
// that a large value is not cut to a wrong but plausible level.
int32_t NumberOf(const snmp::Variable& variable)
{
    if (!variable.isNumber || variable.number < INT32_MIN || variable.number > INT32_MAX) {
        return UnknownLevel;
    }
    return static_cast<int32_t>(variable.number);
}

// Connecting to a dotted loopback host while the test bench names the agent's community asks
// that agent: the connect fails when it does not answer.
bool ConnectAgent(const wchar_t* host)
{
    // Cleared first, so that an agent from an earlier connect does not answer for a host that has
    // none.
    Current().agent = false;
    char community[64] = {};
    DWORD length = GetEnvironmentVariableA(CommunityVariable, community, sizeof community);
    char address[32] = {};
    // A length of 0 means the variable is unset or empty. For a value that does not fit, the call
    // returns the size needed, which is at least the buffer's size; 63 characters is thus the
    // longest accepted. A host too long for the address buffer makes the conversion return 0.
    if (host == nullptr || length == 0 || length >= sizeof community ||
        WideCharToMultiByte(CP_ACP, 0, host, -1, address, sizeof address, nullptr, nullptr) <= 0 ||
        !snmp::IsLoopbackAddress(address)) {
        // No agent is wanted here, which is not a failure: the connect succeeds and the scripted
        // tables are used.
        return true;
    }
    std::vector<snmp::Variable> answer;
    // One small request serves as the probe; its text is not kept.
    if (!snmp::Get(address, community, {SysDescrItem}, &answer)) {
        return false;
    }
    Current().agent = true;
    Current().agentAddress = address;
    Current().community = community;
    return true;
}

// Maximum and level may be UnknownLevel, so they are not necessarily usable as a ratio.
struct Supply {
    std::string description;
    int32_t maximum;
    int32_t level;
    std::string colorant;
};

// Walks the indices from 1 and asks for the four values of each supply in one request. The first
// index that fails or answers incompletely ends the list: with supplies 1, 2 and 4, only 1 and 2
// are returned.
std::vector<Supply> AgentSupplies()
{
    std::vector<Supply> supplies;
    for (int n = 1; n <= MaxSupplies; ++n) {
        std::string index = std::to_string(n);
        std::vector<snmp::Variable> answer;
        if (!snmp::Get(Current().agentAddress.c_str(), Current().community,
                       {SupplyDescriptionItem + index, SupplyMaximumItem + index, SupplyLevelItem + index,
                        ColorantValueItem + index},
                       &answer) ||
            answer.size() != 4) {
            break;
        }
        supplies.push_back({answer[0].text, NumberOf(answer[1]), NumberOf(answer[2]), answer[3].text});
    }
    return supplies;
}

// Puts the device's own record first and one record per supply after it, at most 17 in all. If the
// device's texts cannot be read its record is left out and the supplies still follow, so the first
// record is not always the device.
std::vector<DeviceStatusRecord> AgentStatus()
{
    std::vector<DeviceStatusRecord> records;
    std::vector<snmp::Variable> answer;
    if (snmp::Get(Current().agentAddress.c_str(), Current().community,
                  {ConsoleTextItem, SerialNumberItem, SysDescrItem}, &answer) &&
        answer.size() == 3) {
        DeviceStatusRecord device = {};
        PutText(device.name, DeviceRecordName);
        // Marks the device's record as having no level; its maximum stays 0 from the
        // initialisation.
        device.value = -1;
        PutText(device.firstText, answer[0].text);
        PutText(device.secondText, answer[1].text);
        PutText(device.thirdText, answer[2].text);
        records.push_back(device);
    }
    for (const Supply& supply : AgentSupplies()) {
        DeviceStatusRecord record = {};
        PutText(record.name, supply.description);
        record.value = supply.level;
        record.maximum = supply.maximum;
        PutText(record.firstText, supply.colorant);
        records.push_back(record);
    }
    return records;
}

// Queries the agent afresh instead of reusing the status records, so levels may differ from a
// status read just before. The bar is named after the colorant, not after the supply's
// description.
std::vector<DeviceLevelRecord> AgentLevels()
{
    std::vector<DeviceLevelRecord> records;
    for (const Supply& supply : AgentSupplies()) {
        if (supply.colorant.empty()) {
            continue; // only coloured supplies have a level bar
        }
        DeviceLevelRecord record = {};
        PutText(record.name, supply.colorant);
        record.value = supply.level;
        record.maximum = supply.maximum;
        records.push_back(record);
    }
    return records;
}

} // namespace

#include "DoubleControl.inc"

extern "C" {

// ---- Script ---------------------------------------------------------------------------------

__declspec(dllexport) void WINAPI CommDoubleSetOptionIds(int16_t reportedCount, const int32_t* ids, int idCount)
{
    // Kept as given, even when negative or larger than the number of ids.
    Current().reportedIdCount = reportedCount;
    Current().ids.assign(ids, ids + (idCount > 0 ? idCount : 0));
}

__declspec(dllexport) void WINAPI CommDoubleAddOptionList(int32_t id, const DeviceOptionList* record,
                                                          const DeviceOptionValue* values, int valueCount)
{
    // Adding an id a second time replaces its record and values.
    OptionListScript& list = Current().lists[id];
    list.record = *record;
    // Clamped to the number of pointer slots in a record; a negative count keeps none.
    int kept = valueCount < 0 ? 0 : (valueCount > MaxDeviceOptionValues ? MaxDeviceOptionValues : valueCount);
    list.values.assign(values, values + kept);
}

__declspec(dllexport) void WINAPI CommDoubleSetPairTable(const DevicePairEntry* entries, int32_t count)
{
    // Only the pointer is stored, so the test must keep the entries alive until it sets another
    // table or resets the double.
    Current().pairs = entries;
    Current().pairCount = count;
}

__declspec(dllexport) void WINAPI CommDoubleSetInfoBlock(const void* bytes, int32_t bufferSize, int32_t reportedSize)
{
    Current().hasInfoBlock = bytes != nullptr;
    const auto* from = static_cast<const unsigned char*>(bytes);
    // Null bytes add an offset of 0 and give an empty block; the reported size is stored all the
    // same.
    Current().infoBlock.assign(from, from + (bytes != nullptr && bufferSize > 0 ? bufferSize : 0));
    Current().infoReportedSize = reportedSize;
}

__declspec(dllexport) void WINAPI CommDoubleSetStatus(const DeviceStatusRecord* records, int32_t bufferCount,
                                                      int32_t reportedCount)
{
    Current().status.assign(records, records + (records != nullptr && bufferCount > 0 ? bufferCount : 0));
    Current().statusReported = reportedCount;
    // Set even for an empty table: a call with null records and a reported count of 5 makes
    // CommGetStatus give a null pointer and 5, with the agent left out.
    Current().statusScripted = true;
}

__declspec(dllexport) void WINAPI CommDoubleSetLevels(const DeviceLevelRecord* records, int32_t bufferCount,
                                                      int32_t reportedCount)
{
    Current().levels.assign(records, records + (records != nullptr && bufferCount > 0 ? bufferCount : 0));
    Current().levelsReported = reportedCount;
    // Independent of the status flag, so a test may script the levels and still read the status
    // from the agent.
    Current().levelsScripted = true;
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
    // The handle is written only on success; after a scripted failure the caller's variable keeps
    // its value.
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
    // Runs before the answer is looked up, so an answer the hook scripts already applies to this
    // connect.
    if (Current().connectHook != nullptr) {
        Current().connectHook(Current().connectHookData);
    }
    int32_t answer = Answer(CommEntryConnect);
    // The agent is asked only when the scripted answer is success; a scripted failure needs no
    // network.
    if (answer == 0 && !ConnectAgent(host)) {
        return 1; // the host's agent does not answer
    }
    return answer;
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
    // Unlike the status and level entries, this one hands out nothing when a failure is scripted.
    if (answer != 0 || ids == nullptr) {
        return answer;
    }
    size_t held = Current().ids.size();
    // Header and ids share one raw block sized by the ids held, not by the reported count. It
    // comes from plain operator new, so CommFreeOptionIds must release it with plain operator
    // delete.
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

// The result depends on the scripted lists alone: 1 for an id never added or a null output
// pointer, otherwise 0.
__declspec(dllexport) int32_t WINAPI CommGetOptionList(int32_t handle, int32_t id, DeviceOptionList** list)
{
    Kit().Record(L"CommGetOptionList(%d,%d)", handle, id);
    auto found = Current().lists.find(id);
    if (found == Current().lists.end() || list == nullptr) {
        return 1;
    }
    auto* record = new DeviceOptionList(found->second.record);
    // Fills every slot, with null past the values held, so no pointer from the test's record
    // survives and CommFreeOptionList can delete each slot.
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
        // Logged before the deletes because the name lies in the record being freed. A null list
        // leaves no line in the log, yet still gets an answer.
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
// Hands out the test's own entries without a copy; the const_cast only fits the field's type.
// Defining COMM_DOUBLE_WITHOUT_PAIR_TABLE leaves out this entry and its free entry, giving a
// library without those exports.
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
    // Releases nothing, as the entries stay the test's. The logged count shows which table came
    // back, or -1 for none.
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
// Left out when COMM_DOUBLE_WITHOUT_END_QUERY is defined, while CommBeginQuery stays exported.
__declspec(dllexport) int32_t WINAPI CommEndQuery(int32_t handle)
{
    Kit().Record(L"CommEndQuery(%d)", handle);
    return Answer(CommEntryEndQuery);
}
#endif

__declspec(dllexport) int32_t WINAPI CommGetStatus(int32_t handle, DeviceStatusRecord** records, int32_t* count)
{
    Kit().Record(L"CommGetStatus(%d)", handle);
    // Both outputs are needed, and they are filled before the answer is looked up, so even a
    // scripted failure may leave the caller with a table to free.
    if (records != nullptr && count != nullptr) {
        // A scripted table wins over the agent. Only the agent's count is sure to match the
        // records handed out.
        if (Current().agent && !Current().statusScripted) {
            std::vector<DeviceStatusRecord> status = AgentStatus();
            *records = HandOut(status);
            *count = static_cast<int32_t>(status.size());
        } else {
            *records = HandOut(Current().status);
            *count = Current().statusReported;
        }
    }
    return Answer(CommEntryGetStatus);
}

__declspec(dllexport) int32_t WINAPI CommFreeStatus(int32_t handle, DeviceStatusRecord** records)
{
    Kit().Record(L"CommFreeStatus(%d)", handle);
    if (records != nullptr) {
        // Matches the new[] in HandOut; deleting null does nothing, so an empty table can be
        // returned too.
        delete[] *records;
        *records = nullptr;
    }
    return Answer(CommEntryFreeStatus);
}

__declspec(dllexport) int32_t WINAPI CommGetLevels(int32_t handle, DeviceLevelRecord** records, int32_t* count)
{
    Kit().Record(L"CommGetLevels(%d)", handle);
    if (records != nullptr && count != nullptr) {
        // Same choice as in CommGetStatus, made on the levels' own flag.
        if (Current().agent && !Current().levelsScripted) {
            std::vector<DeviceLevelRecord> levels = AgentLevels();
            *records = HandOut(levels);
            *count = static_cast<int32_t>(levels.size());
        } else {
            *records = HandOut(Current().levels);
            *count = Current().levelsReported;
        }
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
        // The cast restores the element type HandOut allocated, since delete[] cannot work on a
        // void pointer.
        delete[] static_cast<unsigned char*>(*block);
        *block = nullptr;
    }
    return Answer(CommEntryFreeInfoBlock);
}

} // extern "C"
