#include "model/Preset.h"

#include <cwchar>

#include "base/BoundaryGuard.h"
#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/GlobalBuffers.h"
#include "model/Feature.h"
#include "model/OptionItem.h"
#include "model/PresetEntry.h"
#include "model/PresetTexts.h"
#include "model/RegistryNames.h"
#include "model/SelectionFlags.h"
#include "model/SettingNode.h"
#include "model/TextFeature.h"

namespace {

void ApplyLiteral(TextFeature* text, const PresetEntry* entry)
{
    text->SetTextValue(entry->GetEntryText());
    text->RefreshNode();
}

} // namespace

Preset::Preset(const wchar_t* name, uint16_t numberA, int32_t numberB, int32_t numberC, int32_t numberD)
    : numberA_(numberA), numberB_(numberB), numberC_(numberC), numberD_(numberD)
{
    CHECK_ARG(name != nullptr);
    CopyText(name_, NameSize, name);
    entries_ = new PtrList(DefaultListBlockSize);
}

Preset::~Preset()
{
    if (entries_ != nullptr) entries_->ListDeleteAll();
    DeleteOwned(entries_);
    FreePresetComment();
}

// Does not look for an entry of the same name: a second one is appended, FindPresetEntry returns
// the earlier, and ApplyPreset works through both in list order.
Result Preset::AddPresetEntry(const wchar_t* featureName, int32_t value, int mark)
{
    if (!CHECK_ARG(featureName != nullptr)) return ResultFailure;
    auto* entry = NewOrNull<PresetEntry>(featureName);
    if (entry == nullptr) return ResultFailure;
    entry->SetEntryValue(value, mark);
    return AppendPresetEntry(entry);
}

Result Preset::AddPresetTextEntry(const wchar_t* featureName, const wchar_t* text, int mark)
{
    if (!CHECK_ARG(featureName != nullptr)) return ResultFailure;
    auto* entry = NewOrNull<PresetEntry>(featureName);
    if (entry == nullptr) return ResultFailure;
    if (Failed(entry->SetEntryText(text, mark))) {
        // The entry is not in the list yet, so nothing else would free it.
        delete entry;
        return ResultFailure;
    }
    return AppendPresetEntry(entry);
}

// The list keeps the pointer itself, so the caller must not delete the entry after success.
Result Preset::AppendPresetEntry(PresetEntry* entry)
{
    if (!CHECK_ARG(entry != nullptr)) return ResultFailure;
    entries_->ListAddTail(entry);
    return ResultOk;
}

Result Preset::GetPresetName(wchar_t* buffer, size_t bufferSize) const
{
    if (!CHECK_ARG(buffer != nullptr && bufferSize > 0)) return ResultFailure;
    CopyText(buffer, bufferSize, name_);
    return ResultOk;
}

Result Preset::SetPresetName(const wchar_t* name)
{
    if (!CHECK_ARG(name != nullptr)) return ResultFailure;
    CopyText(name_, NameSize, name);
    return ResultOk;
}

PresetEntry* Preset::FindPresetEntry(const wchar_t* featureName)
{
    for (ListPosition pos = entries_->ListGetHeadPosition(); pos != nullptr;) {
        PresetEntry* entry = entries_->ListGetNextAs<PresetEntry>(pos);
        if (entry != nullptr && entry->EntryNameEquals(featureName)) return entry;
    }
    return nullptr;
}

// Looks at the first entry alone; later ones may still name features the tree lacks, which the
// passes skip.
bool Preset::FirstEntryFeatureExists(SettingNode* root)
{
    if (root == nullptr || entries_->ListIsEmpty()) return false;
    auto* first = static_cast<PresetEntry*>(entries_->ListGetHead());
    return first != nullptr && root->FindByName(first->EntryFeatureName()) != nullptr;
}

void Preset::FreePresetComment()
{
    FreeGlobalBuffer(comment_);
    comment_ = nullptr;
}

Result Preset::SetPresetComment(const wchar_t* text)
{
    // The old comment goes first, so it is lost even when the allocation fails, and text must not
    // point into it. An empty text leaves the preset without a comment.
    FreePresetComment();
    size_t length = TextLength(text);
    if (length == 0) return ResultOk;
    comment_ = AllocWideBuffer(length + 1);
    if (comment_ == nullptr) return ResultFailure;
    CopyText(comment_, length + 1, text);
    return ResultOk;
}

// Trial passes select each value without the constraint check and keep it only when its option
// is not blocked by the others' current options; a value that is blocked now may be free once
// another entry has been applied, so passes repeat while one of them took a new value. What is
// still blocked then goes through the normal check, and so through conflict resolution.
Result Preset::ApplyPreset(SettingNode* root)
{
    if (!CHECK_ARG(root != nullptr)) return ResultFailure;
    // Ends because a pass returns true only after marking an entry, and marked entries are
    // skipped: n entries take at most n + 1 passes.
    while (RunTrialPass(root)) {
    }
    RunFinalPass(root);
    return ResultOk;
}

// Suppose A stands before B and is blocked only by B's current option. Pass 1 leaves A and takes
// B, pass 2 finds A free and takes it, and pass 3 takes nothing and returns false.
bool Preset::RunTrialPass(SettingNode* root)
{
    bool selectedNew = false;
    for (ListPosition pos = entries_->ListGetHeadPosition(); pos != nullptr;) {
        PresetEntry* entry = entries_->ListGetNextAs<PresetEntry>(pos);
        if (entry == nullptr || entry->IsEntryApplied()) continue;
        SettingNode* node = root->FindByName(entry->EntryFeatureName());
        if (node == nullptr) continue;
        if (!entry->IsEntryNumeric()) {
            auto* text = dynamic_cast<TextFeature*>(node);
            if (text == nullptr) continue;
            ApplyLiteral(text, entry);
            entry->SetEntryApplied(true);
            continue;
        }
        auto* feature = dynamic_cast<Feature*>(node);
        if (feature == nullptr) continue;
        int32_t wanted = entry->GetEntryValue();
        int32_t current = feature->GetNodeValue();
        if (wanted == current) {
            entry->SetEntryApplied(true);
            continue;
        }
        // Selected for a moment so that GetCurrentOption yields the option to test; if there is
        // none, the value counts as free.
        feature->SelectOptionByValue(wanted, SelectPresetTrial);
        OptionItem* option = feature->GetCurrentOption();
        OptionConstraint* active = nullptr;
        bool blocked = option != nullptr && option->FindActiveConstraint(&active);
        // Put back before the decision, so a blocked entry leaves the feature at its old value and
        // a free one is selected anew from there.
        feature->SelectOptionByValue(current, SelectPresetTrial);
        if (blocked) continue;
        feature->SelectOptionByValue(wanted, SelectUserChange);
        entry->SetEntryApplied(true);
        selectedNew = true;
    }
    return selectedNew;
}

void Preset::RunFinalPass(SettingNode* root)
{
    for (ListPosition pos = entries_->ListGetHeadPosition(); pos != nullptr;) {
        PresetEntry* entry = entries_->ListGetNextAs<PresetEntry>(pos);
        if (entry == nullptr) continue;
        if (entry->IsEntryApplied()) {
            // Without this the trial passes of the next ApplyPreset would skip the entry.
            entry->SetEntryApplied(false);
            continue;
        }
        SettingNode* node = root->FindByName(entry->EntryFeatureName());
        if (node == nullptr) continue;
        if (!entry->IsEntryNumeric()) {
            if (auto* text = dynamic_cast<TextFeature*>(node)) ApplyLiteral(text, entry);
            continue;
        }
        if (auto* feature = dynamic_cast<Feature*>(node))
            feature->SelectOptionByValue(entry->GetEntryValue(), SelectUserChange);
    }
}

// A key name of blanks only cannot be told from another by a person, and control characters
// cannot be typed back: both would leave a preset that nobody can choose again by name.
const wchar_t* PresetKeyNameProblem(const wchar_t* name)
{
    if (name == nullptr || name[0] == 0) return PresetNameEmptyText;
    if (wcsstr(name, BackslashText) != nullptr) return PresetNameBackslashText;
    bool onlyBlanks = true;
    for (const wchar_t* c = name; *c != 0; ++c) {
        if (*c < PresetNameFirstPrintable || *c == PresetNameDeleteChar) return PresetNameControlText;
        if (*c != L' ') onlyBlanks = false;
    }
    return onlyBlanks ? PresetNameBlankText : nullptr;
}
