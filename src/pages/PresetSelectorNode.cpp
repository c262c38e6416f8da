#include "pages/PresetSelectorNode.h"

#include <commctrl.h>

#include <cwchar>

#include "base/Assert.h"
#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "base/TraceLog.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/OptionItem.h"
#include "model/Preset.h"
#include "model/PresetEntry.h"
#include "model/RegistryStore.h"
#include "model/DialogResourceFinder.h"
#include "model/TextFeature.h"
#include "pages/MainPageIds.h"
#include "pages/PresetIds.h"
#include "pages/PresetFiles.h"
#include "pages/PresetPageTexts.h"
#include "view/ViewContext.h"

namespace {

constexpr int ComboDropDownCode = CBN_DROPDOWN;
constexpr int ComboChosenCode = CBN_SELENDOK;

bool IsOptionListKind(NodeTypeCode type)
{
    return type == NodeTypeListA || type == NodeTypePickOne || type == NodeTypeListB;
}

const wchar_t* TextOrEmpty(const wchar_t* text) { return text != nullptr ? text : L""; }

bool IsBelow(const SettingNode* node, const SettingNode* root)
{
    for (const SettingNode* at = node; at != nullptr; at = at->GetNodeParent()) {
        if (at == root)
            return true;
    }
    return false;
}

} // namespace

PresetSelectorNode::PresetSelectorNode(const wchar_t* name, const wchar_t* label, const wchar_t* tag,
                                       FeatureModel* model, SettingNode* parent, HWND page, ViewContext* view)
    : SettingNode(name, label, NodeTypeNoValue, tag, model, parent, nullptr), page_(page), view_(view),
      engineLink_(model != nullptr ? model->GetEngineModuleObject() : nullptr)
{
    presets_ = new PtrList(DefaultListBlockSize);
    LoadPresetsFromStore();
}

PresetSelectorNode::~PresetSelectorNode()
{
    if (presets_ != nullptr)
        presets_->ListDeleteAll();
    DeleteOwned(presets_);
    current_ = nullptr;
}

// --- The list and the registry ------------------------------------------------------------------

RegistryStore* PresetSelectorNode::Store() const
{
    return GetNodeModel() != nullptr ? GetNodeModel()->GetModelRegistryStore() : nullptr;
}

PresetEngine* PresetSelectorNode::GetSelectorEngine()
{
    // Comments live with the engine only while its session is open.
    return GetNodeModel() != nullptr && GetNodeModel()->GetEngineModule() != nullptr ? &engineLink_ : nullptr;
}

Result PresetSelectorNode::AddPresetToSelector(Preset* preset, int)
{
    if (!CHECK_ARG(preset != nullptr) || !CHECK_ARG(presets_ != nullptr))
        return ResultFailure;
    return presets_->ListAddTail(preset) != nullptr ? ResultOk : ResultFailure;
}

Result PresetSelectorNode::LoadPresetsFromStore()
{
    RegistryStore* store = Store();
    return store != nullptr ? store->LoadAllPresets(this) : ResultFailure;
}

Result PresetSelectorNode::StorePresets()
{
    RegistryStore* store = Store();
    return store != nullptr ? store->SaveAllPresets(this) : ResultFailure;
}

Result PresetSelectorNode::ClearPresetList()
{
    if (presets_ == nullptr || presets_->ListIsEmpty())
        return ResultFailure;
    presets_->ListDeleteAll();
    current_ = nullptr;
    return ResultOk;
}

Result PresetSelectorNode::RemovePreset(Preset* preset)
{
    ListPosition position = preset != nullptr && presets_ != nullptr ? presets_->ListFind(preset) : nullptr;
    if (position == nullptr)
        return ResultFailure;
    presets_->ListRemoveAt(position);
    if (current_ == preset)
        current_ = nullptr;
    delete preset;
    return ResultOk;
}

bool PresetSelectorNode::IsPresetListed(const Preset* preset) const
{
    return preset != nullptr && presets_ != nullptr && presets_->ListFind(const_cast<Preset*>(preset)) != nullptr;
}

// The name index finds the node at once; a name it does not know exactly is looked for in the
// tree. Either way only a node of the group itself counts: the summary answers for features of
// other groups too, which presets of this page do not store.
SettingNode* PresetSelectorNode::FindBelowRoot(const wchar_t* name)
{
    SettingNode* root = GetNodeParent();
    if (root == nullptr || name == nullptr)
        return nullptr;
    FeatureModel* model = GetNodeModel();
    SettingNode* found = model != nullptr ? model->FindNode(name) : nullptr;
    if (found == nullptr || !TextEquals(found->GetNodeName(), name))
        found = root->FindByName(name);
    return found != nullptr && IsBelow(found, root) ? found : nullptr;
}

bool PresetSelectorNode::IsPresetListable(Preset* preset)
{
    if (preset == nullptr || preset->GetPresetEntries()->ListIsEmpty())
        return false;
    auto* first = static_cast<PresetEntry*>(preset->GetPresetEntries()->ListGetHead());
    return first != nullptr && FindBelowRoot(first->EntryFeatureName()) != nullptr;
}

// A preset read from a file that sets nothing of this tree could never be applied or shown.
bool PresetSelectorNode::IsPresetUsable(Preset* preset)
{
    if (preset != nullptr && !preset->GetPresetEntries()->ListIsEmpty())
        return true;
    TRACE_HERE();
    Trace(TraceLevelWarning, L"preset %ls of the file sets nothing and is passed over",
          preset != nullptr ? preset->PresetName() : L"");
    return false;
}

bool PresetSelectorNode::FindPresetNameClash(const Preset* exclude, const wchar_t* name, Preset** out)
{
    if (out != nullptr)
        *out = nullptr;
    if (name == nullptr || presets_ == nullptr)
        return false;
    for (ListPosition pos = presets_->ListGetHeadPosition(); pos != nullptr;) {
        Preset* preset = presets_->ListGetNextAs<Preset>(pos);
        if (preset == nullptr || preset == exclude || preset->GetPresetNumberD() != 0)
            continue;
        if (TextEqualsNoCase(preset->PresetName(), name)) {
            if (out != nullptr)
                *out = preset;
            return true;
        }
    }
    return false;
}

// --- Comparisons ----------------------------------------------------------------------------------

Preset* PresetSelectorNode::BuildCurrentSettingsPreset()
{
    SettingNode* root = GetNodeParent();
    auto* preset = NewOrNull<Preset>(L"", 0, 1, 1, 0);
    if (preset != nullptr && root != nullptr)
        root->SaveToPreset(preset);
    return preset;
}

bool PresetSelectorNode::PresetMatchesCurrent(Preset* preset)
{
    if (preset == nullptr)
        return false;
    PtrList* entries = preset->GetPresetEntries();
    for (ListPosition pos = entries->ListGetHeadPosition(); pos != nullptr;) {
        PresetEntry* entry = entries->ListGetNextAs<PresetEntry>(pos);
        if (entry == nullptr)
            continue;
        SettingNode* node = view_ != nullptr ? view_->ContextFindFeature(entry->EntryFeatureName()) : nullptr;
        if (node == nullptr)
            return false;
        if (!entry->IsEntryNumeric()) {
            auto* text = dynamic_cast<TextFeature*>(node);
            if (text == nullptr || !TextEquals(text->GetTextValue(), entry->GetEntryText()))
                return false;
        } else if (node->GetNodeValue() != entry->GetEntryValue()) {
            return false;
        }
    }
    if (preset->GetPresetComment() == nullptr)
        return true;
    PresetEngine* engine = GetSelectorEngine();
    return engine == nullptr || !Failed(engine->SaveEnginePreset(nullptr, preset->GetPresetComment()));
}

bool PresetSelectorNode::PresetFeaturesAtDefault(Preset* preset)
{
    if (preset == nullptr)
        return false;
    PtrList* entries = preset->GetPresetEntries();
    for (ListPosition pos = entries->ListGetHeadPosition(); pos != nullptr;) {
        PresetEntry* entry = entries->ListGetNextAs<PresetEntry>(pos);
        if (entry == nullptr)
            continue;
        SettingNode* node = view_ != nullptr ? view_->ContextFindFeature(entry->EntryFeatureName()) : nullptr;
        if (node == nullptr)
            break;
        if (!entry->IsEntryNumeric()) {
            auto* text = dynamic_cast<TextFeature*>(node);
            if (text != nullptr && !TextEquals(text->GetTextValue(), text->GetDefaultText()))
                return false;
        } else if (auto* feature = dynamic_cast<Feature*>(node)) {
            if (!feature->IsFeatureAtDefault())
                return false;
        }
    }
    return true;
}

Preset* PresetSelectorNode::FindMatchingPreset()
{
    for (ListPosition pos = presets_->ListGetHeadPosition(); pos != nullptr;) {
        Preset* preset = presets_->ListGetNextAs<Preset>(pos);
        if (preset != nullptr && PresetMatchesCurrent(preset))
            return preset;
    }
    Preset* settings = BuildCurrentSettingsPreset();
    if (settings != nullptr) {
        modified_ = PresetFeaturesAtDefault(settings) ? 0 : 1;
        delete settings;
    }
    return nullptr;
}

// Asked on every change: whether presets store that feature is what the node itself puts into
// a preset, so only that node is asked, not the whole group.
bool PresetSelectorNode::PresetStoresFeature(const wchar_t* name)
{
    SettingNode* node = FindBelowRoot(name);
    if (node == nullptr || node == this)
        return false;
    Preset probe(L"", 0, 1, 1, 0);
    node->SaveToPreset(&probe);
    return probe.PresetHasEntryFor(name);
}

// --- The combo box -------------------------------------------------------------------------------

int PresetSelectorNode::ComboIndexOf(HWND combo, const Preset* preset) const
{
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (int i = 1; i < count; ++i) {
        if (SendMessageW(combo, CB_GETITEMDATA, i, 0) == reinterpret_cast<LRESULT>(preset))
            return i;
    }
    return -1;
}

void PresetSelectorNode::ShowCurrentSettingsEntry(HWND combo, bool replace)
{
    if (combo == nullptr)
        return;
    if (replace)
        SendMessageW(combo, CB_DELETESTRING, 0, 0);
    wchar_t text[ItemTextSize] = {};
    int id = modified_ != 0 && currentIndex_ == 0 ? PRESET_DEFAULTS_MODIFIED_STRING : PRESET_DEFAULTS_STRING;
    if (view_ != nullptr)
        view_->LoadResString(id, text, ItemTextSize, L"");
    if (text[0] != 0) {
        LRESULT index = SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (index >= 0)
            SendMessageW(combo, CB_SETITEMDATA, 0, 0);
    }
    SendMessageW(combo, CB_SETCURSEL, currentIndex_, 0);
}

// The chosen preset keeps its item however the list changed; an index the list no longer has
// falls back to the defaults item.
Result PresetSelectorNode::FillPresetCombo(HWND page, int id)
{
    HWND combo = GetDlgItem(page, id);
    if (combo == nullptr)
        return ResultFailure;
    SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
    Preset* chosen = nullptr;
    if (currentIndex_ > 0) {
        LRESULT data = SendMessageW(combo, CB_GETITEMDATA, currentIndex_, 0);
        if (data != CB_ERR && IsPresetListed(reinterpret_cast<Preset*>(data)))
            chosen = reinterpret_cast<Preset*>(data);
    }
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    int count = 1;
    for (ListPosition pos = presets_->ListGetHeadPosition(); pos != nullptr;) {
        Preset* preset = presets_->ListGetNextAs<Preset>(pos);
        if (!IsPresetListable(preset))
            continue;
        LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(preset->PresetName()));
        if (index < 0)
            continue;
        SendMessageW(combo, CB_SETITEMDATA, index, reinterpret_cast<LPARAM>(preset));
        if (preset == chosen)
            currentIndex_ = count;
        ++count;
    }
    if (currentIndex_ >= count)
        currentIndex_ = 0;
    ShowCurrentSettingsEntry(combo, false);
    SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(combo, nullptr, FALSE);
    return ResultOk;
}

Result PresetSelectorNode::InitPresetSelector(HWND page)
{
    page_ = page;
    Preset* matching = FindMatchingPreset();
    FillPresetCombo(page, MAINPAGE_PRESET_COMBO);
    if (matching != nullptr) {
        // Found by identity: a name search would also take an item that only begins with it.
        int index = ComboIndexOf(GetDlgItem(page, MAINPAGE_PRESET_COMBO), matching);
        if (index > 0) {
            currentIndex_ = index;
            modified_ = 0;
        }
    }
    if (Succeeded(SeedPresetsFromFile(page)))
        StorePresets();
    return ResultOk;
}

Result PresetSelectorNode::MarkPresetModified(const wchar_t* featureName)
{
    if (busy_ != 0)
        return ResultFailure;
    if (featureName != nullptr && !PresetStoresFeature(featureName))
        return ResultFailure;
    modified_ = 1;
    HWND combo = page_ != nullptr ? GetDlgItem(page_, MAINPAGE_PRESET_COMBO) : nullptr;
    if (combo != nullptr) {
        ShowCurrentSettingsEntry(combo, true);
        InvalidateRect(combo, nullptr, FALSE);
    }
    return ResultOk;
}

// --- Choosing, saving, the manager ------------------------------------------------------------

Result PresetSelectorNode::OnPresetNotify(HWND page, int id, HWND control, int code)
{
    HWND combo = GetDlgItem(page, MAINPAGE_PRESET_COMBO);
    switch (id) {
    case MAINPAGE_PRESET_COMBO:
        if (code == ComboDropDownCode || code != ComboChosenCode)
            return ResultOk;
        OnComboChosen(page, control != nullptr ? control : combo);
        return ResultOk;
    case MAINPAGE_PRESET_SAVE_BUTTON:
        if (code != BN_CLICKED)
            return ResultOk;
        return SaveCurrentAsPreset(page);
    case MAINPAGE_PRESET_MANAGER_BUTTON: {
        if (code != BN_CLICKED)
            return ResultOk;
        current_ = nullptr;
        INT_PTR answer = RunPresetDialog(page, PresetManagerKey);
        wchar_t oldText[ItemTextSize] = {};
        LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        if (index >= 0 && SendMessageW(combo, CB_GETLBTEXTLEN, index, 0) < ItemTextSize)
            SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(oldText));
        // Refills the combo: deleted presets leave it before anything draws them.
        FillPresetCombo(page, MAINPAGE_PRESET_COMBO);
        OnManagerClosed(page, combo, answer, oldText);
        return ResultOk;
    }
    default:
        return ResultOk;
    }
}

void PresetSelectorNode::OnComboChosen(HWND page, HWND combo)
{
    LRESULT chosen = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (chosen < 0 || (chosen == currentIndex_ && currentIndex_ != 0))
        return;
    // The item is held by its preset: a save in between may refill the list around it.
    LRESULT data = SendMessageW(combo, CB_GETITEMDATA, chosen, 0);
    auto* target = chosen > 0 && data != CB_ERR ? reinterpret_cast<Preset*>(data) : nullptr;
    if (target != nullptr && !IsPresetListed(target))
        return;
    if (modified_ != 0) {
        wchar_t text[ItemTextSize] = {};
        if (SendMessageW(combo, CB_GETLBTEXTLEN, currentIndex_, 0) < ItemTextSize)
            SendMessageW(combo, CB_GETLBTEXT, currentIndex_, reinterpret_cast<LPARAM>(text));
        int answer = ShowPresetMessage(page, PRESET_CHANGED_PROMPT_STRING, text, MB_YESNOCANCEL);
        if (answer == IDCANCEL) {
            SendMessageW(combo, CB_SETCURSEL, currentIndex_, 0);
            return;
        }
        if (answer == IDYES) {
            if (Failed(SaveCurrentAsPreset(page))) {
                SendMessageW(combo, CB_SETCURSEL, currentIndex_, 0);
                return;
            }
            // The preset to switch to may have been replaced by the one just saved.
            if (target != nullptr && !IsPresetListed(target))
                return;
        } else {
            modified_ = 0;
            if (currentIndex_ == 0)
                ShowCurrentSettingsEntry(combo, true);
        }
        chosen = target != nullptr ? ComboIndexOf(combo, target) : 0;
        if (chosen < 0)
            return;
    }
    currentIndex_ = static_cast<int>(chosen);
    ApplySelectedPreset(page, target);
}

void PresetSelectorNode::OnManagerClosed(HWND page, HWND combo, INT_PTR answer, const wchar_t* oldText)
{
    if (answer != IDOK)
        return;
    if (current_ != nullptr && IsPresetListed(current_)) {
        modified_ = 0;
        ApplySelectedPreset(page, current_);
        return;
    }
    Preset* same = nullptr;
    if (oldText[0] != 0 && FindPresetNameClash(nullptr, oldText, &same)) {
        int index = ComboIndexOf(combo, same);
        if (index > 0) {
            currentIndex_ = index;
            SendMessageW(combo, CB_SETCURSEL, index, 0);
            return;
        }
    }
    currentIndex_ = 0;
    Preset* settings = BuildCurrentSettingsPreset();
    modified_ = settings != nullptr && PresetFeaturesAtDefault(settings) ? 0 : 1;
    delete settings;
    ShowCurrentSettingsEntry(combo, true);
}

void PresetSelectorNode::LoadEngineComment(Preset* preset)
{
    PresetEngine* engine = GetSelectorEngine();
    if (engine == nullptr || preset == nullptr)
        return;
    preset->FreePresetComment();
    engine->LoadEnginePreset(nullptr, preset->GetPresetCommentAddress());
}

Result PresetSelectorNode::ApplySelectedPreset(HWND page, Preset* preset)
{
    busy_ = 1;
    if (preset != nullptr && IsPresetListed(preset) && GetNodeParent() != nullptr) {
        preset->ApplyPreset(GetNodeParent());
        LoadEngineComment(preset);
        modified_ = PresetMatchesCurrent(preset) ? 0 : 1;
        HWND combo = GetDlgItem(page, MAINPAGE_PRESET_COMBO);
        int index = ComboIndexOf(combo, preset);
        if (index > 0)
            currentIndex_ = index;
        SendMessageW(combo, CB_SETCURSEL, currentIndex_, 0);
    } else if (preset == nullptr) {
        ResetPresetFeatures(1);
        // A default that a constraint keeps out leaves the settings modified.
        Preset* settings = BuildCurrentSettingsPreset();
        modified_ = settings != nullptr && PresetFeaturesAtDefault(settings) ? 0 : 1;
        delete settings;
        ShowCurrentSettingsEntry(GetDlgItem(page, MAINPAGE_PRESET_COMBO), true);
    }
    busy_ = 0;
    if (GetNodeParent() != nullptr)
        GetNodeParent()->RefreshNode();
    return ResultOk;
}

// Defaults whose option a constraint blocks now may be free once the others are back at their
// defaults: those wait, and what is still blocked after a pass that reset nothing is reset as
// it is.
Result PresetSelectorNode::ResetPresetFeatures(int)
{
    int wasBusy = busy_;
    busy_ = 1;
    Preset* settings = BuildCurrentSettingsPreset();
    PtrList work;
    if (settings != nullptr) {
        PtrList* entries = settings->GetPresetEntries();
        for (ListPosition pos = entries->ListGetHeadPosition(); pos != nullptr;) {
            PresetEntry* entry = entries->ListGetNextAs<PresetEntry>(pos);
            SettingNode* node = entry != nullptr && view_ != nullptr ? view_->ContextFindFeature(entry->EntryFeatureName())
                                                                     : nullptr;
            if (node != nullptr && node != this)
                work.ListAddTail(node);
        }
    }
    while (!work.ListIsEmpty()) {
        int before = work.ListGetCount();
        for (ListPosition pos = work.ListGetHeadPosition(); pos != nullptr;) {
            ListPosition at = pos;
            SettingNode* node = work.ListGetNextAs<SettingNode>(pos);
            if (IsOptionListKind(node->GetNodeType())) {
                OptionItem* option = static_cast<Feature*>(node)->GetDefaultOption();
                OptionConstraint* active = nullptr;
                if (option != nullptr && option->FindActiveConstraint(&active))
                    continue;
            }
            node->ResetToDefault(1);
            work.ListRemoveAt(at);
        }
        if (work.ListGetCount() == before) {
            for (ListPosition pos = work.ListGetHeadPosition(); pos != nullptr;)
                work.ListGetNextAs<SettingNode>(pos)->ResetToDefault(1);
            work.ListRemoveAll();
        }
    }
    delete settings;
    busy_ = wasBusy;
    return ResultOk;
}

Result PresetSelectorNode::SaveCurrentAsPreset(HWND page)
{
    HWND combo = GetDlgItem(page, MAINPAGE_PRESET_COMBO);
    wchar_t text[ItemTextSize] = {};
    LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (index >= 0 && SendMessageW(combo, CB_GETLBTEXTLEN, index, 0) < ItemTextSize)
        SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    LRESULT data = index > 0 ? SendMessageW(combo, CB_GETITEMDATA, index, 0) : 0;
    auto* chosen = data != CB_ERR ? reinterpret_cast<Preset*>(data) : nullptr;
    if (Failed(CreatePresetWithDialog(page, text)))
        return ResultFailure;
    modified_ = 0;
    // Saving under the proposed name replaces the chosen preset.
    if (current_ != nullptr && chosen != nullptr && chosen != current_ && IsPresetListed(chosen) &&
        TextEqualsNoCase(current_->PresetName(), text))
        RemovePreset(chosen);
    Preset* saved = current_;
    currentIndex_ = 0;
    FillPresetCombo(page, MAINPAGE_PRESET_COMBO);
    StorePresets();
    ApplySelectedPreset(page, IsPresetListed(saved) ? saved : nullptr);
    return ResultOk;
}

Result PresetSelectorNode::CreatePresetWithDialog(HWND owner, const wchar_t* name)
{
    Preset* preset = BuildCurrentSettingsPreset();
    if (preset == nullptr)
        return ResultFailure;
    LoadEngineComment(preset);
    preset->SetPresetName(TextOrEmpty(name));
    current_ = preset;
    INT_PTR answer = RunPresetDialog(owner, PresetNameDialogKey);
    if (answer == IDOK && IsPresetListed(preset))
        return ResultOk;
    // Not taken: the preset never entered the list.
    if (!IsPresetListed(preset))
        delete preset;
    current_ = nullptr;
    return ResultFailure;
}

Result PresetSelectorNode::ValidatePresetName(HWND dialog, const wchar_t* name)
{
    if (name == nullptr || name[0] == 0 || current_ == nullptr)
        return ResultFailure;
    wchar_t defaults[ItemTextSize] = {};
    wchar_t modifiedText[ItemTextSize] = {};
    if (view_ != nullptr) {
        view_->LoadResString(PRESET_DEFAULTS_STRING, defaults, ItemTextSize, L"");
        view_->LoadResString(PRESET_DEFAULTS_MODIFIED_STRING, modifiedText, ItemTextSize, L"");
    }
    if (defaults[0] != 0 && TextEqualsNoCase(name, defaults)) {
        if (view_ != nullptr)
            view_->ShowResMessageBox(dialog, PRESET_NAME_IS_DEFAULTS_STRING, PRESET_CAPTION_STRING, MB_ICONERROR);
        return ResultFailure;
    }
    if (modifiedText[0] != 0 && TextEqualsNoCase(name, modifiedText)) {
        ShowPresetMessage(dialog, PRESET_NAME_IS_MODIFIED_STRING, modifiedText, MB_ICONERROR);
        return ResultFailure;
    }
    // The name becomes the preset's registry key: refused here, before anything is stored.
    if (const wchar_t* problem = PresetKeyNameProblem(name)) {
        ShowPresetRefusalOn(dialog, problem);
        return ResultFailure;
    }
    wchar_t previous[Preset::NameSize] = {};
    CopyText(previous, Preset::NameSize, current_->PresetName());
    current_->SetPresetName(name);
    Preset* other = nullptr;
    if (!TextEqualsNoCase(previous, name) && FindPresetNameClash(current_, current_->PresetName(), &other)) {
        if (ShowPresetMessage(dialog, PRESET_NAME_CLASH_STRING, current_->PresetName(), MB_YESNO) != IDYES) {
            current_->SetPresetName(previous);
            return ResultFailure;
        }
        RemovePreset(other);
        // The main combo may hold the removed preset: it is filled again before it draws.
        if (page_ != nullptr)
            FillPresetCombo(page_, MAINPAGE_PRESET_COMBO);
    }
    if (!IsCurrentPresetListed())
        AddPresetToSelector(current_, 0);
    return ResultOk;
}

Result PresetSelectorNode::DeletePresetWithConfirm(Preset* preset, HWND owner)
{
    if (preset == nullptr)
        return ResultFailure;
    if (preset->GetPresetNumberB() == 0) {
        ShowPresetMessage(owner, PRESET_NOT_DELETABLE_STRING, preset->PresetName(), MB_OK);
        return ResultFailure;
    }
    wchar_t caption[CaptionSize] = {};
    if (view_ != nullptr)
        view_->LoadResString(PRESET_DELETE_CAPTION_STRING, caption, CaptionSize, L"");
    if (MessageBoxW(owner, preset->PresetName(), caption, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return ResultFailure;
    return RemovePreset(preset);
}

int PresetSelectorNode::ShowPresetMessage(HWND owner, int stringId, const wchar_t* text, UINT flags)
{
    wchar_t format[MessageSize] = {};
    wchar_t caption[CaptionSize] = {};
    if (view_ != nullptr) {
        view_->LoadResString(stringId, format, MessageSize, MessageFallbackText);
        view_->LoadResString(PRESET_CAPTION_STRING, caption, CaptionSize, L"");
    } else {
        CopyText(format, MessageSize, MessageFallbackText);
    }
    wchar_t message[MessageSize + Preset::NameSize + ItemTextSize] = {};
    InsertMessageArgument(format, text, message, sizeof(message) / sizeof(message[0]));
    return MessageBoxW(owner, message, caption, flags);
}

void PresetSelectorNode::ShowPresetRefusal(const wchar_t* message)
{
    ShowPresetRefusalOn(page_, message);
}

void PresetSelectorNode::ShowPresetRefusalOn(HWND owner, const wchar_t* message)
{
    wchar_t caption[CaptionSize] = {};
    if (view_ != nullptr)
        view_->LoadResString(PRESET_CAPTION_STRING, caption, CaptionSize, L"");
    MessageBoxW(owner, TextOrEmpty(message), caption, MB_OK | MB_ICONERROR);
}

INT_PTR PresetSelectorNode::RunPresetDialog(HWND owner, const wchar_t* key)
{
    auto* finder = dynamic_cast<DialogResourceFinder*>(view_);
    HMODULE module = nullptr;
    uint16_t templateId = 0;
    DLGPROC procedure = nullptr;
    HWND defaultOwner = nullptr;
    if (finder == nullptr || Failed(finder->FindDialogResource(key, &module, &templateId, &procedure, &defaultOwner)) ||
        module == nullptr) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"dialog %ls not found", key);
        return -1;
    }
    return DialogBoxParamW(module, MAKEINTRESOURCEW(templateId), owner != nullptr ? owner : defaultOwner, procedure,
                           reinterpret_cast<LPARAM>(this));
}

// --- Seeding ---------------------------------------------------------------------------------------

Result PresetSelectorNode::SeedPresetsFromFile(HWND)
{
    RegistryStore* store = Store();
    if (store == nullptr || store->PresetStoreMarked() != 0)
        return ResultFailure;
    // Marked first: a missing or unreadable file is not tried again.
    store->MarkPresetStore();
    wchar_t path[PresetPathSize] = {};
    size_t size = PresetPathSize;
    if (GetNodeModel() == nullptr || Failed(GetNodeModel()->BuildComponentFileName(path, &size, 0)))
        return ResultFailure;
    if (Failed(ReplaceFileExtension(path, PresetPathSize, PresetSeedSuffix)))
        return ResultFailure;
    HFILE file = OpenPresetFile(path, false);
    if (file == HFILE_ERROR) {
        TRACE_HERE();
        Trace(TraceLevelInfo, L"no preset seed file %ls", path);
        return ResultFailure;
    }
    wchar_t name[Preset::NameSize] = {};
    while (Preset* preset = Preset::ReadPresetText(GetNodeParent(), file, name)) {
        // Two seeds of one name would share a registry key: the first one stays.
        if (!IsPresetUsable(preset) || FindPresetNameClash(nullptr, preset->PresetName(), nullptr) || Failed(AddPresetToSelector(preset, 0))) {
            TRACE_HERE();
            Trace(TraceLevelWarning, L"seed preset %ls passed over", preset->PresetName());
            delete preset;
            continue;
        }
    }
    _lclose(file);
    return ResultOk;
}

// --- Presets hold nothing of the selector -----------------------------------------------------------

Result PresetSelectorNode::SaveNamedValueToPreset(Preset*, const wchar_t*, const wchar_t*) { return ResultOk; }

Result PresetSelectorNode::SaveToPreset(Preset* preset)
{
    return CHECK_ARG(preset != nullptr) ? ResultOk : ResultFailure;
}

// --- Drawing -----------------------------------------------------------------------------------------

Result PresetSelectorNode::DrawPresetItem(HWND, const DRAWITEMSTRUCT* item)
{
    if (item == nullptr || item->itemID == static_cast<UINT>(-1) ||
        (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0 ||
        (item->CtlType != ODT_COMBOBOX && item->CtlType != ODT_LISTBOX))
        return ResultFailure;
    bool isCombo = item->CtlType == ODT_COMBOBOX;
    HWND control = item->hwndItem;
    wchar_t text[ItemTextSize] = {};
    UINT lengthMessage = isCombo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    UINT textMessage = isCombo ? CB_GETLBTEXT : LB_GETTEXT;
    if (SendMessageW(control, lengthMessage, item->itemID, 0) < ItemTextSize)
        SendMessageW(control, textMessage, item->itemID, reinterpret_cast<LPARAM>(text));
    // Only a preset that is still listed is looked at.
    auto* preset = reinterpret_cast<Preset*>(item->itemData);
    if (!IsPresetListed(preset))
        preset = nullptr;
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    bool emphasised = false;
    if (isCombo && modified_ != 0 && static_cast<int>(item->itemID) == currentIndex_) {
        if (item->itemID != 0) {
            emphasised = true;
        } else if (SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0) == 0 || !selected) {
            emphasised = true;
        } else if (view_ != nullptr) {
            // The defaults item chosen in the open list reads as what choosing it gives.
            view_->LoadResString(PRESET_DEFAULTS_STRING, text, ItemTextSize, text);
        }
    }
    bool secondKind = preset != nullptr && preset->GetPresetNumberD() == 1;
    HDC dc = item->hDC;
    HICON icon = view_ != nullptr ? view_->LoadResIcon(secondKind ? PRESET_SECOND_KIND_ICON : PRESET_ICON) : nullptr;
    HFONT font = nullptr;
    if (view_ != nullptr) {
        if (secondKind)
            font = view_->GetUiFont(emphasised ? UiFontBoldItalic : UiFontItalic);
        else if (emphasised)
            font = view_->GetUiFont(UiFontBold);
    }
    HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
    COLORREF oldText = SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    COLORREF oldBack = SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    RECT rect = item->rcItem;
    // The icon's column is cleared first, so a selection drawn before leaves nothing behind it.
    RECT iconColumn = rect;
    iconColumn.right = rect.left + PresetItemTextIndent;
    FillRect(dc, &iconColumn, GetSysColorBrush(COLOR_WINDOW));
    rect.left += PresetItemTextIndent;
    ExtTextOutW(dc, rect.left + PresetItemTextGap, rect.top, ETO_CLIPPED | ETO_OPAQUE, &rect, text,
                static_cast<UINT>(TextLength(text)), nullptr);
    if (icon != nullptr)
        DrawIconEx(dc, item->rcItem.left, item->rcItem.top, icon, PresetItemTextIndent,
                   item->rcItem.bottom - item->rcItem.top < PresetItemTextIndent ? item->rcItem.bottom - item->rcItem.top
                                                                                 : PresetItemTextIndent,
                   0, nullptr, DI_NORMAL);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
    return ResultOk;
}
