#pragma once
// Option A of feature A may not be chosen while feature B has option B. Both sides are kept by
// name and, once resolved, by node, option item and list position.

#include <cstddef>

#include "base/ObjectBase.h"
#include "base/PtrList.h"
#include "base/ResultCodes.h"

class Feature;
class OptionItem;

class OptionConstraint : public ObjectBase {
public:
    static constexpr size_t NameSize = 65; // at most 64 characters are kept

    // The names in the order of a description line: the forbidding pair first.
    OptionConstraint(const wchar_t* featureNameB, const wchar_t* optionNameB, const wchar_t* featureNameA,
                     const wchar_t* optionNameA);
    // The names, the resolved fields and the resolvable and linked flags; the copy is owned.
    static OptionConstraint* CopyOptionConstraint(const OptionConstraint& other);

    const wchar_t* GetConstraintFeatureNameA() const { return featureNameA_; }
    void SetConstraintFeatureNameA(const wchar_t* name);
    const wchar_t* GetConstraintOptionNameA() const { return optionNameA_; }
    void SetConstraintOptionNameA(const wchar_t* name);
    const wchar_t* GetConstraintFeatureNameB() const { return featureNameB_; }
    void SetConstraintFeatureNameB(const wchar_t* name);
    const wchar_t* GetConstraintOptionNameB() const { return optionNameB_; }
    void SetConstraintOptionNameB(const wchar_t* name);

    Feature* GetConstraintFeatureA() const { return featureA_; }
    void SetConstraintFeatureA(Feature* feature) { featureA_ = feature; }
    OptionItem* GetConstraintOptionA() const { return optionA_; }
    void SetConstraintOptionA(OptionItem* option) { optionA_ = option; }
    ListPosition GetConstraintOptionPosA() const { return positionA_; }
    void SetConstraintOptionPosA(ListPosition position) { positionA_ = position; }
    Feature* GetConstraintFeatureB() const { return featureB_; }
    void SetConstraintFeatureB(Feature* feature) { featureB_ = feature; }
    OptionItem* GetConstraintOptionB() const { return optionB_; }
    void SetConstraintOptionB(OptionItem* option) { optionB_ = option; }
    ListPosition GetConstraintOptionPosB() const { return positionB_; }
    void SetConstraintOptionPosB(ListPosition position) { positionB_ = position; }

    int GetConstraintResolvable() const { return resolvable_; }
    void SetConstraintResolvable(int flag) { resolvable_ = flag; }
    int GetConstraintLinkFlag() const { return linked_; }
    void SetConstraintLinkFlag(int flag) { linked_ = flag; }
    int GetConstraintOwnedFlag() const { return owned_; }
    void SetConstraintOwnedFlag(int flag) { owned_ = flag; }

    Result ResolveConstraintPosA();
    Result ResolveConstraintPosB();
    static Result FindOptionPosition(Feature* feature, OptionItem* option, ListPosition* out);

    bool ConstraintEquals(const OptionConstraint& other) const;
    bool ConstraintNamesEqual(const OptionConstraint& other) const { return ConstraintEquals(other); }

    // Feature B currently has option B. An unresolved side is never violated.
    bool IsConstraintViolated() const;
    // An option of the feature goes away: a side that names it becomes unresolved.
    void ForgetOption(const Feature* feature, const OptionItem* option, ListPosition position);

private:
    wchar_t featureNameA_[NameSize] = {};
    wchar_t optionNameA_[NameSize] = {};
    wchar_t featureNameB_[NameSize] = {};
    wchar_t optionNameB_[NameSize] = {};
    Feature* featureA_ = nullptr;
    ListPosition positionA_ = nullptr;
    OptionItem* optionA_ = nullptr;
    Feature* featureB_ = nullptr;
    ListPosition positionB_ = nullptr;
    OptionItem* optionB_ = nullptr;
    int resolvable_ = 1;
    int linked_ = 0;
    int owned_ = 1;
};
