#include "model/RegistryStore.h"

#include <cwchar>

#include "base/BoundaryGuard.h"
#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "base/TraceLog.h"
#include "model/HostLink.h"
#include "model/NameValueItem.h"
#include "model/RegistryNames.h"

namespace {

// A stored list larger than this is not a list the library wrote.
constexpr DWORD MaxListBytes = 64 * 1024;

// Appends src only when all of it fits; a cut key path would name another key.
bool AppendWhole(wchar_t* dst, size_t dstSize, const wchar_t* src)
{
    // The comparison is >= because the final zero needs a place too: 5 characters plus 6 need a
    // dstSize of at least 12. On refusal dst keeps what it held, so a chain of calls can leave a
    // partial path that the caller must discard.
    if (TextLength(dst) + TextLength(src) >= dstSize)
        return false;
    AppendText(dst, dstSize, src);
    return true;
}

// Answers a pointer into text, not a copy, so it is valid just as long as text is. \\srv\Laser
// gives Laser; a text without a backslash comes back whole, and one that ends in a backslash gives
// an empty text.
const wchar_t* AfterLastBackslash(const wchar_t* text)
{
    const wchar_t* slash = wcsrchr(text, L'\\');
    return slash ? slash + 1 : text;
}

// The spooler answers in two calls: the size needed, then the data into a block of that size.
template <class Query>
BYTE* FetchSpoolerBlock(Query query)
{
    DWORD needed = 0;
    // This call is expected to fail for lack of space, so its answer is ignored and needed alone
    // decides. A count still at zero means that the query failed for another reason or has no
    // data.
    query(nullptr, 0, &needed);
    if (needed == 0)
        return nullptr;
    BYTE* block = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, needed));
    if (block == nullptr)
        return nullptr;
    // The data can grow between the two calls; the second query then fails and the block is given
    // back. On success the caller owns the block and must release it with FreeBlock, since it
    // comes from the process heap and not from new.
    if (!query(block, needed, &needed)) {
        HeapFree(GetProcessHeap(), 0, block);
        return nullptr;
    }
    return block;
}

// Level 2 matches PRINTER_INFO_2W. The texts its fields point to lie in the same block, behind the
// structure, so they die with the block and it must not be copied as a bare structure.
BYTE* FetchPrinterInfo(HANDLE printer)
{
    return FetchSpoolerBlock([printer](BYTE* block, DWORD size, DWORD* needed) {
        return GetPrinterW(printer, 2, block, size, needed) != FALSE;
    });
}

// Level 3 matches DRIVER_INFO_3W, and the null environment asks for the driver of the current
// environment. As with the printer information, the texts live inside the returned block.
BYTE* FetchDriverInfo(HANDLE printer)
{
    return FetchSpoolerBlock([printer](BYTE* block, DWORD size, DWORD* needed) {
        return GetPrinterDriverW(printer, nullptr, 3, block, size, needed) != FALSE;
    });
}

void FreeBlock(void* block)
{
    if (block != nullptr)
        HeapFree(GetProcessHeap(), 0, block);
}

Result CopyFileNamePart(const wchar_t* path, wchar_t* buffer, size_t bufferSize)
{
    if (!CHECK_ARG(buffer != nullptr && bufferSize > 0))
        return ResultFailure;
    // A null path is an ordinary case, not a caller's mistake: it is how the getters report
    // information that could not be fetched. The buffer is left as it was.
    if (path == nullptr)
        return ResultFailure;
    CopyText(buffer, bufferSize, AfterLastBackslash(path));
    return ResultOk;
}

// P0 of a printer on a server: the server without the backslashes of its UNC form, then the
// printer's own name.
bool BuildRemotePrinterPath(const PRINTER_INFO_2W& printer, wchar_t* path, size_t pathSize)
{
    // The caller has checked that the server name is neither null nor empty, so reading server[1]
    // reaches at worst the final zero. The path must be empty on entry, because the pieces are
    // appended. With server \\srv and printer \\srv\Laser the pieces are RemotePrintersKeyPath,
    // srv, RemotePrinterJoinText and Laser.
    const wchar_t* server = printer.pServerName;
    if (server[0] == L'\\' && server[1] == L'\\')
        server += 2;
    return AppendWhole(path, pathSize, RemotePrintersKeyPath) && AppendWhole(path, pathSize, server) &&
           AppendWhole(path, pathSize, RemotePrinterJoinText) &&
           AppendWhole(path, pathSize, AfterLastBackslash(printer.pPrinterName));
}

} // namespace

RegistryStore::RegistryStore() = default;

RegistryStore::~RegistryStore()
{
    // Each member can still be null here, after a failed opening or in a store that was never
    // opened, so the releases test for it. The host is not deleted: the store just borrows it, and
    // it has to outlive the last call that uses it.
    if (printer_ != nullptr)
        ClosePrinter(printer_);
    printer_ = nullptr;
    FreeBlock(driverInfo_);
    driverInfo_ = nullptr;
    FreeBlock(printerInfo_);
    printerInfo_ = nullptr;
    for (HKEY* key : {&printerKey_, &driverKey_, &userDriverKey_, &userPrinterKey_, &printerSubkey_, &singleKey_,
                      &subkeyKey_})
        CloseRegistryKey(*key);
}

// --- Opening ---------------------------------------------------------------------------------

Result RegistryStore::OpenRegistryStore(const wchar_t* printerName, HostLink* host)
{
    TRACE_HERE();
    if (!CHECK_ARG(printerName != nullptr))
        return ResultFailure;
    host_ = host;
    // A name that does not fit whole is not opened at all: its cut form may be another printer.
    if (TextLength(printerName) < PrinterNameSize)
        CopyText(printerName_, PrinterNameSize, printerName);
    if (printerName_[0] == L'\0' || !OpenPrinterW(printerName_, &printer_, nullptr)) {
        // The destructor closes a printer_ that is not null, so it must not keep anything from a
        // failed opening.
        printer_ = nullptr;
        MessageBoxW(nullptr, PrinterOpenFailedText, PrinterOpenFailedCaption, MB_OK | MB_ICONEXCLAMATION);
        Trace(TraceLevelWarning, L"printer \"%ls\" not opened", printerName);
        // A printer that cannot be opened still counts as success for the caller. The keys stay
        // null, so later reads and writes of the user printer key answer ResultFailure. The one
        // failure this method reports is a null name.
        return ResultOk;
    }
    // The answer is ignored on purpose of the flow: keys do not depend on these blocks, because
    // BuildKeyPaths fetches printer information of its own.
    OpenPrinterInformation();
    if (Succeeded(BuildKeyPaths()))
        OpenSettingsKeys();
    return ResultOk;
}

Result RegistryStore::OpenPrinterInformation()
{
    // The two blocks are independent: if one cannot be fetched the other is still kept, and the
    // getters test the one they need. ResultOk requires both.
    driverInfo_ = reinterpret_cast<DRIVER_INFO_3W*>(FetchDriverInfo(printer_));
    printerInfo_ = reinterpret_cast<PRINTER_INFO_2W*>(FetchPrinterInfo(printer_));
    return driverInfo_ != nullptr && printerInfo_ != nullptr ? ResultOk : ResultFailure;
}

Result RegistryStore::BuildKeyPaths()
{
    HANDLE printer = nullptr;
    // Uses a handle of its own rather than printer_, so the paths depend on printerName_ alone.
    // The fetched block does not need the handle any more, which is why the printer can be closed
    // before the paths are built.
    if (printerName_[0] == L'\0' || !OpenPrinterW(printerName_, &printer, nullptr))
        return ResultFailure;
    BYTE* block = FetchPrinterInfo(printer);
    ClosePrinter(printer);
    Result result = ResultFailure;
    if (block != nullptr)
        result = BuildKeyPathsFrom(*reinterpret_cast<PRINTER_INFO_2W*>(block), keyPaths_);
    FreeBlock(block);
    return result;
}

Result RegistryStore::BuildKeyPathsFrom(const PRINTER_INFO_2W& printer, wchar_t (*paths)[KeyPathSize])
{
    // AppendWhole adds to what is there, so the paths must start empty; otherwise a second build
    // would be appended to the first.
    for (int kind = 0; kind < KeyPathCount; ++kind)
        paths[kind][0] = L'\0';
    if (printer.pPrinterName == nullptr || printer.pDriverName == nullptr)
        return ResultFailure;

    wchar_t commaName[KeyPathSize] = {};
    // The length is tested before the copy so that a cut name is not used as a key. The commas are
    // needed because a backslash would split the name into nested keys: \\srv\Laser becomes the
    // single key name ,,srv,Laser.
    bool built = TextLength(printer.pPrinterName) < KeyPathSize;
    if (built) {
        CopyText(commaName, KeyPathSize, printer.pPrinterName);
        BackslashesToCommas(commaName);
    }
    // A printer on a server has its machine key in another place and under its plain name. The
    // user paths below use the comma form in both cases.
    bool onServer = printer.pServerName != nullptr && printer.pServerName[0] != L'\0';
    built = built && (onServer ? BuildRemotePrinterPath(printer, paths[PrinterKeyPath], KeyPathSize)
                               : AppendWhole(paths[PrinterKeyPath], KeyPathSize, LocalPrintersKeyPath) &&
                                     AppendWhole(paths[PrinterKeyPath], KeyPathSize, commaName));
    // From here on each step runs only while built is still true, so one text that does not fit
    // stops the rest.
    built = built && AppendWhole(paths[DriverKeyPath], KeyPathSize, DriversKeyPath) &&
            AppendWhole(paths[DriverKeyPath], KeyPathSize, printer.pDriverName);
    built = built && AppendWhole(paths[UserDriverKeyPath], KeyPathSize, UserDriversKeyPath) &&
            AppendWhole(paths[UserDriverKeyPath], KeyPathSize, BackslashText) &&
            AppendWhole(paths[UserDriverKeyPath], KeyPathSize, printer.pDriverName);
    built = built && AppendWhole(paths[UserPrinterKeyPath], KeyPathSize, UserPrintersKeyPath) &&
            AppendWhole(paths[UserPrinterKeyPath], KeyPathSize, BackslashText) &&
            AppendWhole(paths[UserPrinterKeyPath], KeyPathSize, commaName);
    // Copies the user printer path built just above, so this step has to stay after it.
    built = built && AppendWhole(paths[PrinterSubkeyPath], KeyPathSize, paths[UserPrinterKeyPath]) &&
            AppendWhole(paths[PrinterSubkeyPath], KeyPathSize, BackslashText) &&
            AppendWhole(paths[PrinterSubkeyPath], KeyPathSize, PrinterSubkeyName);
    if (built)
        return ResultOk;
    // A failure clears the complete set, including paths that did fit. OpenSettingsKeys skips
    // empty paths, so no key is opened from half a name.
    for (int kind = 0; kind < KeyPathCount; ++kind)
        paths[kind][0] = L'\0';
    return ResultFailure;
}

Result RegistryStore::OpenSettingsKeys()
{
    // An empty path would open the root itself.
    auto open = [this](HKEY root, RegistryKeyPathKind kind, HKEY* key, bool create) {
        if (keyPaths_[kind][0] == L'\0')
            return;
        // The machine keys are opened as they are and may be absent, while the user keys are
        // created when missing. A key that fails is set to null, the mark by which the value
        // functions recognise it.
        LONG status = create ? RegCreateKeyW(root, keyPaths_[kind], key) : RegOpenKeyW(root, keyPaths_[kind], key);
        if (status != ERROR_SUCCESS)
            *key = nullptr;
    };
    open(HKEY_LOCAL_MACHINE, PrinterKeyPath, &printerKey_, false);
    open(HKEY_LOCAL_MACHINE, DriverKeyPath, &driverKey_, false);
    open(HKEY_CURRENT_USER, UserPrinterKeyPath, &userPrinterKey_, true);
    open(HKEY_CURRENT_USER, UserDriverKeyPath, &userDriverKey_, true);
    open(HKEY_CURRENT_USER, PrinterSubkeyPath, &printerSubkey_, true);
    // The user printer key alone decides the answer, since the host values, numbers and lists are
    // kept there. The other keys may be null although this answers ResultOk.
    return userPrinterKey_ != nullptr ? ResultOk : ResultFailure;
}

// --- Information -----------------------------------------------------------------------------

const wchar_t* RegistryStore::GetKeyPath(RegistryKeyPathKind kind) const
{
    // An unknown kind gives an empty text instead of null, the same answer as for a path that was
    // not built.
    if (kind < 0 || kind >= KeyPathCount)
        return L"";
    return keyPaths_[kind];
}

Result RegistryStore::GetDataFileName(wchar_t* buffer, size_t bufferSize) const
{
    // A missing block and a null field both reach CopyFileNamePart as a null path, so the caller
    // sees one kind of failure. The two getters below work alike.
    return CopyFileNamePart(driverInfo_ ? driverInfo_->pDataFile : nullptr, buffer, bufferSize);
}

Result RegistryStore::GetConfigFileName(wchar_t* buffer, size_t bufferSize) const
{
    return CopyFileNamePart(driverInfo_ ? driverInfo_->pConfigFile : nullptr, buffer, bufferSize);
}

Result RegistryStore::GetConfigFilePath(wchar_t* buffer, size_t bufferSize) const
{
    if (!CHECK_ARG(buffer != nullptr) || bufferSize == 0) return ResultFailure;
    buffer[0] = 0;
    const wchar_t* path = driverInfo_ != nullptr ? driverInfo_->pConfigFile : nullptr;
    if (path == nullptr || wcslen(path) >= bufferSize) return ResultFailure;
    CopyText(buffer, bufferSize, path);
    return ResultOk;
}

Result RegistryStore::GetDriverNamePart(wchar_t* buffer, size_t bufferSize) const
{
    return CopyFileNamePart(printerInfo_ ? printerInfo_->pDriverName : nullptr, buffer, bufferSize);
}

// Hands out the store's own handle, not a duplicate. The caller must not close it, and it ends
// with the store. On failure *key is null, unless key itself was null.
Result RegistryStore::GetUserKey(HKEY* key, int kind) const
{
    if (!CHECK_ARG(key != nullptr))
        return ResultFailure;
    switch (kind) {
    case UserDriverKeyKind: *key = userDriverKey_; break;
    case UserPrinterKeyKind: *key = userPrinterKey_; break;
    case PrinterSubkeyKind: *key = printerSubkey_; break;
    default: *key = nullptr; return ResultFailure;
    }
    return *key != nullptr ? ResultOk : ResultFailure;
}

// --- Host values -----------------------------------------------------------------------------

Result RegistryStore::LoadHostName(wchar_t* buffer, size_t bufferSize)
{
    if (!CHECK_ARG(buffer != nullptr && bufferSize > 0))
        return ResultFailure;
    // QueryStringValue leaves the buffer untouched when it fails, so the host's text survives a
    // missing registry value. The answer is the registry's alone: ResultFailure can come with a
    // usable host text in the buffer, and callers must look at both.
    buffer[0] = L'\0';
    if (host_ != nullptr)
        host_->HostReadText(HostNameTextName, buffer, bufferSize, HostTextFlag);
    // The registry's copy, when there is one, wins over the host's.
    return ReadHostNameValue(buffer, bufferSize);
}

Result RegistryStore::ReadHostNameValue(wchar_t* buffer, size_t bufferSize)
{
    return QueryStringValue(userPrinterKey_, HostNameValueName, buffer, bufferSize);
}

Result RegistryStore::LoadHostSecondText(wchar_t* buffer, size_t bufferSize)
{
    if (!CHECK_ARG(buffer != nullptr && bufferSize > 0))
        return ResultFailure;
    buffer[0] = L'\0';
    // Here the order of preference is the reverse of LoadHostName: a host text that is not empty
    // wins, and the registry is asked only if the host fails, is absent or gives an empty text.
    Result result = host_ != nullptr ? host_->HostReadText(HostSecondTextName, buffer, bufferSize, HostTextFlag)
                                     : ResultFailure;
    if (Succeeded(result) && buffer[0] != L'\0')
        return ResultOk;
    // Whatever a failed host read may have left is removed, so a failure of the registry read as
    // well ends with an empty text.
    buffer[0] = L'\0';
    return ReadHostSecondTextValue(buffer, bufferSize);
}

Result RegistryStore::ReadHostSecondTextValue(wchar_t* buffer, size_t bufferSize)
{
    return QueryStringValue(userPrinterKey_, HostSecondTextValueName, buffer, bufferSize);
}

Result RegistryStore::StoreHostName(const wchar_t* text)
{
    if (!CHECK_ARG(text != nullptr))
        return ResultFailure;
    // The answer tells about the host only. The registry copy is written even if the host refuses
    // or is absent, and a failure of that write is not reported.
    Result result = host_ != nullptr ? host_->HostWriteText(HostNameTextName, text, HostTextFlag) : ResultFailure;
    WriteHostNameValue(text);
    return result;
}

Result RegistryStore::WriteHostNameValue(const wchar_t* text)
{
    // The printer-list file holds the host names, so it is written again after a stored change; a
    // failed write leaves nothing new to export. The second text has no such step.
    Result result = SetStringValue(userPrinterKey_, HostNameValueName, text);
    if (Succeeded(result))
        ExportPrinterList();
    return result;
}

Result RegistryStore::StoreHostSecondText(const wchar_t* text)
{
    if (!CHECK_ARG(text != nullptr))
        return ResultFailure;
    Result result = host_ != nullptr ? host_->HostWriteText(HostSecondTextName, text, HostTextFlag) : ResultFailure;
    WriteHostSecondTextValue(text);
    return result;
}

Result RegistryStore::WriteHostSecondTextValue(const wchar_t* text)
{
    return SetStringValue(userPrinterKey_, HostSecondTextValueName, text);
}

Result RegistryStore::ReadHostFlagA(DWORD* value)
{
    // A missing value or one of another type leaves *value as the caller set it, so a default can
    // be put there beforehand. The same holds for the other flag.
    return QueryDwordValue(userPrinterKey_, HostFlagAValueName, value);
}

Result RegistryStore::WriteHostFlagA(DWORD value)
{
    return SetDwordValue(userPrinterKey_, HostFlagAValueName, value);
}

Result RegistryStore::ReadHostFlagB(DWORD* value)
{
    return QueryDwordValue(userPrinterKey_, HostFlagBValueName, value);
}

Result RegistryStore::WriteHostFlagB(DWORD value)
{
    return SetDwordValue(userPrinterKey_, HostFlagBValueName, value);
}

// --- Numbers and lists -----------------------------------------------------------------------

Result RegistryStore::ReadNumberText(const wchar_t* valueName, int* number)
{
    if (!CHECK_ARG(valueName != nullptr && number != nullptr))
        return ResultFailure;
    *number = 0;
    wchar_t text[NumberTextSize] = {};
    Result result = QueryStringValue(userPrinterKey_, valueName, text, NumberTextSize);
    if (Failed(result))
        return result;
    // Only a whole decimal number is one: "7x" or "abc" read as no value, not as a number.
    wchar_t* end = nullptr;
    long value = wcstol(text, &end, 10);
    if (end == text || *end != L'\0') {
        *number = 0;
        return ResultFailure;
    }
    *number = static_cast<int>(value);
    return result;
}

Result RegistryStore::WriteNumberText(const wchar_t* valueName, int number)
{
    if (!CHECK_ARG(valueName != nullptr))
        return ResultFailure;
    // The longest int, -2147483648, takes 11 characters and the final zero, so 16 is enough.
    wchar_t text[16];
    FormatText(text, 16, DecimalNumberFormat, number);
    return SetStringValue(userPrinterKey_, valueName, text);
}

// Zero stands for a missing value as well as for a stored zero; use ReadNumberText to tell them
// apart.
int RegistryStore::ReadSavedNumber()
{
    int number = 0;
    ReadNumberText(SavedNumberValueName, &number);
    return number;
}

Result RegistryStore::WriteSavedNumber(int number)
{
    return WriteNumberText(SavedNumberValueName, number);
}

Result RegistryStore::ReadRowFeatureList(PtrList* list)
{
    return ReadList(RowFeatureListValueName, RowFeatureListLengthName, SummaryRowItemName, list);
}

Result RegistryStore::WriteRowFeatureList(const PtrList* list)
{
    return WriteList(RowFeatureListValueName, RowFeatureListLengthName, list);
}

Result RegistryStore::ReadItemOrderList(PtrList* list)
{
    return ReadList(ItemOrderListValueName, ItemOrderListLengthName, ValueItemName, list);
}

Result RegistryStore::WriteItemOrderList(const PtrList* list)
{
    return WriteList(ItemOrderListValueName, ItemOrderListLengthName, list);
}

// The list is read with its real type and size. The stored length (characters, final zero
// included) only says how many characters hold items, so that empty items survive; it never
// sizes a copy.
Result RegistryStore::ReadList(const wchar_t* valueName, const wchar_t* lengthName, const wchar_t* itemName,
                               PtrList* list)
{
    if (!CHECK_ARG(list != nullptr))
        return ResultFailure;
    DWORD length = 0;
    // This also covers a null user printer key, which QueryDwordValue refuses, so the direct
    // registry calls below have a key. Excluding zero keeps length - 1 from wrapping round.
    if (Failed(QueryDwordValue(userPrinterKey_, lengthName, &length)) || length == 0)
        return ResultFailure;
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(userPrinterKey_, valueName, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        type != REG_MULTI_SZ || bytes == 0 || bytes > MaxListBytes)
        return ResultFailure;
    // The division drops an odd last byte. The spare characters give data[held] a place even if
    // the value came without any final zero.
    DWORD dataChars = bytes / sizeof(wchar_t);
    wchar_t* data = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, (dataChars + 2) * sizeof(wchar_t)));
    if (data == nullptr)
        return ResultFailure;
    DWORD read = dataChars * sizeof(wchar_t);
    Result result = ResultFailure;
    // If the value has grown since its size was asked for, this call fails instead of writing past
    // the block, and the type is tested again because it may have changed too.
    if (RegQueryValueExW(userPrinterKey_, valueName, nullptr, &type, reinterpret_cast<BYTE*>(data), &read) ==
            ERROR_SUCCESS &&
        type == REG_MULTI_SZ) {
        DWORD held = read / sizeof(wchar_t);
        if (held > 0 && data[held - 1] == L'\0')
            --held; // the final zero of the list
        // Items A, empty and B are stored as A00B00 (0 for a zero character), with length 6. held
        // goes from 6 to 5 and length - 1 is 5 as well; the loop starts items at 0, 2 and 3 and
        // stops at 5, so the empty item is kept.
        if (length - 1 < held)
            held = length - 1;
        data[held] = L'\0';
        for (DWORD start = 0; start < held;) {
            size_t itemLength = wcslen(data + start);
            auto* item = NewOrNull<NameValueItem>(itemName, data + start);
            if (item == nullptr || list->ListAddTail(item) == nullptr) {
                // The list did not take the item, so it is deleted here. Items added earlier stay
                // in the caller's list even though the answer is ResultFailure.
                delete item;
                result = ResultFailure;
                break;
            }
            result = ResultOk;
            start += static_cast<DWORD>(itemLength) + 1;
        }
    }
    FreeBlock(data);
    return result;
}

Result RegistryStore::WriteList(const wchar_t* valueName, const wchar_t* lengthName, const PtrList* list)
{
    if (!CHECK_ARG(list != nullptr))
        return ResultFailure;
    size_t total = 0;
    // First pass: adds up the characters with one zero per item, so that the block can be
    // allocated once. The list must hold NameValueItem objects, as the cast is unchecked.
    for (ListPosition pos = list->ListGetHeadPosition(); pos != nullptr;)
        total += TextLength(static_cast<NameValueItem*>(list->ListGetNextConst(pos))->Value()) + 1;
    // An empty list writes nothing and answers ResultFailure; a list stored earlier stays in the
    // registry.
    if (total == 0 || userPrinterKey_ == nullptr)
        return ResultFailure;
    size_t chars = total + 1;
    wchar_t* data = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, chars * sizeof(wchar_t)));
    if (data == nullptr)
        return ResultFailure;
    size_t at = 0;
    for (ListPosition pos = list->ListGetHeadPosition(); pos != nullptr;) {
        const wchar_t* value = static_cast<NameValueItem*>(list->ListGetNextConst(pos))->Value();
        size_t length = TextLength(value);
        // The zero after each item and the last one of the list come from the zeroed block, so
        // stepping over them is enough.
        wmemcpy(data + at, value, length);
        at += length + 1;
    }
    LONG status = RegSetValueExW(userPrinterKey_, valueName, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data),
                                 static_cast<DWORD>(chars * sizeof(wchar_t)));
    FreeBlock(data);
    if (status != ERROR_SUCCESS)
        return ResultFailure;
    // The length follows the data and counts the final zero, as ReadList expects. If this second
    // write fails the new data is already stored beside the old length, and the caller gets
    // ResultFailure.
    return SetDwordValue(userPrinterKey_, lengthName, static_cast<DWORD>(chars));
}

// --- Value primitives ------------------------------------------------------------------------

Result RegistryStore::QueryStringValue(HKEY key, const wchar_t* name, wchar_t* buffer, size_t bufferSize)
{
    if (!CHECK_ARG(buffer != nullptr && bufferSize > 0))
        return ResultFailure;
    if (key == nullptr)
        return ResultFailure;
    // Read into a scratch block one character larger, so that an unterminated value of exactly
    // bufferSize - 1 characters is still whole, and the caller's text is untouched on failure.
    wchar_t* scratch = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, (bufferSize + 1) * sizeof(wchar_t)));
    if (scratch == nullptr)
        return ResultFailure;
    DWORD type = 0;
    // The registry may fill bufferSize characters, not the extra one, so the index used for the
    // final zero stays inside scratch. With bufferSize 10, a value of 9 characters passes, and 10
    // characters without a zero are read but refused by the length test.
    DWORD bytes = static_cast<DWORD>(bufferSize * sizeof(wchar_t));
    LONG status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(scratch), &bytes);
    Result result = ResultFailure;
    // Variables in a REG_EXPAND_SZ text are not expanded; the caller gets them as stored.
    if (status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
        scratch[bytes / sizeof(wchar_t)] = L'\0';
        if (wcslen(scratch) < bufferSize) {
            CopyText(buffer, bufferSize, scratch);
            result = ResultOk;
        }
    }
    FreeBlock(scratch);
    return result;
}

Result RegistryStore::QueryMultiStringValue(HKEY key, const wchar_t* name, wchar_t* buffer, size_t bufferSize)
{
    if (!CHECK_ARG(buffer != nullptr && bufferSize >= 2))
        return ResultFailure;
    if (key == nullptr)
        return ResultFailure;
    // Two characters are kept back for the terminators the data may lack.
    DWORD type = 0;
    DWORD bytes = static_cast<DWORD>((bufferSize - 2) * sizeof(wchar_t));
    wmemset(buffer, L'\0', bufferSize);
    LONG status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
    if (status != ERROR_SUCCESS || type != REG_MULTI_SZ) {
        // Unlike QueryStringValue, this reads straight into the caller's buffer, so a failure must
        // wipe it and earlier contents are lost.
        wmemset(buffer, L'\0', bufferSize);
        return ResultFailure;
    }
    // With bufferSize 10 at most 8 characters are read, so the two zeros go no further than
    // indexes 8 and 9.
    size_t held = bytes / sizeof(wchar_t);
    buffer[held] = L'\0';
    buffer[held + 1] = L'\0';
    return ResultOk;
}

Result RegistryStore::QueryDwordValue(HKEY key, const wchar_t* name, DWORD* value)
{
    if (!CHECK_ARG(value != nullptr))
        return ResultFailure;
    if (key == nullptr)
        return ResultFailure;
    DWORD type = 0;
    DWORD data = 0;
    DWORD bytes = sizeof(data);
    // Reads into a local first, so that a value of the wrong type or size does not reach the
    // caller.
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &bytes) != ERROR_SUCCESS ||
        type != REG_DWORD || bytes != sizeof(data))
        return ResultFailure;
    *value = data;
    return ResultOk;
}

Result RegistryStore::SetStringValue(HKEY key, const wchar_t* name, const wchar_t* text)
{
    if (key == nullptr || text == nullptr)
        return ResultFailure;
    // The stored size is in bytes and includes the final zero: ab gives 6, an empty text 2.
    DWORD bytes = static_cast<DWORD>((TextLength(text) + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes) == ERROR_SUCCESS
               ? ResultOk
               : ResultFailure;
}

Result RegistryStore::SetDwordValue(HKEY key, const wchar_t* name, DWORD value)
{
    if (key == nullptr)
        return ResultFailure;
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
                   ERROR_SUCCESS
               ? ResultOk
               : ResultFailure;
}

// Takes the handle by reference and clears it, so closing twice does nothing the second time.
void RegistryStore::CloseRegistryKey(HKEY& key)
{
    if (key != nullptr)
        RegCloseKey(key);
    key = nullptr;
}

// Changes the text in place; its length stays the same, so no buffer size is needed. A null text
// is accepted.
void RegistryStore::BackslashesToCommas(wchar_t* text)
{
    for (; text != nullptr && *text != L'\0'; ++text) {
        if (*text == L'\\')
            *text = L',';
    }
}
