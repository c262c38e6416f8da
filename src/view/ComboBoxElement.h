#pragma once
// A feature with a list of options as a label above an owner-drawn drop-down list. Options
// that an active, linked constraint excludes are left out; the entries carry their options as
// item data, and choosing an entry selects that option. The element also watches two features
// whose constraints decide the list, and rebuilds it when either changes.

#include "view/ControlElement.h"

class OptionItem;

class ComboBoxElement : public ControlElement {
public:
    ComboBoxElement(HWND hostWindow, ViewContext* context, SettingNode* node, UiElement* parent);
    ~ComboBoxElement() override;

    Result CreateControl(const RECT* area) override;
    Result DestroyControls() override;
    Result UpdateElement(BoundElement* cause) override;
    // Takes the same origin as CreateControl's area and keeps the controls' offsets from it.
    Result MoveElementTo(int x, int y) override;
    UiElement* FindElementByWindow(HWND window) override;
    Result OnControlCommand(HWND parent, HWND control, int id) override;
    Result PaintIcons(HDC dc) override;
    Result FocusNode(SettingNode* node) override;
    Result GetIconRect(RECT* out) override;
    Result AdvanceOption() override;

    HWND GetComboWindow() const { return combo_; }
    HWND GetLabelWindow() const { return label_; }

private:
    void WatchRuleFeatures();
    static bool IsShownOption(OptionItem* option);
    void FillList();
    bool ListHoldsShownOptions() const;
    void SelectCurrentEntry();
    void InvalidateComboArea();
    uint64_t ShownLook();
    int LabelLeft() const;

    HWND combo_ = nullptr;
    HWND label_ = nullptr;
    int labelHeight_ = 0;
    OptionItem* shownOption_ = nullptr; // the current option when the list was last selected
    uint64_t shownLook_ = 0;            // ShownLook when the list and its area were last drawn
};
