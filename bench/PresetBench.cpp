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

#include <cstdio>
#include <string>
#include <vector>

#include "BenchMeasures.h"
#include "BenchSheet.h"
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

namespace {

constexpr wchar_t BenchPrinterName[] = L"Preset Bench Printer";
constexpr wchar_t BenchBaseName[] = L"presetbench";
constexpr int SampleSettingB = 1;
constexpr int MarkPresets = 200;
constexpr int InitPresets = 1000;
constexpr int Changes = 40;
constexpr int InitRuns = 5;
constexpr int FeaturesPerSection = 5;

PresetSelectorNode* SelectorOf(const BenchSheet& sheet)
{
    return dynamic_cast<PresetSelectorNode*>(sheet.context->ContextFindFeature(PresetNodeName));
}

// The stored presets become count copies of the current settings (none: no preset), and the
// seeding is marked done.
bool StorePresets(int count)
{
    BenchSheet sheet;
    if (!sheet.Create(BenchPrinterName, SampleSettingB) || !sheet.Open(BenchPrinterName) || SelectorOf(sheet) == nullptr) {
        sheet.Close();
        return false;
    }
    PresetSelectorNode* selector = SelectorOf(sheet);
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
    return MedianMicroseconds(Changes, [&](int i) { feature->SelectOptionAtIndex(i % 2 == 0 ? 1 : 0, SelectUserChange); });
}

bool RunMarkBench()
{
    int sections = 0;
    HostDoubleReset();
    HostDoubleSetBaseFileName(
        WriteBenchDriver(BenchBaseName, L"largest", GenerateDescriptionInSections(FeaturesPerSection, &sections)).c_str());
    std::vector<double> with, without;
    for (int round = 0; round < 2; ++round) {
        for (int presets : {MarkPresets, 0}) {
            if (!StorePresets(presets))
                return false;
            BenchSheet sheet;
            if (!sheet.Create(BenchPrinterName, SampleSettingB) || !sheet.Open(BenchPrinterName)) {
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
            BenchSheet sheet;
            if (!sheet.Create(BenchPrinterName, SampleSettingB)) {
                sheet.Close();
                return false;
            }
            LARGE_INTEGER start, end;
            QueryPerformanceCounter(&start);
            bool opened = sheet.Open(BenchPrinterName);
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
    InitBenchControls();
    DialogDriver boxes; // a box is answered, never waited for
    boxes.AnswerBoxesWith(IDNO);
    if (!InstallBenchPrinter(BenchPrinterName))
        return 1;
    bool ok = RunInitBench();
    ok = RunMarkBench() && ok;
    StorePresets(0);
    RemovePrinter(BenchPrinterName);
    return ok ? 0 : 1;
}
