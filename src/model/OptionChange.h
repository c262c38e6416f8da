#pragma once
// One change that a conflict resolution proposes: a feature, the option it has now and the
// option it would get, and the constraint whose resolution led to it.

#include "base/ObjectBase.h"
#include "base/PtrList.h"

class Feature;
class OptionConstraint;

class OptionChange : public ObjectBase {
public:
    OptionChange(Feature* feature, ListPosition from, ListPosition to, OptionConstraint* cause)
        : feature_(feature), from_(from), to_(to), cause_(cause)
    {
    }

    Feature* GetChangeFeature() const { return feature_; }
    ListPosition GetChangeFrom() const { return from_; }
    ListPosition GetChangeTo() const { return to_; }
    OptionConstraint* GetChangeCause() const { return cause_; }

private:
    Feature* feature_;
    ListPosition from_;
    ListPosition to_;
    OptionConstraint* cause_;
};
