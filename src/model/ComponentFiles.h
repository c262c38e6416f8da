#pragma once
// The driver's files beside its data file: the host names one base file, and each component
// type replaces that name's three-letter extension with its own.

#include <windows.h>

#include <cstddef>

#include "base/ResultCodes.h"

class HostCallbacks;

enum ComponentFileType : int {
    DescriptionFile = 0, // "ppd", or "pdd" when setting C is not 0
    CmmFile = 1,
    UimFile = 2,
    CcmFile = 3,
    DevFile = 4,
    ResourceLibrary = 5,
    CustomisationLibrary = 6,
    ParFile = 7,
    PimFile = 8,
    UsmFile = 9,
    UssFile = 10,
    ToolLibrary = 11,
    MbxFile = 12,
    WinHelpFile = 13,
    PreviewRenderer = 14,
    EngineLibrary = 15,
    HtmlHelpFile = 16,
    DeviceExtraFile = 17,
    CinFile = 18,
    RpcFile = 19,
    DllFile = 20,
    // 21 has no file.
    XmlDescription = 22,
};

// The extension of a type, or none for a type without a file.
const wchar_t* ComponentFileExtension(int type, int settingC);

// Builds the path of a component file into buffer. size: in, the buffer's size in characters;
// out, the length of the path. The host's base name must be an absolute path whose last part
// ends in a three-letter extension: anything else fails, so that no library is ever looked for
// along the search path. On failure the buffer holds what the host wrote, or is empty.
Result BuildComponentFileName(HostCallbacks* host, int settingC, wchar_t* buffer, size_t* size,
                              int type);

// True for "X:\..." and "\\server\..." paths whose last part ends in ".xyz".
bool IsAbsolutePathWithExtension(const wchar_t* path);

// Loads one of the driver's libraries by its full path, its own dependencies resolved from its
// folder; a path that is not absolute loads nothing.
HMODULE LoadDriverLibrary(const wchar_t* path);
