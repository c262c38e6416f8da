// The installable options benchmark: what a move between the two lists costs (the option
// selected and both lists built again from the features), against the same selection made
// without the panel, in one run. The panel holds the sample's four features, one of them with
// 200 options more, as a driver with many memory sizes would have.
//
//   installables median_us=... base_us=... entries=...

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchMeasures.h"
#include "BenchSheet.h"
#include "core/PrinterUiContext.h"
#include "model/Feature.h"
#include "model/NamedOption.h"
#include "model/SelectionFlags.h"
#include "pages/LayoutPanelIds.h"
#include "printer/SamplePrinter.h"
#include "support/ChildWindows.h"
#include "support/DialogDriver.h"
#include "support/MessagePump.h"

namespace {

constexpr wchar_t BenchPrinterName[] = L"Installables Bench Printer";
constexpr wchar_t PageTitle[] = L"Installed options";
constexpr int SettingB = 2; // the mode with the move buttons
constexpr int ExtraOptions = 200;
constexpr int Moves = 100;

} // namespace

int main()
{
    InitBenchControls();
    DialogDriver driver;
    BenchSheet sheet;
    if (!sheet.Start("installables", BenchPrinterName, SettingB)) return 1;
    auto* memory = dynamic_cast<Feature*>(sheet.context->ContextFindFeature(L"*OptMemory"));
    if (memory == nullptr) return 1;
    for (int i = 0; i < ExtraOptions; ++i) {
        std::wstring name = L"Memory" + std::to_wstring(i);
        memory->AddOption(new NamedOption(name.c_str(), (name + L" module").c_str(), 3 + i));
    }
    if (!sheet.Open(BenchPrinterName)) return 1;
    HWND list = FindDescendant(sheet.ShowPage(PageTitle), INSTALL_AVAILABLE_LIST);
    HWND panel = list != nullptr ? GetParent(list) : nullptr;
    if (panel == nullptr) return 1;
    int entries = static_cast<int>(SendDlgItemMessageW(panel, INSTALL_AVAILABLE_LIST, LB_GETCOUNT, 0, 0) +
                                   SendDlgItemMessageW(panel, INSTALL_INSTALLED_LIST, LB_GETCOUNT, 0, 0));

    // Each move installs the last entry of the list (a memory size), which puts the size
    // installed before back into the list.
    std::vector<double> moves;
    std::vector<double> base;
    for (int i = 0; i < Moves; ++i) {
        int last = static_cast<int>(SendDlgItemMessageW(panel, INSTALL_AVAILABLE_LIST, LB_GETCOUNT, 0, 0)) - 1;
        SendDlgItemMessageW(panel, INSTALL_AVAILABLE_LIST, LB_SETCURSEL, static_cast<WPARAM>(last - i % 2), 0);
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        SendMessageW(panel, WM_COMMAND, MAKEWPARAM(INSTALL_ADD_BUTTON, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(panel, INSTALL_ADD_BUTTON)));
        QueryPerformanceCounter(&end);
        moves.push_back(Microseconds(start, end));

        OptionItem* option = memory->GetOptionByIndex(static_cast<uint16_t>(3 + i % ExtraOptions));
        QueryPerformanceCounter(&start);
        memory->SelectOptionItem(option, SelectWriteAndLinks);
        QueryPerformanceCounter(&end);
        base.push_back(Microseconds(start, end));
        if (i % 50 == 0) PumpMessages(1);
    }
    std::printf("installables median_us=%.1f base_us=%.1f entries=%d\n", Median(moves), Median(base), entries);
    sheet.Close();
    RemovePrinter(BenchPrinterName);
    return 0;
}
