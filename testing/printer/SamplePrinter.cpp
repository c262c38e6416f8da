/*
 * Registers the driver and the printer with the spooler, and finds the description file next to
 * the running program. InstallPrinter derives the module paths from the description file's folder,
 * adds the driver, then the printer that names it, and finally opens the printer to confirm. The
 * order matters because a printer can only be added on a driver the spooler already knows.
 * Failures come back as false, and no step undoes an earlier one.
 */
#include "SamplePrinter.h"

#include <winspool.h>

#include <cwchar>

namespace {

// The folder part of a path, with its trailing backslash; empty when there is none.
bool FolderOf(const wchar_t* path, wchar_t* folder, size_t folderSize)
{
    // Only a backslash ends the folder. For "C:\d\a.ppd" the last one is at index 4, so length is
    // 5 and the folder is "C:\d\".
    const wchar_t* slash = wcsrchr(path, L'\\');
    size_t length = slash ? static_cast<size_t>(slash - path) + 1 : 0;
    if (length >= folderSize)
        return false;
    wmemcpy(folder, path, length);
    folder[length] = L'\0';
    return true;
}

bool JoinPath(wchar_t* buffer, size_t bufferSize, const wchar_t* folder, const wchar_t* name)
{
    // _snwprintf returns a negative number when the text is cut, and exactly bufferSize when it
    // fits without its terminator. Both count as failure.
    int written = _snwprintf(buffer, bufferSize, L"%ls%ls", folder, name);
    return written >= 0 && static_cast<size_t>(written) < bufferSize;
}

bool AddSampleDriver(const wchar_t* descriptionPath)
{
    wchar_t folder[MAX_PATH];
    wchar_t driverPath[MAX_PATH];
    wchar_t configPath[MAX_PATH];
    if (!FolderOf(descriptionPath, folder, MAX_PATH) ||
        !JoinPath(driverPath, MAX_PATH, folder, SampleDriverFileName) ||
        !JoinPath(configPath, MAX_PATH, folder, SampleConfigFileName))
        return false;

    DRIVER_INFO_3W info = {};
    info.cVersion = SampleDriverVersion;
    info.pName = const_cast<wchar_t*>(SampleDriverName);
    info.pDriverPath = driverPath;
    info.pDataFile = const_cast<wchar_t*>(descriptionPath);
    info.pConfigFile = configPath;
    // Adding a driver of an existing name replaces its record, so a rebuilt tree moves it along.
    return AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&info)) != FALSE;
}

bool CanOpen(const wchar_t* printerName)
{
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(printerName), &printer, nullptr))
        return false;
    ClosePrinter(printer);
    return true;
}

bool AddSamplePrinter(const wchar_t* printerName)
{
    // An existing printer is accepted as it stands, even if it uses another driver or port.
    if (CanOpen(printerName))
        return true;
    PRINTER_INFO_2W info = {};
    info.pPrinterName = const_cast<wchar_t*>(printerName);
    info.pPortName = const_cast<wchar_t*>(SamplePortName);
    info.pDriverName = const_cast<wchar_t*>(SampleDriverName);
    info.pPrintProcessor = const_cast<wchar_t*>(SamplePrintProcessor);
    info.pDatatype = const_cast<wchar_t*>(SampleDatatype);
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    // Another process may add the printer after the CanOpen check, so "already exists" also counts
    // as success.
    if (printer == nullptr)
        return GetLastError() == ERROR_PRINTER_ALREADY_EXISTS;
    ClosePrinter(printer);
    return true;
}

} // namespace

bool InstallPrinter(const wchar_t* printerName, const wchar_t* descriptionPath)
{
    if (printerName == nullptr || descriptionPath == nullptr || descriptionPath[0] == L'\0')
        return false;
    return AddSampleDriver(descriptionPath) && AddSamplePrinter(printerName) && CanOpen(printerName);
}

bool RemovePrinter(const wchar_t* printerName)
{
    // Deleting needs more than the default access that CanOpen asks for.
    PRINTER_DEFAULTSW defaults = {};
    defaults.DesiredAccess = PRINTER_ALL_ACCESS;
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(printerName), &printer, &defaults))
        return false;
    BOOL deleted = DeletePrinter(printer);
    ClosePrinter(printer);
    return deleted != FALSE;
}

bool DefaultDescriptionPath(wchar_t* buffer, size_t bufferSize)
{
    wchar_t program[MAX_PATH];
    // A cut path returns the full buffer size, so a length of MAX_PATH is refused.
    DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    wchar_t folder[MAX_PATH];
    wchar_t joined[MAX_PATH];
    if (!FolderOf(program, folder, MAX_PATH) ||
        !JoinPath(joined, MAX_PATH, folder, SampleDescriptionRelativePath))
        return false;
    // The spooler keeps the path as given: hand it a plain absolute one.
    DWORD full = GetFullPathNameW(joined, static_cast<DWORD>(bufferSize), buffer, nullptr);
    // On success the count leaves out the terminator; when the buffer is too small it is the size
    // needed, terminator included.
    return full != 0 && full < bufferSize;
}
