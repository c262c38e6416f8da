/*
 * Keeps a setting's list of options or its plain number, with the current and default choice, and
 * carries a change of either out to the host, the bound controls and linked nodes. The option
 * selectors look up a list position and end in SelectOption, which checks constraints, records
 * undo, stores the position and then calls PropagateSelection; plain numbers go through
 * SetFeatureValue, which has no constraint check. A clash goes to the model's conflict handler
 * instead of being stored. Current and default are positions inside the option list, so they are
 * valid only while their option stays in it. Custom paper sizes need an extra index exchanged with
 * the host.
 */
#include "model/Feature.h"

#include <windows.h>

#include <cwchar>

#include "base/Assert.h"
#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "base/TraceLog.h"
#include "model/BoundElement.h"
#include "model/ChangeRecord.h"
#include "model/ConflictHandler.h"
#include "model/FeatureModel.h"
#include "model/HostLink.h"
#include "model/ModelContext.h"
#include "model/ModelNames.h"
#include "model/ModelTexts.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "model/Preset.h"
#include "model/SelectionFlags.h"

namespace {

// Bit 15 of a 16-bit index. Usable indexes run from 0 to 0x7FFF, so 0x8003 is refused outright and
// is not read as option 3.
constexpr uint16_t OptionIndexInvalidBit = 0x8000;
static_assert(Feature::MaxOptionCount < OptionIndexInvalidBit, "an index of the last option is valid");

constexpr size_t CustomSizeNameSize = 64;

// The index of the indexed custom size of that name (compared exactly), or -1.
int IndexedCustomSizeIndex(const wchar_t* name)
{
    // Callers pass the name of the current option unchecked; with no option selected it is null
    // and counts as not being a custom size.
    if (name == nullptr) return -1;
    for (int i = 0; i < CustomSizeIndexedCount; ++i) {
        wchar_t indexed[CustomSizeNameSize] = {};
        FormatText(indexed, CustomSizeNameSize, IndexedSizeNameFormat, CustomSizeStemText, i);
        if (TextEquals(name, indexed)) return i;
    }
    return -1;
}

// A combo box whose list is dropped down would stay open over the conflict dialog.
void CloseDroppedComboList()
{
    // GetFocus sees only windows of the calling thread and gives null when none has the focus. The
    // messages are sent, not posted, so the list has closed by the time the conflict handler is
    // called.
    HWND focus = GetFocus();
    if (focus != nullptr && SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0) != 0)
        SendMessageW(focus, CB_SHOWDROPDOWN, FALSE, 0);
}

} // namespace

Feature::Feature(const wchar_t* name, const wchar_t* label, NodeTypeCode type, const wchar_t* tag,
                 FeatureModel* model, SettingNode* parent, const NodeKeyRecord* key)
    : SettingNode(name, label, type, tag, model, parent, key)
{
    // The list is made whatever the node's type: a number feature keeps the options that bound its
    // range in it, see GetValueRange.
    options_ = new PtrList(DefaultListBlockSize);
}

Feature::~Feature()
{
    // The feature owns its options, just as RemoveOptionAt deletes the one it takes out, so the
    // elements are dealt with before the list that holds them.
    if (options_ != nullptr) options_->ListDeleteAll();
    DeleteOwned(options_);
}

// ---- Options ----

Result Feature::AddOption(OptionItem* item)
{
    if (!CHECK_ARG(item != nullptr) || options_ == nullptr) return ResultFailure;
    // Indexes are 16-bit with the top bit marking an invalid one: an option past the last index
    // would share its number with "no option".
    if (optionCount_ >= MaxOptionCount) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"%ls: option past the limit of %d refused", GetNodeName(), MaxOptionCount);
        return ResultFailure;
    }
    // The feature takes the item over only when it has joined the list. After a failure nothing
    // here deletes it, so it remains the caller's.
    if (options_->ListAddTail(item) == nullptr) return ResultFailure;
    // The count must move together with the list, because GetOptionByIndex and
    // GetTypeAndOptionCount rely on it without walking the list.
    ++optionCount_;
    return ResultOk;
}

// The removed option leaves no position, constraint side or undo record behind: the list
// hands its node to the next option added, so a stale position would silently name that one.
Result Feature::RemoveOptionAt(ListPosition position)
{
    if (position == nullptr) return ResultFailure;
    if (options_ == nullptr) return ResultOk;
    OptionItem* item = options_->ListGetAtAs<OptionItem>(position);
    // Cleared without choosing a substitute: after removing the current option the feature has no
    // current option until something is selected again. The default is treated the same way.
    if (current_ == position) current_ = nullptr;
    if (default_ == position) default_ = nullptr;
    if (item != nullptr) {
        PtrList* own = item->GetOptionConstraints();
        bool namesKept = true;
        for (ListPosition pos = own != nullptr ? own->ListGetHeadPosition() : nullptr; pos != nullptr;) {
            // The call moves pos on before the constraint is touched, so the walk no longer
            // depends on the entry being handled.
            OptionConstraint* constraint = own->ListGetNextAs<OptionConstraint>(pos);
            if (constraint != nullptr && !constraint->ForgetOption(this, item, position)) namesKept = false;
        }
        // A record that lost the option's name would answer another: the load that removes it fails.
        if (!namesKept && GetNodeModel() != nullptr) GetNodeModel()->NoteAllocationFailure();
    }
    // The model is told while the item and its position still exist, since both are handed over.
    // Unlinking and deleting must therefore come last.
    if (GetNodeModel() != nullptr) GetNodeModel()->ForgetOption(this, item, position);
    options_->ListRemoveAt(position);
    --optionCount_;
    delete item;
    return ResultOk;
}

Result Feature::RemoveOption(OptionItem* item)
{
    // An item that is null or not in this list gives no position, so an option of another feature
    // is neither removed nor deleted here.
    ListPosition position = GetOptionPosition(item);
    if (position == nullptr) return ResultFailure;
    return RemoveOptionAt(position);
}

Result Feature::RemoveOptionByName(const wchar_t* name)
{
    if (!CHECK_ARG(name != nullptr)) return ResultFailure;
    if (options_ == nullptr) return ResultOk;
    for (ListPosition pos = options_->ListGetHeadPosition(); pos != nullptr;) {
        // ListGetNextAs advances pos past the option it returns, so the option's own position has
        // to be saved first. The other searches that need a position do the same.
        ListPosition current = pos;
        OptionItem* item = options_->ListGetNextAs<OptionItem>(pos);
        if (item != nullptr && item->OptionNameEquals(name)) return RemoveOptionAt(current);
    }
    // A name that is not found counts as success, because the option is absent either way;
    // RemoveOption reports failure for an item it cannot find.
    return ResultOk;
}

// Callers get no list from a range feature, as its options are limits and not choices.
PtrList* Feature::GetOptionList() { return IsRangeFeature() ? nullptr : options_; }

int32_t Feature::GetTypeAndOptionCount() const
{
    // The upper 16 bits keep the type's high part and the lower 16 carry the count: a high part of
    // 0x00020000 with 5 options gives 0x00020005. The limit in AddOption keeps the count below bit
    // 15, so it cannot spill into the type.
    int32_t high = GetNodeType() & static_cast<int32_t>(0xFFFF0000u);
    return IsRangeFeature() ? high : (high | optionCount_);
}

OptionItem* Feature::GetOptionByIndex(uint16_t index)
{
    // The invalid bit is tested on its own, so an index carrying it yields no option whatever the
    // count is.
    if (options_ == nullptr || (index & OptionIndexInvalidBit) != 0 || index >= optionCount_) return nullptr;
    return options_->ListGetAtAs<OptionItem>(options_->ListFindIndex(index));
}

OptionItem* Feature::GetOptionAtPosition(ListPosition position)
{
    if (options_ == nullptr || position == nullptr) return nullptr;
    return options_->ListGetAtAs<OptionItem>(position);
}

ListPosition Feature::GetOptionPosition(const OptionItem* item) const
{
    if (options_ == nullptr || item == nullptr) return nullptr;
    return options_->ListFind(item);
}

OptionItem* Feature::GetCurrentOption()
{
    if (IsRangeFeature() || current_ == nullptr) return nullptr;
    return GetOptionAtPosition(current_);
}

OptionItem* Feature::GetDefaultOption()
{
    if (IsRangeFeature() || default_ == nullptr) return nullptr;
    return GetOptionAtPosition(default_);
}

int Feature::GetCurrentOptionIndex() const
{
    // A feature without a selection answers -1, which SelectOptionAtIndex refuses, so the answer
    // can be passed back without selecting anything.
    if (IsRangeFeature() || current_ == nullptr || options_ == nullptr) return -1;
    return options_->ListIndexOf(current_);
}

const wchar_t* Feature::GetCurrentOptionLabel()
{
    OptionItem* option = current_ != nullptr ? GetOptionAtPosition(current_) : nullptr;
    return option != nullptr ? option->GetOptionLabel() : nullptr;
}

OptionItem* Feature::FindOption(const wchar_t* name)
{
    // Refuses range features and then searches. LookUpOptionByName does the same search without
    // the type test, for callers that make their own.
    if (!CHECK_ARG(name != nullptr) || IsRangeFeature()) return nullptr;
    return LookUpOptionByName(name);
}

OptionItem* Feature::LookUpOptionByName(const wchar_t* name)
{
    if (options_ == nullptr || name == nullptr) return nullptr;
    for (ListPosition pos = options_->ListGetHeadPosition(); pos != nullptr;) {
        OptionItem* item = options_->ListGetNextAs<OptionItem>(pos);
        if (item != nullptr && item->OptionNameEquals(name)) return item;
    }
    return nullptr;
}

OptionItem* Feature::FindOptionByLabel(const wchar_t* text)
{
    if (options_ == nullptr || text == nullptr) return nullptr;
    for (ListPosition pos = options_->ListGetHeadPosition(); pos != nullptr;) {
        OptionItem* item = options_->ListGetNextAs<OptionItem>(pos);
        if (item != nullptr && item->OptionLabelEquals(text)) return item;
    }
    return nullptr;
}

const wchar_t* Feature::GetOptionNameByValue(int32_t n)
{
    // Negative numbers are refused because -1 is what GetFeatureNodeValue answers for "no option
    // selected"; looking it up must not find an option.
    if (IsValueType(GetNodeType()) || IsStaticFeature() || options_ == nullptr || n < 0) return nullptr;
    for (ListPosition pos = options_->ListGetHeadPosition(); pos != nullptr;) {
        OptionItem* item = options_->ListGetNextAs<OptionItem>(pos);
        // Several options may share a value, as the custom paper sizes do. The first in list order
        // wins, so value to name and back need not return the option that was selected.
        if (item == nullptr || item->GetOptionValue() != n) continue;
        const wchar_t* name = item->GetOptionName();
        if (name != nullptr && item->OptionNameEquals(name)) return name;
    }
    return nullptr;
}

Result Feature::GetOptionValueByName(const wchar_t* name, int32_t* value)
{
    if (IsValueType(GetNodeType()) || IsStaticFeature() || value == nullptr) return ResultFailure;
    OptionItem* item = LookUpOptionByName(name);
    // On failure the output is left untouched, so a caller must set its own fallback beforehand or
    // test the result.
    if (item == nullptr) return ResultFailure;
    *value = item->GetOptionValue();
    return ResultOk;
}

const wchar_t* Feature::GetFeatureCurrentOptionName()
{
    if (IsValueType(GetNodeType()) || IsStaticFeature()) return nullptr;
    OptionItem* option = GetCurrentOption();
    return option != nullptr ? option->GetOptionName() : nullptr;
}

bool Feature::IsFeatureNamed(const wchar_t* text) const
{
    if (!CHECK_ARG(text != nullptr)) return false;
    return TextEqualsNoCase(GetNodeName(), text);
}

// ---- Values ----

int32_t Feature::GetFeatureNodeValue()
{
    if (IsValueType(GetNodeType())) return value_;
    if (IsStaticFeature()) return 0;
    OptionItem* option = GetOptionAtPosition(current_);
    // An option feature with nothing selected gives -1, while GetFeatureValue gives 0 in that
    // case. Use this one where "no selection" has to be told apart from an option whose value is
    // 0.
    return option != nullptr ? option->GetOptionValue() : -1;
}

int32_t Feature::GetDefaultNodeValue()
{
    if (IsValueType(GetNodeType())) return defaultValue_;
    if (IsStaticFeature()) return 0;
    OptionItem* option = GetOptionAtPosition(default_);
    return option != nullptr ? option->GetOptionValue() : -1;
}

int32_t Feature::GetFeatureValue()
{
    if (IsRangeFeature()) return value_;
    OptionItem* option = GetOptionAtPosition(current_);
    return option != nullptr ? option->GetOptionValue() : 0;
}

// A number feature made through the extension API may have no options yet.
bool Feature::GetValueRange(int32_t* minimum, int32_t* maximum)
{
    // Reads the limits from the first and last option, so the list must run from the lowest to the
    // highest value. Options 1 and 999 give the range 1 to 999; a single option gives a range of
    // one value. On false the outputs are not written.
    if (IsStaticFeature() || options_ == nullptr || options_->ListIsEmpty()) return false;
    if (!CHECK_ARG(minimum != nullptr) || !CHECK_ARG(maximum != nullptr)) return false;
    *minimum = static_cast<OptionItem*>(options_->ListGetHead())->GetOptionValue();
    *maximum = static_cast<OptionItem*>(options_->ListGetTail())->GetOptionValue();
    return true;
}

bool Feature::IsFeatureAtDefault() const
{
    if (IsValueType(GetNodeType())) return value_ == defaultValue_;
    if (IsStaticFeature()) return true;
    // Compares positions and not option values, so two options that share a value still count as
    // different. With neither a current nor a default option both are null and the feature counts
    // as being at its default.
    return current_ == default_;
}

// ---- Defaults ----

Result Feature::SetFeatureDefault(OptionItem* item)
{
    // A static feature accepts the call and ignores it. SetDefaultOption, by contrast, tests for
    // range features and reports failure for them.
    if (IsStaticFeature()) return ResultOk;
    ListPosition position = GetOptionPosition(item);
    if (position == nullptr) return ResultFailure;
    default_ = position;
    return ResultOk;
}

Result Feature::SetFeatureDefaultValue(int32_t value)
{
    if (IsStaticFeature()) return ResultOk;
    // Stored for any type that is not static, but only value types read it back; for option
    // features the default is the position in default_.
    defaultValue_ = value;
    return ResultOk;
}

Result Feature::SetDefaultOption(OptionItem* item)
{
    if (IsRangeFeature() || item == nullptr) return ResultFailure;
    ListPosition position = GetOptionPosition(item);
    if (position == nullptr) return ResultFailure;
    default_ = position;
    return ResultOk;
}

Result Feature::SetDefaultByValue(int32_t n)
{
    if (IsValueType(GetNodeType())) {
        defaultValue_ = n;
        return ResultOk;
    }
    if (IsStaticFeature()) return ResultOk;
    if (n < 0) return ResultFailure;
    if (options_ == nullptr) return ResultOk;
    for (ListPosition pos = options_->ListGetHeadPosition(); pos != nullptr;) {
        ListPosition current = pos;
        OptionItem* item = options_->ListGetNextAs<OptionItem>(pos);
        if (item != nullptr && item->GetOptionValue() == n) {
            default_ = current;
            break;
        }
    }
    // When no option has the value the earlier default stays and the call still succeeds, so
    // success does not prove that the default changed.
    return ResultOk;
}

// ---- Selection ----

Result Feature::SelectOption(ListPosition position, int flags)
{
    if (!CHECK_ARG(position != nullptr) || options_ == nullptr) return ResultFailure;
    OptionItem* option = options_->ListGetAtAs<OptionItem>(position);
    if (option == nullptr) return ResultFailure;

    // The check comes before anything is stored or recorded. On a clash this method leaves
    // current_ alone and returns the handler's result; any change then comes from the resolution
    // itself.
    if ((flags & SelectSkipCheck) == 0) {
        bool refused = false;
        OptionConstraint* violated = FindViolatedConstraint(option, &refused);
        if (refused) return ResultFailure;
        if (violated != nullptr) return ResolveConflict(violated);
    }

    // Opened before the comparison with the current position, so picking the option that is
    // already current opens the gate too.
    OpenCommandGateFor();
    if (position != current_ || (flags & SelectEvenIfUnchanged) != 0) {
        // Without its undo record the change could not be taken back: it is not made.
        if (Failed(RecordOptionChange(current_, position, flags))) return ResultFailure;
        // The position is stored before propagating, because the steps that follow read the
        // current option from the feature. Their result is not looked at: a failed host write does
        // not take the selection back.
        current_ = position;
        PropagateSelection(flags);
    }
    return ResultOk;
}

// A clash whose record could not be made (no memory) refuses the choice: it is never taken as
// no clash.
OptionConstraint* Feature::FindViolatedConstraint(OptionItem* option, bool* refused)
{
    OptionConstraint* violated = nullptr;
    // Page exceptions are asked first, and the option's own constraints only when those do not
    // clash. A clash without a constraint sets refused, so a null answer alone does not mean that
    // the option is allowed.
    if (CheckConstraints(option, &violated)) {
        *refused = violated == nullptr;
        return violated;
    }
    if (option->FindActiveConstraint(&violated)) return violated;
    return nullptr;
}

// Without a conflict handler nothing can be resolved, so the request is refused: a conflicting
// selection is never taken silently.
Result Feature::ResolveConflict(OptionConstraint* violated)
{
    FeatureModel* model = GetNodeModel();
    ConflictHandler* handler = model != nullptr ? model->GetConflictHandler() : nullptr;
    Result result = ResultFailure;
    if (handler != nullptr) {
        CloseDroppedComboList();
        result = handler->ResolveSelectionConflict(violated);
        // An accepted resolution opens the gate whatever the feature's type: the dialog may
        // have been reached from any control, and its click must not leave the gate shut.
        if (result == ResultConflictResolved) OpenCommandGate();
    } else {
        TRACE_HERE();
        Trace(TraceLevelInfo, L"selection of %ls refused: conflicts with %ls", GetNodeName(),
              violated->GetConstraintFeatureNameB());
    }
    // A flag of 0 marks a constraint made just for this request by CheckConstraints. It is deleted
    // only here, after the handler and the trace have finished with it; the others belong to their
    // lists and must survive.
    if (violated->GetConstraintOwnedFlag() == 0) delete violated;
    return result;
}

void Feature::OpenCommandGateFor()
{
    if (GetNodeType() == NodeTypePickOne) OpenCommandGate();
}

void Feature::OpenCommandGate()
{
    ModelContext* context = GetNodeModel() != nullptr ? GetNodeModel()->GetModelContext() : nullptr;
    if (context != nullptr) context->SetCommandGate(1);
}

// Records exist only while a change set is open; none is made for nothing.
Result Feature::RecordOptionChange(ListPosition oldPosition, ListPosition newPosition, int flags)
{
    FeatureModel* model = GetNodeModel();
    // Success here also means that no record was wanted. Callers can therefore stop on failure
    // alone, which occurs only when a wanted record could not be added.
    if ((flags & SelectNoUndo) != 0 || model == nullptr || !model->HasOpenChangeSet()) return ResultOk;
    return model->RecordChange(new (std::nothrow) ChangeRecord(this, oldPosition, newPosition));
}

Result Feature::SelectOptionItem(OptionItem* item, int flags)
{
    if (IsRangeFeature() || item == nullptr) return ResultFailure;
    ListPosition position = GetOptionPosition(item);
    if (position == nullptr) return ResultFailure;
    return SelectOption(position, flags);
}

Result Feature::SelectOptionAtPosition(ListPosition position, int flags)
{
    if (IsRangeFeature()) return ResultFailure;
    return SelectOption(position, flags);
}

Result Feature::SelectOptionAtIndex(int index, int flags)
{
    // The count is not consulted: an index past the end finds no position and is refused below.
    if (index < 0 || options_ == nullptr) return ResultFailure;
    ListPosition position = options_->ListFindIndex(index);
    if (position == nullptr) return ResultFailure;
    return SelectOption(position, flags);
}

Result Feature::SelectOptionByName(const wchar_t* name, int flags)
{
    if (!CHECK_ARG(name != nullptr) || IsRangeFeature() || options_ == nullptr) return ResultFailure;
    for (ListPosition pos = options_->ListGetHeadPosition(); pos != nullptr;) {
        ListPosition current = pos;
        OptionItem* item = options_->ListGetNextAs<OptionItem>(pos);
        if (item != nullptr && item->OptionNameEquals(name)) return SelectOption(current, flags);
    }
    return ResultFailure;
}

Result Feature::SelectOptionByValue(int32_t n, int flags)
{
    // Value types take the number as it is. For them a negative number is allowed, while for
    // options it is refused before the search.
    if (IsValueType(GetNodeType())) return SetFeatureValue(n, flags);
    if (IsStaticFeature()) return ResultOk;
    if (n < 0 || options_ == nullptr) return ResultFailure;
    for (ListPosition pos = options_->ListGetHeadPosition(); pos != nullptr;) {
        ListPosition current = pos;
        OptionItem* item = options_->ListGetNextAs<OptionItem>(pos);
        if (item != nullptr && item->GetOptionValue() == n) return SelectOption(current, flags);
    }
    return ResultFailure;
}

Result Feature::SetFeatureValue(int32_t value, int flags)
{
    if (IsStaticFeature()) return ResultFailure;
    // An unchanged number makes no undo record and is not propagated. The number is not held
    // against the range either; ValidateValueRange does that separately.
    if (value == value_) return ResultOk;
    FeatureModel* model = GetNodeModel();
    // The record needs the old number, so it is made before value_ is overwritten. If it fails,
    // the feature keeps its old number and nothing is propagated.
    if ((flags & SelectNoUndo) == 0 && model != nullptr && model->HasOpenChangeSet() &&
        Failed(model->RecordChange(ChangeRecord::ChangeRecordForValue(this, value_, value))))
        return ResultFailure;
    value_ = value;
    PropagateSelection(flags);
    return ResultOk;
}

Result Feature::SetCurrentPosition(ListPosition position, int flags)
{
    // Unlike SelectOption, this checks no constraints, leaves the command gate alone and reports
    // failure when the position is already current.
    if (position == current_) return ResultFailure;
    if (GetOptionAtPosition(position) == nullptr) return ResultFailure;
    if (Failed(RecordOptionChange(current_, position, flags))) return ResultFailure;
    current_ = position;
    PropagateSelection(flags);
    return ResultOk;
}

// The page-exception feature may be missing (a description without page exceptions): then
// nothing can clash with it.
bool Feature::CheckConstraints(OptionItem* option, OptionConstraint** out)
{
    FeatureModel* model = GetNodeModel();
    PageExceptionCheck* check = model != nullptr ? model->GetPageExceptionCheck() : nullptr;
    // Without a model there is no check object either, so passing this line also proves that model
    // can be used below.
    if (check == nullptr || option == nullptr || !check->ClashesWithPageExceptions(this, option)) return false;
    Feature* pageFeature = model->FindFeature(PageExceptionFeatureName);
    if (pageFeature == nullptr) return false;
    // A caller that only wants the yes or no passes no output, and then no temporary constraint is
    // built.
    if (out == nullptr) return true;

    OptionItem* pageOption = pageFeature->GetCurrentOption();
    auto* temporary = OptionConstraint::NewOptionConstraint(pageFeature->GetNodeName(),
                                                            pageOption != nullptr ? pageOption->GetOptionName() : nullptr,
                                                            GetNodeName(), option->GetOptionName());
    *out = temporary;
    // Still reports the clash although the constraint could not be made. FindViolatedConstraint
    // turns this true with a null output into a refusal.
    if (temporary == nullptr) return true;
    temporary->SetConstraintFeatureA(this);
    temporary->SetConstraintOptionA(option);
    temporary->SetConstraintOptionPosA(GetOptionPosition(option));
    temporary->SetConstraintFeatureB(pageFeature);
    temporary->SetConstraintOptionB(pageOption);
    temporary->SetConstraintOptionPosB(pageFeature->GetCurrentPosition());
    // Flag 0 hands the constraint to the receiver: ResolveConflict deletes it once the conflict
    // has been dealt with.
    temporary->SetConstraintOwnedFlag(0);
    temporary->SetConstraintResolvable(1);
    temporary->SetConstraintLinkFlag(0);
    return true;
}

// Runs exactly the steps of the flags. Refresh also runs the links, and both refresh and
// write notify, so 7 notifies twice and runs the links twice.
Result Feature::PropagateSelection(int flags)
{
    if (IsStaticFeature()) return ResultOk;
    if (IsOptionType(GetNodeType()) && current_ == nullptr) return ResultFailure;

    // The custom size step runs ahead of the host write, refresh and links, so in the reading
    // direction those already see the custom size that the host's index picked. The two directions
    // exclude each other.
    if ((flags & SelectReadCustomSize) != 0)
        (void)PullFormattedOptionFromHost();
    else
        (void)PushFormattedOptionToHost(flags);

    Result result = ResultFailure;
    if ((flags & SelectWriteHost) != 0) {
        result = GetNodeModel() != nullptr ? GetNodeModel()->PushFeatureToHost(this) : ResultFailure;
        NotifyNodeChanged();
    }
    if ((flags & SelectRefresh) != 0) {
        RefreshNode();
        NotifyNodeChanged();
    }
    // The answer is that of the links when they run, otherwise that of the host write. The
    // selection methods in this class disregard it.
    if ((flags & SelectUpdateLinks) != 0) return UpdateNodeLinks();
    return result;
}

// ---- Custom paper sizes ----

// All custom sizes share the paper size's value, so the host keeps which one is chosen apart
// from it; that index passes only while the host offers its custom sizes.
bool Feature::CustomSizeStepApplies()
{
    if (!IsFeatureNamed(PaperSizeFeatureName)) return false;
    ModelContext* context = GetNodeModel() != nullptr ? GetNodeModel()->GetModelContext() : nullptr;
    return context != nullptr && context->IsExtraOptionAvailable() != 0;
}

// Only a selection that writes to the host passes the index on: silent, trial and re-read
// selections leave the host alone.
Result Feature::PushFormattedOptionToHost(int flags)
{
    if ((flags & SelectWriteHost) == 0 || !CustomSizeStepApplies()) return ResultOk;
    // An option that is not an indexed custom size gives -1 and sends nothing, so the index held
    // by the host stays as it was.
    int index = IndexedCustomSizeIndex(GetFeatureCurrentOptionName());
    // The model is used without a test because CustomSizeStepApplies is true only when there is
    // one.
    HostLink* host = GetNodeModel()->GetHostLink();
    if (index < 0 || host == nullptr) return ResultOk;
    (void)host->HostSetNumber(CustomSizeIndexNumberId, index);
    return ResultOk;
}

// The host's value selected the first custom size; the host's index says which one it is. A
// failed read or an index out of range selects nothing. The re-selection runs while values are
// read from the host, so it neither checks constraints (no conflict dialog) nor records undo.
Result Feature::PullFormattedOptionFromHost()
{
    if (!CustomSizeStepApplies()) return ResultOk;
    HostLink* host = GetNodeModel()->GetHostLink();
    if (host == nullptr) return ResultOk;
    const wchar_t* current = GetFeatureCurrentOptionName();
    wchar_t name[CustomSizeNameSize] = {};
    int32_t index = -1;
    if (GetNodeModel()->GetSettingC() != 0) {
        FormatText(name, CustomSizeNameSize, PlainSizeNameFormat, CustomSizeStemText);
        // In this mode only the plain name without an index marks a custom size; any other current
        // option means there is nothing to correct.
        if (current == nullptr || !TextEquals(current, name)) return ResultOk;
        if (Failed(host->HostGetCodedNumber(CustomSizeIndexCode, &index, 0))) return ResultOk;
    } else {
        if (IndexedCustomSizeIndex(current) < 0) return ResultOk;
        if (Failed(host->HostGetNumber(CustomSizeIndexNumberId, &index, 0))) return ResultOk;
        // Valid indexes are 0 to CustomSizeIndexedCount - 1, the same numbers that
        // IndexedCustomSizeIndex tries, so the name built below has the form it recognises.
        if (index < 0 || index >= CustomSizeIndexedCount) return ResultOk;
        FormatText(name, CustomSizeNameSize, IndexedSizeNameFormat, CustomSizeStemText, index);
    }
    (void)SelectOptionByName(name, SelectSilent);
    return ResultOk;
}

// ---- Reset and validation ----

Result Feature::ResetFeatureToDefault(int flag)
{
    // The flag picks only how the change is announced, not what it is changed to. Both ways go
    // through the usual setters, so whether constraints are checked and undo is recorded depends
    // on the chosen flag set.
    int flags = flag != 0 ? SelectReset : SelectUserChange;
    if (IsValueType(GetNodeType())) return SetFeatureValue(defaultValue_, flags);
    if (IsStaticFeature()) return ResultOk;
    if (default_ == nullptr) return ResultFailure;
    return SelectOption(default_, flags);
}

Result Feature::ValidateValueRange()
{
    if (!IsValueType(GetNodeType())) return ResultOk;
    int32_t minimum = 0;
    int32_t maximum = 0;
    // A feature without options has no limits to break, so any number passes.
    if (!GetValueRange(&minimum, &maximum)) return ResultOk;
    // Both limits are allowed: with 1 to 999, the value 999 passes and 1000 is reported. The value
    // is not corrected; the user is shown the message and led to the control.
    if (minimum <= value_ && value_ <= maximum) return ResultOk;
    ShowRangeMessage(minimum, maximum);
    RevealControl();
    return ResultFailure;
}

void Feature::ShowRangeMessage(int32_t minimum, int32_t maximum)
{
    wchar_t lead[64];
    wchar_t andText[32];
    wchar_t between[32];
    wchar_t caption[64];
    ModelContext* context = GetNodeModel() != nullptr ? GetNodeModel()->GetModelContext() : nullptr;
    // Without a context no resource strings can be loaded, so the built-in texts fill the same
    // four buffers and the message can still be shown.
    if (context != nullptr) {
        context->LoadResString(RangeLeadStringId, lead, 64, RangeFallbackText3);
        context->LoadResString(RangeAndStringId, andText, 32, RangeFallbackText2);
        context->LoadResString(RangeBetweenStringId, between, 32, RangeFallbackText1);
        context->LoadResString(RangeCaptionStringId, caption, 64, ErrorCaptionText);
    } else {
        CopyText(lead, 64, RangeFallbackText3);
        CopyText(andText, 32, RangeFallbackText2);
        CopyText(between, 32, RangeFallbackText1);
        CopyText(caption, 64, ErrorCaptionText);
    }
    wchar_t message[256];
    FormatText(message, 256, RangeMessageFormat, lead, GetNodeLabel(), between, minimum, andText, maximum);
    // With no owner window the message box is still shown, but it then disables no page while it
    // is open.
    HWND owner = context != nullptr ? context->GetActivePageWindow() : nullptr;
    MessageBoxW(owner, message, caption, MB_ICONERROR);
}

void Feature::RevealControl()
{
    if (IsFeatureNamed(CountFeatureName)) {
        ForwardToBinding(this);
        return;
    }
    // A feature that is bound to no control has nothing to reveal.
    if (binding_ != nullptr) binding_->RevealInSection(this);
}

void InitFeatureOptionPair(FeatureOptionPair* pair, Feature* feature, OptionItem* option)
{
    if (!CHECK_ARG(pair != nullptr)) return;
    pair->feature = feature;
    pair->option = option;
}

// ---- Presets ----

Result Feature::SaveFeatureToPreset(Preset* preset)
{
    if (!CHECK_ARG(preset != nullptr)) return ResultFailure;
    return preset->AddPresetEntry(GetNodeName(), GetNodeValue(), IsFeatureAtDefault() ? 1 : 0);
}

// The default mark is the feature's own state now, not the file's.
Result Feature::SaveNamedFeatureValueToPreset(Preset* preset, const wchar_t* name, const wchar_t* valueText)
{
    if (!CHECK_ARG(preset != nullptr)) return ResultFailure;
    int32_t value = 0;
    // The text is tried as an option name first and only then as a number. With no option called
    // "12" the text "12" is stored as 12; a text that is neither, or no text, is stored as 0.
    // Value types have no option names to match, so their texts go straight to the number scan.
    if (valueText != nullptr && Failed(GetOptionValueByName(valueText, &value))) {
        int scanned = 0;
        value = swscanf(valueText, NumberScanFormat, &scanned) == 1 ? scanned : 0;
    }
    return preset->AddPresetEntry(name, value, IsFeatureAtDefault() ? 1 : 0);
}
