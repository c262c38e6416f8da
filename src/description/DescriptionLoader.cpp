#include "description/DescriptionLoader.h"

#include <windows.h>

#include <memory>
#include <new>

#include "base/Assert.h"
#include "base/TraceLog.h"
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

// The description is held by its owner through the whole reading: when memory runs out half
// way (the reader's allocations throw), everything it built goes with it, the model's index
// forgets the nodes it was given, and the load answers failure.
Result DescriptionLoader::ReadDescriptionInto(FeatureModel* model)
{
    if (!CHECK_ARG(model != nullptr)) return ResultFailure;
    std::unique_ptr<DescriptionModel> description;
    Result result = ResultFailure;
    try {
        description.reset(new DescriptionModel(model));
        result = ReadDescriptionFile(model, *description);
    } catch (const std::bad_alloc&) {
        description.reset();
        model->GetModelIndex()->ClearNameIndex();
        TRACE_HERE();
        Trace(TraceLevelWarning, L"no memory to read the description: nothing of it is kept");
        return ResultFailure;
    }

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
    description.reset();
    // The reader indexed every node it made; those it kept went with it.
    if (!groupsTaken) model->GetModelIndex()->ClearNameIndex();
    return result;
}

Result DescriptionLoader::ReadDescriptionFile(FeatureModel* model, DescriptionModel& description)
{
    description.SetGroupPopulator(&PopulateDescriptionGroup, model);
    wchar_t path[DescriptionPathSize] = {};
    size_t size = DescriptionPathSize;
    Result result = model->BuildComponentFileName(path, &size, DescriptionFile);
    if (Succeeded(result)) result = description.LoadDescription(path);
    return result;
}
