#pragma once
// What the device link, the host settings, the one-shot query and the device's pages ask of the
// printer UI context that owns them. The context implements it; the device layer never includes
// the context. Pages reach it from their element's context (ViewContext::GetDeviceContext).

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ResultCodes.h"

class DeviceExtensions;
class DeviceLink;
class HostSettings;
class PrinterUiContext;
class RegistryStore;
class SettingNode;

class DeviceContext {
public:
    // The context as the customisation library knows it (the link hands it out).
    virtual PrinterUiContext* ContextForDevice() = 0;
    virtual RegistryStore* GetRegistryStore() const = 0;
    virtual int GetContextSettingC() const = 0;
    // size: in, the buffer's size in characters; out, the path's length.
    virtual Result GetComponentFilePath(wchar_t* buffer, size_t* size, int type) = 0;
    // String resource id of the driver's libraries into buffer (size characters), else the
    // fallback (none leaves the buffer empty).
    virtual void LoadResString(int id, wchar_t* buffer, size_t size, const wchar_t* fallback) = 0;
    virtual int ShowResMessageBox(HWND owner, UINT textId, UINT captionId, UINT flags) = 0;
    virtual Result FindDialogResource(const wchar_t* name, HMODULE* module, uint16_t* templateId,
                                      DLGPROC* procedure, HWND* owner) = 0;

    // What the device's pages use; a context without them answers none.
    virtual DeviceLink* GetDeviceLink() const { return nullptr; }
    virtual HostSettings* GetHostSettings() const { return nullptr; }
    virtual DeviceExtensions* GetDeviceExtensions() { return nullptr; }
    virtual int GetContextSettingB() const { return 0; }
    // The value of the description's attribute of that name (letter case ignored), or none.
    virtual const wchar_t* FindModelAttribute(const wchar_t*) { return nullptr; }
    // The description's attribute switch is on.
    virtual int IsModelAttributeSwitchOn() { return 0; }
    virtual HWND GetActivePageWindow() { return nullptr; }
    virtual int ComponentFileExists(int) { return 0; }
    // The node of that name in the settings model, or none.
    virtual SettingNode* ContextFindFeature(const wchar_t*) { return nullptr; }

protected:
    ~DeviceContext() = default;
};
