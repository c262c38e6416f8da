#include "pages/SettingsDialogServices.h"

#include "device/PushHostAndQuery.h"
#include "view/ViewContext.h"

SettingsDialogServices* DialogServicesOf(ViewContext* context)
{
    return dynamic_cast<SettingsDialogServices*>(context);
}

INT_PTR OpenDialogByKey(SettingsDialogServices* services, const wchar_t* key, HWND owner, LPARAM parameter)
{
    if (services == nullptr || key == nullptr) return -1;
    HMODULE module = nullptr;
    uint16_t templateId = 0;
    DLGPROC procedure = nullptr;
    HWND activePage = nullptr;
    if (Failed(services->FindDialogResource(key, &module, &templateId, &procedure, &activePage)) || module == nullptr ||
        templateId == 0)
        return -1;
    return DialogBoxParamW(module, MAKEINTRESOURCEW(templateId), owner != nullptr ? owner : activePage, procedure,
                           parameter);
}

int32_t PushHostAndQuery(SettingsDialogServices* services, int optionListsOnly)
{
    if (services == nullptr) return ResultFailure;
    return PushHostAndQuery(services->GetDeviceLink(), services->GetHostSettings(), optionListsOnly);
}
