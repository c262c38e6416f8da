#pragma once
// How a selection that a constraint forbids reaches the conflict resolution, and how it asks
// about clashes with the stored per-page values. Both are set on the model by the parts that
// build them; with none set, nothing is resolved and nothing clashes.

#include "base/ResultCodes.h"

class Feature;
class OptionConstraint;
class OptionItem;

class ConflictHandler {
public:
    // Option A of feature A of the violated constraint was requested. Shows the conflict and
    // applies an accepted resolution (the request included); answers ResultConflictResolved,
    // ResultConflictRejected or a failure. A temporary record (owned flag 0) stays the caller's,
    // which deletes it after the call: the handler keeps no reference to it.
    virtual Result ResolveSelectionConflict(OptionConstraint* violated) = 0;

protected:
    ~ConflictHandler() = default;
};

class PageExceptionCheck {
public:
    // Whether choosing the option of the feature clashes with a stored per-page value (the
    // list is kept as feature/option pairs and its conflict check is on).
    virtual bool ClashesWithPageExceptions(Feature* feature, OptionItem* option) = 0;

protected:
    ~PageExceptionCheck() = default;
};
