#include "device/NetworkPage.h"

#include <prsht.h>

#include <cstdint>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/TraceLog.h"
#include "device/DeviceContext.h"
#include "device/DeviceIds.h"
#include "device/DeviceLink.h"
#include "device/DeviceOptions.h"
#include "device/DeviceTexts.h"
#include "device/ElementDevice.h"
#include "device/HostSettings.h"
#include "device/OnceNotice.h"
#include "view/BitmapDrawing.h"
#include "view/OptionComboBinding.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/ViewContext.h"

namespace {

constexpr int HostEditLimit = static_cast<int>(HostSettings::HostNameSize - 1);
constexpr int BoldControls[] = {NETWORK_HOST_LABEL, NETWORK_ENABLED_CHECK, NETWORK_OPTION_CHECK, NETWORK_EXTRAS_CHECK};
constexpr int ExtraControls[] = {NETWORK_EXTRAS_CHECK, NETWORK_EXTRA_FIRST, NETWORK_EXTRA_SECOND};

HostSettings* HostOf(PanelElement* panel)
{
    DeviceContext* device = DeviceOfElement(panel);
    return device != nullptr ? device->GetHostSettings() : nullptr;
}

void Enable(HWND dialog, int id, bool enabled) { EnableWindow(GetDlgItem(dialog, id), enabled ? TRUE : FALSE); }

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// The test button may be enabled unless the description keeps it off.
bool TestButtonAllowed(PanelElement* panel)
{
    DeviceContext* device = DeviceOfElement(panel);
    const wchar_t* value = device != nullptr ? device->FindModelAttribute(TestButtonAttributeName) : nullptr;
    return value == nullptr || !TextEqualsNoCase(value, TestButtonOffValue);
}

// The whole host name the settings keep: a longer entry cannot be typed.
void ReadHostEdit(HWND dialog, wchar_t (&text)[HostSettings::HostNameSize])
{
    text[0] = 0;
    GetDlgItemTextW(dialog, NETWORK_HOST_EDIT, text, static_cast<int>(HostSettings::HostNameSize));
}

void ShowExtras(HWND dialog, PanelElement* panel)
{
    DeviceContext* device = DeviceOfElement(panel);
    DeviceLink* link = device != nullptr ? device->GetDeviceLink() : nullptr;
    int show = link != nullptr && link->AreNetworkExtrasShown() != 0 ? SW_SHOW : SW_HIDE;
    for (int id : ExtraControls) {
        ShowWindow(GetDlgItem(dialog, id), show);
    }
}

void FollowExtrasCheck(HWND dialog)
{
    bool on = IsChecked(dialog, NETWORK_EXTRAS_CHECK);
    Enable(dialog, NETWORK_EXTRA_FIRST, on);
    Enable(dialog, NETWORK_EXTRA_SECOND, on);
}

// The test button and the second flag follow whether a host is typed.
void FollowHostEdit(HWND dialog, PanelElement* panel)
{
    wchar_t text[HostSettings::HostNameSize];
    ReadHostEdit(dialog, text);
    bool typed = text[0] != 0;
    Enable(dialog, NETWORK_TEST_BUTTON, typed && TestButtonAllowed(panel));
    Enable(dialog, NETWORK_OPTION_CHECK, typed);
}

void MarkPageChanged(PanelElement* panel)
{
    DeviceContext* device = DeviceOfElement(panel);
    HWND page = device != nullptr ? device->GetActivePageWindow() : nullptr;
    if (page != nullptr) {
        SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
    }
}

// ---- Messages ---------------------------------------------------------------------------------

INT_PTR OnNetworkPageInit(HWND dialog, LPARAM lParam)
{
    PanelElement* panel = AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam));
    if (!CHECK_ARG(panel != nullptr)) {
        return TRUE;
    }
    if (ViewContext* view = panel->GetElementMainObject()) {
        for (int id : BoldControls) {
            view->SetControlFont(GetDlgItem(dialog, id), UiFontBold);
        }
    }
    panel->AddUncolouredControl(NETWORK_EXTRA_FIRST);
    return TRUE;
}

INT_PTR OnNetworkPageRefresh(HWND dialog)
{
    PanelElement* panel = GetPanelFromDialog(dialog);
    if (!CHECK_ARG(panel != nullptr)) {
        return 0;
    }
    ShowExtras(dialog, panel);
    HostSettings* host = HostOf(panel);
    CheckDlgButton(dialog, NETWORK_OPTION_CHECK, host != nullptr && host->GetHostOptionFlag() != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, NETWORK_ENABLED_CHECK, host != nullptr && host->GetHostEnabledFlag() != 0 ? BST_CHECKED : BST_UNCHECKED);
    if (IsChecked(dialog, NETWORK_ENABLED_CHECK)) {
        for (int id : {NETWORK_HOST_LABEL, NETWORK_HOST_EDIT, NETWORK_OPTION_CHECK, NETWORK_EXTRAS_CHECK}) {
            Enable(dialog, id, true);
        }
        FollowExtrasCheck(dialog);
        SendDlgItemMessageW(dialog, NETWORK_HOST_EDIT, EM_LIMITTEXT, HostEditLimit, 0);
        wchar_t name[HostSettings::HostNameSize] = {};
        if (host != nullptr && host->HasHostName() != 0 && host->GetHostName(name, static_cast<uint16_t>(HostSettings::HostNameSize)) != 0) {
            SetDlgItemTextW(dialog, NETWORK_HOST_EDIT, name);
            Enable(dialog, NETWORK_TEST_BUTTON, TestButtonAllowed(panel));
            Enable(dialog, NETWORK_OPTION_CHECK, true);
        } else {
            Enable(dialog, NETWORK_TEST_BUTTON, false);
        }
    } else {
        for (int id : {NETWORK_HOST_LABEL, NETWORK_HOST_EDIT, NETWORK_OPTION_CHECK, NETWORK_TEST_BUTTON,
                       NETWORK_EXTRAS_CHECK, NETWORK_EXTRA_FIRST, NETWORK_EXTRA_SECOND}) {
            Enable(dialog, id, false);
        }
    }
    return 1;
}

void OnEnabledClicked(HWND dialog, PanelElement* panel, HostSettings* host)
{
    if (IsChecked(dialog, NETWORK_ENABLED_CHECK)) {
        FollowHostEdit(dialog, panel);
        for (int id : {NETWORK_HOST_LABEL, NETWORK_HOST_EDIT, NETWORK_EXTRAS_CHECK}) {
            Enable(dialog, id, true);
        }
        host->SetHostEnabledFlag(1);
    } else {
        Enable(dialog, NETWORK_HOST_LABEL, false);
        SetDlgItemTextW(dialog, NETWORK_HOST_EDIT, L"");
        for (int id : {NETWORK_HOST_EDIT, NETWORK_OPTION_CHECK, NETWORK_TEST_BUTTON, NETWORK_EXTRAS_CHECK,
                       NETWORK_EXTRA_FIRST, NETWORK_EXTRA_SECOND}) {
            Enable(dialog, id, false);
        }
        host->SetHostName(L"");
        host->SetHostEnabledFlag(0);
    }
    MarkPageChanged(panel);
}

// Leaving the edit keeps a name that resolves; one that does not is not stored (the test
// button says why) and the log says so.
void OnHostEditLeft(HWND dialog, HostSettings* host)
{
    wchar_t text[HostSettings::HostNameSize];
    ReadHostEdit(dialog, text);
    if (text[0] == 0) {
        return;
    }
    if (host->IsHostNameResolvable(text) != 0) {
        host->SetHostName(text);
        return;
    }
    TRACE_HERE();
    Trace(TraceLevelWarning, L"the printer's host name does not resolve and is not stored");
}

void OnTestClicked(HWND dialog, PanelElement* panel, HostSettings* host)
{
    MarkPageChanged(panel);
    wchar_t text[HostSettings::HostNameSize];
    ReadHostEdit(dialog, text);
    DeviceContext* device = DeviceOfElement(panel);
    if (host->IsHostNameResolvable(text) == 0 || host->SetHostName(text) == 0) {
        if (device != nullptr) {
            device->ShowResMessageBox(dialog, HostUnresolvedStringId, HostUnresolvedCaptionStringId, MB_ICONERROR);
        }
        HWND edit = GetDlgItem(dialog, NETWORK_HOST_EDIT);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SetFocus(edit);
        return;
    }
    DeviceLink* link = device != nullptr ? device->GetDeviceLink() : nullptr;
    uint16_t done = 0;
    if (link != nullptr && Succeeded(link->SetLinkHost(text))) {
        Enable(dialog, NETWORK_TEST_BUTTON, false);
        (void)link->RunDeviceQuery(QueryEverything, &done);
        Enable(dialog, NETWORK_TEST_BUTTON, true);
    }
    ShowExtras(dialog, panel);
    UiElement* parent = panel->GetParentElement();
    if (parent == nullptr || (done & QueryInfoBlock) == 0) {
        return;
    }
    ApplyDeviceOptions(parent);
    parent->RefreshElement();
    if (IsDeviceOwnPageSet(device)) {
        OnceNotice notice(device, dialog, NetworkTestNoticeId);
        (void)notice.ShowOnceNotice();
    }
}

void OnNetworkPageCommand(HWND dialog, int id, int code)
{
    PanelElement* panel = GetPanelFromDialog(dialog);
    HostSettings* host = HostOf(panel);
    if (host == nullptr) {
        return;
    }
    switch (id) {
    case NETWORK_EXTRAS_CHECK:
        if (code == BN_CLICKED) FollowExtrasCheck(dialog);
        break;
    case NETWORK_ENABLED_CHECK:
        if (code == BN_CLICKED) OnEnabledClicked(dialog, panel, host);
        break;
    case NETWORK_OPTION_CHECK:
        if (code == BN_CLICKED) {
            MarkPageChanged(panel);
            host->SetHostOptionFlag(IsChecked(dialog, NETWORK_OPTION_CHECK) ? 1 : 0);
        }
        break;
    case NETWORK_HOST_EDIT:
        if (code == EN_CHANGE) {
            FollowHostEdit(dialog, panel);
        } else if (code == EN_KILLFOCUS) {
            OnHostEditLeft(dialog, host);
        }
        break;
    case NETWORK_TEST_BUTTON:
        OnTestClicked(dialog, panel, host);
        break;
    default:
        break;
    }
}

void OnNetworkPagePaint(HWND dialog)
{
    PanelElement* panel = GetPanelFromDialog(dialog);
    CHECK_ARG(panel != nullptr);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    RECT frame = {};
    if (panel != nullptr && GetDialogItemRect(dialog, NETWORK_PICTURE_FRAME, &frame) != 0) {
        DrawTransparentBitmap(panel->GetPanelModule(), dc, frame, NETWORK_PICTURE_BITMAP, DriverTransparentColour);
    }
    EndPaint(dialog, &paint);
}

} // namespace

INT_PTR CALLBACK NetworkPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnNetworkPagePaint(dialog);
        return 0;
    case WM_INITDIALOG:
        return OnNetworkPageInit(dialog, lParam);
    case WM_COMMAND:
        OnNetworkPageCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return 0;
    case PanelRefreshMessage:
        return OnNetworkPageRefresh(dialog);
    default:
        return 0;
    }
}
