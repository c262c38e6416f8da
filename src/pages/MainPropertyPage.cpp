/*
 * Runs the driver's main property page and the copies panel shown with it. Initialisation binds
 * the page to its element, lets the layout build the sections, then hangs the preview and the hint
 * label on the element's user data, where later messages find them. One shared procedure sorts
 * messages: preset controls go to the preset selector, expand and collapse to the scroll view, and
 * what is left over mostly to the preview. Apply commits the settings, then stores the preview
 * choice and the section order. Destruction undoes this in a fixed order, with the general page
 * clean-up last.
 */
#include "pages/MainPropertyPage.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cwchar>
#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "device/DeviceContext.h"
#include "device/DeviceLink.h"
#include "device/DeviceOptions.h"
#include "device/HostSettings.h"
#include "model/FeatureGroup.h"
#include "model/FeatureModel.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/RegistryStore.h"
#include "model/NodeTypes.h"
#include "model/RegistryNames.h"
#include "model/SelectionFlags.h"
#include "pages/MainPageIds.h"
#include "pages/MainPageTexts.h"
#include "preview/PreviewContainer.h"
#include "preview/PreviewContext.h"
#include "preview/PreviewNames.h"
#include "pages/PresetSelectorNode.h"
#include "pages/SummaryNode.h"
#include "base/CoreTexts.h"
#include "view/ViewNames.h"
#include "view/BitmapDrawing.h"
#include "view/ElementTypes.h"
#include "view/FloatingLabel.h"
#include "view/OptionComboBinding.h"
#include "view/PageLayout.h"
#include "view/PageServices.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/PropertyPageElement.h"
#include "view/SectionScrollView.h"
#include "view/ViewContext.h"

namespace {

// The procedure the page's push buttons had before the hint subclass; all are standard
// buttons and share it.
WNDPROC ButtonDefaultProc = nullptr;

// Windows identifies a timer by its window and id together, so the hint buttons can all use this
// one id without disturbing each other's timers.
constexpr UINT_PTR ButtonHintTimerId = 200;
constexpr UINT ButtonHintMs = 200;
// Counted in characters, not bytes.
constexpr int HintTextSize = 240;
// The item state of a button drawn pressed.
constexpr UINT PressedItemState = ODS_SELECTED | ODS_FOCUS;
// The accepted range of copies. It serves the clamp on opening, the up-down control and the check
// of typed text, so all three follow a change made here.
constexpr int CopiesMinimum = 1;
constexpr int CopiesMaximum = 999;
constexpr int CopiesTextSize = 10; // at most 9 characters are read
// Three characters are enough for 999. The limit acts on what the user types, and typed text such
// as "000" or "-12" still fits, so the range check in OnCopiesChanged is needed as well.
constexpr int CopiesEditLimit = 3;
// Puts the caret after the at most three characters of the copies edit.
constexpr int CaretPastEndStart = 21;
constexpr int CaretPastEndEnd = 20;

// Pairs a button with the string resource that holds its hint.
struct ButtonHint {
    int buttonId;
    int stringId;
};
// Read twice: once to choose the buttons that are subclassed, and again on a mouse move to find
// the hint string. A control added here must be a standard push button, because the messages of
// all of them are passed on to the single procedure kept in ButtonDefaultProc.
constexpr ButtonHint ButtonHints[] = {
    {MAINPAGE_PRESET_SAVE_BUTTON, MAINPAGE_HINT_SAVE_STRING},  {MAINPAGE_PRESET_MANAGER_BUTTON, MAINPAGE_HINT_MANAGER_STRING},
    {MAINPAGE_EXPAND_ALL_BUTTON, MAINPAGE_HINT_EXPAND_STRING}, {MAINPAGE_COLLAPSE_ALL_BUTTON, MAINPAGE_HINT_COLLAPSE_STRING},
    {MAINPAGE_PICTURE_TAB, MAINPAGE_HINT_PICTURE_STRING},      {MAINPAGE_PREVIEW_TAB, MAINPAGE_HINT_PREVIEW_STRING},
};

// The element's user data holds the pointer as an integer. It is set during initialisation and put
// back to 0 on destruction, so callers must expect null before, after, and when the allocation
// failed.
MainPageViews* ViewsOf(PropertyPageElement* element)
{
    return element != nullptr ? reinterpret_cast<MainPageViews*>(element->GetContainerUserData()) : nullptr;
}

// --- Preset selector --------------------------------------------------------------------------

SettingNode* FindGroupChild(SettingNode* group, const wchar_t* name)
{
    // The cast to FeatureGroup below is valid only for group nodes, so the type is tested first; a
    // null or non-group node counts as having no such child.
    if (group == nullptr || !IsGroupType(group->GetNodeType()))
        return nullptr;
    PtrList* children = static_cast<FeatureGroup*>(group)->GetGroupChildren();
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        SettingNode* child = children->ListGetNextAs<SettingNode>(pos);
        if (child != nullptr && TextEquals(child->GetNodeName(), name))
            return child;
    }
    return nullptr;
}

// The selector is looked up in the group on each use and not kept in a pointer here. The
// dynamic_cast gives null when the child of that name is a node of another class, so callers treat
// that like a missing selector.
PresetSelectorNode* PresetSelectorOf(PropertyPageElement* element)
{
    return element != nullptr ? dynamic_cast<PresetSelectorNode*>(FindGroupChild(element->GetElementFeature(), PresetNodeName))
                              : nullptr;
}

// Before the layout, which gives it its panel like any node of the group; a page made again
// finds the one the group already has.
void AddSummaryNode(PropertyPageElement* element)
{
    SettingNode* group = element->GetElementFeature();
    if (group == nullptr || !IsGroupType(group->GetNodeType()) || FindGroupChild(group, SummaryNodeName) != nullptr)
        return;
    // Once AddGroupChild succeeds the node stays with the group; only when adding fails is it
    // deleted here. With no memory the page simply goes without a summary.
    auto* node = new (std::nothrow)
        SummaryNode(SummaryNodeName, SummaryNodeName, EmptyText, group->GetNodeModel(), group, element->GetElementMainObject());
    if (node != nullptr && Failed(static_cast<FeatureGroup*>(group)->AddGroupChild(node)))
        delete node;
}

// After the layout, so no element is made for it. A page made again for the same group (a
// second sheet over the same records) takes over the selector the group already has.
void AddPresetSelector(PropertyPageElement* element, HWND page)
{
    SettingNode* group = element->GetElementFeature();
    if (group == nullptr || !IsGroupType(group->GetNodeType()))
        return;
    PresetSelectorNode* selector = PresetSelectorOf(element);
    if (selector == nullptr) {
        selector = new (std::nothrow) PresetSelectorNode(PresetNodeName, PresetNodeName, EmptyText, group->GetNodeModel(),
                                                         group, page, element->GetElementMainObject());
        if (selector == nullptr)
            return;
        if (Failed(static_cast<FeatureGroup*>(group)->AddGroupChild(selector))) {
            delete selector;
            return;
        }
    }
    // Runs for a new selector and for one found in the group alike, since a selector taken over
    // from an earlier page has to be set up for this page's window.
    selector->InitPresetSelector(page);
}

} // namespace

// Returns the first scroll view among the element's direct children, or null when there is none.
// The cast relies on the element type code, so only scroll view elements may carry that code.
SectionScrollView* MainPageScrollView(PropertyPageElement* element)
{
    if (element == nullptr)
        return nullptr;
    PtrList* children = element->GetElementChildren();
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        UiElement* child = children->ListGetNextAs<UiElement>(pos);
        if (child->GetElementTypeCode() == ElementTypeScrollView)
            return static_cast<SectionScrollView*>(child);
    }
    return nullptr;
}

namespace {

// Both the cursor and the window rectangle are in screen coordinates, so no conversion is needed.
// PtInRect leaves out the right and bottom edges: for a window from x 100 to 180, a cursor at 179
// is inside and one at 180 is not. A null window or a failed query counts as outside.
bool CursorInWindow(HWND window)
{
    POINT cursor = {};
    RECT rect = {};
    return window != nullptr && GetCursorPos(&cursor) && GetWindowRect(window, &rect) && PtInRect(&rect, cursor);
}

// --- Initialisation ------------------------------------------------------------------------

void SubclassHintButtons(HWND page)
{
    // Buttons the template lacks are skipped. The save button's former procedure is recorded
    // whenever it is not already the hint procedure; another button's is taken only while nothing
    // has been recorded, so the hints still work on a page without a save button.
    for (const ButtonHint& hint : ButtonHints) {
        HWND button = GetDlgItem(page, hint.buttonId);
        if (button == nullptr)
            continue;
        auto previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonTooltipSubclassProc)));
        // A page made again finds its buttons' procedure already recorded: keep the original.
        if (previous != ButtonTooltipSubclassProc && (hint.buttonId == MAINPAGE_PRESET_SAVE_BUTTON || ButtonDefaultProc == nullptr))
            ButtonDefaultProc = previous;
    }
}

// The preview area takes the place of control 1503 when the description asks for bitmap
// buttons, else that of 1509.
PreviewContainer* CreatePreviewArea(PropertyPageElement* element, HWND page)
{
    // Each step of this chain may give null, and then the attribute counts as absent and the plain
    // place is used. The preview itself is still created.
    ViewContext* context = element->GetElementMainObject();
    PreviewContext* services = context != nullptr ? context->GetPreviewContext() : nullptr;
    FeatureModel* model = services != nullptr ? services->GetFeatureModel() : nullptr;
    NameValueItem* buttons = model != nullptr ? model->FindAttribute(PreviewButtonsAttributeName) : nullptr;
    bool buttonPlace = buttons != nullptr && TextEqualsNoCase(buttons->Value(), PreviewButtonsAttributeValue);
    RECT area = {};
    GetDialogItemRect(page, buttonPlace ? MAINPAGE_PREVIEW_BUTTONS_PLACE : MAINPAGE_PREVIEW_PLACE, &area);
    auto* preview = new (std::nothrow) PreviewContainer(context, area, page, element);
    if (preview == nullptr)
        return nullptr;
    // The container is initialised before it joins the element's children, so the RefreshElement
    // call at the end of page initialisation meets a container that is already set up.
    preview->InitPreviewContainer();
    element->AddChildElement(preview);
    return preview;
}

// Null when the page has no views or the preview could not be created; the message handlers then
// leave out the preview's share of the work.
PreviewContainer* PreviewOf(PropertyPageElement* element)
{
    MainPageViews* views = ViewsOf(element);
    return views != nullptr ? views->preview : nullptr;
}

// The options the network printer reported as installed, when its connection is on and asked.
void ApplyHeldDeviceOptions(ViewContext* context)
{
    DeviceContext* device = context != nullptr ? context->GetDeviceContext() : nullptr;
    HostSettings* host = device != nullptr ? device->GetHostSettings() : nullptr;
    DeviceLink* link = device != nullptr ? device->GetDeviceLink() : nullptr;
    if (host == nullptr || link == nullptr || host->GetHostEnabledFlag() == 0 || host->GetHostOptionFlag() == 0 ||
        host->HasHostName() == 0 || link->HasInfoBlock() == 0)
        return;
    ApplyDeviceOptionsToMainPage(device);
}

// The order matters: the element must be bound before anything can be asked of it, the summary
// node must exist before the layout runs, and the views must be in place before the element is
// refreshed. If binding fails, nothing further is set up. TRUE leaves the initial focus to the
// dialog manager.
BOOL OnMainPageInitDialog(HWND page, LPARAM lParam)
{
    UiElement* bound = nullptr;
    if (Failed(OnPageInitDialog(page, reinterpret_cast<const PROPSHEETPAGEW*>(lParam), &bound)))
        return TRUE;
    auto* element = static_cast<PropertyPageElement*>(bound);
    CHECK_ARG(element->GetElementFeature() != nullptr);
    AddSummaryNode(element);

    // The layout object is needed only while it builds the panels, so it is deleted at once. The
    // size it reports is not used here.
    if (PageLayout* layout = CreatePageLayout(element, static_cast<int16_t>(element->GetElementWidth()),
                                              static_cast<int16_t>(element->GetElementHeight()))) {
        SIZE size = {};
        layout->BuildLayout(&size);
        delete layout;
    }
    AddPresetSelector(element, page);

    ViewContext* context = element->GetElementMainObject();
    // If this allocation fails the page still opens, without preview and hint label. Either member
    // may also be null on its own, which is why users of the views test the member as well as the
    // structure.
    auto* views = new (std::nothrow) MainPageViews;
    if (views != nullptr) {
        views->preview = CreatePreviewArea(element, page);
        views->label = new (std::nothrow)
            FloatingLabel(GetDesktopWindow(), page, context != nullptr ? context->GetUiFont(UiFontDefault) : nullptr,
                          GetSysColor(COLOR_INFOTEXT), GetSysColor(COLOR_INFOBK), true, nullptr);
        element->SetContainerUserData(reinterpret_cast<intptr_t>(views));
    }
    if (context != nullptr)
        context->SetControlFont(GetDlgItem(page, MAINPAGE_PRESET_LABEL), UiFontBold);
    element->AddColouredPageControl(MAINPAGE_PRESET_LABEL);
    element->RefreshElement();

    SubclassHintButtons(page);
    // Only one of the two section buttons is enabled at a time. The page starts with collapse
    // disabled, and OnMainPageCommand swaps them after each successful command.
    EnableWindow(GetDlgItem(page, MAINPAGE_COLLAPSE_ALL_BUTTON), FALSE);
    ApplyHeldDeviceOptions(context);
    return TRUE;
}

// --- Commands, notifications, drawing --------------------------------------------------------

void OnMainPageCommand(PropertyPageElement* element, HWND page, int id, HWND control, int code)
{
    // Every notification of the preset controls, not just clicks, is passed on with its code, and
    // the selector decides what it means. The return keeps these ids from reaching the code below
    // even when there is no selector.
    if (id == MAINPAGE_PRESET_MANAGER_BUTTON || id == MAINPAGE_PRESET_SAVE_BUTTON || id == MAINPAGE_PRESET_COMBO) {
        if (PresetSelectorNode* selector = PresetSelectorOf(element))
            selector->OnPresetNotify(page, id, control, code);
        return;
    }
    bool expand = id == MAINPAGE_EXPAND_ALL_BUTTON;
    if (!expand && id != MAINPAGE_COLLAPSE_ALL_BUTTON) {
        // The preset selector's commands come with it; the rest switch the preview's views or
        // go to the renderer.
        bool preset = id == MAINPAGE_PRESET_MANAGER_BUTTON || id == MAINPAGE_PRESET_SAVE_BUTTON || id == MAINPAGE_PRESET_COMBO;
        if (PreviewContainer* preview = PreviewOf(element); preview != nullptr && !preset)
            preview->SwitchPreviewView(page, id, control, code);
        return;
    }
    SectionScrollView* view = MainPageScrollView(element);
    if (view == nullptr)
        return;
    // On failure the function leaves before the buttons change, so the command that failed can be
    // tried again.
    Result result = expand ? view->ExpandAllSections() : view->CollapseAllSections();
    if (Failed(result))
        return;
    // The view is marked dirty before the refresh, so that the refresh takes in the changed
    // sections.
    view->SetElementDirty(1);
    view->RefreshElement();
    EnableWindow(GetDlgItem(page, expand ? MAINPAGE_EXPAND_ALL_BUTTON : MAINPAGE_COLLAPSE_ALL_BUTTON), FALSE);
    EnableWindow(GetDlgItem(page, expand ? MAINPAGE_COLLAPSE_ALL_BUTTON : MAINPAGE_EXPAND_ALL_BUTTON), TRUE);
    // The button just used is now disabled, and a disabled window that keeps the focus would leave
    // the keyboard without effect. The focus therefore moves to the preset combo box, after both
    // buttons have their new state.
    SetFocus(GetDlgItem(page, MAINPAGE_PRESET_COMBO));
}

// Writes the order only if it was collected completely, so a failure leaves the stored one
// untouched. The list is emptied in both cases, because a collection that failed half way may
// already have added items.
void StoreSectionOrder(PropertyPageElement* element)
{
    PageServices* services = element->GetPageServices();
    ViewContext* context = element->GetElementMainObject();
    if (services == nullptr || context == nullptr)
        return;
    PtrList order;
    if (Succeeded(CollectSectionOrder(element->GetElementFeature(), context->GetContextSettingB(),
                                      context->GetContextSettingC(), &order)))
        services->WriteItemOrderList(&order);
    order.ListDeleteAll();
}

// The next page opens on the view that showed at Apply.
void StorePreviewChoice(PropertyPageElement* element)
{
    PreviewContainer* preview = PreviewOf(element);
    ViewContext* context = element->GetElementMainObject();
    PreviewContext* services = context != nullptr ? context->GetPreviewContext() : nullptr;
    RegistryStore* store = services != nullptr ? services->GetRegistryStore() : nullptr;
    // Stores 1 when the picture panel is showing and 0 for the other view. Without a preview or a
    // store, the earlier value stays.
    if (preview != nullptr && store != nullptr)
        store->WriteNumberText(PreviewChoiceValueName, preview->IsPicturePanelShown() != 0 ? 1 : 0);
}

// Handles the property sheet's activate, apply and help notifications here and leaves the rest to
// the general page handler. The page services may be null, and each use is guarded for that.
INT_PTR OnMainPageNotify(PropertyPageElement* element, HWND page, const NMHDR* header)
{
    PageServices* services = element->GetPageServices();
    switch (header->code) {
    case PSN_SETACTIVE: {
        KeepPlainPageFace(page);
        if (services != nullptr)
            services->SetActivePage(element);
        element->RefreshElement();
        // The host may have changed the paper size behind the sheet.
        ViewContext* context = element->GetElementMainObject();
        SettingNode* paper = context != nullptr ? context->ContextFindFeature(PaperSizeFeatureName) : nullptr;
        if (paper != nullptr && services != nullptr)
            services->ReadFeatureFromHost(paper, SelectPaperFromHost);
        return TRUE;
    }
    case PSN_APPLY:
        // The settings are committed first; the view choice and section order that follow concern
        // only how the page is shown, and are stored even when there are no page services to
        // commit through or to write the order.
        if (services != nullptr)
            services->CommitSettings(0);
        StorePreviewChoice(element);
        StoreSectionOrder(element);
        SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
        return FALSE;
    case PSN_HELP:
        if (services != nullptr)
            services->ShowHelpTopic(MainPageHelpTopic);
        return TRUE;
    default:
        // Leaving validates the group (a refused value keeps the page); Cancel discards.
        return OnPageNotify(element, page, header);
    }
}

// Chooses a bitmap by control and state for the page's own buttons and draws it at the end. The
// preset combo box and the controls of the preview are drawn by their owners, so those cases
// return before the common drawing call.
void OnMainPageDrawItem(PropertyPageElement* element, HWND page, DRAWITEMSTRUCT* item)
{
    bool pressed = item->itemState == PressedItemState;
    // The expand and collapse buttons have two pictures each: the normal one for enabled and not
    // pressed, and the off one for both pressed and disabled.
    bool enabledUp = !pressed && (item->itemState & ODS_DISABLED) == 0;
    WORD bitmap = 0;
    switch (item->CtlID) {
    case MAINPAGE_PRESET_MANAGER_BUTTON:
        bitmap = pressed ? MAINPAGE_PRESET_MANAGER_DOWN_BITMAP : MAINPAGE_PRESET_MANAGER_BITMAP;
        break;
    case MAINPAGE_PRESET_SAVE_BUTTON:
        bitmap = pressed ? MAINPAGE_PRESET_SAVE_DOWN_BITMAP : MAINPAGE_PRESET_SAVE_BITMAP;
        break;
    case MAINPAGE_EXPAND_ALL_BUTTON:
        bitmap = enabledUp ? MAINPAGE_EXPAND_ALL_BITMAP : MAINPAGE_EXPAND_ALL_OFF_BITMAP;
        break;
    case MAINPAGE_COLLAPSE_ALL_BUTTON:
        bitmap = enabledUp ? MAINPAGE_COLLAPSE_ALL_BITMAP : MAINPAGE_COLLAPSE_ALL_OFF_BITMAP;
        break;
    case MAINPAGE_PRESET_COMBO:
        if (PresetSelectorNode* selector = PresetSelectorOf(element))
            selector->DrawPresetItem(item->hwndItem, item);
        return;
    default:
        if (PreviewContainer* preview = PreviewOf(element))
            preview->DrawPreviewItem(page, item);
        return;
    }
    DrawBitmapAtControl(element->GetPageModule(), page, static_cast<int>(item->CtlID), bitmap);
}

// The placeholder control supplies only the position and size. When its rectangle cannot be had,
// nothing is drawn.
void DrawBitmapAtPlace(HWND page, HMODULE module, int placeId, WORD bitmapId, HDC dc)
{
    RECT rect = {};
    if (GetDialogItemRect(page, placeId, &rect) != 0)
        DrawTransparentBitmap(module, dc, rect, bitmapId, MainPageBitmapKeyColour);
}

// Finds out whether the module has the bitmap by loading it, and deletes the loaded copy straight
// away, so a paint leaves no GDI object behind. A null module, as when there is no customisation
// library, holds nothing.
bool ModuleHoldsBitmap(HMODULE module, WORD bitmapId)
{
    if (module == nullptr)
        return false;
    HBITMAP probe = LoadBitmapW(module, MAKEINTRESOURCEW(bitmapId));
    if (probe == nullptr)
        return false;
    DeleteObject(probe);
    return true;
}

// The description may ask for the page without the resource library's page bitmap.
bool PageBitmapLeftOut(PropertyPageElement* element)
{
    // A missing group, model or attribute means the bitmap is drawn; only the one attribute value
    // leaves it out.
    SettingNode* group = element->GetElementFeature();
    FeatureModel* model = group != nullptr ? group->GetNodeModel() : nullptr;
    NameValueItem* attribute = model != nullptr ? model->FindAttribute(PageBitmapAttributeName) : nullptr;
    return attribute != nullptr && TextEqualsNoCase(attribute->Value(), PageBitmapAttributeValue);
}

// The customisation library's pictures take the place of the resource library's (the logo)
// or are drawn over them (the page bitmap).
void OnMainPagePaint(PropertyPageElement* element, HWND page)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(page, &paint);
    PageServices* services = element->GetPageServices();
    HMODULE resources = services != nullptr ? services->GetResourceLibrary() : nullptr;
    HMODULE custom = services != nullptr ? services->GetCustomLibrary() : nullptr;
    if (resources == nullptr)
        resources = element->GetPageModule();
    // The logo comes from one library only, while the page bitmap may be drawn twice. The
    // customisation library's page bitmap has to come second, because its key-coloured parts let
    // the first one show through.
    HMODULE logo = ModuleHoldsBitmap(custom, MAINPAGE_LOGO_BITMAP) ? custom : resources;
    DrawBitmapAtPlace(page, logo, MAINPAGE_LOGO_PLACE, MAINPAGE_LOGO_BITMAP, dc);
    if (!PageBitmapLeftOut(element))
        DrawBitmapAtPlace(page, resources, MAINPAGE_PAGE_BITMAP_PLACE, MAINPAGE_PAGE_BITMAP, dc);
    if (ModuleHoldsBitmap(custom, MAINPAGE_PAGE_BITMAP))
        DrawBitmapAtPlace(page, custom, MAINPAGE_PAGE_BITMAP_PLACE, MAINPAGE_PAGE_BITMAP, dc);
    // The renderer is called only when the area being repainted touches the preview, so repainting
    // some other corner of the page does not redraw the preview. The call stays between BeginPaint
    // and EndPaint.
    RECT overlap = {};
    if (PreviewContainer* preview = PreviewOf(element);
        preview != nullptr && IntersectRect(&overlap, &preview->GetPreviewArea(), &paint.rcPaint))
        preview->ForwardPaintToRenderer(page);
    EndPaint(page, &paint);
}

// The renderer is unloaded while the views still point to the preview. Setting the user data to 0
// after the delete makes ViewsOf give null, so a late message cannot reach freed memory. The
// scroll view saves its state while the element and its services can still be used, and
// OnPageDestroy therefore comes last.
void OnMainPageDestroy(PropertyPageElement* element, HWND page)
{
    if (MainPageViews* views = ViewsOf(element)) {
        if (views->preview != nullptr)
            views->preview->UnloadContainerRenderer();
        delete views->label;
        delete views;
        element->SetContainerUserData(0);
    }
    if (SectionScrollView* view = MainPageScrollView(element))
        view->SaveViewState(element->GetPageServices());
    OnPageDestroy(element, page);
}

// Runs on each WM_SETCURSOR, so the label follows the mouse without a timer. It is the same label
// that ButtonTooltipSubclassProc uses, and it is hidden here whenever the cursor is not over the
// save button.
void OnSaveButtonHover(PropertyPageElement* element, HWND page)
{
    MainPageViews* views = ViewsOf(element);
    if (views == nullptr || views->label == nullptr)
        return;
    if (CursorInWindow(GetDlgItem(page, MAINPAGE_PRESET_SAVE_BUTTON))) {
        views->label->SetFloatingLabelText(SaveButtonHintText);
        views->label->ShowFloatingLabel(SW_SHOW);
    } else {
        views->label->ShowFloatingLabel(SW_HIDE);
    }
}

// The common procedure of both page variants; followSaveButton is their only difference.
// WM_INITDIALOG is handled before the element is looked up, because that message is what binds the
// element. Messages that find no element are left to the dialog manager.
INT_PTR MainPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam, bool followSaveButton)
{
    if (message == WM_INITDIALOG)
        return OnMainPageInitDialog(page, lParam);
    PropertyPageElement* element = GetPageElement(page);
    if (element == nullptr)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        OnMainPageCommand(element, page, LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return FALSE;
    case WM_NOTIFY:
        return lParam != 0 ? OnMainPageNotify(element, page, reinterpret_cast<const NMHDR*>(lParam)) : FALSE;
    case WM_PAINT:
        OnMainPagePaint(element, page);
        return FALSE;
    case WM_DRAWITEM:
        if (lParam != 0)
            OnMainPageDrawItem(element, page, reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return FALSE;
    case WM_MEASUREITEM:
        if (PreviewContainer* preview = PreviewOf(element))
            preview->ForwardMeasureItemToRenderer(page, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return FALSE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (PreviewContainer* preview = PreviewOf(element)) {
            if (message == WM_LBUTTONDOWN)
                preview->ForwardLeftClickToRenderer(page, message, wParam, lParam);
            else
                preview->ForwardRightClickToRenderer(page, message, wParam, lParam);
        }
        return FALSE;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        // Without a brush of its own the page lets the dialog colour the control.
        return reinterpret_cast<INT_PTR>(
            OnPageCtlColor(element, page, message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_HELP: {
        auto* help = reinterpret_cast<const HELPINFO*>(lParam);
        PageServices* services = element->GetPageServices();
        if (help != nullptr && help->hItemHandle != INVALID_HANDLE_VALUE && services != nullptr &&
            services->HasHelpFile())
            services->ShowHelpTopic(MainPageHelpTopic);
        return TRUE;
    }
    // Another part of the driver asks for a refresh: the preset combo box is filled again, and the
    // message result of 1 tells the sender that the page has handled it.
    case PageRefreshMessage:
        if (PresetSelectorNode* selector = PresetSelectorOf(element))
            selector->FillPresetCombo(page, MAINPAGE_PRESET_COMBO);
        SetWindowLongPtrW(page, DWLP_MSGRESULT, 1);
        return TRUE;
    // FALSE lets Windows go on and set the cursor shape as usual.
    case WM_SETCURSOR:
        if (followSaveButton)
            OnSaveButtonHover(element, page);
        return FALSE;
    case WM_DESTROY:
        OnMainPageDestroy(element, page);
        return FALSE;
    default:
        return FALSE;
    }
}

// --- Copies panel ----------------------------------------------------------------------------

Feature* CopiesFeature(HWND dialog)
{
    // Looked up afresh for each message. The type test guards the cast: a node of the right name
    // that holds no value is treated as no feature.
    PanelElement* panel = GetPanelFromDialog(dialog);
    SettingNode* node = panel != nullptr ? panel->FindPanelFeature(CountFeatureName) : nullptr;
    return node != nullptr && IsValueType(node->GetNodeType()) ? static_cast<Feature*>(node) : nullptr;
}

// Clamping turns 0 into 1 and 1500 into 999; without it the feature's value is shown as it stands.
// With no feature the edit shows 1.
void ShowCopies(HWND dialog, Feature* feature, bool clamp)
{
    int value = feature != nullptr ? feature->GetFeatureValue() : CopiesMinimum;
    if (clamp)
        value = value < CopiesMinimum ? CopiesMinimum : (value > CopiesMaximum ? CopiesMaximum : value);
    SetDlgItemInt(dialog, COPIES_EDIT, static_cast<UINT>(value), TRUE);
}

// Takes the edit's text into the feature. Setting the text of a single-line edit raises EN_CHANGE
// too, so this also runs after ShowCopies has written the edit, not just after typing.
void OnCopiesChanged(HWND dialog)
{
    Feature* feature = CopiesFeature(dialog);
    if (feature == nullptr)
        return;
    HWND edit = GetDlgItem(dialog, COPIES_EDIT);
    wchar_t text[CopiesTextSize] = {};
    GetWindowTextW(edit, text, CopiesTextSize);
    int number = 0;
    wchar_t rest = 0;
    // The second conversion catches anything after the number, so only a result of 1 means a clean
    // count. "12" gives 1, "12a" gives 2, "abc" gives 0 and an empty edit gives EOF; the last
    // three are refused.
    int read = swscanf(text, L"%d%lc", &number, &rest);
    if (read != 1 || number < CopiesMinimum || number > CopiesMaximum) {
        // Nothing that is not a count reaches the feature: the edit shows the count again.
        ShowCopies(dialog, feature, false);
        // The whole text is selected, so the next key typed replaces the restored count.
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return;
    }
    // When the edit was filled from the feature the numbers are equal, and the test keeps that
    // from being passed back as a change made by the user.
    if (number != feature->GetFeatureValue())
        feature->SelectOptionByValue(number, SelectUserChange);
    SendMessageW(edit, EM_SETSEL, CaretPastEndStart, CaretPastEndEnd);
}

} // namespace

// Appends one item per section to the list, in the order of the sub-groups; the section's name is
// the item's value. The items belong to the caller, also after a failure, when the list may be
// partly filled.
Result CollectSectionOrder(SettingNode* group, int settingB, int settingC, PtrList* out)
{
    if (!CHECK_ARG(out != nullptr) || group == nullptr || !IsGroupType(group->GetNodeType()))
        return ResultFailure;
    PtrList* children = static_cast<FeatureGroup*>(group)->GetGroupChildren();
    // Only the first group of this type is used; the loop stops as soon as it is found.
    FeatureGroup* sections = nullptr;
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr && sections == nullptr;) {
        SettingNode* child = children->ListGetNextAs<SettingNode>(pos);
        if (child->GetNodeType() == NodeTypeGroupA)
            sections = static_cast<FeatureGroup*>(child);
    }
    if (sections == nullptr)
        return ResultFailure;
    // The mode that hides the watermark group stores no place for it.
    bool hideWatermarks = settingB == 1 && settingC == 0;
    PtrList* subGroups = sections->GetGroupChildren();
    for (ListPosition pos = subGroups->ListGetHeadPosition(); pos != nullptr;) {
        SettingNode* child = subGroups->ListGetNextAs<SettingNode>(pos);
        if (child->GetNodeType() != NodeTypeGroupB)
            continue;
        if (hideWatermarks && TextEqualsNoCase(child->GetNodeName(), WatermarkGroupName))
            continue;
        auto* item = new (std::nothrow) NameValueItem(SectionOrderItemName, child->GetNodeName());
        if (item == nullptr)
            return ResultFailure;
        out->ListAddTail(item);
    }
    return ResultOk;
}

// The variant whose save button hint follows the cursor through WM_SETCURSOR.
INT_PTR CALLBACK MainPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MainPageProc(page, message, wParam, lParam, true);
}

// The variant that leaves the save button to the timed hint, like the other hint buttons.
INT_PTR CALLBACK MainPropertyPageAltProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MainPageProc(page, message, wParam, lParam, false);
}

// Mouse moves and timer ticks drive the hint and end here; everything else goes to the button's
// former procedure. A move sets the text and starts the timer, a tick shows or hides the label.
LRESULT CALLBACK ButtonTooltipSubclassProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_MOUSEMOVE && message != WM_TIMER) {
        return ButtonDefaultProc != nullptr ? CallWindowProcW(ButtonDefaultProc, button, message, wParam, lParam)
                                            : DefWindowProcW(button, message, wParam, lParam);
    }
    MainPageViews* views = ViewsOf(GetPageElement(GetParent(button)));
    FloatingLabel* label = views != nullptr ? views->label : nullptr;
    if (label == nullptr)
        return 0;
    if (message == WM_MOUSEMOVE) {
        int id = GetDlgCtrlID(button);
        int stringId = 0;
        for (const ButtonHint& hint : ButtonHints) {
            if (hint.buttonId == id)
                stringId = hint.stringId;
        }
        PropertyPageElement* element = GetPageElement(GetParent(button));
        ViewContext* context = element != nullptr ? element->GetElementMainObject() : nullptr;
        wchar_t text[HintTextSize] = {};
        if (stringId == 0 || context == nullptr)
            return 0;
        context->LoadResString(stringId, text, HintTextSize, L"");
        if (text[0] == L'\0')
            return 0; // no hint text: the label stays as it is and no timer runs
        label->SetFloatingLabelText(text);
        // Each move restarts the timer while the label is hidden, so the hint appears once the
        // mouse has rested for 200 ms. When the label is already visible only its text changes.
        if (!label->IsFloatingLabelVisible()) {
            KillTimer(button, ButtonHintTimerId);
            SetTimer(button, ButtonHintTimerId, ButtonHintMs, nullptr);
        }
        return 1;
    }
    if (wParam != ButtonHintTimerId)
        return 0;
    // The timer keeps running while the label is shown, because these ticks are how the button
    // notices that the cursor has left. The label goes at the next tick, and the timer ends with
    // it.
    if (!CursorInWindow(button)) {
        label->ShowFloatingLabel(SW_HIDE);
        KillTimer(button, ButtonHintTimerId);
    } else if (!label->IsFloatingLabelVisible()) {
        POINT cursor = {};
        RECT rect = {}, labelRect = {};
        GetCursorPos(&cursor);
        GetWindowRect(button, &rect);
        label->GetFloatingLabelRect(&labelRect);
        // Places the label at the cursor's x and directly above the button: with the button's top
        // at 300 and a label 18 high, y is 282. The height is measured after the text was set.
        label->MoveFloatingLabel(cursor.x, rect.top - (labelRect.bottom - labelRect.top), nullptr);
        label->ShowFloatingLabel(SW_SHOW);
    }
    return 0;
}

// Runs the small copies dialog. The meaning of lParam depends on the message: the panel binding on
// initialisation, a settings node on a focus request.
INT_PTR CALLBACK CopiesPanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        // Attaching comes first, since CopiesFeature finds the feature through the panel that
        // belongs to the dialog.
        PanelElement* panel = AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam));
        ShowCopies(dialog, CopiesFeature(dialog), true);
        // UDM_SETRANGE takes the upper limit in the low word and the lower limit in the high word,
        // hence the maximum first.
        SendDlgItemMessageW(dialog, COPIES_UPDOWN, UDM_SETRANGE, 0, MAKELPARAM(CopiesMaximum, CopiesMinimum));
        SendDlgItemMessageW(dialog, COPIES_EDIT, EM_LIMITTEXT, CopiesEditLimit, 0);
        ViewContext* context = panel != nullptr ? panel->GetElementMainObject() : nullptr;
        if (context != nullptr)
            context->SetControlFont(GetDlgItem(dialog, COPIES_LABEL), UiFontBold);
        return TRUE;
    }
    // No clamp here: a refresh shows what the feature holds.
    case PanelRefreshMessage:
        ShowCopies(dialog, CopiesFeature(dialog), false);
        return TRUE;
    case PanelFocusMessage: {
        auto* node = reinterpret_cast<SettingNode*>(lParam);
        if (node == nullptr)
            return FALSE;
        // The request names the feature to be shown to the user, and only the count feature has a
        // control here. Its text is selected so that typing replaces it.
        if (TextEqualsNoCase(node->GetNodeName(), CountFeatureName)) {
            SetFocus(GetDlgItem(dialog, COPIES_EDIT));
            SendDlgItemMessageW(dialog, COPIES_EDIT, EM_SETSEL, 0, -1);
        }
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == COPIES_EDIT && HIWORD(wParam) == EN_CHANGE)
            OnCopiesChanged(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}
