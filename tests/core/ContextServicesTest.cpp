// The context's services as the host's context answers them: made by the create export, its
// settings model loaded from the sample description by a query.

#include "core/HostExports.h"
#include "core/PrinterUiContext.h"

#include <windows.h>
#include <commctrl.h>
#include <htmlhelp.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ContextTexts.h"
#include "core/ExtensionRecords.h"
#include "base/BoundedText.h"
#include "host/HostDouble.h"
#include "model/ComponentFiles.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/OptionItem.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/TempDir.h"

namespace {

// Tests the services of a context against real Windows controls and a real installed printer. The
// printer is installed once for the suite, while SetUp makes a new context for each test. Load
// must run before Find or a service that reads the settings, because the page query is what fills
// the model. A test then calls a service and compares the control's state with the feature's,
// since the two must agree. Tests that need another base file name destroy the fixture's context
// first and make their own.
constexpr wchar_t ServicesTestPrinterName[] = L"Services Test Printer";

class ContextServicesTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(ServicesTestPrinterName, description));
        // The up-down control comes from the common controls library, so its class must be
        // registered before the spin test can create one.
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
    }

    static void TearDownTestSuite() { RemovePrinter(ServicesTestPrinterName); }

    void SetUp() override
    {
        // The reset comes before the create call, because some tests change the double's base file
        // name and a context must start from the default.
        HostDoubleReset();
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr,
                                          ServicesTestPrinterName, L"LPT1:", 0, 0, 0, 0);
        // A failure here skips the test body but not TearDown, which is why TearDown checks for
        // null.
        ASSERT_NE(context_, nullptr);
    }

    void TearDown() override
    {
        // The context is null when SetUp failed or when the test has already destroyed its own
        // contexts.
        if (context_ != nullptr) {
            EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
        }
        // Destroying the parent destroys the child controls with it, so the tests leave their
        // controls alone.
        if (window_ != nullptr) {
            DestroyWindow(window_);
        }
        HostDoubleReset();
    }

    // The records and the count are thrown away, as the call is made for its side effect of
    // loading the model. A failed assertion leaves only this helper, not the calling test, so the
    // tests also check the features they look up.
    void Load()
    {
        HostPageRecord records[MaxPropertyPages] = {};
        int count = 0;
        ASSERT_EQ(QueryPropertyPages(nullptr, context_, records, &count), ResultOk);
    }

    // Call this after Load: the model pointer is used without a check.
    Feature* Find(const wchar_t* name) { return context_->GetFeatureModel()->FindFeature(name); }

    // A plain window to hold the controls, as a page would.
    HWND Control(const wchar_t* className, DWORD style)
    {
        // The parent is made on the first call and shared by later controls. It lacks WS_VISIBLE,
        // so nothing appears on the screen even though the children are marked visible.
        if (window_ == nullptr) {
            window_ = CreateWindowExW(0, WC_STATICW, L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        }
        return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, 10, 10, 120, 100, window_, nullptr,
                               nullptr, nullptr);
    }

    PrinterUiContext* context_ = nullptr;
    HWND window_ = nullptr;
    DialogDriver driver_;
};

} // namespace

TEST_F(ContextServicesTest, SpinStepsWrapAroundTheRangeOfTheControl)
{
    Load();
    Feature* darkness = Find(L"*Darkness");
    ASSERT_NE(darkness, nullptr);
    HWND upDown = Control(UPDOWN_CLASSW, 0);
    ASSERT_NE(upDown, nullptr);
    // The low word of the range is the maximum and the high word the minimum, so this sets 0 to
    // 10.
    SendMessageW(upDown, UDM_SETRANGE, 0, MAKELPARAM(10, 0));
    // One step up from 10 lands on 0 and one step down from 0 lands on 10; the last two cases stay
    // inside the range, as 4 - 2 = 2.
    const struct { int position; int step; int expected; } cases[] = {
        {10, 1, 0}, {0, -1, 10}, {4, 1, 5}, {4, -2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " " << c.step);
        SendMessageW(upDown, UDM_SETPOS, 0, MAKELPARAM(c.position, 0));
        EXPECT_EQ(context_->StepSpinValue(upDown, darkness, c.step), ResultOk);
        // The position is in the low word; the high word is an error flag and is cut off before
        // the comparison.
        EXPECT_EQ(static_cast<int16_t>(LOWORD(SendMessageW(upDown, UDM_GETPOS, 0, 0))), c.expected);
        EXPECT_EQ(darkness->GetFeatureNodeValue(), c.expected);
    }
}

TEST_F(ContextServicesTest, ACheckBoxTogglesBetweenTheOnAndOffOptions)
{
    Load();
    Feature* staple = Find(L"*Staple");
    ASSERT_NE(staple, nullptr);
    HWND box = Control(WC_BUTTONW, BS_CHECKBOX);
    // A known unchecked start means that the first toggle must switch on and the second off.
    SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(context_->ToggleCheckOption(box, staple), ResultOk);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_STREQ(staple->GetFeatureCurrentOptionName(), OnWord);
    EXPECT_EQ(context_->ToggleCheckOption(box, staple), ResultOk);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_STREQ(staple->GetFeatureCurrentOptionName(), OffWord);
}

TEST_F(ContextServicesTest, ComboAndCyclicSelectionsWrapAfterTheLastOption)
{
    Load();
    Feature* duplex = Find(L"*Duplex");
    ASSERT_NE(duplex, nullptr);
    // The expected order below and the count passed to the cyclic selection both rest on there
    // being three options.
    ASSERT_EQ(duplex->GetOptionCount(), 3);
    HWND combo = Control(WC_COMBOBOXW, CBS_DROPDOWNLIST);
    for (uint16_t i = 0; i < 3; ++i) {
        OptionItem* option = duplex->GetOptionByIndex(i);
        ASSERT_NE(option, nullptr);
        LRESULT entry = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(option->GetOptionName()));
        // The option goes in as item data under the index that the combo box returned, so text and
        // pointer belong to the same entry.
        SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(option));
    }
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    // The list starts on its first entry, None, so three steps give DuplexNoTumble, DuplexTumble
    // and None again.
    const wchar_t* expected[] = {L"DuplexNoTumble", L"DuplexTumble", L"None"};
    for (const wchar_t* name : expected) {
        EXPECT_EQ(context_->SelectNextComboOption(combo, duplex), ResultOk);
        EXPECT_STREQ(duplex->GetFeatureCurrentOptionName(), name);
    }
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0) << "wrapped to the first entry";
    // With no entries there is nothing to step to, and the answer is failure rather than a
    // selection.
    HWND empty = Control(WC_COMBOBOXW, CBS_DROPDOWNLIST);
    EXPECT_EQ(context_->SelectNextComboOption(empty, duplex), ResultFailure);
    EXPECT_EQ(context_->SelectNextComboOption(combo, nullptr), ResultFailure);

    // DuplexTumble is the last option, index 2, so the next step wraps to 0 and the one after
    // gives 1.
    ASSERT_EQ(duplex->SelectOptionByName(L"DuplexTumble", 0), ResultOk);
    EXPECT_EQ(context_->SelectNextOptionCyclic(3, duplex), ResultOk);
    EXPECT_EQ(duplex->GetCurrentOptionIndex(), 0);
    EXPECT_EQ(context_->SelectNextOptionCyclic(3, duplex), ResultOk);
    EXPECT_EQ(duplex->GetCurrentOptionIndex(), 1);
}

TEST_F(ContextServicesTest, ConditionsAskTheLoadedFeatures)
{
    Load();
    ASSERT_EQ(Find(L"*PageSize")->SelectOptionByName(L"A4", 0), ResultOk);
    // A feature the model doesn't know counts as a condition that holds, while a known feature
    // holds only with its current option.
    const struct { const wchar_t* feature; const wchar_t* option; int expected; } cases[] = {
        {L"*PageSize", L"A4", 1},
        {L"*PageSize", L"Letter", 0},
        {L"*NoSuchFeature", L"Any", 1},
        {AttributeBackedFeatureName, L"Any", 0}, // the sample keeps no such attribute
    };
    for (const auto& c : cases) {
        EXPECT_EQ(context_->FeatureHasOption(c.feature, c.option), c.expected) << static_cast<const void*>(c.feature);
    }

    NamePairRecord pairs[2] = {};
    CopyText(pairs[0].name, ExtensionNameSize, L"*PageSize");
    CopyText(pairs[0].value, ExtensionNameSize, L"A4");
    CopyText(pairs[1].name, ExtensionNameSize, L"*Duplex");
    CopyText(pairs[1].value, ExtensionNameSize, L"None");
    // The pairs are joined by "and"; a missing list or a count of zero sets no condition and
    // therefore holds.
    EXPECT_EQ(context_->TestConditionPairs(pairs, 2), 1);
    EXPECT_EQ(context_->TestConditionPairs(nullptr, 2), 1);
    EXPECT_EQ(context_->TestConditionPairs(pairs, 0), 1);
    CopyText(pairs[1].value, ExtensionNameSize, L"DuplexTumble");
    EXPECT_EQ(context_->TestConditionPairs(pairs, 2), 0) << "the second pair fails";
    // The value is still DuplexTumble, which failed just before, so only the empty name can turn
    // the answer to 1.
    pairs[1].name[0] = 0;
    EXPECT_EQ(context_->TestConditionPairs(pairs, 2), 1) << "an empty feature name holds";
}

TEST_F(ContextServicesTest, FeaturesByTagAndTheSwitchComeFromTheLoadedModel)
{
    SettingNode* found[4] = {};
    EXPECT_EQ(context_->ContextFindFeaturesByTag(L"duplexTag", found, 4), 0) << "nothing before the load";
    EXPECT_EQ(context_->GetContextSwitchFlag(), 0);
    Load();
    EXPECT_EQ(context_->ContextFindFeaturesByTag(L"duplexTag", found, 4), 1);
    EXPECT_EQ(found[0], Find(L"*Duplex"));
    EXPECT_EQ(context_->ContextFindFeaturesByTag(L"noSuchTag", found, 4), 0);
    EXPECT_EQ(context_->ContextFindFeaturesByTag(nullptr, found, 4), 0);
    EXPECT_EQ(context_->GetContextSwitchFlag(), 1) << "the sample description switches it on";
}

TEST_F(ContextServicesTest, FontMetricsOfTheWindowsDC)
{
    HWND label = Control(WC_STATICW, 0);
    const int width = context_->GetAverageCharWidth(label);
    EXPECT_GT(width, 0);
    // Width is compared with height instead of fixed numbers, because the font's size depends on
    // the system.
    EXPECT_LT(width, context_->GetFontHeight(label));
}

// Help files are files: a folder named like the HTML help file is none, and the old help file
// alone is enough, also deep in a long driver path.
TEST_F(ContextServicesTest, HelpFilesAreFoundAsFilesBesideTheDescription)
{
    // The fixture's context was made with the default base file name, so it gives way to one
    // context for each folder.
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
    context_ = nullptr;
    TempDir folder;
    const std::wstring longFolder = folder.File(std::wstring(150, L'd'));
    ASSERT_TRUE(CreateDirectoryW(longFolder.c_str(), nullptr));
    for (const std::wstring& base : {folder.File(L"x"), longFolder + L"\\x"}) {
        SCOPED_TRACE(testing::Message() << base.size());
        HostDoubleSetBaseFileName((base + L".ppd").c_str());
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr,
                                          ServicesTestPrinterName, L"LPT1:", 0, 0, 0, 0);
        ASSERT_NE(context_, nullptr);
        // A folder takes the help file's exact name, so a test for the mere existence of the path
        // would wrongly succeed.
        ASSERT_TRUE(CreateDirectoryW((base + L".chm").c_str(), nullptr));
        EXPECT_EQ(context_->ComponentFileExists(HtmlHelpFile), 0) << "a folder";
        EXPECT_EQ(context_->HasHelpFile(), 0);
        // An empty file is enough, because only its presence is asked for. The .chm folder is
        // still there when HasHelpFile answers 1.
        HANDLE file = CreateFileW((base + L".hlp").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
        EXPECT_EQ(context_->ComponentFileExists(WinHelpFile), 1);
        EXPECT_EQ(context_->HasHelpFile(), 1) << "the old help file alone";
        EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
        // Cleared so that TearDown does not destroy the same context a second time.
        context_ = nullptr;
        // Both entries must go before the long folder is removed after the loop, as only an empty
        // directory can be removed.
        DeleteFileW((base + L".hlp").c_str());
        RemoveDirectoryW((base + L".chm").c_str());
    }
    RemoveDirectoryW(longFolder.c_str());
    driver_.Clear(); // the folders hold no resource library
}

namespace {

constexpr wchar_t HelpWindowClass[] = L"HH Parent";
constexpr int MainPageTopic = 101; // the one topic of the sample's help file

// The list parameter carries a pointer to the caller's vector; returning TRUE keeps the
// enumeration going past the first match.
BOOL CALLBACK CollectHelpWindow(HWND window, LPARAM list)
{
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    if (wcscmp(name, HelpWindowClass) == 0) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Closes the help windows of this thread; answers how many there were.
int CloseHelpWindows()
{
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), CollectHelpWindow, reinterpret_cast<LPARAM>(&found));
    // Closed by the help control itself, which keeps its own list of the windows it shows.
    using HtmlHelpEntry = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
    // This only looks up a control that is already loaded. If no topic was shown there may be
    // none, and the close call is skipped.
    HMODULE control = GetModuleHandleW(L"hhctrl.ocx");
    auto entry = control != nullptr ? reinterpret_cast<HtmlHelpEntry>(GetProcAddress(control, "HtmlHelpW")) : nullptr;
    if (entry != nullptr) entry(nullptr, nullptr, HH_CLOSE_ALL, 0);
    // The windows were counted before the close call, so this is the number that had been open.
    return static_cast<int>(found.size());
}

} // namespace

// A topic is shown from the help file beside the description, also when the driver's folder is
// longer than 128 characters; without a help file nothing is shown and the answer is success.
// The help control is the system's: one of that name along the search order is never loaded.
TEST_F(ContextServicesTest, AHelpTopicIsShownFromTheHelpFileBesideTheDescription)
{
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
    context_ = nullptr;
    TempDir folder;
    const std::wstring longFolder = folder.File(std::wstring(150, L'd'));
    ASSERT_TRUE(CreateDirectoryW(longFolder.c_str(), nullptr));
    TempDir planted;
    const std::wstring plantedControl = planted.File(L"hhctrl.ocx");
    ASSERT_TRUE(CopyFileW((HostDoubleDriverFolder() + L"\\sample.cmm").c_str(), plantedControl.c_str(), FALSE));
    // This puts the planted folder on the library search path, so loading the control by its bare
    // name could pick up the copy there.
    ASSERT_TRUE(SetDllDirectoryW(planted.Path().c_str()));

    struct Case {
        const char* name;
        std::wstring base;
        bool helpFile;
    };
    const Case cases[] = {
        {"no help file", folder.File(L"none"), false},
        {"help file", folder.File(L"x"), true},
        {"long folder", longFolder + L"\\x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.base.size());
        HostDoubleSetBaseFileName((c.base + L".ppd").c_str());
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr,
                                          ServicesTestPrinterName, L"LPT1:", 0, 0, 0, 0);
        ASSERT_NE(context_, nullptr);
        if (c.helpFile) {
            // The help file arrives after the context is made, so it has to be looked for when the
            // topic is asked for.
            ASSERT_TRUE(CopyFileW((HostDoubleDriverFolder() + L"\\help\\sample.chm").c_str(), (c.base + L".chm").c_str(),
                                  FALSE));
        }
        EXPECT_EQ(context_->ShowHelpTopic(MainPageTopic), ResultOk);
        // Counting also closes the window, before the context is destroyed and the help file
        // deleted.
        EXPECT_EQ(CloseHelpWindows(), c.helpFile ? 1 : 0);
        // The full path is needed here, since the system's own control has the same bare file
        // name.
        EXPECT_EQ(GetModuleHandleW(plantedControl.c_str()), nullptr);
        EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
        context_ = nullptr;
        DeleteFileW((c.base + L".chm").c_str());
    }
    // Null restores the default search order, which is set for the whole process and would
    // otherwise affect later tests.
    SetDllDirectoryW(nullptr);
    // Reached only when the check above has failed; a library that is still loaded would keep its
    // file from being deleted.
    if (HMODULE loaded = GetModuleHandleW(plantedControl.c_str())) FreeLibrary(loaded);
    RemoveDirectoryW(longFolder.c_str());
    driver_.Clear(); // the folders hold no resource library
}
