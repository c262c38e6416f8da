#include "pages/OptionToolPanel.h"

#include <cstring>
#include <cwchar>

#include "base/BoundedText.h"
#include "model/ComponentFiles.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/HostCallbacks.h"
#include "model/ModelNames.h"
#include "model/NodeTypes.h"
#include "model/RegistryStore.h"
#include "model/SelectionFlags.h"
#include "model/SettingNode.h"
#include "pages/SettingsPanelIds.h"
#include "pages/SettingsPanelTexts.h"
#include "view/PanelDialogBinding.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/PanelServices.h"
#include "view/ViewContext.h"

namespace {

using ToolEntry = void(WINAPI*)(HWND panel, const char* keyPath, int32_t session);

struct ToolIcon {
    const wchar_t* option;
    uint16_t icon;
};

const ToolIcon ToolIcons[] = {
    {ToolEnableOptionName, TOOL_ICON_ENABLE},
    {ToolIconOptionA, TOOL_ICON_A},
    {ToolIconOptionB, TOOL_ICON_B},
    {ToolIconOptionC, TOOL_ICON_C},
};

ViewContext* ContextOf(HWND dialog)
{
    PanelElement* panel = GetPanelFromDialog(dialog);
    return panel != nullptr ? panel->GetElementMainObject() : nullptr;
}

Feature* ToolFeature(HWND dialog)
{
    PanelElement* panel = GetPanelFromDialog(dialog);
    SettingNode* node = panel != nullptr ? panel->FindPanelFeature(ToolPanelFeatureName) : nullptr;
    return node != nullptr && IsOptionType(node->GetNodeType()) ? static_cast<Feature*>(node) : nullptr;
}

bool ToolOffered(Feature* feature)
{
    const wchar_t* current = feature != nullptr ? feature->GetFeatureCurrentOptionName() : nullptr;
    return current != nullptr && TextEqualsNoCase(current, ToolEnableOptionName);
}

void ShowToolButton(HWND dialog, Feature* feature)
{
    bool offered = ToolOffered(feature);
    HWND button = GetDlgItem(dialog, TOOL_BUTTON);
    ShowWindow(button, offered ? SW_SHOW : SW_HIDE);
    EnableWindow(button, offered ? TRUE : FALSE);
}

void RefreshToolPanel(HWND dialog)
{
    Feature* feature = ToolFeature(dialog);
    ViewContext* context = ContextOf(dialog);
    if (feature != nullptr) FillChoiceCombo(dialog, feature, TOOL_COMBO);
    ShowToolButton(dialog, feature);
    // The context's icons are shared and outlive the panel, so the static only borrows them.
    uint16_t iconId = ToolIconForOption(feature != nullptr ? feature->GetFeatureCurrentOptionName() : nullptr);
    HICON icon = iconId != 0 && context != nullptr ? context->LoadResIcon(iconId) : nullptr;
    SendDlgItemMessageW(dialog, TOOL_PICTURE, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

void InitToolPanel(HWND dialog, PanelElement* panel)
{
    Feature* feature = ToolFeature(dialog);
    if (feature != nullptr) {
        FillChoiceCombo(dialog, feature, TOOL_COMBO);
        SetDlgItemTextW(dialog, TOOL_LABEL, feature->GetNodeLabel() != nullptr ? feature->GetNodeLabel() : L"");
    }
    ViewContext* context = panel != nullptr ? panel->GetElementMainObject() : nullptr;
    if (context != nullptr) context->SetControlFont(GetDlgItem(dialog, TOOL_LABEL), UiFontBold);
    ShowWindow(GetDlgItem(dialog, TOOL_BUTTON), SW_HIDE);
    EnableWindow(GetDlgItem(dialog, TOOL_BUTTON), FALSE);
}

void OnToolCommand(HWND dialog, int id, int code)
{
    Feature* feature = ToolFeature(dialog);
    if (id == TOOL_COMBO && code == CBN_SELCHANGE) {
        if (feature != nullptr) ApplyChoiceCombo(dialog, feature, TOOL_COMBO);
        ShowToolButton(dialog, feature);
    } else if (id == TOOL_BUTTON && ToolOffered(feature)) {
        RunOptionTool(dialog, ContextOf(dialog));
    }
}

void StepToolCombo(HWND dialog)
{
    ViewContext* context = ContextOf(dialog);
    Feature* feature = ToolFeature(dialog);
    if (context == nullptr || feature == nullptr ||
        Failed(context->SelectNextComboOption(GetDlgItem(dialog, TOOL_COMBO), feature))) {
        KillTimer(dialog, HotPressTimer);
        DrawHotButton(dialog, TOOL_PICTURE, HotButtonFlat);
    }
}

// A drive letter and a backslash, or a share path.
bool IsWholePath(const wchar_t* path)
{
    bool drive = ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) && path[1] == L':' &&
                 path[2] == L'\\';
    bool share = path[0] == L'\\' && path[1] == L'\\';
    return drive || share;
}

} // namespace

uint16_t ToolIconForOption(const wchar_t* optionName)
{
    if (optionName == nullptr) return 0;
    for (const ToolIcon& row : ToolIcons) {
        if (TextEqualsNoCase(optionName, row.option)) return row.icon;
    }
    return 0;
}

Result ConvertToolKeyPath(const wchar_t* keyPath, char* out, size_t outSize)
{
    if (out == nullptr || outSize < 2) return ResultFailure;
    memset(out, 0, outSize);
    if (keyPath == nullptr || keyPath[0] == 0) return ResultFailure;
    // Two zero bytes always end the text, so a path of the whole buffer is cut rather than left
    // open.
    int written = WideCharToMultiByte(CP_ACP, 0, keyPath, -1, out, static_cast<int>(outSize - 2), nullptr, nullptr);
    if (written == 0) {
        // Too long: the part that fits (a character is never split, the rest stays zero).
        size_t length = wcslen(keyPath);
        while (length > 0 && WideCharToMultiByte(CP_ACP, 0, keyPath, static_cast<int>(length), nullptr, 0, nullptr,
                                                 nullptr) > static_cast<int>(outSize - 2))
            --length;
        memset(out, 0, outSize);
        WideCharToMultiByte(CP_ACP, 0, keyPath, static_cast<int>(length), out, static_cast<int>(outSize - 2), nullptr,
                            nullptr);
    }
    out[outSize - 1] = 0;
    out[outSize - 2] = 0;
    return ResultOk;
}

Result RunOptionTool(HWND panel, ViewContext* context)
{
    PanelServices* services = context != nullptr ? context->GetPanelServices() : nullptr;
    FeatureModel* model = services != nullptr ? services->GetPanelModel() : nullptr;
    if (services == nullptr || model == nullptr) return ResultFailure;

    // Only the driver's own file by its whole path: a bare or relative name would let the search
    // order pick any library of that name.
    wchar_t path[ToolLibraryPathSize] = {};
    size_t size = ToolLibraryPathSize;
    HMODULE library = nullptr;
    if (Succeeded(services->GetComponentFilePath(path, &size, ToolLibrary)) && path[0] != 0 &&
        IsWholePath(path))
        library = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr) {
        EnableWindow(GetDlgItem(panel, TOOL_BUTTON), FALSE);
        return ResultFailure;
    }

    char keyPath[ToolKeyPathBufferBytes] = {};
    RegistryStore* store = model->GetModelRegistryStore();
    ConvertToolKeyPath(store != nullptr ? store->GetKeyPath(PrinterKeyPath) : nullptr, keyPath, ToolKeyPathBytes);
    int32_t session = 0;
    if (HostCallbacks* host = model->GetHostCallbacks()) host->HostGetSessionNumber(&session);

    auto entry = reinterpret_cast<ToolEntry>(reinterpret_cast<void*>(GetProcAddress(library, ToolEntryName)));
    if (entry != nullptr) entry(panel, keyPath, session);
    FreeLibrary(library);
    return entry != nullptr ? ResultOk : ResultFailure;
}

INT_PTR CALLBACK OptionToolPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        InitToolPanel(dialog, AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam)));
        return TRUE;
    case PanelRefreshMessage:
    case PanelResetMessage:
        RefreshToolPanel(dialog);
        return TRUE;
    case PanelFocusMessage: {
        auto* node = reinterpret_cast<SettingNode*>(lParam);
        if (node != nullptr && TextEqualsNoCase(node->GetNodeName(), ToolPanelFeatureName))
            SetFocus(GetDlgItem(dialog, TOOL_COMBO));
        return TRUE;
    }
    case WM_COMMAND:
        OnToolCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_DRAWITEM:
        DrawChoiceComboItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return FALSE;
    case WM_MOUSEMOVE:
        return HitDialogItem(dialog, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), TOOL_PICTURE) != 0
                   ? TOOL_PICTURE
                   : 0;
    case WM_LBUTTONDOWN:
        if (PressHotButton(dialog, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), TOOL_PICTURE) ==
            0)
            return FALSE;
        StepToolCombo(dialog);
        return TRUE;
    case WM_TIMER:
        if (StepHotButtonTimer(dialog, wParam) != 0) StepToolCombo(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}
