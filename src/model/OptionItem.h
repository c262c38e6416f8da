#pragma once
// One choice of a feature: a value, an opaque datum of its creator, status flag bits and the
// constraints kept at this option (this option is their option A). The option owns the list,
// not the constraints: those belong to the model.

#include <cstdint>

#include "base/ObjectBase.h"
#include "base/PtrList.h"
#include "base/ResultCodes.h"

class Feature;
class OptionConstraint;

class OptionItem : public ObjectBase {
public:
    explicit OptionItem(int32_t value, void* userData = nullptr);
    ~OptionItem() override;

    // A plain option has neither name nor label: both answer none.
    virtual const wchar_t* GetOptionName() { return nullptr; }
    virtual const wchar_t* GetOptionLabel() { return nullptr; }
    virtual bool OptionNameEquals(const wchar_t*) { return false; }
    virtual bool OptionLabelEquals(const wchar_t*) { return false; }
    virtual int32_t GetOptionValue() { return value_; }

    int32_t GetOptionItemValue() const { return value_; }
    bool OptionHasValue(int32_t n) const { return value_ == n; }
    void* GetOptionUserData() const { return userData_; }
    uint32_t GetOptionFlagBits() const { return flags_; }
    void SetOptionFlagBits(uint32_t bits) { flags_ |= bits; }
    // The description's adjustments renumber options before anything refers to their values.
    void SetOptionValue(int32_t value) { value_ = value; }

    Result AddConstraint(OptionConstraint* constraint);
    // Takes the constraint out of this option's list (it stays alive).
    void RemoveConstraint(OptionConstraint* constraint);
    PtrList* GetOptionConstraints() { return &constraints_; }
    bool IsConstraintLinked(const OptionConstraint* constraint) const;

    // The first constraint whose feature B currently has option B: choosing this option would
    // violate it. Positions are compared, not items.
    bool FindActiveConstraint(OptionConstraint** out);
    bool FindConstraintAgainst(OptionConstraint** out, Feature* feature, OptionItem* option);
    bool HasConstraint(const Feature* feature, ListPosition position);

private:
    static constexpr int FirstConstraintNodes = 4;

    int32_t value_ = 0;
    void* userData_ = nullptr;
    uint32_t flags_ = 0;
    // Held in the option itself, with room for its first few records: a description has
    // thousands of options, most with a few constraints or none, and a block of its own for each
    // would be one more to make and free per option at every load.
    PtrListWithFirstNodes<FirstConstraintNodes> constraints_;
};
