/*
 * Keeps the constraints of one option and searches them by their side B. Constraints are appended
 * and searched from the head, so the earliest match wins. The searches compare list positions,
 * which therefore have to be resolved in the records beforehand.
 */
#include "model/OptionItem.h"

#include "base/Assert.h"
#include "model/Feature.h"
#include "model/OptionConstraint.h"

OptionItem::OptionItem(int32_t value, void* userData) : value_(value), userData_(userData) {}

OptionItem::~OptionItem() = default;

Result OptionItem::AddConstraint(OptionConstraint* constraint)
{
    if (!CHECK_ARG(constraint != nullptr)) return ResultFailure;
    return constraints_.ListAddTail(constraint) != nullptr ? ResultOk : ResultFailure;
}

// A constraint that is not in the list is passed over silently.
void OptionItem::RemoveConstraint(OptionConstraint* constraint)
{
    ListPosition pos = constraints_.ListFind(constraint);
    if (pos != nullptr) constraints_.ListRemoveAt(pos);
}

// Reads the flag of the record itself and does not check that the record is in this option's list.
bool OptionItem::IsConstraintLinked(const OptionConstraint* constraint) const
{
    return constraint != nullptr && constraint->GetConstraintLinkFlag() != 0;
}

bool OptionItem::FindActiveConstraint(OptionConstraint** out)
{
    if (!CHECK_ARG(out != nullptr)) return false;
    *out = nullptr;
    // ListGetNextAs moves pos on, which is why the loop has no step of its own.
    for (ListPosition pos = constraints_.ListGetHeadPosition(); pos != nullptr;) {
        OptionConstraint* constraint = constraints_.ListGetNextAs<OptionConstraint>(pos);
        if (constraint != nullptr && constraint->IsConstraintViolated()) {
            *out = constraint;
            return true;
        }
    }
    return false;
}

bool OptionItem::FindConstraintAgainst(OptionConstraint** out, Feature* feature, OptionItem* option)
{
    if (!CHECK_ARG(out != nullptr)) return false;
    *out = nullptr;
    if (feature == nullptr) return false;
    // The item is turned into its position once, before the walk. An option that the feature does
    // not have ends the search here; a null position would otherwise match records whose side B is
    // unresolved.
    ListPosition optionPos = feature->GetOptionPosition(option);
    if (optionPos == nullptr) return false;
    for (ListPosition pos = constraints_.ListGetHeadPosition(); pos != nullptr;) {
        OptionConstraint* constraint = constraints_.ListGetNextAs<OptionConstraint>(pos);
        if (constraint != nullptr && constraint->GetConstraintFeatureB() == feature &&
            constraint->GetConstraintOptionPosB() == optionPos) {
            *out = constraint;
            return true;
        }
    }
    return false;
}

bool OptionItem::HasConstraint(const Feature* feature, ListPosition position)
{
    // Refusing null keeps unresolved records, whose feature B and position are null, from counting
    // as a match.
    if (feature == nullptr || position == nullptr) return false;
    for (ListPosition pos = constraints_.ListGetHeadPosition(); pos != nullptr;) {
        OptionConstraint* constraint = constraints_.ListGetNextAs<OptionConstraint>(pos);
        if (constraint != nullptr && constraint->GetConstraintFeatureB() == feature &&
            constraint->GetConstraintOptionPosB() == position)
            return true;
    }
    return false;
}
