/*
 * Ties a dialog's combo box to a feature by storing option pointers as the entries' item data.
 * Filling adds an entry per option and then looks up the current option's entry; applying goes the
 * other way, from the selected entry's data to the feature. The entries hold plain pointers, so
 * the options must live as long as the combo box may be read.
 */
#include "view/OptionComboBinding.h"

#include "base/Assert.h"
#include "model/Feature.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"

// The current entry is found by its option, not by its text: two options may share a label,
// and the combo box's text search ignores case.
int FillOptionComboAll(HWND dialog, Feature* node, int id)
{
    if (!CHECK_ARG(node != nullptr)) return 0;
    HWND combo = GetDlgItem(dialog, id);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    PtrList* options = node->GetOptionList();
    // A feature without an option list still counts as filled: the combo box has been emptied and
    // the answer is 1.
    if (options == nullptr) return 1;
    for (ListPosition pos = options->ListGetHeadPosition(); pos != nullptr;) {
        OptionItem* option = options->ListGetNextAs<OptionItem>(pos);
        if (option != nullptr) AddOptionComboEntry(combo, option);
    }
    int current = FindComboEntryOfOption(combo, node->GetCurrentOption());
    // When the current option has no entry, the index is CB_ERR (-1), and CB_SETCURSEL with -1
    // clears the selection.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(current), 0);
    return 1;
}

Result ApplyOptionComboPlain(HWND dialog, Feature* node, int id)
{
    if (!CHECK_ARG(node != nullptr)) return ResultFailure;
    HWND combo = GetDlgItem(dialog, id);
    LRESULT entry = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (entry < 0) return ResultFailure;
    LRESULT data = SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(entry), 0);
    // Zero means an entry without an option, for instance one whose item data was not set; it must
    // not reach the feature as a pointer.
    if (data == CB_ERR || data == 0) return ResultFailure;
    node->SelectOptionItem(reinterpret_cast<OptionItem*>(data), SelectUserChange);
    return ResultOk;
}

int GetDialogItemRect(HWND dialog, int id, RECT* out)
{
    if (!CHECK_ARG(out != nullptr)) return 0;
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr || !GetWindowRect(item, out)) return 0;
    // Treats the RECT as two points, top left and bottom right, and converts both from screen to
    // client coordinates in one call.
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(out), 2);
    return 1;
}

bool IsLeftOutOfChoiceList(OptionItem* option)
{
    OptionConstraint* constraint = nullptr;
    // The order matters: the first call finds the constraint that the second one tests. An option
    // excluded by a rule without the link flag stays in the list. The option must not be null.
    return option->FindActiveConstraint(&constraint) && option->IsConstraintLinked(constraint);
}

void AddOptionComboEntry(HWND combo, OptionItem* option)
{
    const wchar_t* label = option->GetOptionLabel();
    LRESULT entry = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label != nullptr ? label : L""));
    // Uses the index CB_ADDSTRING returned, since a sorted combo box may insert the entry
    // anywhere. Both failure codes are negative, so no data is set for an entry that was not
    // added.
    if (entry >= 0) SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(option));
}

int FindComboEntryOfOption(HWND combo, const OptionItem* option)
{
    if (option == nullptr) return CB_ERR;
    // A failed count is negative, so the loop does not run and the answer is CB_ERR.
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT entry = 0; entry < count; ++entry) {
        LRESULT data = SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(entry), 0);
        if (data == reinterpret_cast<LRESULT>(option)) return static_cast<int>(entry);
    }
    return CB_ERR;
}
