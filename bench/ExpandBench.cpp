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
#include <prsht.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchMeasures.h"
#include "GeneratedDescription.h"
#include "core/HostExports.h"
#include "host/HostDouble.h"
#include "pages/MainPageIds.h"
#include "pages/MainPropertyPage.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/HostSheet.h"
#include "view/PropertyPageElement.h"
#include "view/SectionElement.h"
#include "view/SectionScrollView.h"

namespace {

constexpr wchar_t BenchPrinterName[] = L"Expand Bench Printer";
constexpr wchar_t BenchBaseName[] = L"expandbench";
constexpr int SampleSettingB = 1;
constexpr int Runs = 5;
const wchar_t* const DriverLibraryExtensions[] = {L"lan", L"oem", L"cmm", L"ext"};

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

std::wstring WriteBenchDriver(const std::string& text, const wchar_t* name)
{
    std::wstring folder = ProgramFolder() + L"\\" + BenchBaseName;
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring base = folder + L"\\" + name + L".";
    HANDLE file = CreateFileW((base + L"ppd").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    for (const wchar_t* extension : DriverLibraryExtensions)
        CopyFileW((HostDoubleDriverFolder() + L"\\sample." + extension).c_str(), (base + extension).c_str(), FALSE);
    return base + L"ppd";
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
    PrinterUiContext* context = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr,
                                                       BenchPrinterName, SamplePortName, 0, SampleSettingB, 0, 0);
    if (context == nullptr)
        return run;
    std::vector<HostPageRecord> records(MaxPropertyPages);
    int count = 0;
    QueryPropertyPages(nullptr, context, records.data(), &count);
    HWND sheet = OpenHostSheet(records.data(), count, BenchPrinterName);
    HWND page = sheet != nullptr ? reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
    SectionScrollView* view = page != nullptr ? MainPageView(page) : nullptr;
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
    if (sheet != nullptr)
        DestroyWindow(sheet);
    DestroyPrinterUiContext(nullptr, context);
    return run;
}

bool RunExpandBench(const std::string& description, const wchar_t* name)
{
    HostDoubleReset();
    HostDoubleSetBaseFileName(WriteBenchDriver(description, name).c_str());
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
    INITCOMMONCONTROLSEX common = {sizeof common, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&common);
    DialogDriver boxes; // a box of a query is answered, never waited for
    wchar_t sample[MAX_PATH];
    if (!DefaultDescriptionPath(sample, MAX_PATH) || !InstallPrinter(BenchPrinterName, sample))
        return 1;
    int sections = 0;
    bool ok = RunExpandBench(GenerateDescriptionInSections(FeaturesPerSection, &sections), L"largest");
    ok = RunExpandBench(ManySections(StressSections, StressFeaturesPerSection), L"many") && ok;
    RemovePrinter(BenchPrinterName);
    return ok ? 0 : 1;
}
