// The extension exports as the customisation library meets them: found by name in the module it
// is handed, each refusing a missing pointer with its own answer and a box that names it, each
// doing what it says on a context as the host creates it; and the customisation library's own
// page, run through them inside the sample's sheet.

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/ExtensionApiNames.h"
#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "DoubleKit.h"
#include "base/CoreTexts.h"
#include "base/EntryPointNames.h"
#include "customisation/CustomApiPageIds.h"
#include "model/ConflictResolver.h"
#include "resources/SampleResourceIds.h"
#include "host/HostDouble.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"
#include "model/OptionItem.h"
#include "view/PropertyPageElement.h"

namespace {

constexpr wchar_t ApiPrinterName[] = L"Extension Api Printer";
constexpr intptr_t Failure = static_cast<intptr_t>(static_cast<int32_t>(ResultFailure));
constexpr int SampleSettingB = 1;

// Every export takes up to five 32-bit arguments; one with all of them 0 passes a null for
// each pointer. The callee pops its own arguments: the count must be the export's own.
using Call1 = intptr_t(WINAPI*)(intptr_t);
using Call2 = intptr_t(WINAPI*)(intptr_t, intptr_t);
using Call3 = intptr_t(WINAPI*)(intptr_t, intptr_t, intptr_t);
using Call4 = intptr_t(WINAPI*)(intptr_t, intptr_t, intptr_t, intptr_t);
using Call5 = intptr_t(WINAPI*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);

FARPROC Export(const char* name) { return GetProcAddress(GetModuleHandleW(nullptr), name); }

intptr_t CallWithZeros(FARPROC entry, int arguments)
{
    void* raw = reinterpret_cast<void*>(entry);
    switch (arguments) {
    case 1: return reinterpret_cast<Call1>(raw)(0);
    case 2: return reinterpret_cast<Call2>(raw)(0, 0);
    case 3: return reinterpret_cast<Call3>(raw)(0, 0, 0);
    case 4: return reinterpret_cast<Call4>(raw)(0, 0, 0, 0);
    default: return reinterpret_cast<Call5>(raw)(0, 0, 0, 0, 0);
    }
}

struct NullCase {
    const char* name;
    int arguments;
    intptr_t answer;
    bool box; // a null argument is shown; the pointer test and the reserved entries show none
};

constexpr NullCase NullCases[] = {
    {ApiFindFeatureExportName, 2, 0, true},
    {ApiGetFeatureLabelExportName, 2, Failure, true},
    {ApiGetOptionCountExportName, 1, 0, true},
    {ApiSelectOptionByIndexExportName, 2, Failure, true},
    {ApiGetCurrentOptionExportName, 1, 0, true},
    {ApiGetDefaultOptionExportName, 1, 0, true},
    {ApiSetDefaultOptionExportName, 2, Failure, true},
    {ApiFindActiveConstraintExportName, 1, 0, true},
    {ApiSelectOptionExportName, 2, Failure, true},
    {ApiGetNodeValueExportName, 1, -1, true},
    {ApiGetDefaultValueExportName, 1, -1, true},
    {ApiSetDefaultValueExportName, 2, Failure, true},
    {ApiSetFeatureValueExportName, 2, Failure, true},
    {ApiSetFeatureValueUncheckedExportName, 2, Failure, true},
    {ApiAddOptionExportName, 5, Failure, true},
    {ApiGetOptionAtExportName, 2, 0, true},
    {ApiGetOptionNameExportName, 2, Failure, true},
    {ApiGetOptionLabelExportName, 2, Failure, true},
    {ApiGetOptionValueExportName, 2, Failure, true},
    {ApiGetFeatureTextExportName, 1, 0, true},
    {ApiSetFeatureTextExportName, 2, Failure, true},
    {ApiAddFeatureExportName, 5, 0, true},
    {ApiPullFeatureFromHostExportName, 1, Failure, true},
    {ApiPushFeatureToHostExportName, 1, Failure, true},
    {ApiBindFeatureViewExportName, 2, Failure, true},
    {ApiFindOptionConstraintExportName, 5, Failure, true},
    {ApiSetConstraintResolvableExportName, 2, Failure, true},
    {ApiGetAttributeTextExportName, 2, 0, true},
    {ApiPageInitDialogExportName, 2, 0, true},
    {ApiFindElementFeatureExportName, 2, 0, true},
    {ApiGetElementContextExportName, 1, 0, true},
    {ApiValidateElementExportName, 1, Failure, true},
    {ApiGetElementUserDataExportName, 1, 0, true},
    {ApiSetElementUserDataExportName, 2, Failure, true},
    {ApiGetNotifyCodeExportName, 2, Failure, true},
    {ApiPageNotifyExportName, 5, 0, true},
    {ApiGetPrinterNameExportName, 1, 0, true},
    {ApiGetComponentFilePathExportName, 4, Failure, true},
    {ApiGetUserValueExportName, 2, Failure, true},
    {ApiSetUserValueExportName, 2, Failure, true},
    {ApiGetContextSettingAExportName, 1, Failure, true},
    {ApiGetContextSettingBExportName, 1, Failure, true},
    {ApiGetContextSettingCExportName, 1, Failure, true},
    {ApiSettingsEventExportName, 3, 0, true},
    {ApiGetMeasureUnitsExportName, 2, Failure, true},
    {ApiSetMeasureUnitsExportName, 2, Failure, true},
    {ApiGetLocaleMeasureSystemExportName, 2, Failure, true},
    {ApiHasHelpFileExportName, 1, Failure, true},
    {ApiShowHelpTopicExportName, 2, Failure, true},
    {ApiCallEngineEntry22ExportName, 4, Failure, true},
    {ApiCallEngineEntry23ExportName, 3, Failure, true},
    {ApiCheckPointerExportName, 1, Failure, false},
    {ApiGetHostSettingsExportName, 1, Failure, true},
    {ApiGetDeviceLinkExportName, 1, Failure, true},
    {ApiSetHostOptionFlagExportName, 2, Failure, true},
    {ApiGetHostOptionFlagExportName, 1, Failure, true},
    {ApiIsHostNameResolvableExportName, 2, Failure, true},
    {ApiSetHostNameExportName, 2, Failure, true},
    {ApiGetHostNameExportName, 3, Failure, true},
    {ApiHasHostNameExportName, 1, Failure, true},
    {ApiSetLinkHostExportName, 2, Failure, true},
    {ApiRunDeviceQueryExportName, 3, Failure, true},
    {ApiReservedEntry1ExportName, 1, Failure, false},
    {ApiReservedEntry2ExportName, 1, Failure, false},
    {ApiReservedEntry3ExportName, 1, Failure, false},
    {ApiReservedEntry4ExportName, 1, Failure, false},
    {ApiReservedEntry5ExportName, 2, Failure, false},
    {ApiReservedEntry6ExportName, 2, Failure, false},
    {ApiReservedEntry7ExportName, 3, Failure, false},
    {ApiReservedEntry8ExportName, 3, Failure, false},
    {ApiReservedEntry9ExportName, 2, Failure, false},
};

#define API_NAME_ROW(name) name##ExportName,
constexpr const char* AllExportNames[] = {EXTENSION_API_EXPORTS(API_NAME_ROW)};
#undef API_NAME_ROW

TEST(ExtensionApiTable, EveryExportIsInTheLibrarysTableAndInTheModuleTheDriverIsHanded)
{
    static_assert(sizeof AllExportNames / sizeof AllExportNames[0] == 71);
    static_assert(sizeof NullCases / sizeof NullCases[0] == 71);
    HMODULE library = LoadLibraryW(L"PrinterUi.dll");
    ASSERT_NE(library, nullptr);
    for (const char* name : AllExportNames) {
        EXPECT_NE(GetProcAddress(library, name), nullptr) << name << " in the library's export table";
        EXPECT_NE(Export(name), nullptr) << name << " beside the code that serves it";
    }
    FreeLibrary(library);
}

TEST(ExtensionApiTable, AMissingPointerGetsTheExportsAnswerAndABoxNamingIt)
{
    DialogDriver driver;
    for (const NullCase& c : NullCases) {
        SCOPED_TRACE(c.name);
        driver.Clear();
        FARPROC entry = Export(c.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(CallWithZeros(entry, c.arguments), c.answer);
        if (!c.box) {
            EXPECT_TRUE(driver.Boxes().empty());
            continue;
        }
        ASSERT_EQ(driver.Boxes().size(), 1u);
        std::wstring name(c.name, c.name + strlen(c.name));
        EXPECT_EQ(driver.Boxes()[0].caption, name);
        EXPECT_NE(driver.Boxes()[0].text.find(name), std::wstring::npos);
    }
}

// The exports as the customisation library calls them, typed.
struct Api {
    SettingNode*(WINAPI* findFeature)(PrinterUiContext*, const wchar_t*);
    int32_t(WINAPI* getFeatureLabel)(SettingNode*, wchar_t*);
    int(WINAPI* getOptionCount)(SettingNode*);
    int32_t(WINAPI* selectOptionByIndex)(SettingNode*, int);
    OptionItem*(WINAPI* getCurrentOption)(SettingNode*);
    OptionItem*(WINAPI* getOptionAt)(SettingNode*, int);
    int32_t(WINAPI* getOptionName)(OptionItem*, wchar_t*);
    int32_t(WINAPI* setFeatureValue)(SettingNode*, int32_t);
    int32_t(WINAPI* setFeatureValueUnchecked)(SettingNode*, int32_t);
    const wchar_t*(WINAPI* getFeatureText)(SettingNode*);
    int32_t(WINAPI* setFeatureText)(SettingNode*, const wchar_t*);
    SettingNode*(WINAPI* addFeature)(SettingNode*, const wchar_t*, const wchar_t*, int32_t, const wchar_t*);
    void*(WINAPI* findOptionConstraint)(PrinterUiContext*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*);
    const wchar_t*(WINAPI* getAttributeText)(PrinterUiContext*, const wchar_t*);
    const wchar_t*(WINAPI* getPrinterName)(PrinterUiContext*);
    int32_t(WINAPI* settingsEvent)(PrinterUiContext*, int, const wchar_t*);
    int32_t(WINAPI* setMeasureUnits)(PrinterUiContext*, int);
    int32_t(WINAPI* getMeasureUnits)(PrinterUiContext*, int*);
    HostSettings*(WINAPI* getHostSettings)(PrinterUiContext*);
    int(WINAPI* setHostName)(HostSettings*, const wchar_t*);
    int(WINAPI* getHostName)(HostSettings*, wchar_t*, int);
    int(WINAPI* hasHostName)(HostSettings*);
    PrinterUiContext*(WINAPI* getElementContext)(UiElement*);
    SettingNode*(WINAPI* findElementFeature)(UiElement*, const wchar_t*);
    int32_t(WINAPI* setElementUserData)(UiElement*, intptr_t);
    intptr_t(WINAPI* getElementUserData)(UiElement*);
    INT_PTR(WINAPI* pageNotify)(UiElement*, HWND, UINT, WPARAM, const NMHDR*);
};

template <class Entry>
void BindExport(const char* name, Entry& entry)
{
    entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(Export(name)));
    ASSERT_NE(entry, nullptr) << name;
}

class ExtensionApi : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(ApiPrinterName, description));
    }
    static void TearDownTestSuite() { RemovePrinter(ApiPrinterName); }

    void SetUp() override
    {
        BindExport(ApiFindFeatureExportName, api_.findFeature);
        BindExport(ApiGetFeatureLabelExportName, api_.getFeatureLabel);
        BindExport(ApiGetOptionCountExportName, api_.getOptionCount);
        BindExport(ApiSelectOptionByIndexExportName, api_.selectOptionByIndex);
        BindExport(ApiGetCurrentOptionExportName, api_.getCurrentOption);
        BindExport(ApiGetOptionAtExportName, api_.getOptionAt);
        BindExport(ApiGetOptionNameExportName, api_.getOptionName);
        BindExport(ApiSetFeatureValueExportName, api_.setFeatureValue);
        BindExport(ApiSetFeatureValueUncheckedExportName, api_.setFeatureValueUnchecked);
        BindExport(ApiGetFeatureTextExportName, api_.getFeatureText);
        BindExport(ApiSetFeatureTextExportName, api_.setFeatureText);
        BindExport(ApiAddFeatureExportName, api_.addFeature);
        BindExport(ApiFindOptionConstraintExportName, api_.findOptionConstraint);
        BindExport(ApiGetAttributeTextExportName, api_.getAttributeText);
        BindExport(ApiGetPrinterNameExportName, api_.getPrinterName);
        BindExport(ApiSettingsEventExportName, api_.settingsEvent);
        BindExport(ApiSetMeasureUnitsExportName, api_.setMeasureUnits);
        BindExport(ApiGetMeasureUnitsExportName, api_.getMeasureUnits);
        BindExport(ApiGetHostSettingsExportName, api_.getHostSettings);
        BindExport(ApiSetHostNameExportName, api_.setHostName);
        BindExport(ApiGetHostNameExportName, api_.getHostName);
        BindExport(ApiHasHostNameExportName, api_.hasHostName);
        BindExport(ApiGetElementContextExportName, api_.getElementContext);
        BindExport(ApiFindElementFeatureExportName, api_.findElementFeature);
        BindExport(ApiSetElementUserDataExportName, api_.setElementUserData);
        BindExport(ApiGetElementUserDataExportName, api_.getElementUserData);
        BindExport(ApiPageNotifyExportName, api_.pageNotify);

        HostDoubleReset();
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, ApiPrinterName,
                                          SamplePortName, 0, SampleSettingB, 0, 0);
        ASSERT_NE(context_, nullptr);
        ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count_), ResultOk);
        ASSERT_EQ(count_, SamplePageCount);
    }
    void TearDown() override
    {
        OfferConflictDialog(false);
        if (sheet_ != nullptr) DestroyWindow(sheet_);
        if (context_ != nullptr) DestroyPrinterUiContext(nullptr, context_);
    }

    std::wstring OptionName(OptionItem* option)
    {
        wchar_t name[ApiNameBufferSize] = {};
        return option != nullptr && api_.getOptionName(option, name) == ResultOk ? name : L"";
    }
    std::wstring CurrentOption(SettingNode* node) { return OptionName(api_.getCurrentOption(node)); }

    // The customisation library's page in a modeless sheet, as the host shows it.
    // The customisation library's page, found by its title among the sample's pages.
    int CustomPageIndex() const
    {
        for (int i = 0; i < count_; ++i)
            if (records_[i].pszTitle != nullptr && wcscmp(records_[i].pszTitle, L"Custom") == 0) return i;
        return -1;
    }
    HWND ShowCustomPage()
    {
        sheet_ = OpenHostSheet(records_, count_, ApiPrinterName);
        if (sheet_ == nullptr) return nullptr;
        PumpMessages(50);
        SendMessageW(sheet_, PSM_SETCURSEL, static_cast<WPARAM>(CustomPageIndex()), 0);
        PumpMessages(50);
        return reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    // The sample's resource library offers its conflict dialog for the test's length (the
    // library the context loaded, so its other answers stay).
    void OfferConflictDialog(bool offered)
    {
        HMODULE resources = GetModuleHandleW((HostDoubleDriverFolder() + L"\\sample.lan").c_str());
        auto set = resources == nullptr ? nullptr
                                        : reinterpret_cast<DoubleSetAnswerFunction>(
                                              reinterpret_cast<void*>(GetProcAddress(resources, DoubleSetAnswerName)));
        EXPECT_TRUE(set != nullptr || !offered) << "the context loaded the resource library";
        if (set != nullptr) set(ResourceGetResourceIdEntryName, ConflictDialogKey, EmptyText, offered ? SAMPLE_CONFLICT_DIALOG : 0);
    }
    HWND CurrentPage() { return reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0)); }

    Api api_ = {};
    DialogDriver driver_;
    HostPageRecord records_[MaxPropertyPages] = {};
    int count_ = 0;
    PrinterUiContext* context_ = nullptr;
    HWND sheet_ = nullptr;
};

TEST_F(ExtensionApi, FeaturesAndOptionsAreReadAndChangedThroughTheModel)
{
    SettingNode* banner = api_.findFeature(context_, L"*BannerPage");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(api_.getOptionCount(banner), 3);
    EXPECT_EQ(OptionName(api_.getOptionAt(banner, 2)), L"End");
    EXPECT_EQ(api_.getOptionAt(banner, 3), nullptr) << "past the last option";

    ASSERT_EQ(api_.selectOptionByIndex(banner, 2), ResultOk);
    EXPECT_EQ(CurrentOption(banner), L"End");
    int32_t host = -1;
    ASSERT_TRUE(HostDoubleGetValue(L"*BannerPage", &host, nullptr));
    EXPECT_EQ(host, 2) << "a selection reaches the host";

    SettingNode* copies = api_.findFeature(context_, L"*Copies");
    ASSERT_NE(copies, nullptr);
    EXPECT_EQ(api_.getOptionCount(copies), 0) << "a range has no options to list";

    // Text belongs to text features only; a pick-one node is left as it is.
    SettingNode* text = api_.findFeature(context_, L"*BannerText");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(api_.getFeatureText(text), L"Sample");
    EXPECT_EQ(api_.setFeatureText(text, L"Weekly report"), ResultOk);
    EXPECT_STREQ(api_.getFeatureText(text), L"Weekly report");
    EXPECT_EQ(api_.getFeatureText(banner), nullptr);
    EXPECT_EQ(api_.setFeatureText(banner, L"ignored"), ResultOk);
    EXPECT_EQ(CurrentOption(banner), L"End");
    EXPECT_TRUE(driver_.Boxes().empty());
}

TEST_F(ExtensionApi, AUserChangeIsCheckedAgainstTheConstraintsAndTheUncheckedOneIsNot)
{
    OfferConflictDialog(true);
    ASSERT_NE(ShowCustomPage(), nullptr) << "the conflict dialog is the sheet's";
    const size_t dialogs = driver_.DialogCaptions().size(); // the sheet itself
    SettingNode* eco = api_.findFeature(context_, L"*EcoMode");
    SettingNode* banner = api_.findFeature(context_, L"*BannerPage");
    ASSERT_NE(eco, nullptr);
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(api_.setFeatureValue(eco, 1), ResultOk);
    EXPECT_EQ(CurrentOption(eco), L"True");

    // Eco mode and a banner before the job exclude each other: the user is asked and says no.
    driver_.ScriptNextDialog([](HWND dialog) { DialogDriver::Press(dialog, IDCANCEL); });
    EXPECT_EQ(api_.setFeatureValue(banner, 1), ResultConflictRejected);
    EXPECT_EQ(driver_.DialogCaptions().size(), dialogs + 1) << "the conflict dialog";
    EXPECT_EQ(CurrentOption(banner), L"None");

    EXPECT_EQ(api_.setFeatureValueUnchecked(banner, 1), ResultOk);
    EXPECT_EQ(CurrentOption(banner), L"Start") << "no constraint check";
    EXPECT_EQ(driver_.DialogCaptions().size(), dialogs + 1);

    EXPECT_NE(api_.findOptionConstraint(context_, L"*EcoMode", L"True", L"*bannerpage", L"start"), nullptr)
        << "the other side's names ignore case";
    EXPECT_EQ(api_.findOptionConstraint(context_, L"*EcoMode", L"Unknown", L"*BannerPage", L"Start"), nullptr);
    EXPECT_TRUE(driver_.Boxes().empty()) << "an unknown option is an answer, not a fault";
}

TEST_F(ExtensionApi, NamesOfEveryLengthAndKindsTheModelCannotHoldAreRefused)
{
    std::wstring longName(1000, L'x');
    for (const std::wstring& name : {std::wstring(), std::wstring(63, L'y'), std::wstring(64, L'y'), longName}) {
        EXPECT_EQ(api_.findFeature(context_, name.c_str()), nullptr) << name.size();
        EXPECT_EQ(api_.getAttributeText(context_, name.c_str()), nullptr) << name.size();
    }
    EXPECT_STREQ(api_.getAttributeText(context_, L"Classify"), L"True");

    // The label comes back cut and terminated in the caller's 64 characters.
    SettingNode* group = api_.findFeature(context_, L"Custom");
    ASSERT_NE(group, nullptr);
    SettingNode* added = api_.addFeature(group, L"*Added", longName.c_str(), 0x10003, nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(api_.findFeature(context_, L"*Added"), added);
    wchar_t label[ApiNameBufferSize + 8];
    wmemset(label, L'#', ApiNameBufferSize + 8);
    ASSERT_EQ(api_.getFeatureLabel(added, label), ResultOk);
    EXPECT_EQ(label[ApiNameBufferSize - 1], 0);
    EXPECT_EQ(label[ApiNameBufferSize], L'#') << "nothing past the buffer";

    // A text or static node needs a class of its own; a plain feature is not made for it.
    EXPECT_EQ(api_.addFeature(group, L"*AddedText", L"Text", 0x10007, nullptr), nullptr);
    EXPECT_EQ(api_.addFeature(group, L"*AddedStatic", L"Static", 0x10009, nullptr), nullptr);
    EXPECT_EQ(api_.addFeature(api_.findFeature(context_, L"*EcoMode"), L"*Child", L"Child", 0x10003, nullptr), nullptr)
        << "features are added to groups only";
    EXPECT_TRUE(driver_.Boxes().empty());
}

TEST_F(ExtensionApi, TheContextsSettingsAndHostSettingsAreTheContextsOwn)
{
    EXPECT_STREQ(api_.getPrinterName(context_), ApiPrinterName);
    int units = 0;
    ASSERT_EQ(api_.getMeasureUnits(context_, &units), ResultOk);
    EXPECT_TRUE(units == 260 || units == 261);
    EXPECT_EQ(api_.setMeasureUnits(context_, 261), ResultOk);
    ASSERT_EQ(api_.getMeasureUnits(context_, &units), ResultOk);
    EXPECT_EQ(units, 261);
    EXPECT_EQ(api_.setMeasureUnits(context_, 7), ResultFailure) << "only inches and millimetres";

    HostSettings* settings = api_.getHostSettings(context_);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(api_.setHostName(settings, L"127.0.0.1"), 1);
    EXPECT_EQ(api_.hasHostName(settings), 1);
    wchar_t small[4];
    wmemset(small, L'#', 4);
    api_.getHostName(settings, small, 3);
    EXPECT_EQ(small[2], 0) << "cut and terminated in the caller's size";
    EXPECT_EQ(small[3], L'#');

    // Kind 2 applies the settings: the host commits.
    EXPECT_EQ(api_.settingsEvent(context_, 2, nullptr), ResultOk);
    bool committed = false;
    for (const std::wstring& call : HostDoubleCalls()) committed = committed || call == L"HostCommit(0,0,0)";
    EXPECT_TRUE(committed);
}

TEST_F(ExtensionApi, APointerTheLibraryDidNotHandOutOrHasTakenBackIsRefused)
{
    int foreign = 0;
    auto* notAContext = reinterpret_cast<PrinterUiContext*>(&foreign);
    EXPECT_EQ(api_.getPrinterName(notAContext), nullptr);
    EXPECT_EQ(api_.findFeature(notAContext, L"*EcoMode"), nullptr);
    EXPECT_EQ(api_.getHostSettings(notAContext), reinterpret_cast<HostSettings*>(static_cast<uintptr_t>(0x80000000u)));
    EXPECT_EQ(api_.getHostName(reinterpret_cast<HostSettings*>(&foreign), nullptr, 0), Failure) << "a null buffer";
    wchar_t buffer[16];
    EXPECT_EQ(api_.getHostName(reinterpret_cast<HostSettings*>(&foreign), buffer, 16), Failure);
    EXPECT_EQ(api_.getElementUserData(reinterpret_cast<UiElement*>(&foreign)), 0);

    PropertyPageElement* page = reinterpret_cast<const PageSheetLink*>(records_[CustomPageIndex()].lParam)->element;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(api_.setElementUserData(page, 42), ResultOk);
    EXPECT_EQ(api_.getElementUserData(page), 42);
    EXPECT_EQ(api_.getElementContext(page), context_);

    PrinterUiContext* gone = context_;
    ASSERT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
    context_ = nullptr;
    EXPECT_EQ(api_.getPrinterName(gone), nullptr) << "a destroyed context";
    EXPECT_EQ(api_.getElementUserData(page), 0) << "a page of a destroyed context";
}

TEST_F(ExtensionApi, TheDriversPageChangesItsFeaturesThroughTheLibraryAndKeepsAnInvalidText)
{
    OfferConflictDialog(true);
    HWND page = ShowCustomPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(GetDlgItem(page, CUSTOM_API_ECO_CHECK), nullptr) << "the customisation library's template";
    wchar_t printer[64] = {};
    GetDlgItemTextW(page, CUSTOM_API_PRINTER_TEXT, printer, 64);
    EXPECT_STREQ(printer, ApiPrinterName) << "read through the element's context";

    SendDlgItemMessageW(page, CUSTOM_API_ECO_CHECK, BM_CLICK, 0, 0);
    PumpMessages(20);
    int32_t host = -1;
    ASSERT_TRUE(HostDoubleGetValue(L"*EcoMode", &host, nullptr));
    EXPECT_EQ(host, 1) << "the check box reached the host";

    // Choosing the banner before the job clashes with eco mode; the user declines the change.
    const size_t dialogs = driver_.DialogCaptions().size(); // the sheet itself
    driver_.ScriptNextDialog([](HWND dialog) { DialogDriver::Press(dialog, IDCANCEL); });
    HWND combo = GetDlgItem(page, CUSTOM_API_BANNER_COMBO);
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(CUSTOM_API_BANNER_COMBO, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    PumpMessages(50);
    EXPECT_EQ(driver_.DialogCaptions().size(), dialogs + 1);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0) << "the combo shows the banner kept";

    // Two characters are fewer than the banner text needs: leaving the page is refused.
    SetDlgItemTextW(page, CUSTOM_API_BANNER_TEXT, L"ab");
    PumpMessages(20);
    SendMessageW(sheet_, PSM_SETCURSEL, 0, 0);
    PumpMessages(50);
    EXPECT_EQ(CurrentPage(), page) << "the page keeps the user";
    SetDlgItemTextW(page, CUSTOM_API_BANNER_TEXT, L"Weekly");
    PumpMessages(20);
    SendMessageW(sheet_, PSM_SETCURSEL, 0, 0);
    PumpMessages(50);
    EXPECT_NE(CurrentPage(), page);

    // The button reads the host settings and the device link through the library.
    SendMessageW(sheet_, PSM_SETCURSEL, static_cast<WPARAM>(CustomPageIndex()), 0);
    PumpMessages(50);
    SendDlgItemMessageW(page, CUSTOM_API_INFO_BUTTON, BM_CLICK, 0, 0);
    PumpMessages(20);
    wchar_t info[400] = {};
    GetDlgItemTextW(page, CUSTOM_API_INFO_TEXT, info, 400);
    EXPECT_NE(std::wstring(info).find(L"Printer address:"), std::wstring::npos) << std::wstring(info);
}

TEST_F(ExtensionApi, AValidPageLeftByTheUserKeepsTheSheetsAnswerAlone)
{
    HWND page = ShowCustomPage();
    ASSERT_NE(page, nullptr);
    PropertyPageElement* element = GetPageElement(page);
    ASSERT_NE(element, nullptr);
    SetWindowLongPtrW(page, DWLP_MSGRESULT, 77);
    NMHDR header = {sheet_, 0, static_cast<UINT>(PSN_KILLACTIVE)};
    EXPECT_EQ(api_.pageNotify(element, page, WM_NOTIFY, 0, &header), 0);
    EXPECT_EQ(GetWindowLongPtrW(page, DWLP_MSGRESULT), 77);
    header.code = static_cast<UINT>(PSN_HELP);
    EXPECT_EQ(api_.pageNotify(element, page, WM_NOTIFY, 0, &header), 0) << "other codes are the page's own";
}

} // namespace
