#pragma once
// The sample customisation library's own property page: a page procedure that runs inside the
// library's property page through the library's extension exports only, as a driver maker's
// page would. It binds a check box, a combo box and an edit to features of its group, reads
// the device link and the host settings on a button, and answers the sheet's notifications
// through the library.

#include <windows.h>

#include "CustomApiPageIds.h"

// The group the page shows, and its features, as the sample description names them.
inline constexpr wchar_t CustomApiGroupName[] = L"Custom";
inline constexpr wchar_t CustomApiEcoFeatureName[] = L"*EcoMode";
inline constexpr wchar_t CustomApiBannerFeatureName[] = L"*BannerPage";
inline constexpr wchar_t CustomApiBannerTextFeatureName[] = L"*BannerText";

// Finds the library's exports in its module (handed to the customisation library's init).
// Answers how many of them were found.
int BindLibraryExports(HMODULE library);
INT_PTR CALLBACK CustomApiPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
