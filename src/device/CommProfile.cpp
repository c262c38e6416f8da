#include "device/CommProfile.h"

#include <windows.h>

#include "base/BoundedText.h"
#include "device/DeviceTexts.h"

namespace {

constexpr size_t ProfilePathSize = 260;
constexpr size_t ProfileValueSize = 260;

} // namespace

// The profile is read from the Windows folder by its full path.
bool IsCommProfileSwitchOn()
{
    wchar_t profile[ProfilePathSize] = {};
    UINT folderLength = GetWindowsDirectoryW(profile, ProfilePathSize);
    if (folderLength == 0 || folderLength >= ProfilePathSize) {
        return false;
    }
    AppendText(profile, ProfilePathSize, L"\\");
    AppendText(profile, ProfilePathSize, CommProfileFile);
    wchar_t value[ProfileValueSize] = {};
    GetPrivateProfileStringW(CommProfileSection, CommProfileKey, CommProfileDefault, value, ProfileValueSize, profile);
    return TextEqualsNoCase(value, CommProfileSwitchValue);
}
