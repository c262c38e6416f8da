#pragma once
// An on/off feature (a list of two options) as one auto check box: checking selects the option
// named OnWord, clearing it the option named OffWord, and the box follows the current option.
// Beside it the element paints the option's icon and the feature's status icon.

#include "view/ControlElement.h"

class CheckBoxElement : public ControlElement {
public:
    CheckBoxElement(HWND hostWindow, ViewContext* context, SettingNode* node, UiElement* parent);
    ~CheckBoxElement() override;

    // area's left and top are the element's origin; its right and bottom, when positive, the
    // width and height available.
    Result CreateControl(const RECT* area) override;
    Result DestroyControls() override;
    Result UpdateElement(BoundElement* cause) override;
    // Takes the same origin as CreateControl's area and keeps the control's offsets from it.
    Result MoveElementTo(int x, int y) override;
    UiElement* FindElementByWindow(HWND window) override;
    Result OnControlCommand(HWND parent, HWND control, int id) override;
    Result PaintIcons(HDC dc) override;
    Result FocusNode(SettingNode* node) override;
    Result GetIconRect(RECT* out) override;
    Result AdvanceOption() override;

    HWND GetCheckBoxWindow() const { return checkBox_; }

private:
    // Whether the feature names its options with the on/off words; a two-option list that does
    // not is shown with its second option as the checked state.
    bool UsesOnOffWords(Feature* feature) const;
    bool IsCheckedOption(Feature* feature) const;
    Result SelectCheckState(Feature* feature, bool checked);
    void InvalidateCheckArea();

    HWND checkBox_ = nullptr;
};
