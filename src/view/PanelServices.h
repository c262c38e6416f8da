#pragma once
// What the settings panels and their modal dialogs ask of the printer context beyond what every
// element asks (ViewContext): the settings model (its engine, host, registry store and
// attributes), the page states that outlive a panel, the dialogs found by key and the driver's
// component files. The context implements it; the view never includes the context.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ResultCodes.h"

class FeatureModel;

class PanelServices {
public:
    virtual FeatureModel* GetPanelModel() = 0;
    virtual int GetPageStateFlag(int index) const = 0;
    virtual Result SetPageStateFlag(int index, int value) = 0;
    // Module, template, procedure and owner of the dialog of that key; a failure without one.
    virtual Result FindDialogResource(const wchar_t* name, HMODULE* module, uint16_t* templateId, DLGPROC* procedure,
                                      HWND* owner) = 0;
    // The whole path of a component file of the driver beside its description file.
    // size: in, the buffer's size in characters; out, the path's length.
    virtual Result GetComponentFilePath(wchar_t* buffer, size_t* size, int type) = 0;

protected:
    ~PanelServices() = default;
};
