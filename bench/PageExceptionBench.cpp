// The page-exception benchmark: what the page-exception check adds to a selection. With list
// mode and the check on, every selection of a list feature asks whether a stored range gives a
// clashing value; the same selection with list mode off is the base. Both run in one process on
// a small paper description with 100 stored ranges.
//
//   pagex_select median_us=... base_us=... records=100
//
// Each figure is the median of single selections of a feature the ranges do not carry, which
// alternate between two options.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchMeasures.h"
#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/PageExceptionHelper.h"
#include "model/SelectionFlags.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"

namespace {

constexpr wchar_t BenchPrinterName[] = L"Page Exception Bench Printer";
constexpr int SampleSettingB = 1;
constexpr int Records = 100;
constexpr int Selections = 400;
const wchar_t* const DriverLibraryExtensions[] = {L"lan", L"oem", L"cmm", L"ext"};

const char ListModeLines[] =
    "*%TreeElement: element PageExceptions text\r\n"
    "*%TreeProperty: PageExceptions enabled\r\n"
    "*%TreePair: PageExceptions mode list\r\n"
    "*%TreePropertyPair: PageExceptions enabled mode list\r\n"
    "*%TreeElement: element PageExceptionCheck text\r\n"
    "*%TreeProperty: PageExceptionCheck enabled\r\n";

const char PaperLines[] =
    "*OpenGroup: Main/Main<20>settings\tmain\r\n*CloseGroup: Main\r\n"
    "*OpenGroup: Paper/Paper\tpaper\r\n*CloseGroup: Paper\r\n"
    "*%Feature: *InputSlot pagevalue\r\n*%InGroup: group Paper/Paper\r\n"
    "*OpenUI *InputSlot/Paper source: PickOne\r\n*DefaultInputSlot: Auto\r\n"
    "*InputSlot Auto/Automatic: \"\"\r\n*InputSlot Tray1/Tray 1: \"\"\r\n*InputSlot Tray2/Tray 2: \"\"\r\n"
    "*InputSlot Envelope/Envelope feeder: \"\"\r\n*CloseUI: *InputSlot\r\n"
    "*%Feature: *MediaType pagevalue\r\n*%InGroup: group Paper/Paper\r\n"
    "*OpenUI *MediaType/Media: PickOne\r\n*DefaultMediaType: Plain\r\n"
    "*MediaType Plain/Plain paper: \"\"\r\n*MediaType Heavy/Heavy paper: \"\"\r\n"
    "*MediaType Transparency/Transparency: \"\"\r\n*CloseUI: *MediaType\r\n"
    "*%Feature: *Duplex\r\n*%InGroup: group Paper/Paper\r\n"
    "*OpenUI *Duplex/Two-sided printing: PickOne\r\n*DefaultDuplex: None\r\n"
    "*Duplex None/Off: \"\"\r\n*Duplex DuplexNoTumble/Long edge: \"\"\r\n*Duplex DuplexTumble/Short edge: \"\"\r\n"
    "*CloseUI: *Duplex\r\n"
    "*UIConstraints: *Duplex DuplexTumble *MediaType Transparency\r\n"
    "*UIConstraints: *MediaType Transparency *InputSlot Envelope\r\n"
    "*UIConstraints: *InputSlot Envelope *MediaType Transparency\r\n";

// A description beside copies of the sample driver's libraries.
std::wstring WriteDriver(const wchar_t* name, bool listMode)
{
    std::wstring folder = ProgramFolder() + L"\\pagexbench";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring base = folder + L"\\" + name + L".";
    std::string text = "*PPD-Adobe: \"4.3\"\r\n";
    if (listMode) text += ListModeLines;
    text += PaperLines;
    HANDLE file = CreateFileW((base + L"ppd").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    for (const wchar_t* extension : DriverLibraryExtensions)
        CopyFileW((HostDoubleDriverFolder() + L"\\sample." + extension).c_str(), (base + extension).c_str(), FALSE);
    return base + L"ppd";
}

std::wstring StoredRecords()
{
    std::wstring text = L"#*:*InputSlot\\Auto\t*MediaType\\Plain;";
    for (int i = 1; i <= Records; ++i)
        text += std::to_wstring(i) + L":*InputSlot\\Tray" + std::to_wstring(1 + i % 2) + L"\t*MediaType\\Heavy;";
    return text;
}

// The median microseconds of one selection; -1 when the sample cannot be loaded.
double TimeSelections(const std::wstring& description, bool* checked)
{
    HostDoubleReset();
    HostDoubleKeepCalls(FALSE);
    HostDoubleSetBaseFileName(description.c_str());
    PrinterUiContext* context = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr,
                                                       BenchPrinterName, SamplePortName, 0, SampleSettingB, 0, 0);
    if (context == nullptr) return -1;
    std::vector<HostPageRecord> records(MaxPropertyPages);
    int count = 0;
    QueryPropertyPages(nullptr, context, records.data(), &count);
    std::wstring stored = StoredRecords();
    context->WriteEnginePageExceptions(PageExceptionEngineKey, stored.c_str(), 0);
    PageExceptionHelper helper(context);
    *checked = helper.IsPageExceptionListMode() != 0 && helper.IsPageExceptionConflictCheckOn() != 0;
    // A feature the ranges do not carry: its choices are checked against every stored range.
    auto* media = dynamic_cast<Feature*>(context->ContextFindFeature(L"*Duplex"));
    std::vector<double> times;
    for (int i = 0; media != nullptr && i < Selections; ++i) {
        LARGE_INTEGER start = {}, end = {};
        QueryPerformanceCounter(&start);
        media->SelectOptionByName(i % 2 == 0 ? L"DuplexTumble" : L"DuplexNoTumble", SelectUserChange);
        QueryPerformanceCounter(&end);
        times.push_back(Milliseconds(start, end) * 1000.0);
    }
    DestroyPrinterUiContext(nullptr, context);
    return media != nullptr ? Median(times) : -1;
}

} // namespace

int main()
{
    DialogDriver boxes; // a conflict box of a selection is answered, never waited for
    wchar_t sample[MAX_PATH];
    if (!DefaultDescriptionPath(sample, MAX_PATH) || !InstallPrinter(BenchPrinterName, sample)) {
        std::fprintf(stderr, "pagex_bench: the bench printer cannot be installed\n");
        return 1;
    }
    bool checked = false, baseChecked = true;
    double withList = TimeSelections(WriteDriver(L"pagexon", true), &checked);
    double base = TimeSelections(WriteDriver(L"pagexoff", false), &baseChecked);
    RemovePrinter(BenchPrinterName);
    if (withList < 0 || base < 0 || !checked || baseChecked) {
        std::fprintf(stderr, "pagex_bench: the descriptions did not load as measured (check %d, base %d)\n", checked,
                     baseChecked);
        return 1;
    }
    std::printf("pagex_select median_us=%.2f base_us=%.2f records=%d\n", withList, base, Records);
    return 0;
}
