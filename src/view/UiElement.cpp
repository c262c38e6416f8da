#include "view/UiElement.h"

#include "base/Assert.h"
#include "model/Feature.h"
#include "model/SelectionFlags.h"
#include "model/SettingNode.h"
#include "view/ViewContext.h"

namespace {

// The option icon's rectangle of a plain element, around its top.
constexpr int IconLeft = 5;
// Left and right are fixed in the host window and do not follow x_; only the vertical place
// follows y_. With y_ at 100 the rectangle is {5, 92, 39, 126}, 34 pixels each way.
constexpr int IconRight = 39;
constexpr int IconAbove = 8;
constexpr int IconBelow = 26;

} // namespace

UiElement::UiElement(SettingNode* node, HWND hostWindow, ViewContext* context, UiElement* parent)
    : parent_(parent), hostWindow_(hostWindow), context_(context), node_(node)
{
    if (node_ != nullptr) node_->BindNode(this);
}

UiElement::~UiElement()
{
    // This runs after the derived destructors, so the node is still bound while they work.
    if (node_ != nullptr) node_->UnbindNode(this);
}

Result UiElement::GetIconRect(RECT* out)
{
    if (!CHECK_ARG(out != nullptr)) return ResultFailure;
    *out = {IconLeft, y_ - IconAbove, IconRight, y_ + IconBelow};
    return ResultOk;
}

// A plain element has no control to focus, so this default answers failure where the other empty
// defaults answer ResultOk.
Result UiElement::FocusNode(SettingNode*) { return ResultFailure; }

Result UiElement::ResetElement(int flag)
{
    if (node_ == nullptr) return ResultFailure;
    return node_->ResetToDefault(flag);
}

Result UiElement::UpdateElement(BoundElement*) { return ResultOk; }

Result UiElement::MoveElementTo(int x, int y)
{
    SetElementOrigin(x, y);
    return ResultOk;
}

UiElement* UiElement::FindElementByWindow(HWND) { return nullptr; }

Result UiElement::OnControlCommand(HWND, HWND, int) { return ResultOk; }

Result UiElement::OnFocusLost(HWND, HWND, int) { return ResultOk; }

Result UiElement::PaintIcons(HDC) { return ResultOk; }

void UiElement::RevealChild(SettingNode*) {}

// A feature whose value was refused asks to be shown; only a section can scroll to it.
void UiElement::RevealInSection(SettingNode* node)
{
    // Only the direct parent is asked; a section further up is not looked for.
    if (parent_ != nullptr && parent_->GetElementTypeCode() == ElementTypeSection) parent_->RevealChild(node);
}

Result UiElement::GetElementRect(RECT* out) const
{
    if (!CHECK_ARG(out != nullptr)) return ResultFailure;
    *out = {x_, y_, width_, height_};
    return ResultOk;
}

// The element no longer stands for the old node, so the old node must no longer call it.
Result UiElement::SetElementFeature(SettingNode* node)
{
    if (!CHECK_ARG(node != nullptr)) return ResultFailure;
    if (node_ != nullptr && node_ != node) node_->UnbindNode(this);
    node_ = node;
    return ResultOk;
}

void UiElement::ClearElementFeature()
{
    if (node_ != nullptr) node_->UnbindNode(this);
    node_ = nullptr;
}

const wchar_t* UiElement::GetElementFeatureKey() const { return node_ != nullptr ? node_->GetNodeName() : nullptr; }

HINSTANCE UiElement::GetElementInstance() const
{
    if (hostWindow_ == nullptr) return nullptr;
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hostWindow_, GWLP_HINSTANCE));
}

int UiElement::GetElementMainOption() const { return context_ != nullptr ? context_->GetContextSettingB() : 0; }

int UiElement::GetElementMainKind() const { return context_ != nullptr ? context_->GetContextSettingC() : 0; }

HFONT UiElement::GetElementFont() const { return context_ != nullptr ? context_->GetUiFont(UiFontDefault) : nullptr; }

SettingNode* UiElement::FindElementFeature(const wchar_t* name)
{
    if (!CHECK_ARG(name != nullptr) || node_ == nullptr) return nullptr;
    return node_->FindByName(name);
}

Result UiElement::SetElementFeatureValue(const wchar_t* name, int32_t value)
{
    // A null name, an unknown name and a node that is not a Feature all end as a null pointer here
    // and share one failure answer.
    auto* feature = dynamic_cast<Feature*>(name != nullptr ? FindElementFeature(name) : nullptr);
    if (feature == nullptr) return ResultFailure;
    return feature->SelectOptionByValue(value, SelectUserChange);
}

Result UiElement::ValidateElementFeature()
{
    if (node_ == nullptr) return ResultFailure;
    return node_->ValidateNode();
}

const wchar_t* UiElement::EscapeAmpersands(const wchar_t* text)
{
    size_t used = 0;
    for (const wchar_t* c = text; c != nullptr && *c != 0; ++c) {
        size_t needed = *c == L'&' ? 2 : 1;
        // With used at 62 an ordinary character still fits before the terminator, but '&' needs
        // two places and ends the label. The buffer belongs to the element, so the next call
        // overwrites this result.
        if (used + needed > LabelSize - 1) break;
        label_[used++] = *c;
        if (*c == L'&') label_[used++] = L'&';
    }
    label_[used] = 0;
    return label_;
}

void UiElement::SetElementSize(int width, int height)
{
    width_ = width;
    height_ = height;
}

void UiElement::SetElementOrigin(int x, int y)
{
    x_ = x;
    y_ = y;
}

// The kind is zeroed before any check, so callers may read it after a null answer too.
HICON UiElement::LoadCurrentOptionIcon(int* kind)
{
    *kind = 0;
    if (node_ == nullptr || context_ == nullptr) return nullptr;
    const wchar_t* option = node_->GetCurrentOptionName();
    if (option == nullptr) return nullptr;
    return context_->LoadOptionIcon(node_->GetNodeName(), option, kind);
}

int UiElement::HitElementIcon(HWND, int x, int y)
{
    int kind = 0;
    if (LoadCurrentOptionIcon(&kind) == nullptr) return 0;
    RECT icon = {};
    GetIconRect(&icon);
    // PtInRect leaves out the right and bottom edges: with y_ at 100, the plain rectangle is hit
    // for x from 5 to 38 and y from 92 to 125.
    POINT point = {x, y};
    return PtInRect(&icon, point) ? 1 : 0;
}

Result UiElement::DrawElementIconFrame(HWND window, int state)
{
    int kind = 0;
    // Without a window, context or icon there is nothing to frame, which counts as success; only a
    // failed GetDC is an error.
    if (window == nullptr || context_ == nullptr || LoadCurrentOptionIcon(&kind) == nullptr) return ResultOk;
    RECT icon = {};
    GetIconRect(&icon);
    HDC dc = GetDC(window);
    if (dc == nullptr) return ResultFailure;
    context_->DrawRectFrame(dc, &icon, state);
    ReleaseDC(window, dc);
    return ResultOk;
}
