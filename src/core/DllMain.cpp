#include <windows.h>

#include "core/LibraryModule.h"

// Nothing but the module handle at load time: Windows Sockets are started around each name
// resolution instead, outside the loader lock.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        SetModuleInstance(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
