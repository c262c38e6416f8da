// The preset manager (new, delete, import, export and the device query) and the preset name
// dialog. Both run modally with the preset selector as their parameter; changes in the manager
// take effect only with OK, and Cancel reads the presets back from the registry.

#include <windows.h>

#include <commdlg.h>
#include <windowsx.h>

#include <cwchar>
#include <vector>

#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "base/TraceLog.h"
#include "model/Preset.h"
#include "pages/PresetFiles.h"
#include "pages/PresetHost.h"
#include "pages/PresetIds.h"
#include "pages/PresetPageTexts.h"
#include "pages/PresetSelectorNode.h"
#include "view/ViewContext.h"

namespace {

// The widest list item so far (pixels), for the list's horizontal extent.
int WidestPresetItem = 0;

PresetSelectorNode* SelectorOf(HWND dialog)
{
    return reinterpret_cast<PresetSelectorNode*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

void LoadText(PresetSelectorNode* selector, int id, wchar_t* buffer, size_t size, const wchar_t* fallback)
{
    if (selector->GetSelectorView() != nullptr)
        selector->GetSelectorView()->LoadResString(id, buffer, size, fallback);
    else
        CopyText(buffer, size, fallback);
}

// --- The manager's list ---------------------------------------------------------------------------

void FillManagerList(HWND dialog, PresetSelectorNode* selector)
{
    HWND list = GetDlgItem(dialog, PRESET_MANAGER_LIST);
    WidestPresetItem = 0;
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    SendMessageW(list, LB_SETHORIZONTALEXTENT, 0, 0);
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    RECT window = {};
    GetWindowRect(list, &window);
    PtrList* presets = selector->GetSelectorPresetList();
    for (ListPosition pos = presets->ListGetHeadPosition(); pos != nullptr;) {
        Preset* preset = presets->ListGetNextAs<Preset>(pos);
        if (!selector->IsPresetListable(preset))
            continue;
        SIZE size = {};
        GetTextExtentPoint32W(dc, preset->PresetName(), static_cast<int>(TextLength(preset->PresetName())), &size);
        int width = size.cx + metrics.tmAveCharWidth + PresetItemTextIndent + PresetItemTextGap;
        if (width > WidestPresetItem && width > window.right - window.left + 1) {
            WidestPresetItem = width;
            SendMessageW(list, LB_SETHORIZONTALEXTENT, width, 0);
        }
        LRESULT index = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(preset->PresetName()));
        if (index >= 0)
            SendMessageW(list, LB_SETITEMDATA, index, reinterpret_cast<LPARAM>(preset));
    }
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
}

void UpdateManagerButtons(HWND dialog)
{
    LRESULT selected = SendDlgItemMessageW(dialog, PRESET_MANAGER_LIST, LB_GETSELCOUNT, 0, 0);
    BOOL any = selected != 0 && selected != LB_ERR;
    EnableWindow(GetDlgItem(dialog, PRESET_MANAGER_DELETE), any);
    EnableWindow(GetDlgItem(dialog, PRESET_MANAGER_EXPORT), any);
}

// The presets of the selected items (all items when all is set), in list order.
std::vector<Preset*> ManagerPresets(HWND dialog, PresetSelectorNode* selector, bool all)
{
    HWND list = GetDlgItem(dialog, PRESET_MANAGER_LIST);
    std::vector<Preset*> presets;
    LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        if (!all && SendMessageW(list, LB_GETSEL, i, 0) <= 0)
            continue;
        auto* preset = reinterpret_cast<Preset*>(SendMessageW(list, LB_GETITEMDATA, i, 0));
        if (selector->IsPresetListed(preset))
            presets.push_back(preset);
    }
    return presets;
}

// --- File dialogs -------------------------------------------------------------------------------

// Two pairs of names and patterns, each ending in a zero, and a final zero.
void BuildFilter(PresetSelectorNode* selector, wchar_t* filter, size_t size)
{
    wmemset(filter, 0, size);
    wchar_t presets[PresetFilterNameSize] = {};
    wchar_t all[PresetFilterNameSize] = {};
    LoadText(selector, PRESET_FILTER_STRING, presets, PresetFilterNameSize, PresetFilterFallback);
    LoadText(selector, PRESET_ALL_FILES_STRING, all, PresetFilterNameSize, AllFilesFallback);
    size_t at = 0;
    for (const wchar_t* part : {static_cast<const wchar_t*>(presets), PresetFilePattern, static_cast<const wchar_t*>(all),
                                AllFilesPattern}) {
        size_t length = TextLength(part);
        if (at + length + 2 > size)
            return;
        wmemcpy(filter + at, part, length);
        at += length + 1;
    }
}

bool AskForFile(HWND dialog, PresetSelectorNode* selector, bool save, const wchar_t* title, wchar_t* path)
{
    wchar_t filter[PresetFilterSize];
    BuildFilter(selector, filter, PresetFilterSize);
    path[0] = 0;
    OPENFILENAMEW request = {};
    // The form without the reserved fields at its end, which every version of the dialog takes.
    request.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    request.hwndOwner = dialog;
    request.lpstrFilter = filter;
    request.nFilterIndex = 1;
    request.lpstrFile = path;
    request.nMaxFile = PresetPathSize;
    request.lpstrTitle = title;
    request.lpstrDefExt = PresetDefaultExtension;
    // The host's working folder stays as it was, whatever folder the user browses to.
    request.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    return (save ? GetSaveFileNameW(&request) : GetOpenFileNameW(&request)) != FALSE;
}

// Every preset of the file is offered; one whose name another preset has asks first, and one
// that is not taken is neither listed nor current.
void ImportPresets(HWND dialog, PresetSelectorNode* selector)
{
    wchar_t title[PresetTitleSize] = {};
    LoadText(selector, PRESET_IMPORT_TITLE_STRING, title, PresetTitleSize, ImportTitleFallback);
    wchar_t path[PresetPathSize] = {};
    if (!AskForFile(dialog, selector, false, title, path))
        return;
    HFILE file = OpenPresetFile(path, false);
    if (file == HFILE_ERROR) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"preset file %ls cannot be opened", path);
        return;
    }
    wchar_t name[Preset::NameSize] = {};
    while (Preset* preset = Preset::ReadPresetText(selector->GetSelectorRoot(), file, name)) {
        if (!selector->IsPresetUsable(preset)) {
            delete preset;
            continue;
        }
        Preset* other = nullptr;
        if (selector->FindPresetNameClash(preset, preset->PresetName(), &other)) {
            if (selector->ShowPresetMessage(dialog, PRESET_NAME_CLASH_STRING, preset->PresetName(), MB_YESNO) != IDYES ||
                Failed(selector->RemovePreset(other))) {
                delete preset;
                continue;
            }
        }
        if (Failed(selector->AddPresetToSelector(preset, 0))) {
            delete preset;
            continue;
        }
        selector->SetCurrentPreset(preset);
    }
    char rest = 0;
    if (_lread(file, &rest, 1) == 1 && selector->GetSelectorView() != nullptr)
        selector->GetSelectorView()->ShowResMessageBox(dialog, PRESET_IMPORT_REST_STRING, PRESET_CAPTION_STRING, MB_OK);
    _lclose(file);
}

bool WriteOnePreset(HFILE file, PresetSelectorNode* selector, Preset* preset)
{
    if (Failed(preset->WritePresetText(selector->GetSelectorRoot(), file))) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"preset %ls not written whole", preset->PresetName());
        return false;
    }
    return true;
}

// The selected presets one file each, or (all) every preset into one file.
void ExportPresets(HWND dialog, PresetSelectorNode* selector, bool all)
{
    wchar_t title[PresetTitleSize] = {};
    LoadText(selector, PRESET_EXPORT_TITLE_STRING, title, PresetTitleSize, ExportTitleFallback);
    std::vector<Preset*> presets = ManagerPresets(dialog, selector, all);
    HFILE shared = HFILE_ERROR;
    for (Preset* preset : presets) {
        if (all && shared != HFILE_ERROR) {
            WriteOnePreset(shared, selector, preset);
            continue;
        }
        wchar_t itemTitle[PresetTitleSize] = {};
        CopyText(itemTitle, PresetTitleSize, title);
        if (!all) {
            AppendText(itemTitle, PresetTitleSize, ExportTitleJoinText);
            AppendText(itemTitle, PresetTitleSize, preset->PresetName());
        }
        wchar_t path[PresetPathSize] = {};
        if (!AskForFile(dialog, selector, true, itemTitle, path))
            continue;
        HFILE file = OpenPresetFile(path, true);
        if (file == HFILE_ERROR)
            continue;
        WriteOnePreset(file, selector, preset);
        if (all)
            shared = file;
        else
            _lclose(file);
    }
    if (shared != HFILE_ERROR)
        _lclose(shared);
}

// --- The manager --------------------------------------------------------------------------------

void OnManagerInit(HWND dialog, PresetSelectorNode* selector)
{
    auto* host = dynamic_cast<PresetHost*>(selector->GetSelectorView());
    if (host != nullptr && host->IsPresetDeviceQueryOffered() != 0)
        ShowWindow(GetDlgItem(dialog, PRESET_MANAGER_DEVICE_QUERY), SW_SHOW);
    FillManagerList(dialog, selector);
    UpdateManagerButtons(dialog);
}

void OnManagerCommand(HWND dialog, PresetSelectorNode* selector, int id, int code)
{
    switch (id) {
    case IDOK: {
        if (selector->GetCurrentPreset() == nullptr) {
            std::vector<Preset*> chosen = ManagerPresets(dialog, selector, false);
            if (!chosen.empty())
                selector->SetCurrentPreset(chosen.front());
        }
        selector->StorePresets();
        EndDialog(dialog, IDOK);
        return;
    }
    case IDCANCEL:
        // Everything since the last store goes: the registry holds what stays.
        selector->ClearPresetList();
        selector->LoadPresetsFromStore();
        selector->SetCurrentPreset(nullptr);
        EndDialog(dialog, IDCANCEL);
        return;
    case PRESET_MANAGER_NEW:
        if (Succeeded(selector->CreatePresetWithDialog(dialog, L""))) {
            FillManagerList(dialog, selector);
            UpdateManagerButtons(dialog);
        }
        return;
    case PRESET_MANAGER_DELETE:
        for (Preset* preset : ManagerPresets(dialog, selector, false))
            selector->DeletePresetWithConfirm(preset, dialog);
        FillManagerList(dialog, selector);
        UpdateManagerButtons(dialog);
        SetFocus(dialog);
        selector->SetCurrentPreset(nullptr);
        return;
    case PRESET_MANAGER_IMPORT:
        ImportPresets(dialog, selector);
        FillManagerList(dialog, selector);
        UpdateManagerButtons(dialog);
        return;
    case PRESET_MANAGER_EXPORT:
        ExportPresets(dialog, selector, false);
        return;
    case PRESET_MANAGER_DEVICE_QUERY:
        if (auto* host = dynamic_cast<PresetHost*>(selector->GetSelectorView()))
            host->PushHostAndQuery(0);
        return;
    case PRESET_MANAGER_LIST:
        UpdateManagerButtons(dialog);
        if (code == LBN_DBLCLK)
            ExportPresets(dialog, selector, true);
        return;
    default:
        return;
    }
}

// --- The name dialog ------------------------------------------------------------------------------

bool IsBlankText(const wchar_t* text)
{
    for (const wchar_t* c = text; *c != 0; ++c) {
        if (*c != L' ')
            return false;
    }
    return true;
}

void OnNameDialogInit(HWND dialog, PresetSelectorNode* selector)
{
    HWND edit = GetDlgItem(dialog, PRESET_NAME_EDIT);
    SendMessageW(edit, EM_LIMITTEXT, PresetNameEditLimit, 0);
    wchar_t name[PresetNameShownSize] = {};
    if (selector->GetCurrentPreset() != nullptr)
        CopyText(name, PresetNameShownSize, selector->GetCurrentPreset()->PresetName());
    SetWindowTextW(edit, name);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    EnableWindow(GetDlgItem(dialog, IDOK), name[0] != 0);
    if (name[0] != 0) {
        wchar_t title[PresetTitleSize] = {};
        LoadText(selector, PRESET_NAME_TITLE_STRING, title, PresetTitleSize, NameDialogTitleFallback);
        SetWindowTextW(dialog, title);
    }
    SetFocus(edit);
}

void OnNameDialogCommand(HWND dialog, PresetSelectorNode* selector, int id, int code)
{
    wchar_t text[PresetNameReadSize] = {};
    switch (id) {
    case PRESET_NAME_EDIT:
        if (code == EN_CHANGE) {
            GetDlgItemTextW(dialog, PRESET_NAME_EDIT, text, PresetNameReadSize);
            EnableWindow(GetDlgItem(dialog, IDOK), text[0] != 0 && !IsBlankText(text));
        }
        return;
    case IDOK:
        GetDlgItemTextW(dialog, PRESET_NAME_EDIT, text, PresetNameReadSize);
        if (text[0] != 0 && Succeeded(selector->ValidatePresetName(dialog, text))) {
            EndDialog(dialog, IDOK);
            return;
        }
        SetFocus(GetDlgItem(dialog, PRESET_NAME_EDIT));
        return;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return;
    default:
        return;
    }
}

INT_PTR HandlePresetDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool manager)
{
    if (message == WM_INITDIALOG) {
        auto* selector = reinterpret_cast<PresetSelectorNode*>(lParam);
        if (selector == nullptr) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        if (manager)
            OnManagerInit(dialog, selector);
        else
            OnNameDialogInit(dialog, selector);
        return manager ? TRUE : FALSE; // the name dialog put the focus on its edit
    }
    PresetSelectorNode* selector = SelectorOf(dialog);
    if (selector == nullptr)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        if (manager)
            OnManagerCommand(dialog, selector, LOWORD(wParam), HIWORD(wParam));
        else
            OnNameDialogCommand(dialog, selector, LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_DRAWITEM:
        if (manager && lParam != 0)
            selector->DrawPresetItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR CALLBACK PresetManagerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return GuardBoundary("PresetManagerProc", static_cast<INT_PTR>(FALSE),
                         [&] { return HandlePresetDialog(dialog, message, wParam, lParam, true); });
}

INT_PTR CALLBACK PresetNameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return GuardBoundary("PresetNameDialogProc", static_cast<INT_PTR>(FALSE),
                         [&] { return HandlePresetDialog(dialog, message, wParam, lParam, false); });
}
