#include "view/PanelElement.h"

#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "model/Feature.h"
#include "model/ModelTexts.h"
#include "model/SelectionFlags.h"
#include "model/SettingNode.h"
#include "view/PanelDialogBinding.h"
#include "view/PanelDialogs.h"
#include "view/SectionElement.h"
#include "view/ViewContext.h"

namespace {

constexpr int NodeBlockSize = 10;
constexpr size_t ErrorTextSize = 256;
constexpr int FitOrigin = 2;

// Has to be called directly after the failing call, since another system call may replace the last
// error.
void ShowLastError()
{
    wchar_t text[ErrorTextSize] = {};
    // Inserts are ignored because no arguments are supplied for them. If no text is found, the box
    // appears with an empty one.
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(),
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, ErrorTextSize, nullptr);
    MessageBoxW(nullptr, text, ErrorCaptionText, MB_OK | MB_ICONERROR);
}

// The callers hand this size to SetWindowPos, which expects the outer size; the two are equal for
// a template without border or caption.
SIZE ClientSize(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

} // namespace

PanelElement::PanelElement(HWND hostWindow, ViewContext* context, SettingNode* node, uint16_t templateId, HMODULE module,
                           DLGPROC panelProcedure, uint16_t placeholderId, UiElement* parent)
    : ControlElement(hostWindow, context, node, parent), nodes_(new (std::nothrow) PtrList(NodeBlockSize)),
      module_(module), panelProcedure_(panelProcedure), placeholderId_(placeholderId)
{
    SetElementTypeCode(ElementTypePanel);
    if (node != nullptr) AddPanelFeature(node);
    // The id has to be set before MeasureTemplate, which loads the template by it.
    SetElementId(templateId);
    // With a placeholder the size stays open until CreateControl has made the dialog.
    if (placeholderId_ == 0) MeasureTemplate();
}

PanelElement::~PanelElement()
{
    if (nodes_ != nullptr) {
        for (ListPosition pos = nodes_->ListGetHeadPosition(); pos != nullptr;) {
            // Undoes the BindNode of AddPanelFeature; otherwise the node would keep a pointer to a
            // deleted element.
            if (auto* node = nodes_->ListGetNextAs<SettingNode>(pos)) node->UnbindNode(this);
        }
        nodes_->ListRemoveAll();
        DeleteOwned(nodes_);
    }
    delete binding_;
    binding_ = nullptr;
}

// The element's size is the template's client size: the dialog is made once for it.
void PanelElement::MeasureTemplate()
{
    HWND host = GetElementHostWindow();
    if (host == nullptr) return;
    // Runs under MeasureDialogProc with no binding, so the panel's own procedure never sees this
    // short-lived dialog.
    HWND measured = CreateDialogParamW(module_, MAKEINTRESOURCEW(GetElementId()), host, MeasureDialogProc, 0);
    if (measured == nullptr) return;
    SIZE size = ClientSize(measured);
    DestroyWindow(measured);
    SetElementOrigin(0, 0);
    SetElementSize(size.cx, size.cy);
}

Result PanelElement::CreateControl(const RECT* area)
{
    // A second call while the dialog exists changes nothing, not even its position.
    if (dialog_ != nullptr) return ResultOk;
    // Must exist before the dialog is made, because WM_INITDIALOG arrives during creation and
    // carries it. It is kept for a later dialog of the same element.
    if (binding_ == nullptr) binding_ = new (std::nothrow) PanelDialogBinding(this, panelProcedure_);
    if (binding_ == nullptr) return ResultFailure;
    HWND host = GetElementHostWindow();
    // While WM_INITDIALOG runs, dialog_ is still null, so an UpdateElement or FocusNode called
    // from the panel procedure at that point sends nothing.
    dialog_ = CreateDialogParamW(module_, MAKEINTRESOURCEW(GetElementId()), host, PanelDialogProc,
                                 reinterpret_cast<LPARAM>(binding_));
    // dialog_ stays null here, so a later call tries again.
    if (dialog_ == nullptr) {
        ShowLastError();
        return ResultOk;
    }
    POINT origin = {area != nullptr ? area->left : 0, area != nullptr ? area->top : 0};
    // The placeholder's position wins over the area; if the control is not found, the area's
    // corner is kept.
    if (placeholderId_ != 0) {
        HWND placeholder = GetDlgItem(host, placeholderId_);
        RECT place = {};
        if (placeholder != nullptr && GetWindowRect(placeholder, &place)) {
            // From screen to host coordinates: a placeholder at (310, 220) in a host whose client
            // area starts at (300, 200) gives (10, 20).
            MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&place), 2);
            origin = {place.left, place.top};
        }
    }
    // Taken from the real dialog, whose size the panel procedure may have changed during
    // WM_INITDIALOG.
    SIZE size = ClientSize(dialog_);
    SetElementSize(size.cx, size.cy);
    SetWindowPos(dialog_, nullptr, origin.x, origin.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(dialog_, SW_SHOW);
    if (ViewContext* context = GetElementMainObject()) context->SetControlFont(dialog_, UiFontDefault);
    return ResultOk;
}

// The binding stays alive: DestroyWindow sends WM_DESTROY through PanelDialogProc, which still
// reads it.
Result PanelElement::DestroyControls()
{
    if (dialog_ != nullptr) DestroyWindow(dialog_);
    dialog_ = nullptr;
    return ResultOk;
}

Result PanelElement::UpdateElement(BoundElement* cause)
{
    if (dialog_ == nullptr) return ResultOk;
    // Sent even to a panel that is about to be hidden, and before the visibility is asked, so the
    // controls are current when it appears.
    SendMessageW(dialog_, PanelRefreshMessage, 0, reinterpret_cast<LPARAM>(cause));
    if (IsElementShown() != 0) {
        EnableWindow(dialog_, TRUE);
        ShowWindow(dialog_, SW_SHOW);
        // Puts the panel above its sibling windows, such as a placeholder in the same place.
        BringWindowToTop(dialog_);
    } else {
        ShowWindow(dialog_, SW_HIDE);
        EnableWindow(dialog_, FALSE);
    }
    return ResultOk;
}

Result PanelElement::ResetElement(int flag)
{
    if (nodes_ == nullptr) return ResultFailure;
    for (ListPosition pos = nodes_->ListGetHeadPosition(); pos != nullptr;) {
        if (auto* node = nodes_->ListGetNextAs<SettingNode>(pos)) node->ResetToDefault(flag);
    }
    // Sent once after the loop, so the panel procedure finds the nodes already reset when it reads
    // them.
    if (dialog_ != nullptr) SendMessageW(dialog_, PanelResetMessage, 0, 0);
    return ResultOk;
}

Result PanelElement::FocusNode(SettingNode* node)
{
    if (dialog_ == nullptr) return ResultFailure;
    // PanelDialogProc passes this on, so what gets the focus is up to the panel procedure.
    SendMessageW(dialog_, PanelFocusMessage, 0, reinterpret_cast<LPARAM>(node));
    return ResultOk;
}

Result PanelElement::MoveElementTo(int x, int y)
{
    if (dialog_ != nullptr) {
        SIZE size = ClientSize(dialog_);
        SetWindowPos(dialog_, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return ResultOk;
}

UiElement* PanelElement::FindElementByWindow(HWND window)
{
    // Only the dialog itself matches; a control inside it does not.
    return window != nullptr && window == dialog_ ? this : nullptr;
}

// ---- The nodes of the panel -----------------------------------------------------------------

Result PanelElement::AddPanelFeature(SettingNode* node)
{
    if (!CHECK_ARG(node != nullptr) || nodes_ == nullptr) return ResultFailure;
    if (nodes_->ListAddTail(node) == nullptr) return ResultFailure;
    // Bound only after the list has taken the node, so the destructor finds it there and can
    // unbind it.
    node->BindNode(this);
    return ResultOk;
}

SettingNode* PanelElement::FindPanelFeature(const wchar_t* name)
{
    if (!CHECK_ARG(name != nullptr) || nodes_ == nullptr) return nullptr;
    for (ListPosition pos = nodes_->ListGetHeadPosition(); pos != nullptr;) {
        auto* node = nodes_->ListGetNextAs<SettingNode>(pos);
        // Nodes are asked in the order they were added and the first match wins. The result is
        // what FindByName returns, which need not be the list entry itself.
        if (SettingNode* found = node != nullptr ? node->FindByName(name) : nullptr) return found;
    }
    return nullptr;
}

namespace {

// The cast to Feature is valid only for option and value types; other nodes give null, which the
// setters below turn into a failure.
Feature* AsFeature(SettingNode* node)
{
    return node != nullptr && (IsOptionType(node->GetNodeType()) || IsValueType(node->GetNodeType()))
               ? static_cast<Feature*>(node)
               : nullptr;
}

} // namespace

Result PanelElement::SetPanelFeatureValue(const wchar_t* name, int32_t value)
{
    Feature* feature = AsFeature(FindPanelFeature(name));
    // SelectUserChange marks this as a choice of the user, as ApplyChoiceCombo does.
    return feature != nullptr ? feature->SelectOptionByValue(value, SelectUserChange) : ResultFailure;
}

Result PanelElement::SelectPanelFeatureOption(const wchar_t* name, const wchar_t* optionName)
{
    Feature* feature = AsFeature(FindPanelFeature(name));
    if (feature == nullptr || optionName == nullptr) return ResultFailure;
    return feature->SelectOptionByName(optionName, SelectUserChange);
}

Result PanelElement::GetPanelFeatureInt(const wchar_t* name, int32_t* out)
{
    // Reading works for any bound node, so the type check of the setters is not needed.
    SettingNode* node = FindPanelFeature(name);
    if (node == nullptr || !CHECK_ARG(out != nullptr)) return ResultFailure;
    *out = node->GetNodeValue();
    return ResultOk;
}

Result PanelElement::GetPanelFeatureText(const wchar_t* name, wchar_t* buffer, size_t size)
{
    SettingNode* node = FindPanelFeature(name);
    if (node == nullptr || !CHECK_ARG(buffer != nullptr && size > 0)) return ResultFailure;
    const wchar_t* current = node->GetCurrentOptionName();
    // A node without a current option gives an empty text and still succeeds; on a failure the
    // buffer is left as it was.
    CopyText(buffer, size, current != nullptr ? current : L"");
    return ResultOk;
}

Result PanelElement::ApplyPanelChoiceCombo(HWND dialog, const wchar_t* name, int id)
{
    SettingNode* node = FindPanelFeature(name);
    // ApplyChoiceCombo checks the node type itself, so the node is passed on unchecked.
    return node != nullptr ? ApplyChoiceCombo(dialog, node, id) : ResultFailure;
}

// Ids are not checked for duplicates: adding one twice uses up two of the limited places.
Result PanelElement::AddUncolouredControl(int id)
{
    if (uncolouredCount_ >= MaxUncolouredControls) return ResultFailure;
    uncolouredIds_[uncolouredCount_++] = static_cast<uint16_t>(id);
    return ResultOk;
}

int PanelElement::IsUncolouredControl(int id) const
{
    for (int i = 0; i < uncolouredCount_; ++i) {
        // Both sides are cut to 16 bits, so a control id of -1 matches whether it is reported as
        // -1 or as 65535.
        if (uncolouredIds_[i] == static_cast<uint16_t>(id)) return 1;
    }
    return 0;
}

Result PanelElement::FitPanelToWindow(HWND dialog, int reduction, int flag)
{
    if (dialog == nullptr) return ResultFailure;
    SIZE size = ClientSize(dialog);
    if (reduction != 0)
        SetWindowPos(dialog, nullptr, FitOrigin, FitOrigin, size.cx, size.cy - reduction, SWP_NOZORDER | SWP_NOACTIVATE);
    if (flag != 0) {
        size = ClientSize(dialog);
        SetElementSize(size.cx, size.cy);
        // The section places its children by their heights: a panel of another size moves the
        // ones below it, the defaults button and the sections after it.
        UiElement* parent = GetParentElement();
        if (parent != nullptr && parent->GetElementTypeCode() == ElementTypeSection)
            static_cast<SectionElement*>(parent)->LayoutSection();
    }
    return ResultOk;
}
