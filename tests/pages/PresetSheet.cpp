/*
 * Drives a printer's property sheet inside the test process by sending windows the messages a
 * user's actions would cause. CreateContext makes the context that nearly all the rest relies on,
 * OpenSheet turns its page records into a live sheet and notes the page in front, and the choosing
 * helpers then act on that page or on the feature model. Results can be read back from the combo,
 * the model, the host double or the registry. Messages are pumped after each action, so posted
 * follow-up work can run before a test looks at the outcome.
 */
#include "PresetSheet.h"

#include <commctrl.h>
#include <dlgs.h>

#include "common/WindowPicture.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/OptionItem.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"
#include "pages/MainPageIds.h"
#include "pages/PresetIds.h"
#include "pages/PresetSelectorNode.h"
#include "printer/SamplePrinter.h"
#include "support/ChildWindows.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"
#include "view/PropertyPageElement.h"

namespace {

constexpr DWORD PumpMs = 50;
constexpr int SettingB = 1; // the library's own pages are offered

} // namespace

// Works depth first, because RegDeleteKeyW refuses a key that still has subkeys. A deletion moves
// the later subkeys down, so the index stays put: with A, B and C, index 0 yields each in turn. It
// advances only past a subkey that is skipped or can't be deleted, which keeps the loop from
// spinning on that one.
void PresetSheet::DeleteSubkeys(HKEY key, const wchar_t* only)
{
    for (DWORD index = 0;;) {
        wchar_t name[256] = {};
        DWORD size = 256;
        if (RegEnumKeyExW(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return;
        if (only != nullptr && lstrcmpiW(only, name) != 0) {
            ++index;
            continue;
        }
        HKEY child = nullptr;
        if (RegOpenKeyExW(key, name, 0, KEY_ALL_ACCESS, &child) == ERROR_SUCCESS) {
            // The name filter holds for the top level only; below a matching key everything goes.
            DeleteSubkeys(child, nullptr);
            RegCloseKey(child);
        }
        if (RegDeleteKeyW(key, name) != ERROR_SUCCESS)
            ++index;
    }
}

void PresetSheet::InstallSuitePrinter(const wchar_t* name)
{
    wchar_t description[MAX_PATH];
    ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
    ASSERT_TRUE(InstallPrinter(name, description));
}

void PresetSheet::RemoveSuitePrinter(const wchar_t* name) { RemovePrinter(name); }

void PresetSheet::CreateContext(const wchar_t* printer, bool keepPresets)
{
    context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, printer, SamplePortName,
                                      0, SettingB, 0, 0);
    ASSERT_NE(context_, nullptr);
    // Keeping the presets lets a test see what an earlier context stored.
    if (keepPresets)
        return;
    HKEY key = nullptr;
    ASSERT_EQ(ResultOk, context_->GetRegistryStore()->OpenPresetKey(&key));
    DeleteSubkeys(key, nullptr);
    RegDeleteValueW(key, PresetStoreMarkName);
    RegCloseKey(key);
}

void PresetSheet::DestroyContext()
{
    // The sheet goes first, since its pages were made from this context's records.
    CloseSheet();
    if (context_ != nullptr) {
        // A non-fatal check, so the pointer is cleared below even on failure and a second call,
        // such as TearDown's after a test's own, does nothing more to the context.
        EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
    }
    context_ = nullptr;
}

void PresetSheet::TearDown()
{
    DestroyContext();
    HostDoubleReset();
    folder_.reset();
}

void PresetSheet::OpenSheet()
{
    int count = 0;
    ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count), ResultOk);
    ASSERT_GE(count, 1);
    sheet_ = OpenHostSheet(records_, count, L"Preset test");
    ASSERT_NE(sheet_, nullptr);
    PumpMessages(PumpMs);
    // Taken once: page_ stays the page that was in front at opening, even if the sheet later turns
    // to another.
    page_ = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_NE(page_, nullptr);
    ASSERT_NE(Selector(), nullptr) << "the main page has its preset selector";
}

void PresetSheet::CloseSheet()
{
    // Destroying the window presses no button; a test that wants OK or Cancel handled calls
    // PressSheetButton first.
    if (sheet_ != nullptr)
        DestroyWindow(sheet_);
    sheet_ = nullptr;
    page_ = nullptr;
    PumpMessages(PumpMs);
}

void PresetSheet::PressSheetButton(int button)
{
    // The button is a PSBTN_ value, not a control id.
    SendMessageW(sheet_, PSM_PRESSBUTTON, button, 0);
    PumpMessages(PumpMs);
}

HWND PresetSheet::Combo() const { return GetDlgItem(page_, MAINPAGE_PRESET_COMBO); }

std::vector<std::wstring> PresetSheet::ComboTexts() const
{
    std::vector<std::wstring> texts;
    // A missing combo answers 0 and an error is CB_ERR (-1), so both give an empty list.
    LRESULT count = SendMessageW(Combo(), CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        SendMessageW(Combo(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

// CB_ERR (-1) means that nothing is selected.
int PresetSheet::ComboSelection() const { return static_cast<int>(SendMessageW(Combo(), CB_GETCURSEL, 0, 0)); }

void PresetSheet::ChooseItem(int index)
{
    // CB_SETCURSEL doesn't notify the parent, so the page learns of the choice only through the
    // WM_COMMAND sent next.
    SendMessageW(Combo(), CB_SETCURSEL, index, 0);
    SendMessageW(page_, WM_COMMAND, MAKEWPARAM(MAINPAGE_PRESET_COMBO, CBN_SELENDOK), reinterpret_cast<LPARAM>(Combo()));
    PumpMessages(PumpMs);
}

void PresetSheet::Click(HWND window, int id)
{
    // Only the parent hears of the click, so the button doesn't change its own check state. The
    // call returns after the handler does; a modal dialog opened there needs its answer scripted
    // beforehand.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
    PumpMessages(PumpMs);
}

PresetSelectorNode* PresetSheet::Selector() const
{
    return dynamic_cast<PresetSelectorNode*>(context_->ContextFindFeature(PresetNodeName));
}

Feature* PresetSheet::FeatureNamed(const wchar_t* name) const
{
    return dynamic_cast<Feature*>(context_->ContextFindFeature(name));
}

std::wstring PresetSheet::OptionName(const wchar_t* feature) const
{
    Feature* found = FeatureNamed(feature);
    const wchar_t* name = found != nullptr ? found->GetFeatureCurrentOptionName() : nullptr;
    // An unknown feature and one without a current option name both read as empty text.
    return name != nullptr ? name : L"";
}

void PresetSheet::Select(const wchar_t* feature, const wchar_t* option)
{
    Feature* found = FeatureNamed(feature);
    ASSERT_NE(nullptr, found) << feature;
    // Goes straight to the model as a user change, past the page's controls.
    ASSERT_EQ(ResultOk, found->SelectOptionByName(option, SelectUserChange)) << feature << " " << option;
    PumpMessages(PumpMs);
}

int32_t PresetSheet::HostValue(const wchar_t* feature) const
{
    // Remains -1 if the host double writes no value.
    int32_t value = -1;
    HostDoubleGetValue(feature, &value, nullptr);
    return value;
}

std::vector<std::wstring> PresetSheet::StoredPresetNames() const
{
    std::vector<std::wstring> names;
    HKEY key = nullptr;
    if (Failed(context_->GetRegistryStore()->OpenPresetKey(&key)))
        return names;
    // Nothing is deleted here, so the index can rise on every pass, unlike in DeleteSubkeys.
    for (DWORD index = 0;; ++index) {
        wchar_t name[256] = {};
        DWORD size = 256;
        if (RegEnumKeyExW(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    RegCloseKey(key);
    return names;
}

void PresetSheet::AnswerFileDialogWith(const std::wstring& path)
{
    // The path is captured by copy because the script runs later, when the caller's string may be
    // gone.
    driver_.ScriptNextDialog([path](HWND dialog) {
        // The explorer form keeps the name in a combo box, the older form in an edit.
        for (int id : {cmb13, edt1})
            if (HWND box = GetDlgItem(dialog, id))
                SetWindowTextW(box, path.c_str());
        DialogDriver::Press(dialog, IDOK);
    });
}

void PresetSheet::AnswerNameDialogWith(const std::wstring& name, bool ok)
{
    driver_.ScriptNextDialog([name, ok](HWND dialog) {
        DialogDriver::SetText(dialog, PRESET_NAME_EDIT, name.c_str());
        DialogDriver::Press(dialog, ok ? IDOK : IDCANCEL);
        // A refused name keeps the dialog open: it is cancelled behind the message.
        if (ok)
            DialogDriver::Press(dialog, IDCANCEL);
    });
}

void PresetSheet::Picture(const wchar_t* name, HWND window)
{
    HWND shown = window != nullptr ? window : sheet_;
    // A dialog just opened may not have drawn all its controls yet.
    RedrawWindow(shown, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    WriteWindowPicture(shown, (std::wstring(name) + L".bmp").c_str());
}

void PresetSheet::UseDescription(const std::string& text)
{
    // Replacing folder_ deletes an earlier folder, so no context may still be using that one.
    folder_ = std::make_unique<TempDir>();
    ASSERT_TRUE(folder_->WriteFile(L"own.ppd", text));
    // The copies take the description's base name, for example sample.lan becomes own.lan, as the
    // host double is told only the path of own.ppd.
    for (const wchar_t* extension : {L"lan", L"oem", L"cmm", L"ext"}) {
        std::wstring from = HostDoubleDriverFolder() + L"\\sample." + extension;
        CopyFileW(from.c_str(), folder_->File(std::wstring(L"own.") + extension).c_str(), FALSE);
    }
    HostDoubleSetBaseFileName(folder_->File(L"own.ppd").c_str());
}

// Searches nested windows too, where GetDlgItem sees direct children only.
HWND PresetSheet::FindControl(int id) const { return FindDescendant(page_, id); }
