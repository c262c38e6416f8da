#pragma once
// The node behind the preset controls of the main page: the owner-drawn combo box that lists
// the presets and applies the one chosen, the button that saves the current settings as a
// preset and the button that opens the preset manager. It owns the list of presets, loads and
// stores it through the registry store, seeds it once per printer and user from the preset
// file beside the description file, and tracks whether the settings still equal the chosen
// preset (item 0 of the combo stands for the defaults).
//
// The combo's items carry Preset pointers. Whenever the list changes the combo is filled
// again, and an item's data is drawn or applied only while that preset is still listed.

#include <windows.h>

#include "base/PtrList.h"
#include "base/ResultCodes.h"
#include "model/PresetEngineLink.h"
#include "model/PresetSelector.h"
#include "model/SettingNode.h"

class Preset;
class RegistryStore;
class ViewContext;

class PresetSelectorNode : public SettingNode, public PresetSelector {
public:
    static constexpr int ItemTextSize = 64; // at most 63 characters of an item's text
    static constexpr int MessageSize = 400;
    static constexpr int CaptionSize = 250;

    PresetSelectorNode(const wchar_t* name, const wchar_t* label, const wchar_t* tag, FeatureModel* model,
                       SettingNode* parent, HWND page, ViewContext* view);
    ~PresetSelectorNode() override;

    // PresetSelector.
    PtrList* GetSelectorPresetList() override { return presets_; }
    Result AddPresetToSelector(Preset* preset, int flag) override;
    Result MarkPresetModified(const wchar_t* featureName) override;
    SettingNode* GetSelectorRoot() override { return GetNodeParent(); }
    PresetEngine* GetSelectorEngine() override;
    void ShowPresetRefusal(const wchar_t* message) override;

    // Presets hold nothing of the selector itself.
    Result SaveNamedValueToPreset(Preset* preset, const wchar_t* name, const wchar_t* valueText) override;
    Result SaveToPreset(Preset* preset) override;
    Result ResetToDefault(int flag) override { return ResetPresetFeatures(flag); }

    // The main page.
    ViewContext* GetSelectorView() const { return view_; }
    // A page made again (a second sheet over the same records) takes the selector over.
    Result InitPresetSelector(HWND page);
    Result FillPresetCombo(HWND page, int id);
    Result OnPresetNotify(HWND page, int id, HWND control, int code);
    Result DrawPresetItem(HWND owner, const DRAWITEMSTRUCT* item);
    Result ApplySelectedPreset(HWND page, Preset* preset);
    Result ResetPresetFeatures(int flag);
    Result SeedPresetsFromFile(HWND page);

    bool IsPresetModified() const { return modified_ != 0; }
    Preset* GetCurrentPreset() const { return current_; }
    void SetCurrentPreset(Preset* preset) { current_ = preset; }

    // The list and the registry.
    Result LoadPresetsFromStore();
    Result StorePresets();
    Result ClearPresetList();
    Result RemovePreset(Preset* preset);
    bool IsPresetListed(const Preset* preset) const;
    bool IsCurrentPresetListed() const { return IsPresetListed(current_); }
    // A preset that the combo and the manager show: its first entry names a feature of the tree.
    bool IsPresetListable(Preset* preset);
    // A preset of a file that sets at least one feature (else traced).
    bool IsPresetUsable(Preset* preset);
    bool FindPresetNameClash(const Preset* exclude, const wchar_t* name, Preset** out);

    // Comparisons with the current settings.
    Preset* FindMatchingPreset();
    bool PresetMatchesCurrent(Preset* preset);
    bool PresetFeaturesAtDefault(Preset* preset);
    // A new preset (the caller deletes it) of the current settings of the page's group.
    Preset* BuildCurrentSettingsPreset();

    // Saving and naming.
    Result SaveCurrentAsPreset(HWND page);
    Result CreatePresetWithDialog(HWND owner, const wchar_t* name);
    Result ValidatePresetName(HWND dialog, const wchar_t* name);
    Result DeletePresetWithConfirm(Preset* preset, HWND owner);
    // The string's text with the one argument inserted, under caption string 65.
    int ShowPresetMessage(HWND owner, int stringId, const wchar_t* text, UINT flags);
    // Runs the dialog of that key with the selector as its parameter; -1 when it cannot run.
    INT_PTR RunPresetDialog(HWND owner, const wchar_t* key);

private:
    void ShowCurrentSettingsEntry(HWND combo, bool replace);
    void ShowPresetRefusalOn(HWND owner, const wchar_t* message);
    // The node of the name below the page's group, or none.
    SettingNode* FindBelowRoot(const wchar_t* name);
    bool PresetStoresFeature(const wchar_t* name);
    void LoadEngineComment(Preset* preset);
    int ComboIndexOf(HWND combo, const Preset* preset) const;
    void OnComboChosen(HWND page, HWND combo);
    void OnManagerClosed(HWND page, HWND combo, INT_PTR answer, const wchar_t* oldText);
    RegistryStore* Store() const;

    HWND page_ = nullptr;
    PtrList* presets_ = nullptr;
    Preset* current_ = nullptr;
    ViewContext* view_ = nullptr;
    PresetEngineLink engineLink_;
    int busy_ = 0;
    int modified_ = 0;
    int currentIndex_ = 0;
};

// The dialogs of the selector, found by their keys.
INT_PTR CALLBACK PresetManagerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PresetNameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
