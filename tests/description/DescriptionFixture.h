#pragma once
// Feeds description text to a model the way a load does: one writable, terminated buffer.

#include <string>
#include <vector>

#include "description/DescriptionModel.h"
#include "model/FeatureModel.h"

// A description model with the feature model it reads for; the feature model outlives it.
struct TestDescription {
    FeatureModel featureModel;
    DescriptionModel model{&featureModel};
};

inline Result ParseText(DescriptionModel& model, const std::wstring& text)
{
    std::vector<wchar_t> buffer(text.begin(), text.end());
    buffer.push_back(L'\0');
    return model.ParseDescription(buffer.data(), text.size());
}

// A readable dump of everything the model read, one line per item, for comparisons.
std::wstring DumpDescription(const DescriptionModel& model);
