// Many sheets in one process: what the process holds after the last round stays within a
// small margin of what it held after the first, and no window is left behind.

#include <gtest/gtest.h>

#include "common/ProcessFootprint.h"
#include "host/HostDouble.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"

namespace {

constexpr wchar_t SoakPrinterName[] = L"Soak Test Printer";
constexpr int SoakRounds = 10;
constexpr int SampleSettingB = 1;
// Heaps grow in steps and keep freed blocks for reuse: a leak shows as steady growth beyond this.
constexpr size_t HeapMarginBytes = 256 * 1024;

} // namespace

TEST(Soak, RepeatedSheetsHoldNoMoreThanTheFirst)
{
    wchar_t description[MAX_PATH];
    ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
    ASSERT_TRUE(InstallPrinter(SoakPrinterName, description));
    DialogDriver driver;
    HostDoubleReset();
    SampleLibrariesPinned pinned;

    ProcessFootprint before = MeasureProcessFootprint();
    ASSERT_TRUE(RunSampleSheetRound(SoakPrinterName, SampleSettingB));
    ProcessFootprint first = MeasureProcessFootprint();
    for (int round = 1; round < SoakRounds; ++round) ASSERT_TRUE(RunSampleSheetRound(SoakPrinterName, SampleSettingB));
    ProcessFootprint last = MeasureProcessFootprint();

    EXPECT_LE(last.heapBytes, first.heapBytes + HeapMarginBytes)
        << "first " << first.heapBytes / 1024 << " KB, last " << last.heapBytes / 1024 << " KB";
    EXPECT_EQ(last.threadWindows, before.threadWindows) << "windows left behind";
    EXPECT_TRUE(driver.Boxes().empty());
    RemovePrinter(SoakPrinterName);
}
