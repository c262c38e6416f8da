/*
 * Turns performance-counter readings into elapsed times, reduces a series of them to a median, and
 * writes a driver's files beside the running program. The microsecond form goes through the
 * millisecond one, so both share one frequency conversion.
 */
#include "BenchMeasures.h"

#include <algorithm>

#include "host/HostDouble.h"

namespace {

const wchar_t* const DriverLibraryExtensions[] = {L"lan", L"oem", L"cmm", L"ext"};

} // namespace

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    size_t slash = folder.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : folder.substr(0, slash);
}

double Milliseconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Microseconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end) { return Milliseconds(start, end) * 1000.0; }

double Median(std::vector<double> values)
{
    // With no values the even branch below would index middle - 1 from 0, which wraps far out of
    // range.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // Sorted 1, 2, 3, 4 has middle 2 and gives (2 + 3) / 2 = 2.5.
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::wstring WriteBenchDriver(const wchar_t* folder, const wchar_t* name, const std::string& text)
{
    std::wstring path = ProgramFolder() + L"\\" + folder;
    CreateDirectoryW(path.c_str(), nullptr);
    std::wstring base = path + L"\\" + name + L".";
    HANDLE file = CreateFileW((base + L"ppd").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    // Each copy takes the description's base name: for the name "many", sample.lan becomes
    // many.lan. FALSE lets a later run overwrite it.
    for (const wchar_t* extension : DriverLibraryExtensions)
        CopyFileW((HostDoubleDriverFolder() + L"\\sample." + extension).c_str(), (base + extension).c_str(), FALSE);
    return base + L"ppd";
}
