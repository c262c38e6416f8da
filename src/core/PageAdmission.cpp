#include "core/PageAdmission.h"

#include <windows.h>

#include "base/BoundedText.h"
#include "model/ModelNames.h"

namespace {

constexpr int PageSetZero = 0;
constexpr int PageSetOne = 1;
constexpr int PageSetTwo = 2;
constexpr DWORD OldNtMajorFirst = 4;
constexpr DWORD OldNtMajorLast = 5;

bool IsNamed(const PageAdmissionQuery& query, const wchar_t* name)
{
    return query.groupName != nullptr && TextEqualsNoCase(query.groupName, name);
}

bool IsFirstVariant(int settingC) { return settingC == 1 || settingC == 2; }

// The groups the libraries flag: the flag of the requested page set decides; a page set
// outside the three takes every flagged group.
bool AdmitFlaggedGroup(const PageAdmissionQuery& query)
{
    int32_t needed = 0;
    switch (query.pageSet) {
    case PageSetZero: needed = PageFlagSetZero; break;
    case PageSetOne: needed = PageFlagSetOne; break;
    case PageSetTwo: needed = PageFlagSetTwo; break;
    default: break;
    }
    if (needed != 0 && (query.flags & needed) == 0) return false;
    return query.hasResources;
}

// Setting C 0, or the first variant without setting B: the tags choose the page set.
bool AdmitByTags(const PageAdmissionQuery& query, bool reducedTwo)
{
    if (query.hasPageSetTwoTag)
        return query.pageSet == PageSetTwo ||
               (query.settingC == 0 && query.settingB == 1 && IsNamed(query, OptionsGroupName));
    if (query.hasPageSetZeroTag) return query.pageSet == PageSetZero;
    if (reducedTwo && (IsNamed(query, AltMainGroupName) || IsNamed(query, MainGroupName))) return false;
    return true;
}

} // namespace

bool AdmitGroupAsPage(const PageAdmissionQuery& query)
{
    if ((query.flags & PageFlagAnySet) != 0) return AdmitFlaggedGroup(query);

    // Page set 2 with setting B 1 is the device's own set: in the first variant only its
    // group, in variant 0 everything but the options group.
    bool setTwoWithB = query.settingB == 1 && query.pageSet == PageSetTwo;
    if (IsFirstVariant(query.settingC) && setTwoWithB && !IsNamed(query, PageSetTwoGroupName)) return false;
    bool reducedTwo = query.settingC == 0 && setTwoWithB;
    if (reducedTwo && IsNamed(query, OptionsGroupName)) return false;

    if (!query.hasResources) return false;
    if (query.settingC == 0 || (IsFirstVariant(query.settingC) && query.settingB == 0))
        return AdmitByTags(query, reducedTwo);

    return !(query.oldNtPlatform && query.pageSet == PageSetZero &&
             (IsNamed(query, NtSkippedGroupName) || IsNamed(query, FontGroupName)));
}

bool IsOldNtPlatform()
{
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    BOOL known = GetVersionExW(&version);
#pragma GCC diagnostic pop
    return known != FALSE && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= OldNtMajorFirst &&
           version.dwMajorVersion <= OldNtMajorLast;
}
