#pragma once
// A hand-made part of a page: a dialog template of the driver's libraries embedded as a
// modeless child dialog. The element creates the dialog inside its host window, keeps the
// nodes the panel shows and passes refreshes, resets and focus requests to the panel's own
// procedure as private messages. Every panel dialog runs under PanelDialogProc (PanelDialogs.h).

#include <windows.h>

#include <cstdint>

#include "view/ControlElement.h"
#include "view/ViewNames.h"

class PanelDialogBinding;
class PtrList;

// The private messages every panel procedure answers.
constexpr UINT PanelRefreshMessage = PageRefreshMessage; // lParam: the element whose change caused it, or none
constexpr UINT PanelResetMessage = WM_USER + 3;   // the features went back to their defaults
constexpr UINT PanelFocusMessage = WM_USER + 4;   // lParam: the node whose control takes the focus

class PanelElement : public ControlElement {
public:
    static constexpr int MaxUncolouredControls = 99;

    // With a placeholder the dialog takes that control's place; otherwise the template is made
    // once to measure it.
    PanelElement(HWND hostWindow, ViewContext* context, SettingNode* node, uint16_t templateId, HMODULE module,
                 DLGPROC panelProcedure, uint16_t placeholderId, UiElement* parent);
    ~PanelElement() override;

    Result CreateControl(const RECT* area) override;
    Result DestroyControls() override;
    Result UpdateElement(BoundElement* cause) override;
    Result ResetElement(int flag) override;
    Result FocusNode(SettingNode* node) override;
    Result MoveElementTo(int x, int y) override;
    UiElement* FindElementByWindow(HWND window) override;
    Result OnControlCommand(HWND, HWND, int) override { return ResultOk; }

    HWND GetPanelDialog() const { return dialog_; }
    HMODULE GetPanelModule() const { return module_; }
    uint16_t GetPlaceholderId() const { return placeholderId_; }

    // The nodes the panel shows.
    Result AddPanelFeature(SettingNode* node);
    PtrList* GetPanelFeatureList() const { return nodes_; }
    // A node of the list, or one inside a listed group, of that name; none without a match.
    SettingNode* FindPanelFeature(const wchar_t* name);
    Result SetPanelFeatureValue(const wchar_t* name, int32_t value);
    Result SelectPanelFeatureOption(const wchar_t* name, const wchar_t* optionName);
    Result GetPanelFeatureInt(const wchar_t* name, int32_t* out);
    Result GetPanelFeatureText(const wchar_t* name, wchar_t* buffer, size_t size);
    Result ApplyPanelChoiceCombo(HWND dialog, const wchar_t* name, int id);

    // Labels that keep the default text colour.
    Result AddUncolouredControl(int id);
    int IsUncolouredControl(int id) const;

    // Moves the dialog to the corner of its host less the reduction in height; with the flag the
    // element takes the dialog's client size.
    Result FitPanelToWindow(HWND dialog, int reduction, int flag);

private:
    void MeasureTemplate();

    PtrList* nodes_ = nullptr;
    HMODULE module_ = nullptr;
    DLGPROC panelProcedure_ = nullptr;
    HWND dialog_ = nullptr;
    uint16_t placeholderId_ = 0;
    PanelDialogBinding* binding_ = nullptr;
    int uncolouredCount_ = 0;
    uint16_t uncolouredIds_[MaxUncolouredControls] = {};
};
