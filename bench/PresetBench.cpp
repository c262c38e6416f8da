// The preset benchmark: what the preset selector adds to the main page.
//
//   preset_mark median_us=... base_us=...   a change of a main-page setting of the largest
//                                            generated description with 200 stored presets,
//                                            beside the same change with none
//   preset_init median_ms=... base_ms=...   opening the sample's main page with 1,000 stored
//                                            presets, beside none
//
// Both sides of a line are measured in one run, in turn, so their ratio holds on a loaded machine.

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchMeasures.h"
#include "GeneratedDescription.h"
#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/Preset.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"
#include "model/SelectionFlags.h"
#include "pages/PresetSelectorNode.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/HostSheet.h"

namespace {

constexpr wchar_t BenchPrinterName[] = L"Preset Bench Printer";
constexpr wchar_t BenchBaseName[] = L"presetbench";
constexpr int SampleSettingB = 1;
constexpr int MarkPresets = 200;
constexpr int InitPresets = 1000;
constexpr int Changes = 40;
constexpr int InitRuns = 5;
constexpr int FeaturesPerSection = 5;
const wchar_t* const DriverLibraryExtensions[] = {L"lan", L"oem", L"cmm", L"ext"};

std::wstring WriteBenchDriver(const std::string& text)
{
    std::wstring folder = ProgramFolder() + L"\\" + BenchBaseName;
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring base = folder + L"\\largest.";
    HANDLE file = CreateFileW((base + L"ppd").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    for (const wchar_t* extension : DriverLibraryExtensions)
        CopyFileW((HostDoubleDriverFolder() + L"\\sample." + extension).c_str(), (base + extension).c_str(), FALSE);
    return base + L"ppd";
}

struct Sheet {
    PrinterUiContext* context = nullptr;
    HWND sheet = nullptr;
    HWND page = nullptr;
    std::vector<HostPageRecord> records = std::vector<HostPageRecord>(MaxPropertyPages);
    int count = 0;

    bool Create()
    {
        context = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, BenchPrinterName,
                                         SamplePortName, 0, SampleSettingB, 0, 0);
        return context != nullptr && QueryPropertyPages(nullptr, context, records.data(), &count) == ResultOk &&
               count > 0;
    }
    bool Open()
    {
        sheet = OpenHostSheet(records.data(), count, BenchPrinterName);
        page = sheet != nullptr ? reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
        return page != nullptr;
    }
    void Close()
    {
        if (sheet != nullptr)
            DestroyWindow(sheet);
        sheet = page = nullptr;
        if (context != nullptr)
            DestroyPrinterUiContext(nullptr, context);
        context = nullptr;
    }
    PresetSelectorNode* Selector() const
    {
        return dynamic_cast<PresetSelectorNode*>(context->ContextFindFeature(PresetNodeName));
    }
};

// The stored presets become count copies of the current settings (none: no preset), and the
// seeding is marked done.
bool StorePresets(int count)
{
    Sheet sheet;
    if (!sheet.Create() || !sheet.Open() || sheet.Selector() == nullptr) {
        sheet.Close();
        return false;
    }
    PresetSelectorNode* selector = sheet.Selector();
    selector->ClearPresetList();
    for (int i = 0; i < count; ++i) {
        Preset* preset = selector->BuildCurrentSettingsPreset();
        wchar_t name[Preset::NameSize];
        swprintf(name, Preset::NameSize, L"Preset %04d", i);
        preset->SetPresetName(name);
        selector->AddPresetToSelector(preset, 0);
    }
    selector->StorePresets();
    sheet.Close();
    return true;
}

// Microseconds of one change of a main-page setting, as the user's pick makes it.
double TimeChanges(Feature* feature)
{
    std::vector<double> times;
    for (int i = 0; i < Changes; ++i) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        feature->SelectOptionAtIndex(i % 2 == 0 ? 1 : 0, SelectUserChange);
        QueryPerformanceCounter(&end);
        times.push_back(Milliseconds(start, end) * 1000.0);
    }
    return Median(times);
}

bool RunMarkBench()
{
    int sections = 0;
    HostDoubleReset();
    HostDoubleSetBaseFileName(WriteBenchDriver(GenerateDescriptionInSections(FeaturesPerSection, &sections)).c_str());
    std::vector<double> with, without;
    for (int round = 0; round < 2; ++round) {
        for (int presets : {MarkPresets, 0}) {
            if (!StorePresets(presets))
                return false;
            Sheet sheet;
            if (!sheet.Create() || !sheet.Open()) {
                sheet.Close();
                return false;
            }
            auto* feature = dynamic_cast<Feature*>(sheet.context->ContextFindFeature(GeneratedFeatureName(0).c_str()));
            if (feature == nullptr) {
                sheet.Close();
                return false;
            }
            (presets != 0 ? with : without).push_back(TimeChanges(feature));
            sheet.Close();
        }
    }
    printf("preset_mark median_us=%.1f base_us=%.1f\n", Median(with), Median(without));
    return true;
}

bool RunInitBench()
{
    HostDoubleReset();
    std::vector<double> with, without;
    for (int presets : {InitPresets, 0}) {
        if (!StorePresets(presets))
            return false;
        for (int run = 0; run < InitRuns; ++run) {
            Sheet sheet;
            if (!sheet.Create()) {
                sheet.Close();
                return false;
            }
            LARGE_INTEGER start, end;
            QueryPerformanceCounter(&start);
            bool opened = sheet.Open();
            QueryPerformanceCounter(&end);
            sheet.Close();
            if (!opened)
                return false;
            (presets != 0 ? with : without).push_back(Milliseconds(start, end));
        }
    }
    printf("preset_init median_ms=%.1f base_ms=%.1f\n", Median(with), Median(without));
    return true;
}

} // namespace

int main()
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    INITCOMMONCONTROLSEX common = {sizeof common, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&common);
    DialogDriver boxes; // a box is answered, never waited for
    boxes.AnswerBoxesWith(IDNO);
    wchar_t sample[MAX_PATH];
    if (!DefaultDescriptionPath(sample, MAX_PATH) || !InstallPrinter(BenchPrinterName, sample))
        return 1;
    bool ok = RunInitBench();
    ok = RunMarkBench() && ok;
    StorePresets(0);
    RemovePrinter(BenchPrinterName);
    return ok ? 0 : 1;
}
