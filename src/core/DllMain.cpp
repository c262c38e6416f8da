#include <windows.h>

#include "base/GlobalBuffers.h"
#include "core/LibraryModule.h"

// Nothing but the module handle at load time: Windows Sockets are started around each name
// resolution instead, outside the loader lock.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        SetModuleInstance(instance);
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        // Unloaded by FreeLibrary: what the reads kept goes back. At process end the system
        // takes everything anyway.
        ReleaseKeptBuffer();
    }
    return TRUE;
}
