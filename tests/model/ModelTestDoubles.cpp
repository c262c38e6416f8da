/*
 * Gives the model tests a host that logs and remembers numbers, a conflict handler with a preset
 * answer, and a builder for small trees. ModelFixture connects its host and context to the model
 * before it creates the top-level group, and AddFeature and AddNumber then hang new features into
 * that tree. Tests read the logs to see what the model asked for.
 */
#include "ModelTestDoubles.h"

#include "support/ConstraintBuilding.h"

#include "model/OptionConstraint.h"
#include "model/SelectionFlags.h"

Result RecordingHost::HostGetNumber(int id, int32_t* value, int)
{
    // Logged before the lookup, so reads that fail are recorded too; on a miss *value stays as the
    // caller left it.
    numberReads.push_back(std::to_wstring(id));
    auto found = numbers.find(id);
    if (found == numbers.end()) return ResultFailure;
    *value = found->second;
    return ResultOk;
}

Result RecordingHost::HostSetNumber(int id, int32_t value)
{
    numberWrites.emplace_back(id, value);
    // Written numbers are stored as well, so a later read returns them.
    numbers[id] = value;
    return ResultOk;
}

Result RecordingHost::HostGetCodedNumber(wchar_t code, int32_t* value, int)
{
    // The quotes keep the code '8' apart from the number 8 in the shared log.
    numberReads.push_back(std::wstring(L"'") + code + L"'");
    auto found = codedNumbers.find(code);
    if (found == codedNumbers.end()) return ResultFailure;
    *value = found->second;
    return ResultOk;
}

Result ScriptedConflictHandler::ResolveSelectionConflict(OptionConstraint* violated)
{
    ++calls;
    lastForbiddingFeature = violated->GetConstraintFeatureNameB();
    if (answer == ResultConflictResolved)
        violated->GetConstraintFeatureA()->SetCurrentPosition(violated->GetConstraintOptionPosA(), SelectUserChange);
    return answer;
}

ModelFixture::ModelFixture()
{
    model.SetHostLink(&host);
    model.SetModelContext(&context);
    model.SetModelSettings(0, 0);
    main = new FeatureGroup(L"Main", L"Main settings", NodeTypeGroupB, nullptr, &model, nullptr, nullptr);
    model.AddModelGroup(main);
}

Feature* ModelFixture::AddFeature(const wchar_t* name, NodeTypeCode type, std::initializer_list<const wchar_t*> options,
                                  FeatureGroup* group)
{
    FeatureGroup* parent = group != nullptr ? group : main;
    auto* feature = new Feature(name, name, type, nullptr, &model, parent, nullptr);
    int value = 0;
    // Values count up from 0 in list order, so the options None, Long, Short get 0, 1, 2.
    for (const wchar_t* option : options) feature->AddOption(new NamedOption(option, option, value++));
    parent->AddGroupChild(feature);
    return feature;
}

Feature* ModelFixture::AddNumber(const wchar_t* name, NodeTypeCode type, int minimum, int maximum)
{
    auto* feature = new Feature(name, name, type, nullptr, &model, main, nullptr);
    feature->AddOption(new OptionItem(minimum));
    feature->AddOption(new OptionItem(maximum));
    main->AddGroupChild(feature);
    return feature;
}

OptionConstraint* ModelFixture::Forbid(Feature* feature, int n, Feature* other, int m)
{
    return ForbidOption(model, feature, n, other, m);
}
