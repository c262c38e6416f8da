/*
 * Runs the real conflict dialog from the sample resource library and answers it by script.
 * Selecting an option with SelectUserChange makes the model ask its ConflictResolver, which finds
 * the dialog through DialogContext; the script given to DialogDriver then reads the open dialog
 * and presses a button, and the answer comes back as the result of the selection. The script has
 * to be set before the selection, since that call does not return until the dialog is closed. Each
 * test builds its own DialogFixture, but whether a conflict dialog is open is asked of the
 * ConflictResolver class, not of one fixture.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/DoubleClient.h"
#include "common/WindowPicture.h"
#include "support/ConstraintBuilding.h"
#include "core/DialogLookup.h"
#include "core/ExtensionModules.h"
#include "core/ExtensionOwner.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "base/EntryPointNames.h"
#include "model/BoundElement.h"
#include "model/ConflictHandler.h"
#include "model/ConflictResolver.h"
#include "model/DialogResourceFinder.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureModel.h"
#include "model/ModelContext.h"
#include "model/ModelNames.h"
#include "model/NamedOption.h"
#include "model/OptionConstraint.h"
#include "model/SelectionFlags.h"
#include "pages/ConflictDialog.h"
#include "resources/SampleResourceIds.h"
#include "support/DialogDriver.h"
#include "support/FailingAllocator.h"
#include "support/MessagePump.h"

namespace {

constexpr int ResourceLibraryType = 5;
constexpr int SettingB = 1;
constexpr int SettingC = 0;
constexpr wchar_t ScreenshotFile[] = L"conflict-dialog.bmp";

// Starts from the program's own path, so the current directory does not matter: for
// C:\out\tests\t.exe and "sample.lan" the result is C:\out\tests\..\driver\sample.lan.
std::wstring DriverFile(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.find_last_of(L'\\'));
    return folder + L"\\..\\driver\\" + name;
}

// Stands in for the property page. The count tells a test that the page was asked to show its
// values again; the other calls succeed without doing anything.
class RefreshCounter : public BoundElement {
public:
    Result RefreshElement() override
    {
        ++refreshes;
        return ResultOk;
    }
    Result UpdateElement(BoundElement*) override { return ResultOk; }
    Result FocusNode(SettingNode*) override { return ResultOk; }
    void RevealInSection(SettingNode*) override {}
    int refreshes = 0;
};

// Reports a clash for exactly one pair of feature and option, compared by address, so a test can
// cause a conflict that no constraint describes.
class ClashingPageExceptions : public PageExceptionCheck {
public:
    bool ClashesWithPageExceptions(Feature* feature, OptionItem* option) override
    {
        return feature == clashFeature && option == clashOption;
    }
    Feature* clashFeature = nullptr;
    OptionItem* clashOption = nullptr;
};

// The printer context as far as the conflict dialog needs it: the sample resource library, the
// built-in dialogs (setting B 1) and no page in front.
class DialogContext : public ModelContext, public ExtensionOwner, public DialogResourceFinder {
public:
    DialogContext() : modules(this) {}

    void NotifyFeatureChanged(SettingNode*, int) override {}
    void SetCommandGate(int open) override
    {
        // The vector may allocate as it grows. Without the pause, the test that makes allocations
        // fail could hit this one, which belongs to the test and not to the code under test.
        AllocationFailuresPaused record; // the real context's gate is a number
        gates.push_back(open);
    }
    HWND GetActivePageWindow() override { return nullptr; }
    // The modules are asked first; the caller's fallback is used only when they cannot supply the
    // text.
    void LoadResString(int id, wchar_t* buffer, size_t size, const wchar_t* fallback) override
    {
        if (Failed(modules.LoadResString(static_cast<UINT>(id), buffer, static_cast<int>(size))))
            CopyText(buffer, size, fallback);
    }

    int GetSettingC() const override { return SettingC; }
    int GetSettingB() const override { return settingB; }
    Result GetComponentFilePath(wchar_t* buffer, size_t* size, int type) override
    {
        // Every type but the resource library gets the path of absent.dll and still a success. The
        // fixture expects loading the modules to succeed all the same. On entry size is the room
        // in the buffer, on return what CopyText reported.
        std::wstring path = DriverFile(type == ResourceLibraryType ? L"sample.lan" : L"absent.dll");
        *size = CopyText(buffer, *size, path.c_str());
        return ResultOk;
    }
    int TestConditionPairs(const NamePairRecord*, int) override { return 1; }
    SettingNode* ContextFindFeature(const wchar_t*) override { return nullptr; }
    PrinterUiContext* ContextForExtensions() override { return nullptr; }

    Result FindDialogResource(const wchar_t* name, HMODULE* module, uint16_t* templateId, DLGPROC* procedure,
                              HWND* owner) override
    {
        // The leading :: is needed because this method hides the free function of the same name.
        // settingB is read anew at each call, so a test can change it after the fixture is built.
        return ::FindDialogResource(&modules, GetActivePageWindow(), settingB, SettingC, name, module, templateId,
                                    procedure, owner);
    }

    int settingB = SettingB;
    std::vector<int> gates;
    // Declared last, so that the other members exist before it is built and until it is gone; it
    // holds a pointer to this context.
    ExtensionModules modules;
};

// A page showing *Duplex, *MediaType and *InputSlot; *Duplex "Long" is forbidden while
// *MediaType is "Plain", whose other options are forbidden in turn by *InputSlot's
// "Tray"; so asking for "Long" proposes two rows.
struct DialogFixture {
    DialogFixture()
    {
        // Ties the dialog's key to the template in the sample library. A test can replace this
        // answer later to make the template unobtainable.
        resources.SetAnswer(ResourceGetResourceIdEntryName, ConflictDialogKey, EmptyText, SAMPLE_CONFLICT_DIALOG);
        EXPECT_EQ(context.modules.LoadExtensionModules(), ResultOk);
        model.SetModelContext(&context);
        model.SetModelSettings(SettingC, SettingB);
        model.SetConflictHandler(&resolver);
        group = new FeatureGroup(L"Main", L"Main", NodeTypeGroupB, nullptr, &model, nullptr, nullptr);
        model.AddModelGroup(group);
        duplex = Add(L"*Duplex", L"Two-sided", {L"None", L"Long"});
        media = Add(L"*MediaType", L"Paper type", {L"Plain", L"Glossy"});
        slot = Add(L"*InputSlot", L"Paper source", {L"Tray", L"Manual"});
        // The two rules form a chain. "Long" cannot stand with "Plain", so the paper type has to
        // become "Glossy"; "Glossy" cannot stand with "Tray", so the paper source has to become
        // "Manual".
        Forbid(duplex, 1, media, 0);
        Forbid(media, 1, slot, 0);
        // Bound once the three features are in the group, so that the binding reaches them as
        // well.
        group->BindNode(&page);
    }

    // Options are numbered from 0 in the order given, and the first is selected silently, so every
    // feature starts at index 0 without a conflict check by the user's path. The option's text
    // serves as both its arguments, while a feature's label differs from its name, which shows
    // which of the two the dialog displays.
    Feature* Add(const wchar_t* name, const wchar_t* label, std::initializer_list<const wchar_t*> options)
    {
        auto* feature = new Feature(name, label, NodeTypeListB, nullptr, &model, group, nullptr);
        int value = 0;
        for (const wchar_t* option : options) feature->AddOption(new NamedOption(option, option, value++));
        group->AddGroupChild(feature);
        feature->SelectOptionAtIndex(0, SelectSilent);
        return feature;
    }

    void Forbid(Feature* feature, int n, Feature* other, int m) { ForbidOption(model, feature, n, other, m); }

    // The order of these members matters: the resolver takes the context's address, and the model
    // is given pointers to both, so they are built before the model and destroyed after it.
    DoubleClient resources{DriverFile(L"sample.lan")};
    DialogContext context;
    ConflictResolver resolver{&context};
    FeatureModel model;
    FeatureGroup* group = nullptr;
    Feature* duplex = nullptr;
    Feature* media = nullptr;
    Feature* slot = nullptr;
    RefreshCounter page;
    DialogDriver driver;
};

// What the dialog shows while it is open.
struct Shown {
    std::vector<std::wstring> labels; // feature A, option A, feature B, option B
    std::vector<std::wstring> rows;
    std::vector<std::wstring> columns; // header titles, left to right
    std::wstring proposalText;
    bool okEnabled = false;
};

// Copies everything out of the controls, because the windows are gone by the time the test
// compares the values. It must run inside the script, while the dialog is open.
Shown Read(HWND dialog)
{
    Shown shown;
    for (int id : {ConflictDialog::FeatureALabelId, ConflictDialog::OptionALabelId, ConflictDialog::FeatureBLabelId,
                   ConflictDialog::OptionBLabelId})
        shown.labels.push_back(DialogDriver::GetText(dialog, id));
    HWND list = GetDlgItem(dialog, ConflictDialog::ChangeListId);
    for (int i = 0; i < static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); ++i) {
        // LB_GETTEXT is not told the size of the buffer, so a row has to fit in 256 characters
        // with its ending zero.
        wchar_t row[256] = {};
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row));
        shown.rows.push_back(row);
    }
    HWND header = GetDlgItem(dialog, ConflictDialog::HeaderId);
    int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int position = 0; position < count; ++position) {
        // An item's index need not be its place on the screen, so each position is turned into an
        // index first to get the titles from left to right.
        int index = static_cast<int>(SendMessageW(header, HDM_ORDERTOINDEX, position, 0));
        wchar_t title[64] = {};
        HDITEMW item = {};
        item.mask = HDI_TEXT;
        item.pszText = title;
        item.cchTextMax = 64;
        SendMessageW(header, HDM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
        shown.columns.push_back(title);
    }
    shown.proposalText = DialogDriver::GetText(dialog, ConflictDialog::ProposalTextId);
    shown.okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
    return shown;
}

// A picture of the dialog for review, beside the test program, taken once nothing of it waits
// to be painted (for at most a second).
void SaveScreenshot(HWND dialog)
{
    constexpr DWORD PaintTimeoutMs = 1000;
    constexpr DWORD PumpSliceMs = 10;
    DWORD start = GetTickCount();
    // Each pass handles waiting messages and then repaints the dialog with all its children at
    // once. The high word of GetQueueStatus tells what is still queued, while the low word would
    // only tell what has arrived since the last call. The unsigned subtraction stays right when
    // the tick count wraps: from 0xFFFFFF00 to 0x100 is 0x200, or 512 ms.
    do {
        PumpMessages(PumpSliceMs);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    } while (HIWORD(GetQueueStatus(QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE)) != 0 &&
             GetTickCount() - start < PaintTimeoutMs);
    WriteWindowPicture(dialog, ScreenshotFile);
}

TEST(ConflictDialog, ShowsOneRowPerChangeInThreeColumnsAndOkAppliesThem)
{
    DialogFixture f;
    Shown shown;
    // The lambda runs within the selection below, so shown is filled by the time that call
    // returns.
    f.driver.ScriptNextDialog([&shown](HWND dialog) {
        shown = Read(dialog);
        SaveScreenshot(dialog);
        DialogDriver::Press(dialog, IDOK);
    });
    EXPECT_EQ(f.duplex->SelectOptionAtIndex(1, SelectUserChange), ResultConflictResolved);

    ASSERT_EQ(f.driver.DialogCaptions(), std::vector<std::wstring>{L"Conflicting settings"});
    EXPECT_EQ(shown.labels, (std::vector<std::wstring>{L"Two-sided", L"Long", L"Paper type", L"Plain"}));
    // A row is the feature's label, its current option and the proposed one, separated by tabs.
    // The wanted "Long" is not a row; it appears in the labels of the conflict.
    EXPECT_EQ(shown.rows, (std::vector<std::wstring>{L"Paper type\tPlain\tGlossy", L"Paper source\tTray\tManual"}));
    EXPECT_EQ(shown.columns, (std::vector<std::wstring>{L"Setting", L"Current", L"Proposed"}));
    EXPECT_TRUE(shown.okEnabled);
    EXPECT_EQ(f.duplex->GetCurrentOptionIndex(), 1);
    EXPECT_EQ(f.media->GetCurrentOptionIndex(), 1);
    EXPECT_EQ(f.slot->GetCurrentOptionIndex(), 1);
    // Three settings changed, *Duplex itself and the two proposed ones, so at least three
    // refreshes are expected.
    EXPECT_GE(f.page.refreshes, 3);
    EXPECT_EQ(GetFileAttributesW(ScreenshotFile) != INVALID_FILE_ATTRIBUTES, true);
}

TEST(ConflictDialog, CancelChangesNothingAndShowsTheValuesAgain)
{
    DialogFixture f;
    f.driver.ScriptNextDialog([](HWND dialog) { DialogDriver::Press(dialog, IDCANCEL); });
    EXPECT_EQ(f.duplex->SelectOptionAtIndex(1, SelectUserChange), ResultConflictRejected);
    EXPECT_EQ(f.duplex->GetCurrentOptionIndex(), 0);
    EXPECT_EQ(f.media->GetCurrentOptionIndex(), 0);
    EXPECT_EQ(f.slot->GetCurrentOptionIndex(), 0);
    // The values did not change, but a page on which the user has just picked "Long" still has to
    // be told to show "None" again.
    EXPECT_GT(f.page.refreshes, 0);
}

// "Manual" breaks neither of the fixture's constraints, so the conflict comes from the page
// exception check alone. There is then no other option to propose: the list and the proposal text
// stay empty and OK is disabled.
TEST(ConflictDialog, WithoutAProposalOnlyCancelIsOffered)
{
    DialogFixture f;
    ClashingPageExceptions check;
    Feature* pages = f.Add(PageExceptionFeatureName, L"Page exceptions", {L"None", L"Some"});
    // Page exceptions have to be in use, since the dialog names this feature and its current
    // option as the other side of the conflict.
    pages->SelectOptionAtIndex(1, SelectSilent);
    check.clashFeature = f.slot;
    check.clashOption = f.slot->GetOptionByIndex(1);
    f.model.SetPageExceptionCheck(&check);
    Shown shown;
    f.driver.ScriptNextDialog([&shown](HWND dialog) {
        shown = Read(dialog);
        DialogDriver::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(f.slot->SelectOptionAtIndex(1, SelectUserChange), ResultConflictRejected);
    EXPECT_TRUE(shown.rows.empty());
    EXPECT_EQ(shown.proposalText, L"");
    EXPECT_FALSE(shown.okEnabled);
    EXPECT_EQ(shown.labels, (std::vector<std::wstring>{L"Paper source", L"Manual", L"Page exceptions", L"Some"}));
    EXPECT_EQ(f.slot->GetCurrentOptionIndex(), 0);
}

// The script makes a selection of its own while the first dialog is open. That one conflicts too,
// but is refused at once as a failure, and only one caption is recorded.
TEST(ConflictDialog, ASecondConflictWhileOpenGetsNoDialog)
{
    DialogFixture f;
    Result nested = ResultOk;
    f.driver.ScriptNextDialog([&f, &nested](HWND dialog) {
        nested = f.media->SelectOptionAtIndex(1, SelectUserChange); // forbidden by *InputSlot "Tray"
        DialogDriver::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(f.duplex->SelectOptionAtIndex(1, SelectUserChange), ResultConflictRejected);
    EXPECT_EQ(nested, ResultFailure);
    EXPECT_EQ(f.driver.DialogCaptions().size(), 1u);
    EXPECT_EQ(f.media->GetCurrentOptionIndex(), 0);
}

// A template the resource library does not hold: the dialog cannot be made, so the selection is
// refused as a failure (as without a resolver), not taken as the user's rejection.
TEST(ConflictDialog, ADialogThatCannotBeMadeRefusesTheSelection)
{
    constexpr int AbsentTemplateId = 0x7ABC;
    DialogFixture f;
    // Replaces the fixture's answer for the same key, so the dialog is still looked up but its
    // template cannot be loaded.
    f.resources.SetAnswer(ResourceGetResourceIdEntryName, ConflictDialogKey, EmptyText, AbsentTemplateId);
    f.context.gates.clear();
    EXPECT_EQ(f.duplex->SelectOptionAtIndex(1, SelectUserChange), ResultFailure);
    EXPECT_TRUE(f.driver.DialogCaptions().empty());
    EXPECT_EQ(f.duplex->GetCurrentOptionIndex(), 0);
    EXPECT_EQ(f.media->GetCurrentOptionIndex(), 0);
    // The mark of an open dialog has to be cleared on this path as well; left set, it would make
    // later conflicts be refused as nested ones.
    EXPECT_FALSE(ConflictResolver::IsConflictDialogOpen());
}

// Whichever allocation of a conflicting selection fails, nothing escapes as an exception and
// nothing is left behind; a failure before the user answered refuses the selection, changing
// nothing, and a dialog that opened applies its proposal whole.
TEST(ConflictDialog, AnAllocationThatFailsRefusesTheSelectionOrAppliesItWhole)
{
    constexpr long Limit = 5000;
    int refused = 0;
    long failAt = 0;
    // Moves the point of failure on by one in each pass, with a new fixture every time, until a
    // selection finishes without reaching it. By then each of its allocations has had its turn.
    for (; failAt < Limit; ++failAt) {
        std::vector<int> indexes(3); // made before the count is taken
        long live = LiveAllocationCount();
        Result result = ResultOk;
        bool failed = false;
        bool threw = false;
        {
            DialogFixture f;
            f.driver.ScriptNextDialog([](HWND dialog) { DialogDriver::Press(dialog, IDOK); });
            {
                // Set up only after the fixture and the script, and ended before the indexes are
                // read, so that only allocations made during the selection can fail.
                FailingAllocation failing(failAt);
                try {
                    result = f.duplex->SelectOptionAtIndex(1, SelectUserChange);
                } catch (...) {
                    threw = true;
                }
                failed = failing.Failed();
            }
            indexes[0] = f.duplex->GetCurrentOptionIndex();
            indexes[1] = f.media->GetCurrentOptionIndex();
            indexes[2] = f.slot->GetCurrentOptionIndex();
            EXPECT_FALSE(ConflictResolver::IsConflictDialogOpen()) << "allocation " << failAt;
        }
        // Checked outside the block, when the fixture is already destroyed; the live count can
        // then equal the one taken before it was built.
        ASSERT_FALSE(threw) << "allocation " << failAt;
        EXPECT_EQ(LiveAllocationCount(), live) << "allocation " << failAt;
        if (result == ResultFailure) {
            ++refused;
            EXPECT_EQ(indexes, (std::vector<int>{0, 0, 0})) << "allocation " << failAt;
        } else {
            // An allocation may have failed here too without stopping the selection. What counts
            // is that all three settings changed together and not just some of them.
            EXPECT_EQ(result, ResultConflictResolved) << "allocation " << failAt;
            EXPECT_EQ(indexes, (std::vector<int>{1, 1, 1})) << "allocation " << failAt;
        }
        if (!failed) break;
    }
    // Shows that the loop ended through the break and not by running out of passes; the next check
    // shows that some failures did refuse the selection.
    EXPECT_LT(failAt, Limit);
    EXPECT_GT(refused, 0);
}

TEST(ConflictDialog, TheBuiltInDialogIsFoundOnlyWithSettingB)
{
    EXPECT_EQ(LookUpBuiltInDialogProc(0, 0, ConflictDialogKey), nullptr);
    for (int c : {0, 1, 2, 3})
        EXPECT_EQ(LookUpBuiltInDialogProc(1, c, ConflictDialogKey), &ConflictDialog::ConflictDialogProc) << c;
    EXPECT_EQ(LookUpBuiltInDialogProc(1, 0, L"conflictdialog"), nullptr); // keys compare exactly

    DialogFixture f;
    // The lookup now gets 0 in place of 1 and finds no built-in procedure, so the conflicting
    // selection fails without a dialog although the template is in the library.
    f.context.settingB = 0;
    EXPECT_EQ(f.duplex->SelectOptionAtIndex(1, SelectUserChange), ResultFailure);
    EXPECT_TRUE(f.driver.DialogCaptions().empty());
    EXPECT_EQ(f.duplex->GetCurrentOptionIndex(), 0);
}

} // namespace
