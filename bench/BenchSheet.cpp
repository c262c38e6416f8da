/*
 * Takes a benchmark from an installed printer to a visible property sheet and back. Start resets
 * the host double, installs the printer and calls Create, which fills the page records; Open
 * builds the sheet from those records, so it has to come after. ShowPage switches pages by title,
 * and Close releases what the earlier steps made, even when only some of them succeeded.
 */
#include "BenchSheet.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <cwchar>

#include "host/HostDouble.h"
#include "printer/SamplePrinter.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"

namespace {

// The time a newly shown page is given to lay itself out (milliseconds).
constexpr DWORD PageShownMs = 50;

} // namespace

void InitBenchControls()
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
}

bool InstallBenchPrinter(const wchar_t* printer, std::wstring* description)
{
    wchar_t sample[MAX_PATH];
    if (!DefaultDescriptionPath(sample, MAX_PATH) || !InstallPrinter(printer, sample)) return false;
    if (description != nullptr) *description = sample;
    return true;
}

bool BenchSheet::Create(const wchar_t* printer, int settingB, int settingC)
{
    context = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, printer, SamplePortName, 0,
                                     settingB, settingC, 0);
    // A failed query or an empty result still leaves context set, so the caller has to call Close
    // after a false answer too.
    return context != nullptr && !Failed(QueryPropertyPages(nullptr, context, records.data(), &count)) && count > 0;
}

bool BenchSheet::Start(const char* bench, const wchar_t* printer, int settingB, int settingC)
{
    HostDoubleReset();
    HostDoubleKeepCalls(FALSE);
    if (!InstallBenchPrinter(printer)) {
        std::fprintf(stderr, "%s: no printer\n", bench);
        return false;
    }
    if (!Create(printer, settingB, settingC)) {
        std::fprintf(stderr, "%s: no pages\n", bench);
        return false;
    }
    return true;
}

bool BenchSheet::Open(const wchar_t* caption)
{
    sheet = OpenHostSheet(records.data(), count, caption);
    page = sheet != nullptr ? reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
    return page != nullptr;
}

HWND BenchSheet::ShowPage(const wchar_t* title)
{
    for (int i = 0; sheet != nullptr && i < count; ++i) {
        const wchar_t* pageTitle = records[static_cast<size_t>(i)].pszTitle;
        // A title can be a resource number packed into the pointer; comparing it as text would
        // read an invalid address.
        if (pageTitle == nullptr || IS_INTRESOURCE(pageTitle) || wcscmp(pageTitle, title) != 0) continue;
        SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
        // Messages posted by the page change are dispatched before the caller gets the page to
        // work with.
        PumpMessages(PageShownMs);
        page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        return page;
    }
    return nullptr;
}

void BenchSheet::Close(DWORD settleMs)
{
    if (sheet != nullptr) DestroyWindow(sheet);
    // Cleared handles make a second Close skip both releases.
    sheet = page = nullptr;
    if (settleMs != 0) PumpMessages(settleMs);
    if (context != nullptr) DestroyPrinterUiContext(nullptr, context);
    context = nullptr;
}
