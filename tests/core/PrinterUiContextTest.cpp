#include "core/HostExports.h"
#include "core/PrinterUiContext.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ContextTexts.h"
#include "core/ExtensionModules.h"
#include "core/base/TraceLog.h"
#include "host/HostDouble.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"

namespace {

class ContextTest : public testing::Test {
protected:
    void SetUp() override
    {
        HostDoubleReset();
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallSamplePrinter(description));
    }

    PrinterUiContext* Create(const wchar_t* printer, int settingA)
    {
        return CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, printer, SamplePortName,
                                      settingA, 0, 0, 0);
    }

    static int StoredRunMarker()
    {
        RegistryStore store;
        if (Failed(store.OpenRegistryStore(SamplePrinterName, nullptr))) {
            return -1;
        }
        return store.ReadSavedNumber();
    }

    static void ClearRunMarker()
    {
        RegistryStore store;
        if (Succeeded(store.OpenRegistryStore(SamplePrinterName, nullptr))) {
            (void)store.WriteSavedNumber(0);
        }
    }

    DialogDriver driver_;
};

} // namespace

TEST_F(ContextTest, CreateQueryDestroyAnswerAsTheHostExpects)
{
    PrinterUiContext* context = Create(SamplePrinterName, 0);
    ASSERT_NE(context, nullptr);
    EXPECT_NE(context->GetExtensionModules()->GetResourceLibrary(), nullptr);
    EXPECT_NE(GetTraceLog(), nullptr) << "the log opens beside the description file";

    BYTE records[4 * PageRecordSize] = {};
    auto* pages = reinterpret_cast<PROPSHEETPAGEW*>(records);
    int count = -7;
    EXPECT_EQ(QueryPropertyPages(nullptr, context, nullptr, &count), ResultFailure);
    EXPECT_EQ(count, -7) << "a refused query leaves the count alone";
    EXPECT_EQ(QueryPropertyPages(nullptr, context, pages, nullptr), ResultFailure);
    EXPECT_EQ(QueryPropertyPages(nullptr, nullptr, pages, &count), ResultFailure);
    EXPECT_EQ(QueryPropertyPages(nullptr, context, pages, &count), ResultOk);
    EXPECT_EQ(count, 0);

    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
    EXPECT_EQ(GetTraceLog(), nullptr);
    EXPECT_TRUE(driver_.Boxes().empty());
}

TEST_F(ContextTest, DestroyWithoutContextStillDeletesTheLog)
{
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(DefaultDescriptionPath(path, MAX_PATH));
    CreateTraceLog(nullptr, path, MAX_PATH, 0);
    ASSERT_NE(GetTraceLog(), nullptr);
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, nullptr), ResultFailure);
    EXPECT_EQ(GetTraceLog(), nullptr);
    EXPECT_EQ(CreatePrinterUiContext(nullptr, nullptr, nullptr, nullptr, L"", 0, 0, 0, 0), nullptr);
}

TEST_F(ContextTest, RunMarkerIsWrittenInThePageSetModesOnly)
{
    const struct { int settingA; int marker; } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 0}};
    for (const auto& c : cases) {
        ClearRunMarker();
        PrinterUiContext* context = Create(SamplePrinterName, c.settingA);
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
        EXPECT_EQ(StoredRunMarker(), c.marker) << "setting A " << c.settingA;
    }
    ClearRunMarker();
}

TEST_F(ContextTest, UnopenablePrinterShowsOneBoxAndStillGivesAContext)
{
    PrinterUiContext* context = Create(L"No Such Printer", 0);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(context->WriteRunMarker(1), ResultFailure);
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
}

TEST_F(ContextTest, WithoutADescriptionPathThereIsNoLogButAContext)
{
    HostDoubleSetBaseFileName(L"relative.ppd"); // not absolute: no component path at all
    PrinterUiContext* context = Create(SamplePrinterName, 0);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(GetTraceLog(), nullptr);
    EXPECT_EQ(context->GetExtensionModules()->GetResourceLibrary(), nullptr);
    EXPECT_EQ(driver_.Boxes().size(), 1u) << "the missing resource library is reported once";
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
}

TEST_F(ContextTest, PrinterNameKeepsItsFullLength)
{
    std::wstring longName(200, L'p');
    PrinterUiContext context;
    context.InitPrinterUiContext(nullptr, nullptr, longName.c_str(), L"LPT1:", 3, 0, 0, 0);
    EXPECT_EQ(std::wstring(context.GetPrinterName()), longName);
    driver_.Clear();
}

TEST_F(ContextTest, UnitsFollowTheRegistryValueElseTheLocale)
{
    PrinterUiContext* context = Create(SamplePrinterName, 0);
    ASSERT_NE(context, nullptr);
    context->SetMeasureUnits(MeasureUnitsMillimetre);
    int stored = -1;
    ASSERT_EQ(context->GetRegistryStore()->ReadNumberText(PageUnitsValueName, &stored), ResultOk);
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(context->GetMeasureUnits(), MeasureUnitsMillimetre);
    context->SetMeasureUnits(MeasureUnitsInch);
    EXPECT_EQ(context->GetMeasureUnits(), MeasureUnitsInch);

    // Without a stored value the user's locale decides.
    HKEY key = nullptr;
    ASSERT_EQ(context->GetRegistryStore()->GetUserKey(&key, UserPrinterKeyKind), ResultOk);
    RegDeleteValueW(key, PageUnitsValueName);
    wchar_t saved[4] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, saved, 4);
    const struct { const wchar_t* measure; MeasureUnits units; } cases[] = {
        {L"0", MeasureUnitsMillimetre}, {L"1", MeasureUnitsInch}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, c.measure));
        EXPECT_EQ(context->GetMeasureUnits(), c.units) << c.measure;
    }
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, saved);
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
}

TEST_F(ContextTest, FontsCarryTheRequestedFields)
{
    PrinterUiContext* context = Create(SamplePrinterName, 3);
    ASSERT_NE(context, nullptr);
    HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW base = {};
    GetObjectW(stock, sizeof base, &base);

    EXPECT_EQ(context->GetUiFont(UiFontDefault), stock);
    EXPECT_EQ(context->GetUiFont(12), stock);
    const struct { int kind; LONG weight; BYTE italic; BYTE underline; } cases[] = {
        {UiFontBold, 700, base.lfItalic, base.lfUnderline},
        {UiFontBoldUnderline, 700, base.lfItalic, 1},
        {UiFontItalic, base.lfWeight, 1, base.lfUnderline},
        {UiFontBoldItalic, 700, 1, base.lfUnderline},
        {UiFontUnderline, base.lfWeight, base.lfItalic, 1},
        {UiFontPlain, base.lfWeight, base.lfItalic, base.lfUnderline},
        {UiFontPlainUnderline, base.lfWeight, base.lfItalic, 1},
    };
    for (const auto& c : cases) {
        LOGFONTW font = {};
        ASSERT_EQ(GetObjectW(context->GetUiFont(c.kind), sizeof font, &font), static_cast<int>(sizeof font)) << c.kind;
        EXPECT_EQ(font.lfWeight, c.weight) << c.kind;
        EXPECT_EQ(font.lfItalic, c.italic) << c.kind;
        EXPECT_EQ(font.lfUnderline, c.underline) << c.kind;
        EXPECT_STREQ(font.lfFaceName, base.lfFaceName) << c.kind;
    }
    LOGFONTW small = {};
    GetObjectW(context->GetUiFont(UiFontSmall), sizeof small, &small);
    EXPECT_EQ(small.lfHeight, 8);
    EXPECT_EQ(small.lfWeight, 100);
    EXPECT_EQ(small.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
    EXPECT_STREQ(small.lfFaceName, SmallFontFaceName);

    EXPECT_EQ(context->GetUiBrush(3), nullptr);
    EXPECT_NE(context->GetUiBrush(UiBrushLabel), nullptr);
    EXPECT_EQ(context->GetUiCursor(116), nullptr);
    HCURSOR cursor = context->GetUiCursor(ResourceCursorId);
    EXPECT_NE(cursor, nullptr);
    EXPECT_EQ(context->GetUiCursor(ResourceCursorId), cursor) << "loaded once";
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
}

TEST_F(ContextTest, PageStatesAndGate)
{
    PrinterUiContext context;
    EXPECT_EQ(context.GetCommandGate(), 1);
    EXPECT_EQ(context.SetPageStateFlag(PageStateBackCover, 1), ResultOk);
    EXPECT_EQ(context.GetPageStateFlag(PageStateBackCover), 1);
    EXPECT_EQ(context.GetPageStateFlag(0x10000 | PageStateBackCover), 1) << "only the low 16 bits count";
    EXPECT_EQ(context.SetPageStateFlag(5, 1), ResultFailure);
    EXPECT_EQ(context.GetPageStateFlag(5), 0);
}

TEST_F(ContextTest, TheHostProgramRunsCreateQueryDestroy)
{
    wchar_t folder[MAX_PATH];
    GetModuleFileNameW(nullptr, folder, MAX_PATH);
    *wcsrchr(folder, L'\\') = 0;
    std::wstring command = std::wstring(L"\"") + folder + L"\\SampleHost.exe\" --check";
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 99;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0u);
}
