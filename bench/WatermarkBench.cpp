// The watermark benchmark: how long the watermark panel takes to load the stored watermarks
// and fill its list, for 1,000 records against 500, in one run.
//
//   watermark_load median_us=... base_us=...
//
// The sheet of the sample printer is opened once in a mode with watermarks; each run makes a
// controller over the panel's own element and feature (which reloads every record from the
// registry into the feature's options, as at the panel's first opening) and fills the panel's
// list, timed; the median is printed.

#include <windows.h>
#include <commctrl.h>
#include <shlwapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchMeasures.h"
#include "BenchSheet.h"
#include "base/PtrList.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/RegistryNames.h"
#include "preview/WatermarkIds.h"
#include "preview/WatermarkPageController.h"
#include "preview/WatermarkPanel.h"
#include "printer/SamplePrinter.h"
#include "support/ChildWindows.h"
#include "support/DialogDriver.h"
#include "support/MessagePump.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"

namespace {

constexpr wchar_t BenchPrinterName[] = L"Watermark Bench Printer";
// Setting B 2 with C 0: a mode with watermarks.
constexpr int SettingB = 2;
constexpr int SettingC = 0;
constexpr int Runs = 15;
constexpr int BaseRecords = 500;
constexpr int MeasuredRecords = 1000;

void StoreRecords(int count)
{
    SHDeleteKeyW(HKEY_CURRENT_USER, UserKeyPathText);
    HKEY key = nullptr;
    if (RegCreateKeyW(HKEY_CURRENT_USER, UserKeyPathText, &key) != ERROR_SUCCESS) return;
    for (int i = 1; i <= count; ++i) {
        std::wstring record = L"0,0,120,120,120,TEXT,1,0,450,700,0,72,DejaVu Sans,Watermark number " + std::to_wstring(i);
        std::wstring name = std::to_wstring(i);
        RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(record.c_str()),
                       static_cast<DWORD>((record.size() + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(key);
}

// Microseconds of one load and fill, median of the runs.
double TimeLoad(HWND panel, HWND list, int records)
{
    StoreRecords(records);
    PanelElement* element = GetPanelFromDialog(panel);
    WatermarkPageController* own = GetWatermarkController(panel);
    if (element == nullptr || own == nullptr) return 0;
    std::vector<double> times;
    Feature* feature = own->GetWatermarkFeature();
    for (int run = 0; run < Runs; ++run) {
        // A first load: the feature starts without options, as it does after a query.
        PtrList* options = feature->GetOptionList();
        while (options != nullptr && options->ListGetHeadPosition() != nullptr)
            feature->RemoveOptionAt(options->ListGetHeadPosition());
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        auto* controller = new WatermarkPageController(element, feature);
        controller->SetWatermarkList(list);
        controller->FillWatermarkCombo(panel);
        QueryPerformanceCounter(&end);
        delete controller;
        times.push_back(Milliseconds(start, end) * 1000.0);
    }
    // The panel's own controller takes the reloaded options again.
    SendMessageW(panel, PanelRefreshMessage, 0, 0);
    return Median(times);
}

} // namespace

int main()
{
    if (!InstallBenchPrinter(BenchPrinterName)) {
        fwprintf(stderr, L"watermark_bench: the sample printer cannot be installed\n");
        return 1;
    }
    InitBenchControls();
    DialogDriver driver;
    HostDoubleReset();
    HostDoubleKeepCalls(FALSE);
    BenchSheet sheet;
    if (!sheet.Create(BenchPrinterName, SettingB, SettingC)) return 2;
    sheet.Open(BenchPrinterName);
    PumpMessages(100);
    HWND list = FindDescendant(sheet.sheet, WATERMARK_LIST);
    int status = 0;
    if (list == nullptr) {
        fwprintf(stderr, L"watermark_bench: no watermark panel\n");
        status = 3;
    } else {
        HWND panel = GetParent(list);
        double base = TimeLoad(panel, list, BaseRecords);
        double measured = TimeLoad(panel, list, MeasuredRecords);
        wprintf(L"watermark_load median_us=%.0f base_us=%.0f records=%d base_records=%d\n", measured, base,
                MeasuredRecords, BaseRecords);
    }
    sheet.Close(50);
    SHDeleteKeyW(HKEY_CURRENT_USER, UserKeyPathText);
    RemovePrinter(BenchPrinterName);
    return status;
}
