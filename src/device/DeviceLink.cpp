#include "device/DeviceLink.h"

#include <cstring>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/EntryPointNames.h"
#include "base/GlobalBuffers.h"
#include "base/TraceLog.h"
#include "device/CommProfile.h"
#include "device/DeviceContext.h"
#include "device/DeviceTexts.h"
#include "device/WaitCursor.h"
#include "model/ComponentFiles.h"

namespace {

constexpr size_t ExtensionLength = 3;
constexpr int32_t ReservedArgument = 0;

// Entry names in the order of CommLibraryApi.
constexpr const char* CommEntryNames[CommEntryCount] = {
    CommEntryOpen,         CommEntryClose,          CommEntryConnect,
    CommEntryDisconnect,   CommEntryBeginOptions,   CommEntryEndOptions,
    CommEntryGetOptionIds, CommEntryFreeOptionIds,  CommEntryGetOptionList,
    CommEntryFreeOptionList, CommEntryGetPairTable, CommEntryFreePairTable,
    CommEntryGetDeviceValue, CommEntryBeginQuery,   CommEntryEndQuery,
    CommEntryGetStatus,    CommEntryFreeStatus,     CommEntryGetLevels,
    CommEntryFreeLevels,   CommEntryGetInfoBlock,   CommEntryFreeInfoBlock,
};
// Zero-based places in CommEntryNames, where the get and free entries of the pair table stand at
// 10 and 11. InitDeviceLink forgives these two when missing, so inserting a name before them means
// moving both numbers.
constexpr int PairTableEntryFirst = 10; // positions of the two optional entries
constexpr int PairTableEntrySecond = 11;

// The library's entries answer 0 for success; any other value, negative or positive, counts as a
// failure.
constexpr bool Answered(int32_t entryResult) { return entryResult == 0; }

// One entry of the library as a result: failure without a call when the entry is missing or no
// link handle is open, and when the entry does not answer 0.
template <class Entry, class... Args>
Result CallEntry(Entry entry, bool linkOpen, Args... args)
{
    if (entry == nullptr || !linkOpen) {
        return ResultFailure;
    }
    return Answered(entry(args...)) ? ResultOk : ResultFailure;
}

// A text of the library into a field of the copy: never past the field, always terminated.
void CopyField(wchar_t* field, size_t fieldLength, const wchar_t* source)
{
    // Stops one short of the field so that a zero always follows. With a field of 4 and the source
    // "ABCDE", A, B and C are copied and index 3 becomes 0. At most fieldLength - 1 characters of
    // the source are read, so a source without a terminator is not followed past the field's size.
    size_t i = 0;
    for (; i + 1 < fieldLength && source[i] != 0; ++i) {
        field[i] = source[i];
    }
    // Clears the whole tail rather than one character, so nothing older stays behind the text.
    for (; i < fieldLength; ++i) {
        field[i] = 0;
    }
}

// A count of the library as a number of records to copy: none when negative or over the cap.
bool AcceptCount(int32_t count, int32_t cap, const wchar_t* what, int32_t* accepted)
{
    // With a cap of 4096, 4096 passes while 4097 and -1 are refused outright, not cut down. Zero
    // passes too, which is why callers test for count > 0 before they allocate.
    if (count < 0 || count > cap) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"device %ls refused: the library reported %d records", what, count);
        *accepted = 0;
        return false;
    }
    *accepted = count;
    return true;
}

// Expects a count that AcceptCount has already let through: a negative one would turn into a huge
// size_t. The callers rely on zeroed memory, because fields they skip, such as the pairs pointer
// of a pair entry, are later read as null.
template <class Record>
Record* AllocRecords(int32_t count)
{
    return reinterpret_cast<Record*>(AllocByteBuffer(static_cast<size_t>(count) * sizeof(Record)));
}

} // namespace

// The context is borrowed and not freed here. It may be null: GetLinkContext then answers null and
// RunDeviceQuery shows no messages.
DeviceLink::DeviceLink(DeviceContext* context) : context_(context) {}

DeviceLink::~DeviceLink()
{
    // The copies lie in this object's own buffers, so releasing them needs no call into the
    // library, which is freed last.
    ReleaseOptionLists();
    ReleasePairTable();
    ReleaseInfoBlock();
    ReleaseStatusRecords();
    ReleaseLevelRecords();
    (void)FreeLinkLibrary();
}

PrinterUiContext* DeviceLink::GetLinkContext() const
{
    return context_ != nullptr ? context_->ContextForDevice() : nullptr;
}

// ---- Binding --------------------------------------------------------------------------------

Result DeviceLink::InitDeviceLink(const wchar_t* descriptionPath, int, const wchar_t*, const wchar_t* queryText1,
                                  const wchar_t* queryText2)
{
    TRACE_HERE();
    // A text that does not fit is not cut: a cut access word would only be a wrong one.
    const wchar_t* texts[2] = {queryText1 != nullptr ? queryText1 : QueryText1Default,
                               queryText2 != nullptr ? queryText2 : QueryText2Default};
    wchar_t* fields[2] = {queryText1_, queryText2_};
    for (int i = 0; i < 2; ++i) {
        fields[i][0] = 0;
        if (TextLength(texts[i]) < QueryTextSize) {
            CopyText(fields[i], QueryTextSize, texts[i]);
        } else {
            Trace(TraceLevelWarning, L"device query text %d refused: %d characters", i + 1,
                  static_cast<int>(TextLength(texts[i])));
        }
    }
    if (descriptionPath == nullptr || descriptionPath[0] == 0) {
        return ResultFailure;
    }
    if (Failed(ChooseLibraryPath(descriptionPath))) {
        return ResultFailure;
    }
    (void)FreeLinkLibrary();
    module_ = LoadDriverLibrary(libraryPath_);
    if (module_ == nullptr) {
        Trace(TraceLevelInfo, L"no communication library at %ls", libraryPath_);
        return ResultFailure;
    }
    BindEntries();
    FARPROC* entries = reinterpret_cast<FARPROC*>(&api_);
    for (int i = 0; i < CommEntryCount; ++i) {
        if (entries[i] == nullptr && i != PairTableEntryFirst && i != PairTableEntrySecond) {
            Trace(TraceLevelWarning, L"communication library lacks entry %hs", CommEntryNames[i]);
            // A refused library is not half used: every later query fails at open.
            (void)FreeLinkLibrary();
            return ResultFailure;
        }
    }
    return ResultOk;
}

Result DeviceLink::ChooseLibraryPath(const wchar_t* descriptionPath)
{
    libraryPath_[0] = 0;
    size_t length = TextLength(descriptionPath);
    if (length <= ExtensionLength || length >= LibraryPathSize) {
        return ResultFailure;
    }
    CopyText(libraryPath_, LibraryPathSize, descriptionPath);
    libraryPath_[length - ExtensionLength] = 0;
    AppendText(libraryPath_, LibraryPathSize, CommLibraryExtension);

    // The library the profile switches to comes only from the system folder under its fixed
    // plain name.
    if (!IsCommProfileSwitchOn()) {
        return ResultOk;
    }
    MessageBoxW(nullptr, CommSwitchNoticeText, CommSwitchNoticeCaption, MB_OK);
    wchar_t system[LibraryPathSize] = {};
    UINT folderLength = GetSystemDirectoryW(system, LibraryPathSize);
    if (folderLength == 0 || folderLength >= LibraryPathSize) {
        return ResultFailure;
    }
    AppendText(system, LibraryPathSize, L"\\");
    AppendText(system, LibraryPathSize, CommFixedLibraryName);
    CopyText(libraryPath_, LibraryPathSize, system);
    return ResultOk;
}

void DeviceLink::BindEntries()
{
    // Stores null for a name the library does not export and leaves the judgement to
    // InitDeviceLink.
    FARPROC* entries = reinterpret_cast<FARPROC*>(&api_);
    for (int i = 0; i < CommEntryCount; ++i) {
        entries[i] = GetProcAddress(module_, CommEntryNames[i]);
    }
}

// The entries go with the module: nothing may call into a library that is gone.
Result DeviceLink::FreeLinkLibrary()
{
    if (module_ != nullptr) {
        FreeLibrary(module_);
        module_ = nullptr;
    }
    api_ = {};
    // A handle belongs to the library that issued it. With the flag cleared, the wrappers refuse
    // to work until OpenLinkSession succeeds again.
    linkOpen_ = false;
    linkHandle_ = 0;
    return ResultOk;
}

Result DeviceLink::SetLinkHost(const wchar_t* host)
{
    // The null test comes first so that TextLength never sees null. A refused host leaves the
    // previous one in place.
    if (!CHECK_ARG(host != nullptr) || TextLength(host) >= HostSize) {
        return ResultFailure;
    }
    CopyText(host_, HostSize, host);
    return ResultOk;
}

// ---- Entry wrappers -------------------------------------------------------------------------

Result DeviceLink::OpenLinkSession()
{
    // Stores the handle only after the library reports success. Whether a session is open is kept
    // in linkOpen_, not read from the handle, so a handle value of 0 needs no special meaning.
    if (api_.open == nullptr) {
        return ResultFailure;
    }
    int32_t handle = 0;
    if (!Answered(api_.open(&handle, libraryPath_))) {
        return ResultFailure;
    }
    linkHandle_ = handle;
    linkOpen_ = true;
    return ResultOk;
}

Result DeviceLink::CloseLinkSession()
{
    if (api_.close == nullptr || !linkOpen_) {
        return ResultFailure;
    }
    // The session is forgotten only when the library confirms the close; otherwise the handle and
    // the flag stay as they are.
    if (!Answered(api_.close(linkHandle_))) {
        return ResultFailure;
    }
    linkOpen_ = false;
    linkHandle_ = 0;
    return ResultOk;
}

Result DeviceLink::ConnectLink()
{
    // Needs the handle from OpenLinkSession and uses whatever host SetLinkHost stored last, an
    // empty one included.
    if (api_.connect == nullptr || !linkOpen_) {
        return ResultFailure;
    }
    return Answered(api_.connect(linkHandle_, host_, ReservedArgument)) ? ResultOk : ResultFailure;
}

Result DeviceLink::DisconnectLink()
{
    if (api_.disconnect == nullptr || !linkOpen_) {
        return ResultFailure;
    }
    return Answered(api_.disconnect(linkHandle_)) ? ResultOk : ResultFailure;
}

Result DeviceLink::BeginOptionQuery()
{
    return CallEntry(api_.beginOptions, linkOpen_, linkHandle_, 0, 0, 0, 0, queryText1_, queryText2_);
}

Result DeviceLink::EndOptionQuery() { return CallEntry(api_.endOptions, linkOpen_, linkHandle_); }

Result DeviceLink::GetOptionListIds(DeviceOptionIdList** ids)
{
    return CallEntry(api_.getOptionIds, linkOpen_, linkHandle_, ids);
}

Result DeviceLink::FreeOptionListIds(DeviceOptionIdList** ids)
{
    return CallEntry(api_.freeOptionIds, linkOpen_, linkHandle_, ids);
}

Result DeviceLink::GetOptionListRecord(int32_t listId, DeviceOptionList** record)
{
    return CallEntry(api_.getOptionList, linkOpen_, linkHandle_, listId, record);
}

Result DeviceLink::FreeOptionListRecord(DeviceOptionList** record)
{
    return CallEntry(api_.freeOptionList, linkOpen_, linkHandle_, record);
}

Result DeviceLink::GetPairTableRaw(DevicePairTableRef* table)
{
    return CallEntry(api_.getPairTable, linkOpen_, linkHandle_, table);
}

Result DeviceLink::FreePairTableRaw(DevicePairTableRef* table)
{
    if (table == nullptr) {
        return ResultFailure;
    }
    return CallEntry(api_.freePairTable, linkOpen_, linkHandle_, table);
}

Result DeviceLink::BeginDeviceQuery()
{
    return CallEntry(api_.beginQuery, linkOpen_, linkHandle_, queryText1_, queryText2_);
}

Result DeviceLink::EndDeviceQuery() { return CallEntry(api_.endQuery, linkOpen_, linkHandle_); }

Result DeviceLink::GetStatusRecordsRaw(DeviceStatusRecord** records, int32_t* count)
{
    return CallEntry(api_.getStatus, linkOpen_, linkHandle_, records, count);
}

Result DeviceLink::FreeStatusRecordsRaw(DeviceStatusRecord** records)
{
    return CallEntry(api_.freeStatus, linkOpen_, linkHandle_, records);
}

Result DeviceLink::GetLevelRecordsRaw(DeviceLevelRecord** records, int32_t* count)
{
    return CallEntry(api_.getLevels, linkOpen_, linkHandle_, records, count);
}

Result DeviceLink::FreeLevelRecordsRaw(DeviceLevelRecord** records)
{
    return CallEntry(api_.freeLevels, linkOpen_, linkHandle_, records);
}

Result DeviceLink::GetInfoBlockRaw(void** block, int32_t* size)
{
    return CallEntry(api_.getInfoBlock, linkOpen_, linkHandle_, block, size);
}

Result DeviceLink::FreeInfoBlockRaw(void** block)
{
    return CallEntry(api_.freeInfoBlock, linkOpen_, linkHandle_, block);
}

// ---- Running the queries ----------------------------------------------------------------------

Result DeviceLink::RunDeviceQuery(uint16_t flags, uint16_t* doneMask)
{
    // The result tells whether the device was reached, the mask which tables arrived. If option
    // lists and status are asked for and the status fails, the result is still ResultOk and the
    // mask holds the option list bit alone. Callers must therefore test the mask before they use a
    // table.
    TRACE_HERE();
    if (doneMask != nullptr) {
        *doneMask = 0; // also for a nested call: callers test the mask
    }
    if (busy_ != 0) {
        return ResultOk;
    }
    WaitCursor cursor;
    // Each return below has to clear this again. Left set, it would make every later run answer
    // ResultOk without asking the device anything.
    busy_ = 1;
    uint16_t done = 0;
    Result result = OpenLinkSession();
    // No handle exists yet, so there is nothing to close here.
    if (Failed(result)) {
        if (context_ != nullptr) {
            context_->ShowResMessageBox(nullptr, DeviceOpenFailedStringId, LinkCaptionStringId, MB_ICONERROR);
        }
        busy_ = 0;
        return result;
    }
    result = ConnectLink();
    // The handle is open but not connected, so this path closes without disconnecting.
    if (Failed(result)) {
        if (context_ != nullptr) {
            context_->ShowResMessageBox(nullptr, DeviceRequestFailedStringId, LinkCaptionStringId, MB_ICONERROR);
        }
        (void)CloseLinkSession();
        busy_ = 0;
        // The connection failed: a caller must not take the run for a success.
        return ResultFailure;
    }
    // A failed query leaves its bit out and does not stop the ones after it.
    if ((flags & DeviceQueryFlags::QueryOptionLists) != 0 && Succeeded(QueryOptionLists())) {
        done |= DeviceQueryFlags::QueryOptionLists;
    }
    if ((flags & DeviceQueryFlags::QueryPairTable) != 0 && Succeeded(QueryPairTable())) {
        done |= DeviceQueryFlags::QueryPairTable;
    }
    if ((flags & DeviceQueryFlags::QueryInfoBlock) != 0 && Succeeded(QueryInfoBlock())) {
        done |= DeviceQueryFlags::QueryInfoBlock;
    }
    if ((flags & DeviceQueryFlags::QueryStatusTable) != 0 && Succeeded(QueryRecordTable(DeviceQueryFlags::QueryStatusTable))) {
        done |= DeviceQueryFlags::QueryStatusTable;
    }
    if ((flags & DeviceQueryFlags::QueryLevelTable) != 0 && Succeeded(QueryRecordTable(DeviceQueryFlags::QueryLevelTable))) {
        done |= DeviceQueryFlags::QueryLevelTable;
    }
    // Adds no bit to the mask. When it fails, deviceValue_ keeps the value of an earlier run, or 0
    // if there was none.
    if ((flags & DeviceQueryFlags::QueryDeviceValue) != 0) {
        (void)QueryDeviceValueNow();
    }
    (void)DisconnectLink();
    (void)CloseLinkSession();
    busy_ = 0;
    if (doneMask != nullptr) {
        *doneMask = done;
    }
    return ResultOk;
}

Result DeviceLink::QueryOptionLists()
{
    ReleaseOptionLists();
    Result result = BeginOptionQuery();
    if (Failed(result)) {
        return result;
    }
    DeviceOptionIdList* ids = nullptr;
    result = GetOptionListIds(&ids);
    if (Failed(result)) {
        (void)EndOptionQuery();
        return result;
    }
    int count = 0;
    if (ids != nullptr && ids->count > 0) {
        count = ids->count;
        if (count > MaxDeviceOptionLists) {
            TRACE_HERE();
            Trace(TraceLevelWarning, L"device reported %d option lists; the first %d are kept", count,
                  MaxDeviceOptionLists);
            count = MaxDeviceOptionLists;
        }
    }
    optionLists_ = reinterpret_cast<DeviceOptionList**>(AllocByteBuffer(MaxDeviceOptionLists * sizeof(DeviceOptionList*)));
    optionListCount_ = optionLists_ != nullptr ? count : 0;
    for (int position = 0; position < optionListCount_; ++position) {
        DeviceOptionList* record = nullptr;
        if (Failed(GetOptionListRecord(ids->ids[position], &record))) {
            continue; // a gap; the other lists still come
        }
        if (record != nullptr) {
            (void)CopyOptionList(position, record);
        }
        (void)FreeOptionListRecord(&record);
    }
    (void)FreeOptionListIds(&ids);
    return EndOptionQuery();
}

Result DeviceLink::CopyOptionList(int position, const DeviceOptionList* record)
{
    // Makes a deep copy, since the caller gives the library's record back right afterwards.
    // Without memory the slot stays null, like a list that could not be fetched.
    auto* list = reinterpret_cast<DeviceOptionList*>(AllocByteBuffer(sizeof(DeviceOptionList)));
    if (list == nullptr) {
        return ResultFailure;
    }
    int values = record->valueCount < 0 ? 0 : record->valueCount;
    if (values > MaxDeviceOptionValues) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"device option list reported %d values; the first %d are kept", values,
              MaxDeviceOptionValues);
        values = MaxDeviceOptionValues;
    }
    // The clamp above comes first: the loop and this field must agree on the same bounded count.
    list->valueCount = static_cast<int16_t>(values);
    CopyField(list->name, DeviceOptionTextLength, record->name);
    CopyField(list->secondText, DeviceOptionTextLength, record->secondText);
    for (int i = 0; i < values; ++i) {
        auto* value = reinterpret_cast<DeviceOptionValue*>(AllocByteBuffer(sizeof(DeviceOptionValue)));
        // A value without memory leaves a null slot inside valueCount, so readers of the values
        // must test for null.
        if (value == nullptr) {
            continue;
        }
        // A null value from the library becomes an entry with blank texts, which keeps the later
        // values at their own index.
        if (record->values[i] != nullptr) {
            CopyField(value->keyText, DeviceValueTextLength, record->values[i]->keyText);
            CopyField(value->displayText, DeviceValueTextLength, record->values[i]->displayText);
        }
        list->values[i] = value;
    }
    optionLists_[position] = list;
    return ResultOk;
}

Result DeviceLink::QueryPairTable()
{
    ReleasePairTable();
    DevicePairTableRef raw = {};
    Result result = GetPairTableRaw(&raw);
    if (Failed(result)) {
        return result;
    }
    int32_t count = 0;
    // A count no printer answers, in the table or in one of its entries: the table is not read.
    bool refused = !AcceptCount(raw.count, MaxDeviceRecords, L"pair table", &count);
    if (!refused && raw.entries != nullptr && count > 0) {
        pairTable_.entries = AllocRecords<DevicePairEntry>(count);
        pairTable_.count = pairTable_.entries != nullptr ? count : 0;
    }
    for (int32_t i = 0; i < pairTable_.count && !refused; ++i) {
        const DevicePairEntry& from = raw.entries[i];
        DevicePairEntry& to = pairTable_.entries[i];
        CopyField(to.name, DevicePairNameLength, from.name);
        to.value = from.value;
        int32_t pairs = 0;
        refused = !AcceptCount(from.pairCount, MaxDeviceRecords, L"pair entry", &pairs);
        if (refused || from.pairs == nullptr || pairs == 0) {
            continue;
        }
        to.pairs = AllocRecords<DevicePair>(pairs);
        to.pairCount = to.pairs != nullptr ? pairs : 0;
        for (int32_t k = 0; k < to.pairCount; ++k) {
            CopyField(to.pairs[k].firstText, DevicePairTextLength, from.pairs[k].firstText);
            CopyField(to.pairs[k].secondText, DevicePairTextLength, from.pairs[k].secondText);
        }
    }
    result = FreePairTableRaw(&raw);
    if (refused) {
        ReleasePairTable();
        return ResultFailure;
    }
    return result;
}

Result DeviceLink::QueryInfoBlock()
{
    ReleaseInfoBlock();
    Result result = BeginDeviceQuery();
    if (Failed(result)) {
        return result;
    }
    void* raw = nullptr;
    int32_t size = 0;
    bool got = Succeeded(GetInfoBlockRaw(&raw, &size));
    if (got && raw != nullptr && size <= 0) {
        // A block that reaches nowhere holds nothing of the device: not read.
        TRACE_HERE();
        Trace(TraceLevelWarning, L"device information block refused: the library reported %d bytes", size);
        got = false;
    }
    if (got) {
        infoBlock_ = reinterpret_cast<DeviceInfoBlock*>(AllocByteBuffer(sizeof(DeviceInfoBlock)));
        // No further than the library says its block reaches; the rest stays zero.
        if (infoBlock_ != nullptr && raw != nullptr && size > 0) {
            size_t copied = static_cast<size_t>(size) < sizeof(DeviceInfoBlock) ? static_cast<size_t>(size)
                                                                              : sizeof(DeviceInfoBlock);
            std::memcpy(infoBlock_, raw, copied);
            for (auto& slot : infoBlock_->slots) {
                slot[DeviceInfoSlotLength - 1] = 0;
            }
        }
    }
    if (raw != nullptr) {
        (void)FreeInfoBlockRaw(&raw);
    }
    Result end = EndDeviceQuery();
    return got ? end : ResultFailure;
}

// Status (records of 264 bytes) and levels (72 bytes) come the same way.
Result DeviceLink::QueryRecordTable(uint16_t kind)
{
    bool status = kind == QueryStatusTable;
    if (status) {
        ReleaseStatusRecords();
    } else {
        ReleaseLevelRecords();
    }
    Result result = BeginDeviceQuery();
    if (Failed(result)) {
        return result;
    }
    int32_t reported = 0;
    bool got = false;
    bool refused = false; // a count no printer answers: the table is not read
    if (status) {
        DeviceStatusRecord* raw = nullptr;
        got = Succeeded(GetStatusRecordsRaw(&raw, &reported));
        int32_t count = 0;
        refused = got && !AcceptCount(reported, MaxDeviceRecords, L"status table", &count);
        if (got && !refused && raw != nullptr && count > 0 &&
            (statusRecords_ = AllocRecords<DeviceStatusRecord>(count)) != nullptr) {
            for (int32_t i = 0; i < count; ++i) {
                DeviceStatusRecord& to = statusRecords_[i];
                CopyField(to.name, DeviceRecordTextLength, raw[i].name);
                to.value = raw[i].value;
                to.maximum = raw[i].maximum;
                CopyField(to.firstText, DeviceRecordTextLength, raw[i].firstText);
                CopyField(to.secondText, DeviceRecordTextLength, raw[i].secondText);
                CopyField(to.thirdText, DeviceRecordTextLength, raw[i].thirdText);
            }
            statusCount_ = count;
        }
        if (got && raw != nullptr) {
            (void)FreeStatusRecordsRaw(&raw);
        }
    } else {
        DeviceLevelRecord* raw = nullptr;
        got = Succeeded(GetLevelRecordsRaw(&raw, &reported));
        int32_t count = 0;
        refused = got && !AcceptCount(reported, MaxDeviceRecords, L"level table", &count);
        if (got && !refused && raw != nullptr && count > 0 &&
            (levelRecords_ = AllocRecords<DeviceLevelRecord>(count)) != nullptr) {
            for (int32_t i = 0; i < count; ++i) {
                DeviceLevelRecord& to = levelRecords_[i];
                CopyField(to.name, DeviceRecordTextLength, raw[i].name);
                to.value = raw[i].value;
                to.maximum = raw[i].maximum;
            }
            levelCount_ = count;
        }
        if (got && raw != nullptr) {
            (void)FreeLevelRecordsRaw(&raw);
        }
    }
    Result end = EndDeviceQuery();
    return got && !refused ? end : ResultFailure;
}

Result DeviceLink::QueryDeviceValueNow()
{
    // Needs no beginQuery or endQuery around it, only the open handle. The stored value changes on
    // success alone.
    if (api_.getDeviceValue == nullptr || !linkOpen_) {
        return ResultFailure;
    }
    int32_t value = 0;
    if (!Answered(api_.getDeviceValue(linkHandle_, &value))) {
        return ResultFailure;
    }
    deviceValue_ = value;
    return ResultOk;
}

// ---- Accessors --------------------------------------------------------------------------------

Result DeviceLink::FindOptionList(const wchar_t* name, DeviceOptionList** list) const
{
    // On this exit *list is left untouched, whereas a name that is not found sets it to null.
    // Callers should go by the result.
    if (name == nullptr || list == nullptr || optionLists_ == nullptr) {
        return ResultFailure;
    }
    for (int i = 0; i < optionListCount_; ++i) {
        // Skips gaps; if two lists carry the same name, the first one is returned. The list still
        // belongs to the link.
        if (optionLists_[i] != nullptr && TextEquals(optionLists_[i]->name, name)) {
            *list = optionLists_[i];
            return ResultOk;
        }
    }
    *list = nullptr;
    return ResultFailure;
}

DeviceOptionList* DeviceLink::GetOptionListAt(int index) const
{
    // Null stands for an index out of range as well as for a gap, so a loop over the count must
    // not stop at the first null.
    return optionLists_ != nullptr && index >= 0 && index < optionListCount_ ? optionLists_[index] : nullptr;
}

Result DeviceLink::GetPairTableRef(DevicePairTableRef** table)
{
    // Hands out the address of the member itself, not of a copy. A later pair table query changes
    // what the caller sees through it and frees the old entries.
    if (table == nullptr) {
        return ResultFailure;
    }
    *table = HasPairTable() != 0 ? &pairTable_ : nullptr;
    return *table != nullptr ? ResultOk : ResultFailure;
}

Result DeviceLink::GetInfoBlock(DeviceInfoBlock** block) const
{
    // On failure *block keeps whatever the caller had in it.
    if (block == nullptr || infoBlock_ == nullptr) {
        return ResultFailure;
    }
    *block = infoBlock_;
    return ResultOk;
}

Result DeviceLink::GetStatusTable(DeviceStatusRecord** records, int32_t* count) const
{
    // Neither output is written on failure, and an empty table counts as one: on success the count
    // is at least 1.
    if (records == nullptr || count == nullptr || HasStatusTable() == 0) {
        return ResultFailure;
    }
    *records = statusRecords_;
    *count = statusCount_;
    return ResultOk;
}

Result DeviceLink::GetLevelTable(DeviceLevelRecord** records, int32_t* count) const
{
    if (records == nullptr || count == nullptr || HasLevelTable() == 0) {
        return ResultFailure;
    }
    *records = levelRecords_;
    *count = levelCount_;
    return ResultOk;
}

// ---- Release ----------------------------------------------------------------------------------

void DeviceLink::ReleaseOptionLists()
{
    if (optionLists_ != nullptr) {
        // Covers the full capacity the array was allocated with, not just optionListCount_, and
        // skips gaps.
        for (int i = 0; i < MaxDeviceOptionLists; ++i) {
            DeviceOptionList* list = optionLists_[i];
            if (list == nullptr) {
                continue;
            }
            // Goes through every value slot instead of the first valueCount. Unused slots are
            // null, so this relies on FreeByteBuffer accepting null.
            for (DeviceOptionValue* value : list->values) {
                FreeByteBuffer(value);
            }
            FreeByteBuffer(list);
        }
        FreeByteBuffer(optionLists_);
        optionLists_ = nullptr;
    }
    optionListCount_ = 0;
}

void DeviceLink::ReleasePairTable()
{
    if (pairTable_.entries != nullptr) {
        // The pairs go first because their pointers are stored in the entries freed next.
        for (int32_t i = 0; i < pairTable_.count; ++i) {
            FreeByteBuffer(pairTable_.entries[i].pairs);
        }
        FreeByteBuffer(pairTable_.entries);
    }
    // Clears pointer and count together, so a second release finds nothing to free.
    pairTable_ = {};
}

void DeviceLink::ReleaseInfoBlock()
{
    FreeByteBuffer(infoBlock_);
    infoBlock_ = nullptr;
}

void DeviceLink::ReleaseStatusRecords()
{
    FreeByteBuffer(statusRecords_);
    statusRecords_ = nullptr;
    // Zeroed along with the pointer, so that no reader gets a count for freed records.
    statusCount_ = 0;
}

void DeviceLink::ReleaseLevelRecords()
{
    FreeByteBuffer(levelRecords_);
    levelRecords_ = nullptr;
    levelCount_ = 0;
}
