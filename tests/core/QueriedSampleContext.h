#pragma once
// A test fixture with the printer context as the host creates it for the sample printer and
// queries once (setting B 1): the printer is installed under the suite's own name for the
// suite's run, so no other test program shares its registry keys.

#include <windows.h>

#include <gtest/gtest.h>

#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"

template <const wchar_t* PrinterName>
class QueriedSampleContext : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(PrinterName, description));
    }
    static void TearDownTestSuite() { RemovePrinter(PrinterName); }

    void SetUp() override
    {
        HostDoubleReset();
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, PrinterName,
                                          SamplePortName, 0, 1, 0, 0);
        ASSERT_NE(context_, nullptr);
        int count = 0;
        ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count), ResultOk);
    }
    void TearDown() override
    {
        if (context_ != nullptr) DestroyPrinterUiContext(nullptr, context_);
    }

    DialogDriver driver_;
    HostPageRecord records_[MaxPropertyPages] = {};
    PrinterUiContext* context_ = nullptr;
};
