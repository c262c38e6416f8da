#include "pages/OrientationPanel.h"

#include <initializer_list>
#include <iterator>

#include "base/BoundedText.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/NodeTypes.h"
#include "pages/LayoutPanelIds.h"
#include "pages/LayoutPanelTexts.h"
#include "view/OptionComboBinding.h"
#include "view/PanelDialogBinding.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/ViewContext.h"

namespace {

// ---- The tables ---------------------------------------------------------------------------------

// Which rows a load or a choice reads: the mode with four orientations, the third switch
// present, or neither.
enum class OrientationMode { KindOneOrTwo, WithSwitch3, Plain };

OrientationMode ModeOf(bool kindOneOrTwo, int switch3State)
{
    if (kindOneOrTwo) return OrientationMode::KindOneOrTwo;
    return switch3State != Switch3Absent ? OrientationMode::WithSwitch3 : OrientationMode::Plain;
}

// "ticked when the third switch is on" is its own value of the ticked column.
enum class Tick { Cleared, Ticked, WhenSwitch3On };

struct LoadRow {
    OrientationMode mode;
    int orientation;
    int entry;
    Tick tick;
    BoxEnabling enabling;
};
constexpr LoadRow LoadRows[] = {
    {OrientationMode::KindOneOrTwo, 0, OrientationEntryPortrait, Tick::Cleared, BoxEnabling::Keep},
    {OrientationMode::KindOneOrTwo, 1, OrientationEntryLandscape, Tick::Cleared, BoxEnabling::Keep},
    {OrientationMode::KindOneOrTwo, 2, OrientationEntryPortrait, Tick::Ticked, BoxEnabling::Keep},
    {OrientationMode::KindOneOrTwo, 3, OrientationEntryLandscape, Tick::Ticked, BoxEnabling::Keep},
    {OrientationMode::WithSwitch3, 0, OrientationEntryPortrait, Tick::WhenSwitch3On, BoxEnabling::Keep},
    {OrientationMode::WithSwitch3, 1, OrientationEntryLandscape, Tick::WhenSwitch3On, BoxEnabling::Keep},
    {OrientationMode::WithSwitch3, 2, OrientationEntryLandscape, Tick::WhenSwitch3On, BoxEnabling::Keep},
    {OrientationMode::Plain, 0, OrientationEntryPortrait, Tick::Cleared, BoxEnabling::Disable},
    {OrientationMode::Plain, 1, OrientationEntryLandscape, Tick::Cleared, BoxEnabling::Enable},
    {OrientationMode::Plain, 2, OrientationEntryLandscape, Tick::Ticked, BoxEnabling::Enable},
};

// A choice by the entry's data; the orientation when the rotation box is ticked and when it is
// cleared, and whether the third switch follows the box.
struct ChoiceRow {
    OrientationMode mode;
    int entryData;
    int orientationTicked;
    int orientationCleared;
    bool switch3FollowsBox;
    BoxEnabling enabling;
};
constexpr ChoiceRow ChoiceRows[] = {
    {OrientationMode::KindOneOrTwo, OrientationEntryPortrait, 2, 0, false, BoxEnabling::Keep},
    {OrientationMode::KindOneOrTwo, OrientationEntryLandscape, 3, 1, false, BoxEnabling::Enable},
    {OrientationMode::WithSwitch3, OrientationEntryPortrait, 0, 0, true, BoxEnabling::Keep},
    {OrientationMode::WithSwitch3, OrientationEntryLandscape, 1, 1, true, BoxEnabling::Enable},
    {OrientationMode::Plain, OrientationEntryPortrait, 0, 0, false, BoxEnabling::Disable},
    {OrientationMode::Plain, OrientationEntryLandscape, 2, 1, false, BoxEnabling::Enable},
};

// Icons by orientation; the columns: neither switch, switch 2 only, switch 1 only, both.
struct IconRow {
    int orientation;
    // -1: any state of the third switch; else the row holds for "on" (1) or "not on" (0).
    int switch3On;
    int icons[4];
};
constexpr IconRow IconRows[] = {
    {0, 0, {ORIENT_ICON_PORTRAIT, ORIENT_ICON_441, ORIENT_ICON_439, ORIENT_ICON_440}},
    {0, 1, {ORIENT_ICON_ROTATED_PORTRAIT, ORIENT_ICON_433, ORIENT_ICON_442, ORIENT_ICON_443}},
    {1, 0, {ORIENT_ICON_LANDSCAPE, ORIENT_ICON_435, ORIENT_ICON_444, ORIENT_ICON_434}},
    {1, 1, {ORIENT_ICON_ROTATED_LANDSCAPE, ORIENT_ICON_438, ORIENT_ICON_436, ORIENT_ICON_437}},
    {2, -1, {ORIENT_ICON_ROTATED_LANDSCAPE, ORIENT_ICON_438, ORIENT_ICON_436, ORIENT_ICON_437}},
    {3, -1, {ORIENT_ICON_PORTRAIT, ORIENT_ICON_PORTRAIT, ORIENT_ICON_PORTRAIT, ORIENT_ICON_PORTRAIT}},
};
// With four orientations the switches play no part.
constexpr int KindOneOrTwoIcons[] = {ORIENT_ICON_PORTRAIT, ORIENT_ICON_LANDSCAPE, ORIENT_ICON_ROTATED_PORTRAIT,
                                     ORIENT_ICON_ROTATED_LANDSCAPE};

} // namespace

OrientationLoad OrientationLoadFor(bool kindOneOrTwo, int switch3State, int orientation)
{
    OrientationMode mode = ModeOf(kindOneOrTwo, switch3State);
    for (const LoadRow& row : LoadRows) {
        if (row.mode != mode || row.orientation != orientation) continue;
        bool ticked = row.tick == Tick::Ticked || (row.tick == Tick::WhenSwitch3On && switch3State == Switch3On);
        return {row.entry, ticked, row.enabling};
    }
    return {-1, false, BoxEnabling::Keep};
}

OrientationChoice OrientationChoiceFor(bool kindOneOrTwo, int switch3State, int entryData, bool rotateTicked)
{
    OrientationMode mode = ModeOf(kindOneOrTwo, switch3State);
    for (const ChoiceRow& row : ChoiceRows) {
        if (row.mode != mode || row.entryData != entryData) continue;
        int switch3 = row.switch3FollowsBox ? (rotateTicked ? Switch3On : Switch3Off) : Switch3Absent;
        return {rotateTicked ? row.orientationTicked : row.orientationCleared, switch3, row.enabling};
    }
    return {-1, Switch3Absent, BoxEnabling::Keep};
}

int OrientationIcon(bool kindOneOrTwo, int orientation, int switch3State, bool switch2On, bool switch1Ticked)
{
    if (kindOneOrTwo)
        return orientation >= 0 && orientation < static_cast<int>(std::size(KindOneOrTwoIcons)) ? KindOneOrTwoIcons[orientation] : 0;
    int on = switch3State == Switch3On ? 1 : 0;
    int column = (switch2On ? 1 : 0) + (switch1Ticked ? 2 : 0);
    for (const IconRow& row : IconRows) {
        if (row.orientation == orientation && (row.switch3On < 0 || row.switch3On == on)) return row.icons[column];
    }
    return 0;
}

namespace {

// ---- The panel ------------------------------------------------------------------------------------

// The switch-1 values this panel writes for a ticked and a cleared box: a sheet of another
// printer in the same process keeps its own pair.
constexpr int TickedValueSlot = 0;
constexpr int ClearedValueSlot = 1;
constexpr int EntryTextSize = 64;

struct OrientationPanel {
    HWND dialog;
    PanelDialogBinding* binding;
    PanelElement* panel;
    ViewContext* context;

    bool KindOneOrTwo() const
    {
        int c = context != nullptr ? context->GetContextSettingC() : 0;
        return c == 1 || c == 2;
    }
    bool NoSwitch2Mode() const
    {
        return context != nullptr && context->GetContextSettingB() == 1 && context->GetContextSettingC() == 0;
    }
    SettingNode* Find(const wchar_t* name) const { return panel != nullptr ? panel->FindPanelFeature(name) : nullptr; }
    int Value(const wchar_t* name) const
    {
        SettingNode* node = Find(name);
        return node != nullptr ? node->GetNodeValue() : 0;
    }
    int Switch3State() const
    {
        SettingNode* node = Find(OrientationSwitch3FeatureName);
        if (node == nullptr) return Switch3Absent;
        const wchar_t* current = node->GetCurrentOptionName();
        return current != nullptr && TextEquals(current, OnWord) ? Switch3On : Switch3Off;
    }
    int TickedValue() const { return binding != nullptr ? binding->GetSlot(TickedValueSlot) : 1; }
    int ClearedValue() const { return binding != nullptr ? binding->GetSlot(ClearedValueSlot) : 0; }
    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    bool Ticked(int id) const { return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void SetTicked(int id, bool ticked) const { SendMessageW(Item(id), BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0); }
    void Enable(int id, BoxEnabling enabling) const
    {
        if (enabling != BoxEnabling::Keep) EnableWindow(Item(id), enabling == BoxEnabling::Enable);
    }

    void SetTickValues(int ticked, int cleared) const
    {
        if (binding == nullptr) return;
        binding->SetSlot(TickedValueSlot, ticked);
        binding->SetSlot(ClearedValueSlot, cleared);
    }

    void AddEntry(int stringId, const wchar_t* fallback, int data) const
    {
        wchar_t text[EntryTextSize] = {};
        if (context != nullptr) context->LoadResString(stringId, text, EntryTextSize, fallback);
        else CopyText(text, EntryTextSize, fallback);
        LRESULT entry = SendMessageW(Item(ORIENT_COMBO), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (entry >= 0) SendMessageW(Item(ORIENT_COMBO), CB_SETITEMDATA, static_cast<WPARAM>(entry), data);
    }

    BOOL Init()
    {
        HWND combo = Item(ORIENT_COMBO);
        SendMessageW(combo, CB_RESETCONTENT, 0, 0);
        AddEntry(ORIENT_LANDSCAPE_STRING, LandscapeFallbackText, OrientationEntryLandscape);
        AddEntry(ORIENT_PORTRAIT_STRING, PortraitFallbackText, OrientationEntryPortrait);
        SetTickValues(1, 0);
        if (panel == nullptr) return TRUE;
        RECT switch2 = {};
        GetDialogItemRect(dialog, ORIENT_SWITCH2_BOX, &switch2);
        if (KindOneOrTwo()) {
            ShowWindow(Item(ORIENT_SWITCH2_BOX), SW_HIDE);
            ShowWindow(Item(ORIENT_SWITCH1_BOX), SW_HIDE);
            panel->FitPanelToWindow(dialog, switch2.bottom - switch2.top, 0);
        }
        if (context != nullptr) context->SetControlFont(Item(ORIENT_LABEL), UiFontBold);
        for (int id : {ORIENT_SWITCH2_BOX, ORIENT_SWITCH1_BOX, ORIENT_ROTATE_BOX}) panel->AddUncolouredControl(id);
        if (NoSwitch2Mode()) {
            // The first switch takes the place of the second, and its options come the other way round.
            ShowWindow(Item(ORIENT_SWITCH2_BOX), SW_HIDE);
            MoveWindow(Item(ORIENT_SWITCH1_BOX), switch2.left, switch2.top, switch2.right - switch2.left,
                       switch2.bottom - switch2.top, TRUE);
            SetTickValues(0, 1);
        }
        // A switch the description does not have leaves its box empty and out of reach.
        EnableWindow(Item(ORIENT_SWITCH2_BOX), Find(OrientationSwitch2FeatureName) != nullptr);
        EnableWindow(Item(ORIENT_SWITCH1_BOX), Find(OrientationSwitch1FeatureName) != nullptr);
        return TRUE;
    }

    void ShowPicture() const
    {
        int icon = OrientationIcon(KindOneOrTwo(), Value(OrientationFeatureName), Switch3State(),
                                   Value(OrientationSwitch2FeatureName) == 1,
                                   Find(OrientationSwitch1FeatureName) != nullptr &&
                                       Value(OrientationSwitch1FeatureName) == TickedValue());
        HICON loaded = icon != 0 && context != nullptr ? context->LoadResIcon(static_cast<uint16_t>(icon)) : nullptr;
        // The context keeps its icons: the picture shows a shared handle, never destroyed here.
        if (loaded != nullptr) SendMessageW(Item(ORIENT_PICTURE), STM_SETICON, reinterpret_cast<WPARAM>(loaded), 0);
    }

    void Load() const
    {
        if (Find(OrientationFeatureName) != nullptr) {
            OrientationLoad load = OrientationLoadFor(KindOneOrTwo(), Switch3State(), Value(OrientationFeatureName));
            if (load.entry >= 0) {
                SendMessageW(Item(ORIENT_COMBO), CB_SETCURSEL, static_cast<WPARAM>(load.entry), 0);
                SetTicked(ORIENT_ROTATE_BOX, load.rotateTicked);
                Enable(ORIENT_ROTATE_BOX, load.rotateEnabling);
            }
        }
        ShowPicture();
        SetTicked(ORIENT_SWITCH2_BOX, Find(OrientationSwitch2FeatureName) != nullptr && Value(OrientationSwitch2FeatureName) == 1);
        SetTicked(ORIENT_SWITCH1_BOX,
                  Find(OrientationSwitch1FeatureName) != nullptr && Value(OrientationSwitch1FeatureName) == TickedValue());
    }

    // The controls that show the orientation elsewhere on the page follow it.
    void RefreshDependents() const
    {
        if (UiElement* parent = panel != nullptr ? panel->GetParentElement() : nullptr) parent->RefreshElement();
        else if (panel != nullptr) panel->RefreshElement();
    }

    void ApplyChoice() const
    {
        HWND combo = Item(ORIENT_COMBO);
        LRESULT entry = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        LRESULT data = entry >= 0 ? SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(entry), 0) : CB_ERR;
        if (data == CB_ERR || panel == nullptr) return;
        OrientationChoice choice =
            OrientationChoiceFor(KindOneOrTwo(), Switch3State(), static_cast<int>(data), Ticked(ORIENT_ROTATE_BOX));
        if (choice.orientation < 0) return;
        Enable(ORIENT_ROTATE_BOX, choice.rotateEnabling);
        panel->SetPanelFeatureValue(OrientationFeatureName, choice.orientation);
        if (choice.switch3State != Switch3Absent)
            panel->SelectPanelFeatureOption(OrientationSwitch3FeatureName, choice.switch3State == Switch3On ? OnWord : OffWord);
        ShowPicture();
        RefreshDependents();
    }

    void Command(int id, int code) const
    {
        if (panel == nullptr) return;
        switch (id) {
        case ORIENT_SWITCH2_BOX:
            if (code != BN_CLICKED) return;
            panel->SetPanelFeatureValue(OrientationSwitch2FeatureName, Ticked(ORIENT_SWITCH2_BOX) ? 1 : 0);
            ShowPicture();
            return;
        case ORIENT_SWITCH1_BOX:
            if (code != BN_CLICKED) return;
            panel->SetPanelFeatureValue(OrientationSwitch1FeatureName, Ticked(ORIENT_SWITCH1_BOX) ? TickedValue() : ClearedValue());
            ShowPicture();
            return;
        case ORIENT_COMBO:
        case ORIENT_ROTATE_BOX:
            // A selection change of the combo box (1) or a click of the box (0); nothing else.
            if (code == 0 || code == 1) ApplyChoice();
            return;
        default:
            return;
        }
    }

    // The entries carry numbers, not options: the combo box moves on by itself, wrapping, and
    // its choice is applied as if the user had picked it.
    void StepChoice() const
    {
        HWND combo = Item(ORIENT_COMBO);
        LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        if (count <= 0) return;
        LRESULT next = SendMessageW(combo, CB_GETCURSEL, 0, 0) + 1;
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(next >= count ? 0 : next), 0);
        Command(ORIENT_COMBO, CBN_SELCHANGE);
    }

    void Focus(SettingNode* node) const
    {
        if (node == nullptr) return;
        const wchar_t* name = node->GetNodeName();
        if (TextEquals(name, OrientationFeatureName)) SetFocus(Item(ORIENT_COMBO));
        else if (TextEquals(name, OrientationSwitch1FeatureName)) SetFocus(Item(ORIENT_SWITCH1_BOX));
        else if (TextEquals(name, OrientationSwitch2FeatureName)) SetFocus(Item(ORIENT_SWITCH2_BOX));
    }
};

OrientationPanel PanelOf(HWND dialog)
{
    PanelDialogBinding* binding = GetPanelBinding(dialog);
    PanelElement* panel = GetPanelFromDialog(dialog);
    return {dialog, binding, panel, panel != nullptr ? panel->GetElementMainObject() : nullptr};
}

int X(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int Y(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

} // namespace

INT_PTR CALLBACK OrientationPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam));
        return PanelOf(dialog).Init();
    case PanelRefreshMessage:
    case PanelResetMessage:
        PanelOf(dialog).Load();
        return TRUE;
    case PanelFocusMessage:
        PanelOf(dialog).Focus(reinterpret_cast<SettingNode*>(lParam));
        return TRUE;
    case WM_COMMAND:
        PanelOf(dialog).Command(LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_MOUSEMOVE:
        return HitDialogItem(dialog, X(lParam), Y(lParam), ORIENT_PICTURE) != 0 ? ORIENT_PICTURE : 0;
    case WM_LBUTTONDOWN:
        if (PressHotButton(dialog, X(lParam), Y(lParam), ORIENT_PICTURE) == 0) return FALSE;
        PanelOf(dialog).StepChoice();
        return TRUE;
    case WM_TIMER:
        if (wParam != HotPressTimer && wParam != HotRepeatTimer) return FALSE;
        StepHotButtonTimer(dialog, wParam);
        PanelOf(dialog).StepChoice();
        return TRUE;
    default:
        return FALSE;
    }
}
