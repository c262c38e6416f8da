#pragma once
// A pick-one feature as a group box with one radio button per option, at most ten: clicking a
// button selects the option at that place of the list, and the buttons follow the current
// option. Status icons of the feature, of its current option and of each option are painted
// beside the buttons.

#include "view/ControlElement.h"

class RadioGroupElement : public ControlElement {
public:
    static constexpr int MaxButtons = 10;
    static constexpr int WindowSlots = MaxButtons + 1; // the group box and the buttons

    RadioGroupElement(HWND hostWindow, ViewContext* context, SettingNode* node, UiElement* parent);

    // One button per option, never more than the element has room for, even when options
    // were added after the element was made.
    Result CreateControl(const RECT* area) override;
    Result UpdateElement(BoundElement* cause) override;
    // Takes the same origin as CreateControl's area and keeps the controls' offsets from it.
    Result MoveElementTo(int x, int y) override;
    UiElement* FindElementByWindow(HWND window) override;
    Result OnControlCommand(HWND parent, HWND control, int id) override;
    Result PaintIcons(HDC dc) override;
    Result FocusNode(SettingNode* node) override;
    Result GetIconRect(RECT* out) override;
    Result AdvanceOption() override;

    int GetWindowCount() const { return count_; }
    // Entry 0 the group box, entries 1 to count - 1 the buttons; none past the count.
    HWND GetRadioWindow(int entry) const;
    // The height of a group of that many options whose label is that high.
    static int GroupHeight(int optionCount, int labelHeight);

private:
    int RowPitch(HWND window) const;
    int ButtonIndent(int entry) const;
    void PlaceButtons();
    void InvalidateRadioArea();

    HWND windows_[WindowSlots] = {};
    int count_ = 0;
};
