// The printer context as the page-exception helper's source: the selection check and the pages
// read the list through the model the last query loaded and the engine session it keeps open.

#include "core/PrinterUiContext.h"

#include "base/BoundedText.h"
#include "model/EngineModule.h"
#include "model/FeatureModel.h"

const DescriptionTreeQuery* PrinterUiContext::GetPageExceptionTree()
{
    return featureModel_ != nullptr ? featureModel_->GetFeatureModelDescriptionTree() : nullptr;
}

const PtrList* PrinterUiContext::GetPageExceptionAttributes()
{
    return featureModel_ != nullptr ? featureModel_->GetModelAttributes() : nullptr;
}

Result PrinterUiContext::WriteEnginePageExceptions(int key, const wchar_t* piece, int index)
{
    EngineModule* engine = featureModel_ != nullptr ? featureModel_->GetEngineModule() : nullptr;
    return engine != nullptr ? engine->WriteEnginePageExceptions(key, piece, index) : ResultFailure;
}

// Without an engine session the list is empty, so nothing clashes with it.
Result PrinterUiContext::ReadEnginePageExceptions(int key, wchar_t* text, size_t textSize)
{
    CopyText(text, textSize, nullptr);
    EngineModule* engine = featureModel_ != nullptr ? featureModel_->GetEngineModule() : nullptr;
    return engine != nullptr ? engine->ReadEnginePageExceptions(key, text, textSize) : ResultFailure;
}
