/*
 * Sorts the NT platform by the major version that GetVersionExW reports: 4 gives OsKindNtBefore5,
 * 5 gives OsKindNt5OrLater.
 */
#include "base/OsKind.h"

#include <windows.h>

OsKind GetOsKind()
{
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!GetVersionExW(&info))
        return OsKindUnknown;
    if (info.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return OsKindUnknown;
    return info.dwMajorVersion >= 5 ? OsKindNt5OrLater : OsKindNtBefore5;
}
