// The preview benchmark: what a change of a watched feature costs on the main page while the
// page preview is shown (the word built and sent to the renderer, its area invalidated),
// against the same change while the printer picture is shown, in one run.
//
//   preview median_us=... base_us=...
//
// The change is the two-sided feature switched between two options through the selection a
// combo makes; each view is measured over many changes and the median printed.

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "BenchMeasures.h"
#include "BenchSheet.h"
#include "core/PrinterUiContext.h"
#include "model/Feature.h"
#include "model/SelectionFlags.h"
#include "pages/MainPageIds.h"
#include "printer/SamplePrinter.h"
#include "preview/PreviewNames.h"
#include "support/DialogDriver.h"
#include "support/MessagePump.h"

namespace {

constexpr wchar_t BenchPrinterName[] = L"Preview Bench Printer";
constexpr int SampleSettingB = 1;
constexpr int Changes = 200;
constexpr int Rounds = 5;

double MicrosecondsPerChange(Feature* feature)
{
    const wchar_t* options[] = {PreviewOptionName03, AltOffWord};
    return MedianMicroseconds(
        Changes, [&](int i) { feature->SelectOptionByName(options[i % 2], SelectUserChange); },
        [](int i) {
            if (i % 50 == 0)
                PumpMessages(1); // the paints the changes asked for
        });
}

void Click(HWND page, int id)
{
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    PumpMessages(20);
}

} // namespace

int main()
{
    InitBenchControls();
    DialogDriver driver;
    BenchSheet sheet;
    if (!sheet.Start("preview", BenchPrinterName, SampleSettingB)) return 1;
    sheet.Open(L"Preview bench");
    PumpMessages(100);
    HWND page = sheet.page;
    auto* feature = dynamic_cast<Feature*>(sheet.context->ContextFindFeature(ValueMapTargetFeatureName));
    if (page == nullptr || feature == nullptr) {
        std::fprintf(stderr, "preview: no main page\n");
        return 1;
    }
    // The two views in turn, several rounds, so that neither gains from going first.
    std::vector<double> previews, bases;
    MicrosecondsPerChange(feature); // warm up
    for (int round = 0; round < Rounds; ++round) {
        Click(page, MAINPAGE_PREVIEW_TAB);
        previews.push_back(MicrosecondsPerChange(feature));
        Click(page, MAINPAGE_PICTURE_TAB);
        bases.push_back(MicrosecondsPerChange(feature));
    }
    double preview = Median(previews);
    double base = Median(bases);
    std::printf("preview median_us=%.1f base_us=%.1f\n", preview, base);
    sheet.Close(50);
    RemovePrinter(BenchPrinterName);
    return 0;
}
