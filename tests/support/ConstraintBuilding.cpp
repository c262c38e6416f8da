/*
 * Builds one constraint between options of two features, then registers it with the model and with
 * the option it forbids.
 */
#include "support/ConstraintBuilding.h"

#include <cstdint>

#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"

OptionConstraint* ForbidOption(FeatureModel& model, Feature* feature, int n, Feature* other, int m)
{
    // Both indices must name existing options, because the pointers are used without a null test.
    OptionItem* optionA = feature->GetOptionByIndex(static_cast<uint16_t>(n));
    OptionItem* optionB = other->GetOptionByIndex(static_cast<uint16_t>(m));
    auto* constraint = OptionConstraint::NewOptionConstraint(other->GetNodeName(), optionB->GetOptionName(),
                                                             feature->GetNodeName(), optionA->GetOptionName());
    constraint->SetConstraintFeatureA(feature);
    constraint->SetConstraintOptionA(optionA);
    // Resolved only after side A has its feature and option; side B follows the same order.
    constraint->ResolveConstraintPosA();
    constraint->SetConstraintFeatureB(other);
    constraint->SetConstraintOptionB(optionB);
    constraint->ResolveConstraintPosB();
    model.AddModelConstraint(constraint);
    optionA->AddConstraint(constraint);
    return constraint;
}
