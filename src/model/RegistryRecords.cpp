// The records the registry store keeps beside its typed values: numbered and lettered records of
// the one-key forms, the ring of session slots, the copies of numbered session subkeys, and the
// export of every printer's device host name into the printer-list file.

#include <cwchar>

#include "base/BoundaryGuard.h"
#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "base/TextFile.h"
#include "base/TraceLog.h"
#include "model/NameValueItem.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"

namespace {

// Registry limits: key names up to 255 characters, value names up to 16383.
constexpr DWORD KeyNameSize = 256;
constexpr DWORD ValueNameSize = 16384;
constexpr DWORD HostNameSize = 128;
constexpr size_t ListFilePathSize = 261;
constexpr size_t NumberNameSize = 16;
constexpr size_t LetteredNameSize = 32;
constexpr int LastRingSlot = RegistryStore::RingSlotCount - 1;

void FormatNumberName(wchar_t (&name)[NumberNameSize], int number)
{
    FormatText(name, NumberNameSize, DecimalNumberFormat, number);
}

void FormatLetteredName(wchar_t (&name)[LetteredNameSize], int n)
{
    FormatText(name, LetteredNameSize, LetteredValueFormat, static_cast<wchar_t>(L'A' + n));
}

// A text value of the name given written to the key; a failure is traced as what the value is
// (a record, a lettered text) with its name, and answered as notWritten.
Result WriteNamedText(HKEY key, const wchar_t* name, const wchar_t* text, const wchar_t* what, Result notWritten)
{
    if (key == nullptr || text == nullptr)
        return ResultFailure;
    if (Failed(RegistryStore::SetStringValue(key, name, text))) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"%ls %ls not written", what, name);
        return notWritten;
    }
    return ResultOk;
}

// The subkey sourceName of sourceParent copied whole into the subkey destinationName of
// destinationParent (made when missing); nothing is made when the source cannot be opened.
Result CopySubkey(HKEY destinationParent, const wchar_t* destinationName, HKEY sourceParent, const wchar_t* sourceName)
{
    HKEY source = nullptr;
    HKEY destination = nullptr;
    Result result = ResultFailure;
    if (RegOpenKeyW(sourceParent, sourceName, &source) == ERROR_SUCCESS &&
        RegCreateKeyW(destinationParent, destinationName, &destination) == ERROR_SUCCESS)
        result = RegistryStore::CopyRegistryTree(destination, source);
    RegistryStore::CloseRegistryKey(destination);
    RegistryStore::CloseRegistryKey(source);
    return result;
}

HKEY RootForKeyPath(const wchar_t* keyPath)
{
    return TextEquals(keyPath, UserKeyPathText) ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

HKEY OpenOrCreateKey(HKEY root, const wchar_t* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyW(root, path, &key) == ERROR_SUCCESS)
        return key;
    if (RegCreateKeyW(root, path, &key) == ERROR_SUCCESS)
        return key;
    return nullptr;
}

void* AllocateZeroed(size_t bytes)
{
    return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes);
}

void FreeAllocated(void* block)
{
    if (block != nullptr)
        HeapFree(GetProcessHeap(), 0, block);
}

// The first failure of a sequence of steps is its result.
void KeepFirstFailure(Result& total, Result step)
{
    if (Succeeded(total) && Failed(step))
        total = step;
}

} // namespace

// --- One-key forms ---------------------------------------------------------------------------

RegistryStore* RegistryStore::RegistryStoreForKey(const wchar_t* keyPath)
{
    RegistryStore* store = NewOrNull<RegistryStore>();
    if (store == nullptr) return nullptr;
    // An empty path would put the records into the root itself.
    if (CHECK_ARG(keyPath != nullptr && keyPath[0] != L'\0'))
        store->singleKey_ = OpenOrCreateKey(RootForKeyPath(keyPath), keyPath);
    return store;
}

RegistryStore* RegistryStore::RegistryStoreForMachineKey(const wchar_t* keyPath)
{
    RegistryStore* store = NewOrNull<RegistryStore>();
    if (store == nullptr) return nullptr;
    HKEY key = nullptr;
    if (CHECK_ARG(keyPath != nullptr && keyPath[0] != L'\0') &&
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, &key) == ERROR_SUCCESS)
        store->singleKey_ = key;
    return store;
}

RegistryStore* RegistryStore::RegistryStoreForSubkey(const wchar_t* keyPath, const wchar_t* subpath)
{
    RegistryStore* store = NewOrNull<RegistryStore>();
    if (store == nullptr) return nullptr;
    if (!CHECK_ARG(keyPath != nullptr && keyPath[0] != L'\0' && subpath != nullptr))
        return store;
    // The subpath follows the key path directly: it brings its own separator.
    wchar_t path[KeyPathSize] = {};
    if (TextLength(keyPath) + TextLength(subpath) >= KeyPathSize)
        return store;
    CopyText(path, KeyPathSize, keyPath);
    AppendText(path, KeyPathSize, subpath);
    store->subkeyKey_ = OpenOrCreateKey(RootForKeyPath(keyPath), path);
    return store;
}

// --- Numbered records and flags --------------------------------------------------------------

Result RegistryStore::WriteNumberedRecord(int number, const wchar_t* text)
{
    wchar_t name[NumberNameSize];
    FormatNumberName(name, number);
    return WriteNamedText(singleKey_, name, text, L"record", ResultRecordNotWritten);
}

// Records that are not texts, or longer than a record may be, are passed over: one bad value
// must not hide the records behind it.
Result RegistryStore::ReadNextNumberedRecord(int* number, wchar_t* data, size_t dataSize)
{
    if (singleKey_ == nullptr)
        return ResultFailure;
    if (!CHECK_ARG(number != nullptr && data != nullptr && dataSize > 0))
        return ResultFailure;
    if (recordCursor_ == 0) {
        DWORD valueCount = 0;
        if (RegQueryInfoKeyW(singleKey_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &valueCount, nullptr,
                             nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
            valueCount == 0)
            return ResultFailure;
    }
    for (;;) {
        wchar_t name[RecordNameSize] = {};
        wchar_t record[NumberedRecordSize + 1] = {};
        DWORD nameLength = RecordNameSize;
        DWORD type = 0;
        DWORD bytes = NumberedRecordSize * sizeof(wchar_t);
        LONG status = RegEnumValueW(singleKey_, recordCursor_, name, &nameLength, nullptr, &type,
                                    reinterpret_cast<BYTE*>(record), &bytes);
        if (status == ERROR_NO_MORE_ITEMS)
            return ResultFailure;
        ++recordCursor_;
        if (status != ERROR_SUCCESS || type != REG_SZ) {
            TRACE_HERE();
            Trace(TraceLevelWarning, L"record %lu passed over (status %ld, type %lu)", recordCursor_ - 1, status, type);
            continue;
        }
        record[bytes / sizeof(wchar_t)] = L'\0';
        // Only a name that is a number written plainly names one: "007" or "7a" would give a
        // second record the number of another.
        wchar_t plain[NumberNameSize];
        if (swscanf(name, DecimalNumberFormat, number) != 1)
            *number = 0;
        FormatNumberName(plain, *number);
        if (!TextEquals(plain, name))
            *number = 0;
        CopyText(data, dataSize, record);
        return ResultOk;
    }
}

Result RegistryStore::DeleteNumberedRecord(int number)
{
    wchar_t name[NumberNameSize];
    FormatNumberName(name, number);
    if (singleKey_ == nullptr || RegDeleteValueW(singleKey_, name) != ERROR_SUCCESS) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"record %d not deleted", number);
        return ResultRecordNotDeleted;
    }
    return ResultOk;
}

// Each flag lives in a subkey of its own name, as a value of that name.
int RegistryStore::ReadKeyFlag(const wchar_t* name, int noSubkeyAnswer)
{
    if (singleKey_ == nullptr)
        return 0;
    HKEY subkey = OpenOrCreateKey(singleKey_, name);
    if (subkey == nullptr)
        return noSubkeyAnswer;
    DWORD value = 0;
    Result read = QueryDwordValue(subkey, name, &value);
    CloseRegistryKey(subkey);
    if (Failed(read))
        return 1;
    return value != 0 ? 1 : 0;
}

Result RegistryStore::WriteKeyFlag(const wchar_t* name, int flag)
{
    if (singleKey_ == nullptr)
        return ResultFailure;
    HKEY subkey = OpenOrCreateKey(singleKey_, name);
    if (subkey == nullptr)
        return ResultFailure;
    Result result = SetDwordValue(subkey, name, flag != 0 ? 1 : 0);
    CloseRegistryKey(subkey);
    return result;
}

int RegistryStore::ReadKeyFlagA()
{
    return ReadKeyFlag(KeyFlagAValueName, 1);
}

Result RegistryStore::WriteKeyFlagA(int flag)
{
    return WriteKeyFlag(KeyFlagAValueName, flag);
}

int RegistryStore::ReadKeyFlagB()
{
    return ReadKeyFlag(KeyFlagBValueName, 0);
}

Result RegistryStore::WriteKeyFlagB(int flag)
{
    return WriteKeyFlag(KeyFlagBValueName, flag);
}

// --- Lettered texts --------------------------------------------------------------------------

Result RegistryStore::WriteLetteredText(int n, const wchar_t* text)
{
    wchar_t name[LetteredNameSize];
    FormatLetteredName(name, n);
    return WriteNamedText(subkeyKey_, name, text, L"lettered text", ResultLetteredNotWritten);
}

Result RegistryStore::ReadLetteredText(int n, wchar_t* buffer, size_t bufferSize)
{
    if (subkeyKey_ == nullptr || buffer == nullptr || bufferSize == 0)
        return ResultFailure;
    wchar_t name[LetteredNameSize];
    FormatLetteredName(name, n);
    wchar_t text[LetteredTextSize] = {};
    if (Failed(QueryStringValue(subkeyKey_, name, text, LetteredTextSize)))
        return ResultLetteredNotRead;
    CopyText(buffer, bufferSize, text);
    return ResultOk;
}

// --- Ring and numbered subkeys ---------------------------------------------------------------

Result RegistryStore::StoreValueInRing(DWORD value, int* slot)
{
    if (printerSubkey_ == nullptr)
        return ResultFailure;
    if (!CHECK_ARG(slot != nullptr))
        return ResultFailure;
    DWORD counter = 0;
    QueryDwordValue(printerSubkey_, RingCounterValueName, &counter);
    // The counter is stored where the user can change it: one outside the ring starts it again.
    if (counter > static_cast<DWORD>(LastRingSlot))
        counter = 0;
    int current = static_cast<int>(counter);
    wchar_t name[NumberNameSize];
    FormatNumberName(name, current);
    if (Failed(SetDwordValue(printerSubkey_, name, value)))
        return ResultFailure;
    DWORD next = current >= LastRingSlot ? 0 : static_cast<DWORD>(current + 1);
    if (Failed(SetDwordValue(printerSubkey_, RingCounterValueName, next)))
        return ResultFailure;
    *slot = current;
    return ResultOk;
}

Result RegistryStore::CopyNumberedSubkey(int destinationNumber, int sourceNumber)
{
    if (printerSubkey_ == nullptr)
        return ResultFailure;
    wchar_t sourceName[NumberNameSize];
    wchar_t destinationName[NumberNameSize];
    FormatNumberName(sourceName, sourceNumber);
    FormatNumberName(destinationName, destinationNumber);
    return CopySubkey(printerSubkey_, destinationName, printerSubkey_, sourceName);
}

// Copies on past a failure, and answers the first one.
Result RegistryStore::CopyRegistryTree(HKEY destination, HKEY source)
{
    if (destination == nullptr || source == nullptr)
        return ResultFailure;
    Result result = CopyRegistryValues(destination, source);
    for (DWORD index = 0;; ++index) {
        wchar_t name[KeyNameSize] = {};
        LONG status = RegEnumKeyW(source, index, name, KeyNameSize);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS) {
            KeepFirstFailure(result, ResultFailure);
            continue;
        }
        KeepFirstFailure(result, CopySubkey(destination, name, source, name));
    }
    return result;
}

// Every value keeps its name, type and data. A value that cannot be read whole is not written
// at all (an empty copy would pass for the real one) and makes the result a failure.
Result RegistryStore::CopyRegistryValues(HKEY destination, HKEY source)
{
    if (destination == nullptr || source == nullptr)
        return ResultFailure;
    wchar_t* name = static_cast<wchar_t*>(AllocateZeroed(ValueNameSize * sizeof(wchar_t)));
    if (name == nullptr)
        return ResultFailure;
    Result result = ResultOk;
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = ValueNameSize;
        DWORD type = 0;
        DWORD bytes = 0;
        LONG status = RegEnumValueW(source, index, name, &nameLength, nullptr, &type, nullptr, &bytes);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS) {
            KeepFirstFailure(result, ResultFailure);
            continue;
        }
        BYTE* data = static_cast<BYTE*>(AllocateZeroed(bytes + sizeof(wchar_t)));
        DWORD read = bytes;
        if (data == nullptr || RegQueryValueExW(source, name, nullptr, &type, data, &read) != ERROR_SUCCESS ||
            RegSetValueExW(destination, name, 0, type, data, read) != ERROR_SUCCESS) {
            TRACE_HERE();
            Trace(TraceLevelWarning, L"value %ls not copied", name);
            KeepFirstFailure(result, ResultFailure);
        }
        FreeAllocated(data);
    }
    FreeAllocated(name);
    return result;
}

// --- Printer list ----------------------------------------------------------------------------

namespace {

// Step 1: a printer-list item for every local printer key with a device host name.
void CollectHostNames(PtrList& items)
{
    HKEY printers = nullptr;
    if (RegOpenKeyW(HKEY_LOCAL_MACHINE, LocalPrintersKeyPath, &printers) != ERROR_SUCCESS)
        return;
    for (DWORD index = 0;; ++index) {
        wchar_t name[KeyNameSize] = {};
        LONG status = RegEnumKeyW(printers, index, name, KeyNameSize);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS)
            continue;
        HKEY printer = nullptr;
        if (RegOpenKeyW(printers, name, &printer) != ERROR_SUCCESS)
            continue;
        wchar_t host[HostNameSize] = {};
        if (Succeeded(RegistryStore::QueryStringValue(printer, HostNameValueName, host, HostNameSize))) {
            // A host that cannot be listed for want of memory is left out of the file.
            auto* item = NewOrNull<NameValueItem>(PrinterListItemName, host);
            if (item != nullptr && items.ListAddTail(item) == nullptr) delete item;
        }
        RegistryStore::CloseRegistryKey(printer);
    }
    RegistryStore::CloseRegistryKey(printers);
}

// Step 2: each host name followed by the join text; the caller frees the text.
wchar_t* JoinHostNames(const PtrList& items)
{
    size_t joinLength = TextLength(PrinterListJoinText);
    size_t total = 1;
    for (ListPosition pos = items.ListGetHeadPosition(); pos != nullptr;)
        total += TextLength(static_cast<NameValueItem*>(items.ListGetNextConst(pos))->Value()) + joinLength;
    wchar_t* text = static_cast<wchar_t*>(AllocateZeroed(total * sizeof(wchar_t)));
    if (text == nullptr)
        return nullptr;
    for (ListPosition pos = items.ListGetHeadPosition(); pos != nullptr;) {
        AppendText(text, total, static_cast<NameValueItem*>(items.ListGetNextConst(pos))->Value());
        AppendText(text, total, PrinterListJoinText);
    }
    return text;
}

// Step 3: the list file's path from the machine's settings.
bool ReadListFilePath(wchar_t (&path)[ListFilePathSize])
{
    HKEY key = nullptr;
    if (RegOpenKeyW(HKEY_LOCAL_MACHINE, PrinterListKeyPath, &key) != ERROR_SUCCESS)
        return false;
    Result read = RegistryStore::QueryStringValue(key, PrinterListFileValueName, path, ListFilePathSize);
    RegistryStore::CloseRegistryKey(key);
    return Succeeded(read) && path[0] != L'\0';
}

// Step 4: only a file that exists already is written; the export never creates one.
void WriteListFile(const wchar_t* path, const wchar_t* text)
{
    TextFile file(path);
    if (Failed(file.TextFileOpen(TextFileModeWrite)))
        return;
    if (Succeeded(file.TextFileCreate()))
        file.TextFileWriteString(text);
    file.TextFileClose();
}

} // namespace

void RegistryStore::ExportPrinterList()
{
    TRACE_HERE();
    PtrList items;
    CollectHostNames(items);
    // Without any host name the file is still re-created, empty: the hosts it named are gone.
    wchar_t* text = JoinHostNames(items);
    wchar_t path[ListFilePathSize] = {};
    if (text != nullptr && ReadListFilePath(path))
        WriteListFile(path, text);
    FreeAllocated(text);
    items.ListDeleteAll();
}
