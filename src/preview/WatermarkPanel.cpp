#include "preview/WatermarkPanel.h"

#include <initializer_list>
#include <new>

#include "model/Feature.h"
#include "model/ModelNames.h"
#include "preview/WatermarkIds.h"
#include "preview/WatermarkPageController.h"
#include "preview/WatermarkPreviewRenderer.h"
#include "preview/WatermarkTexts.h"
#include "view/OptionComboBinding.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/ViewContext.h"

namespace {

constexpr int LastMode = 2;
constexpr int ShortTextMode = 1;
// Without the third option the caption of the options is shorter by its line.
constexpr int CaptionReduction = 25;

void ShortenOptionsCaption(HWND dialog)
{
    RECT rect = {};
    if (GetDialogItemRect(dialog, WATERMARK_OPTIONS_CAPTION, &rect) == 0) return;
    HWND caption = GetDlgItem(dialog, WATERMARK_OPTIONS_CAPTION);
    int height = rect.bottom - rect.top - CaptionReduction;
    MoveWindow(caption, rect.left, rect.top, rect.right - rect.left, height > 0 ? height : 0, TRUE);
}

BOOL OnInitDialog(HWND dialog, LPARAM lParam)
{
    PanelElement* panel = AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam));
    if (panel == nullptr) return TRUE;
    ViewContext* context = panel->GetElementMainObject();
    int mode = context != nullptr ? context->GetContextSettingC() : -1;
    SettingNode* node = panel->FindPanelFeature(WatermarkFeatureName);
    auto* feature = node != nullptr && IsOptionType(node->GetNodeType()) ? static_cast<Feature*>(node) : nullptr;
    if (mode == ShortTextMode) {
        ShowWindow(GetDlgItem(dialog, WATERMARK_OPTION_BOX_3), SW_HIDE);
        ShortenOptionsCaption(dialog);
    }
    if (feature != nullptr && mode >= 0 && mode <= LastMode) {
        auto* controller = new (std::nothrow) WatermarkPageController(panel, feature);
        if (controller != nullptr) {
            SetPropW(dialog, WatermarkControllerProperty, controller);
            controller->SetWatermarkList(GetDlgItem(dialog, WATERMARK_LIST));
            controller->FillWatermarkCombo(dialog);
        }
    }
    if (context != nullptr) context->SetControlFont(GetDlgItem(dialog, WATERMARK_OPTIONS_CAPTION), UiFontBold);
    for (int id : {WATERMARK_OPTION_BOX_1, WATERMARK_OPTION_BOX_2, WATERMARK_OPTION_BOX_3}) panel->AddUncolouredControl(id);
    return TRUE;
}

BOOL OnCommand(HWND dialog, WPARAM wParam)
{
    WatermarkPageController* controller = GetWatermarkController(dialog);
    if (controller == nullptr) return FALSE;
    int id = LOWORD(wParam);
    int code = HIWORD(wParam);
    switch (id) {
    case WATERMARK_LIST:
        if (code == CBN_SELCHANGE) controller->OnWatermarkSelChange(dialog);
        return TRUE;
    case WATERMARK_NEW_BUTTON:
        controller->NewWatermark(dialog);
        controller->OnWatermarkSelChange(dialog);
        return TRUE;
    case WATERMARK_EDIT_BUTTON:
        controller->EditWatermark(dialog, controller->GetCurrentWatermark());
        return TRUE;
    case WATERMARK_DELETE_BUTTON:
        controller->DeleteWatermark(dialog);
        return TRUE;
    case WATERMARK_OPTION_BOX_1:
    case WATERMARK_OPTION_BOX_2:
    case WATERMARK_OPTION_BOX_3:
        if (code == BN_CLICKED) controller->OnWatermarkOptionCheck(dialog, id);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

WatermarkPageController* GetWatermarkController(HWND panel)
{
    return static_cast<WatermarkPageController*>(GetPropW(panel, WatermarkControllerProperty));
}

INT_PTR CALLBACK WatermarkPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(dialog, lParam);
    case WM_COMMAND:
        return OnCommand(dialog, wParam);
    case WM_PAINT: {
        // Painted whether or not the panel has watermarks: a paint left unvalidated repeats.
        WatermarkPageController* controller = GetWatermarkController(dialog);
        PaintWatermarkPreview(controller, dialog, controller != nullptr ? controller->GetCurrentWatermark() : nullptr,
                              WATERMARK_PREVIEW);
        return TRUE;
    }
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
        return OnPreviewPaletteMessage(dialog, message, wParam);
    case PanelRefreshMessage:
        if (GetWatermarkController(dialog) != nullptr) GetWatermarkController(dialog)->FillWatermarkCombo(dialog);
        return TRUE;
    case PanelResetMessage:
        if (GetWatermarkController(dialog) != nullptr) GetWatermarkController(dialog)->ResetWatermarkOptions(dialog);
        return TRUE;
    case WM_DESTROY:
        delete GetWatermarkController(dialog);
        RemovePropW(dialog, WatermarkControllerProperty);
        return FALSE;
    default:
        return FALSE;
    }
}
