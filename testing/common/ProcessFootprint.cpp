#include "ProcessFootprint.h"

#include <windows.h>
#include <prsht.h>
#include <psapi.h>

#include <vector>

#include "common/DoubleKit.h"
#include "core/HostExports.h"
#include "host/HostDouble.h"
#include "printer/SamplePrinter.h"
#include "support/MessagePump.h"
#include "support/HostSheet.h"

namespace {

constexpr DWORD MaxHeaps = 64;
constexpr DWORD PumpMs = 20;

size_t HeapBytesInUse()
{
    HANDLE heaps[MaxHeaps];
    DWORD count = GetProcessHeaps(MaxHeaps, heaps);
    size_t total = 0;
    for (DWORD i = 0; i < count && i < MaxHeaps; ++i) {
        // The lock keeps other threads from changing the heap during the walk; a heap that cannot
        // be locked is left out of the total.
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[i], &entry)) {
            // Free and uncommitted ranges are skipped, and cbData leaves out the heap's own
            // overhead.
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) total += entry.cbData;
        }
        HeapUnlock(heaps[i]);
    }
    return total;
}

BOOL CALLBACK CountChild(HWND, LPARAM data)
{
    ++*reinterpret_cast<int*>(data);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM data)
{
    ++*reinterpret_cast<int*>(data);
    // EnumChildWindows goes down through grandchildren by itself, so CountChild does not recurse.
    EnumChildWindows(window, CountChild, data);
    return TRUE;
}

// Every library a context of the sample printer loads from the driver's folder.
const wchar_t* const SampleLibraryNames[] = {L"sample.lan", L"sample.oem", L"sample.cmm", L"sample.ext", L"sample.fin",
                                             L"PrinterUiQuery.dll"};

} // namespace

SampleLibrariesPinned::SampleLibrariesPinned()
{
    int i = 0;
    for (const wchar_t* name : SampleLibraryNames) {
        // A failed load leaves null in its slot, which the destructor and ForgetRecordedCalls
        // skip.
        if (i < MaxLibraries) modules_[i++] = LoadLibraryW((HostDoubleDriverFolder() + L"\\" + name).c_str());
    }
}

SampleLibrariesPinned::~SampleLibrariesPinned()
{
    for (void* module : modules_) {
        if (module != nullptr) FreeLibrary(static_cast<HMODULE>(module));
    }
}

void SampleLibrariesPinned::ForgetRecordedCalls() const
{
    HostDoubleForgetCalls();
    for (void* module : modules_) {
        if (module == nullptr) continue;
        auto forget = reinterpret_cast<DoubleForgetCallsFunction>(
            reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), DoubleForgetCallsName)));
        // A library without this export is passed over.
        if (forget != nullptr) forget();
    }
}

ProcessFootprint MeasureProcessFootprint()
{
    ProcessFootprint footprint;
    footprint.heapBytes = HeapBytesInUse();
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    // On failure pagefileBytes stays 0.
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) footprint.pagefileBytes = counters.PagefileUsage;
    EnumThreadWindows(GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&footprint.threadWindows));
    return footprint;
}

bool RunSampleSheetRound(const wchar_t* printerName, int settingB)
{
    PrinterUiContext* context = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, printerName,
                                                       SamplePortName, 0, settingB, 0, 0);
    if (context == nullptr) return false;
    std::vector<HostPageRecord> records(MaxPropertyPages);
    int count = 0;
    // A successful query that yields no pages counts as a failed round.
    bool shown = Succeeded(QueryPropertyPages(nullptr, context, records.data(), &count)) && count > 0;
    if (shown) {
        HWND sheet = OpenHostSheet(records.data(), count, printerName);
        shown = sheet != nullptr;
        if (shown) {
            UpdateWindow(sheet);
            PumpMessages(PumpMs);
            DestroyWindow(sheet);
            // Handles messages still queued after the sheet is gone, before its context is
            // destroyed.
            PumpMessages(PumpMs);
        }
    }
    // The destroy call stands first so that it runs even when shown is false; the other way round,
    // && would skip it and leak the context.
    return Succeeded(DestroyPrinterUiContext(nullptr, context)) && shown;
}
