#pragma once
// How every hand-made dialog, page and panel finds its module, template, procedure and owner by
// its name: the customisation library is asked first, then the resource library, and for the
// procedure the library's own built-in dialogs, which exist only when setting B is not 0.

#include <windows.h>

#include <cstdint>

#include "base/ResultCodes.h"

class ExtensionModules;

// A built-in dialog: its key (a group, feature or dialog name) and its procedure.
struct BuiltInDialogRow {
    const wchar_t* key;
    DLGPROC procedure;
};

// The procedure of the first row whose key equals the key (exactly) in the table of setting C;
// none when setting B is 0 or no row matches. The second name is not used.
DLGPROC LookUpBuiltInDialogProc(int settingB, int settingC, const wchar_t* key, const wchar_t* secondName = nullptr);

// 0 when a procedure was found, else a failure; every output is cleared first. The owner is the
// active page window given by the caller.
Result FindDialogResource(ExtensionModules* modules, HWND activePage, int settingB, int settingC, const wchar_t* name,
                          HMODULE* module, uint16_t* templateId, DLGPROC* procedure, HWND* owner);
