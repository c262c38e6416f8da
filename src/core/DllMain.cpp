#include <winsock.h>
#include <windows.h>

#include "core/LibraryModule.h"

namespace {
// Windows Sockets 1.1: host-name resolution for the device link.
constexpr WORD SocketsVersion = MAKEWORD(1, 1);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        SetModuleInstance(instance);
        DisableThreadLibraryCalls(instance);
        WSADATA data;
        (void)WSAStartup(SocketsVersion, &data);
    } else if (reason == DLL_PROCESS_DETACH) {
        WSACleanup();
    }
    return TRUE;
}
