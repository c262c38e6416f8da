/*
 * Exercises the printer UI context through its exported create, query and destroy calls, and
 * through its own methods where those calls tell too little. A test scripts the host double and
 * the driver libraries first, then creates a context and queries it, because the query builds the
 * feature model from what the host reports at that time. The fixture installs the printers once
 * for all tests and records the boxes and dialogs that appear. Registry values outlast a context,
 * so tests that depend on one clear or set it beforehand.
 */
#include "core/HostExports.h"
#include "core/PrinterUiContext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/ContextTexts.h"
#include "core/ExtensionModules.h"
#include "base/CoreTexts.h"
#include "base/EntryPointNames.h"
#include "base/TraceLog.h"
#include "description/PostProcessNames.h"
#include "common/DoubleClient.h"
#include "model/ConflictResolver.h"
#include "resources/SampleResourceIds.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/RegistryNames.h"
#include "model/SelectionFlags.h"
#include "model/RegistryStore.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/TempDir.h"

namespace {

// A printer of these tests' own, so that no other test program shares its registry keys.
constexpr wchar_t TestPrinterName[] = L"Context Test Printer";

// The printers are installed once for the suite, while the host double is reset and a new dialog
// driver made for each test. Box and dialog counts therefore start at zero in every test, but
// registry values carry over from one to the next.
class ContextTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(TestPrinterName, description));
        ASSERT_TRUE(InstallSamplePrinter(description)); // the host program's printer
    }

    static void TearDownTestSuite() { RemovePrinter(TestPrinterName); }

    void SetUp() override { HostDoubleReset(); }

    // Settings C and D stay 0 here; a test that varies setting C calls CreatePrinterUiContext
    // itself. The caller ends the context with DestroyPrinterUiContext.
    PrinterUiContext* Create(const wchar_t* printer, int settingA, int settingB = 0)
    {
        return CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, printer, SamplePortName,
                                      settingA, settingB, 0, 0);
    }

    static Result Query(PrinterUiContext* context, int* count)
    {
        // Static, so the records stay in place after the call returns. Each query writes over
        // those of the one before, which suits callers that look only at the count.
        static HostPageRecord records[MaxPropertyPages];
        return QueryPropertyPages(nullptr, context, records, count);
    }

    // Reads through a store of its own, so it works after the context is destroyed and shows what
    // really reached the registry. A store that cannot be opened gives -1, which no test case
    // expects as a marker.
    static int StoredRunMarker()
    {
        RegistryStore store;
        if (Failed(store.OpenRegistryStore(TestPrinterName, nullptr))) {
            return -1;
        }
        return store.ReadSavedNumber();
    }

    static void ClearRunMarker()
    {
        RegistryStore store;
        if (Succeeded(store.OpenRegistryStore(TestPrinterName, nullptr))) {
            (void)store.WriteSavedNumber(0);
        }
    }

    DialogDriver driver_;
};

} // namespace

TEST_F(ContextTest, CreateQueryDestroyAnswerAsTheHostExpects)
{
    // With setting B at 1 the count below is the sample's full page count; with B at 0 a query
    // gives only the driver's own pages.
    PrinterUiContext* context = Create(TestPrinterName, 0, 1); // B 1: the library's own pages
    ASSERT_NE(context, nullptr);
    EXPECT_NE(context->GetExtensionModules()->GetResourceLibrary(), nullptr);
    EXPECT_NE(GetTraceLog(), nullptr) << "the log opens beside the description file";

    HostPageRecord pages[MaxPropertyPages] = {};
    // A value no query would give, so that a refused query which wrote even a 0 would be noticed.
    int count = -7;
    // The three refusals lack the records, the count and the context in turn. The good query after
    // them shows that a refusal leaves the context usable.
    EXPECT_EQ(QueryPropertyPages(nullptr, context, nullptr, &count), ResultFailure);
    EXPECT_EQ(count, -7) << "a refused query leaves the count alone";
    EXPECT_EQ(QueryPropertyPages(nullptr, context, pages, nullptr), ResultFailure);
    EXPECT_EQ(QueryPropertyPages(nullptr, nullptr, pages, &count), ResultFailure);
    EXPECT_EQ(QueryPropertyPages(nullptr, context, pages, &count), ResultOk);
    EXPECT_EQ(count, SamplePageCount) << "the sample admits every page it has";

    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
    // Creating the context opened the log, and destroying it has closed it again.
    EXPECT_EQ(GetTraceLog(), nullptr);
    EXPECT_TRUE(driver_.Boxes().empty());
}

// The log is one for the whole process. Here the test opens it without a context, so a destroy
// call that is refused for want of a context must not close it.
TEST_F(ContextTest, DestroyWithoutContextLeavesTheLogToItsOpener)
{
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(DefaultDescriptionPath(path, MAX_PATH));
    ASSERT_TRUE(CreateTraceLog(nullptr, path, MAX_PATH, 0));
    ASSERT_NE(GetTraceLog(), nullptr);
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, nullptr), ResultFailure);
    EXPECT_NE(GetTraceLog(), nullptr);
    DestroyTraceLog();
    EXPECT_EQ(GetTraceLog(), nullptr);
    EXPECT_EQ(CreatePrinterUiContext(nullptr, nullptr, nullptr, nullptr, L"", 0, 0, 0, 0), nullptr);
}

TEST_F(ContextTest, RunMarkerIsWrittenInThePageSetModesOnly)
{
    // Settings A 0, 1 and 2 leave the marker at 1, and 3 leaves it at the cleared 0. The marker is
    // read after the destroy call, so destroying a context must not clear it.
    const struct { int settingA; int marker; } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 0}};
    for (const auto& c : cases) {
        // Needed before each case: without it the last one would read the 1 written by the case
        // before and fail.
        ClearRunMarker();
        PrinterUiContext* context = Create(TestPrinterName, c.settingA);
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
    // Creation survives the missing printer, but the marker belongs to that printer's store, so
    // writing it must report failure.
    EXPECT_EQ(context->WriteRunMarker(1), ResultFailure);
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
}

TEST_F(ContextTest, WithoutADescriptionPathThereIsNoLogButAContext)
{
    // This stays set in the host double until the next test's SetUp resets it, and must come
    // before Create, which takes the description path from the host.
    HostDoubleSetBaseFileName(L"relative.ppd"); // not absolute: no component path at all
    PrinterUiContext* context = Create(TestPrinterName, 0);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(GetTraceLog(), nullptr);
    EXPECT_EQ(context->GetExtensionModules()->GetResourceLibrary(), nullptr);
    EXPECT_TRUE(driver_.Boxes().empty()) << "without a path no library is looked for";
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
}

TEST_F(ContextTest, PrinterNameKeepsItsFullLength)
{
    std::wstring longName(200, L'p');
    // A context on the stack, initialised directly, so the name can be checked without the
    // exported create call. It is not handed to DestroyPrinterUiContext.
    PrinterUiContext context;
    context.InitPrinterUiContext(nullptr, nullptr, longName.c_str(), L"LPT1:", 3, 0, 0, 0);
    EXPECT_EQ(std::wstring(context.GetPrinterName()), longName);
    EXPECT_EQ(std::wstring(context.GetRegistryStore()->GetPrinterName()), longName);
    // Drops any box raised for the first name, so that the count of one below belongs to the
    // second context alone.
    driver_.Clear();

    // A name too long for the store is not opened in a cut form, which may name another printer.
    std::wstring tooLong(PrinterUiContext::PrinterNameSize + 40, L'q');
    // The name exceeds the context's own buffer size by 40 characters. Creation still gives a
    // context, but its store keeps an empty name instead of the first part of this one.
    PrinterUiContext* created = Create(tooLong.c_str(), 3);
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->GetRegistryStore()->GetPrinterName(), L"");
    EXPECT_EQ(driver_.Boxes().size(), 1u) << "the printer cannot be opened";
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, created), ResultOk);
    driver_.Clear();
}

// Checks both kinds of units with one loop, then the fallback for the page units. Millimetres are
// stored as 0 and inches as 1, the same meaning Windows gives the locale's measure value.
TEST_F(ContextTest, UnitsFollowTheRegistryValueElseTheLocale)
{
    PrinterUiContext* context = Create(TestPrinterName, 0);
    ASSERT_NE(context, nullptr);
    // The page units and the custom paper size's units are kept apart, each under its value.
    const struct {
        // Each row ties a registry value to the setter and getter that must use it. Member
        // pointers let the same checks run for both, so a getter reading the other kind's value
        // would show up.
        const wchar_t* valueName;
        void (PrinterUiContext::*set)(MeasureUnits);
        MeasureUnits (PrinterUiContext::*get)();
    } kinds[] = {
        {PageUnitsValueName, &PrinterUiContext::SetMeasureUnits, &PrinterUiContext::GetMeasureUnits},
        {CustomSizeUnitsValueName, &PrinterUiContext::SetCustomSizeUnits, &PrinterUiContext::GetCustomSizeUnits},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(kind.valueName));
        (context->*kind.set)(MeasureUnitsMillimetre);
        // Starts at -1 so that a read which left it untouched could not pass for the 0 of
        // millimetres.
        int stored = -1;
        ASSERT_EQ(context->GetRegistryStore()->ReadNumberText(kind.valueName, &stored), ResultOk);
        EXPECT_EQ(stored, 0);
        EXPECT_EQ((context->*kind.get)(), MeasureUnitsMillimetre);
        (context->*kind.set)(MeasureUnitsInch);
        ASSERT_EQ(context->GetRegistryStore()->ReadNumberText(kind.valueName, &stored), ResultOk);
        EXPECT_EQ(stored, 1);
        EXPECT_EQ((context->*kind.get)(), MeasureUnitsInch);
    }
    // Both kinds stand at inches after the loop, so changing only this one shows whether the two
    // share a value.
    context->SetCustomSizeUnits(MeasureUnitsMillimetre);
    EXPECT_EQ(context->GetMeasureUnits(), MeasureUnitsInch) << "the custom size's units leave the page's alone";

    // Without a stored value the user's locale decides.
    HKEY key = nullptr;
    ASSERT_EQ(context->GetRegistryStore()->GetUserKey(&key, UserPrinterKeyKind), ResultOk);
    // The loop above stored a value for the page units, and a stored value wins over the locale.
    // It has to go before the locale can decide.
    RegDeleteValueW(key, PageUnitsValueName);
    wchar_t saved[4] = {};
    // SetLocaleInfoW changes the user's own setting, not just this process's, so the present value
    // is kept here and written back after the loop.
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, saved, 4);
    const struct { const wchar_t* measure; MeasureUnits units; } cases[] = {
        {L"0", MeasureUnitsMillimetre}, {L"1", MeasureUnitsInch}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, c.measure));
        // The same context answers differently as the locale changes, so the getter must look the
        // locale up at each call and not keep its first answer.
        EXPECT_EQ(context->GetMeasureUnits(), c.units) << c.measure;
    }
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, saved);
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
}

TEST_F(ContextTest, FontsCarryTheRequestedFields)
{
    PrinterUiContext* context = Create(TestPrinterName, 3);
    ASSERT_NE(context, nullptr);
    HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW base = {};
    GetObjectW(stock, sizeof base, &base);

    // The default kind gives the stock handle itself, not a copy. Kind 12, which is not in the
    // table below, gives the same font.
    EXPECT_EQ(context->GetUiFont(UiFontDefault), stock);
    EXPECT_EQ(context->GetUiFont(12), stock);
    // A kind sets just the fields it names and takes the rest from the stock font: italic, for
    // instance, keeps the stock weight and underline. The expected values come from base because
    // that font may differ between systems.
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
        // GetObjectW returns the number of bytes it filled in, or 0 for a bad handle, so this also
        // proves that the font exists.
        ASSERT_EQ(GetObjectW(context->GetUiFont(c.kind), sizeof font, &font), static_cast<int>(sizeof font)) << c.kind;
        EXPECT_EQ(font.lfWeight, c.weight) << c.kind;
        EXPECT_EQ(font.lfItalic, c.italic) << c.kind;
        EXPECT_EQ(font.lfUnderline, c.underline) << c.kind;
        EXPECT_STREQ(font.lfFaceName, base.lfFaceName) << c.kind;
    }
    LOGFONTW small = {};
    // The small font is built from fixed values, not from the stock font. A positive height asks
    // for the cell height, where a negative one would mean the character height.
    GetObjectW(context->GetUiFont(UiFontSmall), sizeof small, &small);
    EXPECT_EQ(small.lfHeight, 8);
    EXPECT_EQ(small.lfWeight, 100);
    EXPECT_EQ(small.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
    EXPECT_STREQ(small.lfFaceName, SmallFontFaceName);

    // Unlike fonts, an unknown brush or cursor has no fallback: the answer is null.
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
    // A context that is never initialised: the gate's starting value of 1 and the page states need
    // no printer or host.
    PrinterUiContext context;
    EXPECT_EQ(context.GetCommandGate(), 1);
    EXPECT_EQ(context.SetPageStateFlag(PageStateBackCover, 1), ResultOk);
    EXPECT_EQ(context.GetPageStateFlag(PageStateBackCover), 1);
    // The high half of the index is dropped, so 0x10000 combined with the back cover's index reads
    // the flag set just above.
    EXPECT_EQ(context.GetPageStateFlag(0x10000 | PageStateBackCover), 1) << "only the low 16 bits count";
    // Index 5 names no page state. Setting it fails, and reading it gives 0 without any error to
    // tell it from a cleared flag.
    EXPECT_EQ(context.SetPageStateFlag(5, 1), ResultFailure);
    EXPECT_EQ(context.GetPageStateFlag(5), 0);
}

// Runs the separate host program, which uses the sample printer installed in SetUpTestSuite, and
// takes its exit code as the result.
TEST_F(ContextTest, TheHostProgramRunsCreateQueryDestroy)
{
    wchar_t folder[MAX_PATH];
    GetModuleFileNameW(nullptr, folder, MAX_PATH);
    *wcsrchr(folder, L'\\') = 0;
    // The program is looked for beside this test's own executable. The quotes keep a folder name
    // with spaces in one piece.
    std::wstring command = std::wstring(L"\"") + folder + L"\\SampleHost.exe\" --check";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into its command line, so it gets the string's own buffer and not a
    // constant.
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    // Starts at a failing value, so that an exit code which could not be read does not count as
    // success.
    DWORD exitCode = 99;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0u);
}

TEST_F(ContextTest, QueryRebuildsTheModelFromTheDescriptionAndTheHost)
{
    HostDoubleSetValue(L"*Duplex", 2, 0); // short edge
    PrinterUiContext* context = Create(TestPrinterName, 0);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->ContextFindFeature(L"*PageSize"), nullptr) << "nothing before the first query";
    // The second pass shows that a repeated query builds a complete model again: the feature is
    // found, the page count is the same and the host's value is still read.
    for (int query = 0; query < 2; ++query) {
        int count = -1;
        ASSERT_EQ(Query(context, &count), ResultOk);
        EXPECT_EQ(count, SampleDriverOwnPageCount) << "setting B 0: only the driver's own pages";
        ASSERT_NE(context->ContextFindFeature(L"*PageSize"), nullptr) << "query " << query;
        int duplex = -1;
        EXPECT_EQ(context->GetFeatureValueByName(L"*Duplex", &duplex), ResultOk);
        EXPECT_EQ(duplex, 2) << "read from the host";
    }

    EXPECT_EQ(context->CommitSettings(1), ResultOk);
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
}

TEST_F(ContextTest, AConflictingChoiceOpensTheConflictDialog)
{
    // Both values must be set before the query, which copies them into the model. Option 1 of
    // *Duplex is DuplexNoTumble, which is allowed together with stapling, so the query itself
    // starts from a valid state.
    HostDoubleSetValue(L"*Staple", 1, 0); // stapling on
    HostDoubleSetValue(L"*Duplex", 1, 0); // long edge
    // The driver's resource library names the conflict dialog's template.
    DoubleClient resources{HostDoubleDriverFolder() + L"\\sample.lan"};
    // The client and the context use the same library file, so the answer scripted here is the one
    // the context gets when it asks for the dialog's template.
    resources.SetAnswer(ResourceGetResourceIdEntryName, ConflictDialogKey, EmptyText, SAMPLE_CONFLICT_DIALOG);
    PrinterUiContext* context = Create(TestPrinterName, 0, 1); // B 1: the built-in dialogs
    ASSERT_NE(context, nullptr);
    int count = -1;
    ASSERT_EQ(Query(context, &count), ResultOk);
    Feature* duplex = context->GetFeatureModel()->FindFeature(L"*Duplex");
    ASSERT_NE(duplex, nullptr);
    ASSERT_STREQ(duplex->GetCurrentOptionName(), L"DuplexNoTumble");

    // Two-sided printing on the short edge is forbidden while stapling; Cancel keeps the choice.
    driver_.ScriptNextDialog([](HWND dialog) { DialogDriver::Press(dialog, IDCANCEL); });
    // The dialog runs inside this call, so its script has to be in place beforehand. Cancel comes
    // back as ResultConflictRejected, and the option checked below is the old one.
    EXPECT_EQ(duplex->SelectOptionByName(L"DuplexTumble", SelectUserChange), ResultConflictRejected);
    EXPECT_EQ(driver_.DialogCaptions().size(), 1u);
    EXPECT_STREQ(duplex->GetCurrentOptionName(), L"DuplexNoTumble");
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
}

// The sample driver copied into a folder of its own, its description changed so that every
// choice is checked against the stored per-page list, whose values are stapling settings.
class PageCheckDriver {
public:
    PageCheckDriver()
    {
        std::string description = ReadWholeFile(HostDoubleDriverFolder() + L"\\sample.ppd");
        Replace(description, "*%Feature: *Staple\r\n", "*%Feature: *Staple pagevalue\r\n");
        Replace(description, "*UIConstraints: *Staple *Duplex\r\n",
                "*UIConstraints: *Staple *Duplex\r\n");
        // Puts the new element and its property in front of the first property pair. The
        // replacement ends with the text it replaces, so the pair itself is kept.
        Replace(description, "*%TreePropertyPair:",
                "*%TreeElement: element PageExceptionCheck text\r\n*%TreeProperty: PageExceptionCheck enabled\r\n"
                "*%TreePropertyPair:");
        EXPECT_TRUE(folder.WriteFile(L"sample.ppd", description));
        for (const wchar_t* name : {L"sample.lan", L"sample.ext", L"sample.oem", L"sample.xml"})
            EXPECT_TRUE(CopyFileW((HostDoubleDriverFolder() + L"\\" + name).c_str(), folder.File(name).c_str(), FALSE));
    }
    std::wstring File(const wchar_t* name) const { return folder.File(name); }

private:
    // Changes the first occurrence only. Text that is not found fails the test, since an unchanged
    // description would leave the page check off and make later results hard to explain.
    static void Replace(std::string& text, const std::string& from, const std::string& to)
    {
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    // The copied files last only as long as this object, so it must outlive every context and
    // client that uses them.
    TempDir folder;
};

// The stored list staples pages 2 and 3, which two-sided printing forbids: choosing it opens
// the conflict dialog, though the job's own setting does not staple.
TEST_F(ContextTest, AChoiceThatClashesWithAStoredPageExceptionOpensTheConflictDialog)
{
    // Declared first and so destroyed last, after the clients that hold libraries from its folder.
    PageCheckDriver files;
    HostDoubleSetValue(L"*Duplex", 0, 0); // one-sided
    HostDoubleSetValue(L"*Staple", 0, 0); // no stapling
    HostDoubleSetBaseFileName(files.File(L"sample.ppd").c_str());
    DoubleClient resources{files.File(L"sample.lan")};
    resources.SetAnswer(ResourceGetResourceIdEntryName, ConflictDialogKey, EmptyText, SAMPLE_CONFLICT_DIALOG);
    DoubleClient engine{files.File(L"sample.ext")};
    // Entries end with a semicolon and consist of a page range, a colon, the feature, a backslash
    // and the option. Here "2-3" turns stapling on for two pages, while the first entry has it
    // off.
    engine.SetText(EngineReadPageExceptionsEntryName, L"0", L"#*:*Staple\\False;2-3:*Staple\\True;");
    {
        PrinterUiContext* context = Create(TestPrinterName, 0, 1); // B 1: the built-in dialogs
        ASSERT_NE(context, nullptr);
        int count = -1;
        ASSERT_EQ(Query(context, &count), ResultOk);
        Feature* duplex = context->GetFeatureModel()->FindFeature(L"*Duplex");
        ASSERT_NE(duplex, nullptr);
        // With the job's own stapling off, a conflict below can come only from the stored list.
        ASSERT_STREQ(context->GetFeatureModel()->FindFeature(L"*Staple")->GetCurrentOptionName(), L"False");

        driver_.ScriptNextDialog([](HWND dialog) { DialogDriver::Press(dialog, IDCANCEL); });
        EXPECT_EQ(duplex->SelectOptionByName(L"DuplexTumble", SelectUserChange), ResultConflictRejected);
        EXPECT_EQ(driver_.DialogCaptions().size(), 1u);
        EXPECT_STRNE(duplex->GetCurrentOptionName(), L"DuplexTumble");

        // Without the clashing range the same choice is taken.
        engine.SetText(EngineReadPageExceptionsEntryName, L"0", L"#*:*Staple\\False;");
        // The list was replaced after the query, yet the choice refused a moment ago now succeeds.
        // The list must therefore be read again for each choice and not kept from the query.
        EXPECT_EQ(duplex->SelectOptionByName(L"DuplexTumble", SelectUserChange), ResultOk);
        // Still the one dialog from the first attempt: the accepted choice opened none.
        EXPECT_EQ(driver_.DialogCaptions().size(), 1u);
        EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
    }
    DestroyTraceLog(); // the log holds the copied folder's resource library
}

// With setting C the host says whether it offers custom sizes; with settings B and C 0 the
// paper size has them when the host gave their names at loading.
TEST_F(ContextTest, ExtraOptionsFollowTheHost)
{
    // With setting C at 1, number 4 means available, while the absent number or no answer means
    // not. With C at 0 the host's custom size number and label decide, so the case without them
    // expects 0.
    const struct {
        int settingC;
        bool hostAnswers;
        int32_t number;
        int available;
    } cases[] = {
        {1, true, 4, 1},
        {1, true, ExtraOptionAbsentNumber, 0},
        {1, false, 0, 0}, // a host that cannot answer offers none
        {0, true, 1, 1},
        {0, false, 0, 0},
    };
    for (const auto& c : cases) {
        // SetUp resets the host only once per test. Without this, the case where the host cannot
        // answer would still find the number set by the case before it.
        HostDoubleReset();
        if (c.settingC != 0 && c.hostAnswers) HostDoubleSetCodedNumber(ExtraOptionCode, c.number);
        if (c.settingC == 0 && c.hostAnswers) {
            // The number and the label go together: one custom size, and the name for it.
            HostDoubleSetNumber(CustomSizeHostNumberId, c.number);
            HostDoubleSetNumberedText(CustomSizeLabelTextId, L"Custom A");
        }
        PrinterUiContext* context = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr,
                                                           TestPrinterName, SamplePortName, 0, 0, c.settingC, 0);
        ASSERT_NE(context, nullptr);
        int count = -1;
        // With setting C at 1 the answer must be there without any query.
        if (c.settingC == 0) { // loads the paper size
            ASSERT_EQ(Query(context, &count), ResultOk);
        }
        EXPECT_EQ(context->IsExtraOptionAvailable(), c.available) << c.settingC << " " << c.number;
        EXPECT_EQ(DestroyPrinterUiContext(nullptr, context), ResultOk);
    }
}
