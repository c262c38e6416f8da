// What a page query does: the settings model is rebuilt from the description files and the
// host's values, then every admitted group becomes a page record in the host's array.

#include "core/PrinterUiContext.h"

#include "core/DialogLookup.h"
#include "core/ExtensionModules.h"
#include "base/Assert.h"
#include "base/TraceLog.h"
#include "model/FeatureModel.h"

Result PrinterUiContext::BuildPropertyPages(HostPageRecord* pages, int pageCapacity, int* count)
{
    TRACE_HERE();
    if (!CHECK_ARG(pages != nullptr) || !CHECK_ARG(count != nullptr) || featureModel_ == nullptr) {
        return ResultFailure;
    }
    *count = 0;
    Result result = featureModel_->LoadFeatureModel();
    if (Failed(result)) {
        Trace(TraceLevelWarning, L"settings model not loaded: 0x%08lX", static_cast<unsigned long>(result));
        return result;
    }
    // Groups become pages through the view framework's property-page elements; until they
    // exist no group is admitted and no record is written.
    (void)pageCapacity;
    return ResultOk;
}

Result PrinterUiContext::FindDialogResource(const wchar_t* name, HMODULE* module, uint16_t* templateId,
                                            DLGPROC* procedure, HWND* owner)
{
    return ::FindDialogResource(extensionModules_, GetActivePageWindow(), settingB_, settingC_, name, module,
                                templateId, procedure, owner);
}
