/*
 * Moves installable options between a list of available ones and a list of installed ones by
 * selecting options of the panel's features. The features are the source: a refresh or a move
 * rebuilds both lists from the panel's feature tree, and an entry owns a heap-allocated pair
 * naming its feature and option. The dialog procedure builds a new InstallablesPanel for the
 * messages it handles, so what must last between them lies in the binding's slots and the lists'
 * item data. The slots are cleared at initialisation, before the first refresh uses them, and the
 * pairs are freed when the dialog is destroyed.
 */
#include "pages/InstallableOptionsPanel.h"

#include <initializer_list>
#include <new>

#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/ModelNames.h"
#include "model/NodeTypes.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "pages/LayoutPanelIds.h"
#include "view/BitmapDrawing.h"
#include "view/OptionComboBinding.h"
#include "view/PageServices.h"
#include "view/PanelDialogBinding.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/ViewContext.h"

namespace {

constexpr int InstallablesHelpTopic = 1495;
// The widest entry of each list since the lists were last emptied, and whether a refresh runs.
constexpr int AvailableWidthSlot = 0;
constexpr int InstalledWidthSlot = 1;
constexpr int RefreshingSlot = 2;
// Room beside the widest text, in average characters.
constexpr int ExtentRoomChars = 2;
constexpr int TwoOptions = 2;

// Options with one of these three names are not listed as entries; selecting one is how a feature
// is removed.
bool IsOffOption(OptionItem* option)
{
    return option->OptionNameEquals(AltOffWord) || option->OptionNameEquals(ThirdOffWord) || option->OptionNameEquals(OffWord);
}

// The names are tried in this order and the first option found wins. Null means the feature has no
// off option, and Move then leaves it as it is.
OptionItem* OffOptionOf(Feature* feature)
{
    for (const wchar_t* name : {AltOffWord, OffWord, ThirdOffWord}) {
        if (OptionItem* option = feature->LookUpOptionByName(name)) return option;
    }
    return nullptr;
}

// A short-lived view of one dialog, made by PanelOf and owning none of its pointers. Its methods
// are const because they change the window, the binding and the features, not these members.
// Binding, panel and context may each be null.
struct InstallablesPanel {
    HWND dialog;
    PanelDialogBinding* binding;
    PanelElement* panel;
    ViewContext* context;

    // In this mode the buttons are hidden, a double click moves nothing and a refresh first reads
    // the features from the host. Without a context the mode is off.
    bool HiddenButtonsMode() const
    {
        return context != nullptr && context->GetContextSettingB() == 1 && context->GetContextSettingC() == 0;
    }
    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    // LB_GETCURSEL gives LB_ERR, which is -1, when no row is selected; HasSelection and Move rely
    // on that being negative.
    int Selected(int id) const { return static_cast<int>(SendMessageW(Item(id), LB_GETCURSEL, 0, 0)); }
    bool HasSelection(int id) const { return Selected(id) >= 0; }
    int Count(int id) const { return static_cast<int>(SendMessageW(Item(id), LB_GETCOUNT, 0, 0)); }

    // LB_ERR is turned into null so that it is not taken for a pointer. The pair still belongs to
    // the list entry, and it is gone once the list is emptied.
    FeatureOptionPair* PairAt(int list, int index) const
    {
        LRESULT data = SendMessageW(Item(list), LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
        return data == LB_ERR ? nullptr : reinterpret_cast<FeatureOptionPair*>(data);
    }

    // ---- Entries --------------------------------------------------------------------------

    // The widths are measured in one DC for a whole fill, with the default font.
    struct Measure {
        // Stays null when no DC could be had; TextWidth then gives 0 and EndMeasure does nothing.
        HDC dc = nullptr;
        HGDIOBJ old = nullptr;
        int room = 0;
    };

    void BeginMeasure(Measure* measure) const
    {
        measure->dc = GetDC(dialog);
        if (measure->dc == nullptr) return;
        if (context != nullptr) measure->old = SelectObject(measure->dc, context->GetUiFont(UiFontDefault));
        TEXTMETRICW metrics = {};
        GetTextMetricsW(measure->dc, &metrics);
        // An average width of 7 pixels gives a room of 14, so a text 120 pixels wide is counted as
        // 134.
        measure->room = ExtentRoomChars * metrics.tmAveCharWidth;
    }

    void EndMeasure(Measure* measure) const
    {
        if (measure->dc == nullptr) return;
        // The DC gets its former font back before it is released, since the selected one belongs
        // to the context.
        if (measure->old != nullptr) SelectObject(measure->dc, measure->old);
        ReleaseDC(dialog, measure->dc);
        measure->dc = nullptr;
    }

    int TextWidth(const Measure& measure, const wchar_t* text) const
    {
        SIZE size = {};
        if (measure.dc != nullptr) GetTextExtentPoint32W(measure.dc, text, lstrlenW(text), &size);
        return size.cx + measure.room;
    }

    // A list being rebuilt draws nothing until it is whole.
    void SetListsRedraw(bool redraw) const
    {
        for (int list : {INSTALL_AVAILABLE_LIST, INSTALL_INSTALLED_LIST}) {
            SendMessageW(Item(list), WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
            // Changes made while drawing was off were not painted, so turning it on again has to
            // invalidate the whole list.
            if (redraw) InvalidateRect(Item(list), nullptr, TRUE);
        }
    }

    // Adds one entry and hands its new pair to the list, where EmptyList later frees it. When
    // memory runs out or the list refuses the text, the entry is left out and no pair remains
    // behind.
    void AddEntry(const Measure& measure, int list, const wchar_t* text, Feature* feature, OptionItem* option) const
    {
        auto* pair = new (std::nothrow) FeatureOptionPair;
        if (pair == nullptr) return;
        InitFeatureOptionPair(pair, feature, option);
        const wchar_t* shown = text != nullptr ? text : L"";
        LRESULT index = SendMessageW(Item(list), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown));
        if (index < 0) {
            // No entry holds the pair yet, so it must be freed here.
            delete pair;
            return;
        }
        SendMessageW(Item(list), LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(pair));
        int slot = list == INSTALL_AVAILABLE_LIST ? AvailableWidthSlot : InstalledWidthSlot;
        int width = TextWidth(measure, shown);
        // A list box does not work out its scroll width itself, so the widest entry so far is kept
        // in the slot. Widths of 80, 120 and 100 set the extent to 80, then 120, and leave it
        // there.
        if (binding != nullptr && width > binding->GetSlot(slot)) {
            binding->SetSlot(slot, width);
            SendMessageW(Item(list), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width), 0);
        }
    }

    // The pairs are freed first, because LB_RESETCONTENT drops the item data without deleting what
    // it points to. The width slots are not touched here; FillLists clears them itself.
    void EmptyList(int list) const
    {
        for (int i = Count(list) - 1; i >= 0; --i) delete PairAt(list, i);
        SendMessageW(Item(list), LB_RESETCONTENT, 0, 0);
        SendMessageW(Item(list), LB_SETHORIZONTALEXTENT, 0, 0);
    }

    // Walks a node and, for a group, its children by recursion. A node with the excluded name is
    // skipped together with everything below it.
    void AddEntriesOf(const Measure& measure, SettingNode* node) const
    {
        if (node == nullptr || TextEquals(node->GetNodeName(), InstallablesExcludedName)) return;
        if (IsGroupType(node->GetNodeType())) {
            PtrList* children = static_cast<FeatureGroup*>(node)->GetGroupChildren();
            for (ListPosition pos = children != nullptr ? children->ListGetHeadPosition() : nullptr; pos != nullptr;)
                AddEntriesOf(measure, children->ListGetNextAs<SettingNode>(pos));
            return;
        }
        // The cast below holds only for option types, so other nodes leave here.
        if (!IsOptionType(node->GetNodeType())) return;
        auto* feature = static_cast<Feature*>(node);
        OptionItem* current = feature->GetCurrentOption();
        if (node->GetNodeType() == NodeTypeListA && feature->GetOptionCount() == TwoOptions) {
            // An on/off feature is one entry: its label, installed while it is on.
            OptionItem* on = feature->LookUpOptionByName(OnWord);
            // A two-option feature of this type without an option named OnWord gets no entry in
            // either list.
            if (on == nullptr) return;
            AddEntry(measure, current == on ? INSTALL_INSTALLED_LIST : INSTALL_AVAILABLE_LIST, node->GetNodeLabel(), feature, on);
            return;
        }
        PtrList* options = feature->GetOptionList();
        for (ListPosition pos = options != nullptr ? options->ListGetHeadPosition() : nullptr; pos != nullptr;) {
            auto* option = options->ListGetNextAs<OptionItem>(pos);
            // In other features each option that is not an off option is an entry of its own. With
            // options A, B and an off option, and B current, A is available and B installed; with
            // the off option current, both are available.
            if (option == nullptr || IsOffOption(option)) continue;
            AddEntry(measure, option == current ? INSTALL_INSTALLED_LIST : INSTALL_AVAILABLE_LIST, option->GetOptionLabel(), feature, option);
        }
    }

    // Both buttons are disabled first, so at most one ends up enabled. If both lists had a
    // selection, the available list would win.
    void UpdateButtons() const
    {
        EnableWindow(Item(INSTALL_ADD_BUTTON), FALSE);
        EnableWindow(Item(INSTALL_REMOVE_BUTTON), FALSE);
        if (HasSelection(INSTALL_AVAILABLE_LIST)) EnableWindow(Item(INSTALL_ADD_BUTTON), TRUE);
        else if (HasSelection(INSTALL_INSTALLED_LIST)) EnableWindow(Item(INSTALL_REMOVE_BUTTON), TRUE);
    }

    // Rebuilds both lists from the features, so the old selection is lost and callers restore it
    // where they need it. It also turns drawing back on, which Move relies on after turning it
    // off.
    void FillLists() const
    {
        SetListsRedraw(false);
        for (int list : {INSTALL_INSTALLED_LIST, INSTALL_AVAILABLE_LIST}) {
            SendMessageW(Item(list), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            EmptyList(list);
        }
        if (binding != nullptr) {
            // The widths start again from 0, because AddEntry only ever raises them; an old, wider
            // entry would otherwise keep the new extent from being set.
            binding->SetSlot(AvailableWidthSlot, 0);
            binding->SetSlot(InstalledWidthSlot, 0);
        }
        PtrList* nodes = panel != nullptr ? panel->GetPanelFeatureList() : nullptr;
        Measure measure;
        BeginMeasure(&measure);
        for (ListPosition pos = nodes != nullptr ? nodes->ListGetHeadPosition() : nullptr; pos != nullptr;)
            AddEntriesOf(measure, nodes->ListGetNextAs<SettingNode>(pos));
        EndMeasure(&measure);
        SetListsRedraw(true);
    }

    // ---- Messages -------------------------------------------------------------------------

    BOOL Init() const
    {
        EnableWindow(Item(INSTALL_ADD_BUTTON), FALSE);
        EnableWindow(Item(INSTALL_REMOVE_BUTTON), FALSE);
        if (context != nullptr) {
            context->SetControlFont(Item(INSTALL_AVAILABLE_LABEL), UiFontBold);
            context->SetControlFont(Item(INSTALL_INSTALLED_LABEL), UiFontBold);
        }
        if (HiddenButtonsMode()) {
            ShowWindow(Item(INSTALL_ADD_BUTTON), SW_HIDE);
            ShowWindow(Item(INSTALL_REMOVE_BUTTON), SW_HIDE);
        }
        if (binding != nullptr) {
            binding->SetSlot(AvailableWidthSlot, 0);
            binding->SetSlot(InstalledWidthSlot, 0);
            // Refresh returns at once while this slot is nonzero, so it has to start at 0.
            binding->SetSlot(RefreshingSlot, 0);
        }
        return TRUE;
    }

    // Without a binding there is no place for the running mark, so nothing is refreshed.
    void Refresh() const
    {
        // Reading from the host refreshes this panel through its features: once is enough.
        if (binding == nullptr || binding->GetSlot(RefreshingSlot) != 0) return;
        // Set before the host is read and cleared at the very end; a return added in between would
        // block later refreshes.
        binding->SetSlot(RefreshingSlot, 1);
        PtrList* nodes = panel != nullptr ? panel->GetPanelFeatureList() : nullptr;
        PageServices* services = context != nullptr ? context->GetPageServices() : nullptr;
        // In this mode the host may have learnt what is fitted: its values are taken as they
        // are, and nothing is written back while they are copied.
        if (HiddenButtonsMode() && nodes != nullptr && services != nullptr)
            services->ReadFeaturesWithoutWriting(nodes, SelectReadFromHost);
        FillLists();
        UpdateButtons();
        binding->SetSlot(RefreshingSlot, 0);
    }

    // Selects a row again after the lists were rebuilt, at the same index or the nearest one
    // before it.
    void RestoreSelection(int list, int index) const
    {
        int count = Count(list);
        if (count == 0) {
            HWND focus = GetFocus();
            // Focus leaves the button before it is disabled, as a disabled window that keeps the
            // focus would swallow the keyboard. It goes to the other list, since this one has no
            // rows left.
            if (focus == Item(INSTALL_ADD_BUTTON)) SetFocus(Item(INSTALL_INSTALLED_LIST));
            else if (focus == Item(INSTALL_REMOVE_BUTTON)) SetFocus(Item(INSTALL_AVAILABLE_LIST));
            EnableWindow(Item(INSTALL_ADD_BUTTON), FALSE);
            EnableWindow(Item(INSTALL_REMOVE_BUTTON), FALSE);
        }
        // When the last of 4 rows, index 3, has moved away, 3 rows remain and index 2 is selected.
        // With no rows the index becomes -1 and nothing is selected.
        if (index >= count) index = count - 1;
        if (index >= 0) SendMessageW(Item(list), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // LB_SETCURSEL sends no LBN_SELCHANGE, so the buttons are brought up to date by hand.
        UpdateButtons();
    }

    // The picture lies in the host window, not in this dialog. Its rectangle goes from screen to
    // host coordinates, and the host is repainted at once so that the picture follows the move.
    void RepaintHostPicture() const
    {
        HWND host = panel != nullptr ? panel->GetElementHostWindow() : nullptr;
        HWND picture = host != nullptr ? GetDlgItem(host, INSTALL_HOST_PICTURE_PLACE) : nullptr;
        if (picture == nullptr) return;
        RECT rect = {};
        GetWindowRect(picture, &rect);
        MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&rect), 2);
        InvalidateRect(host, &rect, TRUE);
        UpdateWindow(host);
    }

    // Install (the option of the entry) or remove (the feature's off option).
    void Move(int list, bool install) const
    {
        // The list named here is the one the entry leaves. Without a selected row, or without a
        // pair behind it, nothing happens.
        int index = Selected(list);
        FeatureOptionPair* pair = index >= 0 ? PairAt(list, index) : nullptr;
        if (pair == nullptr || pair->feature == nullptr) return;
        // The pair goes with its entries: what it names is taken out first.
        Feature* feature = pair->feature;
        OptionItem* option = install ? pair->option : OffOptionOf(feature);
        if (option == nullptr) return;
        // The lists draw nothing while the selection runs (a conflict dialog may come up over
        // them); they are built again from the features right after it.
        SetListsRedraw(false);
        feature->SelectOptionItem(option, SelectWriteAndLinks);
        // The lists are read from the features again rather than shifting one row, since the
        // selection may have changed other features through links.
        FillLists();
        // The selection stays at the same place in the list the entry left, so repeated clicks on
        // the button move one entry after another.
        RestoreSelection(list, index);
        RepaintHostPicture();
    }

    // Serves both lists: own is the button that moves entries out of the list, and other is the
    // opposite list's button.
    void ListCommand(int list, int code) const
    {
        bool available = list == INSTALL_AVAILABLE_LIST;
        int own = available ? INSTALL_ADD_BUTTON : INSTALL_REMOVE_BUTTON;
        int other = available ? INSTALL_REMOVE_BUTTON : INSTALL_ADD_BUTTON;
        int otherList = available ? INSTALL_INSTALLED_LIST : INSTALL_AVAILABLE_LIST;
        switch (code) {
        case LBN_SELCHANGE:
            EnableWindow(Item(own), TRUE);
            return;
        case LBN_DBLCLK:
            // A double click takes the same path as the button, through Command to Move, but not
            // while the buttons are hidden.
            if (!HiddenButtonsMode()) SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(own, BN_CLICKED), reinterpret_cast<LPARAM>(Item(own)));
            return;
        case LBN_SETFOCUS:
            if (GetFocus() == Item(other)) SetFocus(Item(list));
            EnableWindow(Item(other), FALSE);
            EnableWindow(Item(own), HasSelection(list));
            // Entering one list clears the other's selection, so at most one button has something
            // to act on.
            SendMessageW(Item(otherList), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            return;
        default:
            return;
        }
    }

    void Command(int id, int code) const
    {
        switch (id) {
        case INSTALL_AVAILABLE_LIST:
        case INSTALL_INSTALLED_LIST:
            ListCommand(id, code);
            return;
        case INSTALL_ADD_BUTTON:
            if (code == BN_CLICKED) Move(INSTALL_AVAILABLE_LIST, true);
            return;
        case INSTALL_REMOVE_BUTTON:
            if (code == BN_CLICKED) Move(INSTALL_INSTALLED_LIST, false);
            return;
        default:
            return;
        }
    }

    void Paint() const
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(dialog, &paint);
        HMODULE module = panel != nullptr ? panel->GetPanelModule() : nullptr;
        RECT place = {};
        // The place controls only mark where the bitmaps go; a bitmap whose place is not found is
        // left out.
        if (GetDialogItemRect(dialog, INSTALL_AVAILABLE_PLACE, &place) != 0)
            DrawTransparentBitmap(module, dc, place, INSTALL_AVAILABLE_BITMAP, DriverTransparentColour);
        if (GetDialogItemRect(dialog, INSTALL_INSTALLED_PLACE, &place) != 0)
            DrawTransparentBitmap(module, dc, place, INSTALL_INSTALLED_BITMAP, DriverTransparentColour);
        EndPaint(dialog, &paint);
    }

    // WM_DESTROY reaches the dialog before its child windows are destroyed, so the lists can still
    // be asked for their pairs.
    void Destroy() const
    {
        EmptyList(INSTALL_AVAILABLE_LIST);
        EmptyList(INSTALL_INSTALLED_LIST);
    }
};

// Looks everything up again from the dialog handle; the context stays null when there is no panel.
InstallablesPanel PanelOf(HWND dialog)
{
    PanelDialogBinding* binding = GetPanelBinding(dialog);
    PanelElement* panel = GetPanelFromDialog(dialog);
    return {dialog, binding, panel, panel != nullptr ? panel->GetElementMainObject() : nullptr};
}

} // namespace

INT_PTR CALLBACK InstallableOptionsPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // The binding must be attached first, because PanelOf looks it up from the dialog.
        AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam));
        return PanelOf(dialog).Init();
    case PanelRefreshMessage:
    case PanelResetMessage:
        PanelOf(dialog).Refresh();
        return TRUE;
    case WM_COMMAND:
        // Each message gets its own InstallablesPanel, so a message sent from within another, such
        // as the one for a double click, does not disturb the outer one.
        PanelOf(dialog).Command(LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_PAINT:
        PanelOf(dialog).Paint();
        return TRUE;
    case WM_HELP: {
        auto* help = reinterpret_cast<const HELPINFO*>(lParam);
        InstallablesPanel panel = PanelOf(dialog);
        PageServices* services = panel.context != nullptr ? panel.context->GetPageServices() : nullptr;
        // The driver's compiled help, and only when it has one.
        if (help != nullptr && help->hItemHandle != nullptr && help->hItemHandle != INVALID_HANDLE_VALUE &&
            services != nullptr && services->HasHelpFile() != 0)
            services->ShowHelpTopic(InstallablesHelpTopic);
        return TRUE;
    }
    case WM_DESTROY:
        PanelOf(dialog).Destroy();
        return FALSE;
    default:
        return FALSE;
    }
}
