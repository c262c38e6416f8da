#include "view/PropertyPageElement.h"

#include <uxtheme.h>

#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "model/ModelNames.h"
#include "model/SettingNode.h"
#include "view/OptionItemPainter.h"
#include "view/PageLayout.h"
#include "view/PageServices.h"
#include "view/ViewContext.h"
#include "view/ViewNames.h"

// The link block is allocated without throwing, so a failed allocation leaves link_ null and shows
// up later as a failure of FillPropSheetPage. Without a node the title stays empty.
PropertyPageElement::PropertyPageElement(HWND hostWindow, uint16_t templateId, HMODULE module, DLGPROC pageProcedure,
                                         SettingNode* node, ViewContext* context, UiElement* parent)
    : UiContainer(node, hostWindow, context, parent), module_(module), pageProcedure_(pageProcedure),
      link_(new (std::nothrow) PageSheetLink{})
{
    SetElementTypeCode(ElementTypePropertyPage);
    SetContainerUserData(0);
    SetElementId(templateId);
    if (node != nullptr) {
        CopyText(title_, TitleSize, node->GetNodeLabel());
        if (node->NodeHasTag(OffWord)) SetElementShown(0);
    }
}

// A page whose window still exists (a sheet the host did not close before it asked again) is
// cut loose first: its procedure then finds no element and does nothing.
PropertyPageElement::~PropertyPageElement()
{
    // The system can give a dead window's handle to a new one, so a live handle is not enough: the
    // window must also still hold this element in its data.
    if (pageWindow_ != nullptr && IsWindow(pageWindow_) &&
        GetWindowLongPtrW(pageWindow_, DWLP_USER) == reinterpret_cast<LONG_PTR>(this)) {
        // The slot is cleared before the children go, so messages sent to the page while their
        // controls are destroyed find no element.
        SetWindowLongPtrW(pageWindow_, DWLP_USER, 0);
        DetachPageWindow();
    }
    DeleteOwned(link_);
}

PageSheetLink* PropertyPageElement::ReleasePageLink()
{
    PageSheetLink* link = link_;
    if (link != nullptr) link->element = nullptr;
    link_ = nullptr;
    return link;
}

PageServices* PropertyPageElement::GetPageServices() const
{
    ViewContext* context = GetElementMainObject();
    return context != nullptr ? context->GetPageServices() : nullptr;
}

Result PropertyPageElement::FillPropSheetPage(HostPageRecord* record)
{
    if (!CHECK_ARG(record != nullptr) || link_ == nullptr) return ResultFailure;
    link_->element = this;

    SettingNode* node = GetElementFeature();
    const wchar_t* name = node != nullptr ? node->GetNodeName() : EmptyText;
    PageServices* services = GetPageServices();
    uint16_t icon = services != nullptr ? services->LookUpIconId(name) : 0;
    bool help = false;
    // The help flag needs both a help file and nonzero feature flags for the page's name; a failed
    // lookup counts as no help.
    if (services != nullptr && services->HasHelpFile() != 0) {
        int32_t flags = 0;
        help = Succeeded(services->GetFeatureFlags(name, EmptyText, &flags)) && flags != 0;
    }

    record->dwSize = PageRecordSize;
    record->dwFlags = help ? PageRecordHelpFlags : PageRecordFlags;
    record->hInstance = module_;
    record->pszTemplate = MAKEINTRESOURCEW(GetElementId());
    // Without an icon the record still says "icon by id": the sheet then shows none.
    record->pszIcon = MAKEINTRESOURCEW(icon);
    // The record takes a pointer, not a copy, both here and for link_, so the element has to live
    // as long as the host may use the record.
    record->pszTitle = title_;
    record->pfnDlgProc = pageProcedure_;
    record->lParam = reinterpret_cast<LPARAM>(link_);
    return ResultOk;
}

void PropertyPageElement::SetPageWindow(HWND page, const RECT* rect)
{
    pageWindow_ = page;
    // Right and bottom are taken as width and height, which holds only for a rectangle whose left
    // and top are 0. A null rectangle keeps the last origin and size.
    if (rect != nullptr) {
        SetElementOrigin(rect->left, rect->top);
        SetElementSize(rect->right, rect->bottom);
    }
}

// The elements were laid out for that window: a host that shows the same record in a new sheet
// gets the page laid out anew, not a second set beside the first one's dead windows.
void PropertyPageElement::DetachPageWindow()
{
    // The windows go first, through the child elements, and only then are the elements deleted;
    // after ListDeleteAll nobody could reach the windows any more.
    DestroyControls();
    if (PtrList* children = GetElementChildren()) children->ListDeleteAll();
    pageWindow_ = nullptr;
}

Result PropertyPageElement::DestroyControls()
{
    // Only the children's windows are destroyed here. The child elements stay in the list, so a
    // caller that wants them gone empties it afterwards, as DetachPageWindow does.
    PtrList* children = GetElementChildren();
    if (children == nullptr) return ResultOk;
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        UiElement* child = children->ListGetNextAs<UiElement>(pos);
        if (child != nullptr) child->DestroyControls();
    }
    return ResultOk;
}

Result PropertyPageElement::AddColouredPageControl(short id)
{
    // The duplicate test comes before the capacity test, so an id already listed succeeds even
    // when all 20 places are taken.
    if (IsColouredPageControl(id) != 0) return ResultOk; // a page laid out again lists it once
    if (colouredCount_ >= MaxColouredControls) return ResultFailure;
    colouredIds_[colouredCount_++] = id;
    return ResultOk;
}

int PropertyPageElement::IsColouredPageControl(int id) const
{
    for (int i = 0; i < colouredCount_; ++i) {
        if (colouredIds_[i] == id) return 1;
    }
    return 0;
}

Result PropertyPageElement::UpdateElement(BoundElement*)
{
    // The children refresh first, then the page's own procedure gets PageRefreshMessage and its
    // answer becomes the result. GeneratedPageProc has no case for that message; a generated page
    // is refreshed through its children alone.
    PtrList* children = GetElementChildren();
    if (children != nullptr) {
        for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
            UiElement* child = children->ListGetNextAs<UiElement>(pos);
            if (child != nullptr) child->RefreshElement();
        }
    }
    if (pageWindow_ == nullptr) return ResultOk;
    return static_cast<Result>(SendMessageW(pageWindow_, PageRefreshMessage, 0, 0));
}

Result PropertyPageElement::MoveElementTo(int x, int y)
{
    SetElementOrigin(x, y);
    // The size last stored by SetPageWindow is applied again with the new origin. SWP_NOREDRAW
    // leaves the repainting to the caller.
    if (pageWindow_ != nullptr)
        SetWindowPos(pageWindow_, nullptr, x, y, GetElementWidth(), GetElementHeight(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    return ResultOk;
}

// ---- Functions of page procedures -----------------------------------------------------------

Result OnPageInitDialog(HWND page, const PROPSHEETPAGEW* record, UiElement** out)
{
    if (!CHECK_ARG(out != nullptr)) return ResultFailure;
    *out = nullptr;
    if (!CHECK_ARG(record != nullptr)) return ResultFailure;
    // lParam carries the link block that FillPropSheetPage stored, not the element itself.
    auto* link = reinterpret_cast<PageSheetLink*>(record->lParam);
    if (!CHECK_ARG(link != nullptr) || !CHECK_ARG(link->element != nullptr)) return ResultFailure;

    PropertyPageElement* element = link->element;
    SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(element));
    RECT window = {};
    GetWindowRect(page, &window);
    // Screen coordinates become a size at origin 0, as SetPageWindow expects: a window from (100,
    // 50) to (500, 350) gives {0, 0, 400, 300}.
    RECT size = {0, 0, window.right - window.left, window.bottom - window.top};
    element->SetPageWindow(page, &size);
    if (SettingNode* node = element->GetElementFeature()) node->BindNode(element);
    *out = element;
    return ResultOk;
}

// A themed sheet gives its pages the tab's texture once they are made (after WM_INITDIALOG),
// while labels and controls paint on the button face (OnPageCtlColor): a page takes the plain
// dialog face back when it is shown, so no control stands on a band of another colour.
void KeepPlainPageFace(HWND page)
{
    if (EnableThemeDialogTexture(page, ETDT_DISABLE) == S_OK) InvalidateRect(page, nullptr, TRUE);
}

PropertyPageElement* GetPageElement(HWND page)
{
    // The slot is written as a PropertyPageElement pointer and read as a UiElement pointer, so
    // that base has to stay at the start of the object. The type code is checked before the cast
    // down.
    auto* element = reinterpret_cast<UiElement*>(GetWindowLongPtrW(page, DWLP_USER));
    if (element == nullptr || element->GetElementTypeCode() != ElementTypePropertyPage) return nullptr;
    return static_cast<PropertyPageElement*>(element);
}

HBRUSH OnPageCtlColor(PropertyPageElement* element, HWND, UINT message, HDC dc, HWND control)
{
    if (element == nullptr || (message != WM_CTLCOLORBTN && message != WM_CTLCOLORSTATIC)) return nullptr;
    if (element->IsColouredPageControl(GetDlgCtrlID(control)) != 0) SetTextColor(dc, PageLabelColour);
    // The text background is set to the same system colour as the button face, so a label shows no
    // box of another colour behind its letters. A null brush leaves the painting to the dialog's
    // default handling.
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    ViewContext* context = element->GetElementMainObject();
    return context != nullptr ? context->GetUiBrush(UiBrushButtonFace) : nullptr;
}

// The element outlives its page: it forgets the window as it goes, so that no change notice or
// window lookup reaches a handle the system may give to another window.
void DestroyPagePanels(HWND page)
{
    PropertyPageElement* element = GetPageElement(page);
    if (!CHECK_ARG(element != nullptr)) return;
    PtrList* children = element->GetElementChildren();
    for (ListPosition pos = children != nullptr ? children->ListGetHeadPosition() : nullptr; pos != nullptr;) {
        UiElement* child = children->ListGetNextAs<UiElement>(pos);
        // Children of other types are left alone, and the panel elements themselves stay in the
        // list.
        if (child != nullptr && child->GetElementTypeCode() == ElementTypePanel) child->DestroyControls();
    }
    element->SetPageWindow(nullptr, nullptr);
}

void OnPageDestroy(PropertyPageElement* element, HWND page)
{
    DestroyPagePanels(page);
    element->DetachPageWindow();
    SetWindowLongPtrW(page, DWLP_USER, 0);
}

INT_PTR OnPageNotify(PropertyPageElement* element, HWND page, const NMHDR* header)
{
    if (element == nullptr || header == nullptr) return 0;
    PageServices* services = element->GetPageServices();
    switch (header->code) {
    case PSN_SETACTIVE:
        KeepPlainPageFace(page);
        if (services != nullptr) services->SetActivePage(element);
        element->RefreshElement();
        return TRUE;
    case PSN_KILLACTIVE:
        if (Failed(element->ValidateElementFeature())) {
            // A dialog procedure passes a notification's answer through DWLP_MSGRESULT and returns
            // TRUE to make it count; TRUE as the answer to PSN_KILLACTIVE keeps the page in front.
            SetWindowLongPtrW(page, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        return FALSE;
    case PSN_APPLY:
        // CommitSettings takes 0 to commit and 1 to discard, so the calls for Apply and Cancel
        // differ only in this argument.
        if (services != nullptr) services->CommitSettings(0);
        return FALSE;
    case PSN_RESET:
        if (services != nullptr) services->CommitSettings(1);
        return FALSE;
    case PSN_HELP:
        if (services != nullptr) services->ShowHelpTopic(element->GetElementId());
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- The generated page -----------------------------------------------------------------------

namespace {

BOOL BuildGeneratedPage(HWND page, LPARAM lParam)
{
    UiElement* bound = nullptr;
    // This call also stores the page's size in the element, which the layout reads just below, so
    // it has to come first.
    if (Failed(OnPageInitDialog(page, reinterpret_cast<const PROPSHEETPAGEW*>(lParam), &bound))) return FALSE;
    auto* element = static_cast<PropertyPageElement*>(bound);
    if (PageLayout* layout = CreatePageLayout(element, static_cast<int16_t>(element->GetElementWidth()),
                                              static_cast<int16_t>(element->GetElementHeight()))) {
        SIZE size = {};
        layout->BuildLayout(&size);
        // The layout object is needed only while the page is being built. If none could be made,
        // the page still opens and is refreshed.
        delete layout;
    }
    element->RefreshElement();
    return TRUE;
}

void OnGeneratedPageCommand(PropertyPageElement* element, HWND page, WPARAM wParam, LPARAM lParam)
{
    auto control = reinterpret_cast<HWND>(lParam);
    // Menu and accelerator commands carry no control handle, and a control that belongs to no
    // child finds no target; both are dropped here.
    UiElement* target = control != nullptr ? element->FindElementByWindow(control) : nullptr;
    if (target == nullptr) return;
    int id = LOWORD(wParam);
    // Only the loss of focus of an edit control is told apart; every other notification code, such
    // as BN_CLICKED, goes to OnControlCommand, which does not receive the code.
    if (HIWORD(wParam) == EN_KILLFOCUS)
        target->OnFocusLost(page, control, id);
    else
        target->OnControlCommand(page, control, id);
}

} // namespace

INT_PTR CALLBACK GeneratedPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    // This has to come before the lookup: the element enters the dialog's data only during
    // WM_INITDIALOG. Messages that arrive earlier, such as WM_SETFONT, find none and get the
    // default handling.
    if (message == WM_INITDIALOG) return BuildGeneratedPage(page, lParam);
    PropertyPageElement* element = GetPageElement(page);
    if (element == nullptr) return FALSE;
    switch (message) {
    case WM_COMMAND:
        OnGeneratedPageCommand(element, page, wParam, lParam);
        return FALSE;
    case WM_DRAWITEM: // the page's own owner-drawn combo boxes
        return DrawOptionComboItem(element->GetElementMainObject(), reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<INT_PTR>(
            OnPageCtlColor(element, page, message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_NOTIFY: {
        return OnPageNotify(element, page, reinterpret_cast<const NMHDR*>(lParam));
    }
    case WM_DESTROY:
        element->DetachPageWindow();
        // Messages that still arrive after WM_DESTROY, such as WM_NCDESTROY, then find no element.
        SetWindowLongPtrW(page, DWLP_USER, 0);
        return FALSE;
    default:
        return FALSE;
    }
}
