#include "description/DescriptionModel.h"

#include "description/DescriptionTokens.h"

int DescriptionModel::GetSettingC() const { return 0; }
void DescriptionModel::DeleteKeyRecord() {}
Result DescriptionModel::ParseKeyRecord(DescriptionTokens&) { return ResultFailure; }
Result DescriptionModel::ParseKeyRecordEnd(DescriptionTokens&) { return ResultFailure; }
Result DescriptionModel::ParseGroup(DescriptionTokens&) { return ResultFailure; }
Result DescriptionModel::ParseDefinition(DescriptionTokens&) { return ResultFailure; }
Result DescriptionModel::ParseDefinedFeature(DescriptionTokens&) { return ResultFailure; }
Result DescriptionModel::ParseFeatureBlock(DescriptionTokens&) { return ResultFailure; }
Result DescriptionModel::ParseTopLevelTextFeature(DescriptionTokens&) { return ResultFailure; }
Result DescriptionModel::ParseConstraint(DescriptionTokens&) { return ResultFailure; }
Result DescriptionModel::ParseFeatureLink(DescriptionTokens&) { return ResultFailure; }
