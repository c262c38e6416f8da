#include "device/DevicePage.h"

#include <prsht.h>

#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "device/CommProfile.h"
#include "device/DeviceContext.h"
#include "device/DeviceIds.h"
#include "device/DeviceLink.h"
#include "device/DeviceOptions.h"
#include "device/DeviceTexts.h"
#include "device/ElementDevice.h"
#include "device/HostSettings.h"
#include "device/NetworkQuery.h"
#include "model/FeatureGroup.h"
#include "model/ModelNames.h"
#include "model/PlainSettingNode.h"
#include "preview/PrinterPicturePanel.h"
#include "view/OptionComboBinding.h"
#include "view/PageServices.h"
#include "view/PanelElement.h"
#include "view/PropertyPageElement.h"
#include "view/ViewContext.h"

namespace {

void Hide(HWND page, int id) { ShowWindow(GetDlgItem(page, id), SW_HIDE); }

// A panel's template and procedure from the driver's libraries: all three, or none.
bool FindPanelTemplate(DeviceContext* device, const wchar_t* name, HMODULE* module, uint16_t* templateId,
                       DLGPROC* procedure)
{
    HWND owner = nullptr;
    return Succeeded(device->FindDialogResource(name, module, templateId, procedure, &owner)) && *module != nullptr &&
           *templateId != 0 && *procedure != nullptr;
}

// The printer's picture inside its frame, without the second picture table and without hot
// spots; the frame is hidden when the driver has no picture.
void MakePicturePanel(HWND page, PropertyPageElement* element)
{
    HWND frame = GetDlgItem(page, DEVICE_PICTURE_FRAME);
    RECT area = {};
    if (frame == nullptr || !GetClientRect(frame, &area)) return;
    auto* picture = new (std::nothrow) PrinterPicturePanel(element->GetElementMainObject(), area, frame, element, 0, 0);
    if (picture != nullptr && picture->PanelHasPicture() != 0) {
        picture->ShowPicturePanel();
        element->AddChildElement(picture);
        return;
    }
    delete picture;
    ShowWindow(frame, SW_HIDE);
}

// The panel of the group's features on the device panel's place: its node is the group's first
// child, every further child is one of its features.
PanelElement* MakeDevicePanel(HWND page, PropertyPageElement* element, DeviceContext* device)
{
    HMODULE module = nullptr;
    uint16_t templateId = 0;
    DLGPROC procedure = nullptr;
    if (!FindPanelTemplate(device, DevicePanelKey, &module, &templateId, &procedure)) return nullptr;
    auto* group = dynamic_cast<FeatureGroup*>(element->GetElementFeature());
    PtrList* children = group != nullptr ? group->GetGroupChildren() : nullptr;
    if (!CHECK_ARG(children != nullptr) || !CHECK_ARG(children->ListGetCount() > 0)) {
        return nullptr;
    }
    ListPosition pos = children->ListGetHeadPosition();
    auto* first = children->ListGetNextAs<SettingNode>(pos);
    if (!CHECK_ARG(first != nullptr)) {
        return nullptr;
    }
    auto* panel = new (std::nothrow) PanelElement(element->GetContentWindow(), element->GetElementMainObject(), first,
                                                  templateId, module, procedure, DEVICE_PANEL_PLACE, element);
    if (panel == nullptr) {
        return nullptr;
    }
    element->AddChildElement(panel);
    while (pos != nullptr) {
        if (auto* child = children->ListGetNextAs<SettingNode>(pos)) {
            // The extra panel's anchor is no feature of the device panel.
            if (!TextEquals(child->GetNodeName(), DeviceExtraNodeName)) panel->AddPanelFeature(child);
        }
    }
    panel->CreateControl(nullptr);
    return panel;
}

void PlaceButtons(HWND page, DeviceContext* device, bool hasDevicePanel)
{
    if (device->IsModelAttributeSwitchOn() != 0) {
        Hide(page, DEVICE_DEFAULTS_BUTTON);
    } else {
        Hide(page, DEVICE_HOST_BUTTON);
        Hide(page, DEVICE_REFRESH_BUTTON);
        RECT place = {};
        if (GetDialogItemRect(page, DEVICE_HOST_BUTTON, &place) != 0) {
            SetWindowPos(GetDlgItem(page, DEVICE_DEFAULTS_BUTTON), nullptr, place.left, place.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (!hasDevicePanel) Hide(page, DEVICE_DEFAULTS_BUTTON);
    }
    if (IsDeviceAttributeOn(device, DeviceResetHiddenAttributeName)) Hide(page, DEVICE_DEFAULTS_BUTTON);
    if (IsDeviceOwnPageSet(device)) Hide(page, DEVICE_DEFAULTS_BUTTON);
}

// The extra panel, when the profile switch or the driver's component file asks for it, bound to
// the page's group on the place the device panel leaves it.
void MakeExtraPanel(PropertyPageElement* element, DeviceContext* device, bool hasDevicePanel)
{
    if (!IsCommProfileSwitchOn() && device->ComponentFileExists(DeviceExtraComponentType) == 0) return;
    auto* group = dynamic_cast<FeatureGroup*>(element->GetElementFeature());
    if (group == nullptr) return;
    // The anchor stays in the group: a page made again finds it there.
    if (group->FindByName(DeviceExtraNodeName) == nullptr) {
        auto* anchor = new (std::nothrow)
            PlainSettingNode(DeviceExtraNodeName, DeviceExtraNodeName, L"", group->GetNodeModel(), group, nullptr);
        if (anchor == nullptr || Failed(group->AddGroupChild(anchor))) {
            delete anchor;
            return;
        }
    }
    HMODULE module = nullptr;
    uint16_t templateId = 0;
    DLGPROC procedure = nullptr;
    if (!FindPanelTemplate(device, DeviceExtraNodeName, &module, &templateId, &procedure)) return;
    auto* panel = new (std::nothrow)
        PanelElement(element->GetContentWindow(), element->GetElementMainObject(), group, templateId, module, procedure,
                     hasDevicePanel ? DEVICE_EXTRA_PLACE : DEVICE_PANEL_PLACE, element);
    if (panel == nullptr) return;
    element->AddChildElement(panel);
    panel->CreateControl(nullptr);
}

BOOL OnDevicePageInit(HWND page, LPARAM lParam)
{
    UiElement* bound = nullptr;
    if (Failed(OnPageInitDialog(page, reinterpret_cast<const PROPSHEETPAGEW*>(lParam), &bound))) return TRUE;
    auto* element = static_cast<PropertyPageElement*>(bound);
    DeviceContext* device = DeviceOfElement(element);
    if (device == nullptr) return TRUE;
    bool hasDevicePanel = MakeDevicePanel(page, element, device) != nullptr;
    MakePicturePanel(page, element);
    HostSettings* host = device->GetHostSettings();
    if (host == nullptr || host->HasHostName() == 0) EnableWindow(GetDlgItem(page, DEVICE_REFRESH_BUTTON), FALSE);
    PlaceButtons(page, device, hasDevicePanel);
    MakeExtraPanel(element, device, hasDevicePanel);
    DeviceLink* link = device->GetDeviceLink();
    if (link != nullptr && link->HasInfoBlock() != 0) ApplyDeviceOptions(element);
    element->RefreshElement();
    return TRUE;
}

void TestHost(HWND page, PropertyPageElement* element, DeviceContext* device)
{
    HostSettings* host = device->GetHostSettings();
    if (host == nullptr) return;
    HWND button = GetDlgItem(page, DEVICE_REFRESH_BUTTON);
    EnableWindow(button, FALSE);
    (void)QueryNetworkDevice(page, device, host);
    element->RefreshElement();
    EnableWindow(button, TRUE);
}

void OnDevicePageCommand(HWND page, int id)
{
    PropertyPageElement* element = GetPageElement(page);
    DeviceContext* device = DeviceOfElement(element);
    if (element == nullptr || device == nullptr) return;
    switch (id) {
    case DEVICE_DEFAULTS_BUTTON:
        element->ResetElement(0);
        element->RefreshElement();
        break;
    case DEVICE_REFRESH_BUTTON:
        TestHost(page, element, device);
        break;
    case DEVICE_HOST_BUTTON: {
        HostSettings* host = device->GetHostSettings();
        if (host != nullptr && host->ShowHostDialog() == IDOK) TestHost(page, element, device);
        break;
    }
    default:
        break;
    }
}

INT_PTR OnDevicePageNotify(HWND page, const NMHDR* header)
{
    PropertyPageElement* element = GetPageElement(page);
    if (!CHECK_ARG(element != nullptr) || header == nullptr) return 0;
    PageServices* services = element->GetPageServices();
    switch (header->code) {
    case PSN_SETACTIVE:
        KeepPlainPageFace(page);
        element->RefreshElement();
        if (services != nullptr) services->SetActivePage(element);
        // The sheet reads the answer from the page's message result: 0 accepts the switch.
        SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
        return TRUE;
    case PSN_KILLACTIVE:
        SetWindowLongPtrW(page, DWLP_MSGRESULT, FALSE);
        return TRUE;
    case PSN_APPLY:
        if (services != nullptr) services->CommitSettings(0);
        return 0;
    case PSN_RESET:
        if (services != nullptr) services->CommitSettings(1);
        return 0;
    case PSN_HELP:
        if (services != nullptr) services->ShowHelpTopic(DevicePageHelpTopic);
        return 1;
    default:
        return 0;
    }
}

// The picture panel draws itself.
void OnDevicePagePaint(HWND page)
{
    PAINTSTRUCT paint;
    BeginPaint(page, &paint);
    EndPaint(page, &paint);
}

} // namespace

INT_PTR CALLBACK DevicePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnDevicePageInit(page, lParam);
    case WM_DESTROY:
        // The panels and the picture were made for this window: a sheet shown again makes them anew.
        if (PropertyPageElement* element = GetPageElement(page)) OnPageDestroy(element, page);
        return 0;
    case WM_PAINT:
        OnDevicePagePaint(page);
        return 0;
    case WM_NOTIFY:
        return OnDevicePageNotify(page, reinterpret_cast<const NMHDR*>(lParam));
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
        PropertyPageElement* element = GetPageElement(page);
        if (element == nullptr) return 0;
        return reinterpret_cast<INT_PTR>(
            OnPageCtlColor(element, page, message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    }
    case PanelRefreshMessage:
        return 1;
    case WM_COMMAND:
        // Only a click is a command: other messages carry handles or counts in wParam.
        if (HIWORD(wParam) == BN_CLICKED) OnDevicePageCommand(page, LOWORD(wParam));
        return 0;
    default:
        return 0;
    }
}
