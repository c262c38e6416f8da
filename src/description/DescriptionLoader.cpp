#include "description/DescriptionLoader.h"

#include <windows.h>

#include <new>

#include "base/Assert.h"
#include "description/DescriptionModel.h"
#include "description/DescriptionTree.h"
#include "description/SectionTableReader.h"
#include "model/ComponentFiles.h"
#include "model/FeatureModel.h"
#include "model/FeatureNameIndex.h"

namespace {

constexpr size_t DescriptionPathSize = MAX_PATH;

// Groups made by the description reader get their built-in features at once, so that these
// come first in the group.
void PopulateDescriptionGroup(void* model, FeatureGroup* group)
{
    static_cast<FeatureModel*>(model)->PopulateBuiltInGroup(group);
}

} // namespace

Result DescriptionLoader::ReadDescriptionInto(FeatureModel* model)
{
    if (!CHECK_ARG(model != nullptr)) return ResultFailure;
    auto* description = new (std::nothrow) DescriptionModel(model);
    if (description == nullptr) return ResultFailure;
    description->SetGroupPopulator(&PopulateDescriptionGroup, model);
    wchar_t path[DescriptionPathSize] = {};
    size_t size = DescriptionPathSize;
    Result result = model->BuildComponentFileName(path, &size, DescriptionFile);
    if (Succeeded(result)) result = description->LoadDescription(path);

    DescriptionParts parts;
    if (Succeeded(result)) {
        parts.groups = description->TakeDescriptionGroups();
        parts.constraints = description->TakeDescriptionConstraints();
    }
    bool groupsTaken = parts.groups != nullptr;
    parts.switchFlag = description->GetKeywordSwitchFlag();
    parts.valueItems = description->TakeDescriptionValueItems();
    parts.sectionTable = description->TakeSectionTableReader();
    parts.modelName = description->GetDescriptionModelName();
    parts.secondModelName = description->GetSecondModelName();
    parts.modelNameSwitch = description->GetModelNameSwitch();
    parts.attributes = description->TakeDescriptionAttributes();
    parts.overlayFlag = description->GetOverlayFlag();
    parts.tree = description->TakeDescriptionTree();
    // The names are copied before the description goes.
    model->TakeOverDescription(parts);
    delete description;
    // The reader indexed every node it made; those it kept went with it.
    if (!groupsTaken) model->GetModelIndex()->ClearNameIndex();
    return result;
}
