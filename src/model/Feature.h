#pragma once
// A setting the user changes: a list of options of which one is current, or a number (in a
// range whose first and last options carry the limits, or held by the engine). Every change
// goes through the selection here: the constraint check, the undo record, then by the selection
// flags the host write, the bound element's refresh, the notification and the links.

#include <cstdint>

#include "base/PtrList.h"
#include "model/SettingNode.h"

class OptionConstraint;
class OptionItem;

class Feature : public SettingNode {
public:
    Feature(const wchar_t* name, const wchar_t* label, NodeTypeCode type, const wchar_t* tag, FeatureModel* model,
            SettingNode* parent, const NodeKeyRecord* key);
    ~Feature() override;

    // Options.
    Result AddOption(OptionItem* item);
    Result RemoveOptionAt(ListPosition position);
    Result RemoveOption(OptionItem* item);
    Result RemoveOptionByName(const wchar_t* name);
    // None for a range feature, whose options only carry the limits.
    PtrList* GetOptionList();
    int32_t GetTypeAndOptionCount() const;
    // The most options a feature holds: every index keeps the invalid-index bit clear.
    static constexpr int MaxOptionCount = 0x7FFF;
    int GetOptionCount() const { return optionCount_; }
    OptionItem* GetOptionByIndex(uint16_t index);
    OptionItem* GetOptionAtPosition(ListPosition position);
    ListPosition GetOptionPosition(const OptionItem* item) const;
    ListPosition GetCurrentPosition() const { return current_; }
    ListPosition GetDefaultPosition() const { return default_; }
    OptionItem* GetCurrentOption();
    OptionItem* GetDefaultOption();
    int GetCurrentOptionIndex() const;
    const wchar_t* GetCurrentOptionLabel();
    OptionItem* FindOption(const wchar_t* name);
    OptionItem* LookUpOptionByName(const wchar_t* name);
    OptionItem* FindOptionByLabel(const wchar_t* text);
    const wchar_t* GetOptionNameByValue(int32_t n);
    Result GetOptionValueByName(const wchar_t* name, int32_t* value);
    const wchar_t* GetFeatureCurrentOptionName();
    bool IsFeatureNamed(const wchar_t* text) const;

    // Values.
    int32_t GetFeatureNodeValue();
    int32_t GetDefaultNodeValue();
    int32_t GetFeatureValue();
    // The limits of a number feature; false (and the outputs untouched) without options.
    bool GetValueRange(int32_t* minimum, int32_t* maximum);
    bool IsFeatureAtDefault() const;
    int32_t GetFeatureExtraNumber() const { return extraNumber_; }
    void SetFeatureExtraNumber(int32_t n) { extraNumber_ = n; }

    // Defaults.
    Result SetFeatureDefault(OptionItem* item);
    Result SetFeatureDefaultValue(int32_t value);
    Result SetDefaultOption(OptionItem* item);
    Result SetDefaultByValue(int32_t n);

    // Selection.
    Result SelectOption(ListPosition position, int flags);
    Result SelectOptionItem(OptionItem* item, int flags);
    Result SelectOptionAtPosition(ListPosition position, int flags);
    Result SelectOptionAtIndex(int index, int flags);
    Result SelectOptionByName(const wchar_t* name, int flags);
    Result SelectOptionByValue(int32_t n, int flags);
    Result SetFeatureValue(int32_t value, int flags);
    // Stores a new current option without the constraint check (conflict resolution applies
    // its changes with it).
    Result SetCurrentPosition(ListPosition position, int flags);

    // Whether the option clashes with the stored per-page values; on a clash, and when out is
    // given, a temporary constraint (owned flag 0) against the page-exception feature.
    bool CheckConstraints(OptionItem* option, OptionConstraint** out);
    Result PropagateSelection(int flags);

    // Slots of the tree.
    const wchar_t* GetCurrentOptionName() override { return GetFeatureCurrentOptionName(); }
    Result ValidateNode() override { return ValidateValueRange(); }
    Result SaveNamedValueToPreset(Preset* preset, const wchar_t* name, const wchar_t* valueText) override
    {
        return SaveNamedFeatureValueToPreset(preset, name, valueText);
    }
    Result SaveToPreset(Preset* preset) override { return SaveFeatureToPreset(preset); }
    Result ResetToDefault(int flag) override { return ResetFeatureToDefault(flag); }
    int32_t GetNodeValue() override { return GetFeatureNodeValue(); }

    Result ResetFeatureToDefault(int flag);
    Result SaveFeatureToPreset(Preset* preset);
    Result SaveNamedFeatureValueToPreset(Preset* preset, const wchar_t* name, const wchar_t* valueText);
    Result ValidateValueRange();

private:
    bool IsRangeFeature() const { return GetNodeType() == NodeTypeRange; }
    bool IsStaticFeature() const { return GetNodeType() == NodeTypeStatic; }
    OptionConstraint* FindViolatedConstraint(OptionItem* option, bool* refused);
    Result ResolveConflict(OptionConstraint* violated);
    Result RecordOptionChange(ListPosition oldPosition, ListPosition newPosition, int flags);
    // Opens the context's command gate: for a pick-one feature, or always.
    void OpenCommandGateFor();
    void OpenCommandGate();
    bool CustomSizeStepApplies();
    Result PushFormattedOptionToHost(int flags);
    Result PullFormattedOptionFromHost();
    void ShowRangeMessage(int32_t minimum, int32_t maximum);
    void RevealControl();

    PtrList* options_ = nullptr;
    uint16_t optionCount_ = 0;
    ListPosition current_ = nullptr;
    ListPosition default_ = nullptr;
    int32_t value_ = 0;
    int32_t defaultValue_ = 0;
    int32_t extraNumber_ = 0;
};

// A feature and one of its options, kept as item data by list boxes.
struct FeatureOptionPair {
    Feature* feature = nullptr;
    OptionItem* option = nullptr;
};

void InitFeatureOptionPair(FeatureOptionPair* pair, Feature* feature, OptionItem* option);
