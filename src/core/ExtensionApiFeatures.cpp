// The extension API's exports on features, options and constraints: thin calls into the
// settings model. Each checks its pointers first (ExtensionApiChecks) and answers its own fixed
// failure value; a node of a kind the call does not apply to is refused, never cast.

#include <windows.h>

#include <cstdint>
#include <new>

#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "base/ExtensionApiNames.h"
#include "core/ExtensionApiChecks.h"
#include "core/PrinterUiContext.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureModel.h"
#include "model/NamedOption.h"
#include "model/NodeTypes.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "model/TextFeature.h"
#include "view/UiElement.h"

namespace {

// Answer of the number exports for a refused node. It travels in the same return value as real
// numbers, so a node whose value is -1 looks the same to the caller.
constexpr int32_t NoValue = -1;

// The cast looks at the object's real class: a node that is not a Feature comes out as null, which
// the exports below turn into their failure value. A null node gives null as well.
Feature* AsFeature(SettingNode* node) { return dynamic_cast<Feature*>(node); }

// Both the type number and the class must say text before the node is used as one. The type is
// read through the node, so the node must not be null; the exports below run ApiArgument first.
TextFeature* AsTextFeature(SettingNode* node)
{
    return node->GetNodeType() == NodeTypeText ? dynamic_cast<TextFeature*>(node) : nullptr;
}

// Names and labels go into the caller's fixed buffer, cut and terminated whatever their length.
Result CopyToNameBuffer(wchar_t* buffer, const wchar_t* text)
{
    // The size is not a parameter, so the caller's buffer must have room for ApiNameBufferSize
    // characters. A null text is replaced before the copy, so CopyText gets a real source each
    // time.
    CopyText(buffer, ApiNameBufferSize, text != nullptr ? text : L"");
    return ResultOk;
}

// The kinds of node a plain Feature stands for; text, static and plain nodes have classes of
// their own, and a Feature made for them would be read later as one of those.
bool IsFeatureKind(int32_t type)
{
    return IsOptionType(type) || IsValueType(type);
}

// Looks in one direction only: it walks the constraints kept by the named option of the first
// feature and compares their B side with the other pair. A constraint kept only by the other
// option is not found from here. Null means that the feature, the option or a matching constraint
// is missing; of several matches the first in the list wins.
OptionConstraint* FindConstraintBetween(PrinterUiContext* context, const wchar_t* featureName,
                                        const wchar_t* optionName, const wchar_t* otherFeature,
                                        const wchar_t* otherOption)
{
    // The lookup can answer null or a node that is not a Feature; AsFeature folds both into one
    // null test.
    Feature* feature = AsFeature(context->ContextFindFeature(featureName));
    if (feature == nullptr) return nullptr;
    OptionItem* option = feature->LookUpOptionByName(optionName);
    if (option == nullptr) return nullptr;
    PtrList* constraints = option->GetOptionConstraints();
    // The loop header has no step because ListGetNextAs moves pos on itself; the walk ends when
    // pos becomes null.
    for (ListPosition pos = constraints->ListGetHeadPosition(); pos != nullptr;) {
        auto* constraint = constraints->ListGetNextAs<OptionConstraint>(pos);
        const wchar_t* nameB = constraint->GetConstraintFeatureNameB();
        const wchar_t* optionB = constraint->GetConstraintOptionNameB();
        // Names are tested for null before they are compared, so a constraint with an incomplete B
        // side is passed over. lstrcmpiW ignores case: "Duplex" matches "duplex". Both names must
        // match on the same constraint.
        if (nameB != nullptr && optionB != nullptr && lstrcmpiW(nameB, otherFeature) == 0 &&
            lstrcmpiW(optionB, otherOption) == 0)
            return constraint;
    }
    return nullptr;
}

} // namespace

extern "C" {

// Exported from whichever module holds this code (the library, or a test program that links
// it), so that the customisation library finds them in the module it is handed.

__declspec(dllexport) SettingNode* WINAPI ApiFindFeature(PrinterUiContext* context, const wchar_t* name)
{
    // The lambda spells out its return type because one path returns nullptr and another a
    // SettingNode*; the compiler could not deduce one type from both. The exports below that write
    // "-> Type" and return a bare nullptr do it for the same reason.
    return GuardBoundary(ApiFindFeatureExportName, static_cast<SettingNode*>(nullptr), [&]() -> SettingNode* {
        if (!ApiArgument(context != nullptr, ApiFindFeatureExportName) ||
            !ApiArgument(name != nullptr, ApiFindFeatureExportName))
            return nullptr;
        PrinterUiContext* live = ApiLiveContext(context, ApiFindFeatureExportName);
        // Null covers a refused argument, a context that is no longer live and a name that is not
        // found; the trace tells the first two from the last.
        return live != nullptr ? live->ContextFindFeature(name) : nullptr;
    });
}

// The label is read through SettingNode, so this works for nodes of other classes than Feature
// too. The buffer must hold ApiNameBufferSize characters, as there is no size argument.
__declspec(dllexport) Result WINAPI ApiGetFeatureLabel(SettingNode* node, wchar_t* buffer)
{
    return GuardBoundary(ApiGetFeatureLabelExportName, ResultFailure, [&] {
        if (!ApiArgument(node != nullptr, ApiGetFeatureLabelExportName) ||
            !ApiArgument(buffer != nullptr, ApiGetFeatureLabelExportName))
            return ResultFailure;
        return CopyToNameBuffer(buffer, node->GetNodeLabel());
    });
}

__declspec(dllexport) int WINAPI ApiGetOptionCount(SettingNode* node)
{
    return GuardBoundary(ApiGetOptionCountExportName, 0, [&] {
        if (!ApiArgument(node != nullptr, ApiGetOptionCountExportName)) return 0;
        Feature* feature = AsFeature(node);
        // The count is the low half of the combined number, read as a signed 16-bit value:
        // 0x00020005 gives 5, and the upper 0x0002 is dropped. A node that is not a Feature
        // answers 0, the same as a feature without options.
        return feature != nullptr ? static_cast<int>(static_cast<int16_t>(feature->GetTypeAndOptionCount() & 0xFFFF)) : 0;
    });
}

__declspec(dllexport) Result WINAPI ApiSelectOptionByIndex(SettingNode* node, int index)
{
    return GuardBoundary(ApiSelectOptionByIndexExportName, ResultFailure, [&] {
        if (!ApiArgument(node != nullptr, ApiSelectOptionByIndexExportName)) return ResultFailure;
        Feature* feature = AsFeature(node);
        // The index is passed on as it came and the answer of SelectOptionAtIndex goes back
        // unchanged. SelectUserChange is the same flag the other selecting exports use, apart from
        // ApiSetFeatureValueUnchecked.
        return feature != nullptr ? feature->SelectOptionAtIndex(index, SelectUserChange) : ResultFailure;
    });
}

__declspec(dllexport) OptionItem* WINAPI ApiGetCurrentOption(SettingNode* node)
{
    return GuardBoundary(ApiGetCurrentOptionExportName, static_cast<OptionItem*>(nullptr), [&]() -> OptionItem* {
        if (!ApiArgument(node != nullptr, ApiGetCurrentOptionExportName)) return nullptr;
        Feature* feature = AsFeature(node);
        // The pointer from the feature is handed out directly. Null can mean a refused node or
        // simply that GetCurrentOption had nothing to give.
        return feature != nullptr ? feature->GetCurrentOption() : nullptr;
    });
}

__declspec(dllexport) OptionItem* WINAPI ApiGetDefaultOption(SettingNode* node)
{
    return GuardBoundary(ApiGetDefaultOptionExportName, static_cast<OptionItem*>(nullptr), [&]() -> OptionItem* {
        if (!ApiArgument(node != nullptr, ApiGetDefaultOptionExportName)) return nullptr;
        Feature* feature = AsFeature(node);
        // Same path as ApiGetCurrentOption, but it asks for the default and leaves the current
        // choice out of it.
        return feature != nullptr ? feature->GetDefaultOption() : nullptr;
    });
}

__declspec(dllexport) Result WINAPI ApiSetDefaultOption(SettingNode* node, OptionItem* option)
{
    return GuardBoundary(ApiSetDefaultOptionExportName, ResultFailure, [&] {
        // The tests run in order and stop at the first null, so a call with two null pointers
        // shows one box, for the node.
        if (!ApiArgument(node != nullptr, ApiSetDefaultOptionExportName) ||
            !ApiArgument(option != nullptr, ApiSetDefaultOptionExportName))
            return ResultFailure;
        Feature* feature = AsFeature(node);
        return feature != nullptr ? feature->SetDefaultOption(option) : ResultFailure;
    });
}

// A null option would be read at once: it gets the box like every other pointer.
__declspec(dllexport) int WINAPI ApiFindActiveConstraint(OptionItem* option)
{
    return GuardBoundary(ApiFindActiveConstraintExportName, 0, [&] {
        if (!ApiArgument(option != nullptr, ApiFindActiveConstraintExportName)) return 0;
        // FindActiveConstraint needs a place to put the constraint it finds. Only the fact that
        // there is one goes back to the caller, as 1; the pointer is dropped here.
        OptionConstraint* active = nullptr;
        return option->FindActiveConstraint(&active) ? 1 : 0;
    });
}

__declspec(dllexport) Result WINAPI ApiSelectOption(SettingNode* node, OptionItem* option)
{
    return GuardBoundary(ApiSelectOptionExportName, ResultFailure, [&] {
        if (!ApiArgument(node != nullptr, ApiSelectOptionExportName) ||
            !ApiArgument(option != nullptr, ApiSelectOptionExportName))
            return ResultFailure;
        Feature* feature = AsFeature(node);
        // The option is named by its pointer here; ApiSelectOptionByIndex and ApiSetFeatureValue
        // do the same job from a position or a value, with the same flag.
        return feature != nullptr ? feature->SelectOptionItem(option, SelectUserChange) : ResultFailure;
    });
}

__declspec(dllexport) int32_t WINAPI ApiGetNodeValue(SettingNode* node)
{
    return GuardBoundary(ApiGetNodeValueExportName, NoValue, [&] {
        if (!ApiArgument(node != nullptr, ApiGetNodeValueExportName)) return NoValue;
        // Asked of the node itself without a cast, so nodes that are not a Feature answer too.
        // ApiGetDefaultValue is narrower and needs a Feature.
        return node->GetNodeValue();
    });
}

__declspec(dllexport) int32_t WINAPI ApiGetDefaultValue(SettingNode* node)
{
    return GuardBoundary(ApiGetDefaultValueExportName, NoValue, [&] {
        if (!ApiArgument(node != nullptr, ApiGetDefaultValueExportName)) return NoValue;
        Feature* feature = AsFeature(node);
        // NoValue here also stands for a node of the wrong class, not only for a null one.
        return feature != nullptr ? feature->GetDefaultNodeValue() : NoValue;
    });
}

__declspec(dllexport) Result WINAPI ApiSetDefaultValue(SettingNode* node, int32_t value)
{
    return GuardBoundary(ApiSetDefaultValueExportName, ResultFailure, [&] {
        if (!ApiArgument(node != nullptr, ApiSetDefaultValueExportName)) return ResultFailure;
        Feature* feature = AsFeature(node);
        // Takes a value where ApiSetDefaultOption takes an option pointer; both hand back the
        // feature's own result.
        return feature != nullptr ? feature->SetDefaultByValue(value) : ResultFailure;
    });
}

__declspec(dllexport) Result WINAPI ApiSetFeatureValue(SettingNode* node, int32_t value)
{
    return GuardBoundary(ApiSetFeatureValueExportName, ResultFailure, [&] {
        if (!ApiArgument(node != nullptr, ApiSetFeatureValueExportName)) return ResultFailure;
        Feature* feature = AsFeature(node);
        // The same call as in ApiSetFeatureValueUnchecked; the flag is the whole difference
        // between the two exports, so a change to one usually concerns the other.
        return feature != nullptr ? feature->SelectOptionByValue(value, SelectUserChange) : ResultFailure;
    });
}

__declspec(dllexport) Result WINAPI ApiSetFeatureValueUnchecked(SettingNode* node, int32_t value)
{
    return GuardBoundary(ApiSetFeatureValueUncheckedExportName, ResultFailure, [&] {
        if (!ApiArgument(node != nullptr, ApiSetFeatureValueUncheckedExportName)) return ResultFailure;
        Feature* feature = AsFeature(node);
        // SelectSilent takes the place of SelectUserChange here. Swapping the flag would make this
        // export a copy of ApiSetFeatureValue.
        return feature != nullptr ? feature->SelectOptionByValue(value, SelectSilent) : ResultFailure;
    });
}

// Creates the option and hands it to the feature. Name and label are required; userData may be
// null, since it is passed on without a test.
__declspec(dllexport) Result WINAPI ApiAddOption(SettingNode* node, const wchar_t* name, const wchar_t* label, int32_t value, void* userData)
{
    return GuardBoundary(ApiAddOptionExportName, ResultFailure, [&] {
        if (!ApiArgument(node != nullptr, ApiAddOptionExportName) || !ApiArgument(name != nullptr, ApiAddOptionExportName) ||
            !ApiArgument(label != nullptr, ApiAddOptionExportName))
            return ResultFailure;
        Feature* feature = AsFeature(node);
        // Being a Feature is not enough: ApiAddFeature also makes Features of value types. Unless
        // its type also counts as an option type, such a node is refused before anything is
        // allocated.
        if (feature == nullptr || !IsOptionType(feature->GetNodeType())) return ResultFailure;
        auto* option = new (std::nothrow) NamedOption(name, label, value, userData);
        // The nothrow form of new answers null when memory runs out, so that case becomes an
        // ordinary failure here and does not leave as an exception.
        if (option == nullptr) return ResultFailure;
        // Until AddOption succeeds the option belongs to this function, so a failure must delete
        // it or it would leak. After success the feature holds it, and deleting it here would
        // leave a dangling pointer in the feature.
        if (Failed(feature->AddOption(option))) {
            delete option;
            return ResultFailure;
        }
        return ResultOk;
    });
}

__declspec(dllexport) OptionItem* WINAPI ApiGetOptionAt(SettingNode* node, int index)
{
    return GuardBoundary(ApiGetOptionAtExportName, static_cast<OptionItem*>(nullptr), [&]() -> OptionItem* {
        if (!ApiArgument(node != nullptr, ApiGetOptionAtExportName)) return nullptr;
        Feature* feature = AsFeature(node);
        // The index is narrowed to 16 bits for the lookup: 3 stays 3, while -1 asks for position
        // 65535.
        return feature != nullptr ? feature->GetOptionByIndex(static_cast<uint16_t>(index)) : nullptr;
    });
}

__declspec(dllexport) Result WINAPI ApiGetOptionName(OptionItem* option, wchar_t* buffer)
{
    return GuardBoundary(ApiGetOptionNameExportName, ResultFailure, [&] {
        if (!ApiArgument(option != nullptr, ApiGetOptionNameExportName) ||
            !ApiArgument(buffer != nullptr, ApiGetOptionNameExportName))
            return ResultFailure;
        // Copies the option's name; ApiGetOptionLabel copies its label into a buffer of the same
        // fixed size.
        return CopyToNameBuffer(buffer, option->GetOptionName());
    });
}

__declspec(dllexport) Result WINAPI ApiGetOptionLabel(OptionItem* option, wchar_t* buffer)
{
    return GuardBoundary(ApiGetOptionLabelExportName, ResultFailure, [&] {
        if (!ApiArgument(option != nullptr, ApiGetOptionLabelExportName) ||
            !ApiArgument(buffer != nullptr, ApiGetOptionLabelExportName))
            return ResultFailure;
        // A null label does not fail the call: CopyToNameBuffer puts its own text in its place and
        // answers ResultOk.
        return CopyToNameBuffer(buffer, option->GetOptionLabel());
    });
}

__declspec(dllexport) Result WINAPI ApiGetOptionValue(OptionItem* option, int32_t* value)
{
    return GuardBoundary(ApiGetOptionValueExportName, ResultFailure, [&] {
        if (!ApiArgument(option != nullptr, ApiGetOptionValueExportName) ||
            !ApiArgument(value != nullptr, ApiGetOptionValueExportName))
            return ResultFailure;
        *value = option->GetOptionValue();
        // The value goes through the pointer and the result only tells whether it was written, so
        // a stored -1 is not mistaken for a failure as it can be with ApiGetNodeValue.
        return ResultOk;
    });
}

__declspec(dllexport) const wchar_t* WINAPI ApiGetFeatureText(SettingNode* node)
{
    return GuardBoundary(ApiGetFeatureTextExportName, static_cast<const wchar_t*>(nullptr), [&]() -> const wchar_t* {
        if (!ApiArgument(node != nullptr, ApiGetFeatureTextExportName)) return nullptr;
        TextFeature* text = AsTextFeature(node);
        // No copy is made: the caller gets the pointer GetTextValue answers, unlike the name and
        // label exports, which fill a buffer of the caller's.
        return text != nullptr ? text->GetTextValue() : nullptr;
    });
}

__declspec(dllexport) Result WINAPI ApiSetFeatureText(SettingNode* node, const wchar_t* text)
{
    return GuardBoundary(ApiSetFeatureTextExportName, ResultFailure, [&] {
        if (!ApiArgument(node != nullptr, ApiSetFeatureTextExportName) ||
            !ApiArgument(text != nullptr, ApiSetFeatureTextExportName))
            return ResultFailure;
        TextFeature* feature = AsTextFeature(node);
        // A node that is not a text node is left as it is and answers ResultOk, so the result
        // alone does not tell that a text was stored.
        return feature != nullptr ? feature->SetTextValue(text) : ResultOk;
    });
}

// Creates a Feature under the given group and answers the new node, or null when anything was
// refused or failed. The tag is the one text that may be null.
__declspec(dllexport) SettingNode* WINAPI ApiAddFeature(SettingNode* group, const wchar_t* name, const wchar_t* label, int32_t type,
                                  const wchar_t* tag)
{
    return GuardBoundary(ApiAddFeatureExportName, static_cast<SettingNode*>(nullptr), [&]() -> SettingNode* {
        if (!ApiArgument(group != nullptr, ApiAddFeatureExportName) || !ApiArgument(name != nullptr, ApiAddFeatureExportName) ||
            !ApiArgument(label != nullptr, ApiAddFeatureExportName))
            return nullptr;
        auto* owner = dynamic_cast<FeatureGroup*>(group);
        // The parent must really be a FeatureGroup, and the type must be an option or value type.
        // Both are settled before the allocation, so a refusal has nothing to undo.
        if (owner == nullptr || !IsFeatureKind(type)) return nullptr;
        // The new feature takes its model from the group, so parent and child belong to the same
        // model.
        auto* feature = new (std::nothrow)
            Feature(name, label, type, tag != nullptr ? tag : L"", owner->GetNodeModel(), owner, nullptr);
        if (feature == nullptr) return nullptr;
        // The same handover as in ApiAddOption: the feature is deleted here only if the group did
        // not take it. Once it is added, the pointer returned below refers to an object the group
        // holds, so the caller must not delete it.
        if (Failed(owner->AddGroupChild(feature))) {
            delete feature;
            return nullptr;
        }
        return feature;
    });
}

__declspec(dllexport) Result WINAPI ApiPullFeatureFromHost(SettingNode* node)
{
    return GuardBoundary(ApiPullFeatureFromHostExportName, ResultFailure, [&] {
        if (!ApiArgument(node != nullptr, ApiPullFeatureFromHostExportName)) return ResultFailure;
        FeatureModel* model = node->GetNodeModel();
        // A node can be without a model, and then there is no host to read from; that is an
        // ordinary failure, not a reported argument. Values that come in this way are applied with
        // SelectUserChange.
        return model != nullptr ? model->PullFeatureFromHost(node, SelectUserChange) : ResultFailure;
    });
}

__declspec(dllexport) Result WINAPI ApiPushFeatureToHost(SettingNode* node)
{
    return GuardBoundary(ApiPushFeatureToHostExportName, ResultFailure, [&] {
        if (!ApiArgument(node != nullptr, ApiPushFeatureToHostExportName)) return ResultFailure;
        FeatureModel* model = node->GetNodeModel();
        // The opposite direction of ApiPullFeatureFromHost. It needs no selection flag, because
        // the node is only the source here.
        return model != nullptr ? model->PushFeatureToHost(node) : ResultFailure;
    });
}

// The view must be an element of a live page: the node calls it back at every refresh.
__declspec(dllexport) Result WINAPI ApiBindFeatureView(UiElement* view, SettingNode* node)
{
    return GuardBoundary(ApiBindFeatureViewExportName, ResultFailure, [&] {
        if (!ApiArgument(view != nullptr, ApiBindFeatureViewExportName) ||
            !ApiArgument(node != nullptr, ApiBindFeatureViewExportName))
            return ResultFailure;
        UiElement* element = ApiLiveElement(view, ApiBindFeatureViewExportName);
        if (element == nullptr) return ResultFailure;
        // Any failure code of BindNode becomes ResultFailure and any success ResultOk, so callers
        // see just these two values.
        return Failed(node->BindNode(element)) ? ResultFailure : ResultOk;
    });
}

__declspec(dllexport) OptionConstraint* WINAPI ApiFindOptionConstraint(PrinterUiContext* context, const wchar_t* featureName,
                                                 const wchar_t* optionName, const wchar_t* otherFeatureName,
                                                 const wchar_t* otherOptionName)
{
    // Three outcomes: the constraint, null when the search ran and found none, and the failure
    // pointer when an argument or the context was refused. The failure pointer is not a real
    // object, so a caller has to compare against it as well as against null before reading.
    return GuardBoundary(ApiFindOptionConstraintExportName, ApiFailurePointer<OptionConstraint>(), [&] {
        // The option names are read as well: a null one gets the box like the others.
        if (!ApiArgument(context != nullptr, ApiFindOptionConstraintExportName) ||
            !ApiArgument(featureName != nullptr, ApiFindOptionConstraintExportName) ||
            !ApiArgument(optionName != nullptr, ApiFindOptionConstraintExportName) ||
            !ApiArgument(otherFeatureName != nullptr, ApiFindOptionConstraintExportName) ||
            !ApiArgument(otherOptionName != nullptr, ApiFindOptionConstraintExportName))
            return ApiFailurePointer<OptionConstraint>();
        PrinterUiContext* live = ApiLiveContext(context, ApiFindOptionConstraintExportName);
        if (live == nullptr) return ApiFailurePointer<OptionConstraint>();
        // All four names are known to be present by now, which the comparisons in
        // FindConstraintBetween rely on.
        return FindConstraintBetween(live, featureName, optionName, otherFeatureName, otherOptionName);
    });
}

__declspec(dllexport) Result WINAPI ApiSetConstraintResolvable(OptionConstraint* constraint, int flag)
{
    return GuardBoundary(ApiSetConstraintResolvableExportName, ResultFailure, [&] {
        if (!ApiArgument(constraint != nullptr, ApiSetConstraintResolvableExportName)) return ResultFailure;
        // The flag goes on unchanged, and nothing is read back from the setter: a constraint that
        // is not null answers ResultOk.
        constraint->SetConstraintResolvable(flag);
        return ResultOk;
    });
}

} // extern "C"
