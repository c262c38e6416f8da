// The expand benchmark: how long the main page's expand-all button takes to open every section
// and restack the view, for the largest generated description with its features put into the
// main group's sections, and for a main group of 200 sub-groups and 2,000 features.
//
//   expand median_ms=... sections=... elements=... content_px=...
//
// Each run opens the sheet, presses expand all (timed, through the page's own command) and
// collapse all, and closes the sheet; the median of the runs is printed.

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchMeasures.h"
#include "BenchSheet.h"
#include "GeneratedDescription.h"
#include "core/HostExports.h"
#include "host/HostDouble.h"
#include "pages/MainPageIds.h"
#include "pages/MainPropertyPage.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "view/PropertyPageElement.h"
#include "view/SectionElement.h"
#include "view/SectionScrollView.h"

namespace {

constexpr wchar_t BenchPrinterName[] = L"Expand Bench Printer";
constexpr wchar_t BenchBaseName[] = L"expandbench";
constexpr int SampleSettingB = 1;
constexpr int Runs = 5;

// Features of the largest generated description per section.
constexpr int FeaturesPerSection = 5;
// The stress shape: a main group of many sub-groups.
constexpr int StressSections = 200;
constexpr int StressFeaturesPerSection = 10;

// A main group of many sub-groups, each with pick-one features of four options.
std::string ManySections(int sections, int features)
{
    std::string text = "*PPD-Adobe: \"4.3\"\r\n" + std::string(MainGroupLinesText) + SectionGroupLines(sections);
    char line[192];
    for (int s = 1; s <= sections; ++s) {
        for (int f = 1; f <= features; ++f) {
            snprintf(line, sizeof line,
                     "*%%Feature: *S%03dF%02d\r\n*%%InGroup: group S%03d/Section\r\n"
                     "*OpenUI *S%03dF%02d/Setting %d of %d: PickOne\r\n*OrderDependency: 10 AnySetup *S%03dF%02d\r\n"
                     "*DefaultS%03dF%02d: A\r\n",
                     s, f, s, s, f, f, s, s, f, s, f);
            text += line;
            for (const char* option : {"A", "B", "C", "D"}) {
                snprintf(line, sizeof line, "*S%03dF%02d %s/Choice %s: \"\"\r\n", s, f, option, option);
                text += line;
            }
            snprintf(line, sizeof line, "*CloseUI: *S%03dF%02d\r\n", s, f);
            text += line;
        }
    }
    return text;
}

SectionScrollView* MainPageView(HWND page)
{
    return MainPageScrollView(GetPageElement(page));
}

struct ExpandRun {
    double ms = -1;
    int sections = 0;
    int elements = 0;
    int contentHeight = 0;
};

ExpandRun TimeExpandAll()
{
    ExpandRun run;
    BenchSheet bench;
    if (!bench.Create(BenchPrinterName, SampleSettingB) || !bench.Open(BenchPrinterName)) {
        bench.Close();
        return run;
    }
    HWND sheet = bench.sheet;
    HWND page = bench.page;
    SectionScrollView* view = MainPageView(page);
    if (view != nullptr) {
        UpdateWindow(sheet);
        PtrList* sections = view->GetElementChildren();
        run.sections = sections->ListGetCount();
        for (ListPosition pos = sections->ListGetHeadPosition(); pos != nullptr;)
            run.elements += sections->ListGetNextAs<SectionElement>(pos)->GetElementChildren()->ListGetCount();
        HWND expand = GetDlgItem(page, MAINPAGE_EXPAND_ALL_BUTTON);
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(MAINPAGE_EXPAND_ALL_BUTTON, BN_CLICKED), reinterpret_cast<LPARAM>(expand));
        UpdateWindow(sheet);
        QueryPerformanceCounter(&end);
        run.ms = Milliseconds(start, end);
        run.contentHeight = view->GetContentHeight();
        HWND collapse = GetDlgItem(page, MAINPAGE_COLLAPSE_ALL_BUTTON);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(MAINPAGE_COLLAPSE_ALL_BUTTON, BN_CLICKED),
                     reinterpret_cast<LPARAM>(collapse));
    }
    bench.Close();
    return run;
}

bool RunExpandBench(const std::string& description, const wchar_t* name)
{
    HostDoubleReset();
    HostDoubleSetBaseFileName(WriteBenchDriver(BenchBaseName, name, description).c_str());
    std::vector<double> times;
    ExpandRun last;
    for (int run = 0; run < Runs; ++run) {
        last = TimeExpandAll();
        if (last.ms < 0) {
            fwprintf(stderr, L"expand_bench: no main page with sections for %ls\n", name);
            return false;
        }
        times.push_back(last.ms);
    }
    printf("expand median_ms=%.1f sections=%d elements=%d content_px=%d\n", Median(times), last.sections,
           last.elements, last.contentHeight);
    return true;
}

} // namespace

int main()
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    InitBenchControls();
    DialogDriver boxes; // a box of a query is answered, never waited for
    if (!InstallBenchPrinter(BenchPrinterName))
        return 1;
    int sections = 0;
    bool ok = RunExpandBench(GenerateDescriptionInSections(FeaturesPerSection, &sections), L"largest");
    ok = RunExpandBench(ManySections(StressSections, StressFeaturesPerSection), L"many") && ok;
    RemovePrinter(BenchPrinterName);
    return ok ? 0 : 1;
}
