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
#include "BenchSheet.h"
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
    std::string text = "*PPD-Adobe: \"4.3\"\r\n";
    if (listMode) text += ListModeLines;
    text += PaperLines;
    return WriteBenchDriver(L"pagexbench", name, text);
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
    BenchSheet pages; // the pages are queried, never shown
    if (!pages.Create(BenchPrinterName, SampleSettingB)) {
        pages.Close();
        return -1;
    }
    PrinterUiContext* context = pages.context;
    std::wstring stored = StoredRecords();
    context->WriteEnginePageExceptions(PageExceptionEngineKey, stored.c_str(), 0);
    PageExceptionHelper helper(context);
    *checked = helper.IsPageExceptionListMode() != 0 && helper.IsPageExceptionConflictCheckOn() != 0;
    // A feature the ranges do not carry: its choices are checked against every stored range.
    auto* media = dynamic_cast<Feature*>(context->ContextFindFeature(L"*Duplex"));
    double median = -1;
    if (media != nullptr)
        median = MedianMicroseconds(Selections, [&](int i) {
            media->SelectOptionByName(i % 2 == 0 ? L"DuplexTumble" : L"DuplexNoTumble", SelectUserChange);
        });
    pages.Close();
    return median;
}

} // namespace

int main()
{
    DialogDriver boxes; // a conflict box of a selection is answered, never waited for
    if (!InstallBenchPrinter(BenchPrinterName)) {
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
