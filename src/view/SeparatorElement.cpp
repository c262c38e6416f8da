/*
 * Shows a fixed-size etched line as a static child window, kept at a constant offset from the
 * origin its parent passes in.
 */
#include "view/SeparatorElement.h"

#include "base/Assert.h"
#include "base/CoreTexts.h"
#include "view/ViewNames.h"

namespace {

constexpr DWORD LineStyle = WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ; // 0x50000010
constexpr int LineTopOffset = 3;
constexpr int LineWidth = 250;
constexpr int LineHeight = 1;

} // namespace

SeparatorElement::SeparatorElement(HWND hostWindow, ViewContext* context, SettingNode* node, UiElement* parent)
    : ControlElement(hostWindow, context, node, parent)
{
    SetElementTypeCode(ElementTypeSeparator);
}

Result SeparatorElement::CreateControl(const RECT* area)
{
    if (!CHECK_ARG(area != nullptr)) return ResultFailure;
    // An area whose top is 40 puts the line at y 43; MoveElementTo has to add the same offsets.
    SetElementOrigin(area->left + ControlIndent, area->top + LineTopOffset);
    SetElementSize(LineWidth, LineHeight);
    // Origin and size are stored before this return, so they are set even when no window is made.
    if (GetElementInstance() == nullptr || line_ != nullptr) return ResultOk;
    line_ = CreateChild(0, StaticClassName, EmptyText, LineStyle, x_, y_, width_, height_, SeparatorWindowId);
    return ResultOk;
}

Result SeparatorElement::DestroyControls()
{
    if (line_ != nullptr) DestroyWindow(line_);
    // Cleared so that a later CreateControl makes a new line.
    line_ = nullptr;
    return ResultOk;
}

Result SeparatorElement::MoveElementTo(int x, int y)
{
    SetElementOrigin(x + ControlIndent, y + LineTopOffset);
    MoveWindowTo(line_, x_, y_);
    return ResultOk;
}
