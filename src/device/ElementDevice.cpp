#include "device/ElementDevice.h"

#include "base/BoundedText.h"
#include "device/DeviceContext.h"
#include "model/ModelNames.h"
#include "view/UiElement.h"
#include "view/ViewContext.h"

namespace {

constexpr int DeviceSetSettingB = 1;
constexpr int DeviceSetSettingC = 0;

} // namespace

DeviceContext* DeviceOfElement(UiElement* element)
{
    ViewContext* view = element != nullptr ? element->GetElementMainObject() : nullptr;
    return view != nullptr ? view->GetDeviceContext() : nullptr;
}

bool IsDeviceAttributeOn(DeviceContext* device, const wchar_t* name)
{
    const wchar_t* value = device != nullptr ? device->FindModelAttribute(name) : nullptr;
    return value != nullptr && TextEquals(value, OnWord);
}

bool IsDeviceOwnPageSet(DeviceContext* device)
{
    return device != nullptr && device->GetContextSettingB() == DeviceSetSettingB &&
           device->GetContextSettingC() == DeviceSetSettingC;
}
