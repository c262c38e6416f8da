// Many sheets in one process: what the process holds after the last round stays within a
// small margin of what it held after the first, and no window is left behind.

#include <gtest/gtest.h>

#include <vector>

#include "common/ProcessFootprint.h"
#include "core/HostExports.h"
#include "host/HostDouble.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/FailingAllocator.h"

namespace {

constexpr wchar_t SoakPrinterName[] = L"Soak Test Printer";
constexpr int SoakRounds = 10;
constexpr int CountedRounds = 4;
constexpr int SampleSettingB = 1;
constexpr int QueriesPerContext = 2;
// The busy bytes of all heaps: ten sheets without a leak stay within about 1 KB of the first
// (what the platform itself keeps now and then); the doubles' call logs, if kept, add ~8 KB a round.
constexpr size_t HeapMarginBytes = 32 * 1024;

class Soak : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(SoakPrinterName, description));
    }

    static void TearDownTestSuite() { RemovePrinter(SoakPrinterName); }

    void SetUp() override { HostDoubleReset(); }

    // The doubles and the box driver record every call and window of a round; that record is
    // the test's, not the library's, so it is dropped after each round.
    void ForgetRecords()
    {
        pinned_.ForgetRecordedCalls();
        driver_.Clear();
    }

    DialogDriver driver_;
    SampleLibrariesPinned pinned_;
};

// A context that is created, queried `queries` times and destroyed.
bool QueryRound(int settingB, int queries)
{
    PrinterUiContext* context = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr,
                                                       SoakPrinterName, SamplePortName, 0, settingB, 0, 0);
    if (context == nullptr) return false;
    std::vector<HostPageRecord> records(MaxPropertyPages);
    bool ok = true;
    for (int i = 0; i < queries; ++i) {
        int count = 0;
        ok = Succeeded(QueryPropertyPages(nullptr, context, records.data(), &count)) && ok;
    }
    return Succeeded(DestroyPrinterUiContext(nullptr, context)) && ok;
}

} // namespace

TEST_F(Soak, RepeatedSheetsHoldNoMoreThanTheFirst)
{
    ProcessFootprint before = MeasureProcessFootprint();
    ASSERT_TRUE(RunSampleSheetRound(SoakPrinterName, SampleSettingB));
    ASSERT_TRUE(driver_.Boxes().empty());
    ForgetRecords();
    ProcessFootprint first = MeasureProcessFootprint();
    for (int round = 1; round < SoakRounds; ++round) {
        ASSERT_TRUE(RunSampleSheetRound(SoakPrinterName, SampleSettingB));
        ASSERT_TRUE(driver_.Boxes().empty()) << "round " << round;
        ForgetRecords();
    }
    ProcessFootprint last = MeasureProcessFootprint();

    EXPECT_LE(last.heapBytes, first.heapBytes + HeapMarginBytes)
        << "first " << first.heapBytes / 1024 << " KB, last " << last.heapBytes / 1024 << " KB";
    EXPECT_EQ(last.threadWindows, before.threadWindows) << "windows left behind";
}

// The program's own blocks (the library is linked in) are counted exactly: after a first round
// has filled what is made once per process, every further round must give back all it took.
TEST_F(Soak, EveryRoundGivesBackItsBlocks)
{
    struct Case {
        const char* name;
        int settingB;
        int queries; // -1: the sample sheet shown and painted
    };
    const Case cases[] = {
        {"create and destroy", 0, 0},
        {"create and destroy with pages", SampleSettingB, 0},
        {"model reloads without pages", 0, QueriesPerContext},
        {"model reloads and pages", SampleSettingB, QueriesPerContext},
        {"sheet shown", SampleSettingB, -1},
        // Setting B 2 shows the watermark section: its panel loads and frees the stored watermarks.
        {"sheet shown with watermarks", 2, -1},
    };
    for (const Case& c : cases) {
        auto round = [&] {
            bool ok = c.queries < 0 ? RunSampleSheetRound(SoakPrinterName, c.settingB) : QueryRound(c.settingB, c.queries);
            ok = ok && driver_.Boxes().empty();
            ForgetRecords();
            return ok;
        };
        ASSERT_TRUE(round()) << c.name;
        long afterFirst = LiveAllocationCount();
        for (int i = 0; i < CountedRounds; ++i) ASSERT_TRUE(round()) << c.name;
        EXPECT_EQ(LiveAllocationCount(), afterFirst) << c.name << ": blocks kept over " << CountedRounds << " rounds";
    }
}
