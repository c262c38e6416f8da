/*
 * Runs the panel for the number of pages on one sheet: a combo, a border box and a picture button
 * that previews the layout and steps to the next choice. ComboPicturePageProc builds a short-lived
 * PagesPanel where a message needs one, so state is read back from the features and controls and
 * nothing is cached between messages. A user change goes into a feature first, then RefreshElement
 * is called. A refresh redoes the combo, the box and the icon in that order, because the icon
 * depends on the box's tick. Setting C decides whether the feature's value is a page count or a
 * position in the icon table.
 */
#include "pages/LayoutPanels.h"

#include <iterator>

#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/NodeTypes.h"
#include "model/SettingNode.h"
#include "pages/LayoutPanelIds.h"
#include "view/PanelDialogBinding.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/ViewContext.h"

namespace {

// The choices in their order: the count a choice stands for, its icons without and with the
// page borders, and the pair of icons for the wide sheet where the orientation decides.
struct PagesIconRow {
    // Compared with the feature's value only when setting C is 1 or 2; otherwise the row's
    // position is the value.
    int pages;
    int plain;
    int bordered;
    // Only two and six pages per sheet depend on the orientation: these are their other icons.
    int plainOther;
    // Rows that do not turn hold 0 here, which PagesPerSheetIcon also uses as its answer for no
    // icon.
    int borderedOther;
};
// The row order is part of the stored meaning: without setting C 1 or 2 the feature's value
// indexes this table directly, so rows cannot be moved or inserted freely.
constexpr PagesIconRow PagesIcons[] = {
    {1, PAGES_ICON_1, PAGES_ICON_1, 0, 0},
    {2, PAGES_ICON_2_TALL, PAGES_ICON_2_TALL_BORDER, PAGES_ICON_2_WIDE, PAGES_ICON_2_WIDE_BORDER},
    {4, PAGES_ICON_4, PAGES_ICON_4_BORDER, 0, 0},
    {6, PAGES_ICON_6_TALL, PAGES_ICON_6_TALL_BORDER, PAGES_ICON_6_WIDE, PAGES_ICON_6_WIDE_BORDER},
    {9, PAGES_ICON_9, PAGES_ICON_9_BORDER, 0, 0},
    {16, PAGES_ICON_16, PAGES_ICON_16_BORDER, 0, 0},
};
// This index and the next must follow their rows in PagesIcons, since PagesPerSheetIcon uses them
// to decide which rows can turn.
constexpr int TwoPagesIndex = 1;
constexpr int SixPagesIndex = 3;

// Tells the two numberings apart: when true, a value of 4 means four pages; when false, 4 is the
// table row for nine pages.
bool CountsPages(int settingC) { return settingC == 1 || settingC == 2; }

// The orientation values that turn the pages on the sheet: with setting C 1 or 2 the feature
// has four orientations (0 and 2 upright), otherwise three (only 0 upright).
bool TurnsTwoPages(int settingC, int orientation)
{
    return CountsPages(settingC) ? !(orientation == 0 || orientation == 2) : orientation != 0;
}

// Differs from TurnsTwoPages for values above 3 under setting C 1 or 2: orientation 4 turns two
// pages but not six.
bool TurnsSixPages(int settingC, int orientation)
{
    return CountsPages(settingC) ? (orientation == 1 || orientation == 3) : orientation != 0;
}

// Turns the stored value into a table row, or -1 when it names none. A value of 3 gives row 3 (six
// pages) with setting C 0, but -1 with setting C 1, because no row has three pages.
int PagesIndex(int settingC, int pagesValue)
{
    if (!CountsPages(settingC)) return pagesValue >= 0 && pagesValue < static_cast<int>(std::size(PagesIcons)) ? pagesValue : -1;
    for (int i = 0; i < static_cast<int>(std::size(PagesIcons)); ++i) {
        if (PagesIcons[i].pages == pagesValue) return i;
    }
    return -1;
}

// Made by PanelOf for one message and owns nothing. The panel and context can be null; the lookups
// then answer null and the settings 0.
struct PagesPanel {
    HWND dialog;
    PanelElement* panel;
    ViewContext* context;

    int SettingB() const { return context != nullptr ? context->GetContextSettingB() : 0; }
    int SettingC() const { return context != nullptr ? context->GetContextSettingC() : 0; }
    // The mode without the border switch: the box is hidden and counts as ticked.
    bool NoSwitchMode() const { return SettingB() == 1 && SettingC() == 0; }
    SettingNode* Pages() const { return panel != nullptr ? panel->FindPanelFeature(PagesPerSheetFeatureName) : nullptr; }
    SettingNode* Switch() const
    {
        return panel != nullptr ? panel->FindPanelFeature(PagesPerSheetSwitchFeatureName) : nullptr;
    }
    Feature* PagesFeature() const
    {
        SettingNode* node = Pages();
        // The node type is tested first because static_cast itself does not check that the node is
        // a Feature.
        return node != nullptr && IsOptionType(node->GetNodeType()) ? static_cast<Feature*>(node) : nullptr;
    }
    HWND Box() const { return GetDlgItem(dialog, PAGES_BORDER_BOX); }
    bool BoxTicked() const { return SendMessageW(Box(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    void FillCombo()
    {
        if (SettingNode* pages = Pages()) FillChoiceCombo(dialog, pages, PAGES_COMBO);
    }

    void RefreshBox()
    {
        SettingNode* pages = Pages();
        int value = pages != nullptr ? pages->GetNodeValue() : 0;
        // One page per sheet is value 1 in this numbering and row 0 in the other, so the two
        // branches test different numbers before disabling the box.
        if (CountsPages(SettingC())) {
            EnableWindow(Box(), value != 1);
        } else if (value == 0) {
            EnableWindow(Box(), FALSE);
        } else if (SettingB() != 1) {
            EnableWindow(Box(), TRUE);
        }
        SettingNode* border = Switch();
        bool ticked = (border != nullptr && border->GetNodeValue() != 0) || NoSwitchMode();
        SendMessageW(Box(), BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    // Must run after the box has its tick, which chooses between the plain and the bordered icon.
    void ShowIcon()
    {
        SettingNode* pages = Pages();
        // The orientation may be outside this panel, so the lookup also tries the context.
        SettingNode* orientation = panel != nullptr ? FindShownFeature(panel, OrientationFeatureName) : nullptr;
        int icon = PagesPerSheetIcon(SettingC(), pages != nullptr ? pages->GetNodeValue() : 0,
                                     orientation != nullptr ? orientation->GetNodeValue() : 0, BoxTicked());
        HICON loaded = icon != 0 && context != nullptr ? context->LoadResIcon(static_cast<uint16_t>(icon)) : nullptr;
        // The context keeps its icons: the picture shows a shared handle, never destroyed here.
        if (loaded != nullptr) SendDlgItemMessageW(dialog, PAGES_PICTURE, STM_SETICON, reinterpret_cast<WPARAM>(loaded), 0);
    }

    BOOL Init()
    {
        if (panel == nullptr) return TRUE;
        if (context != nullptr) context->SetControlFont(GetDlgItem(dialog, PAGES_LABEL), UiFontBold);
        panel->AddUncolouredControl(PAGES_BORDER_BOX);
        FillCombo();
        // The box starts as every refresh shows it.
        RefreshBox();
        ShowIcon();
        if (NoSwitchMode()) {
            // Only the height is used, so the screen coordinates need no mapping to the dialog.
            RECT box = {};
            GetWindowRect(Box(), &box);
            ShowWindow(Box(), SW_HIDE);
            EnableWindow(Box(), TRUE);
            SendMessageW(Box(), BM_SETCHECK, BST_UNCHECKED, 0);
            panel->FitPanelToWindow(dialog, box.bottom - box.top, 1);
        }
        return TRUE;
    }

    void Refresh()
    {
        FillCombo();
        RefreshBox();
        ShowIcon();
    }

    void Command(int id, int code)
    {
        if (panel == nullptr) return;
        if (id == PAGES_COMBO && code == CBN_SELCHANGE) {
            if (SettingNode* pages = Pages()) ApplyChoiceCombo(dialog, pages, PAGES_COMBO);
        } else if (id == PAGES_BORDER_BOX && code == BN_CLICKED) {
            panel->SetPanelFeatureValue(PagesPerSheetSwitchFeatureName, BoxTicked() ? 1 : 0);
        } else {
            // Other notifications leave here, before RefreshElement, so they cause no refresh.
            return;
        }
        panel->RefreshElement();
    }

    // A press on the picture and every repeat while it is held: the next choice, wrapping.
    void StepChoice()
    {
        if (context != nullptr) context->SelectNextComboOption(GetDlgItem(dialog, PAGES_COMBO), PagesFeature());
        if (panel != nullptr) panel->RefreshElement();
        // Drawn last because the refresh can put a new icon into the picture, which would cover
        // the pressed look.
        DrawHotButton(dialog, PAGES_PICTURE, HotButtonPressed);
    }

    LRESULT Focus(SettingNode* node)
    {
        // A null node is the one failure; a node that belongs to neither control still answers 0
        // and leaves the focus where it was.
        if (node == nullptr) return static_cast<LRESULT>(ResultFailure);
        if (node == Pages()) SetFocus(GetDlgItem(dialog, PAGES_COMBO));
        else if (node == Switch()) SetFocus(Box());
        return 0;
    }
};

PagesPanel PanelOf(HWND dialog)
{
    PanelElement* panel = GetPanelFromDialog(dialog);
    return {dialog, panel, panel != nullptr ? panel->GetElementMainObject() : nullptr};
}

} // namespace

// Example: setting C 1, value 2, orientation 1 and borders give row 1, which is turned, so the
// answer is PAGES_ICON_2_WIDE_BORDER. A value outside the table gives 0, and ShowIcon then keeps
// the old picture.
int PagesPerSheetIcon(int settingC, int pagesValue, int orientation, bool bordered)
{
    int index = PagesIndex(settingC, pagesValue);
    if (index < 0) return 0;
    const PagesIconRow& row = PagesIcons[index];
    bool turned = (index == TwoPagesIndex && TurnsTwoPages(settingC, orientation)) ||
                  (index == SixPagesIndex && TurnsSixPages(settingC, orientation));
    if (turned) return bordered ? row.borderedOther : row.plainOther;
    return bordered ? row.bordered : row.plain;
}

// The panel's own feature wins over one of the same name in the context.
SettingNode* FindShownFeature(PanelElement* panel, const wchar_t* name)
{
    if (panel == nullptr || name == nullptr) return nullptr;
    if (SettingNode* node = panel->FindPanelFeature(name)) return node;
    ViewContext* context = panel->GetElementMainObject();
    return context != nullptr ? context->ContextFindFeature(name) : nullptr;
}

INT_PTR CALLBACK ComboPicturePageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // Attaching comes first: PanelOf finds the panel through the dialog, so Init would
        // otherwise have none to work with.
        AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam));
        return PanelOf(dialog).Init();
    }
    switch (message) {
    case WM_COMMAND:
        PanelOf(dialog).Command(LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_MOUSEMOVE:
        // The casts to short keep the sign, since client coordinates can be negative while the
        // mouse is captured.
        return HitDialogItem(dialog, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), PAGES_PICTURE) != 0
                   ? PAGES_PICTURE
                   : 0;
    case WM_LBUTTONDOWN:
        if (PressHotButton(dialog, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), PAGES_PICTURE) == 0)
            return FALSE;
        PanelOf(dialog).StepChoice();
        return TRUE;
    case WM_TIMER:
        if (wParam != HotPressTimer && wParam != HotRepeatTimer) return FALSE;
        StepHotButtonTimer(dialog, wParam);
        PanelOf(dialog).StepChoice();
        return TRUE;
    case PanelRefreshMessage:
    case PanelResetMessage:
        PanelOf(dialog).Refresh();
        return TRUE;
    case PanelFocusMessage:
        // A dialog procedure's return value only says that the message was handled; the sender's
        // result has to go through DWLP_MSGRESULT.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, PanelOf(dialog).Focus(reinterpret_cast<SettingNode*>(lParam)));
        return TRUE;
    case WM_PAINT: {
        // Nothing is drawn here, but BeginPaint validates the update region; returning TRUE
        // without it would make WM_PAINT come again and again.
        PAINTSTRUCT paint;
        BeginPaint(dialog, &paint);
        EndPaint(dialog, &paint);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK EmptyPanelProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }
