#include "view/ControlElement.h"

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/TextFeature.h"
#include "view/ViewContext.h"
#include "view/ViewNames.h"

namespace {

constexpr int ClassNameSize = 16;
constexpr LONG UnmeasuredWidth = -1; // a label that is not there has no width
constexpr int NoFixedWidth = -1;
constexpr int LabelAboveLines = 2;
constexpr int LabelAboveRoom = 4;

// One text-length message at a time: the message box and the focus that returns to the field
// take the focus from other tagged fields, which must not answer with messages of their own.
bool textLengthMessageShown = false;

// The page (or panel) around a window: the nearest dialog that holds it, else its top-level
// window.
HWND PageAround(HWND window)
{
    for (HWND at = window; at != nullptr; at = GetParent(at)) {
        wchar_t className[ClassNameSize] = {};
        GetClassNameW(at, className, ClassNameSize);
        if (TextEquals(className, DialogClassName)) return at;
        if ((GetWindowLongW(at, GWL_STYLE) & WS_CHILD) == 0) return at;
    }
    return nullptr;
}

} // namespace

ControlElement::ControlElement(HWND hostWindow, ViewContext* context, SettingNode* node, UiElement* parent)
    : UiElement(node, hostWindow, context, parent)
{
    SetElementTypeCode(ElementTypeControl);
}

Result ControlElement::CreateControl(const RECT* area)
{
    if (!CHECK_ARG(area != nullptr)) return ResultFailure;
    SetElementOrigin(area->left, area->top);
    return ResultOk;
}

// The check only informs: the text stays in the feature. It keeps quiet while the focus
// leaves the page (Cancel, another page, a message box), where forcing it back would trap the
// user; the page's own validation refuses the text when the page is left.
Result ControlElement::ValidateTextLength(HWND owner)
{
    auto* text = dynamic_cast<TextFeature*>(GetElementFeature());
    if (text == nullptr || !text->NodeHasTag(TextLengthTag) || textLengthMessageShown) return ResultOk;
    size_t length = TextLength(text->GetTextValue());
    int minimum = text->GetTextMinLength();
    if (length == 0 || minimum <= 0 || length >= static_cast<size_t>(minimum)) return ResultOk;
    HWND page = PageAround(GetElementHostWindow());
    HWND focus = GetFocus();
    if (page == nullptr || focus == nullptr || (focus != page && !IsChild(page, focus))) return ResultOk;
    ViewContext* context = GetElementMainObject();
    if (context == nullptr) return ResultOk;
    textLengthMessageShown = true;
    context->ShowResMessageBox(owner, TextTooShortStringId, MessageCaptionStringId, MB_ICONHAND);
    FocusNode(text);
    textLengthMessageShown = false;
    return ResultOk;
}

bool ControlElement::MeasureNodeLabel(SIZE* size) const
{
    *size = {UnmeasuredWidth, 0};
    ViewContext* context = GetElementMainObject();
    if (context == nullptr) return false;
    SettingNode* node = GetElementFeature();
    const wchar_t* label = node != nullptr ? node->GetNodeLabel() : nullptr;
    if (label != nullptr && label[0] != 0 &&
        Succeeded(context->MeasureScaledTextWidth(GetElementHostWindow(), label, size)))
        return true;
    *size = {UnmeasuredWidth, context->GetFontHeight(GetElementHostWindow())};
    return false;
}

void ControlElement::SetSizeForLabelAbove()
{
    SIZE label = {};
    MeasureNodeLabel(&label);
    SetElementSize(NoFixedWidth, LabelAboveLines * label.cy + LabelAboveRoom);
}

Feature* ControlElement::GetBoundFeature() const { return dynamic_cast<Feature*>(GetElementFeature()); }

int ControlElement::GetClassTagIcon() const
{
    SettingNode* node = GetElementFeature();
    if (node == nullptr) return 0;
    if (node->NodeHasTag(ClassTagC)) return StatusIconC;
    if (node->NodeHasTag(ClassTagB)) return StatusIconB;
    if (node->NodeHasTag(ClassTagA)) return StatusIconA;
    return 0;
}

void ControlElement::DrawStatusIcon(HDC dc, int iconId, int x, int y)
{
    ViewContext* context = GetElementMainObject();
    if (dc == nullptr || iconId == 0 || context == nullptr) return;
    HICON icon = context->LoadResIcon(static_cast<uint16_t>(iconId));
    if (icon != nullptr) DrawIconEx(dc, x, y, icon, StatusIconSize, StatusIconSize, 0, nullptr, DI_NORMAL);
}

void ControlElement::DrawOptionIcon(HDC dc, HICON icon, int x, int y)
{
    if (dc == nullptr || icon == nullptr) return;
    SetMapMode(dc, MM_TEXT);
    DrawIcon(dc, x, y, icon);
}

void ControlElement::MoveWindowTo(HWND window, int x, int y)
{
    if (window != nullptr) SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ControlElement::ClientRectInHost(HWND window) const
{
    RECT rect = {};
    GetClientRect(window, &rect);
    MapWindowPoints(window, GetElementHostWindow(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ControlElement::PaintIconsNow()
{
    HWND host = GetElementHostWindow();
    HDC dc = host != nullptr ? GetDC(host) : nullptr;
    if (dc == nullptr) return;
    PaintIcons(dc);
    ReleaseDC(host, dc);
}

HWND ControlElement::CreateChild(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, int x,
                                 int y, int width, int height, int id)
{
    return CreateWindowExW(exStyle, className, text, style, x, y, width, height, GetElementHostWindow(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetElementInstance(), nullptr);
}
