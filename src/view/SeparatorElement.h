#pragma once
// The element of a node without a value: an etched horizontal line between the elements of a
// section, with no label, no input and no icons.

#include "view/ControlElement.h"

class SeparatorElement : public ControlElement {
public:
    SeparatorElement(HWND hostWindow, ViewContext* context, SettingNode* node, UiElement* parent);

    Result CreateControl(const RECT* area) override;
    Result DestroyControls() override;
    // Takes the same origin as CreateControl's area and keeps the line's offsets from it.
    Result MoveElementTo(int x, int y) override;
    // A click on the line belongs to no element.
    UiElement* FindElementByWindow(HWND) override { return nullptr; }
    Result FocusNode(SettingNode*) override { return ResultOk; }

    HWND GetLineWindow() const { return line_; }

private:
    HWND line_ = nullptr;
};
