#include "model/OptionConstraint.h"

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "model/Feature.h"

namespace {

void CopyConstraintName(wchar_t* field, const wchar_t* name) { CopyText(field, OptionConstraint::NameSize, name); }

} // namespace

OptionConstraint::OptionConstraint(const wchar_t* featureNameB, const wchar_t* optionNameB,
                                   const wchar_t* featureNameA, const wchar_t* optionNameA)
{
    CopyConstraintName(featureNameB_, featureNameB);
    CopyConstraintName(optionNameB_, optionNameB);
    CopyConstraintName(featureNameA_, featureNameA);
    CopyConstraintName(optionNameA_, optionNameA);
}

OptionConstraint* OptionConstraint::CopyOptionConstraint(const OptionConstraint& other)
{
    auto* copy = new OptionConstraint(other.featureNameB_, other.optionNameB_, other.featureNameA_, other.optionNameA_);
    copy->featureA_ = other.featureA_;
    copy->positionA_ = other.positionA_;
    copy->optionA_ = other.optionA_;
    copy->featureB_ = other.featureB_;
    copy->positionB_ = other.positionB_;
    copy->optionB_ = other.optionB_;
    copy->resolvable_ = other.resolvable_;
    copy->linked_ = other.linked_;
    return copy;
}

void OptionConstraint::SetConstraintFeatureNameA(const wchar_t* name) { CopyConstraintName(featureNameA_, name); }
void OptionConstraint::SetConstraintOptionNameA(const wchar_t* name) { CopyConstraintName(optionNameA_, name); }
void OptionConstraint::SetConstraintFeatureNameB(const wchar_t* name) { CopyConstraintName(featureNameB_, name); }
void OptionConstraint::SetConstraintOptionNameB(const wchar_t* name) { CopyConstraintName(optionNameB_, name); }

Result OptionConstraint::ResolveConstraintPosA() { return FindOptionPosition(featureA_, optionA_, &positionA_); }

Result OptionConstraint::ResolveConstraintPosB() { return FindOptionPosition(featureB_, optionB_, &positionB_); }

Result OptionConstraint::FindOptionPosition(Feature* feature, OptionItem* option, ListPosition* out)
{
    if (!CHECK_ARG(out != nullptr)) return ResultFailure;
    *out = nullptr;
    if (!CHECK_ARG(feature != nullptr) || !CHECK_ARG(option != nullptr)) return ResultFailure;
    PtrList* options = feature->GetOptionList();
    if (options == nullptr) return ResultFailure;
    ListPosition pos = options->ListFind(option);
    if (pos == nullptr) return ResultFailure;
    *out = pos;
    return ResultOk;
}

bool OptionConstraint::ConstraintEquals(const OptionConstraint& other) const
{
    return TextEquals(featureNameA_, other.featureNameA_) && TextEquals(optionNameA_, other.optionNameA_) &&
           TextEquals(featureNameB_, other.featureNameB_) && TextEquals(optionNameB_, other.optionNameB_);
}

bool OptionConstraint::IsConstraintViolated() const
{
    return featureB_ != nullptr && positionB_ != nullptr && featureB_->GetCurrentPosition() == positionB_;
}

void OptionConstraint::ForgetOption(const Feature* feature, const OptionItem* option, ListPosition position)
{
    if (optionA_ == option || (featureA_ == feature && positionA_ == position)) {
        optionA_ = nullptr;
        positionA_ = nullptr;
    }
    if (optionB_ == option || (featureB_ == feature && positionB_ == position)) {
        optionB_ = nullptr;
        positionB_ = nullptr;
    }
}
