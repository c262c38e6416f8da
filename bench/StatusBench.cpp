// The status benchmark: what one paint of the status page's list of the printer's entries
// costs (every row owner-drawn: its columns, its level and bar), against the paint of a plain
// list box of the same size holding the same rows' names, in one run.
//
//   status median_us=... base_us=...
//
// The entries are the sample printer's, as its communication library reports them to the
// status page's refresh button.

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <vector>

#include "BenchMeasures.h"
#include "BenchSheet.h"
#include "comm/CommDouble.h"
#include "comm/ScriptedDeviceRecords.h"
#include "core/PrinterUiContext.h"
#include "device/DeviceIds.h"
#include "device/HostSettings.h"
#include "host/HostDouble.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/MessagePump.h"

namespace {

constexpr wchar_t BenchPrinterName[] = L"Status Bench Printer";
constexpr wchar_t StatusPageTitle[] = L"Status";
constexpr int SampleSettingB = 1;
constexpr int Paints = 200;
constexpr int Rounds = 5;

double MicrosecondsPerPaint(HWND list)
{
    return MedianMicroseconds(Paints,
                              [&](int) { RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); });
}

} // namespace

int main()
{
    InitBenchControls();
    DialogDriver driver;
    HostDoubleReset();
    HostDoubleKeepCalls(FALSE);
    std::wstring comm;
    if (!InstallBenchPrinter(BenchPrinterName, &comm)) {
        std::fprintf(stderr, "status: no printer\n");
        return 1;
    }
    comm.replace(comm.size() - 3, 3, L"cmm");
    HMODULE library = LoadLibraryW(comm.c_str());
    auto setStatus = library != nullptr ? reinterpret_cast<CommDoubleSetStatusFunction>(
                                              GetProcAddress(library, CommDoubleSetStatusName))
                                        : nullptr;
    if (setStatus == nullptr) {
        std::fprintf(stderr, "status: no communication library\n");
        return 1;
    }
    const std::vector<DeviceStatusRecord> records = {
        StatusRecord(L"Printer", -1, 0, L"Ready"),       StatusRecord(L"Black toner", 30, 200, L"black"),
        StatusRecord(L"Cyan toner", 820, 1000, L"cyan"), StatusRecord(L"Magenta toner", 450, 1000, L"magenta"),
        StatusRecord(L"Yellow toner", -3, 1000, L"yellow"), StatusRecord(L"Waste toner box", 0, 100, L""),
    };
    setStatus(records.data(), static_cast<int32_t>(records.size()), static_cast<int32_t>(records.size()));

    BenchSheet sheet;
    if (!sheet.Create(BenchPrinterName, SampleSettingB)) {
        std::fprintf(stderr, "status: no pages\n");
        return 1;
    }
    sheet.context->GetHostSettings()->SetHostName(L"printer.invalid"); // a scripted library asks no network
    sheet.Open(L"Status bench");
    PumpMessages(100);
    HWND page = sheet.ShowPage(StatusPageTitle);
    HWND list = page != nullptr ? GetDlgItem(page, STATUS_LIST) : nullptr;
    if (list == nullptr) {
        std::fprintf(stderr, "status: no status page\n");
        return 1;
    }
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(DEVICE_REFRESH_BUTTON, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, DEVICE_REFRESH_BUTTON)));
    PumpMessages(50);
    if (SendMessageW(list, LB_GETCOUNT, 0, 0) != static_cast<LRESULT>(records.size())) {
        std::fprintf(stderr, "status: the list holds no entries\n");
        return 1;
    }
    // The plain list: the same place and size, the rows' names as strings.
    RECT place = {};
    GetWindowRect(list, &place);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&place), 2);
    HWND plain = CreateWindowExW(0, L"LISTBOX", nullptr, WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                                 place.left, place.top, place.right - place.left, place.bottom - place.top, page,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    for (const DeviceStatusRecord& record : records) SendMessageW(plain, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(record.name));
    ShowWindow(plain, SW_SHOWNA);

    std::vector<double> statuses, bases;
    MicrosecondsPerPaint(list); // warm up
    for (int round = 0; round < Rounds; ++round) {
        statuses.push_back(MicrosecondsPerPaint(list));
        bases.push_back(MicrosecondsPerPaint(plain));
    }
    std::printf("status median_us=%.1f base_us=%.1f\n", Median(statuses), Median(bases));
    DestroyWindow(plain);
    sheet.Close(50);
    RemovePrinter(BenchPrinterName);
    return 0;
}
