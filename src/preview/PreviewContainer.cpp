#include "preview/PreviewContainer.h"

#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "model/FeatureModel.h"
#include "model/NameValueItem.h"
#include "model/RegistryStore.h"
#include "preview/PreviewContext.h"
#include "preview/PreviewIds.h"
#include "preview/PreviewNames.h"
#include "preview/PreviewPane.h"
#include "preview/PreviewTabs.h"
#include "preview/PrinterPicturePanel.h"
#include "view/BitmapDrawing.h"
#include "view/ViewContext.h"

namespace {

constexpr int MenuItemControlType = ODT_MENU;
constexpr int TabCaptionSize = 33; // at most 32 characters

// The controls whose look follows the visible view.
constexpr int SwitchControls[] = {PREVIEW_PREVIEW_TAB, PREVIEW_PICTURE_TAB, PREVIEW_PREVIEW_BUTTON,
                                  PREVIEW_PICTURE_BUTTON};

void ShowControl(HWND page, int id, int command)
{
    if (HWND control = GetDlgItem(page, id))
        ShowWindow(control, command);
}

bool IsPressed(const DRAWITEMSTRUCT* item) { return (item->itemState & ODS_SELECTED) != 0; }

} // namespace

PreviewContainer::PreviewContainer(ViewContext* context, const RECT& area, HWND pageWindow, UiElement* pageElement)
    : UiElement(nullptr, pageWindow, context, pageElement), area_(area), pageWindow_(pageWindow)
{
    pane_ = new (std::nothrow) PreviewPane(context, area, pageWindow, pageElement);
    picture_ = new (std::nothrow) PrinterPicturePanel(context, area, pageWindow, pageElement, 1, 1);
    pictureShown_ = 0;
    paneShown_ = 1;
    if (HasPicture()) {
        pictureShown_ = 1;
        paneShown_ = 0;
        if (StoredChoiceIsPreview()) {
            pictureShown_ = 0;
            paneShown_ = 1;
        }
    }
    if (pictureShown_ != 0) {
        picture_->ShowPicturePanel();
        picture_->RefreshElement();
        if (pane_ != nullptr)
            pane_->DeactivatePreviewPane();
    } else {
        if (pane_ != nullptr) {
            pane_->ActivatePreviewPane();
            pane_->RefreshElement();
        }
        if (picture_ != nullptr)
            picture_->HidePicturePanel();
    }
}

PreviewContainer::~PreviewContainer()
{
    delete picture_;
    picture_ = nullptr;
    delete pane_;
    pane_ = nullptr;
}

bool PreviewContainer::HasPicture() const { return picture_ != nullptr && picture_->PanelHasPicture() != 0; }

// Only a stored 0 opens the preview: a missing value, or any other, opens the picture.
bool PreviewContainer::StoredChoiceIsPreview()
{
    ViewContext* context = GetElementMainObject();
    PreviewContext* services = context != nullptr ? context->GetPreviewContext() : nullptr;
    RegistryStore* store = services != nullptr ? services->GetRegistryStore() : nullptr;
    int choice = 1;
    return store != nullptr && Succeeded(store->ReadNumberText(PreviewChoiceValueName, &choice)) && choice == 0;
}

Result PreviewContainer::UpdateElement(BoundElement* cause)
{
    if (pictureShown_ != 0 && picture_ != nullptr)
        return picture_->UpdateElement(cause);
    if (PaneIsVisible())
        return pane_->UpdateElement(cause);
    return ResultOk;
}

Result PreviewContainer::MoveElementTo(int, int) { return ResultFailure; }

Result PreviewContainer::GetControlRect(HWND window, RECT* out)
{
    if (!CHECK_ARG(out != nullptr))
        return ResultFailure;
    *out = area_;
    MapWindowPoints(pageWindow_, window, reinterpret_cast<POINT*>(out), 2);
    return ResultOk;
}

Result PreviewContainer::InitPreviewContainer()
{
    bool hasPicture = HasPicture();
    if (!hasPicture) {
        ShowControl(pageWindow_, PREVIEW_PICTURE_TAB, SW_HIDE);
        ShowControl(pageWindow_, PREVIEW_PREVIEW_TAB, SW_HIDE);
    }
    if (pane_ == nullptr)
        return ResultFailure;
    ViewContext* context = GetElementMainObject();
    PreviewContext* services = context != nullptr ? context->GetPreviewContext() : nullptr;
    FeatureModel* model = services != nullptr ? services->GetFeatureModel() : nullptr;
    NameValueItem* buttons = model != nullptr ? model->FindAttribute(PreviewButtonsAttributeName) : nullptr;
    if (buttons != nullptr && TextEqualsNoCase(buttons->Value(), PreviewButtonsAttributeValue)) {
        ShowControl(pageWindow_, PREVIEW_PICTURE_TAB, SW_HIDE);
        ShowControl(pageWindow_, PREVIEW_PREVIEW_TAB, SW_HIDE);
        if (hasPicture) {
            ShowControl(pageWindow_, PREVIEW_PICTURE_BUTTON, SW_SHOW);
            ShowControl(pageWindow_, PREVIEW_PREVIEW_BUTTON, SW_SHOW);
        }
    }
    return pane_->LoadPreviewRenderer();
}

Result PreviewContainer::UnloadContainerRenderer()
{
    return pane_ != nullptr ? pane_->UnloadPreviewRenderer() : ResultFailure;
}

// --- Switching -------------------------------------------------------------------------------

void PreviewContainer::ShowPicture()
{
    pictureShown_ = 1;
    paneShown_ = 0;
    picture_->ShowPicturePanel();
    picture_->RefreshElement();
    if (pane_ != nullptr)
        pane_->DeactivatePreviewPane();
}

void PreviewContainer::ShowPreview()
{
    pictureShown_ = 0;
    paneShown_ = 1;
    picture_->HidePicturePanel();
    if (pane_ != nullptr) {
        pane_->ActivatePreviewPane();
        pane_->RefreshElement(); // builds and sends the word
    }
}

void PreviewContainer::InvalidateSwitches(HWND page)
{
    for (int id : SwitchControls) {
        if (HWND control = GetDlgItem(page, id))
            InvalidateRect(control, nullptr, FALSE);
    }
}

Result PreviewContainer::SwitchPreviewView(HWND page, int commandId, HWND control, int code)
{
    switch (commandId) {
    case PREVIEW_PICTURE_BUTTON:
    case PREVIEW_PICTURE_TAB:
        if (HasPicture()) {
            ShowPicture();
            InvalidateSwitches(page);
        }
        return ResultFailure;
    case PREVIEW_PREVIEW_BUTTON:
    case PREVIEW_PREVIEW_TAB:
        if (HasPicture() && paneShown_ == 0) {
            ShowPreview();
            InvalidateSwitches(page);
        }
        return ResultFailure;
    default:
        if (PaneIsVisible() && pane_->RendererCommand(commandId, control, code) != 0)
            return ResultOk;
        return ResultFailure;
    }
}

// --- Drawing ---------------------------------------------------------------------------------

Result PreviewContainer::DrawTab(HWND page, int controlId, int raised, bool left)
{
    HWND control = GetDlgItem(page, controlId);
    HDC dc = control != nullptr ? GetDC(control) : nullptr;
    if (dc == nullptr)
        return ResultFailure;
    RECT rect = {};
    GetClientRect(control, &rect);
    wchar_t caption[TabCaptionSize] = {};
    GetWindowTextW(control, caption, TabCaptionSize);
    ViewContext* context = GetElementMainObject();
    HFONT font = context != nullptr ? context->GetUiFont(UiFontBold) : nullptr;
    if (left)
        PaintLeftTab(dc, rect, raised != 0, caption, font);
    else
        PaintRightTab(dc, rect, raised != 0, caption, font);
    ReleaseDC(control, dc);
    return ResultOk;
}

Result PreviewContainer::DrawLeftTab(HWND page, int controlId, int raised) { return DrawTab(page, controlId, raised, true); }

Result PreviewContainer::DrawRightTab(HWND page, int controlId, int raised) { return DrawTab(page, controlId, raised, false); }

Result PreviewContainer::DrawPreviewItem(HWND page, DRAWITEMSTRUCT* item)
{
    if (!CHECK_ARG(item != nullptr))
        return ResultFailure;
    HMODULE module = reinterpret_cast<HMODULE>(GetWindowLongPtrW(page, GWLP_HINSTANCE));
    bool paneActive = pane_ != nullptr && pane_->IsPreviewPaneActive() != 0;
    switch (item->CtlID) {
    case PREVIEW_PICTURE_BUTTON:
        DrawBitmapAtControl(module, page, PREVIEW_PICTURE_BUTTON,
                            IsPressed(item) || pictureShown_ != 0 ? PICTURE_BUTTON_DOWN_BITMAP : PICTURE_BUTTON_UP_BITMAP);
        return ResultFailure;
    case PREVIEW_PREVIEW_BUTTON:
        DrawBitmapAtControl(module, page, PREVIEW_PREVIEW_BUTTON,
                            IsPressed(item) || paneActive ? PREVIEW_BUTTON_DOWN_BITMAP : PREVIEW_BUTTON_UP_BITMAP);
        return ResultFailure;
    case PREVIEW_PICTURE_TAB:
        // A pressed tab is not drawn itself: the other one is drawn anew.
        if (IsPressed(item))
            InvalidateRect(GetDlgItem(page, PREVIEW_PREVIEW_TAB), nullptr, TRUE);
        else
            DrawLeftTab(page, PREVIEW_PICTURE_TAB, pictureShown_);
        return ResultFailure;
    case PREVIEW_PREVIEW_TAB:
        if (IsPressed(item))
            InvalidateRect(GetDlgItem(page, PREVIEW_PICTURE_TAB), nullptr, TRUE);
        else
            DrawRightTab(page, PREVIEW_PREVIEW_TAB, paneActive ? 1 : 0);
        return ResultFailure;
    default:
        if (item->CtlType == MenuItemControlType && pane_ != nullptr && pane_->RendererDrawItem(page, item) != 0)
            return ResultOk;
        return ResultFailure;
    }
}

Result PreviewContainer::ForwardMeasureItemToRenderer(HWND page, MEASUREITEMSTRUCT* item)
{
    if (item == nullptr || item->CtlType != MenuItemControlType || pane_ == nullptr)
        return ResultFailure;
    pane_->RendererMeasureItem(page, item);
    return ResultOk;
}

Result PreviewContainer::ForwardPaintToRenderer(HWND page)
{
    if (PaneIsVisible())
        pane_->RendererPaint(page);
    return ResultFailure;
}

Result PreviewContainer::ForwardLeftClickToRenderer(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!PaneIsVisible())
        return ResultFailure;
    pane_->RendererLeftClick(message, wParam, lParam);
    return ResultOk;
}

Result PreviewContainer::ForwardRightClickToRenderer(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!PaneIsVisible())
        return ResultFailure;
    pane_->RendererRightClick(message, wParam, lParam);
    return ResultOk;
}
