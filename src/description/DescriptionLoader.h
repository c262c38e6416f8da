#pragma once
// Reads the printer's description file for the feature model: the context owns one and sets it
// on its model, so that every load of the model reads the description through it.

#include "base/ObjectBase.h"
#include "base/ResultCodes.h"
#include "model/DescriptionReader.h"

class DescriptionModel;
class FeatureModel;

class DescriptionLoader : public ObjectBase, public DescriptionReader {
public:
    DescriptionLoader() = default;
    ~DescriptionLoader() override = default;

    // A description model reads the file the model names and hands over what it built, also
    // after a failed reading (then without groups and constraints).
    Result ReadDescriptionInto(FeatureModel* model) override;

private:
    Result ReadDescriptionFile(FeatureModel* model, DescriptionModel& description);
};
