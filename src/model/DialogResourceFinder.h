#pragma once
// How the settings model finds a hand-made dialog of the driver's libraries by its name: the
// printer UI context implements it over the extension libraries and the built-in dialogs.

#include <windows.h>

#include <cstdint>

#include "base/ResultCodes.h"

class DialogResourceFinder {
public:
    // The module and template id of the dialog, its procedure and its owner window; 0 when a
    // procedure was found, else a failure (every output cleared).
    virtual Result FindDialogResource(const wchar_t* name, HMODULE* module, uint16_t* templateId,
                                      DLGPROC* procedure, HWND* owner) = 0;

protected:
    ~DialogResourceFinder() = default;
};
