// The chooser of the summary's rows: the features of the page's sections that can be shown on
// the left, the shown ones on the right in their order; add, remove, up and down move them, and
// OK makes the shown list the summary's rows (at most six).

#include <windows.h>

#include <vector>

#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/ModelTexts.h"
#include "pages/SummaryIds.h"
#include "pages/SummaryNode.h"
#include "pages/SummaryTexts.h"
#include "view/ViewContext.h"

namespace {

constexpr int MessageSize = 256;

// Features that other panels of the page already show, or that are no settings of their own.
const wchar_t* const NotCandidateNames[] = {
    ModeFeatureName,
    MainSwitchAFeatureName,
    MainSwitchBFeatureName,
    MainSwitchCFeatureName,
    MainPairFeatureName,
    MainTripleFeatureName,
    MainListAFeatureName,
    MainListBFeatureName,
    MainListCFeatureName,
    MainListDFeatureName,
    MainListDSwapFeatureName,
    OptionDialogAFeature1Name,
    OptionDialogAFeature2Name,
    OptionDialogAFeature3Name,
    OptionDialogBList1FeatureName,
    OptionDialogBList2FeatureName,
    OptionDialogBList3FeatureName,
    OptionDialogBSwitch1FeatureName,
    OptionDialogBSwitch2FeatureName,
    OptionDialogBSwitch3FeatureName,
    FrontCoverSourceFeatureName,
    FrontCoverMediaFeatureName,
    BackCoverSourceFeatureName,
    BackCoverMediaFeatureName,
    WatermarkSwitch1FeatureName,
    WatermarkSwitch2FeatureName,
    WatermarkSwitch3FeatureName,
    WatermarkFeatureName,
    OptionNameTargetFeatureName,
};

SummaryNode* NodeOf(HWND dialog) { return reinterpret_cast<SummaryNode*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

bool IsSummaryCandidate(SummaryNode* node, Feature* feature)
{
    for (int n = 0; n < node->GetRowCount(); ++n) {
        if (SummaryRow* row = node->GetRowAt(n); row != nullptr && row->feature == feature)
            return false;
    }
    for (const wchar_t* name : NotCandidateNames) {
        if (TextEqualsNoCase(feature->GetNodeName(), name))
            return false;
    }
    return true;
}

void AddFeature(HWND list, Feature* feature, int at = -1)
{
    LRESULT index = SendMessageW(list, at < 0 ? LB_ADDSTRING : LB_INSERTSTRING, at < 0 ? 0 : at,
                                 reinterpret_cast<LPARAM>(feature->GetNodeLabel()));
    if (index >= 0)
        SendMessageW(list, LB_SETITEMDATA, index, reinterpret_cast<LPARAM>(feature));
}

void SetExtent(HWND dialog, int id)
{
    HWND list = GetDlgItem(dialog, id);
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    int widest = 0;
    LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        wchar_t text[SettingNode::NameSize] = {};
        if (SendMessageW(list, LB_GETTEXTLEN, i, 0) >= static_cast<LRESULT>(SettingNode::NameSize))
            continue;
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        SIZE size = {};
        GetTextExtentPoint32W(dc, text, static_cast<int>(TextLength(text)), &size);
        if (size.cx + metrics.tmAveCharWidth > widest)
            widest = size.cx + metrics.tmAveCharWidth;
    }
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    int extent = static_cast<int>(widest * ChooserExtentFactor);
    RECT client = {};
    GetClientRect(list, &client);
    SendMessageW(list, LB_SETHORIZONTALEXTENT, client.right + 10 >= extent ? 0 : extent, 0);
}

void SetExtents(HWND dialog)
{
    SetExtent(dialog, SUMMARY_AVAILABLE_LIST);
    SetExtent(dialog, SUMMARY_SHOWN_LIST);
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

int Selection(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, LB_GETCURSEL, 0, 0)); }

int Count(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, LB_GETCOUNT, 0, 0)); }

void OnChooserInit(HWND dialog, SummaryNode* node)
{
    for (int id : {SUMMARY_ADD_BUTTON, SUMMARY_REMOVE_BUTTON, SUMMARY_UP_BUTTON, SUMMARY_DOWN_BUTTON})
        Enable(dialog, id, false);
    HWND shown = GetDlgItem(dialog, SUMMARY_SHOWN_LIST);
    for (int n = 0; n < node->GetRowCount(); ++n) {
        if (SummaryRow* row = node->GetRowAt(n))
            AddFeature(shown, row->feature);
    }
    HWND available = GetDlgItem(dialog, SUMMARY_AVAILABLE_LIST);
    FeatureModel* model = node->GetNodeModel();
    SettingNode* sections = model != nullptr ? model->FindNode(SpecialLayoutGroupName) : nullptr;
    if (sections != nullptr) {
        PtrList found;
        sections->CollectByType(&found, 0, NodeTypePickOne);
        for (ListPosition pos = found.ListGetHeadPosition(); pos != nullptr;) {
            auto* feature = dynamic_cast<Feature*>(found.ListGetNextAs<SettingNode>(pos));
            if (feature != nullptr && IsSummaryCandidate(node, feature))
                AddFeature(available, feature);
        }
        found.ListRemoveAll();
    }
    SetExtents(dialog);
    ViewContext* view = node->GetSummaryView();
    if (view != nullptr) {
        view->SetControlFont(GetDlgItem(dialog, SUMMARY_AVAILABLE_LABEL), UiFontBold);
        view->SetControlFont(GetDlgItem(dialog, SUMMARY_SHOWN_LABEL), UiFontBold);
    }
}

// Takes the selected entry out of one list into the other, and selects the entry now at its
// place (the one before it when it was the last).
void MoveSelected(HWND dialog, int fromId, int toId)
{
    HWND from = GetDlgItem(dialog, fromId);
    int index = Selection(dialog, fromId);
    if (index < 0)
        return;
    auto* feature = reinterpret_cast<Feature*>(SendMessageW(from, LB_GETITEMDATA, index, 0));
    SendMessageW(from, LB_DELETESTRING, index, 0);
    AddFeature(GetDlgItem(dialog, toId), feature);
    int count = Count(dialog, fromId);
    if (count > 0)
        SendMessageW(from, LB_SETCURSEL, index < count ? index : count - 1, 0);
    SetExtents(dialog);
}

void RefuseSeventhRow(HWND dialog, SummaryNode* node)
{
    wchar_t text[MessageSize] = {};
    wchar_t caption[MessageSize] = {};
    ViewContext* view = node->GetSummaryView();
    if (view != nullptr) {
        view->LoadResString(SUMMARY_TOO_MANY_STRING, text, MessageSize, TooManyRowsFallbackText);
        view->LoadResString(SUMMARY_ERROR_CAPTION_STRING, caption, MessageSize, ErrorCaptionText);
    } else {
        CopyText(text, MessageSize, TooManyRowsFallbackText);
        CopyText(caption, MessageSize, ErrorCaptionText);
    }
    MessageBoxW(dialog, text, caption, MB_ICONERROR);
}

void OnAdd(HWND dialog, SummaryNode* node)
{
    if (Count(dialog, SUMMARY_SHOWN_LIST) >= SummaryRowCount) {
        RefuseSeventhRow(dialog, node);
        return;
    }
    MoveSelected(dialog, SUMMARY_AVAILABLE_LIST, SUMMARY_SHOWN_LIST);
    if (Count(dialog, SUMMARY_AVAILABLE_LIST) == 0)
        Enable(dialog, SUMMARY_ADD_BUTTON, false);
}

void OnRemove(HWND dialog)
{
    MoveSelected(dialog, SUMMARY_SHOWN_LIST, SUMMARY_AVAILABLE_LIST);
    if (Count(dialog, SUMMARY_SHOWN_LIST) == 0) {
        for (int id : {SUMMARY_REMOVE_BUTTON, SUMMARY_UP_BUTTON, SUMMARY_DOWN_BUTTON})
            Enable(dialog, id, false);
    }
}

void OnMove(HWND dialog, int step)
{
    HWND list = GetDlgItem(dialog, SUMMARY_SHOWN_LIST);
    int index = Selection(dialog, SUMMARY_SHOWN_LIST);
    int target = index + step;
    if (index < 0 || target < 0 || target >= Count(dialog, SUMMARY_SHOWN_LIST))
        return;
    auto* feature = reinterpret_cast<Feature*>(SendMessageW(list, LB_GETITEMDATA, index, 0));
    SendMessageW(list, LB_DELETESTRING, index, 0);
    AddFeature(list, feature, target);
    SendMessageW(list, LB_SETCURSEL, target, 0);
}

void OnOk(HWND dialog, SummaryNode* node)
{
    HWND list = GetDlgItem(dialog, SUMMARY_SHOWN_LIST);
    std::vector<Feature*> features;
    int count = Count(dialog, SUMMARY_SHOWN_LIST);
    for (int i = 0; i < count && i < SummaryRowCount; ++i)
        features.push_back(reinterpret_cast<Feature*>(SendMessageW(list, LB_GETITEMDATA, i, 0)));
    node->SetSummaryFeatures(features.data(), static_cast<int>(features.size()));
    EndDialog(dialog, IDOK);
}

void OnChooserCommand(HWND dialog, SummaryNode* node, int id, int code)
{
    switch (id) {
    case SUMMARY_AVAILABLE_LIST:
        if (code == LBN_SELCHANGE)
            Enable(dialog, SUMMARY_ADD_BUTTON, true);
        else if (code == LBN_DBLCLK)
            OnAdd(dialog, node);
        else if (code == LBN_SETFOCUS) {
            if (GetFocus() == GetDlgItem(dialog, SUMMARY_REMOVE_BUTTON))
                SetFocus(GetDlgItem(dialog, SUMMARY_AVAILABLE_LIST));
            for (int button : {SUMMARY_REMOVE_BUTTON, SUMMARY_UP_BUTTON, SUMMARY_DOWN_BUTTON})
                Enable(dialog, button, false);
            Enable(dialog, SUMMARY_ADD_BUTTON, Selection(dialog, SUMMARY_AVAILABLE_LIST) >= 0);
            SendDlgItemMessageW(dialog, SUMMARY_SHOWN_LIST, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        }
        return;
    case SUMMARY_SHOWN_LIST:
        if (code == LBN_SELCHANGE) {
            for (int button : {SUMMARY_REMOVE_BUTTON, SUMMARY_UP_BUTTON, SUMMARY_DOWN_BUTTON})
                Enable(dialog, button, true);
        } else if (code == LBN_DBLCLK) {
            OnRemove(dialog);
        } else if (code == LBN_SETFOCUS) {
            if (GetFocus() == GetDlgItem(dialog, SUMMARY_ADD_BUTTON))
                SetFocus(GetDlgItem(dialog, SUMMARY_SHOWN_LIST));
            Enable(dialog, SUMMARY_ADD_BUTTON, false);
            bool selected = Selection(dialog, SUMMARY_SHOWN_LIST) >= 0;
            for (int button : {SUMMARY_REMOVE_BUTTON, SUMMARY_UP_BUTTON, SUMMARY_DOWN_BUTTON})
                Enable(dialog, button, selected);
            SendDlgItemMessageW(dialog, SUMMARY_AVAILABLE_LIST, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        }
        return;
    case SUMMARY_ADD_BUTTON:
        OnAdd(dialog, node);
        return;
    case SUMMARY_REMOVE_BUTTON:
        OnRemove(dialog);
        return;
    case SUMMARY_UP_BUTTON:
        OnMove(dialog, -1);
        return;
    case SUMMARY_DOWN_BUTTON:
        OnMove(dialog, 1);
        return;
    case IDOK:
        OnOk(dialog, node);
        return;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return;
    default:
        return;
    }
}

INT_PTR HandleChooserMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* node = reinterpret_cast<SummaryNode*>(lParam);
        if (node == nullptr) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        OnChooserInit(dialog, node);
        return TRUE;
    }
    SummaryNode* node = NodeOf(dialog);
    switch (message) {
    case WM_COMMAND:
        if (node != nullptr)
            OnChooserCommand(dialog, node, LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
        if (node == nullptr || node->GetSummaryView() == nullptr)
            return FALSE;
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, SummaryLabelColour);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<INT_PTR>(node->GetSummaryView()->GetUiBrush(UiBrushButtonFace));
    }
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR CALLBACK SummaryChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return GuardBoundary("SummaryChooserProc", static_cast<INT_PTR>(FALSE),
                         [&] { return HandleChooserMessage(dialog, message, wParam, lParam); });
}
