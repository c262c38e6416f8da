/*
 * Pictures are taken by driving the property sheet with window messages: Click presses a tab, the
 * pump lets the page repaint, and WriteWindowPicture saves the whole sheet. PicturePreviewViews
 * works on a sheet the caller already shows and leaves its preview tab selected.
 * PictureLandscapePreview opens and destroys a sheet of its own, from records queried after
 * HoldLandscapeSettings.
 */
#include "PreviewShots.h"

#include <commctrl.h>
#include <prsht.h>

#include <string>

#include "HostDouble.h"
#include "WindowPicture.h"
#include "pages/MainPageIds.h"
#include "preview/PreviewNames.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"

namespace {

constexpr UINT SettleMs = 400;
// The sample picture's upper output tray, in the picture's client coordinates.
constexpr POINT UpperTray = {49, 52};

void Click(HWND page, int id)
{
    // A page without the control is left as it is, and the caller still goes on to write its
    // picture.
    HWND control = GetDlgItem(page, id);
    if (control == nullptr)
        return;
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
    PumpMessages(SettleMs);
}

std::wstring PathOf(const wchar_t* folder, const wchar_t* prefix, const wchar_t* name)
{
    return std::wstring(folder) + L"\\" + prefix + L"-" + name + L".bmp";
}

} // namespace

void PicturePreviewViews(HWND sheet, HWND page, const wchar_t* folder, const wchar_t* prefix)
{
    if (GetDlgItem(page, MAINPAGE_RENDERER_WINDOW) == nullptr)
        return; // not the main page
    Click(page, MAINPAGE_PICTURE_TAB);
    HWND picture = FindWindowExW(page, nullptr, PicturePanelClassName, nullptr);
    if (picture != nullptr && IsWindowVisible(picture)) {
        POINT screen = UpperTray;
        ClientToScreen(picture, &screen);
        // The real pointer moves along with the sent message, so a mouse move delivered while
        // pumping reports the same spot.
        SetCursorPos(screen.x, screen.y);
        SendMessageW(picture, WM_MOUSEMOVE, 0, MAKELPARAM(UpperTray.x, UpperTray.y));
        PumpMessages(SettleMs);
        WriteWindowPicture(sheet, PathOf(folder, prefix, L"printer").c_str());
        // Takes the pointer off the hot spot again; -1 lies outside the client area.
        SetCursorPos(0, 0);
        SendMessageW(picture, WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1));
    }
    Click(page, MAINPAGE_PREVIEW_TAB);
    WriteWindowPicture(sheet, PathOf(folder, prefix, L"preview").c_str());
}

void HoldLandscapeSettings()
{
    // Values as the sample's options give them: the second option of each.
    HostDoubleSetValue(OrientationFeatureName, 1, 0);
    HostDoubleSetValue(PagesPerSheetFeatureName, 1, 0);
    HostDoubleSetValue(ValueMapTargetFeatureName, 1, 0);
    HostDoubleSetValue(PreviewFeature3Name, 1, 0);
    HostDoubleSetValue(PreviewFeature1Name, 1, 0);
}

void PictureLandscapePreview(const HostPageRecord* records, int count, const wchar_t* folder, const wchar_t* prefix)
{
    HWND sheet = OpenHostSheet(records, count, L"Sample Printer");
    if (sheet == nullptr)
        return;
    PumpMessages(SettleMs);
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    if (page != nullptr) {
        Click(page, MAINPAGE_PREVIEW_TAB);
        WriteWindowPicture(sheet, PathOf(folder, prefix, L"preview-landscape").c_str());
    }
    // Also reached when the sheet gave no current page, so the sheet is not left open.
    DestroyWindow(sheet);
    PumpMessages(SettleMs);
}
