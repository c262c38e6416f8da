#pragma once
// The sample printer's sheet for the preset and summary tests: a context created as the host
// creates it, its pages in a modeless sheet, and the presets of the printer's user key cleared
// before each test (seeding included), so every test starts from the sample's seed file.

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "support/DialogDriver.h"
#include "support/TempDir.h"

class Feature;
class PresetSelectorNode;

class PresetSheet : public testing::Test {
protected:
    static void InstallSuitePrinter(const wchar_t* name);
    static void RemoveSuitePrinter(const wchar_t* name);
    // Deletes the subkeys of the key with all they hold (only: the one of that name).
    static void DeleteSubkeys(HKEY key, const wchar_t* only);

    // A context for the printer; the stored presets and the seeding mark are cleared first
    // unless keepPresets.
    void CreateContext(const wchar_t* printer, bool keepPresets = false);
    void DestroyContext();
    void OpenSheet();
    void CloseSheet();
    void PressSheetButton(int button);

    HWND Combo() const;
    std::vector<std::wstring> ComboTexts() const;
    int ComboSelection() const;
    // The user picks the item as the combo reports it.
    void ChooseItem(int index);
    void Click(HWND window, int id);
    PresetSelectorNode* Selector() const;
    Feature* FeatureNamed(const wchar_t* name) const;
    std::wstring OptionName(const wchar_t* feature) const;
    void Select(const wchar_t* feature, const wchar_t* option);
    // The host's value of the feature.
    int32_t HostValue(const wchar_t* feature) const;
    // Names of the presets the registry holds for the printer's user.
    std::vector<std::wstring> StoredPresetNames() const;
    // Script for the next file dialog: the path typed into its name box, then OK.
    void AnswerFileDialogWith(const std::wstring& path);
    // Script for the next name dialog: the name typed, then OK (or Cancel); a refused name
    // is cancelled.
    void AnswerNameDialogWith(const std::wstring& name, bool ok = true);
    void Picture(const wchar_t* name, HWND window = nullptr);
    // The sample's libraries beside a description of the test's own (no XML description); the
    // host names it from now on. Call before CreateContext.
    void UseDescription(const std::string& text);
    // The first descendant of the page with that id.
    HWND FindControl(int id) const;

    std::unique_ptr<TempDir> folder_; // outlives the context, which holds its libraries

    void TearDown() override;

    DialogDriver driver_;
    PrinterUiContext* context_ = nullptr;
    HostPageRecord records_[MaxPropertyPages] = {};
    HWND sheet_ = nullptr;
    HWND page_ = nullptr;
};
