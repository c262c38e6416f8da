// The sheet benchmark: how long a host waits from its page query to the first painted page for
// the largest generated description, beside how long a plain program takes to show the same
// controls in one dialog (the floor); and a soak of many sheets in one process.
//
//   sheet median_ms=... pages=... controls=... floor_ms=... query_ms=... frame_ms=... runs=... first_page="..."
//
// median_ms runs from the query to the sheet painted on its first page (first_page, the page the
// sheet opens on); controls are the windows on that page, nested ones included. floor_ms is a
// plain dialog made hidden, given every one of those controls at its place on the page with its
// style, text and font, each list filled with the same entries and the same one selected, then
// shown and painted. Its lists draw their own entries (the page's are drawn by the library);
// the floor has no tabs and no sheet buttons. query_ms is the part of median_ms that the query
// itself takes (the reload of the settings model from the description included); frame_ms is
// what the platform takes for a sheet with one empty page of the paper template, which the floor
// does not include. Each figure is the median of runs in one process.
//   soak rounds=... heap_kb_first=... heap_kb_last=... windows_left=...

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cwchar>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchMeasures.h"
#include "BenchSheet.h"
#include "GeneratedDescription.h"
#include "common/ProcessFootprint.h"
#include "core/HostExports.h"
#include "host/HostDouble.h"
#include "printer/SamplePrinter.h"
#include "resources/SampleResourceIds.h"
#include "support/DialogDriver.h"
#include "support/HostSheet.h"

namespace {

constexpr wchar_t BenchPrinterName[] = L"Sheet Bench Printer";
constexpr wchar_t SoakPrinterName[] = L"Sheet Soak Printer";
constexpr wchar_t BenchBaseName[] = L"sheetbench";
constexpr int SampleSettingB = 1;
constexpr int Runs = 9;
constexpr int SoakRounds = 200;
constexpr size_t ClassNameSize = 64;
constexpr size_t ControlTextSize = 256;
constexpr size_t PageTitleSize = 64;
constexpr size_t Kilobyte = 1024;

struct Control {
    std::wstring className;
    std::wstring text;
    DWORD style;
    DWORD exStyle;
    RECT place; // in the page's client coordinates
    LOGFONTW font;
    bool hasFont;
    std::vector<std::wstring> entries; // of a combo box
    LRESULT selected;
};

struct PageControls {
    HWND page;
    std::vector<Control>* controls;
};

bool IsComboBox(const std::wstring& className) { return _wcsicmp(className.c_str(), WC_COMBOBOXW) == 0; }

BOOL CALLBACK CollectControl(HWND window, LPARAM data)
{
    auto* collected = reinterpret_cast<PageControls*>(data);
    Control control = {};
    wchar_t name[ClassNameSize] = {};
    GetClassNameW(window, name, ClassNameSize);
    control.className = name;
    control.style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    control.exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    GetWindowRect(window, &control.place);
    MapWindowPoints(nullptr, collected->page, reinterpret_cast<POINT*>(&control.place), 2);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    control.hasFont = font != nullptr && GetObjectW(font, sizeof control.font, &control.font) != 0;
    control.selected = CB_ERR;
    if (IsComboBox(control.className)) {
        LRESULT count = SendMessageW(window, CB_GETCOUNT, 0, 0);
        for (LRESULT entry = 0; entry < count; ++entry) {
            wchar_t text[ControlTextSize] = {};
            if (SendMessageW(window, CB_GETLBTEXTLEN, static_cast<WPARAM>(entry), 0) < static_cast<LRESULT>(ControlTextSize))
                SendMessageW(window, CB_GETLBTEXT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(text));
            control.entries.emplace_back(text);
        }
        control.selected = SendMessageW(window, CB_GETCURSEL, 0, 0);
        // A combo box is made as tall as its opened list; its window rectangle is the closed one.
        RECT dropped = {};
        if (SendMessageW(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)))
            control.place.bottom = control.place.top + (dropped.bottom - dropped.top);
    } else {
        wchar_t text[ControlTextSize] = {};
        GetWindowTextW(window, text, ControlTextSize);
        control.text = text;
    }
    collected->controls->push_back(control);
    return TRUE;
}

std::wstring CurrentPageTitle(HWND sheet)
{
    HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    wchar_t title[PageTitleSize] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = title;
    item.cchTextMax = PageTitleSize;
    LRESULT current = SendMessageW(tabs, TCM_GETCURSEL, 0, 0);
    if (tabs == nullptr || current < 0 || !SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(current), reinterpret_cast<LPARAM>(&item)))
        return std::wstring();
    return title;
}

// One sheet: the query, the sheet and its first paint are timed; the controls of every page
// are collected for the floor.
double TimeSheet(int* pages, std::vector<Control>* controls, SIZE* sheetSize, std::wstring* firstPage, double* queryMs)
{
    PrinterUiContext* context = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr,
                                                       BenchPrinterName, SamplePortName, 0, SampleSettingB, 0, 0);
    if (context == nullptr) return -1;
    std::vector<HostPageRecord> records(MaxPropertyPages);
    int count = 0;
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    QueryPropertyPages(nullptr, context, records.data(), &count);
    LARGE_INTEGER queried;
    QueryPerformanceCounter(&queried);
    *queryMs = Milliseconds(start, queried);
    HWND sheet = OpenHostSheet(records.data(), count, BenchPrinterName);
    if (sheet != nullptr) UpdateWindow(sheet);
    QueryPerformanceCounter(&end);
    *pages = count;
    if (sheet != nullptr) {
        controls->clear();
        HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        PageControls collected = {page, controls};
        if (page != nullptr) EnumChildWindows(page, CollectControl, reinterpret_cast<LPARAM>(&collected));
        RECT outer = {};
        GetWindowRect(sheet, &outer);
        *sheetSize = {outer.right - outer.left, outer.bottom - outer.top};
        *firstPage = CurrentPageTitle(sheet);
        DestroyWindow(sheet);
    }
    DestroyPrinterUiContext(nullptr, context);
    return sheet != nullptr ? Milliseconds(start, end) : -1;
}

INT_PTR CALLBACK EmptyPageProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The sheet alone: one page of the paper template with nothing on it.
double TimeFrame()
{
    HMODULE resources = LoadLibraryW((HostDoubleDriverFolder() + L"\\sample.lan").c_str());
    if (resources == nullptr) return -1;
    PROPSHEETPAGEW page = {};
    page.dwSize = sizeof page;
    page.hInstance = resources;
    page.pszTemplate = MAKEINTRESOURCEW(SAMPLE_PAPER_PAGE);
    page.pfnDlgProc = EmptyPageProc;
    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS;
    header.pszCaption = BenchPrinterName;
    header.nPages = 1;
    header.ppsp = &page;
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    auto sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
    if (sheet != nullptr) UpdateWindow(sheet);
    QueryPerformanceCounter(&end);
    if (sheet != nullptr) DestroyWindow(sheet);
    FreeLibrary(resources);
    return sheet != nullptr ? Milliseconds(start, end) : -1;
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A dialog template without items: the dialog comes up hidden, like one whose controls its
// WM_INITDIALOG makes.
struct EmptyDialogTemplate {
    DLGTEMPLATE header;
    WORD menu, windowClass, title;
};

// The same controls in one plain dialog: made hidden, filled, then shown and painted. The
// fonts are made before the clock starts, as the library's are when its context is made.
double TimeFloor(const std::vector<Control>& controls, SIZE size)
{
    std::vector<HFONT> fonts;
    for (const Control& control : controls) fonts.push_back(control.hasFont ? CreateFontIndirectW(&control.font) : nullptr);
    EmptyDialogTemplate plain = {};
    plain.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &plain.header, nullptr, PlainDialogProc, 0);
    SetWindowPos(dialog, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    for (size_t n = 0; n < controls.size(); ++n) {
        const Control& control = controls[n];
        bool combo = IsComboBox(control.className);
        // The list draws its own entries.
        DWORD style = combo ? control.style & ~static_cast<DWORD>(CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE) : control.style;
        int height = control.place.bottom - control.place.top;
        HWND child = CreateWindowExW(control.exStyle, control.className.c_str(), control.text.c_str(), style,
                                     control.place.left, control.place.top, control.place.right - control.place.left,
                                     height, dialog, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (fonts[n] != nullptr) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[n]), FALSE);
        if (!combo) continue;
        for (const std::wstring& entry : control.entries)
            SendMessageW(child, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        SendMessageW(child, CB_SETCURSEL, static_cast<WPARAM>(control.selected), 0);
    }
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    QueryPerformanceCounter(&end);
    DestroyWindow(dialog);
    for (HFONT font : fonts) {
        if (font != nullptr) DeleteObject(font);
    }
    return dialog != nullptr ? Milliseconds(start, end) : -1;
}

bool RunSheetBench()
{
    if (!InstallBenchPrinter(BenchPrinterName)) return false;
    // The largest generated description.
    std::wstring description = WriteBenchDriver(BenchBaseName, BenchBaseName, GenerateDescription(DescriptionShape{}));
    HostDoubleReset();
    HostDoubleSetBaseFileName(description.c_str());
    std::vector<double> sheetTimes, floorTimes, queryTimes, frameTimes;
    int pages = 0;
    std::vector<Control> controls;
    SIZE sheetSize = {};
    std::wstring firstPage;
    for (int run = 0; run < Runs; ++run) {
        double queryMs = 0;
        double ms = TimeSheet(&pages, &controls, &sheetSize, &firstPage, &queryMs);
        if (ms < 0) {
            fwprintf(stderr, L"sheet_bench: no sheet for the generated description\n");
            return false;
        }
        sheetTimes.push_back(ms);
        queryTimes.push_back(queryMs);
        floorTimes.push_back(TimeFloor(controls, sheetSize));
        frameTimes.push_back(TimeFrame());
    }
    printf("sheet median_ms=%.1f pages=%d controls=%d floor_ms=%.1f query_ms=%.1f frame_ms=%.1f runs=%d first_page=\"%ls\"\n",
           Median(sheetTimes), pages, static_cast<int>(controls.size()), Median(floorTimes), Median(queryTimes),
           Median(frameTimes), Runs, firstPage.c_str());
    RemovePrinter(BenchPrinterName);
    return true;
}

// Between rounds the doubles' call logs and the box driver's record are dropped: they are the
// harness's, and would otherwise grow by every call of every round.
bool RunSoak(DialogDriver& boxes)
{
    if (!InstallBenchPrinter(SoakPrinterName)) return false;
    HostDoubleReset();
    boxes.Clear();
    SampleLibrariesPinned pinned;
    ProcessFootprint before = MeasureProcessFootprint();
    auto round = [&] {
        bool done = RunSampleSheetRound(SoakPrinterName, SampleSettingB) && boxes.Boxes().empty();
        pinned.ForgetRecordedCalls();
        boxes.Clear();
        return done;
    };
    bool ok = round();
    ProcessFootprint first = MeasureProcessFootprint();
    for (int done = 1; done < SoakRounds && ok; ++done) ok = round();
    ProcessFootprint last = MeasureProcessFootprint();
    printf("soak rounds=%d heap_kb_first=%u heap_kb_last=%u windows_left=%d\n", SoakRounds,
           static_cast<unsigned>(first.heapBytes / Kilobyte), static_cast<unsigned>(last.heapBytes / Kilobyte),
           last.threadWindows - before.threadWindows);
    RemovePrinter(SoakPrinterName);
    return ok;
}

} // namespace

int main()
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    InitBenchControls();
    DialogDriver boxes; // a box of a query is answered, never waited for
    // "sheet" alone skips the soak (for profiling the sheet).
    bool sheetOnly = wcsstr(GetCommandLineW(), L" sheet") != nullptr;
    bool ok = RunSheetBench();
    if (!sheetOnly) ok = RunSoak(boxes) && ok;
    return ok ? 0 : 1;
}
