#pragma once
// What the device link, the host settings and the one-shot query ask of the printer UI context
// that owns them. The context implements it; the device layer never includes the context.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ResultCodes.h"

class PrinterUiContext;
class RegistryStore;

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

protected:
    ~DeviceContext() = default;
};
