#pragma once
// What the paper panel and the settings dialogs ask of the printer context beyond what every
// element asks (ViewContext) and what pages ask (PageServices): the settings model, the page
// states kept across page switches, the unit of the custom paper size, the dialogs of the
// driver's libraries by key, the page-exception store and the device link. The context
// implements it; pages reach it from their ViewContext and never include the context.

#include <windows.h>

#include <cstdint>

#include "base/ResultCodes.h"

class DeviceLink;
class FeatureModel;
class HostSettings;
class PageExceptionSource;
class ViewContext;

class SettingsDialogServices {
public:
    virtual FeatureModel* GetFeatureModel() const = 0;
    virtual int GetContextSettingA() const = 0;
    virtual int GetPageStateFlag(int index) const = 0;
    virtual Result SetPageStateFlag(int index, int value) = 0;
    // 260 inches, 261 millimetres.
    virtual int GetCustomSizeUnitCode() = 0;
    virtual void SetCustomSizeUnitCode(int code) = 0;
    // The module and template of the dialog of that key, its procedure and owner; 0 when found.
    virtual Result FindDialogResource(const wchar_t* name, HMODULE* module, uint16_t* templateId,
                                      DLGPROC* procedure, HWND* owner) = 0;
    virtual PageExceptionSource* GetPageExceptionStore() = 0;
    // 1 while the host offers its custom paper sizes.
    virtual int IsExtraOptionAvailable() = 0;
    virtual DeviceLink* GetDeviceLink() const = 0;
    virtual HostSettings* GetHostSettings() const = 0;

protected:
    ~SettingsDialogServices() = default;
};

// The services of the context behind a view context; none when it offers none.
SettingsDialogServices* DialogServicesOf(ViewContext* context);

// The device link pointed at the stored host and one query run (option lists with 1, else the
// pair table): the mask of the queries that succeeded, 0 without a link or host settings,
// ResultFailure without services.
int32_t PushHostAndQuery(SettingsDialogServices* services, int optionListsOnly);

// Opens the dialog of that key modally with the parameter; -1 when the libraries have no such
// dialog.
INT_PTR OpenDialogByKey(SettingsDialogServices* services, const wchar_t* key, HWND owner, LPARAM parameter);
