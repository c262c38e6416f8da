#include "pages/SummaryNode.h"

#include <cwchar>

#include "base/Assert.h"
#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "model/Feature.h"
#include "model/FeatureLink.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/PageExceptionTexts.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"
#include "pages/SummaryIds.h"
#include "pages/SummaryTexts.h"
#include "view/FloatingLabel.h"
#include "view/ViewContext.h"

namespace {

constexpr size_t LabelSize = SettingNode::NameSize;

// Rows show the current option of a feature: only features with options qualify.
Feature* RowFeature(SettingNode* node)
{
    auto* feature = dynamic_cast<Feature*>(node);
    return feature != nullptr && feature->GetOptionCount() > 0 ? feature : nullptr;
}

} // namespace

SummaryNode::SummaryNode(const wchar_t* name, const wchar_t* label, const wchar_t* tag, FeatureModel* model,
                         SettingNode* parent, ViewContext* view)
    : SettingNode(name, label, NodeTypeNoValue, tag, model, parent, nullptr), view_(view)
{
    rows_ = new PtrList(DefaultListBlockSize);
}

SummaryNode::~SummaryNode()
{
    DeleteRows();
    DeleteOwned(rows_);
    DeleteOwned(label_);
    // The cursor is the resource library's shared one: not destroyed here.
    handCursor_ = nullptr;
}

Result SummaryNode::SaveNamedValueToPreset(Preset*, const wchar_t*, const wchar_t*) { return ResultFailure; }
Result SummaryNode::SaveToPreset(Preset*) { return ResultFailure; }
Result SummaryNode::ResetToDefault(int) { return ResultFailure; }

SettingNode* SummaryNode::FindByName(const wchar_t* name)
{
    if (name == nullptr || rows_ == nullptr)
        return nullptr;
    // Its own name first: that is how the panel finds the summary.
    if (SettingNode* self = MatchNodeName(name))
        return self;
    for (ListPosition pos = rows_->ListGetHeadPosition(); pos != nullptr;) {
        SummaryRow* row = rows_->ListGetNextAs<SummaryRow>(pos);
        SettingNode* found = row->feature != nullptr ? row->feature->FindByName(name) : nullptr;
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

// --- Which rows -------------------------------------------------------------------------------------

void SummaryNode::DeleteRows()
{
    if (rows_ != nullptr)
        rows_->ListDeleteAll();
    rowCount_ = 0;
}

bool SummaryNode::AddRowFor(const wchar_t* name)
{
    if (rowCount_ >= SummaryRowCount || GetNodeModel() == nullptr || name == nullptr)
        return false;
    Feature* feature = RowFeature(GetNodeModel()->FindNode(name));
    if (feature == nullptr)
        return false;
    for (ListPosition pos = rows_->ListGetHeadPosition(); pos != nullptr;) {
        if (rows_->ListGetNextAs<SummaryRow>(pos)->feature == feature)
            return false; // a feature shows once
    }
    int n = rowCount_;
    auto* row = NewOrNull<SummaryRow>(feature, SUMMARY_FIRST_LABEL + n, SUMMARY_FIRST_VALUE + n,
                                      SUMMARY_FIRST_INDICATOR + n);
    if (row == nullptr)
        return false;
    rows_->ListAddTail(row);
    ++rowCount_;
    return true;
}

// Names the tree no longer has are passed over; an empty stored list is a choice of no rows.
Result SummaryNode::LoadStoredRows()
{
    RegistryStore* store = GetNodeModel() != nullptr ? GetNodeModel()->GetModelRegistryStore() : nullptr;
    if (store == nullptr)
        return ResultFailure;
    PtrList names;
    if (Failed(store->ReadRowFeatureList(&names))) {
        names.ListDeleteAll();
        return ResultFailure;
    }
    DeleteRows();
    for (ListPosition pos = names.ListGetHeadPosition(); pos != nullptr;)
        AddRowFor(names.ListGetNextAs<NameValueItem>(pos)->Value());
    names.ListDeleteAll();
    return ResultOk;
}

Result SummaryNode::LoadDescribedRows()
{
    PtrList* items = GetNodeModel() != nullptr ? GetNodeModel()->GetFeatureModelValueItems() : nullptr;
    if (items == nullptr || items->ListIsEmpty())
        return ResultFailure;
    DeleteRows();
    for (ListPosition pos = items->ListGetHeadPosition(); pos != nullptr;)
        AddRowFor(items->ListGetNextAs<NameValueItem>(pos)->Value());
    return ResultOk;
}

void SummaryNode::LoadDefaultRows()
{
    DeleteRows();
    FeatureModel* model = GetNodeModel();
    AddRowFor(PaperSizeFeatureName);
    AddRowFor(PaperPageFeatureAName);
    if (model != nullptr && model->FindNode(PaperMediaAltFeatureName) != nullptr)
        AddRowFor(PaperMediaAltFeatureName);
    else
        AddRowFor(PaperMediaFeatureName);
    AddRowFor(OrientationFeatureName);
    AddRowFor(PagesPerSheetFeatureName);
    AddRowFor(ValueMapTargetFeatureName);
}

Result SummaryNode::BuildSummaryRows()
{
    FeatureModel* model = GetNodeModel();
    if (model == nullptr)
        return ResultFailure;
    UnlinkRows();
    chooserEnabled_ = model->FindAttribute(SummaryChooserAttributeName) != nullptr ? 1 : 0;
    bool loaded = !model->FeatureModelHasOverlay() && Succeeded(LoadStoredRows());
    if (!loaded)
        loaded = Succeeded(LoadDescribedRows());
    if (!loaded)
        LoadDefaultRows();
    return ResultOk;
}

// The XML description decides the rows when there is one: nothing is stored then.
Result SummaryNode::StoreSummaryRows()
{
    FeatureModel* model = GetNodeModel();
    RegistryStore* store = model != nullptr ? model->GetModelRegistryStore() : nullptr;
    if (store == nullptr || model->FeatureModelHasOverlay())
        return ResultOk;
    PtrList names;
    for (ListPosition pos = rows_->ListGetHeadPosition(); pos != nullptr;) {
        SummaryRow* row = rows_->ListGetNextAs<SummaryRow>(pos);
        auto* item = NewOrNull<NameValueItem>(SummaryRowItemName, row->feature->GetNodeName());
        if (item != nullptr)
            names.ListAddTail(item);
    }
    Result result = store->WriteRowFeatureList(&names);
    names.ListDeleteAll();
    return result;
}

Result SummaryNode::LinkSummaryRows()
{
    for (ListPosition pos = rows_->ListGetHeadPosition(); pos != nullptr;) {
        SummaryRow* row = rows_->ListGetNextAs<SummaryRow>(pos);
        if (FeatureLink* toSummary = FeatureLink::FeatureLinkForNodes(this, row->feature))
            row->feature->AddNodeLink(toSummary);
        if (FeatureLink* toFeature = FeatureLink::FeatureLinkForNodes(row->feature, this))
            AddNodeLink(toFeature);
    }
    return ResultOk;
}

void SummaryNode::UnlinkRows()
{
    for (ListPosition pos = rows_->ListGetHeadPosition(); pos != nullptr;) {
        SummaryRow* row = rows_->ListGetNextAs<SummaryRow>(pos);
        row->feature->RemoveNodeLinksTo(GetNodeName());
        RemoveNodeLinksTo(row->feature->GetNodeName());
    }
}

Result SummaryNode::SetSummaryFeatures(Feature* const* features, int count)
{
    UnlinkRows();
    DeleteRows();
    for (int i = 0; i < count && features != nullptr; ++i) {
        if (features[i] != nullptr)
            AddRowFor(features[i]->GetNodeName());
    }
    return LinkSummaryRows();
}

// --- Rows and controls ------------------------------------------------------------------------------

SummaryRow* SummaryNode::GetRowAt(int index)
{
    int n = 0;
    for (ListPosition pos = rows_->ListGetHeadPosition(); pos != nullptr; ++n) {
        SummaryRow* row = rows_->ListGetNextAs<SummaryRow>(pos);
        if (n == index)
            return row;
    }
    return nullptr;
}

SummaryRow* SummaryNode::FindRowById(int controlId)
{
    for (ListPosition pos = rows_->ListGetHeadPosition(); pos != nullptr;) {
        SummaryRow* row = rows_->ListGetNextAs<SummaryRow>(pos);
        if (row->labelId == controlId || row->valueId == controlId)
            return row;
    }
    return nullptr;
}

Feature* SummaryNode::FindRowFeature(int controlId)
{
    SummaryRow* row = FindRowById(controlId);
    return row != nullptr ? row->feature : nullptr;
}

void SummaryNode::SetActiveRow(int valueId)
{
    for (ListPosition pos = rows_->ListGetHeadPosition(); pos != nullptr;) {
        SummaryRow* row = rows_->ListGetNextAs<SummaryRow>(pos);
        row->active = valueId != 0 && row->valueId == valueId ? 1 : 0;
    }
}

SummaryRow* SummaryNode::GetActiveRow()
{
    for (ListPosition pos = rows_->ListGetHeadPosition(); pos != nullptr;) {
        SummaryRow* row = rows_->ListGetNextAs<SummaryRow>(pos);
        if (row->active != 0)
            return row;
    }
    return nullptr;
}

HCURSOR SummaryNode::GetHandCursor()
{
    if (handCursor_ == nullptr && view_ != nullptr)
        handCursor_ = view_->GetUiCursor(SUMMARY_HAND_CURSOR);
    if (handCursor_ == nullptr)
        handCursor_ = LoadCursorW(nullptr, IDC_HAND);
    return handCursor_;
}

FloatingLabel* SummaryNode::GetFullLabel(HWND panel)
{
    if (label_ == nullptr)
        label_ = NewOrNull<FloatingLabel>(GetDesktopWindow(), panel,
                                          view_ != nullptr ? view_->GetUiFont(UiFontBoldUnderline) : nullptr,
                                          SummaryLabelColour, GetSysColor(COLOR_BTNFACE), false, GetHandCursor());
    return label_;
}

bool SummaryNode::TextFitsControl(HWND control, HFONT font, const wchar_t* text, RECT* rect)
{
    RECT window = {};
    GetWindowRect(control, &window);
    HDC dc = GetDC(control);
    HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
    RECT measured = {0, 0, 0, 0};
    DrawTextW(dc, text, -1, &measured, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    if (old != nullptr)
        SelectObject(dc, old);
    ReleaseDC(control, dc);
    int width = measured.right - measured.left;
    bool fits = window.right - window.left >= width;
    if (rect != nullptr) {
        *rect = window;
        if (!fits) {
            rect->right = rect->left + width;
            int screen = GetSystemMetrics(SM_CXSCREEN);
            if (rect->right > screen) {
                int shift = rect->right - screen;
                shift = shift > rect->left ? rect->left : shift;
                rect->left -= shift;
                rect->right -= shift;
            }
        }
    }
    return fits;
}

void SummaryNode::FitLabelText(HWND control, HFONT font, const wchar_t* label, wchar_t* out, size_t outSize)
{
    CopyText(out, outSize, label);
    if (TextFitsControl(control, font, out, nullptr))
        return;
    size_t length = TextLength(label);
    size_t ellipsis = TextLength(EllipsisText);
    // From four characters short downwards, never before the start of the text.
    for (size_t cut = length > ellipsis + 1 ? length - ellipsis - 1 : 0;; --cut) {
        CopyText(out, cut + 1 < outSize ? cut + 1 : outSize, label);
        AppendText(out, outSize, EllipsisText);
        if (cut == 0 || TextFitsControl(control, font, out, nullptr))
            return;
    }
}

Result SummaryNode::FillSummaryRows(HWND panel)
{
    HFONT bold = view_ != nullptr ? view_->GetUiFont(UiFontBold) : nullptr;
    int n = 0;
    for (ListPosition pos = rows_->ListGetHeadPosition(); pos != nullptr && n < SummaryRowCount; ++n) {
        SummaryRow* row = rows_->ListGetNextAs<SummaryRow>(pos);
        wchar_t label[LabelSize + 4] = {};
        FitLabelText(GetDlgItem(panel, row->labelId), bold, row->feature->GetNodeLabel(), label, LabelSize + 4);
        SetDlgItemTextW(panel, row->labelId, label);
        const wchar_t* value = row->feature->GetCurrentOptionLabel();
        SetDlgItemTextW(panel, row->valueId, value != nullptr ? value : L"");
        ShowWindow(GetDlgItem(panel, row->indicatorId), SW_SHOW);
    }
    for (; n < SummaryRowCount; ++n) {
        SetDlgItemTextW(panel, SUMMARY_FIRST_LABEL + n, L"");
        SetDlgItemTextW(panel, SUMMARY_FIRST_VALUE + n, L"");
        ShowWindow(GetDlgItem(panel, SUMMARY_FIRST_INDICATOR + n), SW_HIDE);
    }
    return ResultOk;
}
