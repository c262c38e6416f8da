// The print-modes page of the sample driver: the mode panel and its option dialogs, the
// option-tool panel with the driver's tool library, and the separator-sheets panel whose four
// values the engine keeps as one text.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/EntryPointNames.h"
#include "common/DoubleClient.h"
#include "common/WindowPicture.h"
#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "model/EngineModule.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/HostCallbacks.h"
#include "model/ModelNames.h"
#include "model/OptionItem.h"
#include "model/RegistryStore.h"
#include "pages/CompositeValuePanel.h"
#include "pages/ModePanel.h"
#include "pages/OptionToolPanel.h"
#include "pages/SettingsPanelIds.h"
#include "pages/SettingsPanelTexts.h"
#include "printer/SamplePrinter.h"
#include "resources/SampleResourceIds.h"
#include "base/CoreTexts.h"
#include "model/ConflictResolver.h"
#include "support/DialogDriver.h"
#include "support/ChildWindows.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"
#include "support/TempDir.h"
#include "tool/ToolDouble.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"

namespace {

constexpr wchar_t ModesPrinterName[] = L"Print Modes Test Printer";
constexpr wchar_t ModesPageTitle[] = L"Print modes";
constexpr DWORD PumpMs = 50;

class PrintModes : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(ModesPrinterName, description));
    }
    static void TearDownTestSuite() { RemovePrinter(ModesPrinterName); }

    void SetUp() override { HostDoubleReset(); }
    void TearDown() override
    {
        CloseModesPage();
        HostDoubleReset();
    }
    void CloseModesPage()
    {
        if (sheet_ != nullptr) DestroyWindow(sheet_);
        sheet_ = nullptr;
        PumpMessages(PumpMs);
        if (context_ != nullptr) {
            EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
        }
        context_ = nullptr;
    }

    // The sheet as the host shows it, with the print-modes page in front.
    void OpenModesPage(int settingC = 0)
    {
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, ModesPrinterName,
                                          SamplePortName, 0, 1, settingC, 0);
        ASSERT_NE(context_, nullptr);
        int count = 0;
        ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count), ResultOk);
        sheet_ = OpenHostSheet(records_, count, L"Print modes test");
        ASSERT_NE(sheet_, nullptr);
        HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETTABCONTROL, 0, 0));
        int index = -1;
        for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
            wchar_t title[64] = {};
            TCITEMW item = {};
            item.mask = TCIF_TEXT;
            item.pszText = title;
            item.cchTextMax = 64;
            TabCtrl_GetItem(tabs, i, &item);
            if (lstrcmpW(title, ModesPageTitle) == 0) index = i;
        }
        ASSERT_GE(index, 0) << "the sample has a print-modes page";
        SendMessageW(sheet_, PSM_SETCURSEL, index, 0);
        PumpMessages(PumpMs);
        page_ = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
        ASSERT_NE(page_, nullptr);
    }

    HWND Control(int id) { return FindDescendant(page_, id); }
    void Click(int id)
    {
        HWND control = Control(id);
        ASSERT_NE(control, nullptr) << id;
        SendMessageW(control, BM_CLICK, 0, 0);
        PumpMessages(PumpMs);
    }
    bool Checked(int id) { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool Shown(int id) { return IsWindowVisible(Control(id)) != FALSE; }

    // A combo's entry chosen as a user chooses it: the selection and the notification.
    static void Choose(HWND dialog, int combo, const wchar_t* label)
    {
        HWND box = GetDlgItem(dialog, combo);
        LRESULT index = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(label));
        ASSERT_GE(index, 0) << "no entry " << testing::PrintToString(std::wstring(label));
        SendMessageW(box, CB_SETCURSEL, index, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    }

    Feature* FeatureNamed(const wchar_t* name) { return context_->GetFeatureModel()->FindFeature(name); }
    // The host's value of the feature, and that of one of its options.
    int32_t HostValue(const wchar_t* name)
    {
        int32_t current = -1;
        EXPECT_TRUE(HostDoubleGetValue(name, &current, nullptr)) << testing::PrintToString(std::wstring(name));
        return current;
    }
    int32_t OptionValue(const wchar_t* feature, const wchar_t* option)
    {
        OptionItem* item = FeatureNamed(feature)->FindOption(option);
        EXPECT_NE(item, nullptr);
        return item != nullptr ? item->GetOptionValue() : -2;
    }
    std::wstring EngineText()
    {
        wchar_t text[64] = {};
        EngineModule* module = context_->GetFeatureModel()->GetEngineModule();
        if (module != nullptr) module->GetEngineStatusText(0, text, 64);
        return text;
    }

    void Picture(const wchar_t* name) { WriteWindowPicture(sheet_, (std::wstring(name) + L".bmp").c_str()); }

    DialogDriver driver_;
    HostPageRecord records_[MaxPropertyPages] = {};
    PrinterUiContext* context_ = nullptr;
    HWND sheet_ = nullptr;
    HWND page_ = nullptr;
};

// The picture of a dialog once it has painted (the script runs before its first paint).
void DialogPicture(HWND dialog, const wchar_t* file)
{
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages(PumpMs);
    WriteWindowPicture(dialog, file);
}

bool HasCall(const std::vector<std::wstring>& calls, const std::wstring& part)
{
    for (const std::wstring& call : calls)
        if (call.find(part) != std::wstring::npos) return true;
    return false;
}

// Each radio sets the mode feature in the host and the page state; modes 0 and 2 also return the
// governed features to their defaults and clear engine number 16, mode 1 keeps them.
TEST_F(PrintModes, EachModeWritesTheHostAndOnlyTheResetModesClearTheOwnSettings)
{
    DoubleClient engine(HostDoubleDriverFolder() + L"\\sample.ext");
    HostDoubleSetValue(L"*OptionBList1", 1, 0); // 1200 dpi, the default 600 dpi
    OpenModesPage();
    EXPECT_TRUE(Checked(MODE_RADIO_OWN)) << "a feature off its default starts the panel in mode 1";
    EXPECT_EQ(context_->GetPageStateFlag(0), 1);

    struct Case {
        int radio;
        const wchar_t* modeOption;
        int state;
        bool resets;
    };
    const Case cases[] = {
        {MODE_RADIO_SPECIAL, ModeOption2Name, 2, true},
        {MODE_RADIO_OWN, MainCaptionCFallbackText, 1, false},
        {MODE_RADIO_DEFAULTS, MainCaptionCFallbackText, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        // A setting of the user's own before each choice.
        FeatureNamed(L"*OptionBList1")->SelectOptionByName(L"1200dpi", 7);
        engine.Reset();
        Click(c.radio);
        EXPECT_EQ(HostValue(ModeFeatureName), OptionValue(ModeFeatureName, c.modeOption));
        EXPECT_EQ(context_->GetPageStateFlag(0), c.state);
        EXPECT_TRUE(Checked(c.radio));
        EXPECT_EQ(HostValue(L"*OptionBList1"), OptionValue(L"*OptionBList1", c.resets ? L"600dpi" : L"1200dpi"));
        EXPECT_EQ(HasCall(engine.Calls(), L",16,0)"), c.resets) << "engine number 16 cleared";
    }
    Picture(L"print-modes-defaults");
}

// The option dialog runs in a change set: Cancel undoes the user's choice and the change the
// conflict's resolution made with it; OK keeps both.
TEST_F(PrintModes, TheOptionDialogKeepsOnOkAndRollsBackOnCancelAConflictResolutionIncluded)
{
    DoubleClient resources(HostDoubleDriverFolder() + L"\\sample.lan");
    resources.SetAnswer(ResourceGetResourceIdEntryName, ConflictDialogKey, EmptyText, SAMPLE_CONFLICT_DIALOG);
    HostDoubleSetValue(L"*OptionBSwitch1", 1, 1); // on, its default
    OpenModesPage();
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        bool resolved = false;
        std::wstring shownSharpen;
        driver_.ScriptNextDialog([&](HWND dialog) {
            EXPECT_EQ(DialogDriver::GetText(dialog, OPTION_B_FIRST_3), L"On") << "radios show the option labels";
            // Fine screening needs sharpening: the conflict dialog proposes turning it on.
            Choose(dialog, OPTION_B_COMBO_2, L"Fine");
            resolved = IsDlgButtonChecked(dialog, OPTION_B_FIRST_3) == BST_CHECKED;
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(OPTION_B_SECOND_1, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, OPTION_B_SECOND_1)));
            if (button == IDOK) DialogPicture(dialog, L"print-modes-quality-options.bmp");
            DialogDriver::Press(dialog, button);
        });
        driver_.ScriptNextDialog([](HWND conflict) { DialogDriver::Press(conflict, IDOK); });
        Click(MODE_OPTIONS_BUTTON);
        EXPECT_TRUE(resolved) << "the dialog shows the resolution at once";
        bool kept = button == IDOK;
        EXPECT_EQ(HostValue(L"*OptionBList2"), OptionValue(L"*OptionBList2", kept ? L"Fine" : L"Normal"));
        EXPECT_EQ(HostValue(L"*OptionBSwitch3"), OptionValue(L"*OptionBSwitch3", kept ? L"True" : L"False"));
        EXPECT_EQ(HostValue(L"*OptionBSwitch1"), OptionValue(L"*OptionBSwitch1", kept ? L"False" : L"True"));
        EXPECT_FALSE(context_->GetFeatureModel()->HasOpenChangeSet());
        EXPECT_TRUE(Checked(MODE_RADIO_OWN)) << "the button chooses the own settings";
    }
}

// The first variant's button opens the other dialog: three features in combo boxes, labelled.
TEST_F(PrintModes, TheFirstVariantsOptionDialogSetsThreeFeaturesAndCancelRestoresThem)
{
    for (const wchar_t* name : {L"*OptionA1", L"*OptionA2", L"*OptionA3"}) HostDoubleSetValue(name, 1, 1);
    OpenModesPage(1);
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        driver_.ScriptNextDialog([&](HWND dialog) {
            EXPECT_EQ(DialogDriver::GetText(dialog, OPTION_A_LABEL_1), L"Brightness");
            EXPECT_EQ(DialogDriver::GetText(dialog, OPTION_A_LABEL_3), L"Saturation");
            Choose(dialog, OPTION_A_COMBO_1, L"Lighter");
            Choose(dialog, OPTION_A_COMBO_3, L"High");
            if (button == IDOK) DialogPicture(dialog, L"print-modes-colour-options.bmp");
            DialogDriver::Press(dialog, button);
        });
        Click(MODE_OPTIONS_BUTTON);
        bool kept = button == IDOK;
        EXPECT_EQ(HostValue(L"*OptionA1"), OptionValue(L"*OptionA1", kept ? L"Lighter" : L"Normal"));
        EXPECT_EQ(HostValue(L"*OptionA3"), OptionValue(L"*OptionA3", kept ? L"High" : L"Normal"));
        EXPECT_EQ(HostValue(L"*OptionA2"), OptionValue(L"*OptionA2", L"Normal"));
    }
}

// The sample's description with edits of the test's own, in a driver folder of its own beside
// copies of the sample's libraries: the tool library is the sample's, the one without its entry,
// or none.
class OwnModesDriver : public PrintModes {
protected:
    enum class Tool { Sample, WithoutEntry, None };

    void UseDescription(const std::string& added, const char* removedFeature = nullptr, Tool tool = Tool::Sample,
                        const char* removedLine = nullptr)
    {
        std::string sample = ReadWholeFile(HostDoubleDriverFolder() + L"\\sample.ppd");
        ASSERT_FALSE(sample.empty());
        if (removedLine != nullptr) {
            std::string line = std::string(removedLine) + "\r\n";
            size_t at = sample.find(line);
            ASSERT_NE(at, std::string::npos) << removedLine;
            sample.erase(at, line.size());
        }
        if (removedFeature != nullptr) {
            // The feature's block: from its marker to the end of its option list.
            std::string marker = std::string("*%Feature: ") + removedFeature + "\r\n";
            std::string close = std::string("*CloseUI: ") + removedFeature + "\r\n";
            size_t from = sample.find(marker);
            size_t to = sample.find(close, from);
            ASSERT_NE(from, std::string::npos) << removedFeature;
            ASSERT_NE(to, std::string::npos) << removedFeature;
            sample.erase(from, to + close.size() - from);
        }
        sample += added;
        resources_.reset();
        folder_ = std::make_unique<TempDir>();
        ASSERT_TRUE(folder_->WriteFile(L"modes.ppd", sample));
        for (const wchar_t* extension : {L"lan", L"oem", L"cmm", L"ext"}) {
            std::wstring from = HostDoubleDriverFolder() + L"\\sample." + extension;
            ASSERT_TRUE(CopyFileW(from.c_str(), folder_->File(std::wstring(L"modes.") + extension).c_str(), FALSE));
        }
        std::wstring toolFrom = tool == Tool::Sample ? HostDoubleDriverFolder() + L"\\sample.fax"
                                                     : HostDoubleDriverFolder() + L"\\..\\bin\\tool_noentry.fax";
        if (tool != Tool::None) {
            ASSERT_TRUE(CopyFileW(toolFrom.c_str(), folder_->File(L"modes.fax").c_str(), FALSE));
        }
        HostDoubleSetBaseFileName(folder_->File(L"modes.ppd").c_str());
        resources_ = std::make_unique<DoubleClient>(folder_->File(L"modes.lan"));
        resources_->SetAnswer(ResourceGetResourceIdEntryName, ConflictDialogKey, EmptyText, SAMPLE_CONFLICT_DIALOG);
    }

    std::wstring DriverFile(const wchar_t* name) const { return folder_->File(name); }

    // The folder outlives the context, which holds its libraries (TearDown closes the context);
    // each description gets a folder of its own.
    std::unique_ptr<TempDir> folder_;
    std::unique_ptr<DoubleClient> resources_;
};

// Toner saving turns edge smoothing off: choosing mode 2 raises the conflict. Accepting it sets
// the mode over the reset features; refusing it leaves everything as it was before the click (the
// user's own settings, engine number 16, the mode), and the next click is a choice again.
TEST_F(OwnModesDriver, ModeTwoWithARefusedAndThenAResolvedConflict)
{
    UseDescription("*UIConstraints: *PrintMode Saving *OptionBSwitch1 True\r\n"
                   "*UIConstraints: *OptionBSwitch1 True *PrintMode Saving\r\n");
    HostDoubleSetValue(L"*OptionBSwitch1", 1, 1); // on, its default
    HostDoubleSetValue(L"*OptionBList1", 1, 0);   // 1200 dpi, the user's own
    DoubleClient engine(DriverFile(L"modes.ext"));
    OpenModesPage();
    context_->GetFeatureModel()->GetEngineModule()->SetEngineNumber(16, 3);
    ASSERT_TRUE(Checked(MODE_RADIO_OWN));
    auto conflicts = [&] {
        size_t n = 0;
        for (const std::wstring& caption : driver_.DialogCaptions()) n += caption == L"Conflicting settings";
        return n;
    };
    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        bool accepted = answer == IDOK;
        size_t before = conflicts();
        driver_.ScriptNextDialog([&](HWND conflict) { DialogDriver::Press(conflict, answer); });
        Click(MODE_RADIO_SPECIAL);
        EXPECT_EQ(conflicts(), before + 1) << "the click was taken as a choice";
        EXPECT_EQ(HostValue(ModeFeatureName),
                  OptionValue(ModeFeatureName, accepted ? ModeOption2Name : MainCaptionCFallbackText));
        EXPECT_EQ(HostValue(L"*OptionBSwitch1"), OptionValue(L"*OptionBSwitch1", accepted ? L"False" : L"True"));
        EXPECT_EQ(HostValue(L"*OptionBList1"), OptionValue(L"*OptionBList1", accepted ? L"600dpi" : L"1200dpi"));
        EXPECT_EQ(context_->GetFeatureModel()->GetEngineModule()->GetEngineNumber(16), accepted ? 0 : 3);
        EXPECT_EQ(context_->GetPageStateFlag(0), accepted ? 2 : 1);
        EXPECT_EQ(Checked(MODE_RADIO_SPECIAL), accepted);
        EXPECT_EQ(Checked(MODE_RADIO_OWN), !accepted);
        EXPECT_FALSE(context_->GetFeatureModel()->HasOpenChangeSet());
        if (!accepted) {
            // The unchecked radio that gets the focus back reports a click of its own: not a choice.
            HWND panel = GetParent(Control(MODE_RADIO_SPECIAL));
            SendMessageW(panel, WM_COMMAND, MAKEWPARAM(MODE_RADIO_SPECIAL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(Control(MODE_RADIO_SPECIAL)));
            PumpMessages(PumpMs);
            EXPECT_EQ(conflicts(), before + 1);
            EXPECT_EQ(context_->GetPageStateFlag(0), 1);
            // The operation itself answers the refusal.
            driver_.ScriptNextDialog([](HWND conflict) { DialogDriver::Press(conflict, IDCANCEL); });
            EXPECT_TRUE(Failed(ApplyModeChoice(GetPanelFromDialog(panel), ModeSpecial)));
            EXPECT_EQ(context_->GetPageStateFlag(0), 1);
        }
    }
}

// Without the mode feature the panel stands on its other features: every mode radio tells the
// user in a message box and changes nothing, the radios still show the mode the panel is in.
TEST_F(OwnModesDriver, WithoutTheModeFeatureTheRadiosTellTheUserAndChangeNothing)
{
    UseDescription("", "*PrintMode");
    HostDoubleSetValue(L"*OptionBList1", 1, 0); // 1200 dpi, the user's own
    DoubleClient engine(DriverFile(L"modes.ext"));
    OpenModesPage();
    ASSERT_NE(Control(MODE_RADIO_DEFAULTS), nullptr) << "the panel is there for its other features";
    ASSERT_TRUE(Checked(MODE_RADIO_OWN));
    for (int radio : {MODE_RADIO_DEFAULTS, MODE_RADIO_SPECIAL, MODE_RADIO_OWN}) {
        SCOPED_TRACE(radio);
        driver_.Clear();
        engine.Reset();
        Click(radio);
        ASSERT_EQ(driver_.Boxes().size(), 1u);
        EXPECT_EQ(driver_.Boxes()[0].caption, ModeMissingCaption);
        EXPECT_EQ(driver_.Boxes()[0].text, ModeMissingText);
        EXPECT_EQ(context_->GetPageStateFlag(0), 1);
        EXPECT_EQ(HostValue(L"*OptionBList1"), OptionValue(L"*OptionBList1", L"1200dpi"));
        EXPECT_FALSE(HasCall(engine.Calls(), L",16,0)"));
        EXPECT_TRUE(Checked(MODE_RADIO_OWN)) << "the radios show the mode the panel is in";
        EXPECT_EQ(Checked(radio), radio == MODE_RADIO_OWN);
    }
}

// The tool button runs the driver's tool only when the library is there with its entry: a
// missing library disables the button, a library without the entry is loaded and nothing called.
TEST_F(OwnModesDriver, TheToolButtonWithoutTheLibraryOrItsEntry)
{
    struct Case {
        Tool tool;
        bool called;
        bool enabledAfter;
    };
    for (Case c : {Case{Tool::Sample, true, true}, Case{Tool::WithoutEntry, false, true}, Case{Tool::None, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.tool));
        TempDir recordFolder;
        std::wstring record = recordFolder.File(L"tool.txt");
        char recordA[MAX_PATH] = {};
        WideCharToMultiByte(CP_ACP, 0, record.c_str(), -1, recordA, MAX_PATH, nullptr, nullptr);
        SetEnvironmentVariableA(ToolRecordVariableName, recordA);
        UseDescription("", nullptr, c.tool);
        OpenModesPage();
        Choose(GetParent(Control(TOOL_COMBO)), TOOL_COMBO, L"Custom");
        PumpMessages(PumpMs);
        ASSERT_TRUE(IsWindowEnabled(Control(TOOL_BUTTON)));
        Click(TOOL_BUTTON);
        SetEnvironmentVariableA(ToolRecordVariableName, nullptr);
        EXPECT_EQ(GetFileAttributesW(record.c_str()) != INVALID_FILE_ATTRIBUTES, c.called);
        EXPECT_EQ(IsWindowEnabled(Control(TOOL_BUTTON)) != FALSE, c.enabledAfter);
        EXPECT_TRUE(Shown(TOOL_BUTTON));
        CloseModesPage();
    }
}

TEST(ToolIcons, EachPictureOptionHasItsIconAndOthersNone)
{
    struct Case {
        const wchar_t* option;
        uint16_t icon;
    };
    const Case cases[] = {
        {L"Custom", 499}, {L"custom", 499}, {L"Light", 501}, {L"Normal", 500},
        {L"DARK", 524},   {L"Other", 0},    {L"", 0},        {nullptr, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ToolIconForOption(c.option), c.icon);
}

// The key path the tool gets always ends in two zero bytes, however long the path.
TEST(ToolKeyPath, IsConvertedAndAlwaysTerminated)
{
    struct Case {
        size_t length;
        size_t kept;
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{257, 257}, Case{258, 258}, Case{259, 258}, Case{600, 258}}) {
        SCOPED_TRACE(c.length);
        std::wstring path(c.length, L'k');
        char out[2048];
        memset(out, 'x', sizeof out);
        Result result = ConvertToolKeyPath(path.c_str(), out, 260);
        EXPECT_EQ(Succeeded(result), c.length != 0);
        EXPECT_EQ(strlen(out), c.kept);
        EXPECT_EQ(out[258], 0);
        EXPECT_EQ(out[259], 0);
        EXPECT_EQ(out[260], 'x') << "nothing written past the argument";
    }
}

// The tool button shows for its option only and runs the driver's tool library from the driver's
// folder with the panel, the printer's key path and the session number.
TEST_F(PrintModes, TheToolButtonRunsTheDriversToolWithThePanelKeyPathAndSession)
{
    TempDir folder;
    std::wstring record = folder.Path() + L"\\tool.txt";
    char recordA[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, 0, record.c_str(), -1, recordA, MAX_PATH, nullptr, nullptr);
    SetEnvironmentVariableA(ToolRecordVariableName, recordA);
    OpenModesPage();
    HWND panel = GetParent(Control(TOOL_COMBO));
    ASSERT_NE(panel, nullptr);

    struct Case {
        const wchar_t* label;
        bool button;
        bool icon;
    };
    for (Case c : {Case{L"Custom", true, true}, Case{L"Dark", false, true}, Case{L"Custom", true, true}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.label)));
        Choose(panel, TOOL_COMBO, c.label);
        PumpMessages(PumpMs);
        EXPECT_EQ(Shown(TOOL_BUTTON), c.button);
        EXPECT_EQ(IsWindowEnabled(Control(TOOL_BUTTON)) != FALSE, c.button);
        EXPECT_EQ(SendMessageW(Control(TOOL_PICTURE), STM_GETICON, 0, 0) != 0, c.icon);
        EXPECT_EQ(FeatureNamed(ToolPanelFeatureName)->GetFeatureCurrentOptionName(), std::wstring(c.label));
    }
    Picture(L"print-modes-tool");
    Click(TOOL_BUTTON);
    SetEnvironmentVariableA(ToolRecordVariableName, nullptr);

    std::ifstream in(recordA);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << "the tool was called";
    char keyA[600] = {};
    WideCharToMultiByte(CP_ACP, 0, context_->GetRegistryStore()->GetKeyPath(PrinterKeyPath), -1, keyA, 600, nullptr,
                        nullptr);
    int32_t session = -1;
    ASSERT_EQ(context_->GetFeatureModel()->GetHostCallbacks()->HostGetSessionNumber(&session), ResultOk);
    char expected[1024];
    snprintf(expected, sizeof expected, "window=%p window_is_dialog=1 key=%s key_length=%u session=%ld",
             static_cast<void*>(panel), keyA, static_cast<unsigned>(strlen(keyA)), static_cast<long>(session));
    EXPECT_EQ(line, expected);
    EXPECT_FALSE(std::getline(in, line)) << "called once";
}

TEST(CompositeText, FieldsAreReadInOrderAndBadOnesKeepTheirDefaults)
{
    struct Case {
        const wchar_t* text;
        CompositeValue value;
    };
    const Case cases[] = {
        {nullptr, {0, 0, 1, 0}},
        {L"", {0, 0, 1, 0}},
        {L"2", {2, 0, 1, 0}},
        {L"2,3", {2, 3, 1, 0}},
        {L"1,4,0,2", {1, 4, 0, 2}},
        {L"1,4,7,2", {1, 4, 1, 2}},               // field 3 other than 0 is 1
        {L"1,2,0,1,5,6,7,8,9", {1, 2, 0, 1}},     // fields past the fourth
        {L"1,6,0,1", {1, 0, 0, 1}},               // the number out of 0 to 5
        {L"x,-1,,2", {0, 0, 1, 2}},               // not numbers, empty
        {L"1 ,2a,0,99999", {0, 0, 0, 0}},          // trailing junk, too large
        {L",,,", {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text != nullptr ? c.text : L"(none)")));
        CompositeValue v = ParseCompositeValue(c.text);
        EXPECT_EQ(v.first, c.value.first);
        EXPECT_EQ(v.number, c.value.number);
        EXPECT_EQ(v.secondOn, c.value.secondOn);
        EXPECT_EQ(v.entry, c.value.entry);
    }
    wchar_t text[64];
    ASSERT_EQ(FormatCompositeValue({2, 5, 0, 1}, text, 64), ResultOk);
    EXPECT_STREQ(text, L"2,5,0,1");
    EXPECT_TRUE(Failed(FormatCompositeValue({2, 5, 0, 1}, text, 7))) << "a text that does not fit";
    EXPECT_STREQ(text, L"");
}

// The panel shows the engine's text (missing fields at their defaults, entries past a list at its
// first), writes what the user changes and nothing when it only shows, and a reset writes the
// defaults it shows.
TEST_F(PrintModes, TheSeparatorSheetsRoundTripThroughTheEngine)
{
    DoubleClient engine(HostDoubleDriverFolder() + L"\\sample.ext");
    engine.SetText(EngineGetStatusTextEntryName, L"0", L"2,3");
    OpenModesPage();
    HWND panel = GetParent(Control(COMPOSITE_NUMBER_EDIT));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(SendMessageW(Control(COMPOSITE_COMBO_FIRST), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(GetDlgItemInt(panel, COMPOSITE_NUMBER_EDIT, nullptr, FALSE), 3u);
    EXPECT_TRUE(Checked(COMPOSITE_RADIO_SECOND));
    EXPECT_EQ(SendMessageW(Control(COMPOSITE_COMBO_SECOND), CB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(IsWindowEnabled(Control(COMPOSITE_COMBO_THIRD)));
    EXPECT_FALSE(HasCall(engine.Calls(), L"EngineSetStatusText")) << "showing writes nothing";

    Click(COMPOSITE_RADIO_THIRD);
    EXPECT_EQ(EngineText(), L"2,3,0,0");
    EXPECT_TRUE(IsWindowEnabled(Control(COMPOSITE_COMBO_THIRD)));
    EXPECT_FALSE(IsWindowEnabled(Control(COMPOSITE_COMBO_SECOND)));
    Choose(panel, COMPOSITE_COMBO_THIRD, L"Manual feed");
    EXPECT_EQ(EngineText(), L"2,3,0,2");
    SetWindowTextW(Control(COMPOSITE_NUMBER_EDIT), L"5");
    EXPECT_EQ(EngineText(), L"2,5,0,2");
    for (const wchar_t* refused : {L"9", L"", L"42"}) {
        SetWindowTextW(Control(COMPOSITE_NUMBER_EDIT), refused);
        EXPECT_EQ(EngineText(), L"2,5,0,2") << "a number outside 0 to 5 is not written";
    }
    SetWindowTextW(Control(COMPOSITE_NUMBER_EDIT), L"4");
    Picture(L"print-modes-separator-sheets");

    SendMessageW(panel, WM_USER + 3, 0, 0);
    EXPECT_EQ(EngineText(), L"0,0,1,0") << "the reset writes the defaults it shows";
    EXPECT_TRUE(Checked(COMPOSITE_RADIO_SECOND));
    EXPECT_EQ(GetDlgItemInt(panel, COMPOSITE_NUMBER_EDIT, nullptr, FALSE), 0u);
}

// A window's rectangle in the client coordinates of another.
RECT RectIn(HWND window, HWND other)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, other, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int ClientHeight(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    return client.bottom - client.top;
}

// Model variant F has no own settings: their radio, the button of their dialog and their picture
// go, toner saving takes their place, the group box and the panel lose 30 pixels and the panel
// below moves up by as much. The two radios left still choose their modes.
TEST_F(OwnModesDriver, ModelVariantFShowsTheReducedModePanel)
{
    struct Case {
        const char* variant;
        bool reduced;
    };
    const Case cases[] = {{nullptr, false}, {"F", true}, {"f", true}, {"E", false}};
    struct Layout {
        int panel;
        int group;
        int toolOffset; // from the mode panel's top to the tool panel's
    } full = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant != nullptr ? c.variant : "(none)");
        UseDescription(c.variant != nullptr ? std::string("*%Attribute: ModelVariant ") + c.variant + "\r\n" : "");
        OpenModesPage();
        HWND panel = GetParent(Control(MODE_RADIO_DEFAULTS));
        HWND tool = GetParent(Control(TOOL_COMBO));
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(tool, nullptr);
        RECT group = RectIn(Control(MODE_GROUP_BOX), panel);
        Layout layout = {ClientHeight(panel), group.bottom - group.top,
                         RectIn(tool, GetParent(panel)).top - RectIn(panel, GetParent(panel)).top};
        if (c.variant == nullptr) full = layout;
        int less = c.reduced ? ModeReducedLayoutHeight : 0;
        EXPECT_EQ(layout.panel, full.panel - less);
        EXPECT_EQ(layout.group, full.group - less);
        EXPECT_EQ(layout.toolOffset, full.toolOffset - less);

        EXPECT_EQ(Shown(MODE_RADIO_OWN), !c.reduced);
        EXPECT_EQ(Shown(MODE_OPTIONS_BUTTON), !c.reduced);
        EXPECT_TRUE(Shown(MODE_RADIO_DEFAULTS));
        EXPECT_TRUE(Shown(MODE_RADIO_SPECIAL));
        for (auto [moved, place] : {std::pair{MODE_RADIO_SPECIAL, MODE_RADIO_OWN}, std::pair{MODE_PICTURE_SPECIAL, MODE_PICTURE_OWN}}) {
            RECT at = RectIn(Control(moved), panel), own = RectIn(Control(place), panel);
            EXPECT_EQ(at.left == own.left && at.top == own.top, c.reduced) << moved;
        }
        if (c.reduced && c.variant[0] == 'F') Picture(L"print-modes-reduced");

        Click(MODE_RADIO_SPECIAL);
        EXPECT_EQ(context_->GetPageStateFlag(0), 2);
        EXPECT_EQ(HostValue(ModeFeatureName), OptionValue(ModeFeatureName, ModeOption2Name));
        Click(MODE_RADIO_DEFAULTS);
        EXPECT_EQ(context_->GetPageStateFlag(0), 0);
        EXPECT_TRUE(Checked(MODE_RADIO_DEFAULTS));
        EXPECT_FALSE(Checked(MODE_RADIO_SPECIAL));
        CloseModesPage();
    }
}

// The display takes a moved cursor in its own time: wait, bounded, until the position reads back.
// Nothing is dispatched meanwhile, so the panel's own timers cannot step between the test's.
void PutCursor(HWND window, POINT inWindow)
{
    ClientToScreen(window, &inWindow);
    const DWORD start = GetTickCount();
    POINT now = {};
    do {
        SetCursorPos(inWindow.x, inWindow.y);
        if (GetCursorPos(&now) && now.x == inWindow.x && now.y == inWindow.y) return;
        Sleep(5);
    } while (GetTickCount() - start < UiWaitMs);
    ADD_FAILURE() << "the cursor did not reach the point";
}

POINT CentreOf(HWND control, HWND dialog)
{
    RECT rect = RectIn(control, dialog);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::wstring ComboText(HWND combo)
{
    wchar_t text[64] = {};
    LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (index >= 0 && SendMessageW(combo, CB_GETLBTEXTLEN, index, 0) < 64)
        SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

// Holding the mouse on the option picture steps the toner density through its options, wrapping:
// one step at the press, one when the press timer fires after a second, then one at each repeat
// while the cursor stays on the picture and none once it has left. The combo, the tool button
// and the picture follow every step.
TEST_F(PrintModes, HoldingTheOptionPictureStepsTheOptionsAndWraps)
{
    OpenModesPage();
    HWND panel = GetParent(Control(TOOL_COMBO));
    ASSERT_NE(panel, nullptr);
    Choose(panel, TOOL_COMBO, L"Normal");
    POINT on = CentreOf(Control(TOOL_PICTURE), panel);
    POINT off = CentreOf(Control(TOOL_COMBO), panel);

    constexpr UINT_PTR Press = 0;
    struct Step {
        UINT_PTR timer;
        bool cursorOn;
        const wchar_t* option;
    };
    const Step steps[] = {
        {Press, false, L"Dark"},           {HotPressTimer, false, L"Custom"}, {HotRepeatTimer, true, L"Light"},
        {HotRepeatTimer, true, L"Normal"}, {HotRepeatTimer, false, L"Normal"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(step.option)) + " after timer " + std::to_string(step.timer));
        PutCursor(panel, step.cursorOn ? on : off);
        if (step.timer == Press)
            SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.x, on.y));
        else
            SendMessageW(panel, WM_TIMER, step.timer, 0);
        EXPECT_STREQ(FeatureNamed(ToolPanelFeatureName)->GetFeatureCurrentOptionName(), step.option);
        EXPECT_EQ(HostValue(ToolPanelFeatureName), OptionValue(ToolPanelFeatureName, step.option));
        EXPECT_EQ(ComboText(Control(TOOL_COMBO)), step.option);
        bool tool = lstrcmpW(step.option, L"Custom") == 0;
        EXPECT_EQ(Shown(TOOL_BUTTON), tool);
        EXPECT_EQ(IsWindowEnabled(Control(TOOL_BUTTON)) != FALSE, tool);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(Control(TOOL_PICTURE), STM_GETICON, 0, 0)),
                  context_->LoadResIcon(ToolIconForOption(step.option)));
    }
    EXPECT_FALSE(KillTimer(panel, HotRepeatTimer)) << "the repeat stopped when the cursor left the picture";
    SendMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(off.x, off.y));
    EXPECT_EQ(GetPressedHotDialog(), nullptr);
}

// A step that raises a conflict ends the press (the conflict dialog takes the mouse, so no repeat
// follows). Refused, the option, the combo and the button stay as they were; accepted, the step
// takes the option and the resolution changes the other feature.
TEST_F(OwnModesDriver, AStepOfTheOptionPictureThatRaisesAConflict)
{
    UseDescription("*UIConstraints: *ToolMode Custom *OptionBSwitch1 True\r\n"
                   "*UIConstraints: *OptionBSwitch1 True *ToolMode Custom\r\n");
    HostDoubleSetValue(L"*OptionBSwitch1", 1, 1); // on, its default
    OpenModesPage();
    HWND panel = GetParent(Control(TOOL_COMBO));
    ASSERT_NE(panel, nullptr);
    POINT on = CentreOf(Control(TOOL_PICTURE), panel);
    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        bool accepted = answer == IDOK;
        Choose(panel, TOOL_COMBO, L"Dark");
        PumpMessages(PumpMs);
        driver_.ScriptNextDialog([&](HWND conflict) { DialogDriver::Press(conflict, answer); });
        PutCursor(panel, CentreOf(Control(TOOL_COMBO), panel));
        SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.x, on.y));
        const wchar_t* option = accepted ? L"Custom" : L"Dark";
        EXPECT_STREQ(FeatureNamed(ToolPanelFeatureName)->GetFeatureCurrentOptionName(), option);
        EXPECT_EQ(HostValue(ToolPanelFeatureName), OptionValue(ToolPanelFeatureName, option));
        EXPECT_EQ(HostValue(L"*OptionBSwitch1"), OptionValue(L"*OptionBSwitch1", accepted ? L"False" : L"True"));
        EXPECT_EQ(ComboText(Control(TOOL_COMBO)), option) << "the combo shows the option the feature has";
        EXPECT_EQ(Shown(TOOL_BUTTON), accepted);
        EXPECT_FALSE(KillTimer(panel, HotPressTimer)) << "no repeat after the dialog";
        SendMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(on.x, on.y));
        PumpMessages(PumpMs);
        EXPECT_EQ(GetPressedHotDialog(), nullptr);
        EXPECT_FALSE(context_->GetFeatureModel()->HasOpenChangeSet());
    }
}

// Without the description's attribute the separator-sheets panel shows none of its controls,
// takes no room on the page and writes nothing to the engine's text, not even at a reset.
TEST_F(OwnModesDriver, WithoutItsAttributeTheSeparatorSheetsPanelTakesNoRoom)
{
    const int controls[] = {
        COMPOSITE_LABEL_1,       COMPOSITE_LABEL_2,      COMPOSITE_COMBO_FIRST, COMPOSITE_LABEL_3,
        COMPOSITE_NUMBER_EDIT,   COMPOSITE_NUMBER_UPDOWN, COMPOSITE_RADIO_SECOND, COMPOSITE_RADIO_THIRD,
        COMPOSITE_COMBO_SECOND, COMPOSITE_COMBO_THIRD,
    };
    for (bool attribute : {true, false}) {
        SCOPED_TRACE(attribute);
        UseDescription("", nullptr, Tool::Sample, attribute ? nullptr : "*%Attribute: *Booklet True");
        DoubleClient engine(DriverFile(L"modes.ext"));
        engine.SetText(EngineGetStatusTextEntryName, L"0", L"2,3,0,1");
        OpenModesPage();
        HWND panel = GetParent(Control(COMPOSITE_NUMBER_EDIT));
        ASSERT_NE(panel, nullptr) << "the panel is there for its feature";
        for (int id : controls) EXPECT_EQ(Shown(id), attribute) << id;
        RECT place = RectIn(panel, page_);
        EXPECT_EQ(place.bottom - place.top == 0, !attribute);
        EXPECT_EQ(GetPanelFromDialog(panel)->GetElementHeight() == 0, !attribute) << "the layout counts no height";
        if (attribute) {
            CloseModesPage();
            continue;
        }
        SendMessageW(panel, WM_USER + 3, 0, 0);
        EXPECT_FALSE(HasCall(engine.Calls(), L"EngineSetStatusText")) << "the reset writes nothing";
        EXPECT_EQ(EngineText(), L"2,3,0,1");
        Picture(L"print-modes-no-separator-sheets");
        CloseModesPage();
    }
}

} // namespace
