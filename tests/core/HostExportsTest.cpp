#include "core/HostExports.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/CoreTexts.h"
#include "base/GlobalBuffers.h"
#include "base/TraceLog.h"
#include "host/HostDouble.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/FailingAllocator.h"
#include "support/TempDir.h"

namespace {

constexpr wchar_t ExportTestPrinterName[] = L"Export Test Printer";

class HostExportsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(ExportTestPrinterName, description));
    }

    static void TearDownTestSuite() { RemovePrinter(ExportTestPrinterName); }

    void SetUp() override { HostDoubleReset(); }
    void TearDown() override { HostDoubleReset(); }

    static PrinterUiContext* Create()
    {
        return CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, ExportTestPrinterName,
                                      L"LPT1:", 0, 0, 0, 0);
    }

    // A second driver folder: a copy of every file of the sample driver's.
    static void CopyDriverFolder(const TempDir& target)
    {
        const std::wstring source = HostDoubleDriverFolder();
        WIN32_FIND_DATAW found = {};
        HANDLE search = FindFirstFileW((source + L"\\*").c_str(), &found);
        ASSERT_NE(search, INVALID_HANDLE_VALUE);
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                ASSERT_TRUE(CopyFileW((source + L"\\" + found.cFileName).c_str(), target.File(found.cFileName).c_str(),
                                      FALSE));
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }

    DialogDriver driver_;
};

} // namespace

// The log is counted by the contexts that opened it: a destroy that opened none, with or
// without a context, must not take it from the context that did.
TEST_F(HostExportsTest, OnlyTheContextsThatOpenedTheLogCountItDown)
{
    PrinterUiContext* first = Create();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(GetTraceLog(), nullptr);

    EXPECT_EQ(DestroyPrinterUiContext(nullptr, nullptr), ResultFailure);
    EXPECT_NE(GetTraceLog(), nullptr) << "a destroy without a context";

    HostDoubleSetBaseFileName(L"relative.ppd"); // no description path: this context opens no log
    PrinterUiContext* withoutLog = Create();
    ASSERT_NE(withoutLog, nullptr);
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, withoutLog), ResultOk);
    EXPECT_NE(GetTraceLog(), nullptr) << "a destroy of a context that opened no log";

    EXPECT_EQ(DestroyPrinterUiContext(nullptr, first), ResultOk);
    EXPECT_EQ(GetTraceLog(), nullptr);
}

// The log keeps the resource library of the latest context for its message texts; it must
// still have them after that context, and its library, are gone while another context lives.
TEST_F(HostExportsTest, TheLogKeepsItsMessageTextsAcrossContextsOfTwoDriverFolders)
{
    TempDir otherDriver;
    CopyDriverFolder(otherDriver);

    PrinterUiContext* first = Create();
    ASSERT_NE(first, nullptr);
    HostDoubleSetBaseFileName(otherDriver.File(L"sample.ppd").c_str());
    PrinterUiContext* second = Create();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(GetTraceLog(), nullptr);
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, second), ResultOk);
    ASSERT_NE(GetTraceLog(), nullptr);

    driver_.Clear();
    ShowResourceMessage(LogFileErrorStringId, ErrorCaptionStringId, 0);
    ASSERT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(driver_.Boxes()[0].text, L"Printer driver trace") << "the text of the second folder's library";
    EXPECT_EQ(driver_.Boxes()[0].caption, L"The text is too long.");

    EXPECT_EQ(DestroyPrinterUiContext(nullptr, first), ResultOk);
    EXPECT_EQ(GetTraceLog(), nullptr);
}

// Whichever allocation of a create fails, the host gets no context or a whole one, never an
// exception, and nothing made on the way is left behind.
TEST_F(HostExportsTest, ACreateWhoseAllocationFailsAnswersNoneAndLeavesNothing)
{
    // Once through, so that what the first create sets up for the process is in place.
    PrinterUiContext* context = Create();
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);

    long live = 0;
    int refused = 0;
    long runs = ForEachFailingAllocation(
        [&] {
            HostDoubleReset(); // the host's own record of the calls is not the library's
            live = LiveAllocationCount();
            context = Create();
        },
        [&](bool failed) {
            if (context == nullptr) {
                ++refused;
            } else {
                EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
            }
            HostDoubleReset();
            EXPECT_EQ(LiveAllocationCount(), live) << "failed: " << failed;
            EXPECT_EQ(GetTraceLog(), nullptr);
            EXPECT_TRUE(failed || context != nullptr) << "without a failure the create succeeds";
        });
    EXPECT_GT(runs, 0);
    EXPECT_GT(refused, 0) << "the context itself is an allocation";
    driver_.Clear();
}

// A query reads the whole description file; the buffer of a large one is kept for the next
// query of any context and goes with the last context.
TEST_F(HostExportsTest, TheReadBufferOfALargeDescriptionGoesWithTheLastContext)
{
    TempDir largeDriver;
    CopyDriverFolder(largeDriver);
    {
        // Comment lines make the sample description as large as the largest real ones.
        std::wofstream padded(largeDriver.File(L"sample.ppd").c_str(), std::ios::app);
        for (int line = 0; line < 4000; ++line) padded << L"*% a comment line that the reader passes over\n";
    }
    ReleaseKeptBuffer();
    HostDoubleSetBaseFileName(largeDriver.File(L"sample.ppd").c_str());
    PrinterUiContext* first = Create();
    ASSERT_NE(first, nullptr);
    PrinterUiContext* second = Create();
    ASSERT_NE(second, nullptr);
    HostPageRecord pages[MaxPropertyPages] = {};
    int count = MaxPropertyPages;
    ASSERT_EQ(QueryPropertyPages(nullptr, first, pages, &count), ResultOk);
    EXPECT_GT(KeptBufferBytes(), 0u) << "kept after the query";

    EXPECT_EQ(DestroyPrinterUiContext(nullptr, first), ResultOk);
    EXPECT_GT(KeptBufferBytes(), 0u) << "another context still lives";
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, second), ResultOk);
    EXPECT_EQ(KeptBufferBytes(), 0u) << "released with the last context";
    driver_.Clear();
}
