/*
 * Drives the preset combo of a printer's property sheet through window messages and reads the
 * results back from the combo, the features and the registry. Item 0 stands for settings without a
 * preset, so after seeding Draft is item 1 and Report item 2. Dialogs and message boxes are
 * answered by driver_, so an answer or script has to be set before the action that opens the box.
 * Stored presets outlast a context: a test that checks what was kept destroys the context and
 * creates it again with true as second argument, while without that argument it counts on a fresh
 * start.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PresetSheet.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/Preset.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"
#include "pages/MainPageIds.h"
#include "pages/PresetIds.h"
#include "pages/PresetSelectorNode.h"
#include "support/MessagePump.h"
#include "support/TempDir.h"

namespace {

constexpr wchar_t PresetPrinterName[] = L"Preset Test Printer";
// A second printer has its own stored presets, which lets the export test import into a list that
// does not hold the same names already.
constexpr wchar_t OtherPrinterName[] = L"Preset Test Printer 2";
// The two texts item 0 can show. It changes to the second one when settings are changed while item
// 0 is the chosen item.
constexpr wchar_t Defaults[] = L"Default settings";
constexpr wchar_t Changed[] = L"Changed settings";
constexpr DWORD PumpMs = 50;

using Texts = std::vector<std::wstring>;

// Fixture for the tests below. The sheet, the context, the page and the dialog driver come from
// the base class; the helpers here add a known starting point and access to the manager's list
// box.
class Presets : public PresetSheet {
protected:
    // Both printers are installed once for the whole suite, so what one test stores under a
    // printer can still be there when the next test starts. Each test therefore sets its own
    // starting state through SetUp.
    static void SetUpTestSuite()
    {
        InstallSuitePrinter(PresetPrinterName);
        InstallSuitePrinter(OtherPrinterName);
    }
    static void TearDownTestSuite()
    {
        RemoveSuitePrinter(PresetPrinterName);
        RemoveSuitePrinter(OtherPrinterName);
    }
    void SetUp() override
    {
        // The reset comes before the context is created because a test may leave the host changed,
        // as the one that points the base file name at its own folder does without setting it
        // back.
        HostDoubleReset();
        CreateContext(PresetPrinterName);
    }
    // The sheet with the settings at their defaults, the defaults item chosen.
    void OpenAtDefaults()
    {
        OpenSheet();
        driver_.AnswerBoxesWith(IDNO); // the changes the host's values make go
        ChooseItem(0);
        // Drops the boxes recorded while opening, so that a test counting boxes afterwards starts
        // from zero.
        driver_.Clear();
        // From here on boxes are answered with OK unless the test sets another answer.
        driver_.AnswerBoxesWith(IDOK);
        // A fatal assertion needs a function that returns void, and on failure it leaves this
        // helper alone: the calling test runs on.
        ASSERT_FALSE(Selector()->IsPresetModified());
    }
    // The comparison is exact, letter case included, so "draft" and "Draft" are different items
    // here although the presets treat them as one name. The result is -1 when no item has the
    // text.
    int IndexOf(const std::wstring& text)
    {
        Texts texts = ComboTexts();
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == text)
                return static_cast<int>(i);
        return -1;
    }
    void OpenManager(std::function<void(HWND)> script)
    {
        // Window handles come back: a new dialog may have the handle of one seen before.
        driver_.Clear();
        // The script is queued before the click because the dialog runs during it: callers read
        // what the script captured by reference as soon as this method returns. For the same
        // reason each script has to close the manager itself, with OK or Cancel.
        driver_.ScriptNextDialog(std::move(script));
        Click(page_, MAINPAGE_PRESET_MANAGER_BUTTON);
    }
    static void SelectListItems(HWND manager, std::vector<int> items)
    {
        HWND list = GetDlgItem(manager, PRESET_MANAGER_LIST);
        // An index of -1 with FALSE clears the whole selection, so the items given are the
        // complete selection afterwards. LB_SETSEL works on multiple-selection list boxes only.
        SendMessageW(list, LB_SETSEL, FALSE, -1);
        for (int item : items)
            SendMessageW(list, LB_SETSEL, TRUE, item);
        // A list box does not send LBN_SELCHANGE when a message changes its selection. Without
        // this notification the manager would not learn of it, and its Delete button would stay
        // disabled.
        SendMessageW(manager, WM_COMMAND, MAKEWPARAM(PRESET_MANAGER_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    static Texts ListTexts(HWND manager)
    {
        Texts texts;
        HWND list = GetDlgItem(manager, PRESET_MANAGER_LIST);
        LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXT is given no buffer length, so a listed name has to fit into 127
            // characters and the terminator.
            wchar_t text[128] = {};
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            texts.push_back(text);
        }
        return texts;
    }
};

// --- Seeding and the list ---------------------------------------------------------------------

TEST_F(Presets, TheSeedFileGivesTheFirstPresetsOnceAndTheyAreStored)
{
    OpenSheet();
    Texts texts = ComboTexts();
    // Item 0 and the two seeded presets.
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ(L"Draft", texts[1]);
    EXPECT_EQ(L"Report", texts[2]);
    EXPECT_EQ((Texts{L"Draft", L"Report"}), StoredPresetNames()) << "seeded presets are stored at once";
    Picture(L"presets-seeded");

    // Deleted presets stay deleted: the seed file is read only once per printer and user.
    HKEY key = nullptr;
    ASSERT_EQ(ResultOk, context_->GetRegistryStore()->OpenPresetKey(&key));
    // Only the subkeys of the presets go. The mark that seeding has been tried is a value of the
    // parent key and stays, and it is what the reopened sheet must respect.
    DeleteSubkeys(key, L"Draft");
    DeleteSubkeys(key, L"Report");
    RegCloseKey(key);
    DestroyContext();
    CreateContext(PresetPrinterName, true);
    OpenSheet();
    EXPECT_EQ(1u, ComboTexts().size()) << "no second seeding";
}

TEST_F(Presets, AMissingSeedFileIsTriedOnlyOnce)
{
    // The same driver without its seed file: a folder of its own named with a dot.
    TempDir dotted;
    std::wstring folderPath = dotted.File(L"drv.v2");
    ASSERT_TRUE(CreateDirectoryW(folderPath.c_str(), nullptr));
    // Every driver file but sample.pst is copied, so the driver loads as usual and just the seed
    // file is absent.
    for (const wchar_t* extension : {L"ppd", L"xml", L"lan", L"oem", L"cmm"}) {
        std::wstring from = HostDoubleDriverFolder() + L"\\sample." + extension;
        ASSERT_TRUE(CopyFileW(from.c_str(), (folderPath + L"\\sample." + extension).c_str(), FALSE));
    }
    // A seed file where a cut at the first dot of the whole path would look for it.
    ASSERT_TRUE(CopyFileW((HostDoubleDriverFolder() + L"\\sample.pst").c_str(), dotted.File(L"drv.pst").c_str(), FALSE));
    DestroyContext();
    // The base file name has to be set before the context is created for the new context to work
    // with this folder.
    HostDoubleSetBaseFileName((folderPath + L"\\sample.ppd").c_str());
    CreateContext(PresetPrinterName);
    OpenSheet();
    EXPECT_EQ(1u, ComboTexts().size()) << "the seed file is looked for beside the description only";
    HKEY key = nullptr;
    ASSERT_EQ(ResultOk, context_->GetRegistryStore()->OpenPresetKey(&key));
    // With null for type, data and size the call tells only whether the value exists; its content
    // does not matter here.
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, PresetStoreMarkName, nullptr, nullptr, nullptr, nullptr))
        << "the try is marked";
    RegCloseKey(key);

    // The file appears later: no seeding any more.
    ASSERT_TRUE(CopyFileW((HostDoubleDriverFolder() + L"\\sample.pst").c_str(), (folderPath + L"\\sample.pst").c_str(),
                          FALSE));
    DestroyContext();
    // The true keeps the mark written by the first try. A fresh start would seed from the file
    // that is now there, and the test would show nothing.
    CreateContext(PresetPrinterName, true);
    OpenSheet();
    EXPECT_EQ(1u, ComboTexts().size());
}

// --- Choosing ---------------------------------------------------------------------------------

TEST_F(Presets, ChoosingAPresetSetsItsValuesAndAChangeMarksTheSettingsModified)
{
    OpenAtDefaults();
    EXPECT_EQ(Defaults, ComboTexts()[0]);
    ChooseItem(IndexOf(L"Report"));
    EXPECT_EQ(L"DuplexNoTumble", OptionName(L"*Duplex"));
    EXPECT_EQ(L"1200dpi", OptionName(L"*Resolution"));
    EXPECT_EQ(L"Side", OptionName(L"*OutputBin"));
    // The feature and the host are compared with each other, which shows that choosing a preset
    // passes the values on and does not just change the sheet's own model.
    EXPECT_EQ(FeatureNamed(L"*Resolution")->GetFeatureNodeValue(), HostValue(L"*Resolution")) << "the host hears it";
    EXPECT_EQ(2, FeatureNamed(CountFeatureName)->GetFeatureValue());
    EXPECT_FALSE(Selector()->IsPresetModified()) << "the settings are the preset's";
    EXPECT_EQ(IndexOf(L"Report"), ComboSelection());

    Select(L"*OutputBin", L"Upper");
    EXPECT_TRUE(Selector()->IsPresetModified()) << "a stored feature changed";
    EXPECT_EQ(Defaults, ComboTexts()[0]) << "item 0 reads modified only while it is chosen";
    Picture(L"presets-report-modified");

    driver_.AnswerBoxesWith(IDNO); // the prompt: the changes go
    ChooseItem(0);
    for (const wchar_t* name : {L"*Duplex", L"*Resolution", L"*OutputBin"})
        EXPECT_TRUE(FeatureNamed(name)->IsFeatureAtDefault()) << name << ": the defaults item resets the stored features";
    // Item 0 is chosen now, so the same kind of change that left its text alone above turns it
    // into the changed text.
    Select(L"*ColorModel", L"Gray");
    EXPECT_EQ(Changed, ComboTexts()[0]);
    EXPECT_EQ(0, ComboSelection());
}

TEST_F(Presets, ASettingThatPresetsDoNotStoreLeavesTheMarkAlone)
{
    OpenAtDefaults();
    auto* paper = FeatureNamed(PaperSizeFeatureName); // on the paper page, not in the main group
    ASSERT_NE(nullptr, paper);
    paper->SelectOptionByName(L"A4", SelectUserChange);
    EXPECT_FALSE(Selector()->IsPresetModified());
    EXPECT_EQ(ResultFailure, Selector()->MarkPresetModified(L"*NoSuchFeature"));
}

// The prompt when leaving modified settings: each answer, and what it leaves.
TEST_F(Presets, ThePromptsThreeAnswers)
{
    // Draft holds 300dpi, so selecting 600dpi makes it modified before Report is chosen. Cancel
    // stays on Draft with 600dpi, No goes on to Report and drops the change, and Yes saves the
    // change as Mine first and then goes on to Report's 1200dpi.
    struct Case {
        int answer;
        const wchar_t* savedAs; // the name typed when the answer saves
        const wchar_t* selected;
        const wchar_t* resolution;
        Texts stored;
    } cases[] = {
        {IDCANCEL, nullptr, L"Draft", L"600dpi", {L"Draft", L"Report"}},
        {IDNO, nullptr, L"Report", L"1200dpi", {L"Draft", L"Report"}},
        {IDYES, L"Mine", L"Report", L"1200dpi", {L"Draft", L"Mine", L"Report"}},
    };
    for (const Case& c : cases) {
        // Each case starts anew; otherwise the preset Mine, or the settings left by one answer,
        // would reach the next case.
        DestroyContext();
        HostDoubleReset();
        CreateContext(PresetPrinterName);
        OpenAtDefaults();
        ChooseItem(IndexOf(L"Draft"));
        Select(L"*Resolution", L"600dpi");
        driver_.Clear();
        driver_.AnswerBoxesWith(c.answer);
        // The name dialog is expected for Yes alone, so a script is queued for that case only.
        if (c.savedAs != nullptr)
            AnswerNameDialogWith(c.savedAs);
        ChooseItem(IndexOf(L"Report"));
        ASSERT_EQ(1u, driver_.Boxes().size()) << c.answer;
        EXPECT_NE(std::wstring::npos, driver_.Boxes()[0].text.find(L"\"Draft\"")) << "the prompt names the preset";
        EXPECT_EQ(c.selected, ComboTexts()[ComboSelection()]) << c.answer;
        EXPECT_EQ(c.resolution, OptionName(L"*Resolution")) << c.answer;
        Texts stored = StoredPresetNames();
        // A new preset is added at the end, giving Draft, Report, Mine, while the expected lists
        // are in alphabetical order. Sorting makes the comparison independent of the place.
        std::sort(stored.begin(), stored.end());
        EXPECT_EQ(c.stored, stored) << c.answer;
    }
}

// --- Saving -------------------------------------------------------------------------------------

TEST_F(Presets, SavingUnderANewNameAddsAndUnderTheChosenOneReplaces)
{
    OpenAtDefaults();
    ChooseItem(IndexOf(L"Draft"));
    Select(L"*Collate", L"False");
    AnswerNameDialogWith(L"Quick");
    Click(page_, MAINPAGE_PRESET_SAVE_BUTTON);
    EXPECT_EQ((Texts{Defaults, L"Draft", L"Report", L"Quick"}), ComboTexts());
    EXPECT_EQ(L"Quick", ComboTexts()[ComboSelection()]) << "the saved preset is chosen";
    EXPECT_FALSE(Selector()->IsPresetModified());

    // The chosen preset's name is proposed; keeping it replaces that preset.
    Select(L"*OutputBin", L"Side");
    std::wstring proposed;
    driver_.ScriptNextDialog([&proposed](HWND dialog) {
        proposed = DialogDriver::GetText(dialog, PRESET_NAME_EDIT);
        DialogDriver::Press(dialog, IDOK);
    });
    Click(page_, MAINPAGE_PRESET_SAVE_BUTTON);
    EXPECT_EQ(L"Quick", proposed);
    EXPECT_EQ((Texts{Defaults, L"Draft", L"Report", L"Quick"}), ComboTexts()) << "replaced, not added";
    EXPECT_TRUE(driver_.Boxes().empty()) << "no question for its own name";

    // Another preset's name, in other letters: the question, and Yes replaces that one.
    DestroyContext();
    CreateContext(PresetPrinterName, true);
    OpenSheet();
    ChooseItem(IndexOf(L"Quick"));
    ASSERT_EQ(L"Side", OptionName(L"*OutputBin")) << "the replaced preset came back from the registry";
    driver_.AnswerBoxesWith(IDYES);
    AnswerNameDialogWith(L"rEPORT");
    Click(page_, MAINPAGE_PRESET_SAVE_BUTTON);
    ASSERT_EQ(1u, driver_.Boxes().size());
    EXPECT_NE(std::wstring::npos, driver_.Boxes()[0].text.find(L"rEPORT"));
    // Names clash without regard to case. The replaced Report leaves its place and the new preset
    // goes to the end, so Draft, Report, Quick becomes Draft, Quick, rEPORT.
    EXPECT_EQ((Texts{Defaults, L"Draft", L"Quick", L"rEPORT"}), ComboTexts());
}

// Names the name dialog refuses, each with its message; the presets stay as they were.
TEST_F(Presets, NamesThatCannotBePresetNamesAreRefused)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* message;
    } cases[] = {
        {L"default SETTINGS", L"stands for the default settings"},
        {L"Changed settings", L"stands for the changed settings"},
        {L"Work\\Draft", L"backslash"},
        {L"Tab\there", L"control characters"},
        {L"   ", nullptr}, // OK stays disabled
    };
    OpenAtDefaults();
    for (const Case& c : cases) {
        driver_.Clear();
        // Starts as true so that the blanks case fails if the script does not run at all.
        bool okEnabled = true;
        driver_.ScriptNextDialog([&c, &okEnabled](HWND dialog) {
            DialogDriver::SetText(dialog, PRESET_NAME_EDIT, c.name);
            okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
            DialogDriver::Press(dialog, IDOK);
            // A refused name leaves the dialog open, and with blanks the OK button does nothing,
            // so Cancel is what ends the dialog in each case.
            DialogDriver::Press(dialog, IDCANCEL);
        });
        Click(page_, MAINPAGE_PRESET_SAVE_BUTTON);
        if (c.message == nullptr) {
            EXPECT_FALSE(okEnabled) << "blanks only";
        } else {
            ASSERT_EQ(1u, driver_.Boxes().size()) << c.name;
            EXPECT_NE(std::wstring::npos, driver_.Boxes()[0].text.find(c.message)) << driver_.Boxes()[0].text.c_str();
        }
        EXPECT_EQ((Texts{Defaults, L"Draft", L"Report"}), ComboTexts()) << c.name;
    }
    EXPECT_EQ((Texts{L"Draft", L"Report"}), StoredPresetNames());
}

// --- The manager -----------------------------------------------------------------------------------

TEST_F(Presets, TheManagersDeleteTakesEffectWithOkAndCancelRestores)
{
    OpenAtDefaults();
    OpenManager([this](HWND manager) {
        Picture(L"preset-manager", manager);
        EXPECT_EQ((Texts{L"Draft", L"Report"}), ListTexts(manager));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(manager, PRESET_MANAGER_DELETE))) << "nothing selected";
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(manager, PRESET_MANAGER_DEVICE_QUERY))) << "no device link";
        SelectListItems(manager, {0});
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(manager, PRESET_MANAGER_DELETE)));
        driver_.AnswerBoxesWith(IDYES);
        // A WPARAM holding just the control's id has 0 as its notification code, which is
        // BN_CLICKED: this is a click on the button.
        SendMessageW(manager, WM_COMMAND, PRESET_MANAGER_DELETE, 0);
        EXPECT_EQ((Texts{L"Report"}), ListTexts(manager));
        DialogDriver::Press(manager, IDCANCEL);
    });
    EXPECT_EQ((Texts{Defaults, L"Draft", L"Report"}), ComboTexts()) << "Cancel restores from the registry";
    EXPECT_EQ((Texts{L"Draft", L"Report"}), StoredPresetNames());

    OpenManager([](HWND manager) {
        SelectListItems(manager, {0, 1});
        // No answer is set for this question. The IDYES given in the first manager still stands,
        // since Clear in OpenManager drops what was recorded but not the answer.
        SendMessageW(manager, WM_COMMAND, PRESET_MANAGER_DELETE, 0);
        DialogDriver::Press(manager, IDOK);
    });
    EXPECT_EQ((Texts{Defaults}), ComboTexts());
    EXPECT_TRUE(StoredPresetNames().empty()) << "OK stores the list";
    EXPECT_EQ(0, ComboSelection());
}

TEST_F(Presets, TheManagersNewButtonSavesTheCurrentSettings)
{
    OpenAtDefaults();
    Select(L"*Resolution", L"300dpi");
    OpenManager([this](HWND manager) {
        // The name dialog opens on top of the manager. Its script can be queued here because the
        // manager's own script has already been taken and is running.
        AnswerNameDialogWith(L"Low resolution");
        SendMessageW(manager, WM_COMMAND, PRESET_MANAGER_NEW, 0);
        EXPECT_EQ((Texts{L"Draft", L"Report", L"Low resolution"}), ListTexts(manager));
        DialogDriver::Press(manager, IDOK);
    });
    EXPECT_EQ(L"Low resolution", ComboTexts()[ComboSelection()]) << "the new preset is chosen";
    EXPECT_EQ(L"300dpi", OptionName(L"*Resolution"));
    EXPECT_EQ(3u, StoredPresetNames().size());
}

// Every preset exported into one file and imported into a second printer gives the same presets.
TEST_F(Presets, ExportedPresetsImportIntoAnotherPrinterAsTheyWere)
{
    TempDir files;
    std::wstring all = files.File(L"all.pst");
    OpenAtDefaults();
    OpenManager([&](HWND manager) {
        AnswerFileDialogWith(all);
        // A double click on the list exports all presets whatever is selected, whereas the Export
        // button below writes just the selected ones, here Report.
        SendMessageW(manager, WM_COMMAND, MAKEWPARAM(PRESET_MANAGER_LIST, LBN_DBLCLK), 0);
        SelectListItems(manager, {1});
        AnswerFileDialogWith(files.File(L"report.pst"));
        SendMessageW(manager, WM_COMMAND, PRESET_MANAGER_EXPORT, 0);
        DialogDriver::Press(manager, IDCANCEL);
    });
    std::string written = files.ReadFile(L"all.pst");
    EXPECT_NE(std::string::npos, written.find("Draft\n")) << written;
    EXPECT_NE(std::string::npos, written.find("*Resolution 1200dpi\n"));
    EXPECT_EQ(std::string::npos, written.find('\r')) << "line feeds only";
    EXPECT_EQ(std::string::npos, files.ReadFile(L"report.pst").find("Draft"));

    DestroyContext();
    CreateContext(OtherPrinterName);
    HKEY key = nullptr;
    ASSERT_EQ(ResultOk, context_->GetRegistryStore()->OpenPresetKey(&key));
    // The mark is written before the sheet opens, so that this printer is not seeded. With Draft
    // and Report already there, the import would run into name clashes instead of filling an empty
    // list.
    RegSetValueExW(key, PresetStoreMarkName, 0, REG_DWORD, reinterpret_cast<const BYTE*>("\0\0\0\0"), 4);
    RegCloseKey(key);
    OpenAtDefaults();
    ASSERT_EQ(1u, ComboTexts().size()) << "the second printer starts without presets";
    OpenManager([&](HWND manager) {
        AnswerFileDialogWith(all);
        SendMessageW(manager, WM_COMMAND, PRESET_MANAGER_IMPORT, 0);
        EXPECT_EQ((Texts{L"Draft", L"Report"}), ListTexts(manager));
        DialogDriver::Press(manager, IDOK);
    });
    EXPECT_EQ((Texts{Defaults, L"Draft", L"Report"}), ComboTexts());
    ChooseItem(IndexOf(L"Draft"));
    EXPECT_EQ(L"300dpi", OptionName(L"*Resolution"));
    EXPECT_EQ(L"Gray", OptionName(L"*ColorModel"));
    EXPECT_EQ(1, FeatureNamed(CountFeatureName)->GetFeatureValue());
    ChooseItem(IndexOf(L"Report"));
    EXPECT_EQ(L"Side", OptionName(L"*OutputBin"));
}

// Import files as they may come: each loses only what it must, says so, and keeps the rest.
TEST_F(Presets, ImportFilesThatAreNotWhatTheyShouldBe)
{
    // A complete preset block: header, version line, name, entry lines of a feature and its
    // option, and the end line. Several cases below are this block with one thing broken.
    const std::string one = "[PrinterUi Preset]\nV0200\nOne\n*Resolution 300dpi\n[End Preset]\n";
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += "[PrinterUi Preset]\nV0200\nP" + std::to_string(i) + "\n*Resolution 300dpi\n[End Preset]\n";
    const std::string longName(40, 'N');
    // The cut case ends in "*Resolution 300", without line feed or end line, and adds nothing, yet
    // gives no message about a rest. The two names with format characters differ in case only, so
    // the second one clashes with the first and the answer No leaves one added.
    struct Case {
        const char* what;
        std::string bytes;
        size_t added;     // presets added to the two seeded ones
        bool restMessage; // the file holds more than was read
        // No keeps the preset already there and Yes replaces it. Neither changes the count, so the
        // clash cases are also told apart by name and resolution after the import.
        int clashAnswer;
    } cases[] = {
        {"empty", "", 0, false, IDNO},
        {"one, cut in an entry line", one.substr(0, one.find("300dpi") + 3), 0, false, IDNO},
        {"one with carriage returns", "[PrinterUi Preset]\r\nV0200\r\nOne\r\n*Resolution 300dpi\r\n[End Preset]\r\n", 1,
         false, IDNO},
        {"an entry line without a blank", "[PrinterUi Preset]\nV0200\nOne\n*Resolution\n[End Preset]\n", 0, true, IDNO},
        {"a line longer than any line", "[PrinterUi Preset]\nV0200\nOne\n*Resolution " + std::string(3000, 'x') +
                                            "\n[End Preset]\n",
         0, true, IDNO},
        {"a name past the limit", "[PrinterUi Preset]\nV0200\n" + longName + "\n*Resolution 300dpi\n[End Preset]\n", 1,
         false, IDNO},
        {"a name with a backslash, then a good one",
         "[PrinterUi Preset]\nV0200\nA\\B\n*Resolution 300dpi\n[End Preset]\n" + one, 1, false, IDNO},
        {"a name of another preset, kept", "[PrinterUi Preset]\nV0200\ndraft\n*Resolution 1200dpi\n[End Preset]\n", 0,
         false, IDNO},
        {"a name of another preset, replaced", "[PrinterUi Preset]\nV0200\ndraft\n*Resolution 1200dpi\n[End Preset]\n",
         0, false, IDYES},
        {"format characters in a name, twice",
         "[PrinterUi Preset]\nV0200\n%s %n %d\n*Resolution 300dpi\n[End Preset]\n"
         "[PrinterUi Preset]\nV0200\n%S %N %D\n*Resolution 300dpi\n[End Preset]\n",
         1, false, IDNO},
        {"garbage after the presets", one + "not a preset\nmore\n", 1, true, IDNO},
        {"a thousand presets", many, 1000, false, IDNO},
    };
    TempDir files;
    for (const Case& c : cases) {
        DestroyContext();
        HostDoubleReset();
        CreateContext(PresetPrinterName);
        OpenAtDefaults();
        ASSERT_TRUE(files.WriteFile(L"in.pst", c.bytes));
        driver_.Clear();
        // Set before OpenManager, because the clash question comes up while the manager's script
        // runs the import.
        driver_.AnswerBoxesWith(c.clashAnswer);
        size_t listed = 0;
        OpenManager([&](HWND manager) {
            AnswerFileDialogWith(files.File(L"in.pst"));
            SendMessageW(manager, WM_COMMAND, PRESET_MANAGER_IMPORT, 0);
            // Counted before OK closes the manager. The same number is expected in the registry
            // afterwards, which shows that what was listed is what was stored.
            listed = ListTexts(manager).size();
            DialogDriver::Press(manager, IDOK);
        });
        EXPECT_EQ(2 + c.added, listed) << c.what;
        EXPECT_EQ(2 + c.added, StoredPresetNames().size()) << c.what;
        bool rest = false;
        // Other boxes may come along with this message, so all of them are searched.
        for (const RecordedBox& box : driver_.Boxes())
            rest = rest || box.text.find(L"the rest was not imported") != std::wstring::npos;
        EXPECT_EQ(c.restMessage, rest) << c.what;
        // The wording of a case decides which extra checks it gets, here and in the test for
        // "another preset" below. Rewording it would drop those checks without any failure.
        if (std::string(c.what).find("format characters") != std::string::npos) {
            ASSERT_FALSE(driver_.Boxes().empty()) << "the clash is asked";
            // The text would differ if the name were used as a format string instead of being
            // inserted as it is.
            EXPECT_NE(std::wstring::npos, driver_.Boxes()[0].text.find(L"\"%S %N %D\"")) << "the name as it stands";
        }
        if (std::string(c.what).find("another preset") != std::string::npos) {
            ChooseItem(IndexOf(c.clashAnswer == IDYES ? L"draft" : L"Draft"));
            EXPECT_EQ(c.clashAnswer == IDYES ? L"1200dpi" : L"300dpi", OptionName(L"*Resolution")) << c.what;
        }
    }
}

// --- Drawing -------------------------------------------------------------------------------------------

TEST_F(Presets, TheChosenPresetIsDrawnBoldWhenTheSettingsDifferFromIt)
{
    OpenAtDefaults();
    ChooseItem(IndexOf(L"Draft"));
    HWND combo = Combo();
    // Draws one item into a bitmap of its own, 200 by 20 pixels, and returns the number of dark
    // pixels in the name's area and whether an icon was drawn. Working off screen keeps the result
    // independent of what covers the window.
    auto draw = [&](int index) {
        HDC screen = GetDC(combo);
        HDC dc = CreateCompatibleDC(screen);
        // Made to match the screen DC: a new memory DC holds a monochrome bitmap, and one made to
        // match that would have no colours.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 20);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // The combo hands its items a DC with its own font.
        HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(combo, WM_GETFONT, 0, 0)));
        // The zeroed itemState means neither selected nor focused, so highlight colours do not
        // disturb the count of dark pixels.
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_COMBOBOX;
        item.CtlID = MAINPAGE_PRESET_COMBO;
        item.itemID = index;
        item.itemAction = ODA_DRAWENTIRE;
        item.hwndItem = combo;
        item.hDC = dc;
        item.rcItem = RECT{0, 0, 200, 20};
        item.itemData = SendMessageW(combo, CB_GETITEMDATA, index, 0);
        Selector()->DrawPresetItem(combo, &item);
        int dark = 0;
        // The first 16 columns belong to the icon and are left out, so that only the name's
        // strokes are counted. A pixel is dark when its red part is below 128.
        for (int x = 16; x < 200; ++x)
            for (int y = 0; y < 20; ++y)
                dark += GetRValue(GetPixel(dc, x, y)) < 128 ? 1 : 0;
        bool icon = false;
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y)
                icon = icon || GetPixel(dc, x, y) != GetPixel(dc, 199, 19);
        SelectObject(dc, oldFont);
        // The old bitmap goes back in first, because a bitmap cannot be deleted while it is
        // selected into a DC.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(combo, screen);
        return std::make_pair(dark, icon);
    };
    int draft = IndexOf(L"Draft");
    auto plain = draw(draft);
    EXPECT_TRUE(plain.second) << "an icon beside the name";
    // This change makes the settings differ from Draft but leaves the item's index and text as
    // they were, so more dark pixels in the second drawing can come only from the font.
    Select(L"*OutputBin", L"Side");
    auto bold = draw(draft);
    EXPECT_GT(bold.first, plain.first) << "the same name drawn bold has more ink";
}

} // namespace
