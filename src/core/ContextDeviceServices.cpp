// What the device's pages ask of the context: the extension libraries' translations, the
// description's attributes.

#include "core/ExtensionModules.h"
#include "core/PrinterUiContext.h"
#include "model/FeatureModel.h"
#include "model/NameValueItem.h"

DeviceExtensions* PrinterUiContext::GetDeviceExtensions() { return extensionModules_; }

const wchar_t* PrinterUiContext::FindModelAttribute(const wchar_t* name)
{
    NameValueItem* item = featureModel_ != nullptr && name != nullptr ? featureModel_->FindAttribute(name) : nullptr;
    return item != nullptr ? item->Value() : nullptr;
}

int PrinterUiContext::IsModelAttributeSwitchOn()
{
    return featureModel_ != nullptr && featureModel_->IsAttributeSwitchOn() ? 1 : 0;
}
